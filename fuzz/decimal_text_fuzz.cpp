// The numbers of server documents (the version, the news version, the promotion's change number
// and display count) arrive as any text: reading one gives a number or none, and a comparison of
// two gives an answer, for any bytes, and a number read back compares equal to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/platform/decimal_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = size / 2;
  const std::string_view a = text.substr(0, cut);
  const std::string_view b = text.substr(cut);
  if (auto n = bc::decimalNumber(a); n && (*n < 0 || bc::decimalLess(a, a))) std::abort();
  if (bc::decimalLess(a, b) && bc::decimalLess(b, a)) std::abort();
  return 0;
}
