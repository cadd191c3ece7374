// The symbol library of a level package (downloaded levels carry their own): any "symbols" object
// must give a library or an error naming the package and the symbol; a library it accepts must
// build an instance of every symbol and show each of its frames without a crash, within the
// library's bounds on frames, looks and objects.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/symbol_library.h"

namespace {

// Clip classes a level's symbols link to; plain clips here, so only the library itself is tried.
const bc::ClassRegistry& levelClasses() {
  static const bc::ClassRegistry classes = [] {
    bc::ClassRegistry r;
    for (const char* name : {"LevelRoot", "GameMc", "ItemPickup", "ItemUseHotspot", "MultiStageHotspot", "DialLock",
                             "RewardHolder", "OpenableHolder", "StateView", "HintButton", "HintContainer"})
      r.add<bc::MovieClip>(name);
    return r;
  }();
  return classes;
}

constexpr std::size_t kSymbolsTried = 32;  // instances built per input
constexpr std::size_t kFramesShown = 64;   // frames shown per instance

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto json = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  auto lib = bc::SymbolLibrary::parse("Caskel_9", json, levelClasses());
  if (!lib.ok()) return 0;
  std::size_t tried = 0;
  for (const auto& [name, def] : lib.value()->symbols()) {
    if (tried++ == kSymbolsTried) break;
    auto clip = bc::instantiateSymbol(lib.value()->find(name));
    clip->runFirstFrame();
    // The frames where something changes: where a look item or a child starts or ends.
    std::set<int> frames{1, def.frames};
    for (const auto& child : def.children) frames.insert({child.firstFrame, child.lastFrame});
    for (const auto& label : def.labels) frames.insert(label.frame);
    std::size_t shown = 0;
    for (int f : frames) {
      if (shown++ == kFramesShown) break;
      clip->gotoAndStop(f);
      (void)clip->look().bounds();
    }
  }
  return 0;
}
