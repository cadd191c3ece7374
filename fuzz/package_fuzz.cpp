// Package documents from outside (downloaded levels and panels after their signature check):
// parsing and validating any bytes must give a package or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bc::ClassRegistry classes = [] {
    bc::ClassRegistry r;
    r.add<bc::MovieClip>("LevelRoot");
    return r;
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto pkg = bc::parsePackage(text, "", classes);
  if (pkg.ok()) {
    // A valid package's root can be built and its first frame run.
    auto def = pkg.value()->symbols->find(pkg.value()->root);
    if (def) bc::instantiateSymbol(def)->runFirstFrame();
  }
  return 0;
}
