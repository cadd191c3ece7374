#include "runtime/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/log.h"

namespace bc::storage {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMarker = ".tmp-";

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

Error failAt(std::string_view what, const fs::path& path, int err) {
  return fail(std::string(what) + " " + path.string() + ": " + errnoText(err));
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so that a failing close (a delayed write error) can be reported.
  int close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Unique within this process; the pid makes it unique between processes, and the random part
// makes it unguessable, so no other user can plant a file or link there beforehand.
std::string tempName(const std::string& base) {
  static std::atomic<unsigned long> counter{0};
  std::uint64_t nonce = 0;
  if (::getrandom(&nonce, sizeof nonce, 0) != static_cast<ssize_t>(sizeof nonce)) nonce = 0;
  char random[17];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(nonce));
  return base + std::string(kTempMarker) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) +
         "-" + random;
}

// The pid in "<base>.tmp-<pid>-<n>", or -1 when `name` is not such a name.
long tempOwnerPid(const std::string& name, const std::string& base) {
  std::string prefix = base + std::string(kTempMarker);
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  long pid = 0;
  std::size_t i = prefix.size();
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    pid = pid * 10 + (name[i] - '0');
    if (pid > 1'000'000'000) return -1;
  }
  if (i == prefix.size() || i >= name.size() || name[i] != '-') return -1;
  return pid;
}

// Temporary files of earlier writers of this target that were killed before their rename. Those
// of this process are left alone: another thread may be writing them right now.
void removeStaleTemporaries(const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string bases[] = {target.filename().string(), backupPathOf(target).filename().string()};
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    for (const auto& base : bases) {
      long pid = tempOwnerPid(name, base);
      if (pid < 0 || pid == ::getpid()) continue;
      std::error_code rm;
      fs::remove(entry.path(), rm);
      if (!rm) log::info("storage: removed an unfinished write " + entry.path().string());
    }
  }
}

Status writeAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failAt("cannot write", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return Status::success();
}

FileStamp stampOf(const struct stat& st) {
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                   static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// Writes a new file that must not exist yet (not even as a link) and flushes it to disk. With
// `stamp`, the file's modification time is set from the clock to the nanosecond before the flush,
// and `stamp` is given when the file system kept it whole (a write by anyone later sets a time
// taken from the kernel's clock tick, never that one).
Status writeNewFile(const fs::path& path, std::span<const std::uint8_t> bytes, mode_t mode,
                    std::optional<FileStamp>* stamp = nullptr) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!fd.valid()) return failAt("cannot create", path, errno);
  Status written = writeAll(fd.get(), bytes, path);
  timespec times[2] = {{0, UTIME_OMIT}, {0, 0}};
  const bool timed = written.ok() && stamp && ::clock_gettime(CLOCK_REALTIME, &times[1]) == 0 &&
                     ::futimens(fd.get(), times) == 0;
  if (written.ok() && ::fsync(fd.get()) != 0) written = failAt("cannot flush", path, errno);
  struct stat st {};
  if (written.ok() && timed && ::fstat(fd.get(), &st) == 0 && st.st_mtim.tv_sec == times[1].tv_sec &&
      st.st_mtim.tv_nsec == times[1].tv_nsec) {
    *stamp = stampOf(st);
  }
  if (fd.close() != 0 && written.ok()) written = failAt("cannot close", path, errno);
  return written;
}

// Renames `from` to `to` unless `to` exists in any form. renameat2 with RENAME_NOREPLACE refuses in
// one step; where the file system lacks it, a hard link (which refuses existing names too)
// followed by an unlink does. 0 or the errno.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) return errno;
  return 0;
}

