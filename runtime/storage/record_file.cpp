#include "runtime/storage/record_file.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/amf3/amf3.h"
#include "runtime/log.h"
#include "runtime/storage/atomic_file.h"

namespace bc::storage {

namespace fs = std::filesystem;

namespace {

// The bytes this process last wrote to each record file, by path. A file that still holds exactly
// those bytes is known to hold a good record (it was encoded from one), so the next save need not
// decode it to decide whether it may become the backup.
class LastWrites {
 public:
  bool holds(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    auto it = bytes_.find(path);
    return it != bytes_.end() && std::equal(it->second.begin(), it->second.end(), bytes.begin(), bytes.end());
  }
  void remember(const std::string& path, Bytes bytes) {
    std::lock_guard lock(mutex_);
    bytes_[path] = std::move(bytes);
  }
  void forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    bytes_.erase(path);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, Bytes> bytes_;
};

LastWrites& lastWrites() {
  static LastWrites writes;
  return writes;
}

// Whether the file's previous content may become its backup: a record, by our own last write of
// it when the bytes are those, else by decoding them.
bool previousIsGood(const fs::path& path, std::span<const std::uint8_t> old) {
  if (old.empty()) return false;
  if (lastWrites().holds(path.string(), old)) return true;
  return decodeRecord(old).ok();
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
  AtomicWriteOptions options;
  options.keepBackup = true;
  options.backupIsGood = [&path](std::span<const std::uint8_t> old) { return previousIsGood(path, old); };
  Status written = writeFileAtomically(path, bytes, options);
  if (written)
    lastWrites().remember(path.string(), std::move(bytes));
  else
    lastWrites().forget(path.string());
  return written;
}

}  // namespace bc::storage
