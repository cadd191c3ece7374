// What the completion record (progress/level_completion.h) needs of the outer clip `GameShell`.
//
// The record itself works on `ShellState`; everything else it reaches through this interface: the
// shell's sounds, its class lookup, the views of the attached level's completion screen, the
// missions and chests of the economy, the rating prompt, the games service, analytics and the
// player-state writer. `GameShell` implements it; the completion tests implement it with a fake
// that records every call in order.
//
// Every view getter may answer null (no level attached, or the view is not built): the record then
// leaves that view alone and still records the completion. Signatures shared with `ShellAccess`
// and `EconomyHost` (`SaveData`, `levelAttached`, `Playsound1`) and with the shell's own class
// lookup (`getClass`) are the same, so one override in the shell serves every interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/display_container.h"
#include "runtime/display/display_object.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class CompletionHost {
 public:
  virtual ~CompletionHost() = default;

  // ---- sound ----
  // Plays the sound class of that name once, while effects are on and `keySound` is false.
  virtual void Playsound1(std::string_view name) = 0;
  // The click sound of the shell's buttons ("arrowsnd" through `Playsound1`).
  virtual void btnSoundFun() = 0;
  // Stops every sound playing anywhere in the application.
  virtual void soundOff() = 0;

  // ---- class lookup ----
  // A new object of the class of that name from the shell's class domain; an error when no loaded
  // package and no registered class knows the name.
  virtual Result<DisplayObjectPtr> getClass(std::string_view name) const = 0;

  // ---- the attached level ----
  // A level package is attached (the level holder `MC` has a child).
  virtual bool levelAttached() const = 0;
  // The attached level lets go of its in-progress record: the level root's `bbj` becomes a new
  // empty record and the engine's save object `sharedobj` holds no `data`. Called only while a
  // level is attached.
  virtual void dropLevelRecord() = 0;
  // The completion view `mcGameCong` of the attached level's engine (children `next_btn` and the
  // strip holder `mccs`); null when no level is attached or the view is not built.
  virtual std::shared_ptr<DisplayContainer> completionView() = 0;

  // ---- shell views and links ----
  // The shell's promotion holder `promoMc1`; null when the shell has none on screen.
  virtual std::shared_ptr<DisplayContainer> promoHolder() = 0;
  // The links of the more-games strip, `linkArr1`: "" then the five addresses (settings).
  virtual ListPtr moreGamesLinks() const = 0;
  // Opens an address in the system browser, in a new window ("_blank").
  virtual void openInBrowser(std::string_view url) = 0;

  // ---- missions and chests (the economy's daily missions; the chest award) ----
  // The completion tests of the played level's use marks (missions 4, 30, 10, 25, 26, then 14 or
  // 21); called before the marks are cleared, never for a paid level skip.
  virtual void completionTests() = 0;
  // The finished-level check (missions 3, 20, 24); never for a paid level skip.
  virtual void TimecheckArr() = 0;
  // The help-use check: at most one mission per call.
  virtual void AchievementFun() = 0;
  // The chest award for the count of finished levels `G_count`; called while it is 60 or less.
  virtual void TresureFun() = 0;

  // ---- rating, games service, analytics ----
  // The rating prompt on its first face.
  virtual void RateAppearIn5() = 0;
  // When the games service is supported: loads the leaderboards, submits `score` (the star sum)
  // and loads the scores back. Nothing when it is not supported.
  virtual void submitScore(std::int32_t score) = 0;
  // The completion event of level `level`; nothing when analytics is not supported.
  virtual void GAnalytics_Leve_Completed(int level) = 0;

  // ---- saving ----
  // Writes the player-state record `sharedobj3` whole to its file (it already holds every key the
  // completion changed). A failure is reported and the game goes on.
  virtual Status SaveData() = 0;
};

}  // namespace bc
