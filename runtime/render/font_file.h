// What the text and the picture fonts share: finding a font file and copying what SDL2_ttf drew.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "runtime/render/image.h"

struct SDL_RWops;
struct SDL_Surface;

namespace bc::render {

// The file named by the environment variable `env` when it exists, else the first of `candidates` that
// exists; empty when none does.
std::string findFontFile(const char* env, std::initializer_list<const char*> candidates);

// A font file mapped read-only into memory: FreeType reads a glyph from it without a seek and a read
// of the file each time, and every size of the font shares the one mapping.
class FontFileMap {
 public:
  // Nothing mapped when the file cannot be opened or mapped; `open()` then gives null.
  explicit FontFileMap(const std::string& path);
  ~FontFileMap();
  FontFileMap(const FontFileMap&) = delete;
  FontFileMap& operator=(const FontFileMap&) = delete;

  bool mapped() const { return data_ != nullptr; }
  // The mapped bytes (null and 0 when unmapped), for a reader of our own over the same file.
  const unsigned char* bytes() const { return static_cast<const unsigned char*>(data_); }
  std::size_t size() const { return size_; }
  // A new stream over the mapped bytes, for TTF_OpenFontRW (which may free it); null when unmapped.
  // The mapping must outlive every font opened from it.
  SDL_RWops* open() const;

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

// A rendered surface as an RGBA image, freeing the surface; an empty image for a null surface or
// one that cannot be converted.
Image takeSurface(SDL_Surface* surface);

}  // namespace bc::render
