// Files that hold one record, encoded as one AMF 3 value with nothing before or after it.
//
// A write replaces the file atomically and keeps the previous good record as its backup
// (atomic_file.h). A read takes the main file, else the backup, and says which one it used and
// what was wrong with the main file, so that the caller can keep an unreadable file aside before
// it is overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc::storage {

// What a record file on disk turned out to be.
enum class FileState {
  Missing,     // no such file
  Empty,       // zero bytes (the state of a file created before its first save)
  Unreadable,  // cannot be read, truncated, not AMF 3, or a value that is not a record
  Good,        // holds one record
};

enum class RecordSource { Main, Backup, None };

const char* fileStateName(FileState s);
const char* recordSourceName(RecordSource s);

struct RecordRead {
  RecordPtr record;                         // null when source is None
  RecordSource source = RecordSource::None;
  FileState main = FileState::Missing;
  FileState backup = FileState::Missing;    // looked at only when the main file is not Good
  std::string problem;                      // why the main file (and the backup) were not used

  bool ok() const { return source != RecordSource::None; }
  // The main file exists and holds something that is not a record: worth keeping aside.
  bool mainUnreadable() const { return main == FileState::Unreadable; }
};

// Decodes bytes that must hold exactly one record.
Result<RecordPtr> decodeRecord(std::span<const std::uint8_t> bytes);

RecordRead readRecordFile(const std::filesystem::path& path);

// Encodes the record in memory first, then replaces the file atomically, keeping the previous
// record (if the file held a readable one) as the backup. A null record is refused. On failure the
// file and its backup are left as they were.
Status writeRecordFile(const std::filesystem::path& path, const RecordPtr& record);

}  // namespace bc::storage
