#include "runtime/render/png_encoder.h"

#include <zlib.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace bc::render {

namespace {

// A deflate code as it goes into the stream: `count` bits, first bit lowest.
struct DeflateBits {
  std::uint32_t bits = 0;
  int count = 0;
};

constexpr std::size_t kDeflateMaxMatch = 258;
constexpr std::size_t kDeflateMinMatch = 3;
constexpr std::size_t kDeflateWindow = 32768;

std::uint32_t reversedBits(std::uint32_t code, int count) {
  std::uint32_t out = 0;
  for (int i = 0; i < count; ++i, code >>= 1) out = (out << 1) | (code & 1);
  return out;
}

// The fixed literal/length code of a symbol (0-287), bit-reversed: Huffman codes are sent from
// their top bit.
DeflateBits fixedLiteralCode(int symbol) {
  if (symbol < 144) return {reversedBits(0x30u + static_cast<std::uint32_t>(symbol), 8), 8};
  if (symbol < 256) return {reversedBits(0x190u + static_cast<std::uint32_t>(symbol - 144), 9), 9};
  if (symbol < 280) return {reversedBits(static_cast<std::uint32_t>(symbol - 256), 7), 7};
  return {reversedBits(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8), 8};
}

struct DeflateTables {
  std::array<DeflateBits, 256> literal;
  std::array<DeflateBits, kDeflateMaxMatch + 1> length;  // code and extra bits of a match length
  DeflateBits endOfBlock;
};

const DeflateTables& deflateTables() {
  static const DeflateTables tables = [] {
    static constexpr int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    DeflateTables t;
    for (int s = 0; s < 256; ++s) t.literal[static_cast<std::size_t>(s)] = fixedLiteralCode(s);
    t.endOfBlock = fixedLiteralCode(256);
    for (int len = static_cast<int>(kDeflateMinMatch); len <= static_cast<int>(kDeflateMaxMatch); ++len) {
      int i = 28;
      while (kBase[i] > len) --i;
      DeflateBits code = fixedLiteralCode(257 + i);
      code.bits |= static_cast<std::uint32_t>(len - kBase[i]) << code.count;
      code.count += kExtra[i];
      t.length[static_cast<std::size_t>(len)] = code;
    }
    return t;
  }();
  return tables;
}

// The fixed distance code of a distance (1-32768) with its extra bits.
DeflateBits fixedDistanceCode(std::size_t distance) {
  static constexpr int kBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static constexpr int kExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  const int d = static_cast<int>(distance);
  int i = 29;
  while (kBase[i] > d) --i;
  DeflateBits code{reversedBits(static_cast<std::uint32_t>(i), 5), 5};
  code.bits |= static_cast<std::uint32_t>(d - kBase[i]) << 5;
  code.count += kExtra[i];
  return code;
}

// Bits into a buffer sized for the worst case beforehand, first bit lowest.
class DeflateBitSink {
 public:
  explicit DeflateBitSink(std::uint8_t* out) : out_(out) {}
  void put(DeflateBits b) {
    acc_ |= static_cast<std::uint64_t>(b.bits) << count_;
    count_ += b.count;
    if (count_ >= 32) {
      const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(acc_), static_cast<std::uint8_t>(acc_ >> 8),
                                     static_cast<std::uint8_t>(acc_ >> 16), static_cast<std::uint8_t>(acc_ >> 24)};
      std::memcpy(out_ + size_, bytes, 4);
      size_ += 4;
      acc_ >>= 32;
      count_ -= 32;
    }
  }
  // Pads the last byte; returns the bytes written.
  std::size_t finish() {
    for (; count_ > 0; count_ -= 8, acc_ >>= 8) out_[size_++] = static_cast<std::uint8_t>(acc_);
    count_ = 0;
    return size_;
  }

 private:
  std::uint8_t* out_;
  std::size_t size_ = 0;
  std::uint64_t acc_ = 0;
  int count_ = 0;
};

// How many bytes from `a` on repeat those from `b` on, at most `limit`.
std::size_t repeatLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k + 16 <= limit; k += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
    const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
    if (same != 0xFFFF) return k + static_cast<std::size_t>(std::countr_one(same));
  }
#endif
  for (; k + 8 <= limit; k += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + k, 8);
    std::memcpy(&y, b + k, 8);
    if (x != y) {
      const std::uint64_t diff = x ^ y;
      if constexpr (std::endian::native == std::endian::little) return k + static_cast<std::size_t>(std::countr_zero(diff)) / 8;
      else return k + static_cast<std::size_t>(std::countl_zero(diff)) / 8;
    }
  }
  while (k < limit && a[k] == b[k]) ++k;
  return k;
}

