// The level map `LevelMapClip`, the outer clip's `TGame1` on its screen "gameselection1": the
// screen from which every level is entered.
//
// Frames: 1 idle while a level runs; 2 the control room (map buttons `map1`, `map2`, `Homebtn1`);
// 3 the map views, built afresh on every entry (the sections panel of the first map, the strip of
// levels 1-45, map 2 with levels 46-101 under its lock cover, the background); 4 back to the
// control room. The views are made by class name through the host's `getClass` from the LEVELS
// panel package; the map's own symbol "LevelMapClip" places the holders they go in.
//
// What the outer clip does with it:
// - Makes it with `getClass("LevelMapClip")`, keeps it on "gameselection1", and sends it to frame 3
//   each time that screen is shown, and before each of `gameneter`, `gameneter1`, `gameneter2`.
//   A goto to the frame already shown runs no script: the map's own ways out (a level entered, Home,
//   the control room) leave it on frame 1 or 2, but a screen change the map does not make (the BACK
//   key, a popup's screen) leaves it on frame 3, and the shell then sends it to frame 1 first.
// - Implements `LevelMapHost` (the map finds it among its ancestors) or hands one in with `setHost`.
#pragma once

#include <memory>

#include "panels/level_map/level_map_host.h"
#include "runtime/display/movie_clip.h"
#include "runtime/scroller/touch_scroller.h"
#include "runtime/value.h"

namespace bc {

class LevelMapClip : public MovieClip {
 public:
  // Taps on level buttons are taken from this long after a build of the map views.
  static constexpr double kStartDelayMs = 500;
  // The visible area of map 2.
  static constexpr double kMap2Width = 800;
  static constexpr double kMap2Height = 375;

  LevelMapClip();
  ~LevelMapClip() override;

  // The host the map works for; without one it looks for it among its ancestors.
  void setHost(LevelMapHost* host) { host_ = host; }
  LevelMapHost* host() const;

  // ---- operations the outer clip calls (each after sending the map to frame 3) ----
  // Level 45's Next button: the sections panel while `ssst` is 45 or less; else map 2, with the
  // rating prompt when the first map is finished and the prompt was neither answered nor shown.
  void gameneter();
  // The first showing of map 2 after the first map was finished (`GameCompleted1` false).
  void gameneter1();
  void gameneter2();

  // ---- map fields ----
  int mapStr = 0;          // the view the next build shows: 1 sections panel, 2 map 2, 0 default
  bool startFin = false;   // level buttons take taps only while true
  int st = 0;              // the level last tapped
  double frame = 0;        // the frame its button showed
  ListPtr placeArray;      // "" then the strip's x for sections 1-10
  // The views of the current build (null before the first build, or when one could not be made).
  std::shared_ptr<MovieClip> ControlRoom;     // "ControlRm_mc"
  std::shared_ptr<MovieClip> gallery_items1;  // sections panel "levels_panel_mc1"
  std::shared_ptr<MovieClip> LevelPanel;      // level strip "Level_mc1"
  std::shared_ptr<MovieClip> gallery_items2;  // map 2 "levels_panel_mc"
  std::shared_ptr<MovieClip> LevelBG;         // "Levels_bg_mc"
  // The map-2 scroller of the current build; null before the first build.
  TouchScroller* scroller() const { return scroller_.get(); }

 protected:
  void onSymbolApplied() override;

 private:
  void frameIdle();
  void frameControlRoom();
  void frameBuild();
  void frameBackToControlRoom();

  void mapButtonPressed(int map);
  void controlRoomSkip();
  bool makeViews();
  void wireTutorial();
  void wireCover();
  void wirePromotions();
  void setUpScroller();
  void showView(int view);
  void showSections();
  void sectionTapped(int section);
  void refreshStrip();
  void refreshMap2();
  void takeLevelTaps(int level);
  void levelTapped(int level, MovieClip* button);
  void home();
  void mapSkip();
  void showMap2Only();
  bool coverShown() const;
  void save(std::string_view key);
  void saveFile();
  MovieClip* section(int k) const;
  MovieClip* levelButton(int level) const;

  LevelMapHost* host_ = nullptr;
  std::unique_ptr<TouchScroller> scroller_;
  std::string stageKey_;  // key of this map's listeners on the stage
  unsigned buildCount_ = 0;  // builds of the map views so far (a late timer of an earlier one is void)
};

}  // namespace bc
