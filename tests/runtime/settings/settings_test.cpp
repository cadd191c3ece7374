/*
 * Checks how settings are read from a file, written out again and given defaults. The fixture
 * makes a folder for each test, write() puts a settings.json there, and loadSettings() turns it
 * into either settings or an error text. One test makes the round trip through settingsToJson()
 * and parseSettings() in memory instead. The tests of the defaults use no file: they change HOME
 * and XDG_DATA_HOME for the whole process through ScopedEnv and call DefaultSettings() while the
 * change is in force.
 */
#include "runtime/settings/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bc {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart, and the test name keeps the tests of one
    // run apart.
    dir_ = fs::temp_directory_path() / ("bc-settings-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The file name is fixed, so a second call in the same test replaces the earlier text.
  fs::path write(const std::string& text) {
    auto p = dir_ / "settings.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // caller loads the file.
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir_;
};

TEST_F(SettingsFile, AMissingFileIsAnErrorThatNamesIt) {
  auto missing = loadSettings(dir_ / "absent.json");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("absent.json: no such file"), std::string::npos) << missing.error();
  // The folder exists, so this takes a different refusal from the missing file above.
  auto folder = loadSettings(dir_);
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().find("not a regular file"), std::string::npos) << folder.error();
}

TEST_F(SettingsFile, AnEmptyObjectGivesDefaults) {
  auto s = loadSettings(write("{}"));
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(s->frameRate, 30);
  EXPECT_EQ(s->storagePermission, "granted");
  EXPECT_EQ(s->levelPackagePath, "/brindlecove/assets1/");
  EXPECT_EQ(s->newsDocumentPath, "/brindlecove/update%20XML/news.xml");
  EXPECT_TRUE(s->adFill);
  EXPECT_EQ(s->moreGamesLinks.size(), 5u);
  // The value depends on the environment of the machine, so only its presence is checked here.
  EXPECT_FALSE(s->dataFolder.empty());
}

TEST_F(SettingsFile, GivenKeysOverrideAndOthersKeepDefaults) {
  // One key of each kind is given: number, string, boolean, array and object. storagePermission is
  // left out, so its default has to survive.
  auto s = loadSettings(write(R"({"frameRate": 60, "contentBaseUrl": "http://127.0.0.1:9",
      "adFill": false, "newsSlotNames": ["a", "b", "c"], "otherGameStorePages": {"Fennick": "x"}})"));
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(s->frameRate, 60);
  EXPECT_EQ(s->contentBaseUrl, "http://127.0.0.1:9");
  EXPECT_FALSE(s->adFill);
  EXPECT_EQ(s->newsSlotNames[2], "c");
  EXPECT_EQ(s->otherGameStorePages.at("Fennick"), "x");
  EXPECT_EQ(s->storagePermission, "granted");
}

// Each row pairs a document with text its error must contain. An unknown key is an error, not
// ignored; 2.5 is a number but not a whole one; 0 has the right type but is out of range; one
// wrong element refuses a whole list.
TEST_F(SettingsFile, ErrorsNameTheKey) {
  struct Case {
    const char* text;
    const char* mustMention;
  } cases[] = {
      {R"({"frameRat": 30})", "\"frameRat\""},
      {R"({"frameRate": "30"})", "\"frameRate\""},
      {R"({"frameRate": 2.5})", "\"frameRate\""},
      {R"({"adFill": 1})", "\"adFill\""},
      {R"({"moreGamesLinks": ["a", 2]})", "\"moreGamesLinks\""},
      {R"({"otherGameStorePages": {"Fennick": 3}})", "\"otherGameStorePages\""},
      {R"({"storagePermission": "maybe"})", "storagePermission"},
      {R"({"frameRate": 0})", "frameRate"},
      {R"({"dataFolder": "/tmp/saves\u0000/etc"})", "dataFolder"},  // NUL would cut the path short
      {R"([1, 2])", "object"},
      {R"({"frameRate": )", "not a JSON document"},
  };
  for (const auto& c : cases) {
    auto s = loadSettings(write(c.text));
    ASSERT_FALSE(s.ok()) << c.text;
    EXPECT_NE(s.error().find(c.mustMention), std::string::npos) << c.text << " -> " << s.error();
    // The error must also name the file, even when the text could not be parsed and no key is
    // known.
    EXPECT_NE(s.error().find("settings.json"), std::string::npos) << s.error();
  }
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileIsAnError) {
  // This makes a folder called settings.json, so the name is right and only the kind of entry is
  // wrong.
  fs::create_directories(dir_ / "settings.json");
  EXPECT_FALSE(loadSettings(dir_ / "settings.json").ok());
}

TEST_F(SettingsFile, WrittenSettingsReadBackTheSame) {
  Settings s = DefaultSettings();
  s.leaderboardId = "board";
  s.frameRate = 24;
  // Two links in place of the five defaults: equal lists afterwards show that the given list
  // replaces the default one and is not added to it.
  s.moreGamesLinks = {"1", "2"};
  auto back = parseSettings(settingsToJson(s), "memory");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->leaderboardId, "board");
  EXPECT_EQ(back->frameRate, 24);
  EXPECT_EQ(back->moreGamesLinks, s.moreGamesLinks);
  EXPECT_EQ(back->dataFolder, s.dataFolder);
}

// Sets an environment variable (or unsets it, for null) for one scope.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object, as a literal does.
  // The old value is copied before the change, because setenv may invalidate what getenv returned.
  // had_ tells a variable that was unset from one that was set to nothing.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) saved_ = old;
    had_ = old != nullptr;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_, saved_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(SettingsDefaults, DataFolderFollowsAnAbsoluteXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/player");
  struct Case {
    const char* xdg;
    const char* folder;
  } cases[] = {
      {"/tmp/xdg-here", "/tmp/xdg-here/brindlecove"},
      {"", "/home/player/.local/share/brindlecove"},
      {nullptr, "/home/player/.local/share/brindlecove"},
      {"relative/data", "/home/player/.local/share/brindlecove"},  // not valid by the XDG rules
      {"./data", "/home/player/.local/share/brindlecove"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so each row's value is undone before the next row sets its own,
    // while HOME stays fixed for the whole test.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultSettings().dataFolder, c.folder) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(SettingsDefaults, WithoutHomeTheDataFolderIsAnAbsolutePathInTheWorkingFolder) {
  ScopedEnv home("HOME", nullptr);
  // A relative path is not accepted here, so with HOME unset neither variable can supply a folder
  // and the fallback is reached.
  ScopedEnv xdg("XDG_DATA_HOME", "relative");
  const fs::path folder = DefaultSettings().dataFolder;
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_EQ(folder, fs::current_path() / "brindlecove-data");
  EXPECT_EQ(folder, noHomeDataFolder());
}

}  // namespace
}  // namespace bc
