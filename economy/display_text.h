// Finding the economy's counters inside the panels it is handed, and writing numbers into them.
// Panels come from editor content and may lack a child on some frame: every lookup answers null
// for a missing step, and a write to a missing text does nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/display_container.h"
#include "runtime/display/text_field.h"

namespace bc {

// The object at the end of a path of instance names below `root` (`{"convert_panel", "CCmc"}`);
// null when `root` is null or a step is missing.
DisplayObjectPtr childAtPath(const DisplayContainer* root, std::initializer_list<std::string_view> path);
TextField* textAtPath(const DisplayContainer* root, std::initializer_list<std::string_view> path);

// The first object named `name` anywhere below `root`, depth first; null when there is none.
DisplayObject* findDescendant(const DisplayContainer* root, std::string_view name);

// A balance as the counters show it: plain decimal, no grouping, no fraction ("0", "15").
std::string wholeNumberText(double value);

// Writes `value` into the text field, when there is one.
void setNumber(TextField* text, double value);
// Stops the object on `frame`, when it is a movie clip.
void toFrame(DisplayObject* object, int frame);

}  // namespace bc
