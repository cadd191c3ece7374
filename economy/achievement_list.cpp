/*
 * Fills the mission boxes from the shared ShellState and pays a reward when a claim is tapped. The
 * frame 1 script runs build, which installs a new panel, resets the boxes, gives done missions
 * their finished look, writes the day's counts over that and then attaches the claim listeners, so
 * the order of these passes matters. A claim tap marks the mission, has the host credit the coins
 * and animates the coin text. Nearly everything goes through the host: if frame 1 runs before
 * setHost, build returns at once and the list stays unfilled.
 */
#include "economy/achievement_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/display_text.h"
#include "economy/drag_list.h"
#include "economy/mission_table.h"
#include "economy/record_writes.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "runtime/tween/tween_engine.h"

namespace bc {

namespace {

// Past its bound, a row with false leaves its box as build set it: mission 1 at count 6 is not
// touched, while mission 15 at 120 shows the full bar and "100".
constexpr CountedBox kCounted[] = {
    {1, &ShellState::TotalPuzzCompleteCount, 5, false}, {2, &ShellState::SkipUseCount, 5, false},
    {6, &ShellState::TotalPuzzCompleteCount, 10, false}, {7, &ShellState::SkipUseCount, 10, false},
    {9, &ShellState::levelSkipCount, 3, false},          {11, &ShellState::TotalstarCount, 30, false},
    {15, &ShellState::TotalObjCollectCount, 100, true},  {16, &ShellState::TotalPuzzCompleteCount, 20, true},
    {17, &ShellState::SkipUseCount, 20, true},           {18, &ShellState::TotalstarCount, 50, true},
    {19, &ShellState::HintUseCount, 20, true},           {20, nullptr, 4, false},
    {22, &ShellState::HintUseCount, 50, true},           {23, &ShellState::PuzzVideoUseCount, 5, true},
    {24, nullptr, 7, false},                             {27, &ShellState::VideoUseCount, 5, true},
    {28, &ShellState::PuzzVideoUseCount, 10, true},      {29, &ShellState::HintUseCount, 100, true},
};

constexpr double kHoldAreaPx = 8;

// Accepts null and objects that are not clips, so callers can pass a box lookup unchecked. The
// inner max keeps the upper limit from falling below 1, which std::clamp requires.
void toFrameWithin(DisplayObject* object, int frame) {
  if (MovieClip* clip = object != nullptr ? object->asMovieClip() : nullptr) {
    clip->gotoAndStop(std::clamp(frame, 1, std::max(1, clip->totalFrames())));
  }
}

void setText(DisplayObject* object, const std::string& text) {
  if (TextField* field = object != nullptr ? object->asTextField() : nullptr) field->setText(text);
}

// A day below 1 holds no mission, so before the cycle begins build hides every box.
bool dayHas(int day, int mission) { return day >= 1 && mission >= firstMissionOfDay(day) && mission <= lastMissionOfDay(day); }

}  // namespace

void AchievementListClip::onSymbolApplied() {
  addFrameScript(1, [this] {
    stop();
    build();
  });
  // The daily reset in DailyMissions sends the clip here, so a list on show is rebuilt for the new
  // day.
  addFrameScript(2, [this] { gotoAndStop(1); });
}

void AchievementListClip::setHost(AchievementHost* host) { host_ = host; }

// Box 7 with part "a7" is looked up as Box7 under mcContent and mcContainer, then a7 anywhere
// below it; an empty part gives the box itself. The pointer is borrowed from the display tree, so
// it must not be kept across a rebuild.
DisplayObject* AchievementListClip::box(int n, std::string_view part) const {
  const std::string name = "Box" + std::to_string(n);
  DisplayObjectPtr b = childAtPath(mcContent.get(), {"mcContent", "mcContainer", name});
  if (!b) return nullptr;
  if (part.empty()) return b.get();
  DisplayContainer* c = b->asContainer();
  return c != nullptr ? findDescendant(c, part) : nullptr;
}

void AchievementListClip::build() {
  if (host_ == nullptr) return;
  ShellState& state = host_->state();
  DisplayObject* holder = childByName("LMKmc1");
  DisplayContainer* into = holder != nullptr ? holder->asContainer() : nullptr;
  // Holder and panel are both checked before the previous visit and content are replaced, so a
  // failure here leaves the old list in place.
  Result<DisplayObjectPtr> made = host_->getClass("achieve_mc");
  if (into == nullptr || !made) {
    log::error(std::string("achievements: ") + (into == nullptr ? "no holder LMKmc1" : made.error()));
    return;
  }
  auto panel = std::dynamic_pointer_cast<MovieClip>(*made);
  if (!panel) return;
  // The drag, the pop and the count-up are all given this visit's owner, which ties them to one
  // build of the panel.
  visit_ = std::make_unique<Lifetime>();
  into->removeAllChildren();
  into->addChild(panel);
  mcContent = panel;
  if (DisplayObject* close = panel->childByName("close_btn1")) {
    close->addEventListener(EventType::Release, "closeFun2", [this](Event&) { closeFun2(); });
  }

  // The drag of the content.
  if (DisplayObjectPtr content = childAtPath(panel.get(), {"mcContent"})) {
    scroller_ = makeVerticalScroller(host_->loop(), MASK_WIDTH, MASK_HEIGHT, kHoldAreaPx);
    if (!followDrags(*scroller_, content, "achieve_onTouch", visit_->owner())) {
      log::warn("achievements: the list is off the stage and follows no drag");
    }
  }

  setNumber(textAtPath(panel.get(), {"Cmc", "txtCoins"}), state.totalCoins);
  const int day = state.MissionCount;
  bool marked = false;
  for (int n = 1; n <= kBoxes; ++n) {
    const std::string s = std::to_string(n);
    const MissionDef* mission = findMission(n);
    toFrameWithin(box(n, "a" + s), 1);
    toFrameWithin(box(n, "fmc" + s), 1);
    toFrameWithin(box(n, "share"), 1);
    setShown(box(n, ""), dayHas(day, n));
    setText(box(n, "_txt" + s), "00");
    DisplayObject* reward = box(n, "Ctxt");
    setText(reward, std::to_string(mission ? mission->reward : 0));
    setShown(reward, true);
    setShown(box(n, "Lock"), true);
    // The mark arrays are indexed by the mission number itself, with no shift to zero. Setting
    // isAchieve here is what lets the last loop attach the claim; the keys are noted one by one
    // and saved once after the loop.
    if (state.achieveFin[static_cast<std::size_t>(n)]) {
      if (MovieClip* bar = box(n, "a" + s) ? box(n, "a" + s)->asMovieClip() : nullptr) bar->gotoAndStop(bar->totalFrames());
      setText(box(n, "_txt" + s), std::to_string(mission ? mission->doneText : 0));
      setShown(box(n, "Lock"), false);
      state.isAchieve[static_cast<std::size_t>(n)] = true;
      noteKey(state, SaveRecord::PlayerState, "isAchieve_" + s);
      marked = true;
    }
  }
  if (marked) {
    if (Status st = host_->SaveData(); !st) log::warn("achievements: " + st.error());
  }
  // Runs after the done pass and may overwrite it: a done mission 1 with a count of 5 shows "5",
  // but with a count of 6 it keeps its doneText.
  for (const CountedBox& row : kCounted) {
    if (dayHas(day, row.mission)) showProgress(row);
  }
  for (int n = 1; n <= kBoxes; ++n) {
    DisplayObject* claim = box(n, "claim" + std::to_string(n));
    if (claim == nullptr) continue;
    claim->removeEventListener(EventType::Release, "onclickRFF6");
    // Listeners are attached only during a build, so a mission finished while the list is open
    // gets its claim at the next one.
    if (state.isAchieve[static_cast<std::size_t>(n)]) {
      claim->addEventListener(EventType::Release, "onclickRFF6", [this, n](Event&) { onclickRFF6(n); });
    }
    if (state.isAchieveGet[static_cast<std::size_t>(n)]) {
      toFrameWithin(box(n, "share"), 2);
      setShown(box(n, "Ctxt"), false);
    }
  }
}

void AchievementListClip::showProgress(const CountedBox& row) {
  const ShellState& state = host_->state();
  const int n = row.mission;
  const std::string s = std::to_string(n);
  const MissionDef* mission = findMission(n);
  const std::int32_t c = row.counter != nullptr
                             ? state.*row.counter
                             : (state.AchieveShow1 ? static_cast<std::int32_t>(state.AchieveShow1->size()) : 0);
  MovieClip* bar = box(n, "a" + s) ? box(n, "a" + s)->asMovieClip() : nullptr;
  if (c <= row.bound) {
    // With a step of 20, a count of 3 goes to frame 60; a count of 0 rests on frame 1, as there is
    // no frame 0.
    toFrameWithin(bar, c > 0 && mission ? c * mission->step : 1);
    setText(box(n, "_txt" + s), std::to_string(c));
  } else if (row.fullOver) {
    if (bar != nullptr) bar->gotoAndStop("a3");
    setText(box(n, "_txt" + s), std::to_string(row.bound));
  }
}

AchievementListClip::Claimed AchievementListClip::onclickRFF6(int n) {
  if (host_ == nullptr || n < 1 || n > kBoxes) return Claimed::Nothing;
  ShellState& state = host_->state();
  // Only a mission shown as done has a claim.
  if (!state.isAchieve[static_cast<std::size_t>(n)]) return Claimed::Nothing;
  host_->btnSoundFun();
  // Tested after the sound, so a tap that ends a drag still clicks but neither pays nor shares.
  if (scroller_ && scroller_->isMovedV()) return Claimed::AfterDrag;
  if (state.isAchieveGet[static_cast<std::size_t>(n)]) {
    host_->Achivement_FBpost();
    return Claimed::Shared;
  }
  // The mark is set and noted before the coins are credited because creditMissionCoins saves the
  // record: both land in the same save, and a reload cannot find the coins paid with the claim
  // still open.
  state.isAchieveGet[static_cast<std::size_t>(n)] = true;
  noteKey(state, SaveRecord::PlayerState, "isAchieveGet_" + std::to_string(n));
  toFrameWithin(box(n, "share"), 2);
  const MissionDef* mission = findMission(n);
  host_->creditMissionCoins(mission ? mission->reward : 0);
  TextField* coins = textAtPath(mcContent.get(), {"Cmc", "txtCoins"});
  setNumber(coins, state.totalCoins);
  setShown(box(n, "Ctxt"), false);
  if (DisplayObjectPtr counter = childAtPath(mcContent.get(), {"Cmc"})) {
    counter->setScaleX(kPopScale);
    counter->setScaleY(kPopScale);
    // Ends a pop still running from an earlier claim, so two tweens never pull on the same scale.
    pop_.kill();
    pop_ = host_->loop().tweens().to(counter, kPopSeconds, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}}, Ease::BackOut, {},
                                     visit_->owner());
  }
  count_.kill();
  std::weak_ptr<MovieClip> panel = mcContent;
  // score2 keeps the last value shown, so a count stopped at 130 on its way to 150 resumes from
  // 130 when the next claim raises the total. The weak pointer keeps the callback from holding a
  // replaced panel alive.
  count_ = host_->loop().tweens().countUp(
      score2, state.totalCoins, kPopSeconds,
      [this, panel](int value) {
        score2 = value;
        if (const auto p = panel.lock()) setNumber(textAtPath(p.get(), {"Cmc", "txtCoins"}), value);
      },
      {}, visit_->owner());
  host_->coinUpdate();
  return Claimed::Paid;
}

void AchievementListClip::closeFun2() {
  if (host_ == nullptr) return;
  setVisible(false);
  host_->btnSoundFun();
  ShellState& state = host_->state();
  if (state.earntrue) {
    // The flag serves one close only; unless it is set again, the next close leads to the title.
    state.earntrue = false;
    host_->gameearn_reset();
  } else {
    host_->showScreen("title1");
  }
}

}  // namespace bc
