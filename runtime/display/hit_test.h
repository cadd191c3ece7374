// Which object takes a pointer hit at a stage point, by the pointer flags (the rules are written
// down in docs/runtime-display.md).
#pragma once

#include "runtime/display/display_container.h"
#include "runtime/display/geometry.h"

namespace bc {

// The object that takes a hit at `stagePoint` inside `root`'s subtree (root included when it is
// mouse enabled), or null when nothing there may take it.
DisplayObject* pointerTarget(DisplayContainer& root, Point stagePoint);

}  // namespace bc
