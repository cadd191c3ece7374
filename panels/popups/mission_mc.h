// The shell's message popup `MissionGet`: one frame per message, one OK button.
//
// | frame | message                          |
// |-------|----------------------------------|
// | 1     | a daily mission is done          |
// | 2     | the treasure chest row is full   |
// | 3     | the first treasure chest         |
// | 4     | map 2 is locked                  |
// | 5     | the level is locked              |
// | 6     | a chest timer is already running |
//
// OK always hides the popup. On the first-chest message, for the first chest only, it also marks
// the message confirmed (saved), closes the chest-got popup, leaves the level being played and
// opens the treasure screen; later OKs there only hide it.
#pragma once

#include "panels/popups/sliding_popup.h"

namespace bc {

class Mission_mc : public SlidingPopup {
 public:
  static constexpr int kFirstTreasureFrame = 3;

  // What a tap on `ok_btn` does.
  void okTapped();

 protected:
  void wireFrame(int frame) override;

 private:
  void confirmFirstTreasure();
};

}  // namespace bc
