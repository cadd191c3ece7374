/*
 * Moves the overlay between idle frame 1 and covering frame 2; the current frame is what `paused`
 * reads, so `showPaused` and `resume` need no flag here.
 */
#include "panels/views/pause_ui.h"

#include "panels/common/common_code.h"
#include "panels/views/level_view_host.h"
#include "runtime/display/display_container.h"

namespace bc {

void PauseUI::onSymbolApplied() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(2, [this] {
    stop();
    addEventListener(EventType::Press, "resume", [this](Event&) { resume(); });
  });
}

void PauseUI::showPaused() {
  setVisible(true);
  if (DisplayContainer* on = parent()) on->raiseToTop(this);
  gotoAndStop(2);
}

void PauseUI::resume() {
  // The listener outlives the return to frame 1; without this test a later press would call
  // `funpausegame` again.
  if (!paused()) return;
  gotoAndStop(1);
  if (LevelViewHost* level = levelViewHostOf(*this)) level->playsound("soundBg");
  CommonCode::getInstance()->funpausegame();
}

}  // namespace bc
