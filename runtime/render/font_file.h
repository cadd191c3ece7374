// What the text and the picture fonts share: finding a font file and copying what SDL2_ttf drew.
#pragma once

#include <initializer_list>
#include <string>

#include "runtime/render/image.h"

struct SDL_Surface;

namespace bc::render {

// The file named by the environment variable `env` when it exists, else the first of `candidates` that
// exists; empty when none does.
std::string findFontFile(const char* env, std::initializer_list<const char*> candidates);

// A rendered surface as an RGBA image, freeing the surface; an empty image for a null surface or
// one that cannot be converted.
Image takeSurface(SDL_Surface* surface);

}  // namespace bc::render
