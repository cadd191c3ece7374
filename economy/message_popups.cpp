/*
 * Fetches the message popup from the host for each message, so a replaced popup is picked up
 * without any rewiring.
 */
#include "economy/message_popups.h"

#include <string>

#include "runtime/log.h"

namespace bc {

void MessagePopups::show(int frame) {
  const std::shared_ptr<SlidingPopup> popup = host_.messagePopup();
  if (!popup) {
    log::info("message " + std::to_string(frame) + " not shown: the message popup is not on screen");
    return;
  }
  popup->showOnFrame(frame, loop_.tweens());
}

}  // namespace bc
