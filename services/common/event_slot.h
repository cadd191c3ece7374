// The one subscriber of a service's events: a struct of handlers and the owner they belong to.
// When the owner ends, nothing more is delivered.
#pragma once

#include <utility>

#include "runtime/lifetime.h"

namespace bc::services {

template <typename Events>
class EventSlot {
 public:
  void set(Events events, Owner owner = {}) {
    events_ = std::move(events);
    owner_ = std::move(owner);
  }

  // Calls one handler of the struct, if it is set and its owner lives.
  template <typename Fn, typename... Args>
  void emit(Fn Events::*handler, Args&&... args) const {
    if (!ownerAlive(owner_)) return;
    const auto& fn = events_.*handler;
    if (fn) fn(std::forward<Args>(args)...);
  }

 private:
  Events events_;
  Owner owner_;
};

}  // namespace bc::services
