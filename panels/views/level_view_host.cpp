#include "panels/views/level_view_host.h"

#include "runtime/display/display_container.h"

namespace bc {

LevelViewHost* levelViewHostOf(const DisplayObject& object) {
  for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
    // The interface sits beside the display classes, so only a cross-cast finds it.
    if (auto* host = dynamic_cast<LevelViewHost*>(const_cast<DisplayObject*>(at))) return host;
  }
  return nullptr;
}

}  // namespace bc
