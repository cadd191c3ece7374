// The screens of the outer clip after the title: the level map "gameselection1", how to play
// "hintPPage", the first-run intro "Promo", "news", "profilepanel", the settings "settingpanel",
// "imageBg" (on at once to the chests), the chests "TreasureBg" and "achieve". Each visit makes
// the screen's panel anew in its holder on the outer clip; every frame but the title hides the
// out-now holder `OutMc`.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/geometry.h"

#include "runtime/display/movie_clip.h"
#include "runtime/value.h"

namespace bc {

class GameShell;

class OuterScreens {
 public:
  // The section finals of the first map and the chest levels (index 0 unused).
  static constexpr std::array<int, 11> GameArray = {0, 5, 10, 15, 19, 23, 27, 32, 37, 42, 45};
  static constexpr int kChestSlots = 24;
  // The slots with an empty mark, a countdown, a video button and a lid.
  static constexpr int kActiveSlots = 4;

  explicit OuterScreens(GameShell& shell);

  // Frame scripts.
  void frameMap();
  void frameHowToPlay();
  void framePromo();
  void frameNews();
  void frameProfile();
  void frameSettings();
  void frameImageBg();
  void frameTreasure();
  void frameAchieve();

  void HHintFin();
  void story_close();
  void onShare1();
  void skipPromo();
  void introEnded();
  void settingFun1();

  // Called as the outer clip enters any frame: the map stands on the outer clip only on its
  // screen, and leaving it ends what the map scheduled and listened to, as for every screen's
  // content.
  void screenEntered(int frame);

  // The level map of "gameselection1" (made once, kept for the run), the outer clip's instance
  // `TGame1` while that screen shows.
  std::shared_ptr<MovieClip> TGame1;
  std::shared_ptr<MovieClip> RateMc, story_panel, Start_video, profilepanels, settingPanels, Box;
  ListPtr TreArray;  // "" then the chest levels 4, 8, ..., 96
  int ChestCount = 0;
  bool menuclicked = false;
  std::string urlstr;
  // The home position (`dx`, `dy`) of each slot's chest, by slot.
  std::vector<Point> homes_;

 private:
  // A new panel of that class in the holder, which is emptied first; null (logged) when either
  // is missing.
  std::shared_ptr<MovieClip> makeInto(std::string_view className, std::string_view holder);
  void toggle(std::string_view button, bool GameShellFlag);
  void flipToggle(std::string_view button);
  void hideOutMc();
  void putMapOn();
  void placeChests();
  static int frameOf(DisplayObject* part);

  GameShell& shell_;
};

}  // namespace bc
