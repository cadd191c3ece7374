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

// The bytes this process last wrote to each record file, or read from it as a good record, by path,
// and the stamp the file had then. A file that still shows the stamp holds those bytes, and so a
// good record: the next save neither reads nor decodes it to decide whether it may become the
// backup, and, when this process wrote them, writes nothing if its bytes are the same. Without a
// stamp (a file system that keeps coarse times), a file that still holds exactly the bytes written
// is known good without decoding.
class KnownFiles {
 public:
  struct Write {
    Bytes bytes;
    std::optional<FileStamp> stamp;
    bool writtenHere = true;
    std::optional<FileStamp> backup;  // of the good backup the write left
  };
  std::shared_ptr<const Write> find(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = writes_.find(path);
    return it == writes_.end() ? nullptr : it->second;
  }
  void remember(const std::string& path, Bytes bytes, const WrittenStamps& stamps) {
    auto write = std::make_shared<const Write>(Write{std::move(bytes), stamps.file, true, stamps.backup});
    std::lock_guard lock(mutex_);
    writes_[path] = std::move(write);
  }
  // A good record read from `path`, unless the entry there already stands for that very file.
  void rememberRead(const std::string& path, Bytes bytes, const FileStamp& stamp) {
    std::lock_guard lock(mutex_);
    auto& entry = writes_[path];
    if (entry && entry->stamp == stamp) return;
    entry = std::make_shared<const Write>(Write{std::move(bytes), stamp, false, std::nullopt});
  }
  void forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    writes_.erase(path);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Write>> writes_;
};

KnownFiles& knownFiles() {
  static KnownFiles writes;
  return writes;
}

struct Attempt {
  FileState state = FileState::Missing;
  RecordPtr record;
  std::string problem;
};

// `remember`: a good record read is remembered as what the file holds (the main file, not its
// backup).
Attempt tryRead(const fs::path& path, bool remember) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return {FileState::Missing, nullptr, path.string() + ": no such file"};
  std::optional<FileStamp> stamp;
  auto bytes = readWholeFile(path, std::size_t{256} << 20, stamp);
  if (!bytes.ok()) return {FileState::Unreadable, nullptr, bytes.error()};
  if (bytes->empty()) return {FileState::Empty, nullptr, path.string() + ": empty file"};
  auto record = decodeRecord(*bytes);
  if (!record.ok()) return {FileState::Unreadable, nullptr, path.string() + ": " + record.error()};
  if (remember && stamp) knownFiles().rememberRead(path.string(), std::move(bytes.value()), *stamp);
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
  Attempt main = tryRead(path, true);
  out.main = main.state;
  if (main.state == FileState::Good) {
    out.record = std::move(main.record);
    out.source = RecordSource::Main;
    return out;
  }
  Attempt backup = tryRead(backupPathOf(path), false);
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
  const std::shared_ptr<const KnownFiles::Write> last = knownFiles().find(key);
  AtomicWriteOptions options;
  options.keepBackup = true;
  // Asked only when the file is not known by its stamp.
  options.backupIsGood = [&last](std::span<const std::uint8_t> old) {
    if (old.empty()) return false;
    if (last && std::equal(last->bytes.begin(), last->bytes.end(), old.begin(), old.end())) return true;
    return decodeRecord(old).ok();
  };
  std::optional<KnownContent> known;
  if (last && last->stamp) known = KnownContent{*last->stamp, last->bytes, last->writtenHere, last->backup};
  WrittenStamps stamps;
  Status written = writeFileAtomically(path, bytes, options, known ? &*known : nullptr, stamps);
  if (written)
    knownFiles().remember(key, std::move(bytes), stamps);
  else
    knownFiles().forget(key);
  return written;
}

}  // namespace bc::storage
