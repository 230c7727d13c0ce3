// Laborvi's model routines: the return function U, consumption and hours
// GETCN, and the hours residual GETN that both hand to FIXPMN.
#include <cmath>
#include <limits>

#include "ToolBox/fixpmn.hpp"
#include "laborvi/household.hpp"
#include "runtime/rtmath.hpp"

namespace laborvi {

HoursState hours_state;

namespace {

// Bounds of every hours solution.
constexpr double kHoursBounds[2] = {0.0, 1.0};

// The latest residual of the current state. FIXPMN evaluates each new point
// twice (for the measure, then as the next step's residual); the second
// evaluation returns the stored value, which is the same double.
struct LastResidual {
  bool valid = false;
  double x = 0.0, f = 0.0;
};
LastResidual last_residual;

// Output of the current state at hours x, formed as k^(1 - alpha) (z x^alpha).
inline double output_at(double x) {
  return hours_state.kpow * (hours_state.zcur * std::pow(x, household.alpha));
}

// Consumption from the resource constraint at hours x.
inline double consumption_at(double x) {
  return (output_at(x) + hours_state.undepr) - hours_state.nextcap;
}

inline double solve_hours() {
  double n = 0.0;
  toolbox::FIXPMN(
      household.nstar, kHoursBounds, [](int nvar, const double* x, double* f) { GETN(nvar, x, f); },
      n);
  return n;
}

}  // namespace

void set_hours_state(double z, double k, double kp) {
  hours_state.zcur = z;
  hours_state.kcur = k;
  hours_state.kpcur = kp;
  hours_state.kpow = std::pow(k, 1.0 - household.alpha);
  hours_state.undepr = (1.0 - household.delta) * k;
  hours_state.nextcap = household.a * kp;
  last_residual.valid = false;
}

void GETN(int /*nvar*/, const double* x, double* f) {
  const double xv = x[0];
  if (last_residual.valid && xv == last_residual.x) {
    *f = last_residual.f;
    return;
  }
  // theta c(x) minus the marginal product of hours times leisure.
  *f = household.theta * consumption_at(xv) -
       hours_state.kpow * (std::pow(xv, household.alpha - 1.0) *
                           ((1.0 - xv) * household.alpha * hours_state.zcur));
  last_residual = {true, xv, *f};
}

double U(double z, double k, double kp) {
  constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
  set_hours_state(z, k, kp);
  // Consumption at full hours: no hours can make a negative value feasible.
  const double cfull = (z * hours_state.kpow + hours_state.undepr) - hours_state.nextcap;
  if (cfull < 0.0) return kMinusInfinity;
  const double n = solve_hours();
  const double c = consumption_at(n);
  if (c < 0.0) return kMinusInfinity;
  if (household.eta == 1.0) {
    const double leisure = household.theta * rt::log(1.0 - n);
    return rt::log(c) + leisure;
  }
  const double oneminuseta = 1.0 - household.eta;
  return (std::pow(c, oneminuseta) * std::pow(1.0 - n, household.theta * oneminuseta)) /
         oneminuseta;
}

void GETCN(double k, double kp, double z, double& c, double& n) {
  set_hours_state(z, k, kp);
  n = solve_hours();
  c = consumption_at(n);
}

}  // namespace laborvi
