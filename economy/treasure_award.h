// The chest award of a finished level: every fourth finished level (4, 8, ..., 96) earns a chest,
// shown in the chest-got popup `TreGet`; the chest then waits on the chest screen.
//
// `TresureFun` runs from the completion bookkeeping while at most 60 levels are finished. When the
// count of finished levels `G_count` is a chest level whose chest has not been given:
//  1. `TreasureCount` rises by one;
//  2. with four or more chests held, the full-slots message (message popup frame 2), once ever
//     (`BoxFull`);
//  3. when `G_count` is the chest level of number `TreasureCount`, the chest is given: one more
//     held in `Arr` (at most 23), `TreasureAchieve<G_count>` set, every sound stopped and the
//     popup shown with the picture of the chest's kind; once the chest is in place (`BoxClick`)
//     the first chest, while its message was never answered, brings the first-chest message
//     (frame 3), and a tap on the chest (`TreasureOpen`) closes the popup with a clap (none after
//     a paid level skip), except for the first chest, whose popup waits for its message;
//  4. `SaveData`.
// Every field changed is written into the player-state record in the same step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "progress/shell_state.h"
#include "runtime/result.h"

namespace bc {

class TreGet_mc;
class TweenEngine;

// What the award needs of the outer clip `GameShell` (the signatures it shares with the shell's
// other interfaces are the same).
class TreasureHost {
 public:
  virtual ~TreasureHost() = default;
  virtual Status SaveData() = 0;
  virtual void Playsound1(std::string_view name) = 0;
  virtual void soundOff() = 0;
  virtual TweenEngine& tweens() = 0;
  // The chest-got popup of the last title entry; null before the title has made it.
  virtual std::shared_ptr<TreGet_mc> chestPopup() = 0;
  // The message popup on its full-slots face and on its first-chest face.
  virtual void TreasurePanel() = 0;
  virtual void TreaPopup() = 0;
};

class TreasureAward {
 public:
  // The picture of the chest of each award number 1..24 (index 0 unused): 1 wooden, 2 silver,
  // 3 golden, 4 very rare.
  static constexpr std::array<int, kChestCount + 1> kChestKind = {0, 1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2,
                                                                  3, 3, 4, 4, 2, 2, 4, 4, 3, 3, 4, 4};
  // Chests held at most.
  static constexpr std::size_t kMostHeld = 23;
  // Held chests from which a new award brings the full-slots message.
  static constexpr std::size_t kSlotsFullFrom = 4;

  TreasureAward(ShellState& state, TreasureHost& host) : state_(state), host_(host) {}

  void TresureFun();
  void BoxClick();
  void TreasureOpen();
  // The popup and its chest hidden, the chest back at y 0.
  void BoxFalse();

  // Chests held (the entries of `Arr` after its first).
  std::size_t held() const;

 private:
  void give();

  ShellState& state_;
  TreasureHost& host_;
};

}  // namespace bc
