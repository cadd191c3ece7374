// Record keys, and the hash of short texts that record indexes and the save encoder's tables use.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace bc {

// A hash of a short text (a record key, a name), cheap where the text is a few words long: the
// bytes are read a word at a time and the words mixed once. Not for anything kept or sent.
inline std::uint64_t textHash(std::string_view s) {
  const std::size_t n = s.size();
  const char* p = s.data();
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n >= 8) {  // the first and the last word (overlapping below 16 bytes), and any between
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);
    for (std::size_t i = 8; i + 8 < n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      a = (a ^ w) * 0x9E3779B97F4A7C15ull;
    }
  } else if (n >= 4) {  // the first and the last four bytes
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, p, 4);
    std::memcpy(&y, p + n - 4, 4);
    a = x;
    b = y;
  } else if (n > 0) {  // the first, middle and last byte: all of them
    a = std::uint64_t{static_cast<unsigned char>(p[0])} | std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
        std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
  }
  std::uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ std::rotl(b * 0xC2B2AE3D27D4EB4Full, 31) ^ n;
  h ^= h >> 33;  // every bit of the words reaches the low bits, which choose a table's slot
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

// A text of up to 15 bytes in the two words a Key holds it in: its bytes, zeros after them, and its
// length in the last byte. Equal texts have equal words, so two are compared as two words.
struct ShortKey {
  static constexpr std::size_t kMax = 15;
  std::uint64_t w0 = 0;
  std::uint64_t w1 = 0;

  // Whether `s` is at most kMax bytes long, and then its words in `out`. Reads only the text's
  // own bytes, a word or two at a time.
  [[gnu::always_inline]] static bool of(std::string_view s, ShortKey& out) {
    const std::size_t n = s.size();
    if (n > kMax) return false;
    const char* p = s.data();
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t w0 = 0;
      std::uint64_t w1 = 0;
      if (n >= 8) {
        std::memcpy(&w0, p, 8);
        if (n > 8) {  // the last word, shifted down past the bytes w0 holds
          std::memcpy(&w1, p + n - 8, 8);
          w1 >>= 8 * (16 - n);
        }
      } else if (n >= 4) {  // the first and the last four bytes, overlapping below 8
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        w0 = x | std::uint64_t{y} << (8 * (n - 4));
      } else if (n > 0) {  // the first, middle and last byte: all of them
        w0 = std::uint64_t{static_cast<unsigned char>(p[0])} |
             std::uint64_t{static_cast<unsigned char>(p[n / 2])} << (8 * (n / 2)) |
             std::uint64_t{static_cast<unsigned char>(p[n - 1])} << (8 * (n - 1));
      }
      out.w0 = w0;
      out.w1 = w1 | std::uint64_t{n} << 56;
    } else {
      unsigned char b[16] = {};
      if (n) std::memcpy(b, p, n);
      b[15] = static_cast<unsigned char>(n);
      std::memcpy(&out.w0, b, 8);
      std::memcpy(&out.w1, b + 8, 8);
    }
    return true;
  }

  // The hash a record's index keeps for a short key.
  std::uint32_t hash() const {
    std::uint64_t h = (w0 * 0x9E3779B97F4A7C15ull) ^ std::rotl(w1 * 0xC2B2AE3D27D4EB4Full, 31);
    h ^= h >> 32;
    h *= 0xFF51AFD7ED558CCDull;
    return static_cast<std::uint32_t>(h >> 32);
  }
  friend bool operator==(const ShortKey& a, const ShortKey& b) { return ((a.w0 ^ b.w0) | (a.w1 ^ b.w1)) == 0; }
};

// A record's key: an immutable text, up to 15 bytes held in place (no allocation, copied as two
// words), longer ones on the heap. Records of the game's files hold thousands of short keys, so a
// key costs a copy of 16 bytes where a string would cost a construction and a copy of its text.
// Equal keys of 15 bytes or fewer are equal as words; `hash()` is computed from those words.
class Key {
 public:
  static constexpr std::size_t kInlineMax = ShortKey::kMax;

