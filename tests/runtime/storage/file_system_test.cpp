/*
 * Tests the file layer that the game addresses with phone paths, while the data really lives in a
 * temporary folder. PathMap translates each path or refuses it, and the backup beside a file has
 * to follow that file through moves and deletes. Moves and deletes are asynchronous: their
 * callbacks run on the task queue, so a test starts the work, calls settle() and only then looks
 * at the result. Reads and writes of bytes and records answer directly.
 */
#include "runtime/storage/file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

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

// The two folders the map accepts. In the temporary folder they become "SavedGame" and "Local
// Store".
constexpr const char* kShared = "/mnt/sdcard/Dravik/SavedGame";
// The "app.brindlecove" part comes from the application id given to PathMap in the fixture, so the
// two have to change together.
constexpr const char* kApp = "/data/data/app.brindlecove/Brindlecove/Local Store";

std::string shared(const std::string& name) { return std::string(kShared) + "/" + name; }
std::string app(const std::string& name) { return std::string(kApp) + "/" + name; }

class FileSystemTest : public ::testing::Test {
 protected:
  // dir and loop are declared before files because files is built from both, and they also outlive
  // it.
  FileSystemTest() : files(PathMap({dir.path(), "brindlecove"}), loop) {
    EXPECT_TRUE(files.createFolders(kShared).ok());
    EXPECT_TRUE(files.createFolders(kApp).ok());
  }

  // Runs the loop until every move and delete has come back.
  void settle() { ASSERT_TRUE(loop.waitIdle(std::chrono::seconds(30))); }

  // Translates a phone path so that a test can look at the disk directly, mainly for backups. The
  // result is taken without a check, so pass only paths inside the two known folders.
  fs::path local(const std::string& phone) { return files.paths().toLocal(phone).value(); }

  TempFolder dir;
  TaskQueue loop;
  FileSystem files;
  log::ScopedSink quiet{[](log::Level, std::string_view) {}};
};

TEST_F(FileSystemTest, MoveReplacesTargetAndCarriesTheBackupAlong) {
  ASSERT_TRUE(files.writeRecord(app("gamedata.conf"), recordWith("v", 1)).ok());
  ASSERT_TRUE(files.writeRecord(app("gamedata.conf"), recordWith("v", 2)).ok());  // backup holds 1
  ASSERT_TRUE(files.writeRecord(shared("gamedata.conf"), recordWith("v", 8)).ok());
  // The target now holds 9 with 8 as its backup, and the source holds 2 with 1. After the move
  // only 2 and 1 may remain, which shows that the pair moved together.
  ASSERT_TRUE(files.writeRecord(shared("gamedata.conf"), recordWith("v", 9)).ok());

  std::optional<Status> result;
  files.moveAsync(app("gamedata.conf"), shared("gamedata.conf"), [&](const Status& s) { result = s; });
  EXPECT_FALSE(result);  // completes as an event on the loop, not inside the call
  settle();
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok()) << result->error();

  EXPECT_FALSE(files.exists(app("gamedata.conf")));
  EXPECT_FALSE(fs::exists(backupPathOf(local(app("gamedata.conf")))));
  EXPECT_EQ(files.readRecord(shared("gamedata.conf")).record->get("v").asInt(), 2);
  EXPECT_EQ(readRecordFile(backupPathOf(local(shared("gamedata.conf")))).record->get("v").asInt(), 1);
}

TEST_F(FileSystemTest, MoveWithoutBackupDropsTheReplacedFilesBackup) {
  // writeBytes leaves no backup here, while the target gets one from its two record writes: 9 in
  // the file and 8 beside it.
  ASSERT_TRUE(files.writeBytes(app("brindlecove.conf"), bytesOf("moved")).ok());
  ASSERT_TRUE(files.writeRecord(shared("brindlecove.conf"), recordWith("v", 8)).ok());
  ASSERT_TRUE(files.writeRecord(shared("brindlecove.conf"), recordWith("v", 9)).ok());
  std::optional<Status> result;
  files.moveAsync(app("brindlecove.conf"), shared("brindlecove.conf"), [&](const Status& s) { result = s; });
  settle();
  ASSERT_TRUE(result && result->ok());
  EXPECT_EQ(*files.readBytes(shared("brindlecove.conf")), bytesOf("moved"));
  // Otherwise a later read could fall back to the record the move replaced.
  EXPECT_FALSE(fs::exists(backupPathOf(local(shared("brindlecove.conf")))));
}