int renameOver(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void removeQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Makes `backup` hold the current content of `target` (`content`, when it was read already),
// for file systems that cannot swap two names. Never touches `target`; on failure the old backup
// stays as it was.
Status linkBackup(const fs::path& target, const fs::path& backup, std::optional<Bytes> content) {
  const fs::path staged = tempName(backup.string());
  if (::link(target.c_str(), staged.c_str()) != 0) {
    // Some file systems have no hard links: a flushed copy serves the same purpose.
    if (!content) {
      auto read = readWholeFile(target);
      if (!read.ok()) return fail(read.error());
      content = std::move(read.value());
    }
    Status copied = writeNewFile(staged, *content, 0644);
    if (!copied.ok()) {
      removeQuietly(staged);
      return copied;
    }
  }
  if (::rename(staged.c_str(), backup.c_str()) != 0) {
    int err = errno;
    removeQuietly(staged);
    return failAt("cannot keep backup", backup, err);
  }
  // When the backup already is a link to the target (a writer stopped between refreshing the
  // backup and replacing the target), rename() succeeds without doing anything and the staged
  // name stays.
  removeQuietly(staged);
  return Status::success();
}

// Puts the flushed `temp` in place of `target` and the target's previous content in place of
// `backup`. The two names swap in one step, so `target` is whole throughout; until the second
// step the previous content lies under the temporary name, which a later write removes if this
// process is stopped in between. `linked`: the target has more names than one (the backup may be
// one of them). 0 or the errno of the failed replacement.
int swapInKeepingBackup(const fs::path& temp, const fs::path& target, const fs::path& backup, bool linked,
                        std::optional<Bytes> content) {
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
      // The save itself is in place; the older backup stays valid.
      log::warn("storage: " + failAt("cannot keep backup", backup, errno).message);
      removeQuietly(temp);
    } else if (linked) {
      // The backup was the same file as the target (a writer stopped between the two steps of the
      // hard-link way below): the rename did nothing and the temporary name stays.
      removeQuietly(temp);
    }
    return 0;
  }
  const int err = errno;
  if (err == ENOENT) return renameOver(temp, target);  // the target went away meanwhile
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
  // A backup that cannot be refreshed does not stop the save: the new content still replaces
  // the target whole, and the older backup stays valid.
  Status kept = linkBackup(target, backup, std::move(content));
  if (!kept.ok()) log::warn("storage: " + kept.error());
  return renameOver(temp, target);
}

// Whether the current `target` (a regular file) may become the backup, and its bytes when they had
// to be read to tell.
bool previousIsKept(const fs::path& target, bool known, const AtomicWriteOptions& options,
                    std::optional<Bytes>& content) {
  if (known || !options.backupIsGood) return true;
  auto read = readWholeFile(target);
  // An empty file is one created before its first save (a first start): nothing to keep, and
  // nothing wrong with it.
  if (read.ok() && read->empty()) return false;
  if (!read.ok() || !options.backupIsGood(*read)) {
    log::info("storage: " + target.string() + " is unreadable; its backup is kept as it was");
    return false;
  }
  content = std::move(read.value());
  return true;
}

// Whether `path` is a regular file showing `stamp`.
bool showsStamp(const fs::path& path, const std::optional<FileStamp>& stamp) {
  struct stat st {};
  return stamp && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && stampOf(st) == *stamp;
}

Status replaceFile(const fs::path& target, std::span<const std::uint8_t> bytes, const AtomicWriteOptions& options,
                   const KnownContent* known, WrittenStamps* written) {
  if (target.filename().empty()) return fail("cannot write " + target.string() + ": not a file name");
  const fs::path folder = target.parent_path();
  const auto folderMissing = [&] {
    std::error_code ec;
    return !fs::is_directory(folder.empty() ? fs::path(".") : folder, ec);
  };
  const auto notPlaced = [&](Status failed) {
    if (folderMissing()) failed = fail("cannot write " + target.string() + ": the folder does not exist");
    log::warn("storage: " + failed.error());
    return failed;
  };
  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists) {
    std::error_code ec;
    if (S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && fs::is_directory(target, ec)))
      return fail("cannot write " + target.string() + ": it is a folder");
  } else if (folderMissing()) {
    return fail("cannot write " + target.string() + ": the folder does not exist");
  }
  // The target as this process last wrote or read it: its content is known without reading it.
  const bool knownNow = known && exists && S_ISREG(st.st_mode) && stampOf(st) == known->stamp && !options.mustBeNew;
  const bool ours = knownNow && known->writtenHere;
  if (ours && std::equal(bytes.begin(), bytes.end(), known->bytes.begin(), known->bytes.end()) &&
      (!options.keepBackup || showsStamp(backupPathOf(target), known->backup))) {
    if (written) *written = WrittenStamps{known->stamp, known->backup};
    return Status::success();  // those very bytes were flushed by that write
  }
  // Another writer has been at the target (or this is the first write of it here): one that was
  // killed may have left its temporary file.
  if (!ours) removeStaleTemporaries(target);

  if (options.mustBeNew && exists) return fail("cannot write " + target.string() + ": it exists already; not replaced");

  const fs::path temp = tempName(target.string());
  std::optional<FileStamp> stamp;
  Status put = writeNewFile(temp, bytes, options.mode, written ? &stamp : nullptr);
  if (!put.ok()) {
    removeQuietly(temp);
    return notPlaced(put);
  }

  std::optional<Bytes> previous;
  const bool keep = options.keepBackup && exists && S_ISREG(st.st_mode) && previousIsKept(target, knownNow, options, previous);
  // The early check above only spares the work: with `mustBeNew` this step alone decides, so a name
  // that appears in between is still never replaced.
  const int err = options.mustBeNew ? renameNoReplace(temp, target)
                  : keep ? swapInKeepingBackup(temp, target, backupPathOf(target), st.st_nlink > 1, std::move(previous))
                         : renameOver(temp, target);
  if (err != 0) {
    removeQuietly(temp);
    return notPlaced(err == EEXIST ? fail("cannot write " + target.string() + ": it exists already; not replaced")
                                   : failAt("cannot replace", target, err));
  }
  Status synced = syncFolder(folder);
  if (!synced.ok()) {
    log::warn("storage: " + synced.error());
    return synced;
  }
  // The previous content, known by its stamp, is the backup now; renaming it changed no stamp.
  if (written) *written = WrittenStamps{stamp, keep && knownNow ? std::optional<FileStamp>(known->stamp) : std::nullopt};
  return synced;
}

}  // namespace

