/*
 * Computes the steady state of the household from its parameters and decides whether a run may go
 * on with it. The routines share the global household: the six parameters must be filled in before
 * STEADYSTATE derives the ratios, theta and kstar. CONCAVE then reads theta and
 * steady_state_usable reads kstar, so both mean something only after that call.
 */
#include "laborvi/household.hpp"

#include <cmath>

#include "ToolBox/params.hpp"
#include "ToolBox/windows.hpp"
#include "runtime/format.hpp"

namespace laborvi {

Household household;

void STEADYSTATE() {
  Household& h = household;
  // Euler equation at the steady state gives the output/capital ratio.
  h.ykratio = (std::pow(h.a, h.eta) - (1.0 - h.delta) * h.beta) / ((1.0 - h.alpha) * h.beta);
  // Resource constraint per unit of capital.
  h.ckratio = ((1.0 - h.delta) - h.a) + h.ykratio;
  h.ycratio = h.ykratio / h.ckratio;
  // Leisure weight that makes nstar the steady-state hours.
  h.theta = ((1.0 - h.nstar) * (h.ycratio * h.alpha)) / h.nstar;
  // With productivity 1, y/k = (k/n)^(-alpha), and this inverts it for k/n. For example, alpha 0.5
  // and ykratio 0.25 give 0.25^(-2) = 16.
  h.knratio = std::pow(h.ykratio, -(1.0 / h.alpha));
  h.kstar = h.knratio * h.nstar;
}

namespace {

// With theta = 3 the ratio is 0.75, so CONCAVE accepts eta = 0.75 and stops at eta = 0.7.
double concavity_ratio() { return household.theta / (household.theta + 1.0); }

}  // namespace

bool CONCAVE() {
  // A NaN ratio fails the comparison and lets the run go on.
  if (!(concavity_ratio() > household.eta)) return true;
  toolbox::write_at_row(2, "One-period utility function is not concave");
  toolbox::write_at_row(3, "eta= " + rt::format_fixed(household.eta, 6, 2));
  toolbox::write_at_row(4, "theta/(1+theta) = " + rt::format_fixed(concavity_ratio(), 6, 2));
  toolbox::write_at_row(5, "Choose a larger value of eta");
  toolbox::write_at_row(6, "Program stops");
  return false;
}

bool shared_parameters_usable(double nstar, std::int32_t nobs, std::int32_t nofs) {
  bool usable = toolbox::require_unit_interval("nstar", nstar);
  // The call stands before "&& usable" so that short-circuiting cannot skip it; a bad nstar still
  // lets nobs and nofs be checked.
  usable = toolbox::require_at_least("nobs", nobs, 4) && usable;
  usable = toolbox::require_at_least("nofs", nofs, 0) && usable;
  return usable;
}

bool steady_state_usable() {
  const Household& h = household;
  return toolbox::require_finite_positive("steady-state capital", "kstar", h.kstar,
                                          toolbox::named_values({{"a", h.a},
                                                                 {"alpha", h.alpha},
                                                                 {"eta", h.eta},
                                                                 {"delta", h.delta},
                                                                 {"nstar", h.nstar},
                                                                 {"beta", h.beta}}));
}

}  // namespace laborvi
