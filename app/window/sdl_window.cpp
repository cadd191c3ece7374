/*
 * Shows finished stage frames in an SDL window through one streaming texture of the stage's size.
 * pump() drains the events, turns pointer positions into stage coordinates and hands the input on;
 * present() uploads a frame, and presentAgain() redraws the texture after the window was exposed
 * or resized. open() acquires the parts one by one and the destructor releases those that exist,
 * so a failure halfway needs no cleanup of its own.
 */
#include "app/window/sdl_window.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace bc::app {

// A driver without a display is accepted when SDL_VIDEODRIVER names that very driver. With `dummy`
// both asked for and in use the answer is false; with `offscreen` in use and nothing asked for it
// is true.
bool videoDrawsNowhere() {
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool drawsNowhere = driver == "offscreen" || driver == "dummy";
  return drawsNowhere && !(asked != nullptr && driver == asked);
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const std::string& title, int stageWidth, int stageHeight,
                                                   double scale) {
  if (stageWidth <= 0 || stageHeight <= 0) return fail("window: the stage has no size");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("window: no video: ") + SDL_GetError());
  std::unique_ptr<SdlWindow> w(new SdlWindow());  // from here on, its end quits video again
  if (videoDrawsNowhere()) return fail("window: no display: set DISPLAY, or run with --headless");
  // The scale sets only the window's first size: a stage of 800 by 600 at 1.5 opens at 1200 by
  // 900, while the texture stays 800 by 600.
  int ww = static_cast<int>(std::lround(stageWidth * scale));
  int wh = static_cast<int>(std::lround(stageHeight * scale));
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                SDL_WINDOW_RESIZABLE);
  if (!w->window_) return fail(std::string("window: cannot open: ") + SDL_GetError());
  // The canvas does the drawing; the renderer only stretches the finished frame, so the software
  // renderer is fine wherever no accelerated one exists.
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) return fail(std::string("window: no renderer: ") + SDL_GetError());
  // SDL reads this hint when a texture is created, so it has to be set before the next call.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  w->texture_ =
      SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, stageWidth, stageHeight);
  if (!w->texture_) return fail(std::string("window: no texture: ") + SDL_GetError());
  w->view_ = {stageWidth, stageHeight, ww, wh};
  // No system cursors (some drivers): the pointer keeps whatever it shows.
  w->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (w->arrow_) SDL_SetCursor(w->arrow_);
  // Typed text arrives as text events (the profile's name field).
  SDL_StartTextInput();
  return w;
}

// The texture goes before its renderer and the renderer before its window. Null parts are skipped,
// as after an open() that failed halfway.
SdlWindow::~SdlWindow() {
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// False means the window was asked to close; it returns at once and leaves later events in the
// queue.
bool SdlWindow::pump(WindowInput& input) {
  // Refreshed before any event is handled, so that pointer positions are mapped with the current
  // window size.
  SDL_GetWindowSize(window_, &view_.windowWidth, &view_.windowHeight);
  SDL_Event e;
  double sx = 0, sy = 0;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focusLost();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focusGained();
        // Only noted here, so that many such events in one pump lead to a single redraw after the
        // loop.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          exposed_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        view_.toStage(e.button.x, e.button.y, sx, sy);
        pointerHeld_ = true;
        input.pointerDown(sx, sy);
        break;
      case SDL_MOUSEMOTION:
        view_.toStage(e.motion.x, e.motion.y, sx, sy);
        input.pointerMove(sx, sy);
        break;
      case SDL_MOUSEBUTTONUP:
        // A release without a press seen here is dropped, so each pointerUp has its pointerDown.
        if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld_) break;
        view_.toStage(e.button.x, e.button.y, sx, sy);
        pointerHeld_ = false;
        input.pointerUp(sx, sy);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.backKey();
        // Key repeats are not filtered out, so holding the key calls this again and again.
        if (e.key.keysym.sym == SDLK_BACKSPACE) input.backspace();
        break;
      case SDL_KEYUP:
        input.keyReleased(static_cast<std::uint32_t>(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        input.textTyped(e.text.text);
        break;
      default:
        break;
    }
  }
  // Before the first present() there is nothing to redraw, and the flag stays set.
  if (exposed_ && presentAgain()) exposed_ = false;
  return true;
}

// Empties the whole queue even after a close is found; all other input in it is discarded.
bool SdlWindow::closedAgain() {
  SDL_Event e;
  bool closed = false;
  while (SDL_PollEvent(&e))
    closed = closed || e.type == SDL_QUIT ||
             (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
  return closed;
}

void SdlWindow::waitForEvent(int ms) {
  // With a null event SDL leaves the event in the queue, where the next pump() finds it.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void SdlWindow::showHandCursor(bool hand) {
  if (hand == handShown_) return;
  SDL_Cursor* cursor = hand ? hand_ : arrow_;
  // Returns before handShown_ changes, so the flag keeps matching the cursor that is really set.
  if (cursor == nullptr) return;
  SDL_SetCursor(cursor);
  handShown_ = hand;
}

void SdlWindow::present(const render::Image& frame) {
  // SDL reads a full texture's worth of pixels from the frame, so only one of exactly the stage's
  // size is uploaded. For any other size the texture's earlier contents are shown.
  if (frame.width() == view_.stageWidth && frame.height() == view_.stageHeight)
    SDL_UpdateTexture(texture_, nullptr, frame.data(), frame.pitch());
  framePresented_ = true;
  exposed_ = false;
  presentAgain();
}

bool SdlWindow::presentAgain() {
  if (!framePresented_) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);  // whole window: the aspect-free stretch
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace bc::app
