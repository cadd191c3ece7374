#include "app/window/window_front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/window/sdl_window.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/render/font.h"
#include "runtime/render/stage_renderer.h"

namespace bc::app {

namespace {

// The longest the window sleeps between looks at a stop request when nothing else is due.
constexpr double kLongestSleepMs = 100;

class StageInput : public WindowInput {
 public:
  explicit StageInput(Stage& stage) : stage_(stage) {}
  void pointerDown(double x, double y) override { stage_.pointerPress({x, y}); }
  void pointerMove(double x, double y) override {
    moved_ = true;
    stage_.pointerMove({x, y});
  }
  void pointerUp(double x, double y) override { stage_.pointerRelease({x, y}); }
  void backKey() override {
    // BACK's default action, when no listener prevents it, leaves the application.
    if (stage_.application().keyDown(AppKey::Back)) stage_.application().exit();
  }
  void textTyped(const char* utf8) override { stage_.textInput(utf8); }
  void backspace() override { stage_.keyBackspace(); }
  void keyReleased(std::uint32_t keyCode) override { stage_.keyUp(keyCode, 0); }
  void focusLost() override { stage_.application().deactivate(); }
  void focusGained() override { stage_.application().activate(); }

  // Whether the pointer moved since the last call.
  bool takeMoved() { return std::exchange(moved_, false); }

 private:
  Stage& stage_;
  bool moved_ = false;
};

}  // namespace

int runWindow(Stage& stage, Loop& loop, const WindowRun& run) {
  auto window = SdlWindow::open("Brindlecove", static_cast<int>(stage.stageWidth()),
                                static_cast<int>(stage.stageHeight()));
  if (!window) {
    log::error(window.error());
    return 1;
  }
  StageInput input(stage);
  render::Font font;
  render::PictureFont pictures;
  render::StageRenderer renderer(font, pictures);
  std::uint64_t frameSeen = ~std::uint64_t{0};
  std::uint64_t drawnAt = ~std::uint64_t{0};  // the change count of the frame on screen
  while (!stage.application().exitRequested()) {
    if (run.stopRequested && run.stopRequested()) break;
    if (!(*window)->pump(input)) break;
    stage.setWindowSize((*window)->view().windowWidth, (*window)->view().windowHeight);
    loop.runRealtimeStep();
    // Draw after a frame ran (input between frames shows on the next one), and only when the
    // tree changed since the frame on screen: an idle screen costs its frames' work only.
    bool redrawn = false;
    if (loop.frameCount() != frameSeen) {
      frameSeen = loop.frameCount();
      if (DisplayObject::changeCount() != drawnAt) {
        drawnAt = DisplayObject::changeCount();
        (*window)->present(renderer.render(stage));
        redrawn = true;
      }
    }
    if (input.takeMoved() || redrawn) (*window)->showHandCursor(stage.handCursorAtPointer());
    double wait = std::clamp(loop.msUntilNextEvent(), 0.0, kLongestSleepMs);
    (*window)->waitForEvent(static_cast<int>(std::ceil(wait)));
  }
  if (!run.end) return 0;
  return run.end([&window] { return (*window)->closedAgain(); });
}

Status checkDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display: set DISPLAY, or run with --headless");
  if (videoDrawsNowhere()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display: set DISPLAY, or run with --headless");
  }
  // The connection to the display stays open for the window that follows. Closing it and
  // connecting again would leave the display server a moment without this client, and an X server
  // with no client left resets itself, dropping or refusing whoever connects meanwhile.
  return {};
}

void showErrorMessage(const std::string& title, const std::string& message) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
    log::error(title + ": " + message);
}

}  // namespace bc::app
