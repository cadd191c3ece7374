// Package documents from outside (downloaded levels and panels after their signature check):
// parsing and validating any bytes must give a package or an error, never a crash. The package
// reader must also read what nlohmann's strict parser reads: the same refusals and, for a document
// both accept, the same values in the same order (but for a NUL byte, below).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"
#include "runtime/package/package_json.h"

namespace {

// Comparing builds both documents by recursion (nlohmann's writer and ours): inputs up to this
// size nest no deeper than that many levels.
constexpr std::size_t kComparedBytes = 4096;

void expectTheReferenceReading(std::string_view text) {
  if (text.size() > kComparedBytes) return;
  const auto ours = bc::JsonDocument::read(text);
  // nlohmann stops reading at a NUL byte outside a text, taking what comes after for the end of
  // the input; ours refuses a NUL anywhere (only white space may follow the value).
  if (text.find('\0') != std::string_view::npos) {
    if (ours) std::abort();
    return;
  }
  const auto reference = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (ours.has_value() == reference.is_discarded()) std::abort();  // one accepts what the other refuses
  if (ours && bc::toOrderedJson(ours->root()).dump() != reference.dump()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bc::ClassRegistry classes = [] {
    bc::ClassRegistry r;
    r.add<bc::MovieClip>("LevelRoot");
    return r;
  }();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  expectTheReferenceReading(text);
  auto pkg = bc::parsePackage(text, "", classes);
  if (pkg.ok()) {
    // A valid package's root can be built and its first frame run.
    auto def = pkg.value()->symbols->find(pkg.value()->root);
    if (def) bc::instantiateSymbol(def)->runFirstFrame();
  }
  return 0;
}
