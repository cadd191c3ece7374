#include "runtime/render/image.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bc::render {

namespace {

// Two pixels at a time: eight channel bytes, widened to 16 bits for the products, one vector
// register of any machine with 128-bit vectors.
using PixelBytes2 = std::uint8_t __attribute__((vector_size(8)));
using PixelWords2 = std::uint16_t __attribute__((vector_size(16)));
#if !defined(__SSE2__)
// Eight at a time for a span of one colour. Kept inside one function: as an argument, a vector of
// this size would be passed differently by builds with and without wider vector registers.
using PixelBytes8 = std::uint8_t __attribute__((vector_size(32)));
using PixelWords8 = std::uint16_t __attribute__((vector_size(64)));
#endif

// Source-over on straight alpha, the one formula every blend uses: out = src*sa + dst*da*(1-sa),
// divided by the new alpha, in integers.
inline void blendPixelOver(std::uint8_t* p, int r, int g, int b, int sa) {
  if (sa == 0) return;
  if (sa == 255) {
    p[0] = static_cast<std::uint8_t>(r);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(b);
    p[3] = 255;
    return;
  }
  int da = p[3];
  int outA = sa + da * (255 - sa) / 255;
  if (outA == 0) return;
  auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da * (255 - sa) / 255) / outA); };
  p[0] = mix(r, p[0]);
  p[1] = mix(g, p[1]);
  p[2] = mix(b, p[2]);
  p[3] = static_cast<std::uint8_t>(outA);
}

// Over an opaque pixel the formula above stays opaque and each channel becomes
// (s*sa + d*(255-sa)) / 255 exactly; (v + 1 + (v >> 8)) >> 8 is that division for every v up to
// 255 * 255.
inline PixelWords2 divideBy255(PixelWords2 v) { return (v + 1 + (v >> 8)) >> 8; }

inline bool opaquePixels2(const std::uint8_t* p) { return (p[3] & p[7]) == 255; }

// Eight pixels a store: a span of a frame is at most a row, too short for a library fill to pay for
// its set-up.
void fillPixels(std::uint8_t* p, std::size_t count, Color c) {
  const std::uint8_t one[4] = {c.r, c.g, c.b, c.a};
  std::uint8_t eight[32];
  for (std::size_t k = 0; k < 32; k += 4) std::memcpy(eight + k, one, 4);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(p + i * 4, eight, 32);
  for (; i < count; ++i) std::memcpy(p + i * 4, one, 4);
}

}  // namespace

Image::Image(int width, int height, Color c)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  fill(c);
}

void Image::blend(int x, int y, Color c, int coverage) {
  if (!contains(x, y)) return;
  int sa = c.a * std::clamp(coverage, 0, 255) / 255;
  blendPixelOver(&pixels_[offset(x, y)], c.r, c.g, c.b, sa);
}

void Image::blendSpan(int y, int x0, int x1, Color c) {
  if (y < 0 || y >= height_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x0 >= x1 || c.a == 0) return;
  std::uint8_t* p = &pixels_[offset(x0, y)];
  const auto count = static_cast<std::size_t>(x1 - x0);
  if (c.a == 255) {
    fillPixels(p, count, c);
    return;
  }
  const int sa = c.a;
  const auto inv = static_cast<std::uint16_t>(255 - sa);
  std::size_t i = 0;
#if defined(__SSE2__)
  // Eight opaque pixels a step (a frame is opaque throughout), in 16-bit lanes: the colour's share
  // plus the pixel's, then the division by 255 as a multiply-high, floor(v / 255) being
  // (v * 0x8081) >> 23 for every v of 16 bits. The eight alphas are tested in one comparison.
  auto lane = [](int v) { return static_cast<short>(static_cast<std::uint16_t>(v)); };
  const __m128i share = _mm_set_epi16(lane(255 * sa), lane(c.b * sa), lane(c.g * sa), lane(c.r * sa),
                                      lane(255 * sa), lane(c.b * sa), lane(c.g * sa), lane(c.r * sa));
  const __m128i keep = _mm_set1_epi16(lane(inv)), reciprocal = _mm_set1_epi16(lane(0x8081));
  const __m128i zero = _mm_setzero_si128(), colourBytes = _mm_set1_epi32(0x00FFFFFF), ones = _mm_set1_epi32(-1);
  auto over = [&](__m128i pixels) {
    auto half = [&](__m128i words) {
      return _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(share, _mm_mullo_epi16(words, keep)), reciprocal), 7);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(pixels, zero)), half(_mm_unpackhi_epi8(pixels, zero)));
  };
  for (; i + 8 <= count; i += 8, p += 32) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i alphas = _mm_or_si128(_mm_and_si128(first, second), colourBytes);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, ones)) != 0xFFFF) {
      for (int k = 0; k < 32; k += 4) blendPixelOver(p + k, c.r, c.g, c.b, sa);
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), over(first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), over(second));
  }
