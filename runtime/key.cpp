/*
 * Holds the heap side of long keys, and the printing and joining of keys as text.
 */
#include "runtime/key.h"

#include <ostream>
#include <stdexcept>

namespace bc {

// The pointer goes at the start, the length at byte 8 and the tag last, where isHeap() looks; a
// failed allocation throws before the tag is set.
void Key::initHeap(std::string_view s) {
  // The length is stored in 32 bits.
  if (s.size() > 0xFFFFFFFFu) throw std::length_error("a record key longer than 4 GiB");
  char* p = new char[s.size()];
  std::memcpy(p, s.data(), s.size());
  const auto n = static_cast<std::uint32_t>(s.size());
  std::memcpy(b_, &p, sizeof p);
  std::memcpy(b_ + 8, &n, sizeof n);
  b_[kTagByte] = kHeapTag;
}

std::ostream& operator<<(std::ostream& out, const Key& key) { return out << key.view(); }

namespace {
std::string joinTexts(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a).append(b);
  return out;
}
}  // namespace

std::string operator+(std::string_view a, const Key& b) { return joinTexts(a, b.view()); }
std::string operator+(const Key& a, std::string_view b) { return joinTexts(a.view(), b); }

}  // namespace bc
