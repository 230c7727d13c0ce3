#include "laborep/sys1.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "laborep/fixvmn.hpp"
#include "laborvi/household.hpp"
#include "quickwin/window_system.hpp"
#include "tests/support/recording_backend.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

using laborep::path;
using laborep::SYS1;
using laborvi::household;
using testing_support::calibrate_textbook_household;

// The example calibration (quarterly), with the path of T periods.
class PathEquations : public ::testing::Test {
 protected:
  void SetUp() override { calibrate_textbook_household(2.0); }
  // Path of T periods from kcur with productivity z(1) and z(s + 1) = z(s)^rho.
  static void set_path(int T, double kcur, double z1, double rho) {
    path.tmax = T;
    path.kcur = kcur;
    path.zpred.resize(static_cast<std::size_t>(T));
    laborep::PLANPRODUCTIVITY(z1, rho);
  }
  // The steady-state point of the current path: every capital at kstar, every
  // hours at nstar.
  static std::vector<double> steady_point() {
    const auto n = static_cast<std::size_t>(2 * path.tmax - 1);
    std::vector<double> x(n), bounds(2 * n);
    laborep::STARTBOX(1.0, x.data(), bounds.data());
    return x;
  }
  static std::vector<double> residuals(const std::vector<double>& x) {
    const int n = static_cast<int>(x.size());
    std::vector<double> f(x.size(), -99.0);
    SYS1(n, n, x.data(), f.data());
    return f;
  }
  testing_support::InstalledRecordingBackend backend_;
};

TEST_F(PathEquations, SteadyStateSolvesThePathToRounding) {
  for (int T : {3, 4, 60, 200}) {
    SCOPED_TRACE(T);
    set_path(T, household.kstar, 1.0, 0.9);
    const std::vector<double> f = residuals(steady_point());
    ASSERT_EQ(f.size(), static_cast<std::size_t>(2 * T - 1));
    for (double r : f) EXPECT_NEAR(r, 0.0, 1e-14);
  }
}

// Residuals of a T-period path written out, with k(T + 1) = kstar: hours
// condition 1, Euler 1-2, hours condition 2, ..., Euler (T-1)-T, hours
// condition T.
std::vector<double> reference_residuals(double k1, const std::vector<double>& x,
                                        const std::vector<double>& z) {
  const laborvi::Household& p = household;
  const std::size_t T = z.size();
  std::vector<double> k(T + 2), h(T + 1), c(T + 1);
  k[1] = k1;
  for (std::size_t s = 2; s <= T; ++s) k[s] = x[s - 2];
  k[T + 1] = p.kstar;
  for (std::size_t s = 1; s <= T; ++s) h[s] = x[T - 2 + s];
  for (std::size_t s = 1; s <= T; ++s) {
    c[s] = (std::pow(k[s], 1.0 - p.alpha) * (std::pow(h[s], p.alpha) * z[s - 1]) +
            (1.0 - p.delta) * k[s]) -
           p.a * k[s + 1];
  }
  std::vector<double> f;
  for (std::size_t s = 1; s <= T; ++s) {
    f.push_back(p.theta * c[s] -
                std::pow(k[s], 1.0 - p.alpha) *
                    (std::pow(h[s], p.alpha - 1.0) * ((1.0 - h[s]) * p.alpha * z[s - 1])));
    if (s == T) break;
    f.push_back(std::pow(c[s + 1] / c[s], p.eta) *
                    std::pow((1.0 - h[s]) / (1.0 - h[s + 1]), (1.0 - p.eta) * p.theta) -
                (std::pow(p.a, -p.eta) * p.beta) *
                    ((1.0 - p.delta) + std::pow(k[s + 1], -p.alpha) *
                                           ((1.0 - p.alpha) * z[s] * std::pow(h[s + 1], p.alpha))));
  }
  return f;
}

TEST_F(PathEquations, ThreePeriodsOrderCapitalFirstAndInterleaveByPeriod) {
  for (double eta : {2.0, 1.0, 0.5}) {
    SCOPED_TRACE(eta);
    calibrate_textbook_household(eta);
    const double ks = household.kstar;
    set_path(3, 0.97 * ks, 1.02, 0.9);
    const std::vector<double> x = {0.99 * ks, 1.01 * ks, 0.34, 0.32, 0.335};
    EXPECT_EQ(residuals(x), reference_residuals(path.kcur, x, path.zpred));
  }
}

