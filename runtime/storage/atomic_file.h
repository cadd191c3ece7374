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

// What one lstat tells of a file this process wrote: a file that still shows the same stamp has
// not been written since. The modification time is one the writer set itself to the nanosecond
// (`writeFileAtomically` gives a stamp only when the file system kept every digit of it), so a
// later write by anyone, which sets the time from the clock, changes it even within one tick of
// the clock.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The last write this process made of a target: the stamp `writeFileAtomically` gave for it and
// the bytes it wrote.
struct OwnWrite {
  FileStamp stamp;
  std::span<const std::uint8_t> bytes;
};

// Replaces `target` with `bytes` as described above. The folder must exist (it is not created).
// On failure (disk full, folder missing, target is a folder, ...) the target is left exactly as it
// was, the temporary file is removed and the error says what went wrong.
Status writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           const AtomicWriteOptions& options = DefaultAtomicWriteOptions());

// The same, for a caller that remembers its own writes. `last` (may be null) is this process's last
// write of `target`: while the target still shows its stamp, it holds those bytes, so it becomes
// the backup without being read or passed to `backupIsGood`, and when `bytes` are the same nothing
// is written at all (they are on disk and flushed already). On success `written` is set to the
// stamp of the file now in place, or to nullopt when the file system does not keep the
// modification time to the nanosecond (such a file is read again next time). Stale temporaries of
// the target are looked for only when the target does not show `last`'s stamp.
Status writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                           const AtomicWriteOptions& options, const OwnWrite* last,
                           std::optional<FileStamp>& written);

// Reads a whole regular file. Files larger than `maxBytes` are refused rather than read (default
// 256 MiB, far above anything the game keeps). Anything but a regular file (a FIFO, a device, a
// folder, a symbolic link) is refused at once, without waiting on it.
Result<Bytes> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = std::size_t{256} << 20);
// The same, calling `progress(bytesRead, fileSize)` after each chunk it reads.
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;
Result<Bytes> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes, const ReadProgress& progress,
                            std::size_t chunkBytes = 64 * 1024);

// Renames `path` aside to "<path><suffix>", or, when that exists, to "<path><suffix>.1", ".2", ...
// up to ".999"; an existing file is never overwritten. Gives the new path. The suffix must not be
// empty or hold "/" or NUL.
Result<std::filesystem::path> keepAside(const std::filesystem::path& path, std::string_view suffix);

// Flushes a folder's entries (new, renamed and removed names) to disk.
Status syncFolder(const std::filesystem::path& folder);

}  // namespace bc::storage
