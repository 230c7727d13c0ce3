// Removal of the blanks that pad texts of fixed length, shared by the window
// library and the run-time library built on it.
#pragma once

#include <string>
#include <string_view>

namespace quickwin {

// The text without its trailing blanks.
inline std::string trim_right(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace quickwin
