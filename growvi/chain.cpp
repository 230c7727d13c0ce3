#include "growvi/chain.hpp"

#include <string>

#include "ToolBox/channels.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/fatal.hpp"
#include "runtime/numconv.hpp"
#include "runtime/units.hpp"

namespace growvi {
namespace {

constexpr int kFieldWidth = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the next line of unit 10 as m fields into x(1), x(1 + stride), ...
void read_number_line(int m, double* x, std::ptrdiff_t stride, const std::string& block,
                      std::string_view file) {
  const std::string line = rt::read_line(toolbox::kOutputWindowUnit, kFieldWidth * m);
  for (int f = 0; f < m; ++f) {
    const std::string where =
        "value " + std::to_string(f + 1) + " (columns " + std::to_string(kFieldWidth * f + 1) +
        "-" + std::to_string(kFieldWidth * (f + 1)) + ") of " + block + " in " + std::string(file);
    x[f * stride] = read_field(
        std::string_view(line).substr(
            static_cast<std::size_t>(kFieldWidth) * static_cast<std::size_t>(f), kFieldWidth),
        where);
  }
}

// Scans from the current line for the first line that begins with `tag`.
bool find_tag(std::string_view tag) {
  while (!rt::at_end(toolbox::kOutputWindowUnit)) {
    if (rt::read_line(toolbox::kOutputWindowUnit, 2) == tag) return true;
  }
  return false;
}

bool fail(std::string_view message) {
  (void)quickwin::message_box(message, "Error");
  rt::close(toolbox::kOutputWindowUnit);
  return false;
}

}  // namespace

double read_field(std::string_view field, std::string_view where) {
  // Blanks carry no meaning inside a field.
  std::string text;
  for (const char c : field) {
    if (c != ' ') text += c;
  }
  if (text.empty()) return 0.0;

  // [sign] digits [. digits], at least one digit.
  std::size_t pos = 0;
  std::string sign;
  if (text[0] == '+' || text[0] == '-') {
    if (text[0] == '-') sign = "-";
    pos = 1;
  }
  std::string whole, fraction;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (is_digit(c)) {
      (point ? fraction : whole) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (pos != text.size() || (whole.empty() && fraction.empty())) {
    rt::fatal_error("Input conversion error while reading " + std::string(where) + ": field '" +
                    std::string(field) + "' is not a number");
  }

  // Without a decimal point the last two digits are the decimals.
  if (!point) {
    if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
    fraction = whole.substr(whole.size() - 2);
    whole.resize(whole.size() - 2);
  }
  const std::string number = sign + (whole.empty() ? "0" : whole) + "." + fraction + "0";
  return rt::read_decimal(number).value;
}

bool read_chain_blocks(std::string_view file, int m, double* zgrid, double* ptrans) {
  if (rt::open_file(toolbox::kOutputWindowUnit, file, rt::OpenMode::ReadOnly) != 0) {
    (void)quickwin::message_box("File not found", "Error");
    return false;
  }

  // State values: the line after the first "z=".
  if (!find_tag("z=")) return fail("z not found");
  read_number_line(m, zgrid, 1, "the line after \"z=\"", file);

  // Transition matrix from the top again: row i is line i after the first "p=".
  rt::rewind(toolbox::kOutputWindowUnit);
  if (!find_tag("p=")) return fail("p not found");
  for (int i = 0; i < m; ++i) {
    read_number_line(m, ptrans + i, m, "line " + std::to_string(i + 1) + " after \"p=\"", file);
  }
  return true;
}

}  // namespace growvi
