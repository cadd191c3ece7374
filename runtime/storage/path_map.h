// Where the game's phone paths live on this machine.
//
// The game names its files by the paths it would have on the phone: the shared save folder
// "/mnt/sdcard/Dravik/SavedGame" and the application's own storage folder
// "/data/data/app.<application id>/Brindlecove/Local Store". Each known folder maps to a folder
// under one data folder (a setting):
//
//   /mnt/sdcard/Dravik/SavedGame/<rest>                 -> <data>/SavedGame/<rest>
//   /data/data/app.<id>/Brindlecove/Local Store/<rest>  -> <data>/Local Store/<rest>
//
// Paths come from save data and settings, so nothing else is accepted: a path outside the known
// folders, a "." or ".." component, an empty component or a NUL character is refused, and no
// mapped path can leave the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/result.h"

namespace bc::storage {

// $XDG_DATA_HOME/brindlecove when that is an absolute path, else ~/.local/share/brindlecove.
std::filesystem::path defaultDataFolder();

struct PathMapOptions {
  std::filesystem::path dataFolder;          // default: defaultDataFolder(); tests use a temporary folder
  std::string applicationId = "brindlecove";  // part of the application storage path
};

PathMapOptions DefaultPathMapOptions();

class PathMap {
 public:
  static constexpr std::string_view kSharedSaveFolder = "/mnt/sdcard/Dravik/SavedGame";

  explicit PathMap(PathMapOptions options = DefaultPathMapOptions());

  // Phone path of the application's own storage folder.
  const std::string& applicationStorage() const { return appStorage_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }

  // The local path of a phone path, or an error saying why it is refused.
  Result<std::filesystem::path> toLocal(std::string_view phonePath) const;

 private:
  std::filesystem::path dataFolder_;
  std::string appStorage_;
};

}  // namespace bc::storage