// The sequence of points that Newton steps and their Jacobians visit: every
// residual is exactly the written-out one, whatever was evaluated before,
// also after the state, the productivity path, eta or the horizon change.
TEST_F(PathEquations, EveryEvaluationIsExactAlongJacobianSequences) {
  auto check_jacobian_sequence = [&](std::vector<double> x) {
    EXPECT_EQ(residuals(x), reference_residuals(path.kcur, x, path.zpred));
    for (std::size_t j = 0; j < x.size(); ++j) {
      const double saved = x[j];
      x[j] = saved + 0x1p-26 * std::max(std::fabs(saved), 1.0);
      EXPECT_EQ(residuals(x), reference_residuals(path.kcur, x, path.zpred)) << j;
      x[j] = saved;
    }
    EXPECT_EQ(residuals(x), reference_residuals(path.kcur, x, path.zpred));
  };
  const double ks = household.kstar;
  set_path(6, 0.98 * ks, 1.01, 0.9);
  std::vector<double> x = steady_point();
  for (std::size_t i = 0; i < x.size(); ++i) x[i] *= 1.0 + 0.01 * static_cast<double>(i % 3);
  check_jacobian_sequence(x);
  path.kcur = 1.02 * ks;
  check_jacobian_sequence(x);
  set_path(6, 0.98 * ks, 0.99, 0.9);
  check_jacobian_sequence(x);
  calibrate_textbook_household(1.0);
  set_path(6, 0.98 * ks, 0.99, 0.9);
  check_jacobian_sequence(x);
  set_path(4, household.kstar, 1.01, 0.9);
  check_jacobian_sequence(steady_point());
}

TEST_F(PathEquations, LogUtilityDropsTheLeisureRatioFromTheEuler) {
  calibrate_textbook_household(1.0);
  const double ks = household.kstar;
  set_path(3, ks, 1.0, 0.9);
  // Hours differ between periods 1 and 2, so a leisure ratio would show.
  std::vector<double> x = {ks, ks, 0.30, 0.36, household.nstar};
  const std::vector<double> f = residuals(x);
  const double c1 =
      (std::pow(ks, 0.36) * (std::pow(0.30, 0.64) * 1.0) + 0.975 * ks) - household.a * ks;
  const double c2 =
      (std::pow(ks, 0.36) * (std::pow(0.36, 0.64) * 1.0) + 0.975 * ks) - household.a * ks;
  const double gross_return = (household.beta / household.a) *
                              (0.975 + std::pow(ks, -0.64) * (0.36 * std::pow(0.36, 0.64)));
  EXPECT_NEAR(f[1], c2 / c1 - gross_return, 1e-15);
}

TEST_F(PathEquations, OneNegativeConsumptionGivesNotANumberInItsEulerEquations) {
  calibrate_textbook_household(2.5);  // a power of a negative ratio is not a number for this eta
  const double ks = household.kstar;
  set_path(4, ks, 1.0, 0.9);
  // k(3) so large that c(2) < 0: Euler 1-2 and 2-3 have a negative ratio.
  std::vector<double> x = steady_point();
  x[1] = 50.0 * ks;
  const std::vector<double> f = residuals(x);
  EXPECT_TRUE(std::isnan(f[1]));
  EXPECT_TRUE(std::isnan(f[3]));
  EXPECT_FALSE(std::isnan(f[5]));
}

// Solves the current path's equations from the steady-state start within
// the box of the main routine.
std::vector<double> solve_path(double kupper) {
  const int n = 2 * path.tmax - 1;
  std::vector<double> x0(static_cast<std::size_t>(n)), bounds(2 * static_cast<std::size_t>(n));
  laborep::STARTBOX(kupper, x0.data(), bounds.data());
  std::vector<double> x(static_cast<std::size_t>(n));
  laborep::FIXVMN(
      n, x0.data(), bounds.data(),
      [](int m, int nv, const double* p, double* r) { SYS1(m, nv, p, r); }, x.data());
  return x;
}

TEST_F(PathEquations, WithoutShocksThePathStaysAtTheSteadyState) {
  set_path(20, household.kstar, 1.0, 0.9);
  const std::vector<double> x = solve_path(100.0);
  EXPECT_NEAR(x[0], household.kstar, 1e-8);
  EXPECT_NEAR(x[19], household.nstar, 1e-8);
}

TEST_F(PathEquations, PositiveShockRaisesHoursAndTheCapitalPathReturns) {
  const int T = 60;
  set_path(T, household.kstar, 1.01, 0.9);
  const std::vector<double> x = solve_path(laborep::CAPITALBOUND(1.01));
  std::vector<double> f(x.size());
  SYS1(2 * T - 1, 2 * T - 1, x.data(), f.data());
  for (double r : f) EXPECT_LE(std::fabs(r), 9.99999993922529e-09);
  EXPECT_GT(x[T - 1], household.nstar);  // more hours when productivity is high
  EXPECT_GT(x[0], household.kstar);      // and more saving
  EXPECT_NEAR(x[T - 2], household.kstar, 0.01 * household.kstar);
  EXPECT_TRUE(quickwin::WindowSystem::instance().default_window().transcript().empty());
}

}  // namespace
