// Bounded Newton method for one equation.
#pragma once

#include <cmath>

#include "numlib/numlib.hpp"
#include "runtime/units.hpp"

namespace toolbox {

// FIXPMN(x0, bounds, fcn, x): a root of f(x) = 0 in [lower, upper] =
// [bounds[0], bounds[1]] by Newton's method from x0,
//   x_{k+1} = x_k + t dx,  dx = -f(x_k) / f'(x_k),  t = 1, 1/2, 1/4, ...
// the first t that puts x_{k+1} inside the interval (the bounds belong to
// it), with f' the forward difference of the numerical library. Stops when
// |f(x_{k+1})| <= 1.0e-8 (single-precision literal) or after 4999 steps, and
// then writes two lines to the default window. x is the last iterate.
//
// fcn is called as fcn(1, const double* x, double* f); it must accept points
// slightly outside the interval (the difference point) and must not call
// FIXPMN. A start outside the interval from which no shortened step reaches
// it moves to the nearest bound.
template <class Fcn>
void FIXPMN(double x0, const double bounds[2], Fcn&& fcn, double& x) {
  constexpr int kIterationLimit = 5000;
  constexpr double kTolerance = static_cast<double>(1.0e-8f);  // 9.99999993922529e-09
  constexpr double kHalving = 0.5;
  constexpr double kXscale = 1.0;
  constexpr double kEpsfcn = 0.0;
  const double lower = bounds[0];
  const double upper = bounds[1];

  double xc = x0;
  int step = 1;
  double measure = 1.0;
  // A measure that is not a number ends the loop as well.
  while (measure > kTolerance && step < kIterationLimit) {
    // Residual and forward-difference derivative at the current point.
    double fc = 0.0;
    fcn(1, static_cast<const double*>(&xc), &fc);
    double g = 0.0;
    numlib::DFDGRD(fcn, 1, &xc, &kXscale, fc, kEpsfcn, &g);

    // Newton step, halved until the trial point lies in the interval.
    const double dx = -(fc / g);
    double factor = 1.0;
    double trial = xc + dx;
    while (trial < lower || trial > upper) {
      if (factor == 0.0) {
        // Only a current point outside the interval gets here: no factor
        // brings the trial point inside, so take the nearest bound.
        trial = trial < lower ? lower : upper;
        break;
      }
      factor = factor * kHalving;
      trial = xc + factor * dx;
    }

    // Residual at the new point measures convergence.
    double f = 0.0;
    fcn(1, static_cast<const double*>(&trial), &f);
    measure = std::fabs(f);
    xc = trial;
    ++step;
  }
  x = xc;

  if (step >= kIterationLimit) {
    rt::write_free(rt::kDefaultUnit, "Maximum number of iterations exceeded");
    rt::write_free(rt::kDefaultUnit, "Returned solution may be missleading");
  }
}

}  // namespace toolbox
