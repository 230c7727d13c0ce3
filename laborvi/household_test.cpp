// The household with hours: steady state, concavity test, return function
// and hours solution.
#include "laborvi/household.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "tests/support/textbook_household.hpp"

namespace {

using testing_support::calibrate_textbook_household;

TEST(SteadyState, SatisfiesTheEulerEquationTheResourcesAndTheHoursCondition) {
  calibrate_textbook_household(2.0);
  const laborvi::Household& h = laborvi::household;
  // Euler: a^eta = beta (1 - delta + marginal product of capital).
  EXPECT_NEAR(std::pow(h.a, h.eta), h.beta * ((1.0 - h.delta) + (1.0 - h.alpha) * h.ykratio),
              1e-14);
  const double y = std::pow(h.kstar, 1.0 - h.alpha) * std::pow(h.nstar, h.alpha);
  EXPECT_NEAR(y / h.kstar, h.ykratio, 1e-13);
  // The hours solution at the steady state returns nstar and steady consumption.
  double c = 0.0, n = 0.0;
  laborvi::GETCN(h.kstar, h.kstar, 1.0, c, n);
  EXPECT_NEAR(n, h.nstar, 1e-8);
  EXPECT_NEAR(c, h.ckratio * h.kstar, 1e-8);
  EXPECT_NEAR(h.ycratio, y / (h.ckratio * h.kstar), 1e-12);
}

TEST(Concavity, TheBoundaryAndANaNRatioLetTheRunGoOn) {
  calibrate_textbook_household(2.0);
  laborvi::Household& h = laborvi::household;
  h.eta = h.theta / (h.theta + 1.0);  // ratio equal to eta: not strictly greater
  EXPECT_TRUE(laborvi::CONCAVE());
  h.nstar = 0.0;  // theta infinite, the ratio NaN
  laborvi::STEADYSTATE();
  EXPECT_TRUE(std::isnan(h.theta / (h.theta + 1.0)));
  EXPECT_TRUE(laborvi::CONCAVE());
}

struct UtilityCase {
  double eta;
  double z, k_over_kstar, kp_over_kstar;
};

void PrintTo(const UtilityCase& c, std::ostream* os) {
  *os << "eta=" << c.eta << " z=" << c.z << " k/kstar=" << c.k_over_kstar
      << " kp/kstar=" << c.kp_over_kstar;
}

class UtilityForm : public testing::TestWithParam<UtilityCase> {};

// U is the utility of GETCN's consumption and hours, and those hours solve
// the hours condition to FIXPMN's tolerance.
TEST_P(UtilityForm, UIsTheUtilityOfTheHoursThatGetcnFinds) {
  const UtilityCase p = GetParam();
  calibrate_textbook_household(p.eta);
  const laborvi::Household& h = laborvi::household;
  const double k = p.k_over_kstar * h.kstar, kp = p.kp_over_kstar * h.kstar;
  double c = 0.0, n = 0.0;
  laborvi::GETCN(k, kp, p.z, c, n);
  ASSERT_GT(c, 0.0);
  ASSERT_GT(n, 0.0);
  ASSERT_LT(n, 1.0);
  const double u = laborvi::U(p.z, k, kp);
  if (p.eta == 1.0) {
    EXPECT_EQ(u, std::log(c) + h.theta * std::log(1.0 - n));
  } else {
    EXPECT_EQ(
        u, std::pow(c, 1.0 - p.eta) * std::pow(1.0 - n, h.theta * (1.0 - p.eta)) / (1.0 - p.eta));
  }
  double f = 0.0;
  laborvi::GETN(1, &n, &f);
  EXPECT_LE(std::fabs(f), 1e-8);
  // The hours condition itself: theta c = (1 - n) w.
  const double w = h.alpha * p.z * std::pow(n, h.alpha - 1.0) * std::pow(k, 1.0 - h.alpha);
  EXPECT_NEAR(h.theta * c, (1.0 - n) * w, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Forms, UtilityForm,
                         testing::Values(UtilityCase{1.0, 1.0, 1.0, 1.0},
                                         UtilityCase{1.0, 1.02, 0.9, 1.05},
                                         UtilityCase{2.0, 1.0, 1.0, 1.0},
                                         UtilityCase{2.0, 0.97, 1.1, 0.95},
                                         UtilityCase{1.0 + 1e-9, 1.0, 1.0, 1.0}));

TEST(Utility, NegativeConsumptionAtFullHoursIsMinusInfinityAndTheStateIsStored) {
  calibrate_textbook_household(2.0);
  const double k = laborvi::household.kstar;
  EXPECT_EQ(laborvi::U(1.0, k, 3.0 * k), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(laborvi::hours_state.zcur, 1.0);
  EXPECT_EQ(laborvi::hours_state.kcur, k);
  EXPECT_EQ(laborvi::hours_state.kpcur, 3.0 * k);
}

TEST(Utility, GetcnReturnsNegativeConsumptionUnchecked) {
  calibrate_textbook_household(2.0);
  const double k = laborvi::household.kstar;
  double c = 0.0, n = 0.0;
  laborvi::GETCN(k, 3.0 * k, 1.0, c, n);
  EXPECT_LT(c, 0.0);
}

}  // namespace
