#include "panels/popups/mission_mc.h"

#include "panels/popups/button_wiring.h"
#include "panels/shell_access.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/log.h"

namespace bc {

void Mission_mc::wireFrame(int /*frame*/) {
  wireClick(*this, "ok_btn", [this](Event&) { okTapped(); });
}

void Mission_mc::okTapped() {
  const bool firstTreasure = currentFrame() == kFirstTreasureFrame;
  hide();
  if (firstTreasure) confirmFirstTreasure();
}

void Mission_mc::confirmFirstTreasure() {
  ShellAccess* shell = shellOf(*this);
  if (shell == nullptr) {
    log::warn("Mission_mc: no shell to take the first-treasure message");
    return;
  }
  ShellState& state = shell->state();
  if (state.TreasureCount != 1 || state.TreasurePanelVar) return;
  state.TreasurePanelVar = true;
  // The flag lives in the player-state record, which the game-data writer does not write.
  if (Status put = writeKey(state, SaveRecord::PlayerState, "TreasurePanelVar"); !put) {
    log::error("Mission_mc: " + put.error());
  }
  if (Status saved = shell->SaveData(); !saved) {
    log::warn("Mission_mc: the confirmed first-treasure message was not saved: " + saved.error());
  }
  shell->BoxFalse();
  // Leaving a level only makes sense while one is being played; the message also comes up on the
  // title screen, where the treasure screen simply opens.
  if (shell->levelAttached()) shell->MainMenu();
  shell->showScreen("TreasureBg");
}

}  // namespace bc
