/*
 * Checks the translation of phone paths into paths under a local data folder, and the choice of
 * that folder from the environment. Two phone folders are known, one of them depending on the
 * application id, and a path outside them gives an error instead of a local path. The mapping
 * tests need no files on disk; the last test changes environment variables and puts them back
 * afterwards.
 */
#include "runtime/storage/path_map.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace bc::storage {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

PathMap testMap() {
  PathMapOptions o;
  o.dataFolder = "/data-root";
  o.applicationId = "test.game";
  return PathMap(o);
}

TEST(PathMapTest, KnownFoldersMapUnderTheDataFolder) {
  const PathMap map = testMap();
  EXPECT_EQ(map.applicationStorage(), "/data/data/app.test.game/Brindlecove/Local Store");
  struct Case {
    const char* phone;
    const char* local;
  };
  // A trailing slash is dropped, and "x..y" is allowed because its dots are part of a name and not
  // a whole path component.
  const Case cases[] = {
      {"/mnt/sdcard/Dravik/SavedGame/brindlecove.conf", "/data-root/SavedGame/brindlecove.conf"},
      {"/mnt/sdcard/Dravik/SavedGame", "/data-root/SavedGame"},
      {"/mnt/sdcard/Dravik/SavedGame/", "/data-root/SavedGame"},
      {"/data/data/app.test.game/Brindlecove/Local Store/gamedata.conf", "/data-root/Local Store/gamedata.conf"},
      {"/data/data/app.test.game/Brindlecove/Local Store/landscape/x..y", "/data-root/Local Store/landscape/x..y"},
  };
  for (const auto& c : cases) {
    auto local = map.toLocal(c.phone);
    ASSERT_TRUE(local.ok()) << c.phone << ": " << local.error();
    EXPECT_EQ(*local, fs::path(c.local)) << c.phone;
  }
}

TEST(PathMapTest, RefusesPathsThatCouldLeaveTheDataFolder) {
  const PathMap map = testMap();
  // Refusal covers more than "..": a single dot, a doubled slash, a folder that merely begins with
  // a known name (SavedGameX) and another application's id. The s suffix on the last entry keeps
  // the text after the zero byte; without it the string would end at "a" and be a valid path.
  const std::string refused[] = {
      "/mnt/sdcard/Dravik/SavedGame/../../../../etc/passwd",
      "/mnt/sdcard/Dravik/SavedGame/..",
      "/mnt/sdcard/Dravik/SavedGame/./a.conf",
      "/mnt/sdcard/Dravik/SavedGame//a.conf",
      "/mnt/sdcard/Dravik/SavedGameX/a.conf",
      "/mnt/sdcard/other.conf",
      "/etc/passwd",
      "brindlecove.conf",
      "",
      "/data/data/app.other.game/Brindlecove/Local Store/gamedata.conf",
      "/mnt/sdcard/Dravik/SavedGame/a\0/../b"s,
  };
  for (const auto& p : refused) {
    auto local = map.toLocal(p);
    EXPECT_FALSE(local.ok()) << p << " -> " << (local.ok() ? local->string() : "");
  }
}

// Sets or clears an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // A variable that was not set before is removed again and not left behind empty.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PathMapTest, DefaultDataFolderFollowsXdgDataHome) {
  // Stays in force for the whole test, as the unusable values below fall back to a folder under
  // HOME.
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(defaultDataFolder(), fs::path("/xdg/data/brindlecove"));
  }
  // Unset, empty and relative values all count as no setting. The cast gives the list one element
  // type, since nullptr alone has a type of its own.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    ScopedEnv xdg("XDG_DATA_HOME", unusable);
    EXPECT_EQ(defaultDataFolder(), fs::path("/home/player/.local/share/brindlecove"));
  }
}

}  // namespace
}  // namespace bc::storage
