/*
 * Builds the outer clip's screens as their frames are entered and answers their buttons. A frame
 * method hides `OutMc`; where the screen has a panel, makeInto() empties the holder and puts a new
 * one in, and the buttons found on it by name are wired to lambdas. Those buttons change flags in
 * the shared ShellState, save, and move on through showScreen(). The map works differently: a
 * single clip is kept in `TGame1`, put on by frameMap() and taken off by screenEntered() when
 * another frame is entered.
 */
#include "shell/screens/outer_screens.h"

#include <algorithm>
#include <string>

#include "economy/record_writes.h"
#include "panels/level_map/level_map_clip.h"
#include "panels/views/view_parts.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "shell/game_shell.h"
#include "shell/news/news_page.h"
#include "shell/screens/screen_taps.h"

namespace bc {

namespace {

}  // namespace

// Frames count from 1, so 0 tells the caller that the part is missing or is not a clip.
int OuterScreens::frameOf(DisplayObject* part) {
  MovieClip* clip = part ? part->asMovieClip() : nullptr;
  return clip ? clip->currentFrame() : 0;
}

OuterScreens::OuterScreens(GameShell& shell) : shell_(shell) {
  TreArray = makeList();
  // The empty text takes index 0 so that chest n stands at index n: level 4 at 1, level 8 at 2,
  // level 96 at 24, which makes as many levels as there are chest slots.
  TreArray->push(Value(""));
  for (int level = 4; level <= 96; level += 4) TreArray->push(Value(level));
}

void OuterScreens::hideOutMc() { setVisibleIfAny(shell_.childByName("OutMc"), false); }

std::shared_ptr<MovieClip> OuterScreens::makeInto(std::string_view className, std::string_view holder) {
  DisplayObject* at = shell_.childByName(holder);
  DisplayContainer* into = at ? at->asContainer() : nullptr;
  if (into == nullptr) {
    log::error("screen: the outer clip has no holder " + std::string(holder));
    return nullptr;
  }
  // Emptied before the class is looked up, so a failed lookup leaves an empty holder and not the
  // panel of the last visit.
  into->removeAllChildren();
  Result<DisplayObjectPtr> made = shell_.getClass(className);
  if (!made) {
    log::error("screen: " + made.error());
    return nullptr;
  }
  auto clip = std::dynamic_pointer_cast<MovieClip>(*made);
  if (!clip) {
    log::error("screen: " + std::string(className) + " is not a clip");
    return nullptr;
  }
  into->addChild(clip);
  return clip;
}

// ---- "gameselection1" ----

void OuterScreens::screenEntered(int frame) {
  // The parent test makes this run once for each stay on the map: on later frames the map is
  // already off and endLifetime() is not called again. `TGame1` still owns the clip after
  // removeChild(), so it is there for that call and for the next visit.
  if (frame == shell_.frameOfLabel("gameselection1") || !TGame1 || TGame1->parent() != &shell_) return;
  shell_.removeChild(TGame1.get());
  TGame1->endLifetime();
}

void OuterScreens::putMapOn() {
  // When the clip cannot be made, `TGame1` stays null and the next visit to the map tries again.
  if (!TGame1) {
    Result<DisplayObjectPtr> made = shell_.getClass("LevelMapClip");
    if (made) TGame1 = std::dynamic_pointer_cast<MovieClip>(*made);
    else log::error("map: " + made.error());
  }
  if (!TGame1 || TGame1->parent() == &shell_) return;
  TGame1->setName("TGame1");
  // Below the rating prompt's holder, which must cover the map.
  DisplayObject* above = shell_.childByName("RateMc1");
  // Adding the map at the holder's own index moves the holder up by one: with the holder at 5, the
  // map takes 5 and the holder 6, so the prompt is drawn over the map. Without a holder the map
  // goes on top.
  const int at = above ? shell_.childIndex(above) : -1;
  if (at >= 0) shell_.addChildAt(TGame1, static_cast<std::size_t>(at));
  else shell_.addChild(TGame1);
}

void OuterScreens::frameMap() {
  hideOutMc();
  ShellState& state = shell_.state();
  // Must come before RatePanelAppear() below, which looks for the prompt in `RateMc` and would
  // otherwise find the one from the last visit or none.
  RateMc = makeInto("Rate_us", "RateMc1");
  urlstr = "";
  // Once the first map is finished: asked once (the prompt's first face marks it seen and saves).
  if (state.PromoStart && !state.PromoSkipVar1 && !state.NotRated) shell_.RatePanelAppear();
  putMapOn();
  if (TGame1) {
    // A map left on its frame 3 (by a screen change of its own making) would not build again.
    if (TGame1->currentFrame() == 3) TGame1->gotoAndStop(1);
    TGame1->gotoAndStop(3);
  }
  state.TutorialRef = true;
  noteKey(state, SaveRecord::PlayerState, "TutorialRef");
  if (Status s = shell_.SaveData(); !s) log::warn("map: " + s.error());
  menuclicked = false;
}

// ---- "hintPPage" ----

void OuterScreens::HHintFin() { shell_.showScreen("hintPPage"); }

void OuterScreens::frameHowToPlay() {
  hideOutMc();
  story_panel = makeInto("story_panel_mc", "storymc");
  if (!story_panel) return;
  onClick("screen", story_panel->childByName("back_btn"), "story_close", [this] { story_close(); });
  onClick("screen", partAt(*story_panel, {"mcContent", "Contact_us"}), "onShare1", [this] { onShare1(); });
}

void OuterScreens::story_close() {
  shell_.btnSoundFun();
  shell_.showScreen("settingpanel");
}

void OuterScreens::onShare1() {
  shell_.btnSoundFun();
  shell_.openFeedbackMail();
}

// ---- "Promo" ----

void OuterScreens::framePromo() {
  hideOutMc();
  // Once `TutorialVar` is set, as skipPromo() does, no new intro is made; the holder is only
  // cleared of what an earlier visit left in it.
  if (shell_.state().TutorialVar) {
    if (DisplayObject* at = shell_.childByName("promoMc"); at && at->asContainer()) at->asContainer()->removeAllChildren();
    return;
  }
  Start_video = makeInto("promo_panel_mc1", "promoMc");
  if (Start_video) onPress("screen", Start_video->childByName("skipBtn"), "skipPromo", [this] { skipPromo(); });
}

void OuterScreens::skipPromo() {
  shell_.btnSoundFun();
  ShellState& state = shell_.state();
  // Set and saved before the screen changes, so the next entry of "Promo" in this run finds it
  // even if the save fails.
  state.TutorialVar = true;
  noteKey(state, SaveRecord::PlayerState, "TutorialVar");
  if (Status s = shell_.SaveData(); !s) log::warn("intro: " + s.error());
  Start_video = nullptr;
  shell_.showScreen("gameselection1");
}

// Goes on to the map as skipPromo() does, but plays no button sound and leaves `TutorialVar` as it
// was.
void OuterScreens::introEnded() {
  Start_video = nullptr;
  shell_.showScreen("gameselection1");
}

// ---- "news", "profilepanel", "achieve" ----

void OuterScreens::frameNews() {
  hideOutMc();
  shell_.news().enter();
}

void OuterScreens::frameProfile() {
  hideOutMc();
  profilepanels = makeInto("profilepanel_mc", "Pmc1");
}

void OuterScreens::frameAchieve() { hideOutMc(); }

// ---- "settingpanel" ----

void OuterScreens::frameSettings() {
  hideOutMc();
  settingPanels = makeInto("settingPanels_mc", "SMmc1");
  if (settingPanels) settingFun1();
}

// Needs `settingPanels` to be set, since it is dereferenced at once; frameSettings() calls this
// only after the panel has been made.
void OuterScreens::settingFun1() {
  MovieClip& panel = *settingPanels;
  ShellState& state = shell_.state();
  onPress("screen", panel.childByName("quit_it"), "quit_it_fun", [this] { shell_.quit_it_fun(); });
  onPress("screen", panel.childByName("tutorial"), "tutorial", [this] {
    shell_.btnSoundFun();
    shell_.showScreen("hintPPage");
  });
  onPress("screen", panel.childByName("close_btn"), "close_btn", [this] {
    shell_.btnSoundFun();
    shell_.showScreen("title1");
  });
  onPress("screen", panel.childByName("Contact_Us"), "Contact_Us", [this] {
    shell_.btnSoundFun();
    shell_.openFeedbackMail();
  });
  onPress("screen", panel.childByName("rate_mc"), "rate_mc", [this] {
    shell_.btnSoundFun();
    shell_.rateusFun();
  });
  toggle("btnMute", state.effctsound);
  toggle("bgsnd_btn", state.bgsoundon);
}

// The toggle shows frame 2 for on, 1 for off; opening the screen writes its flag into the game
// data and saves.
void OuterScreens::toggle(std::string_view button, bool on) {
  DisplayObject* part = settingPanels->childByName(button);
  showFrame(part, on ? 2 : 1);
  ShellState& state = shell_.state();
  // Any name but `btnMute` is taken for the background sound button, here and in flipToggle(), so
  // a third toggle would need a case in both.
  const char* key = button == "btnMute" ? "effctsound" : "bgsoundon";
  noteKey(state, SaveRecord::GameData, key);
  if (Status s = shell_.storeData1(); !s) log::warn("settings: " + s.error());
  // The name is copied into a string because the listener runs long after this call, when the view
  // may no longer point at anything.
  onPress("screen", part, button, [this, b = std::string(button)] { flipToggle(b); });
}

void OuterScreens::flipToggle(std::string_view button) {
  if (!settingPanels) return;
  DisplayObject* part = settingPanels->childByName(button);
  ShellState& state = shell_.state();
  const bool effects = button == "btnMute";
  // The frame on show decides, not the flag: on frame 2 a press turns the sound off and shows
  // frame 1, on frame 1 it turns it on and shows frame 2. toggle() set the frame from the flag,
  // which keeps the two in step.
  const bool turnOn = frameOf(part) != 2;
  showFrame(part, turnOn ? 2 : 1);
  (effects ? state.effctsound : state.bgsoundon) = turnOn;
  noteKey(state, SaveRecord::GameData, effects ? "effctsound" : "bgsoundon");
  if (Status s = shell_.storeData1(); !s) log::warn("settings: " + s.error());
  // Turning off either of the two toggles calls soundOff(); turning one on starts no sound here.
  if (!turnOn) shell_.soundOff();
}

// ---- "imageBg", "TreasureBg" ----

void OuterScreens::frameImageBg() {
  hideOutMc();
  shell_.showScreen("TreasureBg");
  // The screen built anew shows the chests after the opening; the slide and the reward follow.
  shell_.chestTimers().CoinTakenFun();
}

void OuterScreens::frameTreasure() {
  hideOutMc();
  ShellState& state = shell_.state();
  // Null both when there is no record yet and when the record holds no list under that key; either
  // way the defaults below are used.
  ListPtr savedF = state.sharedobj3 ? state.sharedobj3->get("FArr").asList() : nullptr;
  if (savedF) {
    state.FArr = savedF;
  } else {
    state.FArr = makeList();
    // By default a slot's chest kind is its own number: slot 1 gets frame 1, slot 7 frame 7. Index
    // 0 only holds an empty text so that slots can be used as indexes.
    for (int k = 0; k <= kChestSlots; ++k) state.FArr->push(Value(k == 0 ? Value("") : Value(k)));
  }
  ListPtr savedA = state.sharedobj3 ? state.sharedobj3->get("Arr").asList() : nullptr;
  state.Arr = savedA ? savedA : makeList();
  ChestCount = 0;
  Box = makeInto("Treasure_mc", "Treasure");
  if (!Box) return;
  if (auto* coins = dynamic_cast<TextField*>(partAt(*Box, {"Cmc", "txtCoins"}))) coins->setText(std::to_string(state.totalCoins));
  if (auto* gems = dynamic_cast<TextField*>(partAt(*Box, {"Gmc", "txtGems"}))) gems->setText(std::to_string(state.totalGems));
  // Has to run before the loop below, which reads the visibility of the chests that this call
  // sets.
  placeChests();
  MovieClip& box = *Box;
  for (int g = 1; g <= kActiveSlots; ++g) {
    const std::string n = std::to_string(g);
    auto* chest = box.childByName("b" + n);
    showFrame(chest && chest->asContainer() ? chest->asContainer()->childByName("mc") : nullptr, 1);
    if (state.treaOpen[static_cast<std::size_t>(g)]) {
      showFrame(chest && chest->asContainer() ? chest->asContainer()->childByName("mc") : nullptr, 2);
      setVisibleIfAny(partAt(box, {"b" + n, "textBox"}), false);
    }
    // The mark is the opposite of the chest: shown when the chest is missing or hidden. This loop
    // covers all the active slots, also those past `TotalBox` that placeChests() does not reach;
    // with a `TotalBox` of 2 these are slots 3 and 4.
    setVisibleIfAny(box.childByName("s" + n), chest == nullptr || !chest->visible());
  }
  DisplayObject* notify = box.childByName("cancelNOTIFICATION");
  showFrame(notify, state.NotificationBlocked ? 2 : 1);
  onPress("screen", notify, "blockNotifications", [this] { shell_.chestTimers().blockNotifications(); });
  onPress("screen", box.childByName("close_btn"), "closeFun", [this] { shell_.showScreen("title1"); });
  // Called last, when the chests, lids, marks and buttons of the new `Box` are in place.
  shell_.chestTimers().screenBuilt();
}

// Every slot's chest hidden, then shown where the saved list holds one, at the frame (kind) the
// saved frames give it; the active slots show an empty mark where they hold none.
void OuterScreens::placeChests() {
  ShellState& state = shell_.state();
  MovieClip& box = *Box;
  // One entry more than there are slots, so that a slot number is the index and entry 0 stays
  // unused. Slots without a chest keep the default point.
  homes_.assign(static_cast<std::size_t>(kChestSlots) + 1, Point{});
  // Keeps the loop within the slots that exist: a count of 30 becomes 24, and a negative one
  // becomes 0 and places nothing.
  const int slots = std::clamp(state.TotalBox, 0, kChestSlots);
  for (int i = 1; i <= slots; ++i) {
    const std::string n = std::to_string(i);
    DisplayObject* chest = box.childByName("b" + n);
    setVisibleIfAny(chest, false);
    if (i <= kActiveSlots) {
      setVisibleIfAny(box.childByName("s" + n), false);
      setVisibleIfAny(partAt(box, {"b" + n, "textBox"}), false);
      DisplayObject* video = box.childByName("addbtn" + n);
      setVisibleIfAny(video, false);
      // Wired while the button is still hidden, so showing it later takes no more than making it
      // visible.
      onPress("screen", video, "videoWatched", [this] { shell_.chestTimers().videoWatched(); });
    }
    const auto at = static_cast<std::size_t>(i);
    // Only a saved 1 means that the slot holds a chest; with any other value the chest stays
    // hidden as set above.
    if (state.Arr->at(at).toInt32() == 1 && chest != nullptr) {
      const int kind = state.FArr->at(at).toInt32();
      chest->setVisible(true);
      showFrame(chest, kind >= 1 ? kind : 1);
      homes_[at] = Point{chest->x(), chest->y()};
      // Stores the frame the chest really shows, which can differ from the saved kind: a saved 0
      // is shown as frame 1 and becomes 1 here. The size test is needed because `items` is indexed
      // directly and a saved list may be shorter than the slot count.
      if (at < state.FArr->size()) state.FArr->items[at] = Value(OuterScreens::frameOf(chest));
      // `i` is captured by value, so each chest reports its own slot and not the last one of the
      // loop.
      onPress("screen", chest, "onclickFun", [this, i] { shell_.chestTimers().onclickFun(i); });
    } else if (i <= kActiveSlots) {
      setVisibleIfAny(box.childByName("s" + n), true);
    }
  }
}

}  // namespace bc
