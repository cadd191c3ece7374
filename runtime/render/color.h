// Colours of the placeholder art: 0xRRGGBB from the symbol libraries plus an alpha.
#pragma once

#include <cstdint>

namespace bc::render {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  static Color rgb(std::uint32_t rgb, double alpha = 1.0) {
    double clamped = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>(clamped * 255.0 + 0.5)};
  }
  std::uint32_t rgbValue() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
  bool operator==(const Color&) const = default;
};

}  // namespace bc::render
