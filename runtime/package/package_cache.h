// The packages last read from files, kept so that loading one again (a level left and entered
// again) does not read its document anew. A kept package is used only for exactly the bytes it
// was read from, under the same name and for the same class registry; its symbol library is
// shared (it never changes once read), its tables are copied for every load (the game may write
// into the records it is handed). Safe to use from the loaders' worker threads.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/package/package.h"

namespace bc {

class PackageCache {
 public:
  // Packages kept at most, the most recently used first out last.
  static constexpr std::size_t kKept = 4;

  // The one cache of the process, shared by every loader.
  static PackageCache& shared();

  // The package read from exactly `bytes` under `name` for `classes`, as a new package of its
  // own (tables copied); null when none is kept.
  std::shared_ptr<const Package> find(std::string_view name, std::string_view bytes, const ClassRegistry& classes);
  // Keeps a package just read (a copy of its tables and of the bytes), putting out the least
  // recently used beyond kKept.
  void keep(std::string_view bytes, const ClassRegistry& classes, const Package& package);
  void clear();

 private:
  struct Entry {
    std::string bytes;
    std::uint64_t classes = 0;
    std::shared_ptr<const Package> package;  // never handed out: its tables stay as read
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;  // the most recently used last
};

// `parsePackage` through the shared cache.
Result<std::shared_ptr<const Package>> parsePackageKept(std::string_view bytes, std::string_view name,
                                                        const ClassRegistry& classes);

}  // namespace bc
