/*
 * Each button defers its set-up to a script on its frame 1, and its tap fetches the shared
 * `CommonCode` at that moment to call one method on it.
 */
#include "panels/views/hud_buttons.h"

#include "panels/common/common_code.h"

namespace bc {

void HudHomeButton::onSymbolApplied() {
  addFrameScript(1, [this] {
    setVisible(true);
    addEventListener(EventType::Click, "funHome", [](Event&) { CommonCode::getInstance()->funHome(); });
  });
}

void HudMobileHomeButton::onSymbolApplied() {
  addFrameScript(1, [this] {
    // Read when frame 1 runs, so the flag must be set before then; a later change neither shows
    // nor wires the button by itself.
    const bool mobile = CommonCode::getInstance()->isMobilePlatform;
    setVisible(mobile);
    if (!mobile) return;
    addEventListener(EventType::Click, "funHome", [](Event&) { CommonCode::getInstance()->funHome(); });
  });
}

void RateUsButton::onSymbolApplied() {
  addFrameScript(1, [this] {
    addEventListener(EventType::Click, "funRateUs", [](Event&) { CommonCode::getInstance()->funRateUs(); });
  });
}

}  // namespace bc
