/*
 * Sets the display up once frame 1 runs: the badge follows the platform flag, then the table
 * `kButtons` is walked and each tap is routed through `call` to one method of the shared
 * `CommonCode`.
 */
#include "panels/views/game_play_ui.h"

#include <string>

#include "panels/common/common_code.h"
#include "panels/views/view_parts.h"

namespace bc {

void fGamePlayUI::onSymbolApplied() {
  addFrameScript(1, [this] { firstFrame(); });
}

void fGamePlayUI::firstFrame() {
  const bool mobile = CommonCode::getInstance()->isMobilePlatform;
  setVisibleIfAny(childByName("vmc"), mobile);
  if (!mobile) return;
  for (const Button& button : kButtons) {
    // An empty holder means a direct child. {"gemT", "earn_btn"} is looked up inside `gemT` and
    // gets the key "gemT.earn_btn", which tells it apart from the button of the same name in
    // `coinT`.
    DisplayObject* part = button.holder.empty() ? childByName(button.name) : partAt(*this, {button.holder, button.name});
    const std::string key = button.holder.empty() ? std::string(button.name) : std::string(button.holder) + "." + std::string(button.name);
    wireTap(*this, part, key, [bridge = button.bridge](Event&) { call(*CommonCode::getInstance(), bridge); });
  }
}

void fGamePlayUI::call(CommonCode& common, Bridge bridge) {
  switch (bridge) {
    case Bridge::EarnCoins: common.earnvisible(); break;
    case Bridge::EarnGems: common.earnvisible1(); break;
    case Bridge::WalkThrough: common.funWalkThrough(); break;
  }
}

}  // namespace bc
