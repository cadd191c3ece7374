// Small operations on the map's views: finding a named child clip, a button's number from its
// instance name, its caption, its pointer, and turning its taps or presses on and off.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/display/display_object.h"
#include "runtime/display/movie_clip.h"

namespace bc::level_map {

// The named child of `parent` as a clip; null when `parent` is null or has no such clip child.
MovieClip* clipChild(const DisplayObject* parent, std::string_view name);
// The named child of any kind; null when absent.
DisplayObject* anyChild(const DisplayObject* parent, std::string_view name);

// The number after `prefix` in an instance name ("a12" with "a" gives 12); 0 when the name does
// not have that form.
int numberAfter(std::string_view name, std::string_view prefix);

// Shows `text` in the button's text field `txt` (nothing when it has none).
void setCaption(const DisplayObject* button, const std::string& text);
// Shows or hides every pointer (`Hand`, `Hand1`) the button has on its current frame.
void showPointers(const DisplayObject* button, bool shown);

// The object takes taps (a press and a release on it) and calls `fn`; again replaces the handler.
void takeTaps(DisplayObject* object, std::function<void()> fn);
// The object takes presses and calls `fn` at the press.
void takePresses(DisplayObject* object, std::function<void()> fn);
// The object stops taking taps and presses.
void dropTaps(DisplayObject* object);
// Whether the object takes taps or presses now.
bool takesTaps(const DisplayObject* object);

}  // namespace bc::level_map
