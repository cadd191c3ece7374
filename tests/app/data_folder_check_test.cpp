/*
 * Runs checkDataFolder on real directories under the system's temporary folder and compares its
 * verdict, the reported path and the texts built from them. The fixture gives each test a fresh
 * directory holding one plain file, `a-file`, which is the obstacle in the failing cases. TearDown
 * removes the directory with whatever the check created in it.
 */
#include "app/lifecycle/data_folder_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bc::app {
namespace {

namespace fs = std::filesystem;

struct DataFolderFixture : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("bc-data-check-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "a-file") << "x";
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(DataFolderFixture, AMissingFolderIsMadeAndLeftEmpty) {
  const DataFolderCheck check = checkDataFolder(dir / "new" / "deeper");
  EXPECT_TRUE(check.ok) << check.problem;
  EXPECT_TRUE(fs::is_directory(dir / "new" / "deeper"));
  EXPECT_TRUE(fs::is_empty(dir / "new" / "deeper"));
  EXPECT_EQ(check.message(), "");
}

TEST_F(DataFolderFixture, WhatIsWrongIsSaidWithTheAbsolutePath) {
  struct Case {
    fs::path given;
    std::string problem;
  } cases[] = {
      {dir / "a-file", "is not a folder"},
      {dir / "a-file" / "saves", "cannot be made (Not a directory)"},
      {dir / "trailing" / ".." / "a-file", "is not a folder"},
  };
  for (const Case& c : cases) {
    const DataFolderCheck check = checkDataFolder(c.given);
    EXPECT_FALSE(check.ok) << c.given;
    EXPECT_EQ(check.problem, c.problem) << c.given;
    EXPECT_TRUE(fs::path(check.folder).is_absolute());
    EXPECT_EQ(check.message(), "cannot save: the data folder " + check.folder + " " + c.problem +
                                   "; the game plays on, but nothing will be saved");
  }
  // The old working directory comes back before the assertion, so TearDown never deletes the
  // directory the process stands in.
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  const DataFolderCheck relative = checkDataFolder("a-file");
  fs::current_path(here);
  EXPECT_EQ(relative.folder, (dir / "a-file").string());
}

TEST_F(DataFolderFixture, ThePanelTextKeepsItsLinesShortAndThePathWhole) {
  const fs::path deep = dir / "a-file" / "a-rather-long-folder-name-for-saves" / "and-one-more-level";
  const DataFolderCheck check = checkDataFolder(deep);
  ASSERT_FALSE(check.ok);
  std::istringstream lines(check.panelText(38));
  std::string line, joined;
  // The last two folder names alone exceed 38 characters, so the path must be split; joining the
  // lines without their breaks shows that no character was lost or added.
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 38u) << line;
    joined += line;
  }
  EXPECT_NE(joined.find(deep.string()), std::string::npos) << joined;
  EXPECT_NE(joined.find("nothing will be saved."), std::string::npos);
}

}  // namespace
}  // namespace bc::app
