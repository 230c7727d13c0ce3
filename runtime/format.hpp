// Fixed-width formatted output: numbers right-aligned in fields of fixed
// width, padded with blanks and never with zeros; a value too wide for its
// field fills the field with asterisks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quickwin/trim.hpp"

namespace rt {

// Integer right-aligned in `width` columns.
std::string format_int(std::int64_t value, int width);

// Fixed-point number in `width` columns with `decimals` decimals, rounded to
// nearest (halfway cases away from zero). A leading zero before the decimal
// point is dropped when only that makes the number fit. A negative number
// keeps its sign even when it rounds to zero ("-0.00"); a negative zero
// prints without one. Not-a-number prints as "NaN", infinities as
// "Infinity" or "Inf" with their sign, right-aligned.
std::string format_fixed(double value, int width, int decimals);

// The shortest text that reads back as the same double ("0.33", "1e-08");
// "NaN", "Infinity" and "-Infinity" for the values that are not finite.
std::string format_shortest(double value);

// The text cut or padded with blanks to exactly `length` characters.
std::string pad_right(std::string_view text, std::size_t length);

// The text without its trailing blanks (the window library's helper).
using quickwin::trim_right;

}  // namespace rt
