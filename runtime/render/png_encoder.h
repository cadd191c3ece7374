// The bytes of a PNG file for an image, made in one pass for screenshots.
//
// A frame of the placeholder art is mostly flat colour: nearly every pixel repeats the one to its
// left or the one above it. The encoder keeps the rows unfiltered and looks for exactly those two
// repeats, coded with deflate's fixed codes, so a shot costs a fraction of a general-purpose
// compressor's time for a file of about the same size. Opaque images are stored as RGB, others as
// RGBA; any PNG reader gives back the same pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/render/image.h"

namespace bc::render {

// Encodes one image after another, keeping its buffers between them: a run of shots neither
// allocates nor clears a frame's worth of memory for each.
class PngEncoder {
 public:
  // The whole file, signature to end chunk, valid until the next call; empty for an empty image.
  std::span<const std::uint8_t> encode(const Image& image);

 private:
  std::vector<std::uint8_t> rows_;  // the rows as the file stores them, each after its filter byte
  std::vector<std::uint8_t> file_;  // grows to the largest file's bound and stays: used bytes only
};

// The same with buffers of its own.
std::vector<std::uint8_t> encodePng(const Image& image);

}  // namespace bc::render
