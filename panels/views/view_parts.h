// Small helpers shared by the in-level views: a part by its path of instance names, wiring a
// part's taps under a key, and a part's frame.
#pragma once

#include <initializer_list>
#include <string_view>

#include "runtime/display/display_object.h"

namespace bc {

class DisplayContainer;

// The descendant of `from` at that path of instance names, or null when a step is missing.
DisplayObject* partAt(const DisplayContainer& from, std::initializer_list<std::string_view> path);
// Wires a click on `part` under `key`; a missing part is logged (as part of `view`) and skipped.
bool wireTap(const DisplayObject& view, DisplayObject* part, std::string_view key, Listener handler);
// Sends a clip part to `frame` and stops it there; other parts are left alone.
void showFrame(DisplayObject* part, int frame);
void setVisibleIfAny(DisplayObject* part, bool visible);

}  // namespace bc
