#include "runtime/render/image.h"

#include <algorithm>

namespace bc::render {

void Image::blend(int x, int y, Color c, int coverage) {
  if (!contains(x, y)) return;
  int sa = c.a * std::clamp(coverage, 0, 255) / 255;
  if (sa == 0) return;
  std::uint8_t* p = &pixels_[offset(x, y)];
  if (sa == 255) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = 255;
    return;
  }
  // Source-over on straight alpha: out = src*sa + dst*da*(1-sa), divided by the new alpha.
  int da = p[3];
  int outA = sa + da * (255 - sa) / 255;
  if (outA == 0) return;
  auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da * (255 - sa) / 255) / outA); };
  p[0] = mix(c.r, p[0]);
  p[1] = mix(c.g, p[1]);
  p[2] = mix(c.b, p[2]);
  p[3] = static_cast<std::uint8_t>(outA);
}

void Image::fill(Color c) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

}  // namespace bc::render
