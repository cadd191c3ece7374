// Wiring a screen part's press or click to an action, under a key (a second wiring under the same
// key keeps the first). A missing part is logged as part of `screen` and skipped.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/display/display_object.h"

namespace bc {

void onPress(std::string_view screen, DisplayObject* part, std::string_view key, std::function<void()> fn);
void onClick(std::string_view screen, DisplayObject* part, std::string_view key, std::function<void()> fn);
// A press that acts once: the listener removes itself first.
void onFirstPress(std::string_view screen, DisplayObject* part, std::string_view key, std::function<void()> fn);

}  // namespace bc
