/*
 * Opens named stores, hands out one shared object per name and saves or deletes their files.
 * `getLocal` reads the file once and caches the store; from then on changes live in memory until
 * `flush`.
 */
#include "runtime/storage/local_store.h"

#include <system_error>
#include <utility>

#include "runtime/log.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/record_file.h"

namespace bc::storage {

namespace fs = std::filesystem;

namespace {

// Works on single characters, so "a/b" is refused while "a..b" passes: without a slash it is just
// one file name.
bool validStoreName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// `data` may be null, as when nothing readable was found; it becomes an empty record, so `flush`
// has one to write.
LocalStore::LocalStore(std::string name, fs::path file, RecordPtr data)
    : name_(std::move(name)), file_(std::move(file)), data_(data ? std::move(data) : makeRecord()) {}

Status LocalStore::flush() {
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (ec) {
    log::warn("storage: cannot create " + file_.parent_path().string() + ": " + ec.message());
    return fail("cannot create " + file_.parent_path().string() + ": " + ec.message());
  }
  return writeRecordFile(file_, data_);
}

Status LocalStore::clear() {
  // A new record, not an emptied one: a pointer copied from `data()` earlier still refers to the
  // old record, and changes made through it are no longer flushed.
  data_ = makeRecord();
  std::error_code ec;
  for (const fs::path& p : {file_, backupPathOf(file_)}) {
    // A file that does not exist is no error here, so a store that was never flushed can be
    // cleared.
    fs::remove(p, ec);
    if (ec) {
      log::warn("storage: cannot delete " + p.string() + ": " + ec.message());
      return fail("cannot delete " + p.string() + ": " + ec.message());
    }
  }
  if (!fs::is_directory(file_.parent_path(), ec)) return Status::success();  // never flushed
  return syncFolder(file_.parent_path());
}

LocalStores::LocalStores(fs::path folder) : folder_(std::move(folder)) {}

Result<std::shared_ptr<LocalStore>> LocalStores::getLocal(std::string_view name) {
  // Looked up before the name check, which is enough because only checked names are ever added.
  if (auto it = open_.find(name); it != open_.end()) return it->second;
  if (!validStoreName(name)) {
    log::warn("storage: refused local store name \"" + std::string(name) + "\"");
    return fail("not a valid local store name: \"" + std::string(name) + "\"");
  }
  const fs::path file = folder_ / (std::string(name) + ".store");
  RecordRead read = readRecordFile(file);
  if (read.mainUnreadable()) {
    auto aside = keepAside(file, ".unreadable");
    if (!aside.ok()) log::warn("storage: " + aside.error());
  }
  // `read.record` may come from the backup, so a store whose main file was unreadable can still
  // open with data.
  auto store = std::make_shared<LocalStore>(std::string(name), file, read.record);
  open_.emplace(std::string(name), store);
  return store;
}

}  // namespace bc::storage
