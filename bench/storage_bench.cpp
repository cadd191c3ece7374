// The durable save of a full-size save record, beside its limit: a bare write + fsync + rename +
// fsync of the folder of the same bytes. Both write into fresh folders under the system's temporary
// folder, so the disk and its file system are the same for the two, and they take turns within
// every iteration (each goes first every other time), so that a change in the disk's load while
// the benchmark runs falls on both alike. Each benchmark reports one side's time; both report the
// ratio of the two sides' total times in their own run (`durable_over_bare`).
//
// Every iteration saves a record that differs from the one before (its "seq" key), as the game's
// saves do: a save of unchanged bytes writes nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/save_record.h"
#include "runtime/amf3/amf3.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/record_file.h"

namespace {

namespace fs = std::filesystem;
using namespace bc;
using Clock = std::chrono::steady_clock;

fs::path freshFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("bc_bench_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The limit: the bytes written to a temporary file, flushed, renamed over the target, and the
// folder flushed.
bool bareWriteFsyncRename(const fs::path& dir, const std::string& target, const Bytes& bytes) {
  const std::string temp = target + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
  if (dfd >= 0) ::close(dfd);
  return ok;
}

enum class Side { Durable, Bare };

// The side a benchmark does not report runs with the benchmark's clocks paused.
void saveBesideBare(benchmark::State& state, Side reported) {
  const fs::path durableDir = freshFolder("durable");
  const fs::path bareDir = freshFolder("bare");
  const fs::path durableFile = durableDir / "data.sol";
  const std::string bareFile = (bareDir / "data.sol").string();
  const RecordPtr record = bench::saveRecord().asRecord();
  std::int32_t seq = 0;
  double durableTotal = 0, bareTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    record->set("seq", Value(++seq));
    const Bytes bytes = amf3::encode(Value(record));  // the bare write's input
    bool ok = true;
    for (int turn = 0; turn < 2 && ok; ++turn) {
      const Side side = (turn == 0) == (seq % 2 == 0) ? Side::Durable : Side::Bare;
      if (side == reported) state.ResumeTiming();
      const auto start = Clock::now();
      if (side == Side::Durable) {
        Status s = storage::writeRecordFile(durableFile, record);
        durableTotal += std::chrono::duration<double>(Clock::now() - start).count();
        if (!s) state.SkipWithError(s.error().c_str());
        ok = s.ok();
      } else {
        ok = bareWriteFsyncRename(bareDir, bareFile, bytes);
        bareTotal += std::chrono::duration<double>(Clock::now() - start).count();
        if (!ok) state.SkipWithError("bare write failed");
      }
      if (side == reported) state.PauseTiming();
    }
    state.ResumeTiming();
    if (!ok) break;
  }
  if (bareTotal > 0) state.counters["durable_over_bare"] = durableTotal / bareTotal;
  fs::remove_all(durableDir);
  fs::remove_all(bareDir);
}

void BM_DurableSave(benchmark::State& state) { saveBesideBare(state, Side::Durable); }
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMillisecond);

void BM_BareWriteFsyncRename(benchmark::State& state) { saveBesideBare(state, Side::Bare); }
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMillisecond);

}  // namespace
