// The durable save of a full-size save record, beside its limit: a bare write + fsync + rename +
// fsync of the folder of the same bytes. Both write into a fresh folder under the system's
// temporary folder, so the disk and its file system are the same for the two.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/save_record.h"
#include "runtime/amf3/amf3.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/record_file.h"

namespace {

namespace fs = std::filesystem;
using namespace bc;

fs::path freshFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("bc_bench_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void BM_DurableSave(benchmark::State& state) {
  const fs::path dir = freshFolder("durable");
  const RecordPtr record = bench::saveRecord().asRecord();
  const fs::path file = dir / "data.sol";
  for (auto _ : state) {
    if (Status s = storage::writeRecordFile(file, record); !s) {
      state.SkipWithError(s.error().c_str());
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMillisecond);

// The limit: the same bytes written to a temporary file, flushed, renamed over the target, and the
// folder flushed.
void BM_BareWriteFsyncRename(benchmark::State& state) {
  const fs::path dir = freshFolder("bare");
  const Bytes bytes = amf3::encode(bench::saveRecord());
  const std::string target = (dir / "data.sol").string();
  const std::string temp = target + ".tmp";
  for (auto _ : state) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
    if (dfd >= 0) ::close(dfd);
    if (!ok) {
      state.SkipWithError("bare write failed");
      break;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_BareWriteFsyncRename)->Unit(benchmark::kMillisecond);

}  // namespace
