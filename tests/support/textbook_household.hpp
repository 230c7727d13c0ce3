// The household with hours at the textbook quarterly calibration (growth
// 0.5 % a quarter, labour share 0.64, 2.5 % depreciation, a third of the time
// at work, discount factor 0.99), with the curvature eta free.
#pragma once

#include "laborvi/household.hpp"

namespace testing_support {

// Sets the shared household and its steady state.
inline void calibrate_textbook_household(double eta = 2.0) {
  laborvi::Household& h = laborvi::household;
  h = laborvi::Household{};
  h.a = 1.005;
  h.alpha = 0.64;
  h.eta = eta;
  h.delta = 0.025;
  h.nstar = 0.33;
  h.beta = 0.99;
  laborvi::STEADYSTATE();
}

}  // namespace testing_support
