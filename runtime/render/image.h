// An RGBA image, 8 bits per channel, rows top to bottom, not premultiplied: what the canvas draws
// into, what text is rasterised into and what the PNG writer stores.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/render/color.h"

namespace bc::render {

class Image {
 public:
  Image() = default;
  // Sizes below 0 are taken as 0; the pixels start fully transparent.
  Image(int width, int height)
      : width_(width < 0 ? 0 : width),
        height_(height < 0 ? 0 : height),
        pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}
  // The same, every pixel `c`.
  Image(int width, int height, Color c);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Out-of-range reads give transparent black; out-of-range writes are dropped.
  Color pixel(int x, int y) const {
    if (!contains(x, y)) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
  }
  void setPixel(int x, int y, Color c) {
    if (!contains(x, y)) return;
    std::uint8_t* p = &pixels_[offset(x, y)];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  }
  // Source-over blend of `c` scaled by `coverage` (0..255) onto the pixel.
  void blend(int x, int y, Color c, int coverage = 255);
  // blend() of `c` on each pixel x0..x1-1 of row y (clipped to the image), in one pass: a frame is
  // filled a span at a time.
  void blendSpan(int y, int x0, int x1, Color c);
  // blend() of `count` source pixels (RGBA bytes, straight alpha) on row y from x on, pixel i of the
  // source onto x + i; what falls outside the image is skipped.
  void blendRow(int y, int x, const std::uint8_t* rgba, int count);

  void fill(Color c);

  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* data() { return pixels_.data(); }
  int pitch() const { return width_ * 4; }

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace bc::render
