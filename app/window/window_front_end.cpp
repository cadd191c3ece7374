#include "app/window/window_front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/window/sdl_window.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/render/font.h"
#include "runtime/render/stage_renderer.h"

namespace bc::app {

namespace {

class StageInput : public WindowInput {
 public:
  explicit StageInput(Stage& stage) : stage_(stage) {}
  void pointerDown(double x, double y) override { stage_.pointerPress({x, y}); }
  void pointerMove(double x, double y) override { stage_.pointerMove({x, y}); }
  void pointerUp(double x, double y) override { stage_.pointerRelease({x, y}); }
  void backKey() override {
    // BACK's default action, when no listener prevents it, leaves the application.
    if (stage_.application().keyDown(AppKey::Back)) stage_.application().exit();
  }
  void focusLost() override { stage_.application().deactivate(); }
  void focusGained() override { stage_.application().activate(); }

 private:
  Stage& stage_;
};

}  // namespace

int runWindow(Stage& stage, Loop& loop) {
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
  std::uint64_t shown = ~std::uint64_t{0};
  while (!stage.application().exitRequested()) {
    if (!(*window)->pump(input)) break;
    stage.setWindowSize((*window)->view().windowWidth, (*window)->view().windowHeight);
    loop.runRealtimeStep();
    // Redraw after a frame ran (input between frames shows on the next one).
    if (loop.frameCount() != shown) {
      shown = loop.frameCount();
      (*window)->present(renderer.render(stage));
    }
    double wait = std::clamp(loop.msUntilNextEvent(), 0.0, 10.0);
    SDL_Delay(static_cast<Uint32>(wait));
  }
  return 0;
}

void showErrorMessage(const std::string& title, const std::string& message) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
    log::error(title + ": " + message);
}

}  // namespace bc::app
