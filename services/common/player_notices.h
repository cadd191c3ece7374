// What a desktop stand-in shows the player in place of a device's own screen: the share sheet, an
// address it would open, a notification scheduled, cancelled or due. One line each. The player of
// the window reads them where the game was started (standard output); a headless run sends them to
// standard error, so that its standard output holds only what the driver's commands print.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace bc::services {

using PlayerNotices = std::function<void(const std::string& line)>;

// Each notice as a line on `stream` (stdout or stderr), flushed at once so that it stands in
// order with what the run prints around it.
inline PlayerNotices printNotices(std::FILE* stream) {
  return [stream](const std::string& line) {
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
  };
}

}  // namespace bc::services
