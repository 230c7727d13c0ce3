#include "runtime/numconv.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rt {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Power of ten of the leading nonzero digit of an unsigned decimal text, the
// exponent saturated: positive for a magnitude above one, negative below.
std::int64_t decimal_order(std::string_view text) {
  constexpr std::int64_t kSaturated = 1'000'000'000;
  std::size_t i = 0;
  std::int64_t integer_digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++integer_digits;
  // Digit k (from 0, integer digits then decimals) stands for 10^(integer_digits - 1 - k).
  std::int64_t order = 0;
  bool nonzero = false;
  std::int64_t k = 0;
  for (const char c : text.substr(0, text.find_first_of("eE"))) {
    if (!is_digit(c)) continue;
    if (c != '0') {
      order = integer_digits - 1 - k;
      nonzero = true;
      break;
    }
    ++k;
  }
  if (!nonzero) return 0;
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return order;
  std::size_t j = e + 1;
  const bool negative = j < text.size() && text[j] == '-';
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  std::int64_t exponent = 0;
  for (; j < text.size() && is_digit(text[j]); ++j) {
    exponent = std::min(exponent * 10 + (text[j] - '0'), kSaturated);
  }
  return order + (negative ? -exponent : exponent);
}

}  // namespace

DecimalValue read_decimal(std::string_view text) {
  // from_chars takes no plus sign, and would take "inf" and "nan".
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !(is_digit(text[0]) || text[0] == '.')) return {};

  double magnitude = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] =
      std::from_chars(text.data(), end, magnitude, std::chars_format::general);
  if (stop != end || error == std::errc::invalid_argument) return {};
  DecimalStatus status = DecimalStatus::kOk;
  if (error == std::errc::result_out_of_range) {
    // Too large for a double, or so small that it rounds to zero.
    if (decimal_order(text) > 0) {
      magnitude = std::numeric_limits<double>::infinity();
      status = DecimalStatus::kOverflow;
    } else {
      magnitude = 0.0;
    }
  }
  // Rounding to nearest is symmetric: the sign applies after it.
  return {negative ? -magnitude : magnitude, status};
}

std::string print_double(double value, std::chars_format format, int precision) {
  precision = std::max(precision, 0);
  // Sign, the 309 integer digits of the largest double, point, decimals and exponent.
  std::string text(static_cast<std::size_t>(precision) + 320, '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

}  // namespace rt
