/*
 * Checks that replacing a file is all or nothing: afterwards the target holds either the complete
 * new content or the untouched old one, and no temporary file remains. The tests work in a fresh
 * temporary folder and compare raw bytes and the list of file names, so leftovers show up as well
 * as wrong content. The backup is optional and one write behind the target, and a caller's check
 * can keep a damaged target from replacing it. Reading a whole file and setting a damaged one
 * aside are covered at the end.
 */
#include "runtime/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/log.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc::storage {
namespace {

using testing::bytesOf;
using testing::readRaw;
using testing::TempFolder;
using testing::writeRaw;
namespace fs = std::filesystem;

TEST(AtomicFileTest, ReplacesWholeAndKeepsPreviousAsBackup) {
  TempFolder dir;
  const fs::path file = dir / "save.conf";
  AtomicWriteOptions keep;
  keep.keepBackup = true;

  ASSERT_TRUE(writeFileAtomically(file, bytesOf("first"), keep).ok());
  EXPECT_EQ(readRaw(file), bytesOf("first"));
  EXPECT_FALSE(fs::exists(backupPathOf(file)));  // nothing before the first write

  ASSERT_TRUE(writeFileAtomically(file, bytesOf("second, longer"), keep).ok());
  // One byte over a longer file: if the old content were overwritten in place, its tail would
  // still be there.
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("3"), keep).ok());
  EXPECT_EQ(readRaw(file), bytesOf("3"));
  // The backup is one step behind and no deeper: it holds the second content, and "first" is gone.
  EXPECT_EQ(readRaw(backupPathOf(file)), bytesOf("second, longer"));
  // No temporary file is left behind.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"save.conf", "save.conf.bak"}));

  // Without keepBackup, the existing backup is left alone.
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("4")).ok());
  EXPECT_EQ(readRaw(backupPathOf(file)), bytesOf("second, longer"));
}

TEST(AtomicFileTest, UnreadableTargetNeverReplacesAGoodBackup) {
  TempFolder dir;
  const fs::path file = dir / "save.conf";
  writeRaw(file, bytesOf("garbage"));
  writeRaw(backupPathOf(file), bytesOf("good:old"));
  AtomicWriteOptions keep;
  keep.keepBackup = true;
  // The size test comes first so that b[4] is in range. "good:old" passes with 'g' at 0 and ':' at
  // 4, while "garbage" is long enough but has 'a' at 4.
  keep.backupIsGood = [](std::span<const std::uint8_t> b) { return b.size() >= 5 && b[0] == 'g' && b[4] == ':'; };

  // The target holds "garbage" at this point, so it must not become the backup. The next write
  // finds "good:new" there, which passes the check and does replace it.
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("good:new"), keep).ok());
  EXPECT_EQ(readRaw(backupPathOf(file)), bytesOf("good:old"));
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("good:newer"), keep).ok());
  EXPECT_EQ(readRaw(backupPathOf(file)), bytesOf("good:new"));
}

TEST(AtomicFileTest, TheFirstWriteOverAnEmptyFileKeepsNoBackupAndLogsNothing) {
  TempFolder dir;
  const fs::path file = dir / "save.conf";
  AtomicWriteOptions keep;
  keep.keepBackup = true;
  keep.backupIsGood = [](std::span<const std::uint8_t> b) { return b.size() >= 5 && b[0] == 'g' && b[4] == ':'; };
  std::vector<std::string> logged;
  log::ScopedSink sink([&](log::Level, std::string_view m) { logged.emplace_back(m); });

  writeRaw(file, {});  // created empty at a first start
  // An empty target fails the check as well, since 0 is less than 5, but it holds nothing to lose.
  // It is therefore neither kept nor reported, unlike the garbage further down.
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("good:first"), keep).ok());
  EXPECT_FALSE(fs::exists(backupPathOf(file)));
  writeRaw(file, {});  // emptied later: the good backup still stands
  writeRaw(backupPathOf(file), bytesOf("good:old"));
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("good:new"), keep).ok());
  EXPECT_EQ(readRaw(backupPathOf(file)), bytesOf("good:old"));
  EXPECT_EQ(logged, std::vector<std::string>{});

  writeRaw(file, bytesOf("garbage"));  // a damaged file is still worth a word
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("good:newer"), keep).ok());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("is unreadable"), std::string::npos);
}

TEST(AtomicFileTest, RemovesTemporariesOfKilledWritersButNotOfThisProcess) {
  TempFolder dir;
  const fs::path file = dir / "save.conf";
  // A temporary is named after its target, then the process id and a number. One with this
  // process's own id may belong to a write still under way here, so the cleanup has to leave it.
  const std::string mine = "save.conf.tmp-" + std::to_string(::getpid()) + "-999999";
  for (const std::string name : {"save.conf.tmp-1-0", "save.conf.bak.tmp-2-5", "other.conf.tmp-1-0",
                                 "save.conf.tmp-x-1", mine.c_str()}) {
    writeRaw(dir / name, bytesOf("half"));
  }
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("new")).ok());
  // The two that go belong to this target and to its backup. The others stay: one is for another
  // file, one is ours, and "x" is not a process id. The names come in sorted order, where digits
  // precede letters.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"other.conf.tmp-1-0", "save.conf", mine, "save.conf.tmp-x-1"}));
}

