// Whole-file reads and crash-safe whole-file replacement.
//
// A replacement never writes into the file it replaces: the new bytes go to a temporary file of a
// unique name in the same folder ("<name>.tmp-<pid>-<n>-<random>", created exclusively and never
// through a symbolic link, so nothing planted at that name is written), which is flushed to disk and then
// put in the target's place, and the folder is flushed last. A process killed at any point therefore
// leaves the target holding either its old or its new content, never a mix; at worst a stray
// temporary file stays behind, and a later replacement of the same target removes it.
//
// With `keepBackup`, the content the target had before stays beside it as "<name>.bak". The new
// file and the current target swap names in one step (the old content then lies under the
// temporary name), and the old content is renamed over the backup: at every moment the target is
// whole, and the backup is the one before or the target's previous content. Where a file system
// cannot swap names, the current target is hard-linked to a temporary name and renamed over the
// backup before the new file is renamed over the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include <sys/types.h>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc::storage {

// The companion that holds the previous good content of `path`: "<path>.bak".
std::filesystem::path backupPathOf(const std::filesystem::path& path);

struct AtomicWriteOptions {
  // Keep the target's content from before the write as its backup (`backupPathOf`). Default off:
  // a plain atomic replace, for files that are only a cache.
  bool keepBackup = false;
  // With `keepBackup`: the current target becomes the backup only when this accepts its bytes,
  // so an unreadable file never takes the place of a good backup. Default empty: any existing
  // target is kept.
  std::function<bool(std::span<const std::uint8_t>)> backupIsGood;
  // The permissions of the new file (before the umask): 0600 for a secret. The file has them from
  // the moment it is created, so its content is never readable by others in between.
  mode_t mode = 0644;
  // Refuse to replace anything: the write fails when `target` exists in any form (a file, a
  // folder, a symbolic link, even a dangling one), checked in the same step that puts the file
  // in place.
  bool mustBeNew = false;
};

inline AtomicWriteOptions DefaultAtomicWriteOptions() { return {}; }

// What one lstat tells of a file: while a file shows the same stamp, nobody has written it. The
// stamps this module hands out are only those that a later write is sure to change: the
// modification time of a file it wrote was set by the writer itself to the nanosecond (the file
// system kept every digit), and a later write by anyone sets a time taken from the kernel's clock
// tick instead; that of a file it read lies before the tick in which it was read, and a later write
// is stamped with that tick or a later one.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// What this process knows a target holds: the bytes it last wrote there or read from there, and
// the stamp the file had then.
struct KnownContent {
  FileStamp stamp;
  std::span<const std::uint8_t> bytes;
  // Written (and flushed) by this process's own last write, which also removed what killed
  // writers had left beside it; false for content read.
  bool writtenHere = false;
  // The stamp of the backup that write left, when it is known to hold a good record (the target's
  // content before, itself known).
  std::optional<FileStamp> backup;
};

// What a write left in place, for the `KnownContent` of the next write of the same target.
struct WrittenStamps {
  std::optional<FileStamp> file;    // nullopt: the file system keeps no nanoseconds
  std::optional<FileStamp> backup;  // nullopt: no backup known to be good
};

// Replaces `target` with `bytes` as described above. The folder must exist (it is not created).
// On failure (disk full, folder missing, target is a folder, ...) the target is left exactly as it
// was, the temporary file is removed and the error says what went wrong.
Status writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           const AtomicWriteOptions& options = DefaultAtomicWriteOptions());

// The same, for a caller that remembers what its target holds. While the target still shows
// `known`'s stamp (`known` may be null), it holds those bytes: it becomes the backup without being
// read or passed to `backupIsGood`; when they were written here, stale temporaries are not looked
// for, and a write of the same bytes does nothing (they are on disk and flushed already) as long
// as the good backup that write left (with `keepBackup`) is in place too. On success `written`
// says what the write left, for the next one.
Status writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           const AtomicWriteOptions& options, const KnownContent* known, WrittenStamps& written);

// Reads a whole regular file. Files larger than `maxBytes` are refused rather than read (default
// 256 MiB, far above anything the game keeps). Anything but a regular file (a FIFO, a device, a
// folder, a symbolic link) is refused at once, without waiting on it.
Result<Bytes> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = std::size_t{256} << 20);
// The same, calling `progress(bytesRead, fileSize)` after each chunk it reads.
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;
Result<Bytes> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes, const ReadProgress& progress,
                            std::size_t chunkBytes = 64 * 1024);

// The same, also giving the file's stamp when it was read, or nullopt when a later write within
// the clock's current tick could leave the same stamp.
Result<Bytes> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::optional<FileStamp>& stamp);

// Renames `path` aside to "<path><suffix>", or, when that exists, to "<path><suffix>.1", ".2", ...
// up to ".999"; an existing file is never overwritten. Gives the new path. The suffix must not be
// empty or hold "/" or NUL.
Result<std::filesystem::path> keepAside(const std::filesystem::path& path, std::string_view suffix);

// Flushes a folder's entries (new, renamed and removed names) to disk.
Status syncFolder(const std::filesystem::path& folder);

}  // namespace bc::storage