  Key() noexcept { std::memset(b_, 0, sizeof b_); }
  Key(std::string_view s) {  // implicit: a key is made from any text it is given as
    std::memset(b_, 0, sizeof b_);
    if (s.size() <= kInlineMax) {
      if (!s.empty()) std::memcpy(b_, s.data(), s.size());
      b_[kTagByte] = static_cast<unsigned char>(s.size());
    } else {
      initHeap(s);
    }
  }
  Key(const char* s) : Key(std::string_view(s)) {}
  Key(const std::string& s) : Key(std::string_view(s)) {}
  Key(const Key& o) {
    if (o.isHeap()) initHeap(o.view());
    else std::memcpy(b_, o.b_, sizeof b_);
  }
  Key(Key&& o) noexcept {
    std::memcpy(b_, o.b_, sizeof b_);
    std::memset(o.b_, 0, sizeof o.b_);
  }
  Key& operator=(const Key& o) {
    if (!isHeap() && !o.isHeap()) std::memcpy(b_, o.b_, sizeof b_);
    else if (this != &o) *this = Key(o);
    return *this;
  }
  Key& operator=(Key&& o) noexcept {
    if (this != &o) {
      release();
      std::memcpy(b_, o.b_, sizeof b_);
      std::memset(o.b_, 0, sizeof o.b_);
    }
    return *this;
  }
  ~Key() { release(); }

  std::size_t size() const {
    if (!isHeap()) return b_[kTagByte];
    std::uint32_t n;
    std::memcpy(&n, b_ + 8, sizeof n);
    return n;
  }
  bool empty() const { return b_[kTagByte] == 0; }  // a key on the heap is longer than kInlineMax
  const char* data() const {
    if (!isHeap()) return reinterpret_cast<const char*>(b_);
    const char* p;
    std::memcpy(&p, b_, sizeof p);
    return p;
  }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }  // implicit: a key reads as its text
  std::string str() const { return std::string(view()); }

  // The hash a record's index keeps: of the two words for a short key, of the text for a long one.
  std::uint32_t hash() const { return isHeap() ? longHash(view()) : shortKey().hash(); }
  // The same hash of a text, without making a key of it.
  static std::uint32_t hashOf(std::string_view s) {
    ShortKey k;
    return ShortKey::of(s, k) ? k.hash() : longHash(s);
  }
  // Whether the key is held in place (kInlineMax bytes or fewer), and then its two words.
  bool isShort() const { return !isHeap(); }
  ShortKey shortKey() const { return {word(0), word(1)}; }

  // Whether the two keys are the same words: equal short keys, or the same heap text (an equal
  // heap text elsewhere compares equal with == only).
  bool sameWords(const Key& o) const { return ((word(0) ^ o.word(0)) | (word(1) ^ o.word(1))) == 0; }

  friend bool operator==(const Key& a, const Key& b) {
    if (a.word(0) == b.word(0) && a.word(1) == b.word(1)) return true;  // same text, or the same heap text
    return a.isHeap() && b.isHeap() && a.view() == b.view();
  }
  friend bool operator==(const Key& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Key& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const Key& a, const std::string& b) { return a.view() == std::string_view(b); }

 private:
  static constexpr std::size_t kTagByte = 15;           // the length of a short key, or kHeapTag
  static constexpr unsigned char kHeapTag = 0xFF;

  bool isHeap() const { return b_[kTagByte] == kHeapTag; }
  std::uint64_t word(int i) const {
    std::uint64_t w;
    std::memcpy(&w, b_ + 8 * i, 8);
    return w;
  }
  static std::uint32_t longHash(std::string_view s) { return static_cast<std::uint32_t>(textHash(s)); }
  void initHeap(std::string_view s);  // b_ is all zero
  void release() noexcept {
    if (isHeap()) delete[] data();
  }

  alignas(8) unsigned char b_[16];
};

std::ostream& operator<<(std::ostream& out, const Key& key);
// A key joins texts as a string would (in messages and names made from it).
std::string operator+(std::string_view a, const Key& b);
std::string operator+(const Key& a, std::string_view b);

}  // namespace bc
