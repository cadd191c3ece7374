/*
 * Reads decimal text strictly: a scan settles the form, then `from_chars` converts it and must use
 * up the whole text.
 */
#include "shell/platform/decimal_text.h"

#include <charconv>

namespace bc {

std::optional<double> decimalNumber(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Compares by value, not by version parts: "1.10" is 1.1, so it is less than "1.9".
bool decimalLess(std::string_view a, std::string_view b) {
  const std::optional<double> x = decimalNumber(a);
  const std::optional<double> y = decimalNumber(b);
  return x && y && *x < *y;
}

}  // namespace bc
