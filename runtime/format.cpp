/*
 * Turns numbers into text fields of fixed width, right-aligned, and pads texts on the right. The
 * number fields go through fit(), which decides what happens when the text is too long;
 * format_shortest has no width and bypasses it.
 */
#include "runtime/format.hpp"

#include <charconv>
#include <cmath>

#include "runtime/numconv.hpp"

namespace rt {
namespace {

// Text that does not fit becomes all asterisks: 1234 in width 3 gives "***". A negative width
// counts as 0 and gives an empty string.
std::string fit(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

// Digits of |value| rounded to `decimals` decimals, halfway away from zero:
// the integer part and the fraction, without sign.
std::pair<std::string, std::string> round_decimal(double magnitude, int decimals) {
  // Enough extra digits that a printed halfway case is an exact one.
  constexpr int kGuard = 30;
  const std::string digits = print_double(magnitude, std::chars_format::fixed, decimals + kGuard);
  const auto point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = digits.substr(point + 1);
  const std::string kept = fraction.substr(0, static_cast<std::size_t>(decimals));
  const bool round_up = fraction[static_cast<std::size_t>(decimals)] >= '5';
  std::string all = integer + kept;
  if (round_up) {
    // The carry runs left through the nines: 9.96 to one decimal has digits "99", which become
    // "00" and then "100".
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9')
      all[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[static_cast<std::size_t>(i)];
    }
  }
  // Counted from the end because the carry may have added a digit: "100" splits into "10" and "0".
  const std::size_t split = all.size() - static_cast<std::size_t>(decimals);
  return {all.substr(0, split), all.substr(split)};
}

}  // namespace

std::string format_int(std::int64_t value, int width) { return fit(std::to_string(value), width); }

std::string format_fixed(double value, int width, int decimals) {
  if (std::isnan(value)) return fit("NaN", width);
  if (std::isinf(value)) {
    const std::string sign = value < 0 ? "-" : "";
    const std::string word = sign + "Infinity";
    return fit(static_cast<int>(word.size()) <= width ? word : sign + "Inf", width);
  }
  // The sign is taken before rounding, so -0.04 to one decimal gives "-0.0", while negative zero
  // itself gets no minus.
  const bool negative = value < 0.0;
  auto [integer, fraction] = round_decimal(std::fabs(value), decimals);
  const std::string sign = negative ? "-" : "";
  std::string text = sign + integer + "." + fraction;
  // The leading zero is given up only when space is short: 0.25 in width 3 becomes ".25".
  if (static_cast<int>(text.size()) > width && integer == "0") text = sign + "." + fraction;
  return fit(text, width);
}

std::string format_shortest(double value) {
  // Spelled as the fixed-point fields spell them.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0.0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so the end comes from result.ptr.
  return std::string(buffer, result.ptr);
}

// Longer text is cut to the length.
std::string pad_right(std::string_view text, std::size_t length) {
  std::string result(text.substr(0, length));
  result.resize(length, ' ');
  return result;
}

}  // namespace rt
