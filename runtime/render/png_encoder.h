// The bytes of a PNG file for an image, made in one pass for screenshots.
//
// A frame of the placeholder art is mostly flat colour: nearly every pixel repeats the one to its
// left or the one above it. The encoder keeps the rows unfiltered and looks for exactly those two
// repeats, coded with deflate's fixed codes, so a shot costs a fraction of a general-purpose
// compressor's time for a file of about the same size. Opaque images are stored as RGB, others as
// RGBA; any PNG reader gives back the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/render/image.h"

namespace bc::render {

// The whole file, signature to end chunk; empty for an empty image.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace bc::render
