// The application's version: one decimal number with two places after the point, so that every
// later release compares as a larger number ("1.06" after "1.05", "1.10" after "1.09").
#pragma once

namespace bc {

inline constexpr const char* kAppVersion = "1.00";

}  // namespace bc
