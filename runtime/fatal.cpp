#include "runtime/fatal.hpp"

#include <cstdio>
#include <string>

#include "quickwin/quickwin.hpp"

namespace rt {

[[noreturn]] void fatal_error(std::string_view description) {
  quickwin::message_box(description, "Fatal Error");
  quickwin::end_run(1);
}

[[noreturn]] void math_error(std::string_view function, double argument, std::string_view what) {
  char number[64];
  std::snprintf(number, sizeof number, "%.17g", argument);
  fatal_error("Math error: " + std::string(function) + "(" + number + "): " + std::string(what));
}

}  // namespace rt
