// The wallet: coins, gems and the three kinds of help token, and `updateCoins`, the one refresh of
// every display that shows them.
//
// The balances are fields of `ShellState` (`totalCoins`, `totalGems`, `TotalHintCount`,
// `TotalSkipCount`, `TotalWalkCount`). Every change goes through `credit` or `debit`, which keep a
// balance between 0 and the largest 32-bit integer, put it into the player-state record, follow it
// into the attached level's copy (`CommonCode` `coins` and `gems`) and save the record at once.
//
// `updateCoins` writes the balances into the earn panel, its convert panel and, while a level is
// attached, into the level's heads-up display and the shared object; it pops and counts up the
// coin or gem counter when asked to (`updateCoinAnimate`, `updateGemAnimate`), and it saves.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "economy/economy_host.h"
#include "progress/shell_state.h"
#include "runtime/lifetime.h"
#include "runtime/loop/loop.h"
#include "runtime/result.h"
#include "runtime/tween/tween.h"

namespace bc {

enum class Balance { Coins, Gems, HintTokens, SkipTokens, WalkTokens };

// The save key of a balance ("tcoin", "totalGems", "TotalHintCount", ...).
std::string_view balanceKey(Balance which);

class Wallet {
 public:
  // The most any balance holds; a credit beyond it stops there.
  static constexpr std::int64_t kMaxBalance = INT32_MAX;
  // The pop of a counter: from this scale back to 1, and the length of pop and count-up.
  static constexpr double kPopScale = 1.2;
  static constexpr double kPopSeconds = 1;

  Wallet(ShellState& state, Loop& loop, EconomyHost& host);
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;

  double balance(Balance which) const;

  // Adds `amount` (0 or more); the balance stops at `kMaxBalance`. A negative amount is refused.
  Status credit(Balance which, std::int64_t amount);
  // Takes `amount` (0 or more) when the balance holds it; otherwise refuses and changes nothing.
  Status debit(Balance which, std::int64_t amount);
  // Takes `price` of `pay` and adds `amount` of `get` (stopping at `kMaxBalance`) as one change
  // with one save: a purchase or a conversion is in the file whole or not at all. Refuses, and
  // changes nothing, when `pay` does not hold the price, an amount is negative or both are one.
  // Adds `amount` like `credit`, without saving: for a change that the caller saves whole with
  // other keys of the player-state record.
  Status creditUnsaved(Balance which, std::int64_t amount);
  Status exchange(Balance pay, std::int64_t price, Balance get, std::int64_t amount);

  // Takes the attached level's copy of coins and gems back into the wallet (a level that was
  // completed, or the app sent to the background), each kept within 0..`kMaxBalance`, and saves.
  void takeBackFromLevel();
  // Writes coins and gems into the attached level's shared object; nothing without a level.
  void mirrorIntoLevel();

  // The refresh of every wallet display; saves coins and gems in every case.
  void updateCoins();
  // Steps of the count-ups: the number reached so far into the coin counter, the gem counter and
  // the convert panel's coin counter.
  void showScore();
  void showScore1();
  void showScore2();

  // Numbers last shown by the three count-ups; a count-up starts from here.
  std::int32_t score = 0;
  std::int32_t score1 = 0;
  std::int32_t score2 = 0;
  // One-shot requests for the pop and count-up of the coin or gem counter at the next refresh.
  bool updateCoinAnimate = false;
  bool updateGemAnimate = false;

 private:
  void store(Balance which, double value);
  // The balance set and put into the record, nothing saved.
  void assign(Balance which, double value);
  void save();
  void pop(const DisplayObjectPtr& counter);
  void startCountUp(TweenHandle& running, std::int32_t& shown, std::int32_t target, void (Wallet::*show)());

  ShellState& state_;
  Loop& loop_;
  EconomyHost& host_;
  TweenHandle coinCount_;
  TweenHandle gemCount_;
  TweenHandle convertCount_;
  Lifetime life_;
};

}  // namespace bc
