#include "runtime/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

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

// Unique within this process; the pid makes it unique between processes.
std::string tempName(const std::string& base) {
  static std::atomic<unsigned long> counter{0};
  return base + std::string(kTempMarker) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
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

// Writes a new file that must not exist yet and flushes it to disk.
Status writeNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!fd.valid()) return failAt("cannot create", path, errno);
  Status written = writeAll(fd.get(), bytes, path);
  if (written.ok() && ::fsync(fd.get()) != 0) written = failAt("cannot flush", path, errno);
  if (fd.close() != 0 && written.ok()) written = failAt("cannot close", path, errno);
  return written;
}

void removeQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// Makes `backup` hold the current content of `target`. Never touches `target`; on failure the old
// backup stays as it was.
Status refreshBackup(const fs::path& target, const fs::path& backup, const AtomicWriteOptions& options) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(target, ec))) return Status::success();  // nothing to keep
  std::optional<Bytes> content;
  if (options.backupIsGood) {
    auto read = readWholeFile(target);
    // An empty file is one created before its first save (a first start): nothing to keep, and
    // nothing wrong with it.
    if (read.ok() && read->empty()) return Status::success();
    if (!read.ok() || !options.backupIsGood(*read)) {
      log::info("storage: " + target.string() + " is unreadable; its backup is kept as it was");
      return Status::success();
    }
    content = std::move(read.value());
  }
  const fs::path staged = tempName(backup.string());
  if (::link(target.c_str(), staged.c_str()) != 0) {
    // Some file systems have no hard links: a flushed copy serves the same purpose.
    if (!content) {
      auto read = readWholeFile(target);
      if (!read.ok()) return fail(read.error());
      content = std::move(read.value());
    }
    Status copied = writeNewFile(staged, *content);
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
  if (target.filename().empty()) return fail("cannot write " + target.string() + ": not a file name");
  const fs::path folder = target.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder.empty() ? fs::path(".") : folder, ec)) {
    return fail("cannot write " + target.string() + ": the folder does not exist");
  }
  if (fs::is_directory(target, ec)) return fail("cannot write " + target.string() + ": it is a folder");

  removeStaleTemporaries(target);

  const fs::path temp = tempName(target.string());
  Status written = writeNewFile(temp, bytes);
  if (!written.ok()) {
    removeQuietly(temp);
    log::warn("storage: " + written.error());
    return written;
  }

  if (options.keepBackup) {
    // A backup that cannot be refreshed does not stop the save: the new content still replaces
    // the target whole, and the older backup stays valid.
    Status kept = refreshBackup(target, backupPathOf(target), options);
    if (!kept.ok()) log::warn("storage: " + kept.error());
  }

  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    removeQuietly(temp);
    Status failed = failAt("cannot replace", target, err);
    log::warn("storage: " + failed.error());
    return failed;
  }
  Status synced = syncFolder(folder);
  if (!synced.ok()) log::warn("storage: " + synced.error());
  return synced;
}

Result<Bytes> readWholeFile(const fs::path& path, std::size_t maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return failAt("cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failAt("cannot read", path, errno);
  if (!S_ISREG(st.st_mode)) return fail("cannot read " + path.string() + ": not a regular file");
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    return fail("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  Bytes out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failAt("cannot read", path, errno);
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit still holds.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      return fail("cannot read " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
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
    // renameat2 with RENAME_NOREPLACE refuses an existing name in one step; where the file system
    // lacks it, a hard link (which also refuses existing names) followed by an unlink does.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      Status synced = syncFolder(path.parent_path());
      if (!synced.ok()) log::warn("storage: " + synced.error());
      return aside;
    }
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
      if (::link(path.c_str(), aside.c_str()) == 0) {
        if (::unlink(path.c_str()) != 0) return failAt("cannot keep aside", path, errno);
        Status synced = syncFolder(path.parent_path());
        if (!synced.ok()) log::warn("storage: " + synced.error());
        return aside;
      }
      err = errno;
    }
    if (err != EEXIST) return failAt("cannot keep aside", path, err);
  }
  return fail("cannot keep aside " + path.string() + ": every name is taken");
}

}  // namespace bc::storage
