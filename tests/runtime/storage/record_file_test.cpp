#include "runtime/storage/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/amf3/amf3.h"
#include "runtime/log.h"
#include "runtime/storage/atomic_file.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc::storage {
namespace {

using testing::bytesOf;
using testing::readRaw;
using testing::recordWith;
using testing::TempFolder;
using testing::writeRaw;
namespace fs = std::filesystem;

Bytes encoded(const RecordPtr& r) { return amf3::encode(Value(r)); }

Bytes truncated(const RecordPtr& r) {
  Bytes b = encoded(r);
  b.resize(b.size() / 2);
  return b;
}

TEST(RecordFileTest, ReadFallsBackToBackupAndSaysWhy) {
  // nullopt: the file is absent.
  struct Case {
    const char* what;
    std::optional<Bytes> main, backup;
    RecordSource source;
    FileState mainState, backupState;
    std::int32_t seq;  // expected "seq" of the record read
  };
  const Bytes v1 = encoded(recordWith("seq", 1));
  const Bytes v2 = encoded(recordWith("seq", 2));
  const Bytes cut = truncated(recordWith("seq", 2));
  const Bytes notRecord = amf3::encode(Value(7));
  const Case cases[] = {
      {"main good", v2, v1, RecordSource::Main, FileState::Good, FileState::Missing, 2},
      {"main missing", std::nullopt, v1, RecordSource::Backup, FileState::Missing, FileState::Good, 1},
      {"main truncated", cut, v1, RecordSource::Backup, FileState::Unreadable, FileState::Good, 1},
      {"main empty", Bytes{}, v1, RecordSource::Backup, FileState::Empty, FileState::Good, 1},
      {"main not AMF 3", bytesOf("{\"seq\":2}"), v1, RecordSource::Backup, FileState::Unreadable, FileState::Good, 1},
      {"main not a record", notRecord, v1, RecordSource::Backup, FileState::Unreadable, FileState::Good, 1},
      {"both missing", std::nullopt, std::nullopt, RecordSource::None, FileState::Missing, FileState::Missing, 0},
      {"both damaged", cut, cut, RecordSource::None, FileState::Unreadable, FileState::Unreadable, 0},
      {"empty, no backup", Bytes{}, std::nullopt, RecordSource::None, FileState::Empty, FileState::Missing, 0},
  };
  log::ScopedSink quiet([](log::Level, std::string_view) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path file = dir / "gamedata.conf";
    if (c.main) writeRaw(file, *c.main);
    if (c.backup) writeRaw(backupPathOf(file), *c.backup);
    RecordRead r = readRecordFile(file);
    EXPECT_EQ(r.source, c.source);
    EXPECT_EQ(r.main, c.mainState);
    EXPECT_EQ(r.backup, c.backupState);
    EXPECT_EQ(r.ok(), c.source != RecordSource::None);
    EXPECT_EQ(r.mainUnreadable(), c.mainState == FileState::Unreadable);
    if (r.ok()) {
      ASSERT_TRUE(r.record);
      EXPECT_EQ(r.record->get("seq").asInt(), c.seq);
    } else {
      EXPECT_FALSE(r.record);
    }
    if (c.source != RecordSource::Main) {
      EXPECT_FALSE(r.problem.empty());
    }
  }
}

TEST(RecordFileTest, WriteKeepsLastGoodRecordAsBackup) {
  TempFolder dir;
  const fs::path file = dir / "brindlecove.conf";
  auto rec = makeRecord();
  rec->set("tcoin", Value(40));
  rec->set("name", Value("Ada"));
  auto levels = makeList({Value(1), Value(2.5), Value("x")});
  rec->set("list", Value(levels));
  ASSERT_TRUE(writeRecordFile(file, rec).ok());
  ASSERT_TRUE(writeRecordFile(file, recordWith("tcoin", 41)).ok());

  RecordRead r = readRecordFile(file);
  ASSERT_EQ(r.source, RecordSource::Main);
  EXPECT_EQ(r.record->get("tcoin").asInt(), 41);
  RecordRead backup = readRecordFile(backupPathOf(file));
  ASSERT_TRUE(backup.ok());
  EXPECT_TRUE(Value(backup.record).deepEquals(Value(rec)));

  // A damaged main file is not kept as the backup: the last good record stays there.
  writeRaw(file, truncated(recordWith("tcoin", 42)));
  ASSERT_TRUE(writeRecordFile(file, recordWith("tcoin", 43)).ok());
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("tcoin").asInt(), 40);
  EXPECT_EQ(readRecordFile(file).record->get("tcoin").asInt(), 43);
}