TEST(AtomicFileTest, WriterStoppedAfterRefreshingTheBackupLeavesNothingBehind) {
  // Such a writer leaves the backup as a second link to the target.
  TempFolder dir;
  const fs::path file = dir / "save.conf";
  writeRaw(file, bytesOf("old"));
  // Both names now refer to the same data, so writing into the target in place would change the
  // backup too. Only giving the target's name to a new file keeps "old" readable here.
  fs::create_hard_link(file, backupPathOf(file));
  AtomicWriteOptions keep;
  keep.keepBackup = true;
  ASSERT_TRUE(writeFileAtomically(file, bytesOf("new"), keep).ok());
  EXPECT_EQ(readRaw(file), bytesOf("new"));
  EXPECT_EQ(readRaw(backupPathOf(file)), bytesOf("old"));
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"save.conf", "save.conf.bak"}));
}

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Set before the limit goes down, because the default action of SIGXFSZ ends the process.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with an error instead
    rlimit lowered = saved_;
    // Only the soft limit is lowered. The hard one stays as it was, so the destructor may raise
    // the soft limit again without special rights.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undone in reverse: the signal stays ignored until the old limit is back.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit and the handler a second time, at a moment of its own.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// Runs each way of failing against the same starting folder, with a record and its backup already
// in place. In the cases that aim at another path, those two files are bystanders that must not
// change either.
TEST(AtomicFileTest, FailedWriteLeavesFileAndBackupUntouched) {
  struct Case {
    const char* what;
    std::function<fs::path(TempFolder&)> target;  // sets up the failure, gives the target to write
    rlim_t fileSizeLimit = 0;                     // 0: none
  };
  const Case cases[] = {
      {"disk full", [](TempFolder& d) { return d / "save.conf"; }, 4096},
      {"folder gone", [](TempFolder& d) { return d / "gone" / "save.conf"; }},
      {"target is a folder",
       [](TempFolder& d) {
         fs::create_directory(d / "save.conf.d");
         return d / "save.conf.d";
       }},
  };
  // 64 KiB against a limit of 4096 bytes: the write can begin but not finish, so there may be a
  // partial temporary to clean up.
  const Bytes big(64 * 1024, 'n');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    writeRaw(dir / "save.conf", bytesOf("old record"));
    writeRaw(dir / "save.conf.bak", bytesOf("older record"));
    const fs::path target = c.target(dir);
    // Taken after target() has run, because that call may itself add a folder.
    const auto before = dir.names();
    AtomicWriteOptions keep;
    keep.keepBackup = true;
    std::optional<FileSizeLimit> limit;
    if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
    Status s = writeFileAtomically(target, big, keep);
    // Lifted before the checks, so that reading back and any test output going to a file are not
    // limited.
    limit.reset();
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.error().empty());
    EXPECT_EQ(readRaw(dir / "save.conf"), bytesOf("old record"));
    EXPECT_EQ(readRaw(dir / "save.conf.bak"), bytesOf("older record"));
    EXPECT_EQ(dir.names(), before);  // no temporary left
  }
}

TEST(AtomicFileTest, ReadWholeFileRefusesWhatIsNotAFileOrTooLarge) {
  TempFolder dir;
  writeRaw(dir / "a", bytesOf("12345"));
  auto ok = readWholeFile(dir / "a");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(*ok, bytesOf("12345"));
  // The file has 5 bytes and the limit is 4, so the read is refused instead of cut short.
  EXPECT_FALSE(readWholeFile(dir / "a", 4).ok());
  EXPECT_FALSE(readWholeFile(dir / "missing").ok());
  EXPECT_FALSE(readWholeFile(dir.path()).ok());
}

TEST(AtomicFileTest, KeepAsideNeverOverwrites) {
  TempFolder dir;
  const fs::path file = dir / "save.conf";
  writeRaw(dir / "save.conf.bad", bytesOf("kept earlier"));
  writeRaw(file, bytesOf("one"));
  auto first = keepAside(file, ".bad");
  ASSERT_TRUE(first.ok()) << first.error();
  // ".bad" is already taken, so a number is added: 1 now, and 2 for the next file.
  EXPECT_EQ(first->filename(), "save.conf.bad.1");
  writeRaw(file, bytesOf("two"));
  auto second = keepAside(file, ".bad");
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->filename(), "save.conf.bad.2");
  EXPECT_EQ(readRaw(dir / "save.conf.bad"), bytesOf("kept earlier"));
  EXPECT_EQ(readRaw(dir / "save.conf.bad.1"), bytesOf("one"));
  EXPECT_EQ(readRaw(dir / "save.conf.bad.2"), bytesOf("two"));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(keepAside(file, ".bad").ok());  // nothing left to keep aside
  writeRaw(file, bytesOf("three"));
  // An empty suffix would name the file itself, and a slash would lead into another folder. Each
  // is refused, with the file left where it was.
  for (const char* suffix : {"", "/../../escaped", ".bad/x"}) EXPECT_FALSE(keepAside(file, suffix).ok()) << suffix;
  EXPECT_EQ(readRaw(file), bytesOf("three"));
}

}  // namespace
}  // namespace bc::storage