fs::path backupPathOf(const fs::path& path) {
  fs::path b = path;
  b += ".bak";
  return b;
}

Status syncFolder(const fs::path& folder) {
  const fs::path f = folder.empty() ? fs::path(".") : folder;
  FileDescriptor fd(::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return failAt("cannot open folder", f, errno);
  if (::fsync(fd.get()) != 0) return failAt("cannot flush folder", f, errno);
  return Status::success();
}

Status writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                           const AtomicWriteOptions& options) {
  return replaceFile(target, bytes, options, nullptr, nullptr);
}

Status writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                           const AtomicWriteOptions& options, const KnownContent* known, WrittenStamps& written) {
  written = {};
  return replaceFile(target, bytes, options, known, &written);
}

namespace {

Result<Bytes> readRegularFile(const fs::path& path, std::size_t maxBytes, const ReadProgress& progress,
                              std::size_t chunkBytes, std::optional<FileStamp>* stamp) {
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for ever. The file is checked
  // on the open descriptor, so it cannot be swapped between the check and the read.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ELOOP) return fail("cannot read " + path.string() + ": a symbolic link, not a regular file");
    return failAt("cannot read", path, errno);
  }
  // The clock's tick before the file is looked at: a write after the look is stamped with it or a
  // later one.
  timespec tick{};
  const bool ticked = stamp && ::clock_gettime(CLOCK_REALTIME_COARSE, &tick) == 0;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failAt("cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) return fail("cannot read " + path.string() + ": not a regular file");
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    return fail("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  Bytes out;
  out.reserve(size);
  std::vector<std::uint8_t> chunk(std::max<std::size_t>(chunkBytes, 1));
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return failAt("cannot read", path, errno);
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit still holds.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      return fail("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.insert(out.end(), chunk.data(), chunk.data() + n);
    if (progress) progress(out.size(), std::max(size, out.size()));
  }
  if (ticked && (st.st_mtim.tv_sec < tick.tv_sec ||
                 (st.st_mtim.tv_sec == tick.tv_sec && st.st_mtim.tv_nsec < tick.tv_nsec))) {
    *stamp = stampOf(st);  // a write while it was read changed the stamp too
  }
  return out;
}

}  // namespace

Result<Bytes> readWholeFile(const fs::path& path, std::size_t maxBytes) {
  return readRegularFile(path, maxBytes, {}, 64 * 1024, nullptr);
}

Result<Bytes> readWholeFile(const fs::path& path, std::size_t maxBytes, const ReadProgress& progress,
                            std::size_t chunkBytes) {
  return readRegularFile(path, maxBytes, progress, chunkBytes, nullptr);
}

Result<Bytes> readWholeFile(const fs::path& path, std::size_t maxBytes, std::optional<FileStamp>& stamp) {
  stamp.reset();
  return readRegularFile(path, maxBytes, {}, 64 * 1024, &stamp);
}

Result<fs::path> keepAside(const fs::path& path, std::string_view suffix) {
  // The suffix only renames: it must not lead into another folder.
  if (suffix.empty() || suffix.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return fail("cannot keep aside " + path.string() + ": not a file name suffix");
  }
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return fail("cannot keep aside " + path.string() + ": no such file");
  for (int n = 0; n < 1000; ++n) {
    fs::path aside = path;
    aside += std::string(suffix);
    if (n > 0) aside += "." + std::to_string(n);
    const int err = renameNoReplace(path, aside);
    if (err == 0) {
      Status synced = syncFolder(path.parent_path());
      if (!synced.ok()) log::warn("storage: " + synced.error());
      return aside;
    }
    if (err != EEXIST) return failAt("cannot keep aside", path, err);
  }
  return fail("cannot keep aside " + path.string() + ": every name is taken");
}

}  // namespace bc::storage
