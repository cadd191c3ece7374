// bc-xwin: what the window test needs of the X server beyond xdotool's clicks.
//   bc-xwin close WINDOW                      ask the window to close, as a window manager does
//                                             (WM_DELETE_WINDOW)
//   bc-xwin await WINDOW PNG X Y SECONDS      wait until the window shows, around stage point X Y,
//                                             what the picture PNG shows there (exit 1 on timeout)
//   bc-xwin shot WINDOW FILE.png              write what the window shows (for a failed test)
//   bc-xwin cursor                            print the shape of the pointer now (width, height,
//                                             hot spot and a checksum of its pixels)
// WINDOW is a window id as xdotool prints it.
// Before the X headers, which define Status as a macro.
#include "runtime/render/png_file.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kBox = 2;         // the compared box reaches this far around the point
constexpr int kTolerance = 6;   // per colour channel
constexpr int kSameInARow = 2;  // looks in a row that must match: a tween passing by is not it

int usage() {
  std::fprintf(stderr, "usage: bc-xwin close WINDOW | await WINDOW PNG X Y SECONDS | cursor\n");
  return 2;
}

int closeWindow(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  if (XSendEvent(d, w, False, NoEventMask, &e) == 0) return 1;
  XSync(d, False);
  return 0;
}

bool near(int a, int b) { return std::abs(a - b) <= kTolerance; }

// Whether the window's pixels around (x, y) are the picture's; `seen` gets the window's centre.
bool matches(Display* d, Window w, const bc::render::Image& picture, int x, int y, unsigned long& seen) {
  XImage* shown = XGetImage(d, w, x - kBox, y - kBox, 2 * kBox + 1, 2 * kBox + 1, AllPlanes, ZPixmap);
  if (shown == nullptr) return false;
  bool same = true;
  for (int dy = -kBox; dy <= kBox; ++dy) {
    for (int dx = -kBox; dx <= kBox; ++dx) {
      const unsigned long p = XGetPixel(shown, dx + kBox, dy + kBox);
      if (dx == 0 && dy == 0) seen = p;
      const auto want = picture.pixel(x + dx, y + dy);
      const int r = static_cast<int>((p & shown->red_mask) >> 16);
      const int g = static_cast<int>((p & shown->green_mask) >> 8);
      const int b = static_cast<int>(p & shown->blue_mask);
      if (!near(r, want.r) || !near(g, want.g) || !near(b, want.b)) same = false;
    }
  }
  XDestroyImage(shown);
  return same;
}

// The X server reports errors of a window that went away asynchronously; treat them as no match.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

int await(Display* d, Window w, const std::string& png, int x, int y, double seconds) {
  auto picture = bc::render::readPng(png);
  if (!picture) {
    std::fprintf(stderr, "bc-xwin: %s\n", picture.error().c_str());
    return 2;
  }
  if (!picture->contains(x - kBox, y - kBox) || !picture->contains(x + kBox, y + kBox)) {
    std::fprintf(stderr, "bc-xwin: %d %d lies outside %s\n", x, y, png.c_str());
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int inARow = 0;
  unsigned long seen = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    inARow = matches(d, w, *picture, x, y, seen) ? inARow + 1 : 0;
    if (inARow >= kSameInARow) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const auto want = picture->pixel(x, y);
  std::fprintf(stderr, "bc-xwin: after %.0f s the window shows #%06lx at %d %d, not #%02x%02x%02x as in %s\n",
               seconds, seen & 0xFFFFFF, x, y, want.r, want.g, want.b, png.c_str());
  return 1;
}

int shot(Display* d, Window w, const std::string& path) {
  XWindowAttributes a{};
  if (XGetWindowAttributes(d, w, &a) == 0) return 1;
  XImage* shown = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                            ZPixmap);
  if (shown == nullptr) return 1;
  bc::render::Image picture(a.width, a.height);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(shown, x, y);
      picture.setPixel(x, y, {static_cast<std::uint8_t>((p & shown->red_mask) >> 16),
                              static_cast<std::uint8_t>((p & shown->green_mask) >> 8),
                              static_cast<std::uint8_t>(p & shown->blue_mask), 255});
    }
  }
  XDestroyImage(shown);
  if (auto written = bc::render::writePng(path, picture); !written) {
    std::fprintf(stderr, "bc-xwin: %s\n", written.error().c_str());
    return 1;
  }
  return 0;
}

int cursor(Display* d) {
  int event = 0, error = 0;
  if (!XFixesQueryExtension(d, &event, &error)) {
    std::fprintf(stderr, "bc-xwin: the X server has no XFIXES\n");
    return 2;
  }
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (c == nullptr) return 1;
  std::uint64_t sum = 1469598103934665603ull;
  for (int i = 0; i < c->width * c->height; ++i) sum = (sum ^ (c->pixels[i] & 0xFFFFFFFFul)) * 1099511628211ull;
  std::printf("%dx%d hot %d,%d %016llx\n", c->width, c->height, c->xhot, c->yhot, static_cast<unsigned long long>(sum));
  XFree(c);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "bc-xwin: cannot open the display\n");
    return 2;
  }
  int result = 2;
  if (command == "close" && argc == 3) {
    result = closeWindow(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  } else if (command == "await" && argc == 7) {
    result = await(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), argv[3], std::atoi(argv[4]),
                   std::atoi(argv[5]), std::atof(argv[6]));
  } else if (command == "shot" && argc == 4) {
    result = shot(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), argv[3]);
  } else if (command == "cursor" && argc == 2) {
    result = cursor(d);
  } else {
    usage();
  }
  XCloseDisplay(d);
  return result;
}
