// What the level map (`LevelMapClip`, panels/level_map/level_map_clip.h) needs of the outer clip
// `GameShell`.
//
// The map reads and writes the game-wide fields in place (`state()`): `ssst`, `LevelSelect`,
// `GameEnter`, the tutorial flags, `GameCompleted1`/`GameCompleted2`, `NotRated`, `PromoSkipVar1`,
// the open flags `isWaitingTimeRemove_level` and the completion map `sharedobj.data`. A field it
// saves it also copies into the player-state record `sharedobj3` itself, then calls `SaveData`.
// Everything else it reaches through this interface.
//
// How the shell holds the map: the map is its `TGame1`, made with `getClass("LevelMapClip")` once
// the LEVELS panel package has loaded and kept on the screen "gameselection1". The map finds its
// host among its ancestors (the outer clip implements this interface), or is given one with
// `LevelMapClip::setHost`. Each time the shell shows "gameselection1" it sends the map to frame 3;
// it calls `gameneter`, `gameneter1` and `gameneter2` as the map's header says.
//
// Signatures shared with `ShellAccess` (`state`, `showScreen`, `SaveData`), with `CompletionHost`
// (`btnSoundFun`, `getClass`, `moreGamesLinks`, `openInBrowser`) and with `LevelHost`
// (`GameLoadfun`) are the same, so one override in the shell serves every interface.
#pragma once

#include <string_view>

#include "runtime/display/display_object.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class Loop;
class ShellState;

class LevelMapHost {
 public:
  virtual ~LevelMapHost() = default;

  // ---- state and services ----
  // The game-wide fields, read and written in place by their own names.
  virtual ShellState& state() = 0;
  // The loop whose clock runs the map's timers and the map-2 scroller's glide.
  virtual Loop& loop() = 0;
  // True while the map is being shown on the way back from a level (the level just left is
  // `ssst`); the shell clears it once the map has been built.
  virtual bool menuclicked() const = 0;

  // ---- sound, class lookup, saving ----
  // The click sound of the shell's buttons.
  virtual void btnSoundFun() = 0;
  // A new object of the class of that name from the shell's class domain ("ControlRm_mc", ...);
  // an error when no loaded package and no registered class knows the name.
  virtual Result<DisplayObjectPtr> getClass(std::string_view name) const = 0;
  // Writes the player-state record `sharedobj3` whole to its file. A failure is reported by the
  // shell and the map goes on.
  virtual Status SaveData() = 0;

  // ---- level flow and screens ----
  // Enters the level `ssst` (the shell shows its loading screen and loads the level's package).
  virtual void GameLoadfun() = 0;
  // Sends the outer clip to the screen of that frame label (the map uses "title1").
  virtual void showScreen(std::string_view label) = 0;

  // ---- messages and rating ----
  // The message popup `MissionGet` made visible, on its frame 5: the level is locked.
  virtual void levelUnlockPop() = 0;
  // The message popup `MissionGet` made visible, on its frame 4: map 2 is locked.
  virtual void LevelPopup() = 0;
  // The rating prompt on its first face.
  virtual void RatePanelAppear() = 0;

  // ---- cross-promotion ----
  // The store pages of the maker's other games, `linkArr1`: "" then the addresses (settings).
  virtual ListPtr moreGamesLinks() const = 0;
  // Opens an address in the system browser, in a new window.
  virtual void openInBrowser(std::string_view url) = 0;
  // The analytics event of a tap on a cross-promotion tile, with the selected level and the tile's
  // label; nothing when analytics is not supported.
  virtual void GAnalytics_MoreGamesClicked(int level, std::string_view label) = 0;
};

}  // namespace bc
