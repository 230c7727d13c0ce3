// Bounded Newton method for systems of equations: FIXVMN solves f(x) = 0 in
// a box lo <= x <= hi with a forward-difference Jacobian, shortening every
// Newton step by CHECKBOUNDS2 so that it stops short of the nearest bound it
// would cross.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numlib/numlib.hpp"
#include "runtime/units.hpp"

namespace laborep {

// Fixed settings of the method; the two fractions are single-precision
// literals widened to double.
inline constexpr int kFixvmnIterationLimit = 5000;  // at most 4999 Newton steps
inline constexpr double kFixvmnTolerance = static_cast<double>(1.0e-8f);  // 9.99999993922529e-09
inline constexpr double kTowardBound = static_cast<double>(0.95f);        // 0.949999988079071
inline constexpr double kNoBoundInReach = DBL_MAX;

// Step factor t in (0, 1] for the step x -> x + t dx inside the box
// `bounds` (n x 2, column 1 lower, column 2 upper bounds). With
// tlow(i) = (lo(i) - x(i)) / dx(i), tup(i) = (hi(i) - x(i)) / dx(i) and s the
// smallest positive fraction (the largest double when none is positive):
// t = 1 when s >= 1, otherwise 0.95 s. A fraction that is not a number or
// -inf is not positive, so a variable with dx(i) = 0 never limits the step.
inline double CHECKBOUNDS2(int n, const double* x, const double* dx, const double* bounds) {
  const double* lower = bounds;
  const double* upper = bounds + n;
  double slow = kNoBoundInReach;
  double sup = kNoBoundInReach;
  for (int i = 0; i < n; ++i) {
    // Fractions of the full step at which variable i reaches its bounds.
    const double tlow = (lower[i] - x[i]) / dx[i];
    const double tup = (upper[i] - x[i]) / dx[i];
    if (tlow > 0.0 && tlow < slow) slow = tlow;
    if (tup > 0.0 && tup < sup) sup = tup;
  }
  const double s = slow < sup ? slow : sup;
  if (s >= 1.0) return 1.0;  // the full step crosses no bound
  return kTowardBound * s;   // stop at 95 % of the way to the nearest bound
}

// True when some x(i) lies strictly outside [bounds(i, 1), bounds(i, 2)];
// a component that is not a number counts as inside.
inline bool CHECKBOUNDS(int n, const double* x, const double* bounds) {
  for (int i = 0; i < n; ++i) {
    if (x[i] < bounds[i] || x[i] > bounds[n + i]) return true;
  }
  return false;
}

// FIXVMN(n, x0, bounds, fcn, x): Newton's method for the n equations
// fcn(n, n, x, f) = 0 in n variables from x0 within the box `bounds`.
// Each step: f = fcn(xc); J = forward-difference Jacobian (DFDJAC); J dx = -f
// (DLSARG with refinement); x = xc + t dx with t = CHECKBOUNDS2. The loop
// ends when max |f(x)| <= 9.99999993922529e-09 (or is not a number) or after
// 4999 steps; at the limit two lines go to the default window. x receives
// the last iterate, converged or not. Each step calls fcn n + 2 times.
// fcn must accept any point, also off the box, and must not call FIXVMN.
template <class Fcn>
void FIXVMN(int n, const double* x0, const double* bounds, Fcn&& fcn, double* x) {
  if (n < 1) return;  // no equations: nothing to solve
  const auto size = static_cast<std::size_t>(n);
  // Work storage of this call, allocated once.
  std::vector<double> xc(x0, x0 + size);
  std::vector<double> xscale(size, 1.0);
  std::vector<double> f(size);
  std::vector<double> jac(size * size);
  std::vector<double> rhs(size);
  std::vector<double> dx(size);

  int iter = 1;
  double measure = 1.0;
  while (measure > kFixvmnTolerance && iter < kFixvmnIterationLimit) {
    // Residuals and Jacobian at the current point.
    fcn(n, n, static_cast<const double*>(xc.data()), f.data());
    numlib::DFDJAC(fcn, n, n, xc.data(), xscale.data(), f.data(), 0.0, jac.data(), n);
    // Newton step: J dx = -f.
    for (std::size_t i = 0; i < size; ++i) rhs[i] = -f[i];
    numlib::DLSARG(n, jac.data(), n, rhs.data(), 1, dx.data());
    // Shortened step, kept inside the box.
    const double t = CHECKBOUNDS2(n, xc.data(), dx.data(), bounds);
    for (std::size_t i = 0; i < size; ++i) x[i] = xc[i] + t * dx[i];
    // Measure: the largest absolute residual at the new point.
    fcn(n, n, static_cast<const double*>(x), f.data());
    for (std::size_t i = 0; i < size; ++i) f[i] = std::fabs(f[i]);
    measure = f[static_cast<std::size_t>(numlib::MAXINDEX(n, f.data(), 1) - 1)];
    for (std::size_t i = 0; i < size; ++i) xc[i] = x[i];
    ++iter;
  }
  if (iter >= kFixvmnIterationLimit) {
    rt::write_free(rt::kDefaultUnit, "Maximum number of iterations exceeded");
    rt::write_free(rt::kDefaultUnit, "Returned solution may be missleaden");
  }
}

}  // namespace laborep
