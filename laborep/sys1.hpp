// Finite-horizon path equations of the labour model: the first-order
// conditions of a deterministic path of capital and hours over `tmax`
// periods from the current capital to the steady state.
#pragma once

#include <cstdint>
#include <vector>

namespace laborep {

// Storage shared by the main routine, which writes it, and SYS1, which only
// reads it (with the household's parameters and steady state).
struct PathState {
  std::int32_t tmax = 0;      // periods T of the path, at least 3
  double kcur = 0.0;          // capital at the start of path period 1
  std::vector<double> zpred;  // productivity z(1..T): zpred(s + 1) = zpred(s)^rho
};
extern PathState path;

// The storage of the path equations for a horizon of tmax periods: tmax and
// the tmax places of zpred. Once per run, before the first plan.
void SETHORIZON(std::int32_t tmax);

// The plan's expected productivity from z(1) = z1 without further shocks:
// zpred(s + 1) = zpred(s)^rho for s = 1..tmax - 1. zpred must hold tmax values.
void PLANPRODUCTIVITY(double z1, double rho);

// Upper bound of planned capital for a simulation whose highest productivity
// is zmax: output at full hours just covers depreciation,
// zmax k^(1 - alpha) = delta k, so k = (delta / zmax)^(-(1 / alpha)).
double CAPITALBOUND(double zmax);

// A simulation's start point and box for the 2 tmax - 1 path variables:
// capital at kstar in [0, kupper], hours at nstar in [0, 1]; bounds holds the
// lower bounds, then the upper bounds.
void STARTBOX(double kupper, double* x0, double* bounds);

// Residuals of the path equations, fcn(m, n, x, f) of FIXVMN with
// m = n = 2T - 1. Variables: x(1..T-1) = k(2..T), x(T..2T-1) = h(1..T);
// k(1) = kcur, k(T + 1) = kstar. With
//   c(s) = (k(s)^(1-alpha) (h(s)^alpha z(s)) + (1 - delta) k(s)) - a k(s+1)
// the residuals interleave by period:
//   f(2s-1) = theta c(s) - k(s)^(1-alpha) (h(s)^(alpha-1) ((1 - h(s)) alpha z(s)))
//   f(2s)   = (c(s+1)/c(s))^eta ((1 - h(s))/(1 - h(s+1)))^((1-eta) theta)
//             - (a^-eta beta) ((1 - delta) + k(s+1)^-alpha ((1 - alpha) z(s+1) h(s+1)^alpha))
// No value is checked: a negative base of a power gives a value that is not
// a number, which goes into f as it is. Not reentrant: the last value of
// each power is kept in static storage and reused when base and exponent
// recur bit for bit.
void SYS1(int m, int n, const double* x, double* f);

}  // namespace laborep
