// Kills a process that keeps rewriting a record file, a few hundred times at random points, and
// checks after every kill that a reader finds a whole record: the one before or a later one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "runtime/storage/atomic_file.h"
#include "runtime/storage/record_file.h"
#include "tests/runtime/storage/temp_folder.h"

extern char** environ;

namespace bc::storage {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// The writer's records are self-checking (see kill_writer.cpp).
void expectWhole(const RecordPtr& r, const char* which) {
  ASSERT_TRUE(r) << which;
  std::int32_t seq = r->get("seq").asInt();
  const std::string payload(r->get("payload").asText());
  EXPECT_EQ(static_cast<std::int32_t>(payload.size()) ^ seq, r->get("check").asInt()) << which << " seq " << seq;
  EXPECT_EQ(payload.size(), static_cast<std::size_t>(seq * 7919 % 6000)) << which;
  if (!payload.empty()) {
    EXPECT_EQ(std::count(payload.begin(), payload.end(), static_cast<char>('a' + seq % 26)),
              static_cast<std::ptrdiff_t>(payload.size()))
        << which;
  }
}

TEST(StorageKillTest, KilledWriterLeavesOldOrNewRecordNeverADamagedOne) {
  TempFolder dir;
  const fs::path file = dir / "brindlecove.conf";
  auto first = makeRecord();
  first->set("seq", Value(0));
  first->set("payload", Value(""));
  first->set("check", Value(0));
  ASSERT_TRUE(writeRecordFile(file, first).ok());

  std::mt19937 rng(20240611);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // The window in which to kill grows while kills land before the writer has written anything (a
  // slow start, as under the sanitizers) and shrinks back otherwise, so most kills hit it mid-write.
  double windowMs = 4;
  int kills = 0, advanced = 0, viaBackup = 0;
  std::int32_t lastSeq = 0;
  for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
    std::string program = BC_STORAGE_KILL_WRITER;
    std::string target = file.string();
    char* argv[] = {program.data(), target.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    std::uniform_real_distribution<double> delay(0, windowMs);
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

    RecordRead r = readRecordFile(file);
    ASSERT_TRUE(r.ok()) << "after kill " << kills << ": " << r.problem;
    // Stronger than the fallback needs: the main file itself is never left damaged.
    EXPECT_EQ(r.source, RecordSource::Main) << r.problem;
    if (r.source == RecordSource::Backup) ++viaBackup;
    expectWhole(r.record, "main");
    std::int32_t seq = r.record->get("seq").asInt();
    ASSERT_GE(seq, lastSeq) << "an older record came back";
    RecordRead backup = readRecordFile(backupPathOf(file));
    if (backup.main != FileState::Missing) {
      ASSERT_EQ(backup.source, RecordSource::Main) << "the backup is damaged: " << backup.problem;
      expectWhole(backup.record, "backup");
      EXPECT_LE(backup.record->get("seq").asInt(), seq);
    }
    if (seq > lastSeq) {
      ++advanced;
      windowMs = std::max(windowMs * 0.9, 4.0);
    } else {
      windowMs = std::min(windowMs * 1.5, 250.0);
    }
    lastSeq = seq;
  }
  std::printf("%d kills, %d after new records (last seq %d), kill window %.0f ms\n", kills, advanced, lastSeq,
              windowMs);
  EXPECT_GE(kills, 50) << "too few kills within the time bound";
  EXPECT_GT(advanced, kills / 4) << "most kills landed before the writer wrote anything";
  EXPECT_EQ(viaBackup, 0);
  // Whatever a kill left half-done is cleaned up by the next write.
  ASSERT_TRUE(writeRecordFile(file, first).ok());
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"brindlecove.conf", "brindlecove.conf.bak"}));
}

}  // namespace
}  // namespace bc::storage
