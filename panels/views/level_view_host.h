// What the common in-level views need of the level they sit in.
//
// The views (title buttons, saved-game popup, instructions button, heads-up display, settings
// panel, pause overlay, completion screen) are made by class name and placed on the level's
// engine clip or into its holders. The engine clip implements this interface; a view finds it
// among its ancestors (`levelViewHostOf`), so the views are built and tested without the engine.
//
// Everything else the views do goes through the shared object `CommonCode` (pause flag of the
// level clock, sound flags, the shell's bridges).
#pragma once

#include <string_view>

namespace bc {

class DisplayObject;
class PauseUI;

class LevelViewHost {
 public:
  virtual ~LevelViewHost() = default;

  // Shows the play frame "game": a continued game resumes its restored state, a new one starts
  // from the state the title left (continue button, saved-game popup, instructions button).
  virtual void gotoGame() = 0;
  // Plays the level's sound `name` (its class `name` + "_2") once, only while effects are on.
  virtual void playsound(std::string_view name) = 0;
  // Stops every sound of the application (the pause).
  virtual void soundoff() = 0;
  // Starts the music loop while music is on, stops it otherwise (the music toggle).
  virtual void gamesound() = 0;
  // The paid level skip from the settings panel (only offered while a shell attached the level).
  virtual void skiplevelAction() = 0;
  // The level's pause overlay, made once on the play frame; null before.
  virtual PauseUI* pauseOverlay() = 0;
};

// The level that `object` sits in: the nearest ancestor (or the object itself) that is a
// `LevelViewHost`; null when there is none.
LevelViewHost* levelViewHostOf(const DisplayObject& object);

}  // namespace bc
