// The PNG file of a driver `shot`, beside its limit: the same pixels filtered with SUB and
// compressed by zlib at level 1, written to a file. The pixels are those of a rendered room (the
// README's picture), so the compression sees what a shot holds.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/render/png_file.h"

namespace {

namespace fs = std::filesystem;

const bc::render::Image& roomPixels() {
  static const bc::render::Image image = [] {
    auto read = bc::render::readPng(BC_SOURCE_DIR "/docs/room.png");
    return read.ok() ? *read : bc::render::Image();
  }();
  return image;
}

std::string outPath(const char* name) {
  return (fs::temp_directory_path() / (std::string("bc_bench_") + name + ".png")).string();
}

void BM_ShotPng(benchmark::State& state) {
  const auto& image = roomPixels();
  if (image.empty()) {
    state.SkipWithError("docs/room.png cannot be read");
    return;
  }
  const std::string path = outPath("shot");
  for (auto _ : state) {
    if (bc::Status s = bc::render::writePng(path, image); !s) {
      state.SkipWithError(s.error().c_str());
      break;
    }
  }
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove(path);
}
BENCHMARK(BM_ShotPng)->Unit(benchmark::kMillisecond);

// The limit: each row's filter byte and SUB differences, one zlib stream at level 1, one file.
void BM_ZlibLevel1Sub(benchmark::State& state) {
  const auto& image = roomPixels();
  if (image.empty()) {
    state.SkipWithError("docs/room.png cannot be read");
    return;
  }
  const std::string path = outPath("zlib");
  const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
  std::vector<std::uint8_t> filtered((row + 1) * static_cast<std::size_t>(image.height()));
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(filtered.size())));
  uLongf packedSize = 0;
  for (auto _ : state) {
    const std::uint8_t* src = image.data();
    std::uint8_t* dst = filtered.data();
    for (int y = 0; y < image.height(); ++y, src += image.pitch(), dst += row + 1) {
      dst[0] = 1;  // SUB
      for (std::size_t i = 0; i < row; ++i)
        dst[1 + i] = static_cast<std::uint8_t>(src[i] - (i >= 4 ? src[i - 4] : 0));
    }
    packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 1);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
      state.SkipWithError("cannot write the file");
      break;
    }
    std::fwrite(packed.data(), 1, packedSize, f);
    std::fclose(f);
  }
  state.counters["file_bytes"] = static_cast<double>(packedSize);
  fs::remove(path);
}
BENCHMARK(BM_ZlibLevel1Sub)->Unit(benchmark::kMillisecond);

}  // namespace
