// The window front end: real time at the stage frame rate, mouse to pointer events, Escape to the
// BACK key, focus to deactivate and activate. Returns the exit code once the window is closed or
// the game asks to exit.
#pragma once

#include <string>

namespace bc {
class Stage;
class Loop;
}  // namespace bc

namespace bc::app {

int runWindow(Stage& stage, Loop& loop);

// A message box over the window (or on its own when there is none); printed when no display.
void showErrorMessage(const std::string& title, const std::string& message);

}  // namespace bc::app
