// Whether the game can save at all: checked once at start, so that a player whose data folder
// cannot be written is told so once, by its real path, rather than losing every save quietly.
#pragma once

#include <filesystem>
#include <string>

namespace bc::app {

struct DataFolderCheck {
  bool ok = true;
  std::string folder;   // absolute
  std::string problem;  // "is not a folder", "cannot be written (Permission denied)", ...

  // One line for the terminal.
  std::string message() const;
  // The same in lines of at most `width` characters, for a panel in the window (a long path is
  // broken after a "/").
  std::string panelText(std::size_t width = 38) const;
};

// Makes the folder (and its parents) when missing, then writes and removes a small file in it.
DataFolderCheck checkDataFolder(const std::filesystem::path& folder);

}  // namespace bc::app