#else
  // The colour's share of each channel, for eight pixels: the divisions by 255 are done in 16-bit
  // lanes, a block of eight opaque pixels at a time (a frame is opaque throughout).
  PixelWords8 src{};
  for (int k = 0; k < 32; k += 4) {
    src[k] = static_cast<std::uint16_t>(c.r * sa);
    src[k + 1] = static_cast<std::uint16_t>(c.g * sa);
    src[k + 2] = static_cast<std::uint16_t>(c.b * sa);
    src[k + 3] = static_cast<std::uint16_t>(255 * sa);
  }
  for (; i + 8 <= count; i += 8, p += 32) {
    if ((p[3] & p[7] & p[11] & p[15] & p[19] & p[23] & p[27] & p[31]) != 255) {
      for (int k = 0; k < 32; k += 4) blendPixelOver(p + k, c.r, c.g, c.b, sa);
      continue;
    }
    PixelBytes8 d;
    std::memcpy(&d, p, 32);
    PixelWords8 v = src + __builtin_convertvector(d, PixelWords8) * inv;
    v = (v + 1 + (v >> 8)) >> 8;  // divideBy255, lane by lane
    const PixelBytes8 out = __builtin_convertvector(v, PixelBytes8);
    std::memcpy(p, &out, 32);
  }
#endif
  for (; i < count; ++i, p += 4) blendPixelOver(p, c.r, c.g, c.b, sa);
}

void Image::blendRow(int y, int x, const std::uint8_t* rgba, int count) {
  if (y < 0 || y >= height_ || count <= 0) return;
  int from = std::max(0, -x);
  int to = std::min(count, width_ - x);
  if (from >= to) return;
  std::uint8_t* p = &pixels_[offset(x + from, y)];
  const std::uint8_t* s = rgba + static_cast<std::size_t>(from) * 4;
  const auto n = static_cast<std::size_t>(to - from);
  const PixelBytes2 opaque = {0, 0, 0, 255, 0, 0, 0, 255};
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2, p += 8, s += 8) {
    if ((s[3] | s[7]) == 0) continue;  // the clear margins of glyphs and pictures
    if (!opaquePixels2(p)) {
      blendPixelOver(p, s[0], s[1], s[2], s[3]);
      blendPixelOver(p + 4, s[4], s[5], s[6], s[7]);
      continue;
    }
    PixelBytes2 src8, dst8;
    std::memcpy(&src8, s, 8);
    std::memcpy(&dst8, p, 8);
    PixelWords2 alpha = __builtin_convertvector(__builtin_shufflevector(src8, src8, 3, 3, 3, 3, 7, 7, 7, 7), PixelWords2);
    PixelWords2 mixed = __builtin_convertvector(src8, PixelWords2) * alpha +
                        __builtin_convertvector(dst8, PixelWords2) * (255 - alpha);
    // Opaque stays opaque: the alpha lane's own sum is no alpha.
    PixelBytes2 out = __builtin_convertvector(divideBy255(mixed), PixelBytes2) | opaque;
    std::memcpy(p, &out, 8);
  }
  if (i < n) blendPixelOver(p, s[0], s[1], s[2], s[3]);
}

void Image::fill(Color c) { fillPixels(pixels_.data(), pixels_.size() / 4, c); }

}  // namespace bc::render
