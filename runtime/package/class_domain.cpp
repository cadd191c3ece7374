/*
 * Resolves class names in two places, the exports of defined packages and then the game's
 * registry, and makes a display object from whichever has the name. Defining a package fills two
 * maps, one by exported class name and one by package name, and forgetting it clears both, so the
 * two must change together. Making a root reads neither map and works from the package it is
 * handed. No lock is taken here.
 */
#include "runtime/package/class_domain.h"

#include <string>
#include <utility>

#include "runtime/log.h"

namespace bc {

Status ClassDomain::define(std::shared_ptr<const Package> package) {
  if (!package || !package->symbols) return fail("class domain: no package given");
  if (packages_.count(package->name)) return fail("package '" + package->name + "' is already loaded");
  // Symbols are checked in full before either map is touched; a failure inside the loop only drops
  // this list.
  std::vector<std::pair<std::string, std::shared_ptr<const SymbolDef>>> adds;
  for (const auto& [name, def] : package->symbols->symbols()) {
    if (def.exportName.empty()) continue;
    // A name the game registers stays the game's class: a package may only give it a look (a
    // symbol linked to that very class), never put a symbol of its own in its place.
    if (classes_.has(def.exportName) && def.className != def.exportName)
      return fail("package '" + package->name + "', symbol '" + name + "': class '" + def.exportName +
                  "' is a class of the game; a package may define it only by linking to it");
    auto existing = defined_.find(def.exportName);
    if (existing != defined_.end())
      return fail("package '" + package->name + "', symbol '" + name + "': class '" + def.exportName +
                  "' is already defined by package '" + existing->second->package + "'");
    adds.emplace_back(def.exportName, package->symbols->find(name));
  }
  for (auto& [cls, def] : adds) defined_.emplace(cls, std::move(def));
  // std::move is only a cast, and the package object lives on in the map, so package->name can
  // still be read in the same call.
  packages_.emplace(package->name, std::move(package));
  return {};
}

bool ClassDomain::forget(std::string_view packageName) {
  auto it = packages_.find(packageName);
  if (it == packages_.end()) return false;
  for (auto d = defined_.begin(); d != defined_.end();) {
    if (d->second->package == packageName) d = defined_.erase(d);
    else ++d;
  }
  // Goes last, since packageName may be a view of the stored package's own name, which the loop
  // above still compares.
  packages_.erase(it);
  return true;
}

bool ClassDomain::defines(std::string_view name) const { return defined_.find(name) != defined_.end(); }

std::shared_ptr<const Package> ClassDomain::package(std::string_view name) const {
  auto it = packages_.find(name);
  return it == packages_.end() ? nullptr : it->second;
}

Result<DisplayObjectPtr> ClassDomain::getClass(std::string_view name) const {
  // A registered class that a package has linked to is found here first, so the package's symbol
  // is used and not the bare factory.
  if (auto it = defined_.find(name); it != defined_.end()) {
    return DisplayObjectPtr(instantiateSymbol(it->second));
  }
  if (auto obj = classes_.make(name)) return obj;
  std::string msg = "getClass: no class named '" + std::string(name) + "'";
  log::error(msg);
  return fail(msg);
}

Result<MovieClipPtr> ClassDomain::makeRoot(const Package& package) const {
  auto def = package.symbols ? package.symbols->find(package.root) : nullptr;
  if (!def) return fail("package '" + package.name + "': root symbol '" + package.root + "' is missing");
  return instantiateSymbol(std::move(def));
}

}  // namespace bc
