// What the shared object and the shell's popups need of the outer clip `GameShell`.
//
// The shared object `CommonCode` keeps the shell as `rootAccess`, and the popups (message, rating,
// chest-got) reach it from inside the display tree: `GameShell` is the outer clip and implements
// this interface, so a popup finds it among its ancestors (`shellOf`). Nothing here knows the
// shell's type, which lets the popups and the shared object be built and tested without it.
//
// Operation names are the shell's own. Each one is what a button or a level's view asks for; the
// shell decides how it is carried out (dialogs, saves, screens).
#pragma once

#include <functional>
#include <string_view>

#include "runtime/result.h"

namespace bc {

class DisplayObject;
class Loop;
class ShellState;
class TweenEngine;

// The answer of a paid-help dialog: true after payment, false when the player closed it.
using PaidHelpCallback = std::function<void(bool)>;

class ShellAccess {
 public:
  virtual ~ShellAccess() = default;

  // ---- state and services ----
  // The game-wide fields, read and written in place by their own names.
  virtual ShellState& state() = 0;
  // The tweens of the shell's loop (item flights of the levels, the popups' slides).
  virtual TweenEngine& tweens() = 0;
  // The shell's loop: its clock runs the panels' scrollers.
  virtual Loop& loop() = 0;
  // Whether a level package is attached and being played (between its attach and `MainMenu`).
  virtual bool levelAttached() const = 0;

  // ---- level flow and screens ----
  // Leaves the level being played: back to the level map, or the title while `MenuVar` is set.
  virtual void MainMenu() = 0;
  // Sends the outer clip to the screen of that frame label ("TreasureBg", "title1", ...).
  virtual void showScreen(std::string_view label) = 0;
  // Sends the attached level's engine to its completion frame.
  virtual void levelSkip_Main() = 0;

  // The first-run intro reached its last frame: the shell drops it and shows the level map.
  virtual void introEnded() = 0;
  // The promotion after the first map reached its last frame: the shell drops it.
  virtual void promotionEnded() = 0;

  // ---- saving ----
  // Writes the player-state record `sharedobj3` whole to its file.
  virtual Status SaveData() = 0;

  // ---- sound ----
  // Plays the sound class of that name once, while effects are on and `keySound` is false.
  virtual void Playsound1(std::string_view name) = 0;

  // ---- economy: earning and paid help ----
  virtual void gameearn_reset() = 0;   // the earn-coins panel, coin side
  virtual void gameearn_reset1() = 0;  // the earn-coins panel, gem side
  virtual void walkthroughFun(int level) = 0;
  virtual void deductSkiplevelkeys(int code, PaidHelpCallback callback) = 0;
  virtual void deductSkipPuzzleCoins(int level, int puzzle, PaidHelpCallback callback) = 0;
  virtual void deductHintPuzzleCoins(int level, int puzzle, PaidHelpCallback callback) = 0;
  virtual void skippuzzlefun(int level, int puzzle) = 0;
  // Hides the chest-got popup `TreGet` and its `Box`, and puts `Box` back at y 0.
  virtual void BoxFalse() = 0;

  // ---- rating ----
  virtual void rateusFun() = 0;       // the store rating page, from a level or the settings
  virtual void Ratingfun1() = 0;      // opens the store rating page when the service is supported
  virtual void RateApp() = 0;         // the rating prompt again, on its frame 2
  virtual void CloseRatepanel() = 0;  // the rating prompt again, on its frame 3
};

// The shell that `object` lives under: the nearest ancestor (or the object itself) that is a
// `ShellAccess`, else the shared object's `rootAccess`; null when there is neither.
ShellAccess* shellOf(const DisplayObject& object);

}  // namespace bc
