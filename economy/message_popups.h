// The shell's message popup `MissionGet`: each operation slides it in on the frame of its message.
// Without a popup on screen (before the title has made it) a message is logged and dropped.
#pragma once

#include "economy/economy_host.h"
#include "runtime/loop/loop.h"

namespace bc {

class MessagePopups {
 public:
  // Frames of the popup, one per message.
  static constexpr int kMissionDone = 1;
  static constexpr int kChestSlotsFull = 2;
  static constexpr int kFirstChest = 3;
  static constexpr int kSecondMapLocked = 4;
  static constexpr int kLevelLocked = 5;
  static constexpr int kChestTimerRunning = 6;

  MessagePopups(Loop& loop, EconomyHost& host) : loop_(loop), host_(host) {}

  void MissionPanel() { show(kMissionDone); }
  void TreasurePanel() { show(kChestSlotsFull); }
  void TreaPopup() { show(kFirstChest); }
  void LevelPopup() { show(kSecondMapLocked); }
  void levelUnlockPop() { show(kLevelLocked); }
  void TimePopUp() { show(kChestTimerRunning); }

 private:
  void show(int frame);

  Loop& loop_;
  EconomyHost& host_;
};

}  // namespace bc