// The stream's checksum (Adler-32: the bytes' running sum and the sum of those sums). zlib's own
// adds a byte at a time, a tenth of a shot; with SSE2 (every x86-64) sixteen bytes are added a
// step: their plain sum by psadbw, their share of the sum of sums (16 - j times byte j) by pmaddwd,
// in blocks of at most 1,024 steps, short enough that no 32-bit lane can overflow.
std::uint32_t streamChecksum(const std::uint8_t* p, std::size_t n) {
#if defined(__SSE2__)
  constexpr std::uint64_t kModulus = 65521;
  constexpr std::size_t kBlockSteps = 1024;
  const __m128i zero = _mm_setzero_si128();
  const __m128i weightsLow = _mm_set_epi16(9, 10, 11, 12, 13, 14, 15, 16);  // bytes 0-7, the last lane first
  const __m128i weightsHigh = _mm_set_epi16(1, 2, 3, 4, 5, 6, 7, 8);        // bytes 8-15
  auto total = [](__m128i v) {
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    return std::uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
  };
  std::uint64_t s1 = 1, s2 = 0;
  while (n >= 16) {
    const std::size_t steps = std::min(n / 16, kBlockSteps);
    // The bytes' sum so far, the sum of that sum before each step, the weighted sums of the steps.
    __m128i sums = zero, earlier = zero, weighted = zero;
    for (std::size_t k = 0; k < steps; ++k, p += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      earlier = _mm_add_epi32(earlier, sums);
      sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsLow));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsHigh));
    }
    s2 = (s2 + 16 * steps * s1 + 16 * total(earlier) + total(weighted)) % kModulus;
    s1 = (s1 + total(sums)) % kModulus;
    n -= steps * 16;
  }
  for (; n > 0; --n, ++p) {
    s1 += *p;
    s2 += s1;
  }
  return static_cast<std::uint32_t>(((s2 % kModulus) << 16) | (s1 % kModulus));
#else
  return static_cast<std::uint32_t>(adler32_z(adler32(0, nullptr, 0), p, n));
#endif
}

// A zlib stream of `raw` in one block of fixed codes, each position either a literal or a repeat
// at one of the two distances (0: not used), the longer one.
std::size_t deflateRepeats(const std::uint8_t* raw, std::size_t n, std::size_t nearDistance, std::size_t farDistance,
                           std::uint8_t* out) {
  const DeflateTables& t = deflateTables();
  out[0] = 0x78;  // deflate, 32 KiB window
  out[1] = 0x01;  // no dictionary, fastest; (0x78 * 256 + 0x01) % 31 == 0
  DeflateBitSink sink(out + 2);
  sink.put({0x3, 3});  // the last block, fixed codes
  const DeflateBits nearCode = nearDistance ? fixedDistanceCode(nearDistance) : DeflateBits{};
  const DeflateBits farCode = farDistance ? fixedDistanceCode(farDistance) : DeflateBits{};
  std::size_t i = 0;
  while (i < n) {
    const std::size_t limit = std::min(kDeflateMaxMatch, n - i);
    // A repeat shorter than three bytes is not coded, and most positions that start none fail on
    // their first bytes: those are compared here before the repeat is measured.
    auto repeatAt = [&](std::size_t back) -> std::size_t {
      const std::uint8_t* from = raw + i - back;
      if (limit < kDeflateMinMatch || raw[i] != from[0] || raw[i + 1] != from[1] || raw[i + 2] != from[2]) return 0;
      return repeatLength(raw + i, from, limit);
    };
    std::size_t best = 0;
    DeflateBits distance;
    if (farDistance && i >= farDistance) {
      best = repeatAt(farDistance);
      distance = farCode;
    }
    if (best < limit && nearDistance && i >= nearDistance) {
      const std::size_t len = repeatAt(nearDistance);
      if (len > best) {
        best = len;
        distance = nearCode;
      }
    }
    if (best >= kDeflateMinMatch) {
      sink.put(t.length[best]);
      sink.put(distance);
      i += best;
    } else {
      sink.put(t.literal[raw[i]]);
      ++i;
    }
  }
  sink.put(t.endOfBlock);
  std::size_t size = 2 + sink.finish();
  const std::uint32_t check = streamChecksum(raw, n);
  for (int shift = 24; shift >= 0; shift -= 8) out[size++] = static_cast<std::uint8_t>(check >> shift);
  return size;
}

void putBigEndian(std::uint8_t* out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}

// Writes a chunk's length, type and checksum around the `length` data bytes that stand at
// `at + 8`; returns where the next chunk starts.
std::size_t closeChunk(std::uint8_t* at, const char* type, std::size_t length) {
  putBigEndian(at, static_cast<std::uint32_t>(length));
  std::memcpy(at + 4, type, 4);
  putBigEndian(at + 8 + length,
               static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), at + 4, static_cast<uInt>(length + 4))));
  return 12 + length;
}

