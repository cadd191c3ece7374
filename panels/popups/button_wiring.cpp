/*
 * Adds and removes click listeners on a popup's children, with the button's instance name as both
 * lookup name and listener key. Unwiring therefore needs the name used for wiring; there a missing
 * child is passed over without a log entry.
 */
#include "panels/popups/button_wiring.h"

#include <string>
#include <utility>

#include "runtime/display/display_container.h"
#include "runtime/log.h"

namespace bc {

bool wireClick(const DisplayContainer& popup, std::string_view button, Listener handler) {
  DisplayObject* child = popup.childByName(button);
  if (child == nullptr) {
    log::warn(popup.className() + ": no button " + std::string(button) + " to wire");
    return false;
  }
  child->addEventListener(EventType::Click, std::string(button), std::move(handler));
  return true;
}

void unwireClick(const DisplayContainer& popup, std::string_view button) {
  if (DisplayObject* child = popup.childByName(button)) child->removeEventListener(EventType::Click, button);
}

}  // namespace bc
