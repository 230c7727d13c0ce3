/*
 * Cuts a text into pieces of 79 characters and puts a blank before each.
 */
#include "runtime/freeform.hpp"

#include <algorithm>
#include <cstddef>

namespace rt {

std::vector<std::string> free_form_lines(std::string_view text) {
  constexpr auto kCarry = static_cast<std::size_t>(kFreeFormWidth - 1);
  std::vector<std::string> lines;
  // The body runs before the test, so an empty text still gives one line.
  do {
    lines.push_back(" " + std::string(text.substr(0, kCarry)));
    text.remove_prefix(std::min(kCarry, text.size()));
  } while (!text.empty());
  return lines;
}

}  // namespace rt
