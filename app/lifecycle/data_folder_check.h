// Whether the game can save at all: checked once at start, so that a player whose data folder
// cannot be written is told so once, by its real path, rather than losing every save quietly.
#pragma once

#include <filesystem>

#include "runtime/result.h"

namespace bc::app {

// Makes the folder (and its parents) when missing, then writes and removes a small file in it.
// The error names the folder as an absolute path and says what is wrong with it.
Status checkDataFolder(const std::filesystem::path& folder);

}  // namespace bc::app
