// The household with hours and its steady state, shared by Laborvi and
// Laborep.
//
// Per efficiency unit of labour (technical progress grows by the factor a):
//   output      y = z n^alpha k^(1 - alpha)
//   resources   c = y + (1 - delta) k - a kp
//   utility     u = c^(1 - eta) (1 - n)^(theta (1 - eta)) / (1 - eta), or
//               ln c + theta ln(1 - n) when eta == 1 exactly
//   hours       theta c = (1 - n) w,  w = alpha z n^(alpha - 1) k^(1 - alpha)
#pragma once

#include <cstdint>

namespace laborvi {

// Parameters and steady state, shared storage of the main routine and the
// model routines.
struct Household {
  double a = 0.0, alpha = 0.0, eta = 0.0, delta = 0.0, nstar = 0.0, beta = 0.0;
  double ykratio = 0.0, ckratio = 0.0, ycratio = 0.0, theta = 0.0, knratio = 0.0, kstar = 0.0;
};
extern Household household;

// Current state of an hours solution: written by U and GETCN just before
// they call FIXPMN, read by GETN. Besides zcur, kcur and kpcur it keeps the
// terms of the resource constraint that do not depend on hours, formed once
// per state in the order GETN would form them.
struct HoursState {
  double zcur = 0.0, kcur = 0.0, kpcur = 0.0;
  double kpow = 0.0;     // kcur^(1 - alpha)
  double undepr = 0.0;   // (1 - delta) kcur
  double nextcap = 0.0;  // a kpcur
};
extern HoursState hours_state;

// Stores the state (z, k, kp) of the next hours solution, with its derived
// terms; GETN is valid only for a state stored here.
void set_hours_state(double z, double k, double kp);

// Sets ykratio, ckratio, ycratio, theta, knratio and kstar from the
// parameters (productivity 1, hours nstar).
void STEADYSTATE();

// theta / (1 + theta) <= eta (a comparison with NaN passes): true. Otherwise
// writes the five lines at rows 2 to 6 of the output window and returns
// false; the main routine then returns.
bool CONCAVE();

// One-period utility of moving from capital k to kp at productivity z with
// the best hours (solved from nstar on [0, 1]); -Infinity when consumption
// is negative at full hours or at the solved hours.
double U(double z, double k, double kp);

// Hours n solving the hours condition and consumption c for (k, kp, z); no
// feasibility test: c may come back negative.
void GETCN(double k, double kp, double z, double& c, double& n);

// Residual of the hours condition at x[0] for the current state:
// f = theta c(x) - (1 - x) w(x). nvar is not read.
void GETN(int nvar, const double* x, double* f);

// Refuses, on the program's message channel, the values that both labour
// programs' hours solutions, filters and averages cannot work with:
// hours start from nstar in [0, 1], the filter and the lag pairs need four
// periods, the number of simulations is not negative. True when all are usable.
bool shared_parameters_usable(double nstar, std::int32_t nobs, std::int32_t nofs);

// Refuses, on the program's message channel, a steady state whose capital
// kstar is not a finite positive number, naming the six parameters it comes
// from. True when kstar may be used.
bool steady_state_usable();

}  // namespace laborvi
