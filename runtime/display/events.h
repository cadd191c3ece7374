// Events of the display tree. Pointer events bubble from their target up through its ancestors to
// the stage; the others go to one object. See docs/runtime-display.md for when each is sent.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/geometry.h"

namespace bc {

class DisplayObject;

enum class EventType {
  Press,         // pointer down on the target (bubbles)
  Release,       // pointer up on the target; over nothing, the stage is the target (bubbles)
  Click,         // press and release on the same target (bubbles)
  PointerOut,    // the pointer left the object it was over (bubbles)
  PointerMove,   // the pointer moved over the target (bubbles)
  PointerLeave,  // the pointer left the stage (stage only)
  EnterFrame,    // every frame, to every object on the stage that listens (no bubbling)
  Added,         // the object was added to a container (object only)
  Removed,       // the object is being removed from its container (object only)
  Change,        // the player changed the text of an input field (bubbles)
  KeyUp,         // a key was released while the target had keyboard focus (bubbles)
};

const char* eventTypeName(EventType t);
bool eventBubbles(EventType t);

struct Event {
  EventType type = EventType::EnterFrame;
  // The object the event is about, and the object whose listener is running now. Both are valid for
  // the length of the dispatch; keep a weak_ptr (weak_from_this) to hold on to either.
  DisplayObject* target = nullptr;
  DisplayObject* currentTarget = nullptr;
  Point stagePoint;              // pointer events: where the pointer is, in stage coordinates
  std::uint32_t keyCode = 0;     // KeyUp: the key released
  std::uint32_t charCode = 0;    // KeyUp: the character of the key, 0 if none

  // Ancestors further up do not see the event; the other listeners of the current object still do.
  void stopPropagation() { propagationStopped = true; }
  bool propagationStopped = false;
};

}  // namespace bc