// A save knows the file it wrote last without decoding it again; a file changed behind its back,
// even to bytes of the same length, is decoded and, when damaged, not kept as the backup.
TEST(RecordFileTest, FileChangedSinceOurWriteIsCheckedBeforeItBecomesTheBackup) {
  TempFolder dir;
  const fs::path file = dir / "data.sol";
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 1)).ok());
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 2)).ok());
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("seq").asInt(), 1);

  Bytes damaged = readRaw(file);
  ASSERT_EQ(damaged.back(), 0x01);  // the end of the record's members
  damaged.back() = 0xFF;
  writeRaw(file, damaged);
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 3)).ok());
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("seq").asInt(), 1);

  // A good record written by someone else is decoded and kept.
  writeRaw(file, encoded(recordWith("seq", 7)));
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 8)).ok());
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("seq").asInt(), 7);
}

struct stat statOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st;
}

bool sameWrite(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A save of exactly the bytes our last save left on disk writes nothing while the file and the
// backup that save left are in place: the file, flushed then, is left as it is, and the backup keeps
// the record before. Once the file has been touched behind our back (even to the same length
// within one tick of the clock), the same save writes it again.
TEST(RecordFileTest, ASaveOfUnchangedBytesWritesNothingUntilTheFileIsChangedBehindItsBack) {
  TempFolder dir;
  const fs::path file = dir / "brindlecove.conf";
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 1)).ok());
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 2)).ok());
  const struct stat written = statOf(file);

  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 2)).ok());
  EXPECT_TRUE(sameWrite(statOf(file), written));
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("seq").asInt(), 1);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"brindlecove.conf", "brindlecove.conf.bak"}));
  // Without the backup it left, the same save is made again, and keeps the file as the backup.
  fs::remove(backupPathOf(file));
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 2)).ok());
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("seq").asInt(), 2);

  Bytes damaged = readRaw(file);
  damaged.back() = 0xFF;
  writeRaw(file, damaged);  // in place: the same file, the same size
  log::ScopedSink quiet([](log::Level, std::string_view) {});
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 2)).ok());
  EXPECT_EQ(readRaw(file), encoded(recordWith("seq", 2)));
  RecordRead backup = readRecordFile(backupPathOf(file));
  ASSERT_EQ(backup.source, RecordSource::Main);  // not the damaged file
  EXPECT_EQ(backup.record->get("seq").asInt(), 2);

  // The same bytes put in place by someone else are a file of their own: written again too.
  writeRaw(dir / "elsewhere", encoded(recordWith("seq", 2)));
  fs::rename(dir / "elsewhere", file);
  const struct stat theirs = statOf(file);
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 2)).ok());
  EXPECT_NE(statOf(file).st_ino, theirs.st_ino);
}

// A good record read at start is known as what its file holds until the file changes: a file
// damaged in place after the read is still checked before it may become the backup, and a save of
// the very bytes read writes them (what was read may never have been flushed).
TEST(RecordFileTest, ARecordReadIsKnownUntilItsFileChanges) {
  log::ScopedSink quiet([](log::Level, std::string_view) {});
  const auto readLongAgo = [](const fs::path& file, std::int32_t seq) {
    writeRaw(file, encoded(recordWith("seq", seq)));
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(readRecordFile(file).source, RecordSource::Main);
  };
  TempFolder dir;
  const fs::path file = dir / "gamedata.conf";
  readLongAgo(file, 5);
  ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 6)).ok());
  EXPECT_EQ(readRecordFile(backupPathOf(file)).record->get("seq").asInt(), 5);

  const fs::path other = dir / "brindlecove.conf";
  readLongAgo(other, 5);
  Bytes damaged = readRaw(other);
  damaged.back() = 0xFF;
  writeRaw(other, damaged);
  ASSERT_TRUE(writeRecordFile(other, recordWith("seq", 6)).ok());
  EXPECT_FALSE(fs::exists(backupPathOf(other)));

  const fs::path third = dir / "third.conf";
  readLongAgo(third, 5);
  const struct stat before = statOf(third);
  ASSERT_TRUE(writeRecordFile(third, recordWith("seq", 5)).ok());
  EXPECT_FALSE(sameWrite(statOf(third), before));
}