// RGBA pixels as RGB, two at a time as one 64-bit word where the machine stores its low byte first;
// writes up to two bytes past the `width` * 3 it fills. Returns the AND of the pixels' alphas.
std::uint8_t dropAlpha(const std::uint8_t* src, std::size_t width, std::uint8_t* out) {
  std::size_t x = 0;
#if defined(__SSE2__)
  // Four pixels a step, each 64-bit half packed as above; the second half's six bytes are stored
  // over the two the first half leaves free.
  const __m128i lowColour = _mm_set1_epi64x(0xFFFFFF), highColour = _mm_set1_epi64x(0xFFFFFF000000);
  __m128i all = _mm_set1_epi32(-1);
  for (; x + 4 <= width; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
    all = _mm_and_si128(all, four);
    const __m128i packed =
        _mm_or_si128(_mm_and_si128(four, lowColour), _mm_and_si128(_mm_srli_epi64(four, 8), highColour));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 3), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 3 + 6), _mm_srli_si128(packed, 8));
  }
  alignas(16) std::uint8_t lanes[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
  std::uint8_t alpha = lanes[3] & lanes[7] & lanes[11] & lanes[15];
#else
  std::uint64_t all = ~std::uint64_t{0};
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 2 <= width; x += 2) {
      std::uint64_t two;
      std::memcpy(&two, src + x * 4, 8);
      all &= two;
      const std::uint64_t packed = (two & 0xFFFFFFu) | ((two >> 8) & 0xFFFFFF000000u);
      std::memcpy(out + x * 3, &packed, 8);
    }
  }
  std::uint8_t alpha = static_cast<std::uint8_t>((all >> 24) & (all >> 56));
#endif
  for (; x < width; ++x) {
    std::memcpy(out + x * 3, src + x * 4, 3);
    alpha &= src[x * 4 + 3];
  }
  return alpha;
}

constexpr std::size_t kPngHeadSize = 8 + 12 + 13 + 8;  // signature, IHDR, the IDAT's length and type
constexpr std::size_t kPngTailSize = 4 + 12;          // the IDAT's checksum, IEND

}  // namespace

std::span<const std::uint8_t> PngEncoder::encode(const Image& image) {
  if (image.empty()) return {};
  const auto width = static_cast<std::size_t>(image.width());
  const auto height = static_cast<std::size_t>(image.height());
  const std::uint8_t* pixels = image.data();
  // A frame is opaque: it is stored as RGB in the same pass that finds so. Any other image is
  // stored again as RGBA.
  std::size_t channels = 3;
  std::size_t stride = width * 3 + 1;  // each row starts with its filter byte: none
  rows_.resize(stride * height + 8);   // the last row's last pixel pair may write two bytes past it
  std::uint8_t alpha = 255;
  for (std::size_t y = 0; y < height && alpha == 255; ++y) {
    rows_[y * stride] = 0;
    alpha &= dropAlpha(pixels + y * width * 4, width, &rows_[y * stride + 1]);
  }
  const bool opaque = alpha == 255;
  if (!opaque) {
    channels = 4;
    stride = width * 4 + 1;
    rows_.resize(stride * height);
    for (std::size_t y = 0; y < height; ++y) {
      rows_[y * stride] = 0;
      std::memcpy(&rows_[y * stride + 1], pixels + y * width * 4, width * 4);
    }
  }
  const std::size_t n = stride * height;

  // Nine bits a byte at worst (a literal above 143), plus the stream's own header and checksum.
  const std::size_t bound = kPngHeadSize + n + n / 8 + 64 + kPngTailSize;
  if (file_.size() < bound) file_.resize(bound);
  std::uint8_t* out = file_.data();
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::memcpy(out, kSignature, 8);
  std::uint8_t* header = out + 8 + 8;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;                 // bits per channel
  header[9] = opaque ? 2 : 6;    // RGB or RGBA
  header[10] = 0;                // deflate
  header[11] = 0;                // adaptive filtering
  header[12] = 0;                // no interlace
  std::size_t size = 8 + closeChunk(out + 8, "IHDR", 13);
  const std::size_t farDistance = stride <= kDeflateWindow ? stride : 0;  // the pixel above
  const std::size_t data = deflateRepeats(rows_.data(), n, channels, farDistance, out + size + 8);
  size += closeChunk(out + size, "IDAT", data);
  size += closeChunk(out + size, "IEND", 0);
  return {file_.data(), size};
}

std::vector<std::uint8_t> encodePng(const Image& image) {
  PngEncoder encoder;
  std::span<const std::uint8_t> bytes = encoder.encode(image);
  return {bytes.begin(), bytes.end()};
}

}  // namespace bc::render
