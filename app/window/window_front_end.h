// The window front end: real time at the stage frame rate, mouse to pointer events, Escape to the
// BACK key, focus to deactivate and activate, the hand cursor over objects that ask for it. A frame
// is drawn only when the display tree changed since the last one shown.
#pragma once

#include <functional>
#include <string>

#include "runtime/result.h"

namespace bc {
class Stage;
class Loop;
}  // namespace bc

namespace bc::app {

struct WindowRun {
  // A stop signal came: the run ends as if the window had been closed.
  std::function<bool()> stopRequested;
  // The run ends (the window was closed, a stop signal, the game's own exit). `closedAgain` says
  // whether the player has closed the window again since; returns the exit code.
  std::function<int(const std::function<bool()>& closedAgain)> end;
};

// Runs until the window is closed, a stop is requested or the game asks to exit; then `run.end`.
int runWindow(Stage& stage, Loop& loop, const WindowRun& run);

// Whether a window can be shown: SDL's offscreen and dummy video drivers draw nowhere, and are
// taken only when SDL_VIDEODRIVER names them. The error is what to tell the player. When a window
// can be shown, video stays initialised (and the display connected) for the process.
Status checkDisplay();

// A message box over the window (or on its own when there is none); printed when no display.
void showErrorMessage(const std::string& title, const std::string& message);

}  // namespace bc::app
