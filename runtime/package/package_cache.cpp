/*
 * Saves parsing a package again when the same bytes come back for the same name and registry. A
 * lookup compares all three, moves the match to the end of the list and returns a copy; a miss
 * leads to a parse whose result is then stored. The list order is the order of use, so the front
 * entry is the one to drop. One mutex guards the list, and package copies are made outside it.
 */
#include "runtime/package/package_cache.h"

#include <utility>

#include "runtime/package/class_registry.h"

namespace bc {
namespace {

// A package of its own that shares the symbol library: the tables are the game's to change.
std::shared_ptr<const Package> copyOf(const Package& kept) {
  auto copy = std::make_shared<Package>();
  copy->name = kept.name;
  copy->root = kept.root;
  copy->symbols = kept.symbols;
  copy->tables = kept.tables.deepCopy();
  copy->sounds = kept.sounds;
  return copy;
}

}  // namespace

PackageCache& PackageCache::shared() {
  static PackageCache cache;
  return cache;
}

std::shared_ptr<const Package> PackageCache::find(std::string_view name, std::string_view bytes,
                                                  const ClassRegistry& classes) {
  std::shared_ptr<const Package> kept;
  {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->classes != classes.identity() || it->package->name != name || it->bytes != bytes) continue;
      // Moved out before the erase, which shifts the later entries and invalidates the iterator;
      // the break is needed for the same reason.
      Entry used = std::move(*it);
      entries_.erase(it);
      kept = used.package;
      entries_.push_back(std::move(used));
      break;
    }
  }
  // Copied after the lock is released, so large tables don't hold up other threads. kept shares
  // ownership, so the package survives even if its entry is dropped meanwhile.
  return kept ? copyOf(*kept) : nullptr;
}

void PackageCache::keep(std::string_view bytes, const ClassRegistry& classes, const Package& package) {
  Entry e{std::string(bytes), classes.identity(), copyOf(package)};
  std::lock_guard lock(mutex_);
  // Ignores the bytes: new contents under the same name replace the old. With A, B, C, D kept,
  // storing B again gives A, C, D, B, while storing E puts out A.
  std::erase_if(entries_, [&](const Entry& k) { return k.classes == e.classes && k.package->name == package.name; });
  if (entries_.size() == kKept) entries_.erase(entries_.begin());
  entries_.push_back(std::move(e));
}

void PackageCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

Result<std::shared_ptr<const Package>> parsePackageKept(std::string_view bytes, std::string_view name,
                                                        const ClassRegistry& classes) {
  PackageCache& cache = PackageCache::shared();
  if (auto kept = cache.find(name, bytes, classes)) return kept;
  auto parsed = parsePackage(bytes, name, classes);
  // Failures are not kept, so a bad document is parsed again each time. Two threads that miss
  // together both parse, and the later keep replaces the earlier entry.
  if (parsed) cache.keep(bytes, classes, *parsed.value());
  return parsed;
}

}  // namespace bc
