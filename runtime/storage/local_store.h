// Local key-value stores: a named record `data` kept in a file of its own, for a level that runs
// without the shell. The record is read when the store is first opened and written only on
// `flush()` (atomically, with a backup: record_file.h).
//
// On disk: <folder>/<name>.store (and its ".store.bak"). Names are limited to letters, digits,
// "_", "-" and "." (not "." or ".." alone, at most 100 characters) so that a name can never
// reach another folder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bc::storage {

class LocalStore {
 public:
  LocalStore(std::string name, std::filesystem::path file, RecordPtr data);

  const std::string& name() const { return name_; }
  // The stored record; changes to it reach the disk at the next flush.
  const RecordPtr& data() const { return data_; }

  // Writes `data`, creating the folder when missing. On failure the file keeps what it held.
  Status flush();
  // Forgets everything: `data` becomes a new empty record and the file and its backup are
  // deleted.
  Status clear();

 private:
  std::string name_;
  std::filesystem::path file_;
  RecordPtr data_;
};

class LocalStores {
 public:
  // `folder` is where the store files live (created on the first flush).
  explicit LocalStores(std::filesystem::path folder);

  // The store of this name; the same object for the same name within a run. A store whose file
  // is missing or unreadable starts empty (an unreadable file is kept aside as
  // "<file>.unreadable" so that the next flush does not destroy it).
  Result<std::shared_ptr<LocalStore>> getLocal(std::string_view name);

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<LocalStore>, std::less<>> open_;
};

}  // namespace bc::storage
