/*
 * Opens one face per pixel size on demand and turns text into white images, cached by size and
 * text. Rendering and measuring both round the size first and then go through `face`, which gives
 * null once `path_` is empty. An empty `path_` is thus the one sign that text is off, whether no
 * file was found, SDL2_ttf did not start or a face failed to open.
 */
#include "runtime/render/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/log.h"
#include "runtime/render/font_file.h"

namespace bc::render {

namespace {

constexpr std::size_t kCacheLimit = 256;

// 2.6 rounds to 3 and is raised to 4; a size that is not finite becomes 12.
int pixelSize(double size) {
  if (!std::isfinite(size)) return 12;
  return std::clamp(static_cast<int>(std::lround(size)), 4, 512);
}

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

std::string Font::findDefault() {
  return findFontFile("BC_FONT", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"});
}

Font::Font(std::string path) : path_(path.empty() ? findDefault() : std::move(path)) {
  if (path_.empty()) {
    log::warn("font: no DejaVu font found; text will not be drawn");
    return;
  }
  if (TTF_Init() != 0) {
    log::warn(std::string("font: SDL2_ttf failed to start: ") + TTF_GetError());
    path_.clear();
    return;
  }
  ttfStarted_ = true;
}

Font::~Font() {
  // Faces read from the mapping, so they close before it is released, and both go before SDL2_ttf
  // shuts down.
  cache_.clear();
  faces_.clear();
  file_.reset();
  if (ttfStarted_) TTF_Quit();
}

Font::Face* Font::face(int px) {
  if (path_.empty()) return nullptr;
  auto it = faces_.find(px);
  if (it != faces_.end()) return it->second.get();
  auto f = std::make_unique<Face>();
  if (!file_) file_ = std::make_unique<FontFileMap>(path_);
  SDL_RWops* stream = file_->open();
  // The 1 hands the stream to SDL2_ttf, which frees it with the font or on failure.
  f->font = stream ? TTF_OpenFontRW(stream, 1, px) : TTF_OpenFont(path_.c_str(), px);
  if (!f->font) {
    log::warn("font: cannot open " + path_ + ": " + TTF_GetError());
    // One failure turns text off for every size, even those already open, so the warning is not
    // repeated each frame.
    path_.clear();
    return nullptr;
  }
  return faces_.emplace(px, std::move(f)).first->second.get();
}

const Image* Font::render(std::string_view text, double size) {
  int px = pixelSize(size);
  Face* f = face(px);
  if (!f || text.empty()) return nullptr;
  auto key = std::make_pair(px, std::string(text));
  if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
  // Adding to the map moves no image; this clearing, at the 257th distinct entry, is what
  // invalidates pointers returned earlier.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  SDL_Color white{255, 255, 255, 255};
  Image img = takeSurface(TTF_RenderUTF8_Blended(f->font, key.second.c_str(), white));
  if (img.empty()) return nullptr;
  return &cache_.emplace(std::move(key), std::move(img)).first->second;
}

TextSize Font::measure(std::string_view text, double size) {
  Face* f = face(pixelSize(size));
  if (!f) return {};
  int w = 0, h = 0;
  if (text.empty()) return {0, TTF_FontHeight(f->font)};
  if (TTF_SizeUTF8(f->font, std::string(text).c_str(), &w, &h) != 0) return {};
  return {w, h};
}

int Font::lineHeight(double size) {
  Face* f = face(pixelSize(size));
  return f ? TTF_FontLineSkip(f->font) : 0;
}

}  // namespace bc::render
