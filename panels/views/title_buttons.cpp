/*
 * Turns taps on the title and instructions views into one request, `gotoGame` on the nearest level
 * among the view's ancestors; outside a level the tap is only logged.
 */
#include "panels/views/title_buttons.h"

#include "panels/views/level_view_host.h"
#include "panels/views/view_parts.h"
#include "runtime/log.h"

namespace bc {
namespace {

void showGameOf(const DisplayObject& view) {
  LevelViewHost* level = levelViewHostOf(view);
  if (level == nullptr) {
    log::warn(view.className() + ": tapped outside a level; nothing to show");
    return;
  }
  level->gotoGame();
}

}  // namespace

void BtnHome::onSymbolApplied() {
  setMouseEnabled(false);
  setMouseChildren(false);
  addFrameScript(1, [this] { setVisible(false); });
}

void GameFrameButton::onSymbolApplied() {
  addFrameScript(1, [this] {
    addEventListener(EventType::Click, "gotoGame", [this](Event&) { tapped(); });
  });
}

void GameFrameButton::tapped() { showGameOf(*this); }

void Sharepop::onSymbolApplied() {
  addFrameScript(1, [this] {
    // Whoever shows the popup must do so after this script has run, or it is hidden again.
    setVisible(false);
    wireTap(*this, childByName("btnContinue"), "btnContinue", [this](Event&) { continueTapped(); });
  });
}

void Sharepop::continueTapped() {
  // Hidden first, so the popup goes away even when no level is found.
  setVisible(false);
  showGameOf(*this);
}

}  // namespace bc
