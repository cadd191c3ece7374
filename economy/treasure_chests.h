// The chest screen's chests: the unlock timers, the rewarded video that shortens them, the chest
// notifications, and the opening of an unlocked chest with its reward and the slide of the chests
// behind it.
//
// Slots 1 to 4 are the active slots. A tap on a locked chest there starts its timer when none runs
// (one at a time); its kind (by ordinal, `TreasureAward::kChestKind`) gives the length, the
// reward and the notification:
//
// | kind      | unlock | reward             | shown    | video | notification id, name, type |
// |-----------|--------|--------------------|----------|-------|-----------------------------|
// | wooden    | 60 s   | 10 coins, 5 gems   | MM:SS    | no    | 1 "WB" "MINUTE"             |
// | silver    | 900 s  | 15 coins, 10 gems  | MM:SS    | yes   | 15 "SB" "MINUTE"            |
// | golden    | 1800 s | 20 coins, 15 gems  | MM:SS    | yes   | 30 "GB" "MINUTE"            |
// | very rare | 3600 s | 50 coins, 20 gems  | HH:MM:SS | yes   | 60 "RB" "HOUR"              |
//
// The timer ticks once a second on the loop. Its length and wall-clock start (`OverallTime`,
// `TGsaveTime`) are in the game-data file, so a restart resumes it from the wall clock; a clock
// set back before the start counts as no time gone. A rewarded video on the chest screen takes
// 300 s off (the chest unlocks at once with less left; with no timer running it does nothing).
// A timer that ends, on time or by the video, cancels its chest's notification.
//
// Opening credits the reward and frees the slot in one save of the player-state file: the marks,
// the slots' pictures `FArr`, `Arr`, `TotalBox`, `h`, the running timer's slot and the wallet
// change together. The slide that follows only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "economy/wallet.h"
#include "progress/save_keys.h"
#include "progress/shell_state.h"
#include "runtime/display/movie_clip.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"
#include "runtime/result.h"

namespace bc {

class TreGet_mc;
class TweenEngine;

// A local notification for the end of a chest timer.
struct ChestNotice {
  int id = 0;
  double delaySeconds = 0;
  std::string ticker, title, body;  // in the order the device takes them
  std::string name, type;           // the payload's chest code and unit
};

class ChestHost {
 public:
  virtual ~ChestHost() = default;
  virtual Status SaveData() = 0;
  virtual Status storeData1() = 0;
  virtual void btnSoundFun() = 0;
  virtual TweenEngine& tweens() = 0;
  // The label of the outer clip's current frame.
  virtual std::string screenLabel() const = 0;
  // Goes to the outer clip's frame of that label.
  virtual void showScreen(std::string_view label) = 0;
  // The chest screen panel `Box` of the last "TreasureBg" visit; null before one.
  virtual std::shared_ptr<MovieClip> chestScreen() = 0;
  // The chest-got popup of the last title entry; null before one.
  virtual std::shared_ptr<TreGet_mc> chestPopup() = 0;
  // The message popup on its "a timer runs already" face.
  virtual void TimePopUp() = 0;
  virtual void displayIncentivizedAd() = 0;
  virtual void blockPointerInput(bool blocked) = 0;
  // Through the device services, when present; nothing without them.
  virtual void scheduleChestNotification(const ChestNotice& notice) = 0;
  virtual void cancelChestNotification(int id) = 0;
};

struct ChestKind {
  const char* name;
  int seconds;
  std::int32_t coins, gems;
  bool hours;  // the countdown shows hours
  bool video;  // the video button shows
  ChestNotice notice;
};

// The kind of a chest by its ordinal (1..24; others clamped).
const ChestKind& chestKindOf(int ordinal);

class TreasureChests {
 public:
  static constexpr int kActiveSlots = 4;
  static constexpr int kSlots = 24;
  static constexpr double kTickMs = 1000;
  static constexpr int kVideoSeconds = 300;
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kPopupHideMs = 2500;

  TreasureChests(ShellState& state, Loop& loop, Wallet& wallet, ChestHost& host);
  TreasureChests(const TreasureChests&) = delete;
  TreasureChests& operator=(const TreasureChests&) = delete;

  // The chest screen was built: the slots' homes taken, the taps wired, countdowns and video
  // buttons hidden (`resetAllTime`); a running timer shows from its next tick.
  void screenBuilt();
  // A pointer-down on the chest of slot `slot`.
  void onclickFun(int slot);
  // A pointer-down on the video button of an active slot.
  void videoWatched();
  // The rewarded video's reward on the chest screen.
  void WatchVideoAction();
  void blockNotifications();
  // At start-up (with `Treatime`) and at each timer start.
  void Gifttimer1();
  // The chest screen was built again after an opening ("imageBg"): the slide and the reward.
  void CoinTakenFun();

  bool timing() const { return state_.Treatime; }
  bool opening() const { return ChestCount != 0; }
  // Chests held (entries of `Arr` after the first).
  int held() const;
  int ordinalAt(int slot) const;

  int ChestCount = 0;
  int BoxNo = 0;

 private:
  void RunTimer();
  void TimerFun();
  void onopenTimerComplete(bool cancelNotice);
  // The chest tick: `interaction` starts the tick every second, the other ticks once first.
  void interaction();
  void tickNowAndEverySecond();
  void stopTick();
  void showCountdown();
  void open(int slot);
  void TweenFun();
  void tweenEndFun();
  void showReward(int ordinal);
  void endFun();
  void showWallet();
  void note(SaveRecord which, std::string_view key);
  void save();
  void saveGameData();
  int timedSlot() const;
  void setTimedSlot(int slot, int ordinal);
  MovieClip* part(std::string_view name) const;
  MovieClip* slotPart(int slot, std::string_view name) const;

  ShellState& state_;
  Loop& loop_;
  Wallet& wallet_;
  ChestHost& host_;
  TimerId tick_{};
  // The opening shown after the screen is built again: its slot and the chest's ordinal.
  int openedSlot_ = 0;
  int openedOrdinal_ = 0;
  std::array<Point, kSlots + 2> homes_{};
  Lifetime life_;
};

}  // namespace bc
