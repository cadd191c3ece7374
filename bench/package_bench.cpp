// Reading a level package (the shipped Caskel_1, the largest), beside its limit: a walk of the
// same bytes that follows the document's structure (texts, escapes, brackets) and builds nothing.
// Beside them nlohmann's own reader building its values from the same bytes, the reader the
// packages had before. Bytes per second count the document's size for every benchmark here.
//
// The package is read from "packages" beside this program (the build's shipped packages); every
// clip class its symbols link to is registered as a plain clip.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/movie_clip.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package.h"
#include "runtime/package/package_json.h"

namespace {

using namespace bc;

const std::string& packageText() {
  static const std::string text = [] {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::ifstream in(self.parent_path() / "packages" / "Caskel_1.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return text;
}

const ClassRegistry& levelClasses() {
  static const ClassRegistry classes = [] {
    ClassRegistry r;
    if (auto doc = JsonDocument::read(packageText())) {
      const JsonView symbols = doc->root().find("symbols");
      for (std::size_t i = 0; i < symbols.size(); ++i)
        if (const JsonView c = symbols.value(i).find("class"); c.isText() && !r.has(c.text()))
          r.add<MovieClip>(std::string(c.text()));
    }
    return r;
  }();
  return classes;
}

bool ready(benchmark::State& state) {
  if (!packageText().empty()) return true;
  state.SkipWithError("no packages/Caskel_1.json beside the program (build bc_packages)");
  return false;
}

// The floor of reading: one pass that finds every text, escape and bracket, counting the values,
// and checks nothing else.
std::size_t walk(const std::string& text) {
  std::size_t values = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') ++i;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
      ++values;
    } else if (c == ',' || c == '[' || c == '{') {
      ++values;
    }
  }
  return values;
}

void BM_PackageWalk(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(walk(packageText()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packageText().size()));
}
BENCHMARK(BM_PackageWalk);

void BM_PackageRead(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    auto doc = JsonDocument::read(packageText());
    if (!doc) {
      state.SkipWithError("the package is not a JSON document");
      break;
    }
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packageText().size()));
}
BENCHMARK(BM_PackageRead);

void BM_NlohmannRead(benchmark::State& state) {
  if (!ready(state)) return;
  for (auto _ : state) {
    auto doc = nlohmann::ordered_json::parse(packageText(), nullptr, /*allow_exceptions=*/false);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packageText().size()));
}
BENCHMARK(BM_NlohmannRead);

// The whole package: the document, its symbol library (validated) and its tables. `kept_bytes`
// is the heap a package holds once read: what keeping one for a later load costs (its bytes,
// kept beside it for the comparison, come on top).
void BM_PackageParse(benchmark::State& state) {
  if (!ready(state)) return;
  const ClassRegistry& classes = levelClasses();
  {
    const std::size_t before = mallinfo2().uordblks;
    auto kept = parsePackage(packageText(), "Caskel_1", classes);
    state.counters["kept_bytes"] = static_cast<double>(mallinfo2().uordblks - before);
  }
  for (auto _ : state) {
    auto pkg = parsePackage(packageText(), "Caskel_1", classes);
    if (!pkg) {
      state.SkipWithError(pkg.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(pkg);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packageText().size()));
}
BENCHMARK(BM_PackageParse);

}  // namespace