TEST_F(FileSystemTest, FailedMoveIsReportedAndLeavesTheSource) {
  // Written once and shared by all cases, so each failed move also has to leave the source fit for
  // the next one.
  ASSERT_TRUE(files.writeRecord(app("gamedata.conf"), recordWith("v", 1)).ok());
  ASSERT_TRUE(files.writeRecord(app("gamedata.conf"), recordWith("v", 2)).ok());
  struct Case {
    const char* what;
    std::string from, to;
  };
  const Case cases[] = {
      {"source missing", app("nothing.conf"), shared("nothing.conf")},
      {"target folder missing", app("gamedata.conf"), shared("gone/gamedata.conf")},
      {"target is a folder", app("gamedata.conf"), kShared},
      {"refused target", app("gamedata.conf"), shared("../gamedata.conf")},
      {"refused source", "/etc/passwd", shared("passwd")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Status> result;
    files.moveAsync(c.from, c.to, [&](const Status& s) { result = s; });
    settle();
    // A refused path also answers through the callback, so a caller has one place to handle
    // failure.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok());
    EXPECT_FALSE(result->error().empty());
    RecordRead still = files.readRecord(app("gamedata.conf"));
    // The backup holds 1, so reading 2 from Main proves that the file itself survived and was not
    // recovered from its backup.
    EXPECT_EQ(still.source, RecordSource::Main);
    EXPECT_EQ(still.record->get("v").asInt(), 2);
    EXPECT_TRUE(fs::exists(backupPathOf(local(app("gamedata.conf")))));
  }
  // This is where "../gamedata.conf" would have landed from inside the SavedGame folder.
  EXPECT_FALSE(fs::exists(dir.path() / "gamedata.conf"));
  EXPECT_FALSE(fs::exists("/etc/passwd.bak"));
}

TEST_F(FileSystemTest, CompletionOfAnEndedOwnerIsDropped) {
  ASSERT_TRUE(files.writeBytes(app("a"), bytesOf("x")).ok());
  int calls = 0;
  {
    // Ends with the block, before settle() runs the queue, so the callback's owner is gone when
    // the completion arrives.
    Lifetime level;
    files.moveAsync(app("a"), shared("a"), [&](const Status&) { ++calls; }, level.owner());
  }
  settle();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(files.exists(shared("a")));  // the work itself was done
}

TEST_F(FileSystemTest, RemoveDeletesFileAndBackupAndReportsAMissingFile) {
  ASSERT_TRUE(files.writeRecord(app("landscape"), recordWith("v", 1)).ok());
  ASSERT_TRUE(files.writeRecord(app("landscape"), recordWith("v", 2)).ok());
  std::vector<Status> results;
  files.removeAsync(app("landscape"), [&](const Status& s) { results.push_back(s); });
  // Queued without waiting for the first. The results come back in order, so the second one finds
  // the file already deleted.
  files.removeAsync(app("landscape"), [&](const Status& s) { results.push_back(s); });
  settle();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok()) << results[0].error();
  EXPECT_FALSE(results[1].ok());
  // None means that there was no backup to fall back on either; had it stayed, the deleted record
  // would come back on the next read.
  EXPECT_EQ(files.readRecord(app("landscape")).source, RecordSource::None);
}

TEST_F(FileSystemTest, BytesRecordsFoldersAndFreeSpace) {
  const std::string package = app("cache/landscape");
  EXPECT_FALSE(files.writeBytes(package, bytesOf("pkg")).ok());  // folders are not made by a write
  ASSERT_TRUE(files.createFolders(app("cache")).ok());
  EXPECT_TRUE(files.createFolders(app("cache")).ok());  // already there
  ASSERT_TRUE(files.writeBytes(package, bytesOf("pkg")).ok());
  EXPECT_TRUE(files.exists(package));
  EXPECT_EQ(*files.readBytes(package), bytesOf("pkg"));
  // Reads past the file layer to show where the phone path really ends up on disk.
  EXPECT_EQ(readRaw(dir.path() / "Local Store" / "cache" / "landscape"), bytesOf("pkg"));

  // Refused paths neither read nor write anything.
  EXPECT_FALSE(files.exists("/etc/passwd"));
  EXPECT_FALSE(files.readBytes("/etc/passwd").ok());
  EXPECT_FALSE(files.writeBytes(shared("../x"), bytesOf("x")).ok());
  EXPECT_FALSE(files.writeRecord(shared("../x"), recordWith("v", 1)).ok());
  EXPECT_FALSE(files.readRecord("/etc/passwd").ok());
  EXPECT_FALSE(files.createFolders("/tmp/elsewhere").ok());

  auto free = files.freeSpace();
  ASSERT_TRUE(free.ok()) << free.error();
  EXPECT_GT(*free, 0u);
}

TEST_F(FileSystemTest, KeepAsideMovesAnUnreadableSaveOutOfTheWay) {
  // Written directly to disk, since writeRecord would produce a readable record.
  writeRaw(local(shared("brindlecove.conf")), bytesOf("not a record"));
  RecordRead r = files.readRecord(shared("brindlecove.conf"));
  ASSERT_TRUE(r.mainUnreadable());
  ASSERT_TRUE(files.keepAside(shared("brindlecove.conf"), ".unreadable").ok());
  EXPECT_FALSE(files.exists(shared("brindlecove.conf")));
  // The damaged bytes are still there under the new name, and the old name is free for a fresh
  // save.
  EXPECT_EQ(*files.readBytes(shared("brindlecove.conf.unreadable")), bytesOf("not a record"));
}

}  // namespace
}  // namespace bc::storage
