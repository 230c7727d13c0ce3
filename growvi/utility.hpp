// Growvi's one-period return function with fixed labour.
#pragma once

#include <cmath>
#include <limits>

#include "runtime/rtmath.hpp"

namespace growvi {

// The model's parameters, filled by the main routine from the parameter file
// and only read by U.
extern double alpha, eta, delta;

// Utility of the consumption c = z k^alpha + (1 - delta) k - kp left when
// capital k with productivity z becomes kp next period: minus infinity for
// c < 0 (an infeasible choice), ln c for eta = 1, else c^(1 - eta) / (1 - eta).
// The logarithm of c = 0 ends the run with a math error.
inline double U(double z, double k, double kp) {
  const double undepreciated = (1.0 - delta) * k;
  const double c = z * std::pow(k, alpha) + undepreciated - kp;
  if (c < 0.0) return -std::numeric_limits<double>::infinity();
  if (eta == 1.0) return rt::log(c);
  return std::pow(c, 1.0 - eta) / (1.0 - eta);
}

}  // namespace growvi
