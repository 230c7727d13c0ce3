/*
 * Tests the return function U at hand-computed points and at the edges of its domain, then inside
 * the value iteration, where a closed-form policy is known. U takes its parameters from globals
 * that outlive a test, so they must be set before each use.
 */
#include "growvi/utility.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "ToolBox/seqad.hpp"
#include "quickwin/textwindow.hpp"
#include "runtime/units.hpp"
#include "solver/solvevi.hpp"
#include "tests/support/recording_backend.hpp"
#include "tests/support/run_end.hpp"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class Utility : public ::testing::Test {
 protected:
  // Resets alpha and delta but not eta, so each test has to choose eta itself.
  void SetUp() override {
    growvi::alpha = 0.36;
    growvi::delta = 0.0;
  }
  testing_support::InstalledRecordingBackend backend_;
};

TEST_F(Utility, LogarithmForEtaOneAndThePowerFormOtherwise) {
  struct Case {
    double eta, expected;
  };
  // c = 1: the power form has no subtracted 1, so it gives 1 / (1 - eta).
  for (const Case c : {Case{1.0, 0.0}, Case{2.0, -1.0}, Case{0.5, 2.0}}) {
    growvi::eta = c.eta;
    // Consumption is 1 * 1 + 1 - 1 = 1, giving ln 1 = 0, 1 / -1 = -1 and 1 / 0.5 = 2.
    EXPECT_EQ(growvi::U(1.0, 1.0, 1.0), c.expected) << c.eta;
  }
  // The logarithm is chosen by exact equality, so an eta this close to 1 still takes the power
  // form, about -1e7.
  growvi::eta = 1.0000001;
  EXPECT_EQ(growvi::U(1.0, 1.0, 1.0), 1.0 / (1.0 - 1.0000001));
  growvi::eta = 1.0;
  growvi::delta = 0.1;
  EXPECT_EQ(growvi::U(1.1, 2.0, 0.5), std::log(1.1 * std::pow(2.0, 0.36) + 0.9 * 2.0 - 0.5));
}

TEST_F(Utility, NegativeConsumptionIsMinusInfinityWhateverEta) {
  // The sign of c is tested before eta is looked at, so even a NaN eta gives minus infinity.
  for (const double eta : {1.0, 2.0, 0.5, std::numeric_limits<double>::quiet_NaN()}) {
    growvi::eta = eta;
    EXPECT_EQ(growvi::U(1.0, 1.0, 2.0000001), -kInf) << eta;
  }
}

TEST_F(Utility, ZeroConsumption) {
  // k = kp = 0: c = 0. The power reports nothing; the logarithm ends the run.
  growvi::eta = 2.0;
  // 0^(-1) is infinity, and dividing by 1 - eta = -1 turns it negative; with eta = 0.5 the power
  // is 0.
  EXPECT_EQ(growvi::U(1.0, 0.0, 0.0), -kInf);
  growvi::eta = 0.5;
  EXPECT_EQ(growvi::U(1.0, 0.0, 0.0), 0.0);
  // (1 - delta) k = 2^-53 is formed first, then (1 + 2^-53) - 1 = 0: c = 0 only
  // in this order (1 + (2^-53 - 1) would leave 2^-53).
  growvi::eta = 2.0;
  growvi::delta = 0.9999999999999999;
  EXPECT_EQ(growvi::U(1.0, 1.0, 1.0), -kInf);
  growvi::delta = 0.0;
  growvi::eta = 1.0;
  EXPECT_EQ(testing_support::run_end_code([] { (void)growvi::U(1.0, 0.0, 0.0); }), 1);
  ASSERT_EQ(backend_.boxes.size(), 1u);
  EXPECT_EQ(backend_.boxes[0].first, "Fatal Error");
}

TEST_F(Utility, LogUtilityWithFullDepreciationGivesTheKnownPolicy) {
  // eta = 1, delta = 1: kp = alpha beta z k^alpha in every state, whatever the chain.
  growvi::eta = 1.0;
  growvi::delta = 1.0;
  const double beta = 0.9, alpha = growvi::alpha;
  const std::vector<double> zgrid = {0.95, 1.05};
  // Stored column by column: the rows are 0.8 0.2 and 0.3 0.7.
  const std::vector<double> ptrans = {0.8, 0.3, 0.2, 0.7};
  // The fixed point of the known policy, k = alpha beta z k^alpha.
  const auto kstar = [&](double z) { return std::pow(alpha * beta * z, 1.0 / (1.0 - alpha)); };
  const int ngrid = 400, m = 2;
  // The exact choice is a weighted geometric mean of k and the state's steady state, so with these
  // ends it stays inside the grid.
  const double klow = 0.5 * kstar(zgrid[0]), khigh = 1.5 * kstar(zgrid[1]);
  const double kstep = (khigh - klow) / (ngrid - 1);
  std::vector<double> kgrid(ngrid);
  toolbox::SEQAD(klow, kstep, ngrid, kgrid.data());
  const std::vector<double> vinit(static_cast<std::size_t>(ngrid) * m, 0.0);
  std::vector<int> kpolicy(static_cast<std::size_t>(ngrid) * m, 0);

  rt::open_window(10, "Output Window");
  solver::vicontrol = {1.0e-6, 30};
  solver::SOLVEVI(growvi::U, beta, kgrid.data(), zgrid.data(), ptrans.data(), ngrid, m,
                  vinit.data(), kpolicy.data());

  for (int j = 0; j < m; ++j) {
    for (int i = 0; i < ngrid; ++i) {
      const double exact = alpha * beta * zgrid[j] * std::pow(kgrid[i], alpha);
      // The policy holds grid numbers counted from 1, one column of ngrid entries per state.
      const double chosen = kgrid[kpolicy[i + j * ngrid] - 1];
      // The solver can pick grid points alone, so the exact policy is met to within two grid steps
      // rather than exactly.
      ASSERT_LE(std::fabs(chosen - exact), 2.0 * kstep) << "i = " << i + 1 << ", j = " << j + 1;
    }
  }
}

}  // namespace
