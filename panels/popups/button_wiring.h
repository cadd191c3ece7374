// Wiring a popup's own buttons: its children by instance name, on click, under the button's name
// as the listener key. A button the popup's art lacks is logged and left out; the rest still work.
#pragma once

#include <string_view>

#include "runtime/display/display_object.h"

namespace bc {

class DisplayContainer;

// False when the popup has no such child.
bool wireClick(const DisplayContainer& popup, std::string_view button, Listener handler);
void unwireClick(const DisplayContainer& popup, std::string_view button);

}  // namespace bc
