// Mathematical functions of the run-time library. A logarithm or square
// root outside its domain and an exponential that overflows end the run
// with a math error; a value that is not a number passes through. Powers
// (std::pow) never report anything.
#pragma once

#include <cmath>

#include "runtime/fatal.hpp"

namespace rt {

inline double log(double x) {
  if (x <= 0.0)
    math_error("log", x, x == 0.0 ? "logarithm of zero" : "logarithm of a negative number");
  return std::log(x);
}

inline double sqrt(double x) {
  if (x < 0.0) math_error("sqrt", x, "square root of a negative number");
  return std::sqrt(x);
}

inline double exp(double x) {
  // Above log(DBL_MAX) the exponential overflows.
  if (x > 709.782712893384) math_error("exp", x, "the exponential overflows");
  return std::exp(x);
}

}  // namespace rt
