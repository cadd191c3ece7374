// Numbers that server documents and the application's version carry as text: decimal digits with
// at most one point ("5", "1.10", ".5"). Anything else (blanks, signs, exponents, "1.2.3", words)
// is not a number, so a comparison with it is false.
#pragma once

#include <optional>
#include <string_view>

namespace bc {

std::optional<double> decimalNumber(std::string_view text);

// `a` < `b`, both read as decimal numbers; false when either is not one.
bool decimalLess(std::string_view a, std::string_view b);

}  // namespace bc
