/*
 * Maps class names to factories and makes objects from them. An entry holds exactly one of two
 * factories, clip or object, and which one is set tells the kinds apart. Objects are made either
 * at once or later through a wrapper handed to symbols; both ways fill in the registered name on
 * an object that has none.
 */
#include "runtime/package/class_registry.h"

#include <atomic>
#include <utility>

#include "runtime/log.h"

namespace bc {

ClassRegistry::Identity::Identity() {
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough: the atomic add alone gives each caller a different number, and no
  // other data depends on it.
  value = next.fetch_add(1, std::memory_order_relaxed);
}

bool ClassRegistry::addClip(std::string name, ClipFactory factory) {
  // An empty factory is refused too, so make can call the one an entry holds without testing it.
  if (name.empty() || !factory || entries_.count(name)) {
    log::warn("class registry: '" + name + "' is already registered (or empty); the first registration stays");
    return false;
  }
  entries_.emplace(std::move(name), Entry{std::move(factory), nullptr});
  return true;
}

bool ClassRegistry::addObject(std::string name, ObjectFactory factory) {
  if (name.empty() || !factory || entries_.count(name)) {
    log::warn("class registry: '" + name + "' is already registered (or empty); the first registration stays");
    return false;
  }
  entries_.emplace(std::move(name), Entry{nullptr, std::move(factory)});
  return true;
}

bool ClassRegistry::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

bool ClassRegistry::isClip(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.clip;
}

ClipFactory ClassRegistry::clipFactory(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end() || !it->second.clip) return {};
  std::string cls(name);
  ClipFactory f = it->second.clip;
  // Captures copies: name is only a view, and the wrapper does not reach back into the registry
  // when called.
  return [f, cls] {
    auto c = f();
    if (c && c->className().empty()) c->setClassName(cls);
    return c;
  };
}

DisplayObjectPtr ClassRegistry::make(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  DisplayObjectPtr o = it->second.clip ? DisplayObjectPtr(it->second.clip()) : it->second.object();
  if (o && o->className().empty()) o->setClassName(std::string(name));
  return o;
}

}  // namespace bc