// A writer stopped between any two steps of a save (as a kill or a crash leaves the folder) leaves
// a good record in the main file, and the next save, by any process, leaves the file and its backup
// alone in the folder, the backup a good record.
TEST(RecordFileTest, AWriterStoppedBetweenAnyTwoStepsLeavesAGoodFileAndTheNextSaveTidiesUp) {
  const Bytes older = encoded(recordWith("seq", 1));
  const Bytes old = encoded(recordWith("seq", 2));
  const Bytes fresh = encoded(recordWith("seq", 3));
  // Another process's temporary names.
  const std::string temp = "data.sol.tmp-1-7-00aa11bb22cc33dd";
  const std::string backupTemp = "data.sol.bak.tmp-1-8-00aa11bb22cc33dd";
  struct Case {
    const char* step;  // the last step the stopped writer made
    std::function<void(TempFolder&)> leave;
    std::int32_t mainSeq;
  };
  const Case cases[] = {
      {"new content written to its temporary",
       [&](TempFolder& d) {
         writeRaw(d / "data.sol", old);
         writeRaw(d / "data.sol.bak", older);
         writeRaw(d / temp, fresh);
       },
       2},
      {"half of the new content written",
       [&](TempFolder& d) {
         writeRaw(d / "data.sol", old);
         writeRaw(d / "data.sol.bak", older);
         writeRaw(d / temp, Bytes(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(fresh.size() / 2)));
       },
       2},
      {"names of the new content and the target swapped",
       [&](TempFolder& d) {
         writeRaw(d / "data.sol", fresh);
         writeRaw(d / "data.sol.bak", older);
         writeRaw(d / temp, old);
       },
       3},
      {"previous content renamed over the backup",
       [&](TempFolder& d) {
         writeRaw(d / "data.sol", fresh);
         writeRaw(d / "data.sol.bak", old);
       },
       3},
      {"hard-link way: target linked to the backup's temporary",
       [&](TempFolder& d) {
         writeRaw(d / "data.sol", old);
         writeRaw(d / "data.sol.bak", older);
         writeRaw(d / temp, fresh);
         fs::create_hard_link(d / "data.sol", d / backupTemp);
       },
       2},
      {"hard-link way: that link renamed over the backup",
       [&](TempFolder& d) {
         writeRaw(d / "data.sol", old);
         fs::create_hard_link(d / "data.sol", d / "data.sol.bak");
         writeRaw(d / temp, fresh);
       },
       2},
  };
  log::ScopedSink quiet([](log::Level, std::string_view) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    TempFolder dir;
    const fs::path file = dir / "data.sol";
    c.leave(dir);
    RecordRead read = readRecordFile(file);
    ASSERT_EQ(read.source, RecordSource::Main) << read.problem;
    EXPECT_EQ(read.record->get("seq").asInt(), c.mainSeq);

    ASSERT_TRUE(writeRecordFile(file, recordWith("seq", 9)).ok());
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"data.sol", "data.sol.bak"}));
    EXPECT_EQ(readRecordFile(file).record->get("seq").asInt(), 9);
    RecordRead backup = readRecordFile(backupPathOf(file));
    ASSERT_EQ(backup.source, RecordSource::Main) << backup.problem;
    EXPECT_EQ(backup.record->get("seq").asInt(), c.mainSeq);
  }
}

TEST(RecordFileTest, RefusesNullRecordAndLeavesFile) {
  TempFolder dir;
  const fs::path file = dir / "a.conf";
  ASSERT_TRUE(writeRecordFile(file, recordWith("k", 1)).ok());
  EXPECT_FALSE(writeRecordFile(file, nullptr).ok());
  EXPECT_EQ(readRecordFile(file).record->get("k").asInt(), 1);
}

}  // namespace
}  // namespace bc::storage
