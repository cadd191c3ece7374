/*
 * Runs the chest screen: a tap starts one chest's timer, the timer's end unlocks its slot, and a
 * tap on an unlocked slot pays out and closes the gap it leaves. The timer rests on a start time
 * and a length in the game data, so Gifttimer1 can work out the time left after a break, while
 * TimerFun counts down between those points. FArr gives the award number of each slot, GArr the
 * slot being timed and its award number, and treaOpen the unlocked slots, so an opening has to
 * shift all three together. An opening runs in two halves: open changes and saves the state, then
 * CoinTakenFun plays the reward and the slide on the rebuilt screen, and tweenEndFun ends it.
 */
#include "economy/treasure_chests.h"

#include <algorithm>
#include <cmath>

#include "economy/day_clock.h"
#include "economy/display_text.h"
#include "economy/record_writes.h"
#include "economy/treasure_award.h"
#include "panels/popups/tre_get_mc.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "runtime/tween/tween_engine.h"

namespace bc {

namespace {

constexpr const char* kScreen = "TreasureBg";
constexpr const char* kTitle = "Treasure Chest Unlocked!!";
constexpr const char* kBody = "Go grab your gifts!";
constexpr int kLocked = 1;
constexpr int kUnlocked = 2;

// Indexed by the award picture 1..4.
const ChestKind kKinds[] = {
    {"wooden", 60, 10, 5, false, false, {1, 60, kTitle, "Wooden Treasure Chest is unlocked", kBody, "WB", "MINUTE"}},
    {"silver", 900, 15, 10, false, true, {15, 900, kTitle, "Silver Treasure Chest is unlocked", kBody, "SB", "MINUTE"}},
    {"golden", 1800, 20, 15, false, true, {30, 1800, kTitle, "Golden Treasure Chest is unlocked", kBody, "GB", "MINUTE"}},
    {"very rare", 3600, 50, 20, true, true, {60, 3600, kTitle, "Very Rare Treasure Chest is unlocked", kBody, "RB", "HOUR"}},
};

// A missing list or a position past its end reads as 0, which the callers take as no slot or no
// award number.
std::int32_t listInt(const ListPtr& list, std::size_t at) {
  return list && at < list->size() ? list->at(at).toInt32() : 0;
}

}  // namespace

// Goes from award number to picture to table row: award 5 has picture 3, so row 2, golden. The
// clamp turns 0 into award 1, which keeps the unused entry 0 from giving row -1.
const ChestKind& chestKindOf(int ordinal) {
  const int o = std::clamp(ordinal, 1, static_cast<int>(kChestCount));
  return kKinds[TreasureAward::kChestKind[static_cast<std::size_t>(o)] - 1];
}

TreasureChests::TreasureChests(ShellState& state, Loop& loop, Wallet& wallet, ChestHost& host)
    : state_(state), loop_(loop), wallet_(wallet), host_(host) {}

int TreasureChests::held() const { return state_.Arr ? std::max(0, static_cast<int>(state_.Arr->size()) - 1) : 0; }

// Without a stored award number of 1 or more, the slot number stands in: slot 3 is then treated as
// award 3.
int TreasureChests::ordinalAt(int slot) const {
  const std::int32_t o = listInt(state_.FArr, static_cast<std::size_t>(slot));
  return o >= 1 ? o : slot;
}

// 0 means that no chest is being timed.
int TreasureChests::timedSlot() const { return listInt(state_.GArr, 1); }

// Pads the list to its three entries before writing by index. A negative ordinal leaves the stored
// award number alone, for when the same chest moves to another slot or the timing ends.
void TreasureChests::setTimedSlot(int slot, int ordinal) {
  if (!state_.GArr) state_.GArr = makeList();
  while (state_.GArr->size() < 3) state_.GArr->push(Value(state_.GArr->size() == 0 ? Value("") : Value(0)));
  state_.GArr->items[1] = Value(slot);
  if (ordinal >= 0) state_.GArr->items[2] = Value(ordinal);
  note(SaveRecord::PlayerState, "GArr");
}

void TreasureChests::note(SaveRecord which, std::string_view key) { noteKey(state_, which, key); }

// A failed save is only logged; the changed fields stay in force for the session.
void TreasureChests::save() {
  if (Status s = host_.SaveData(); !s) log::warn("chests: " + s.error());
}

void TreasureChests::saveGameData() {
  if (Status s = host_.storeData1(); !s) log::warn("chests: " + s.error());
}

// Null whenever another screen is showing. The timer goes on behind other screens, so a missing
// part is an ordinary result here and not an error.
MovieClip* TreasureChests::part(std::string_view name) const {
  const std::shared_ptr<MovieClip> box = host_.screenLabel() == kScreen ? host_.chestScreen() : nullptr;
  DisplayObject* at = box ? box->childByName(name) : nullptr;
  return at != nullptr ? at->asMovieClip() : nullptr;
}

MovieClip* TreasureChests::slotPart(int slot, std::string_view name) const {
  MovieClip* chest = part("b" + std::to_string(slot));
  DisplayObject* at = chest != nullptr ? chest->childByName(name) : nullptr;
  return at != nullptr ? at->asMovieClip() : nullptr;
}

// ---- the screen ----

void TreasureChests::screenBuilt() {
  // The resting places are taken before any slide moves the chests; TweenFun and tweenEndFun both
  // position from them.
  for (int i = 1; i <= kSlots; ++i) {
    if (MovieClip* chest = part("b" + std::to_string(i))) homes_[static_cast<std::size_t>(i)] = {chest->x(), chest->y()};
  }
  // `resetAllTime`: the countdowns and video buttons wait for the running timer's next tick.
  const int active = std::min(kActiveSlots, state_.TotalBox);
  for (int k = 1; k <= active; ++k) {
    setShown(slotPart(k, "textBox"), false);
    setShown(part("addbtn" + std::to_string(k)), false);
  }
}

void TreasureChests::showWallet() {
  const std::shared_ptr<MovieClip> box = host_.screenLabel() == kScreen ? host_.chestScreen() : nullptr;
  setNumber(textAtPath(box.get(), {"Cmc", "txtCoins"}), state_.totalCoins);
  setNumber(textAtPath(box.get(), {"Gmc", "txtGems"}), state_.totalGems);
}

// ---- a tap on a chest ----

void TreasureChests::onclickFun(int slot) {
  host_.btnSoundFun();
  if (slot < 1 || slot > held()) return;
  // The number of chests before the opening, which TweenFun needs after open has already removed
  // one.
  BoxNo = held();
  const bool active = slot <= kActiveSlots;
  // Testing active first keeps treaOpen from being read past the slots it covers.
  const bool unlocked = active && state_.treaOpen[static_cast<std::size_t>(slot)];
  if (state_.Treatime && slot != timedSlot() && !unlocked) host_.TimePopUp();
  // Set before RunTimer, because Gifttimer1 and TimerFun do nothing for the countdown while st is
  // 0.
  state_.st = slot;
  state_.cf = ordinalAt(slot);
  note(SaveRecord::PlayerState, "st");
  note(SaveRecord::PlayerState, "cf");
  if (active && !unlocked && !state_.Treatime) {
    state_.Treatime = true;
    note(SaveRecord::PlayerState, "Treatime");
    // RunTimer takes the chest's kind from this entry, so it has to be written first.
    setTimedSlot(slot, state_.cf);
    save();
    RunTimer();
    return;
  }
  if (unlocked && !opening()) open(slot);
}

// ---- the timer ----

void TreasureChests::RunTimer() {
  // Sets the full length and clears the start time; the 0 makes Gifttimer1 take its first branch,
  // which stamps the start and saves the game data.
  const ChestKind& kind = chestKindOf(listInt(state_.GArr, 2));
  state_.timeCount = kind.seconds;
  if (!state_.NotificationBlocked) host_.scheduleChestNotification(kind.notice);
  state_.OverallTime = state_.timeCount;
  state_.TGsaveTime = 0;
  for (const char* key : {"OverallTime", "TGsaveTime", "timeCount"}) note(SaveRecord::GameData, key);
  Gifttimer1();
}

// Starts a fresh timer or picks up one already running. With no start time it stamps the present
// moment; otherwise it recomputes the time left from the clock, so time spent away counts too.
void TreasureChests::Gifttimer1() {
  if (!state_.Treatime) return;
  const double now = loop_.wallMs();
  if (!(state_.TGsaveTime > 0)) {
    state_.TGsaveTime = now;
    state_.timeCount = static_cast<std::int32_t>(state_.OverallTime);
    note(SaveRecord::GameData, "TGsaveTime");
    note(SaveRecord::GameData, "timeCount");
    saveGameData();
    if (state_.st != 0) tickNowAndEverySecond();
    return;
  }
  // A clock set back before the start counts as no time gone.
  const double elapsed = std::max(0.0, std::floor((now - state_.TGsaveTime) / 1000));
  // A golden chest of 1800 seconds looked at 600.7 seconds after its start has 1800 - 600 = 1200
  // left; after 2000 seconds the result is held at 0.
  state_.timeCount = static_cast<std::int32_t>(std::max(0.0, state_.OverallTime - elapsed));
  note(SaveRecord::GameData, "timeCount");
  if (state_.timeCount > 0) {
    tickNowAndEverySecond();
  } else {
    // Here the time ran out between ticks, and the notice is left uncancelled.
    onopenTimerComplete(false);
  }
}

// The first tick comes at once, so the countdown shows without a wait and a resumed 1200 becomes
// 1199. That tick may also end the timer, which clears Treatime, and then no interval is started.
void TreasureChests::tickNowAndEverySecond() {
  stopTick();
  TimerFun();
  if (state_.Treatime) interaction();
}

// Stops the earlier interval first, since two running together would take off two seconds at a
// time.
void TreasureChests::interaction() {
  stopTick();
  tick_ = loop_.setInterval(kTickMs, [this] { TimerFun(); }, life_.owner());
}

void TreasureChests::stopTick() {
  if (tick_.valid()) loop_.cancel(tick_);
  tick_ = {};
}

// Writes the time left into the record without saving the file. Nothing is lost by that, as
// Gifttimer1 recomputes it from OverallTime and TGsaveTime.
void TreasureChests::TimerFun() {
  if (state_.st == 0 || timedSlot() == 0) return;
  state_.timeCount -= 1;
  note(SaveRecord::GameData, "timeCount");
  showCountdown();
  if (state_.timeCount <= 0) {
    stopTick();
    onopenTimerComplete(true);
  }
}

void TreasureChests::showCountdown() {
  const int slot = timedSlot();
  const ChestKind& kind = chestKindOf(listInt(state_.GArr, 2));
  if (part("b" + std::to_string(slot)) == nullptr) return;
  setShown(slotPart(slot, "textBox"), true);
  setShown(part("addbtn" + std::to_string(slot)), kind.video);
  const ClockParts t = clockPartsOf(std::max(0, state_.timeCount));
  // Kinds without an hours field fold hours into minutes, so one hour and five minutes would show
  // 65 minutes.
  const std::string text = kind.hours ? clockPartText(t.Gho) + ":" + clockPartText(t.Gmi) + ":" + clockPartText(t.Gse)
                                      : clockPartText(t.Gmi + 60 * t.Gho) + ":" + clockPartText(t.Gse);
  if (TextField* time = textAtPath(slotPart(slot, "textBox"), {"time"})) time->setText(text);
}

// Ends the timer from a tick, a resume or a video. The slot is read first because setTimedSlot
// clears it below. Both saves are needed, as the changes fall in the player state and in the game
// data.
void TreasureChests::onopenTimerComplete(bool cancelNotice) {
  stopTick();
  const int slot = timedSlot();
  if (cancelNotice) host_.cancelChestNotification(chestKindOf(listInt(state_.GArr, 2)).notice.id);
  if (slot >= 1 && slot <= kActiveSlots) {
    toFrame(slotPart(slot, "mc"), kUnlocked);
    setShown(slotPart(slot, "textBox"), false);
    setShown(part("addbtn" + std::to_string(slot)), false);
    state_.treaOpen[static_cast<std::size_t>(slot)] = true;
    note(SaveRecord::PlayerState, "treaOpen" + std::to_string(slot));
  }
  state_.st = state_.cf = 0;
  state_.timeCount = 0;
  state_.Treatime = false;
  note(SaveRecord::GameData, "timeCount");
  for (const char* key : {"st", "cf", "Treatime"}) note(SaveRecord::PlayerState, key);
  setTimedSlot(0, -1);
  save();
  saveGameData();
}

// Only asks for the video; the time is taken off in WatchVideoAction.
void TreasureChests::videoWatched() {
  if (!state_.Treatime) return;
  host_.btnSoundFun();
  host_.displayIncentivizedAd();
}

void TreasureChests::WatchVideoAction() {
  // A timer that ended while the video played has nothing left to shorten.
  if (!state_.Treatime || timedSlot() == 0) {
    log::info("chests: a video reward with no chest timer running changes nothing");
    return;
  }
  // Less time left than a video is worth ends the timer now; an exact match goes down to 0 and the
  // next tick ends it.
  if (state_.timeCount < kVideoSeconds) {
    stopTick();
    onopenTimerComplete(true);
    return;
  }
  state_.timeCount -= kVideoSeconds;
  // The time left becomes the new length, counted from now. With 1200 of 1800 seconds left,
  // keeping the old start would make Gifttimer1 take the 600 seconds already gone off a second
  // time.
  state_.OverallTime = state_.timeCount;
  state_.TGsaveTime = loop_.wallMs();
  for (const char* key : {"OverallTime", "TGsaveTime", "timeCount"}) note(SaveRecord::GameData, key);
  saveGameData();
  showCountdown();
}

// RunTimer reads this flag when it is about to schedule a notice.
void TreasureChests::blockNotifications() {
  host_.btnSoundFun();
  state_.NotificationBlocked = !state_.NotificationBlocked;
  toFrame(part("cancelNOTIFICATION"), state_.NotificationBlocked ? 2 : 1);
  note(SaveRecord::PlayerState, "NotificationBlocked");
  save();
}

// ---- opening ----

void TreasureChests::open(int slot) {
  ChestCount = 1;
  // The countdown pauses during the opening; tweenEndFun starts it again if another chest is being
  // timed.
  stopTick();
  // Award number and kind are read before the lists shift, since afterwards this slot belongs to
  // the next chest.
  const int ordinal = ordinalAt(slot);
  const ChestKind& kind = chestKindOf(ordinal);
  // Everything the opening changes, saved once.
  for (int k = slot; k < kActiveSlots; ++k) {
    state_.treaOpen[static_cast<std::size_t>(k)] = state_.treaOpen[static_cast<std::size_t>(k + 1)];
  }
  // The last active slot is filled by a chest that could not be timed before, so it starts locked.
  state_.treaOpen[kActiveSlots] = false;
  for (int k = 1; k <= kActiveSlots; ++k) note(SaveRecord::PlayerState, "treaOpen" + std::to_string(k));
  if (state_.FArr) {
    // With five chests and slot 2 opened, entries 2, 3 and 4 take the values of 3, 4 and 5.
    // TotalBox must still hold the old count here.
    for (int i = slot; i < state_.TotalBox && static_cast<std::size_t>(i + 1) < state_.FArr->size(); ++i) {
      state_.FArr->items[static_cast<std::size_t>(i)] = state_.FArr->at(static_cast<std::size_t>(i + 1));
    }
  }
  // Arr serves as a count, so dropping its last entry is enough whichever slot was opened; its
  // first entry stays.
  if (state_.Arr && state_.Arr->size() > 1) state_.Arr->items.pop_back();
  state_.TotalBox = std::max(0, state_.TotalBox - 1);
  state_.h += 1;
  // A chest timed in slot 3 is in slot 2 once slot 1 has been opened. It is the same chest, so -1
  // keeps its award number.
  if (state_.Treatime && timedSlot() > slot) setTimedSlot(timedSlot() - 1, -1);
  for (const char* key : {"FArr", "Arr", "TotalBox", "h"}) note(SaveRecord::PlayerState, key);
  // Credited without a save of its own, so that the one save below covers both the removed chest
  // and its reward.
  for (const auto& [which, amount] : {std::pair{Balance::Coins, kind.coins}, std::pair{Balance::Gems, kind.gems}}) {
    if (Status st = wallet_.creditUnsaved(which, amount); !st) log::warn("chests: " + st.error());
  }
  save();
  // Tells CoinTakenFun which opening to play, and stays set until tweenEndFun clears it.
  openedSlot_ = slot;
  openedOrdinal_ = ordinal;
  host_.showScreen("imageBg");
}

// Does nothing unless an opening is waiting. Taps stay blocked from here until tweenEndFun.
void TreasureChests::CoinTakenFun() {
  if (openedSlot_ == 0) return;
  showWallet();
  host_.blockPointerInput(true);
  showReward(openedOrdinal_);
  TweenFun();
}

// The screen is built from the state after the opening: the chests from the opened slot on
// slide in from the slot behind them.
void TreasureChests::TweenFun() {
  const int from = openedSlot_;
  // With five chests before the opening and slot 2 opened, chests 2, 3 and 4 start from the places
  // of 3, 4 and 5.
  for (int i = from; i < BoxNo; ++i) {
    MovieClip* chest = part("b" + std::to_string(i));
    if (chest == nullptr) continue;
    const Point to = homes_[static_cast<std::size_t>(i)];
    const Point start = homes_[static_cast<std::size_t>(i + 1)];
    chest->setX(start.x);
    chest->setY(start.y);
    host_.tweens().to(chest->shared_from_this(), kSlideSeconds, {{Prop::X, to.x}, {Prop::Y, to.y}}, Ease::Default,
                      {}, life_.owner());
  }
  // Runs even when no chest had to move, for instance after the last one was opened; otherwise the
  // input would stay blocked.
  loop_.setTimeout(kSlideSeconds * 1000, [this] { tweenEndFun(); }, life_.owner());
}

// Puts the chests exactly on their resting places, however far the slide got, before taps are let
// through again.
void TreasureChests::tweenEndFun() {
  for (int i = 1; i <= kSlots; ++i) {
    if (MovieClip* chest = part("b" + std::to_string(i))) {
      const Point home = homes_[static_cast<std::size_t>(i)];
      chest->setX(home.x);
      chest->setY(home.y);
    }
  }
  ChestCount = 0;
  openedSlot_ = 0;
  if (state_.Treatime) interaction();
  saveGameData();
  host_.blockPointerInput(false);
}

void TreasureChests::showReward(int ordinal) {
  const std::shared_ptr<TreGet_mc> popup = host_.chestPopup();
  if (!popup) return;
  const int picture = TreasureAward::kChestKind[static_cast<std::size_t>(std::clamp(ordinal, 1, kSlots))];
  setShown(popup->childByName("close_btn"), true);
  toFrame(popup->childByName("ray"), picture);
  // The callback holds the popup weakly, so it neither keeps the popup alive nor acts after it has
  // gone.
  std::weak_ptr<TreGet_mc> weak = popup;
  popup->showChest(picture, host_.tweens(), [this, weak] {
    if (weak.lock()) endFun();
  });
  if (MovieClip* chest = popup->child<MovieClip>("Box")) {
    if (MovieClip* lid = chest->child<MovieClip>("mc")) {
      lid->gotoAndStop(kUnlocked);
      if (MovieClip* opening = lid->child<MovieClip>("mc")) opening->gotoAndPlay(2);
    }
  }
}

// Called when showChest reports back: plays the lid's clip from frame 2 again and hides the popup
// after a delay, with the chest back at y 0 for its next showing.
void TreasureChests::endFun() {
  const std::shared_ptr<TreGet_mc> popup = host_.chestPopup();
  if (!popup) return;
  if (MovieClip* chest = popup->child<MovieClip>("Box")) {
    if (MovieClip* lid = chest->child<MovieClip>("mc")) {
      if (MovieClip* opening = lid->child<MovieClip>("mc")) opening->gotoAndPlay(2);
    }
  }
  std::weak_ptr<TreGet_mc> weak = popup;
  loop_.setTimeout(kPopupHideMs, [weak] {
    if (const auto shown = weak.lock()) {
      shown->setVisible(false);
      if (DisplayObject* box = shown->childByName("Box")) box->setY(0);
    }
  }, life_.owner());
}

}  // namespace bc
