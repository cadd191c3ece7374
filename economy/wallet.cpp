/*
 * Keeps the five balances in range, saves changes to them and refreshes the counters that show
 * them. A change checks its input, then sets the field and notes its save key through `assign`;
 * coins and gems are also copied into an attached level. `updateCoins` reads the same state for
 * the displays and runs the counters' animations, whose shown numbers are kept apart from the
 * balances. Amounts changed in the level's copy must be fetched with `takeBackFromLevel` before
 * the next copy into the level, which overwrites them.
 */
#include "economy/wallet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/display_text.h"
#include "panels/common/common_code.h"
#include "economy/record_writes.h"
#include "runtime/log.h"
#include "runtime/tween/tween_engine.h"

namespace bc {

namespace {

// The earn panel exists from the title frame on.
constexpr int kTitleFrame = 3;

// The range is tested before the cast because converting a double that does not fit an `int32_t`
// is undefined. Fractions are cut off: 12.9 gives 12, -5 gives 0 and 3000000000 gives 2147483647.
std::int32_t clampToBalance(double value) {
  if (!(value > 0)) return 0;  // also NaN
  return value >= static_cast<double>(Wallet::kMaxBalance) ? static_cast<std::int32_t>(Wallet::kMaxBalance)
                                                            : static_cast<std::int32_t>(value);
}

const char* balanceName(Balance which) {
  switch (which) {
    case Balance::Coins: return "coins";
    case Balance::Gems: return "gems";
    case Balance::HintTokens: return "hint tokens";
    case Balance::SkipTokens: return "skip tokens";
    case Balance::WalkTokens: return "walkthrough tokens";
  }
  return "balance";
}

}  // namespace

std::string_view balanceKey(Balance which) {
  switch (which) {
    case Balance::Coins: return "tcoin";
    case Balance::Gems: return "totalGems";
    case Balance::HintTokens: return "TotalHintCount";
    case Balance::SkipTokens: return "TotalSkipCount";
    case Balance::WalkTokens: return "TotalWalkCount";
  }
  return "tcoin";
}

Wallet::Wallet(ShellState& state, Loop& loop, EconomyHost& host) : state_(state), loop_(loop), host_(host) {}

double Wallet::balance(Balance which) const {
  switch (which) {
    case Balance::Coins: return state_.totalCoins;
    case Balance::Gems: return state_.totalGems;
    case Balance::HintTokens: return state_.TotalHintCount;
    case Balance::SkipTokens: return state_.TotalSkipCount;
    case Balance::WalkTokens: return state_.TotalWalkCount;
  }
  return 0;
}

void Wallet::store(Balance which, double value) {
  assign(which, value);
  // Runs after `assign` because the copy is made from the state's fields. Help tokens skip it: the
  // level's copy has only coins and gems.
  if (which == Balance::Coins || which == Balance::Gems) mirrorIntoLevel();
  save();
}

void Wallet::assign(Balance which, double value) {
  switch (which) {
    case Balance::Coins: state_.totalCoins = clampToBalance(value); break;
    case Balance::Gems: state_.totalGems = clampToBalance(value); break;
    case Balance::HintTokens: state_.TotalHintCount = clampToBalance(value); break;
    case Balance::SkipTokens: state_.TotalSkipCount = clampToBalance(value); break;
    case Balance::WalkTokens: state_.TotalWalkCount = clampToBalance(value); break;
  }
  noteKey(state_, SaveRecord::PlayerState, balanceKey(which));
}

Status Wallet::credit(Balance which, std::int64_t amount) {
  if (amount < 0) return fail("a credit of " + std::to_string(amount) + " " + balanceName(which) + " is refused");
  // The sum is made in double, so it cannot overflow before it is cut to the limit: 2147483640
  // plus 10 is stored as 2147483647.
  store(which, std::min<double>(balance(which) + static_cast<double>(amount), kMaxBalance));
  return Status::success();
}

Status Wallet::debit(Balance which, std::int64_t amount) {
  if (amount < 0) return fail("a debit of " + std::to_string(amount) + " " + balanceName(which) + " is refused");
  const double held = balance(which);
  // An amount equal to the balance passes and leaves 0.
  if (held < static_cast<double>(amount)) {
    return fail("the wallet holds " + wholeNumberText(held) + " " + balanceName(which) + ", not " +
                std::to_string(amount));
  }
  store(which, held - static_cast<double>(amount));
  return Status::success();
}

Status Wallet::creditUnsaved(Balance which, std::int64_t amount) {
  if (amount < 0) return fail("a credit of " + std::to_string(amount) + " " + balanceName(which) + " is refused");
  assign(which, std::min<double>(balance(which) + static_cast<double>(amount), kMaxBalance));
  if (which == Balance::Coins || which == Balance::Gems) mirrorIntoLevel();
  return Status::success();
}

Status Wallet::exchange(Balance pay, std::int64_t price, Balance get, std::int64_t amount) {
  if (price < 0 || amount < 0 || pay == get) {
    return fail("an exchange of " + std::to_string(price) + " " + balanceName(pay) + " for " + std::to_string(amount) +
                " " + balanceName(get) + " is refused");
  }
  const double held = balance(pay);
  if (held < static_cast<double>(price)) {
    return fail("the wallet holds " + wholeNumberText(held) + " " + balanceName(pay) + ", not " + std::to_string(price));
  }
  // Whatever can refuse comes before this first `assign`, so a refusal leaves both balances alone.
  // With 120 gems held, a price of 100 for 500 coins leaves 20 gems and adds 500 coins.
  assign(pay, held - static_cast<double>(price));
  assign(get, std::min<double>(balance(get) + static_cast<double>(amount), kMaxBalance));
  mirrorIntoLevel();
  save();
  return Status::success();
}

void Wallet::mirrorIntoLevel() {
  if (!host_.levelAttached()) return;
  if (CommonCode* common = host_.commonCode()) {
    common->coins = state_.totalCoins;
    common->gems = state_.totalGems;
  }
}

void Wallet::takeBackFromLevel() {
  CommonCode* common = host_.commonCode();
  if (!common) return;
  // The level is the source here, so nothing is copied back into it. Its numbers get the same
  // clamp as any other balance.
  state_.totalCoins = clampToBalance(common->coins);
  state_.totalGems = clampToBalance(common->gems);
  for (Balance which : {Balance::Coins, Balance::Gems}) {
    noteKey(state_, SaveRecord::PlayerState, balanceKey(which));
  }
  save();
}

void Wallet::save() {
  // A failed save is only logged: the new balance stays in memory, and a `credit` or `debit` still
  // reports success.
  if (Status s = host_.SaveData(); !s) log::warn("saving the wallet: " + s.error());
}

void Wallet::pop(const DisplayObjectPtr& counter) {
  if (!counter) return;
  // The scale is set outright, not tweened, so each pop starts at full size even when the counter
  // is still shrinking from the last one.
  counter->setScaleX(kPopScale);
  counter->setScaleY(kPopScale);
  loop_.tweens().to(counter, kPopSeconds, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, Ease::BackOut, {}, life_.owner());
}

// The step callback keeps `shown` by reference after this call returns, so it must be a field of
// the wallet and never a local. It holds the number last shown, which is why a later count-up goes
// on from there: after one that ended at 100, a target of 150 runs from 100 to 150.
void Wallet::startCountUp(TweenHandle& running, std::int32_t& shown, std::int32_t target, void (Wallet::*show)()) {
  // A new count-up takes over from one still running, from the number it reached.
  running.kill();
  running = loop_.tweens().countUp(
      shown, target, kPopSeconds,
      [this, &shown, show](int value) {
        shown = value;
        (this->*show)();
      },
      {}, life_.owner());
}

void Wallet::updateCoins() {
  // Before the title frame the displays are skipped and the two animation flags stay set, so a
  // request made early waits for a later refresh.
  if (host_.shellFrame() >= kTitleFrame) {
    const std::shared_ptr<DisplayContainer> panel = host_.earnPanel();
    const DisplayContainer* p = panel.get();
    setNumber(textAtPath(p, {"Cmc", "txtCoins"}), state_.totalCoins);
    setNumber(textAtPath(p, {"Gmc", "txtGems"}), state_.totalGems);
    setNumber(textAtPath(p, {"Hmc", "TtxtCoins1"}), state_.TotalHintCount);
    setNumber(textAtPath(p, {"Smc", "TtxtCoins2"}), state_.TotalSkipCount);
    setNumber(textAtPath(p, {"Wmc", "TtxtCoins3"}), state_.TotalWalkCount);
    if (updateGemAnimate) {
      // Cleared at once so that one request gives one animation. The steps of the count-up then
      // write over the balance put into the same text above.
      updateGemAnimate = false;
      pop(childAtPath(p, {"Gmc"}));
      startCountUp(gemCount_, score1, state_.totalGems, &Wallet::showScore1);
    }
    if (updateCoinAnimate) {
      updateCoinAnimate = false;
      pop(childAtPath(p, {"Cmc"}));
      startCountUp(coinCount_, score, state_.totalCoins, &Wallet::showScore);
    }
    const DisplayObjectPtr convert = childAtPath(p, {"convert_panel"});
    // No flag is asked for here: each refresh with the convert panel open pops and counts up its
    // counter. With the panel hidden the number is just written.
    if (convert && convert->visible()) {
      pop(childAtPath(p, {"convert_panel", "CCmc"}));
      startCountUp(convertCount_, score2, state_.totalCoins, &Wallet::showScore2);
    } else {
      setNumber(textAtPath(p, {"convert_panel", "CCmc", "txtCoins"}), state_.totalCoins);
    }
    if (host_.levelAttached()) {
      mirrorIntoLevel();
      const std::shared_ptr<DisplayContainer> hud = host_.levelHud();
      setNumber(textAtPath(hud.get(), {"coinT", "txtCoins"}), state_.totalCoins);
      setNumber(textAtPath(hud.get(), {"gemT", "txtGems"}), state_.totalGems);
      setNumber(textAtPath(hud.get(), {"vmc", "Vvalue"}), state_.TotalWalkCount);
    }
  }
  // Outside the frame test, so coins and gems are noted and saved even when nothing could be
  // drawn. Token keys are noted in `assign` alone.
  for (Balance which : {Balance::Coins, Balance::Gems}) {
    noteKey(state_, SaveRecord::PlayerState, balanceKey(which));
  }
  save();
}

void Wallet::showScore() {
  setNumber(textAtPath(host_.earnPanel().get(), {"Cmc", "txtCoins"}), score);
}

void Wallet::showScore1() {
  setNumber(textAtPath(host_.earnPanel().get(), {"Gmc", "txtGems"}), score1);
}

void Wallet::showScore2() {
  setNumber(textAtPath(host_.earnPanel().get(), {"convert_panel", "CCmc", "txtCoins"}), score2);
}

}  // namespace bc
