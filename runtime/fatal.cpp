/*
 * Both errors end in a message box that waits for its button, then unwind the run with code 1.
 */
#include "runtime/fatal.hpp"

#include <string>

#include "quickwin/quickwin.hpp"
#include "runtime/numconv.hpp"

namespace rt {

[[noreturn]] void fatal_error(std::string_view description) {
  quickwin::message_box(description, "Fatal Error");
  quickwin::end_run(1);
}

[[noreturn]] void math_error(std::string_view function, double argument, std::string_view what) {
  // 17 significant digits tell any two doubles apart.
  const std::string number = print_double(argument, std::chars_format::general, 17);
  fatal_error("Math error: " + std::string(function) + "(" + number + "): " + std::string(what));
}

}  // namespace rt
