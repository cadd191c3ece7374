// The platform backend of the window front end: an SDL2 window, its input mapped to the game's
// events, and the canvas image shown stretched over the whole window.
#pragma once

#include <cstdint>

#include <memory>
#include <string>

#include "app/window/stage_view.h"
#include "runtime/render/image.h"
#include "runtime/result.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace bc::app {

// What the window reports, already in stage coordinates.
class WindowInput {
 public:
  virtual ~WindowInput() = default;
  virtual void pointerDown(double x, double y) = 0;
  virtual void pointerMove(double x, double y) = 0;
  virtual void pointerUp(double x, double y) = 0;
  virtual void backKey() = 0;
  // The keyboard's typing, for the input field that has the focus.
  virtual void textTyped(const char* utf8) = 0;
  virtual void backspace() = 0;
  virtual void keyReleased(std::uint32_t keyCode) = 0;
  virtual void focusLost() = 0;
  virtual void focusGained() = 0;
};

// Whether the video driver SDL started draws nowhere a player could see (its offscreen and dummy
// drivers) without SDL_VIDEODRIVER naming it. Video must be initialised.
bool videoDrawsNowhere();

class SdlWindow {
 public:
  // Opens a resizable window of `scale` times the stage size.
  static Result<std::unique_ptr<SdlWindow>> open(const std::string& title, int stageWidth, int stageHeight,
                                                 double scale = 1.0);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Hands every waiting event to `input`; false once the window was closed. A window uncovered or
  // resized shows its last frame again.
  bool pump(WindowInput& input);
  // Takes every waiting event without acting on it; true when one of them closes the window.
  bool closedAgain();
  // Sleeps until an event arrives or `ms` have passed.
  void waitForEvent(int ms);
  // Shows a frame of the stage size, stretched over the window.
  void present(const render::Image& frame);
  // Shows the last frame again (the window was uncovered or resized); false when there is none.
  bool presentAgain();
  // The system's hand cursor, or the arrow.
  void showHandCursor(bool hand);

  const StageView& view() const { return view_; }

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  StageView view_;
  bool pointerHeld_ = false;
  bool handShown_ = false;
  bool framePresented_ = false;
  bool exposed_ = false;
};

}  // namespace bc::app
