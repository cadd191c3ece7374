// What the wallet and the daily missions need of the outer clip `GameShell`.
//
// The economy's state lives in `ShellState` and its timers run on the shell's `Loop`; everything
// else it reaches through this interface: the two save writers, the shell's current screen, the
// displays it writes into and the shared object of the attached level. `GameShell` implements it;
// the economy's tests implement it with a fake. Every display getter may answer null (the screen
// that holds it is not built, or no level is attached): the economy then leaves that display alone
// and goes on with the rest.
//
// `SaveData()` and `levelAttached()` have the same signatures as in `ShellAccess`
// (panels/shell_access.h), and `btnSoundFun()` and `openInBrowser()` as in `LevelMapHost`
// (panels/level_map/level_map_host.h), so one override in the shell serves both interfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "panels/popups/sliding_popup.h"
#include "runtime/display/display_container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/result.h"

namespace bc {

class CommonCode;

class EconomyHost {
 public:
  virtual ~EconomyHost() = default;

  // ---- saving ----
  // Writes the player-state record `sharedobj3` whole to its file (the record already holds every
  // key the economy changed; the writer adds "tcoin" and "totalGems" itself).
  virtual Status SaveData() = 0;
  // Writes the game-data record `SaveObj` whole to its file, without a level state object.
  virtual Status storeData1() = 0;

  // ---- screens ----
  // The number of the shell's current frame: 1 and 2 are the logo and the preloader, 3 is
  // "title1", and every later screen has a higher number. The earn panel exists from 3 on.
  virtual int shellFrame() const = 0;

  // ---- level ----
  // A level package is attached (the level holder `MC` has a child).
  virtual bool levelAttached() const = 0;
  // The shared object `CommonCode` handed to levels; null before the common package made it.
  virtual CommonCode* commonCode() = 0;
  // The current frame label of the attached level's engine clip ("cong" on its completion
  // screen); "" with no level attached.
  virtual std::string levelEngineLabel() const = 0;

  // ---- displays (each null when not built) ----
  // The earn-coins panel `mcEarnCoins` (children `Cmc`, `Gmc`, `Hmc`, `Smc`, `Wmc`,
  // `convert_panel` with `CCmc`, and `freepanel` with the day clock texts `Ttxt1`..`Ttxt3`).
  virtual std::shared_ptr<DisplayContainer> earnPanel() = 0;
  // The heads-up display `mcGamePlayUI` of the attached level's engine (children `coinT`, `gemT`,
  // `vmc`).
  virtual std::shared_ptr<DisplayContainer> levelHud() = 0;
  // The mission list `UIDaily`; its content panel holds the day clock texts `Ttxt1`..`Ttxt3`.
  virtual std::shared_ptr<MovieClip> missionList() = 0;
  // The message popup `MissionGet` (a `Mission_mc`), hidden until a message slides it in.
  virtual std::shared_ptr<SlidingPopup> messagePopup() = 0;

  // ---- paid help and earning ----
  // The root of the attached level package; empty with no level attached. A paid help keeps the
  // one that asked for it and acts only while that very level is still attached.
  virtual std::weak_ptr<DisplayObject> attachedLevel() const = 0;
  // The attached level engine's `recall_Supfun` (its idle hint timer starts again).
  virtual void recall_Supfun() = 0;
  // The click sound of the shell's buttons.
  virtual void btnSoundFun() = 0;
  // Opens `url` in a new browser window ("_blank"); an empty address opens nothing.
  virtual void openInBrowser(std::string_view url) = 0;
  // One analytics event of a level: `category`, "Level" + n, "LevelNum" + n, n, and `extra`.
  virtual void levelEvent(std::string_view category, int level, std::optional<std::int64_t> extra) = 0;
  // The rewarded video: shown when one is ready, else loaded and shown once loaded. Its reward
  // comes back through `EarnCoins::doWatchVideoAction`.
  virtual void displayIncentivizedAd() = 0;
  // The game share: its first tap signs in to the social client, a finished share pays the
  // one-time reward (the shell's social share).
  virtual void postFun() = 0;
  // The earn panel was closed: the level map, shown with map 2 on its frame 2, goes to frame 3.
  virtual void earnPanelClosed() = 0;
  // While a conversion of coins to gems plays, the outer clip and everything on it (screens,
  // panels, the attached level) take no pointer input.
  virtual void blockPointerInput(bool blocked) = 0;
};

}  // namespace bc
