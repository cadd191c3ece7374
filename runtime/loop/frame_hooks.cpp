#include "runtime/loop/frame_hooks.h"

#include <algorithm>
#include <utility>

namespace bc {

FrameHookId FrameHooks::add(std::function<void()> fn, Owner owner, int order) {
  if (!fn) return {};
  std::uint64_t id = nextId_++;
  Hook hook{id, order, std::make_shared<std::function<void()>>(std::move(fn)), std::move(owner)};
  // After every hook of the same or a lower order: ids only grow, so (order, id) stays sorted.
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), order,
                             [](int o, const Hook& h) { return o < h.order; });
  hooks_.insert(at, std::move(hook));
  return FrameHookId{id};
}

void FrameHooks::remove(FrameHookId id) {
  std::erase_if(hooks_, [&](const Hook& h) { return h.id == id.value; });
}

bool FrameHooks::contains(FrameHookId id) const {
  return std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id.value; });
}

void FrameHooks::run() {
  // The step works on the ids present when it began; each one is looked up again before it runs
  // because an earlier hook may have removed it.
  std::vector<std::uint64_t> ids;
  ids.reserve(hooks_.size());
  for (const auto& h : hooks_) ids.push_back(h.id);
  for (auto id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    if (!ownerAlive(it->owner)) {
      hooks_.erase(it);
      continue;
    }
    auto fn = it->fn;
    (*fn)();
  }
}

}  // namespace bc
