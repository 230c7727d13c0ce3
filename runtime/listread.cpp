/*
 * Takes the first value out of a free-form text and converts it to a double, a 32-bit integer or a
 * blank-padded text. The three readers share next_item, which skips blanks and a repeat count and
 * removes quotes; each then applies its own checks to the item. Reals are respelled by
 * normalise_real before read_decimal converts them. Failures go through read_error, which does not
 * return, so the code after a check can rely on it.
 */
#include "runtime/listread.hpp"

#include <charconv>
#include <limits>

#include "runtime/fatal.hpp"
#include "runtime/format.hpp"
#include "runtime/numconv.hpp"

namespace rt {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// Without `quoted`, '0.5' and 0.5 would look the same to the numeric readers, which refuse the
// quoted one.
struct Item {
  std::string text;
  bool quoted = false;
};

[[noreturn]] void read_error(std::string_view kind, std::string_view what, std::string_view text) {
  fatal_error(std::string(kind) + " while reading " + std::string(what) + ": value text '" +
              trim_right(text) + "'");
}

// The first value of the text, after the repeat count.
Item next_item(std::string_view text, std::string_view what) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i == text.size()) read_error("End of file (no value after the equals sign)", what, text);
  if (text[i] == ',' || text[i] == '/') read_error("Missing value", what, text);

  // A repeat count r* before the value.
  std::size_t j = i;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
  // Digits are a repeat count only when a star follows at once; otherwise i stays put and they are
  // read as the value. In "2*0.25" j stops at 1 and i moves to 2.
  if (j > i && j < text.size() && text[j] == '*') {
    i = j + 1;
    // Ends the read for "3*", so that text[i] below stays within the text.
    if (i == text.size() || ends_value(text[i])) read_error("Missing value", what, text);
  }

  Item item;
  const char quote = text[i];
  if (quote == '\'' || quote == '"') {
    item.quoted = true;
    for (std::size_t k = i + 1;; ++k) {
      if (k == text.size()) read_error("Unterminated quoted text", what, text);
      if (text[k] == quote) {
        // A doubled quote adds one character and skips its twin; a single one ends the value.
        if (k + 1 < text.size() && text[k + 1] == quote) {
          item.text += quote;
          ++k;
          continue;
        }
        break;
      }
      item.text += text[k];
    }
    return item;
  }
  // text[i] is neither a blank nor a separator here, so an unquoted item has at least one
  // character.
  std::size_t end = i;
  while (end < text.size() && !ends_value(text[end])) ++end;
  item.text = std::string(text.substr(i, end - i));
  return item;
}

// Fortran real: [sign] digits [. digits] [exponent], the exponent written
// with E, D or Q, or as a signed integer directly after the digits.
bool normalise_real(const std::string& in, std::string& out) {
  std::size_t i = 0;
  out.clear();
  if (i < in.size() && (in[i] == '+' || in[i] == '-')) out += in[i++];
  std::size_t digits = 0;
  while (i < in.size() && in[i] >= '0' && in[i] <= '9') out += in[i++], ++digits;
  if (i < in.size() && in[i] == '.') {
    out += in[i++];
    while (i < in.size() && in[i] >= '0' && in[i] <= '9') out += in[i++], ++digits;
  }
  // Digits on either side of the point count, so "5." and ".5" pass but "." does not.
  if (digits == 0) return false;
  if (i == in.size()) return true;
  const char e = in[i];
  // A sign needs no letter before it: "1.5+2" becomes "1.5e+2", which is 150.
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D' || e == 'q' || e == 'Q') {
    ++i;
  } else if (e != '+' && e != '-') {
    return false;
  }
  out += 'e';
  if (i < in.size() && (in[i] == '+' || in[i] == '-')) out += in[i++];
  std::size_t exponent_digits = 0;
  while (i < in.size() && in[i] >= '0' && in[i] <= '9') out += in[i++], ++exponent_digits;
  // "1e" fails for want of exponent digits, "3.6e-1abc" for the characters left over.
  return exponent_digits > 0 && i == in.size();
}

}  // namespace

double read_free_double(std::string_view text, std::string_view what) {
  const Item item = next_item(text, what);
  std::string normal;
  if (item.quoted || !normalise_real(item.text, normal)) {
    read_error("Syntax error (not a number)", what, text);
  }
  const DecimalValue number = read_decimal(normal);
  if (number.status == DecimalStatus::kOverflow) read_error("Number too large", what, text);
  return number.value;
}

std::int32_t read_free_int(std::string_view text, std::string_view what) {
  const Item item = next_item(text, what);
  const std::string& s = item.text;
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  bool ok = !item.quoted && i < s.size();
  for (std::size_t k = i; ok && k < s.size(); ++k) ok = s[k] >= '0' && s[k] <= '9';
  if (!ok) read_error("Syntax error (not an integer)", what, text);
  // from_chars takes no plus sign.
  const std::size_t start = s[0] == '+' ? 1 : 0;
  // The wider type lets the check below see values just past 32 bits; longer ones come back as an
  // error from from_chars.
  long long value = 0;
  const std::errc error = std::from_chars(s.data() + start, s.data() + s.size(), value).ec;
  if (error != std::errc() || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    read_error("Integer out of range", what, text);
  }
  return static_cast<std::int32_t>(value);
}

void read_free_text(std::string_view text, std::string& value, std::string_view what) {
  const Item item = next_item(text, what);
  // The size is taken before the assignment, so the caller's string keeps its length.
  value = pad_right(item.text, value.size());
}

}  // namespace rt
