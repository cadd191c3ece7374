// The game's files, named by their phone paths (path_map.h) and kept under the data folder.
//
// Reads and writes are synchronous and finish before the call returns; moves and deletes run on a
// background thread and end as an event on the loop. Nothing here throws: every failure is a
// Status or Result, and is logged.
//
// A record file travels with its backup ("<file>.bak", atomic_file.h): a move takes both along, so
// that the target ends up with exactly the source's file and backup; a delete removes both. A
// backup left behind could otherwise be read back later in place of the moved file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "runtime/lifetime.h"
#include "runtime/result.h"
#include "runtime/storage/file_worker.h"
#include "runtime/storage/path_map.h"
#include "runtime/storage/record_file.h"
#include "runtime/task_queue.h"
#include "runtime/value.h"

namespace bc::storage {

class FileSystem {
 public:
  using Completion = std::function<void(const Status&)>;

  // The loop must outlive this object; its destruction waits for moves and deletes in flight.
  FileSystem(PathMap paths, TaskQueue& loop);

  const PathMap& paths() const { return paths_; }

  // False for a missing file and for a refused path.
  bool exists(std::string_view path) const;

  Result<Bytes> readBytes(std::string_view path) const;
  // Replaces the file atomically (no backup kept). The folder must exist.
  Status writeBytes(std::string_view path, std::span<const std::uint8_t> bytes);

  // The main file, else its backup; see RecordRead. A refused path reads as nothing.
  RecordRead readRecord(std::string_view path) const;
  // Atomic replace keeping the previous good record as the backup. The folder must exist.
  Status writeRecord(std::string_view path, const RecordPtr& record);
  // Renames an unreadable file aside ("<file><suffix>", never overwriting; see atomic_file.h).
  Status keepAside(std::string_view path, std::string_view suffix);

  // Creates the folder and its missing parents; success when it exists already.
  Status createFolders(std::string_view path);

  // Moves a file (and its backup) to `to`, replacing what is there. The target's folder must
  // exist. `done` runs on the loop thread with success or the reason of the failure; on failure
  // the source file is still where it was.
  void moveAsync(std::string_view from, std::string_view to, Completion done, Owner owner = {});
  // Deletes a file and its backup; a missing file is a failure.
  void removeAsync(std::string_view path, Completion done, Owner owner = {});

  // Bytes free for the application storage folder (of its nearest existing parent while it does
  // not exist yet).
  Result<std::uint64_t> freeSpace() const;

 private:
  Result<std::filesystem::path> local(std::string_view path) const;

  PathMap paths_;
  FileWorker worker_;
};

}  // namespace bc::storage
