#include "runtime/render/font_file.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace bc::render {

std::string findFontFile(const char* env, std::initializer_list<const char*> candidates) {
  std::error_code ec;
  if (const char* named = std::getenv(env); named && *named && std::filesystem::exists(named, ec)) return named;
  for (const char* c : candidates) {
    if (std::filesystem::exists(c, ec)) return c;
  }
  return {};
}

Image takeSurface(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!conv) return {};
  Image img(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch;
    std::copy(row, row + conv->w * 4, img.data() + static_cast<std::ptrdiff_t>(y) * img.pitch());
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return img;
}

}  // namespace bc::render
