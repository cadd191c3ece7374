/*
 * Maps phone paths to local ones and carries out file operations on them; `local` is the gate a
 * path passes before the disk is touched. Reads, writes and folder creation work on the caller's
 * thread, while `moveAsync` and `removeAsync` wrap `moveWithBackup` and `removeWithBackup` in jobs
 * for the one worker. `local` logs a refusal itself, so its callers only pass the error on.
 */
#include "runtime/storage/file_system.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/log.h"
#include "runtime/storage/atomic_file.h"

namespace bc::storage {

namespace fs = std::filesystem;

namespace {

// For errors not logged yet. The log line comes first because the message is moved away after it.
Error failed(std::string message) {
  log::warn("storage: " + message);
  return fail(std::move(message));
}

// Renames over `to`; across file systems (a data folder spread over several disks) copies
// atomically and removes the source only once the copy is in place.
Status renameReplacing(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return Status::success();
  // Saved at once, since building the message below may itself change errno.
  int err = errno;
  if (err != EXDEV) {
    return fail("cannot move " + from.string() + " to " + to.string() + ": " +
                std::error_code(err, std::generic_category()).message());
  }
  // Reached only for EXDEV, for example with the source on one disk and the target folder on
  // another. The content passes through memory, and a failed read or write returns before the
  // source is removed.
  auto bytes = readWholeFile(from);
  if (!bytes.ok()) return fail(bytes.error());
  Status copied = writeFileAtomically(to, *bytes);
  if (!copied.ok()) return copied;
  std::error_code ec;
  fs::remove(from, ec);
  if (ec) return fail("moved " + from.string() + " but cannot remove it: " + ec.message());
  return Status::success();
}

// The checks on source and target come before any rename, so a wrong path fails with nothing
// changed. The main file moves last.
Status moveWithBackup(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return fail("cannot move " + from.string() + ": no such file");
  if (!fs::is_directory(to.parent_path(), ec)) return fail("cannot move to " + to.string() + ": the folder does not exist");
  if (fs::is_directory(to, ec)) return fail("cannot move to " + to.string() + ": it is a folder");
  // The backup goes first: if the move stops half-way, the source still has its main file and
  // the next attempt moves it; a backup left at the source could later be read in its place.
  const fs::path fromBackup = backupPathOf(from);
  const fs::path toBackup = backupPathOf(to);
  // A source backup overwrites the target's. Without one the target's old backup is deleted,
  // unless both names are equal, as when a file is moved onto itself.
  if (fs::is_regular_file(fromBackup, ec)) {
    Status moved = renameReplacing(fromBackup, toBackup);
    if (!moved.ok()) return moved;
  } else if (fromBackup != toBackup) {
    fs::remove(toBackup, ec);  // the replaced file's backup belongs to it, not to the moved one
    // Removing a backup that does not exist leaves `ec` clear, so only a real failure stops the
    // move.
    if (ec) return fail("cannot replace " + toBackup.string() + ": " + ec.message());
  }
  Status moved = renameReplacing(from, to);
  if (!moved.ok()) return moved;
  // Target folder first, so that the new entry is synced before the loss of the old one.
  for (const fs::path& folder : {to.parent_path(), from.parent_path()}) {
    Status synced = syncFolder(folder);
    if (!synced.ok()) return synced;
  }
  return Status::success();
}

Status removeWithBackup(const fs::path& path) {
  std::error_code ec;
  // `symlink_status` does not follow links, so a symbolic link is refused even when it points to a
  // regular file.
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return fail("cannot delete " + path.string() + ": no such file");
  if (!fs::remove(path, ec) || ec) return fail("cannot delete " + path.string() + ": " + ec.message());
  fs::remove(backupPathOf(path), ec);
  if (ec) log::warn("storage: cannot delete " + backupPathOf(path).string() + ": " + ec.message());
  return syncFolder(path.parent_path());
}

}  // namespace

// `worker_` is declared after `paths_` and so destroyed first; its destructor waits for the queued
// jobs.
FileSystem::FileSystem(PathMap paths, TaskQueue& loop) : paths_(std::move(paths)), worker_(loop) {}

Result<fs::path> FileSystem::local(std::string_view path) const {
  auto mapped = paths_.toLocal(path);
  if (!mapped.ok()) log::warn("storage: refused path: " + mapped.error());
  return mapped;
}

bool FileSystem::exists(std::string_view path) const {
  auto p = local(path);
  std::error_code ec;
  // `ok()` is tested first because a refused path has no value to dereference. An error from the
  // check itself also reads as false.
  return p.ok() && fs::exists(*p, ec);
}

Result<Bytes> FileSystem::readBytes(std::string_view path) const {
  auto p = local(path);
  if (!p.ok()) return fail(p.error());
  return readWholeFile(*p);
}

Status FileSystem::writeBytes(std::string_view path, std::span<const std::uint8_t> bytes) {
  auto p = local(path);
  if (!p.ok()) return fail(p.error());
  return writeFileAtomically(*p, bytes);
}

RecordRead FileSystem::readRecord(std::string_view path) const {
  auto p = local(path);
  if (!p.ok()) {
    RecordRead refused;
    refused.problem = p.error();
    return refused;
  }
  return readRecordFile(*p);
}

Status FileSystem::writeRecord(std::string_view path, const RecordPtr& record) {
  auto p = local(path);
  if (!p.ok()) return fail(p.error());
  return writeRecordFile(*p, record);
}

Status FileSystem::keepAside(std::string_view path, std::string_view suffix) {
  auto p = local(path);
  if (!p.ok()) return fail(p.error());
  // Qualified because the member of the same name hides the free function.
  auto aside = storage::keepAside(*p, suffix);
  if (!aside.ok()) return failed(aside.error());
  log::info("storage: kept " + p->string() + " aside as " + aside->string());
  return Status::success();
}

Status FileSystem::createFolders(std::string_view path) {
  auto p = local(path);
  if (!p.ok()) return fail(p.error());
  std::error_code ec;
  fs::create_directories(*p, ec);
  if (ec) return failed("cannot create folder " + p->string() + ": " + ec.message());
  return Status::success();
}

void FileSystem::moveAsync(std::string_view from, std::string_view to, Completion done, Owner owner) {
  // Mapped now, on the calling thread: the views may end with this call, so the job has to own the
  // results.
  auto source = local(from);
  auto target = local(to);
  // A refused path still ends as an event, like any other failed move.
  FileWorker::Job job = [source = std::move(source), target = std::move(target)]() -> Status {
    if (!source.ok()) return fail(source.error());
    if (!target.ok()) return fail(target.error());
    Status moved = moveWithBackup(*source, *target);
    if (!moved.ok()) log::warn("storage: " + moved.error());
    return moved;
  };
  worker_.submit(std::move(job), std::move(done), std::move(owner));
}

void FileSystem::removeAsync(std::string_view path, Completion done, Owner owner) {
  auto p = local(path);
  // Holds the mapped path or its refusal by value and does not use `this`.
  FileWorker::Job job = [p = std::move(p)]() -> Status {
    if (!p.ok()) return fail(p.error());
    Status removed = removeWithBackup(*p);
    if (!removed.ok()) log::warn("storage: " + removed.error());
    return removed;
  };
  worker_.submit(std::move(job), std::move(done), std::move(owner));
}

Result<std::uint64_t> FileSystem::freeSpace() const {
  auto p = local(paths_.applicationStorage());
  if (!p.ok()) return fail(p.error());
  // Asking for the space of a missing folder fails, so the probe climbs: with <data>/Local Store
  // missing but <data> present, it stops at <data>. The root has no relative part, which ends the
  // climb there at the latest.
  fs::path probe = *p;
  std::error_code ec;
  while (!fs::exists(probe, ec) && probe.has_relative_path()) probe = probe.parent_path();
  auto info = fs::space(probe, ec);
  if (ec) return failed("cannot read free space of " + probe.string() + ": " + ec.message());
  // `available` is what an unprivileged process may use, which can be less than the free space.
  return static_cast<std::uint64_t>(info.available);
}

}  // namespace bc::storage
