// The window front end: real time at the stage frame rate, mouse to pointer events, Escape to the
// BACK key, focus to deactivate and activate. Returns the exit code once the window is closed or
// the game asks to exit.
#pragma once

namespace bc {
class Stage;
class Loop;
}  // namespace bc

namespace bc::app {

int runWindow(Stage& stage, Loop& loop);

}  // namespace bc::app
