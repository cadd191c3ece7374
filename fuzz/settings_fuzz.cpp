// The settings file (--settings FILE) is outside input: parsing any bytes must give settings or an
// error naming the file, never a crash; settings it accepts must write back to a file that reads
// to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto settings = bc::parseSettings(text, "settings.json");
  if (!settings.ok()) {
    if (settings.error().rfind("settings.json: ", 0) != 0) {
      std::fprintf(stderr, "settings_fuzz: error without the file name: %s\n", settings.error().c_str());
      std::abort();
    }
    return 0;
  }
  const std::string written = bc::settingsToJson(*settings);
  auto again = bc::parseSettings(written, "written");
  if (!again.ok() || bc::settingsToJson(*again) != written) {
    std::fprintf(stderr, "settings_fuzz: written settings do not read back the same\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
