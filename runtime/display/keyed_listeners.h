// A list of listeners with an identity: a listener is known by (kind, key), so registering the same
// pair twice leaves one registration and removing needs no copy of the function. Listeners may add
// and remove listeners (themselves included) while they are being called: a removed listener is
// never called again, not even later in the same dispatch; one added during a dispatch is first
// called by the next dispatch.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bc {

template <typename Kind, typename Ev>
class KeyedListeners {
 public:
  using Fn = std::function<void(Ev&)>;

  // False (and the first registration kept) when (kind, key) is already registered.
  bool add(Kind kind, std::string key, Fn fn) {
    for (const auto& e : entries_)
      if (e->kind == kind && e->key == key) return false;
    entries_.push_back(std::make_shared<Entry>(Entry{kind, std::move(key), std::move(fn), true}));
    return true;
  }

  bool remove(Kind kind, std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->kind == kind && (*it)->key == key) {
        (*it)->alive = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  void clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }

  bool has(Kind kind) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->kind == kind; });
  }
  bool has(Kind kind, std::string_view key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->kind == kind && e->key == key; });
  }
  bool empty() const { return entries_.empty(); }

  // Calls every listener of `kind` registered when the call began, in registration order, skipping
  // those removed in the meantime. `stop` is asked before each call.
  template <typename Stop>
  void call(Kind kind, Ev& ev, Stop&& stop) {
    std::vector<std::shared_ptr<Entry>> batch;
    for (const auto& e : entries_)
      if (e->kind == kind) batch.push_back(e);
    for (auto& e : batch) {
      if (stop()) return;
      if (!e->alive || !e->fn) continue;
      Fn fn = e->fn;  // the listener may remove itself, which must not destroy the running function
      fn(ev);
    }
  }
  void call(Kind kind, Ev& ev) {
    call(kind, ev, [] { return false; });
  }

 private:
  struct Entry {
    Kind kind;
    std::string key;
    Fn fn;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace bc
