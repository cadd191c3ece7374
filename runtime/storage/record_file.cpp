#include "runtime/storage/record_file.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/amf3/amf3.h"
#include "runtime/log.h"
#include "runtime/storage/atomic_file.h"

namespace bc::storage {

namespace fs = std::filesystem;

namespace {

// The bytes this process last wrote to each record file, by path, and the stamp the file had then.
// A file that still shows the stamp holds those bytes, and so a good record (they were encoded from
// one): the next save neither reads nor decodes it to decide whether it may become the backup, and
// writes nothing when its bytes are the same. Without a stamp (a file system that keeps coarse
// times), a file that still holds exactly those bytes is known good without decoding.
class LastWrites {
 public:
  struct Write {
    Bytes bytes;
    std::optional<FileStamp> stamp;
  };
  std::shared_ptr<const Write> find(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = writes_.find(path);
    return it == writes_.end() ? nullptr : it->second;
  }
  void remember(const std::string& path, Bytes bytes, std::optional<FileStamp> stamp) {
    auto write = std::make_shared<const Write>(Write{std::move(bytes), stamp});
    std::lock_guard lock(mutex_);
    writes_[path] = std::move(write);
  }
  void forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    writes_.erase(path);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Write>> writes_;
};

LastWrites& lastWrites() {
  static LastWrites writes;
  return writes;
}

struct Attempt {
  FileState state = FileState::Missing;
  RecordPtr record;
  std::string problem;
};

Attempt tryRead(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return {FileState::Missing, nullptr, path.string() + ": no such file"};
  auto bytes = readWholeFile(path);
  if (!bytes.ok()) return {FileState::Unreadable, nullptr, bytes.error()};
  if (bytes->empty()) return {FileState::Empty, nullptr, path.string() + ": empty file"};
  auto record = decodeRecord(*bytes);
  if (!record.ok()) return {FileState::Unreadable, nullptr, path.string() + ": " + record.error()};
  return {FileState::Good, std::move(record.value()), {}};
}

}  // namespace

const char* fileStateName(FileState s) {
  switch (s) {
    case FileState::Missing: return "missing";
    case FileState::Empty: return "empty";
    case FileState::Unreadable: return "unreadable";
    case FileState::Good: return "good";
  }
  return "?";
}

const char* recordSourceName(RecordSource s) {
  switch (s) {
    case RecordSource::Main: return "main";
    case RecordSource::Backup: return "backup";
    case RecordSource::None: return "none";
  }
  return "?";
}

Result<RecordPtr> decodeRecord(std::span<const std::uint8_t> bytes) {
  auto value = amf3::decode(bytes);
  if (!value.ok()) return fail(value.error());
  if (!value->isRecord()) return fail(std::string("holds ") + valueTypeName(value->type()) + ", not a record");
  return value->asRecord();
}

RecordRead readRecordFile(const fs::path& path) {
  RecordRead out;
  Attempt main = tryRead(path);
  out.main = main.state;
  if (main.state == FileState::Good) {
    out.record = std::move(main.record);
    out.source = RecordSource::Main;
    return out;
  }
  Attempt backup = tryRead(backupPathOf(path));
  out.backup = backup.state;
  out.problem = main.problem;
  if (backup.state == FileState::Good) {
    out.record = std::move(backup.record);
    out.source = RecordSource::Backup;
    if (main.state != FileState::Missing) log::warn("storage: " + main.problem + "; using its backup");
    return out;
  }
  if (backup.state != FileState::Missing) out.problem += "; backup " + backup.problem;
  if (main.state == FileState::Unreadable) log::warn("storage: " + out.problem);
  return out;
}

Status writeRecordFile(const fs::path& path, const RecordPtr& record) {
  if (!record) return fail("cannot write " + path.string() + ": no record");
  Bytes bytes = amf3::encode(Value(record));
  const std::string key = path.string();
  const std::shared_ptr<const LastWrites::Write> last = lastWrites().find(key);
  AtomicWriteOptions options;
  options.keepBackup = true;
  // Asked only when the file is not known by its stamp.
  options.backupIsGood = [&last](std::span<const std::uint8_t> old) {
    if (old.empty()) return false;
    if (last && std::equal(last->bytes.begin(), last->bytes.end(), old.begin(), old.end())) return true;
    return decodeRecord(old).ok();
  };
  std::optional<OwnWrite> own;
  if (last && last->stamp) own = OwnWrite{*last->stamp, last->bytes};
  std::optional<FileStamp> stamp;
  Status written = writeFileAtomically(path, bytes, options, own ? &*own : nullptr, stamp);
  if (written)
    lastWrites().remember(key, std::move(bytes), stamp);
  else
    lastWrites().forget(key);
  return written;
}

}  // namespace bc::storage
