// Fatal run-time errors: the run ends with a message box that says plainly
// what failed, and the exit question then shows exit code 1.
#pragma once

#include <string_view>

namespace rt {

[[noreturn]] void fatal_error(std::string_view description);

// A mathematical function called outside its domain, or an overflow.
[[noreturn]] void math_error(std::string_view function, double argument, std::string_view what);

}  // namespace rt
