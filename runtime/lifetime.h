// Lifetimes of timers, tweens and listeners.
//
// Whatever is scheduled on behalf of an object (a timer, a tween, a completion of background work)
// holds that object's `Owner`: a weak reference to a token the object keeps. When the object ends
// (it is destroyed, or `end()` is called when a level is taken down), every owner handle goes stale
// and whatever held it is dropped without running. Nothing scheduled can reach a dead object.
#pragma once

#include <memory>

namespace bc {

using Owner = std::weak_ptr<const void>;

// True while the owner is alive. A default-constructed Owner means "owned by nobody": it is
// always alive (for the runtime's own work and for tests).
inline bool ownerAlive(const Owner& o) {
  const Owner none;
  // An owner that never pointed anywhere compares equal to an empty weak_ptr in ownership order.
  bool neverSet = !o.owner_before(none) && !none.owner_before(o);
  return neverSet || !o.expired();
}

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<int>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() = default;

  Owner owner() const { return token_; }
  bool alive() const { return token_ != nullptr; }
  // Ends the lifetime early: everything owned by it is dropped.
  void end() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_;
};

}  // namespace bc
