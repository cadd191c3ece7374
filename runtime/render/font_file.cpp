/*
 * Finds a font file, maps it for SDL2_ttf to read through streams, and copies rendered surfaces
 * into images. A failed step gives an empty path, a null stream or an empty image instead of
 * throwing, so callers test the result.
 */
#include "runtime/render/font_file.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <cstdint>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace bc::render {

std::string findFontFile(const char* env, std::initializer_list<const char*> candidates) {
  std::error_code ec;
  // With `ec` passed, a path that cannot be checked counts as absent instead of throwing.
  if (const char* named = std::getenv(env); named && *named && std::filesystem::exists(named, ec)) return named;
  for (const char* c : candidates) {
    if (std::filesystem::exists(c, ec)) return c;
  }
  return {};
}

FontFileMap::FontFileMap(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  // An empty file cannot be mapped, and the upper bound lets `open` pass the size as an int.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT32_MAX) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      data_ = p;
      size_ = static_cast<std::size_t>(st.st_size);
    }
  }
  ::close(fd);
}

FontFileMap::~FontFileMap() {
  if (data_) ::munmap(data_, size_);
}

SDL_RWops* FontFileMap::open() const {
  return data_ ? SDL_RWFromConstMem(data_, static_cast<int>(size_)) : nullptr;
}

Image takeSurface(SDL_Surface* surface) {
  if (!surface) return {};
  // RGBA32 puts the bytes in r, g, b, a order on any endianness, as `Image` stores them.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!conv) return {};
  Image img(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch;
    // Copied row by row, since the surface's pitch may include padding.
    std::copy(row, row + conv->w * 4, img.data() + static_cast<std::ptrdiff_t>(y) * img.pitch());
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return img;
}

}  // namespace bc::render
