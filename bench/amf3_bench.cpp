// AMF 3 encoding and decoding of a full-size save record, beside its limits: a walk of the same
// bytes that builds no values (how fast the format can be read at all) and a memcpy of them.
//
// The record is shaped like the game's data file: 101 level records Game1..Game101, each with a
// few dozen flags, integers, doubles, texts and lists, and beside them four numbered keys per
// level (puzzleskip_<n>, hintUse_<n>, hintTime_<n>, levelRated_<n>), about 400 in all. Encoded,
// it is a few tens of kilobytes, like the files the real game writes. Bytes per second count the
// encoded size for every benchmark here; `allocs_per_value` counts the heap allocations of one
// decode per value read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bench/save_record.h"
#include "runtime/amf3/amf3.h"

namespace {

using namespace bc;

const Value& save() {
  static const Value v = bc::bench::saveRecord();
  return v;
}

const Bytes& saveBytes() {
  static const Bytes b = amf3::encode(save());
  return b;
}

// Heap allocations of this process, for the decoder's allocations per value.
std::size_t g_allocations = 0;

// The floor of reading: a walk of the stream that checks nothing the game's writer cannot produce
// and builds no values, keeping only the counts of the string and traits tables. Returns the
// number of values walked, or 0 on bytes it does not know.
class Walk {
 public:
  explicit Walk(const Bytes& b) : p_(b.data()), end_(b.data() + b.size()) {}
  std::size_t run() { return value() && p_ == end_ ? values_ : 0; }

 private:
  bool u29(std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      if (p_ == end_) return false;
      std::uint8_t b = *p_++;
      if (i == 3) {
        v = (v << 8) | b;
        return true;
      }
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return true;
  }
  bool skip(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) return false;
    p_ += n;
    return true;
  }
  bool string() {
    std::uint32_t h;
    if (!u29(h)) return false;
    if (!(h & 1)) return (h >> 1) < strings_;
    if (h > 1) ++strings_;
    return skip(h >> 1);
  }
  bool value() {
    ++values_;
    if (p_ == end_) return false;
    std::uint32_t h;
    switch (*p_++) {
      case 0x00: case 0x01: case 0x02: case 0x03: return true;
      case 0x04: return u29(h);
      case 0x05: return skip(8);
      case 0x06: return string();
      case 0x08: ++objects_; return u29(h) && skip(8);
      case 0x0C:
        if (!u29(h)) return false;
        if (!(h & 1)) return (h >> 1) < objects_;
        ++objects_;
        return skip(h >> 1);
      case 0x09: {
        if (!u29(h)) return false;
        if (!(h & 1)) return (h >> 1) < objects_;
        ++objects_;
        while (true) {
          if (p_ == end_) return false;
          if (*p_ == 0x01) { ++p_; break; }
          if (!string() || !value()) return false;
        }
        for (std::uint32_t i = 0; i < (h >> 1); ++i)
          if (!value()) return false;
        return true;
      }
      case 0x0A: {
        if (!u29(h)) return false;
        if (!(h & 1)) return (h >> 1) < objects_;
        ++objects_;
        std::uint32_t sealed = 0;
        bool dynamic = false;
        if (h & 2) {
          sealed = h >> 4;
          dynamic = (h & 8) != 0;
          if (!string()) return false;
          for (std::uint32_t i = 0; i < sealed; ++i)
            if (!string()) return false;
          traits_.push_back({sealed, dynamic});
        } else {
          if ((h >> 2) >= traits_.size()) return false;
          sealed = traits_[h >> 2].sealed;
          dynamic = traits_[h >> 2].dynamic;
        }
        for (std::uint32_t i = 0; i < sealed; ++i)
          if (!value()) return false;
        while (dynamic) {
          if (p_ == end_) return false;
          if (*p_ == 0x01) { ++p_; break; }
          if (!string() || !value()) return false;
        }
        return true;
      }
      default: return false;
    }
  }

  struct Traits {
    std::uint32_t sealed;
    bool dynamic;
  };
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::size_t values_ = 0;
  std::uint32_t strings_ = 0;
  std::uint32_t objects_ = 0;
  std::vector<Traits> traits_;
};

void report(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(saveBytes().size()));
  state.counters["file_bytes"] = static_cast<double>(saveBytes().size());
}

void BM_Amf3EncodeSave(benchmark::State& state) {
  const Value& v = save();
  for (auto _ : state) {
    Bytes b = amf3::encode(v);
    benchmark::DoNotOptimize(b.data());
  }
  report(state);
}
BENCHMARK(BM_Amf3EncodeSave);

void BM_Amf3DecodeSave(benchmark::State& state) {
  const Bytes& bytes = saveBytes();
  for (auto _ : state) {
    auto r = amf3::decode(bytes);
    if (!r.ok()) {
      state.SkipWithError(r.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(r.value());
  }
  report(state);
  std::size_t before = g_allocations;
  auto once = amf3::decode(bytes);
  std::size_t allocations = g_allocations - before;
  benchmark::DoNotOptimize(once);
  std::size_t values = Walk(bytes).run();
  state.counters["allocs_per_value"] = values ? static_cast<double>(allocations) / static_cast<double>(values) : 0;
}
BENCHMARK(BM_Amf3DecodeSave);

// The limit of reading: a walk that builds no values.
void BM_Amf3WalkSave(benchmark::State& state) {
  const Bytes& bytes = saveBytes();
  for (auto _ : state) {
    std::size_t n = Walk(bytes).run();
    if (n == 0) {
      state.SkipWithError("the walk does not read the encoder's bytes");
      break;
    }
    benchmark::DoNotOptimize(n);
  }
  report(state);
}
BENCHMARK(BM_Amf3WalkSave);

// The floor: copying the same bytes.
void BM_MemcpySave(benchmark::State& state) {
  const Bytes& bytes = saveBytes();
  Bytes copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  report(state);
}
BENCHMARK(BM_MemcpySave);

}  // namespace

// Counting replacements of the global allocation functions (gcc takes free() of operator new's
// memory for a mismatch, though here both are malloc's).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
