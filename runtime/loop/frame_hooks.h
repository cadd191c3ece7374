// The callbacks a frame step runs, in a fixed order.
//
// Hooks run by ascending `order`, and hooks of the same order in the order they were added. A hook
// added during a frame step first runs at the next frame; a hook removed (or whose owner ends)
// during a step is not called again, not even later in the same step.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/lifetime.h"

namespace bc {

struct FrameHookId {
  std::uint64_t value = 0;  // 0: no hook
  bool valid() const { return value != 0; }
  auto operator<=>(const FrameHookId&) const = default;
};

// The orders the runtime itself uses. The display stage runs its frame step (timelines,
// enter-frame listeners) first; tweens then move what the scripts of that frame started.
struct FrameOrder {
  static constexpr int kStage = 0;
  static constexpr int kTweens = 100;
  static constexpr int kScrollers = 200;
};

class FrameHooks {
 public:
  FrameHookId add(std::function<void()> fn, Owner owner, int order = FrameOrder::kStage);
  // Harmless for a stale or empty id; may be called from inside a hook.
  void remove(FrameHookId id);
  bool contains(FrameHookId id) const;
  std::size_t size() const { return hooks_.size(); }

  // Runs every live hook once.
  void run();

 private:
  struct Hook {
    std::uint64_t id;
    int order;
    std::shared_ptr<std::function<void()>> fn;
    Owner owner;
  };
  std::vector<Hook> hooks_;  // kept sorted by (order, id)
  std::uint64_t nextId_ = 1;
};

}  // namespace bc
