/*
 * Gives each event type its printable name and decides whether dispatchEvent carries it on to the
 * ancestors.
 */
#include "runtime/display/events.h"

namespace bc {

const char* eventTypeName(EventType t) {
  switch (t) {
    case EventType::Press: return "press";
    case EventType::Release: return "release";
    case EventType::Click: return "click";
    case EventType::PointerOut: return "pointerOut";
    case EventType::PointerMove: return "pointerMove";
    case EventType::PointerLeave: return "pointerLeave";
    case EventType::EnterFrame: return "enterFrame";
    case EventType::Added: return "added";
    case EventType::Removed: return "removed";
    case EventType::Change: return "change";
    case EventType::KeyUp: return "keyUp";
  }
  // Reached only by a value outside the enum, since every named type returns above.
  return "?";
}

bool eventBubbles(EventType t) {
  switch (t) {
    case EventType::Press:
    case EventType::Release:
    case EventType::Click:
    case EventType::PointerOut:
    case EventType::PointerMove:
    case EventType::Change:
    case EventType::KeyUp:
      return true;
    // PointerLeave, EnterFrame, Added and Removed end up here; a new type stays on its target
    // until it is listed above.
    default:
      return false;
  }
}

}  // namespace bc
