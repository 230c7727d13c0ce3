// Conversions between doubles and their texts in the C conventions (a point
// before the decimals, no digit grouping), whatever locale the process runs
// in: the window toolkit adopts the user's locale for the C library, but the
// parameter file, the windows and the results file spell numbers one way.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace rt {

// Outcome of reading a decimal number.
enum class DecimalStatus {
  kOk,        // the value, rounded to nearest (an underflow gives a signed zero)
  kOverflow,  // the magnitude exceeds the largest double; the value is an infinity
  kInvalid,   // the text is not a decimal number
};

struct DecimalValue {
  double value = 0.0;
  DecimalStatus status = DecimalStatus::kInvalid;
};

// Reads the whole text as [sign] digits [. digits] [(e|E) [sign] digits] with
// at least one digit before the exponent; infinities, NaNs and hexadecimal
// forms are not decimal numbers. The value is the double nearest to the
// decimal value (ties to even), the one that strtod gives in the C locale.
DecimalValue read_decimal(std::string_view text);

// The text that printf's %.<precision>f (std::chars_format::fixed),
// %.<precision>e (scientific) or %.<precision>g (general) gives in the C
// locale: the exact binary value rounded to `precision` digits, ties to even;
// "inf", "-inf", "nan" or "-nan" for the values that are not finite.
std::string print_double(double value, std::chars_format format, int precision);

}  // namespace rt
