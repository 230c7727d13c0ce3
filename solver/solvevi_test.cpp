#include "solver/solvevi.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quickwin/window_system.hpp"
#include "runtime/units.hpp"
#include "tests/support/recording_backend.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One sweep of the search on a grid 1, 2, ..., ngrid and one state, with the
// return function ufun and the discounted expected values `bev`; records the
// candidate indices in the order ufun sees them.
struct SweepRun {
  std::vector<int> calls;
  std::vector<double> vnew;
  std::vector<int> policy;
};

template <class Ret>
SweepRun run_sweep(int ngrid, const std::vector<double>& bev, Ret ret) {
  std::vector<double> kgrid(static_cast<std::size_t>(ngrid));
  for (int q = 0; q < ngrid; ++q) kgrid[static_cast<std::size_t>(q)] = q + 1.0;
  const double z = 1.0;
  SweepRun run;
  run.vnew.assign(kgrid.size(), 0.0);
  run.policy.assign(kgrid.size(), 0);
  auto ufun = [&](const double& zz, const double& k, const double& kp) {
    EXPECT_EQ(&zz, &z);  // the caller's own elements
    run.calls.push_back(static_cast<int>(&kp - kgrid.data()) + 1);
    return ret(k, kp);
  };
  solver::detail::sweep(ufun, kgrid.data(), &z, ngrid, 1, bev.data(), run.vnew.data(),
                        run.policy.data());
  return run;
}

const auto kZero = [](double, double) { return 0.0; };

TEST(Sweep, TwoPointsNeverHalveAndAClosedIntervalIsEvaluatedTwice) {
  // u = kp: the upper point is best from both grid points.
  const SweepRun run = run_sweep(2, {0.0, 0.0}, [](double, double kp) { return kp; });
  EXPECT_EQ(run.calls, (std::vector<int>{1, 2, 2, 2, 2}));
  EXPECT_EQ(run.policy, (std::vector<int>{2, 2}));
  EXPECT_EQ(run.vnew, (std::vector<double>{2.0, 2.0}));
}

TEST(Sweep, OnePointIsItsOwnPolicy) {
  const SweepRun run = run_sweep(1, {0.5}, [](double, double) { return 1.0; });
  EXPECT_EQ(run.calls, (std::vector<int>{1, 1}));
  EXPECT_EQ(run.policy, (std::vector<int>{1}));
  EXPECT_EQ(run.vnew, (std::vector<double>{1.5}));
}

TEST(Sweep, TiesGoTowardTheLowerIndex) {
  // A flat right-hand side: equal values at mid and mid + 1 move high down,
  // and among equal candidates the first wins.
  const SweepRun run = run_sweep(5, std::vector<double>(5, 1.0), kZero);
  EXPECT_EQ(std::vector<int>(run.calls.begin(), run.calls.begin() + 7),
            (std::vector<int>{3, 4, 2, 3, 1, 2, 3}));
  EXPECT_EQ(run.policy, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(Sweep, HalvingFindsAnInteriorPeakAndStartsAtThePreviousChoice) {
  // rhs(q) = -(q - 7)^2 from the expected values, and from grid point 3 on
  // u rewards the upper half so the choice jumps to 10.
  std::vector<double> bev(10);
  for (int q = 1; q <= 10; ++q) bev[static_cast<std::size_t>(q - 1)] = -(q - 7.0) * (q - 7.0);
  const SweepRun run =
      run_sweep(10, bev, [](double k, double kp) { return k >= 3.0 ? 10.0 * kp : 0.0; });
  EXPECT_EQ(run.policy, (std::vector<int>{7, 7, 10, 10, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(run.vnew[0], 0.0);
  // From istart = 10 the interval has closed: two calls at kgrid(10).
  EXPECT_EQ(std::vector<int>(run.calls.end() - 2, run.calls.end()), (std::vector<int>{10, 10}));
}

TEST(Sweep, NotANumberAmongTheCandidates) {
  struct Case {
    std::vector<double> bev;
    int policy;
  };
  // Three points: no halving, candidates 1, 2, 3 for the first grid point.
  const std::vector<Case> cases = {
      {{kNaN, 5.0, 6.0}, 1},  // as cand(1) it wins
      {{1.0, kNaN, 0.0}, 1},  // as cand(2) it never wins
      {{0.0, kNaN, 1.0}, 3},
      {{1.0, 0.0, kNaN}, 1},  // nor as cand(3)
  };
  for (const Case& c : cases) {
    const SweepRun run = run_sweep(3, c.bev, kZero);
    EXPECT_EQ(run.policy[0], c.policy);
    if (std::isnan(c.bev[0])) {
      EXPECT_TRUE(std::isnan(run.vnew[0]));
    }
  }
  // In a halving step it counts as not greater: high = mid + 1. Without it
  // the rising right-hand side would lead to 5.
  const SweepRun run = run_sweep(5, {1.0, 2.0, 3.0, kNaN, 5.0}, kZero);
  EXPECT_EQ(run.calls[0], 3);
  EXPECT_EQ(run.calls[1], 4);
  EXPECT_EQ(run.policy[0], 3);
}

TEST(DiscountedExpectations, SumInAscendingStatesThenDiscount) {
  // Two states, two points; ptrans column by column.
  const std::vector<double> ptrans = {0.9, 0.2, 0.1, 0.8};  // P(1,1) P(2,1) P(1,2) P(2,2)
  const std::vector<double> vold = {1.0, 2.0, 10.0, 20.0};  // v(q, l)
  std::vector<double> bev(4);
  solver::detail::discounted_expectations(0.5, ptrans.data(), 2, 2, vold.data(), bev.data());
  for (int j = 0; j < 2; ++j) {
    for (int q = 0; q < 2; ++q) {
      double s = 0.0;
      s = s + ptrans[j] * vold[q];
      s = s + ptrans[j + 2] * vold[q + 2];
      EXPECT_EQ(bev[q + 2 * j], 0.5 * s);
    }
  }
  // Three states, one point, every probability 1: (1 + 2^-53) + 2^-53 rounds
  // to 1 twice, while the terms summed from the last state would give 1 + 2^-52.
  const std::vector<double> certain(9, 1.0);
  const std::vector<double> v3 = {1.0, 0x1p-53, 0x1p-53};
  std::vector<double> bev3(3);
  solver::detail::discounted_expectations(0.9, certain.data(), 1, 3, v3.data(), bev3.data());
  EXPECT_EQ(bev3, (std::vector<double>{0.9, 0.9, 0.9}));
}

class Solvevi : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::open_window(10, "Output Window");
    solver::vicontrol = {0.01, 30};
  }
  std::vector<std::string> window() const {
    return quickwin::WindowSystem::instance().window_of_unit(10)->transcript();
  }
  testing_support::InstalledRecordingBackend backend_;
};

// Grid 1, 2, 3 and one state that stays; the return peaks at kp = 2.
struct Peak {
  std::vector<double> kgrid{1.0, 2.0, 3.0};
  double z = 1.0;
  double ptrans = 1.0;
  int calls = 0;
  double operator()(double, double, double kp) {
    ++calls;
    return -(kp - 2.0) * (kp - 2.0);
  }
};

TEST_F(Solvevi, StopsAfterASweepWithoutChangeAndShowsItsRows) {
  solver::vicontrol.stopafter = 1;
  Peak peak;
  const std::vector<double> vinit(3, 1.0);
  std::vector<int> kpolicy(3, 0);
  // Sweep 1: every v becomes 0.5, two indices change; sweep 2: v = 0.25, none.
  solver::SOLVEVI(peak, 0.5, peak.kgrid.data(), &peak.z, &peak.ptrans, 3, 1, vinit.data(),
                  kpolicy.data());
  EXPECT_EQ(kpolicy, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(window(), (std::vector<std::string>{
                          "",
                          " Compute Policy Function",
                          " Iteration #=    2",
                          " # of indices that have changed    0",
                          " Largest element in abs(v2-v1):          0.25000000",
                          "",
                          " Number of consecutive runs with unchanged indices=  1",
                      }));
  EXPECT_EQ(solver::vicontrol.stopafter, 1);
}

TEST_F(Solvevi, NegativeStopAfterMakesNoSweepAndReturnsTheIdentity) {
  solver::vicontrol.stopafter = -1;  // the key was missing
  Peak peak;
  const std::vector<double> vinit(6, 0.0);
  std::vector<int> kpolicy(6, 0);
  const std::vector<double> ptrans = {0.5, 0.5, 0.5, 0.5};
  const double zgrid[2] = {1.0, 1.0};
  solver::SOLVEVI(peak, 0.9, peak.kgrid.data(), zgrid, ptrans.data(), 3, 2, vinit.data(),
                  kpolicy.data());
  EXPECT_EQ(peak.calls, 0);
  EXPECT_EQ(kpolicy, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(window(), (std::vector<std::string>{
                          "",
                          " Compute Policy Function",
                          "",
                          "",
                          " Policy function hits lower bound of grid",
                          "",
                          " Policy function hits upper bound of grid",
                      }));
}

TEST_F(Solvevi, ZeroSettingsTakeTheDefaultsInPlace) {
  solver::vicontrol = {0.0, 0};
  Peak peak;
  const std::vector<double> vinit(3, 0.0);
  std::vector<int> kpolicy(3, 0);
  solver::SOLVEVI(peak, 0.5, peak.kgrid.data(), &peak.z, &peak.ptrans, 3, 1, vinit.data(),
                  kpolicy.data());
  EXPECT_EQ(solver::vicontrol.epsilon, 0.009999999776482582);
  EXPECT_EQ(solver::vicontrol.stopafter, 30);
}

TEST_F(Solvevi, NoSweepWhenTheToleranceIsUndefinedOrAtLeastOne) {
  for (const double epsilon : {kNaN, 2.0}) {
    quickwin::WindowSystem::instance().reset();
    rt::open_window(10, "Output Window");
    solver::vicontrol = {epsilon, 30};
    Peak peak;
    const std::vector<double> vinit(3, 0.0);
    std::vector<int> kpolicy(3, 0);
    solver::SOLVEVI(peak, 0.5, peak.kgrid.data(), &peak.z, &peak.ptrans, 3, 1, vinit.data(),
                    kpolicy.data());
    EXPECT_EQ(peak.calls, 0) << epsilon;
    EXPECT_EQ(kpolicy, (std::vector<int>{1, 2, 3})) << epsilon;
    EXPECT_EQ(window().size(), 7u) << epsilon;
  }
}

TEST_F(Solvevi, SweepLimitEndsAfter999SweepsWithTheMessage) {
  // A negative tolerance never stops the loop and stopafter lies beyond the limit.
  solver::vicontrol = {-1.0, 5000};
  Peak peak;
  const std::vector<double> vinit(3, 0.0);
  std::vector<int> kpolicy(3, 0);
  solver::SOLVEVI(peak, 0.5, peak.kgrid.data(), &peak.z, &peak.ptrans, 3, 1, vinit.data(),
                  kpolicy.data());
  EXPECT_EQ(peak.calls, 999 * (3 + 3 + 3));  // three candidates per grid point, no halving
  EXPECT_EQ(kpolicy, (std::vector<int>{2, 2, 2}));
  const std::vector<std::string> rows = window();
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[2], " Iteration #=  999");
  EXPECT_EQ(rows[6], " Number of consecutive runs with unchanged indices=998");
  EXPECT_EQ(rows[9], "  Maximum number of iterations exceeded.");
}

TEST_F(Solvevi, SweepLimitThenBothBoundWarnings) {
  solver::vicontrol = {-1.0, 5000};
  // One grid point: every policy entry is 1, so both warnings follow the limit line.
  double k = 1.0, z = 1.0, p = 1.0, v = 0.0;
  int kpolicy = 0;
  solver::SOLVEVI([](double, double, double) { return 0.0; }, 0.5, &k, &z, &p, 1, 1, &v, &kpolicy);
  EXPECT_EQ(kpolicy, 1);
  const std::vector<std::string> rows = window();
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[3], " # of indices that have changed    0");
  EXPECT_EQ(rows[9], "  Maximum number of iterations exceeded.");
  EXPECT_EQ(rows[12], " Policy function hits lower bound of grid");
  EXPECT_EQ(rows[14], " Policy function hits upper bound of grid");
}

TEST_F(Solvevi, UndefinedChangeAtTheFirstEntryEndsTheLoopAfterThatSweep) {
  Peak peak;
  auto ufun = [&](double z, double k, double kp) { return k == 1.0 ? kNaN : peak(z, k, kp); };
  const std::vector<double> vinit(3, 0.0);
  std::vector<int> kpolicy(3, 0);
  solver::SOLVEVI(ufun, 0.5, peak.kgrid.data(), &peak.z, &peak.ptrans, 3, 1, vinit.data(),
                  kpolicy.data());
  const std::vector<std::string> rows = window();
  ASSERT_GE(rows.size(), 7u);
  EXPECT_EQ(rows[2], " Iteration #=    1");
  EXPECT_EQ(rows[4], " Largest element in abs(v2-v1):                 NaN");
  // cand(1) wins at the first grid point, so the policy touches the lower bound.
  EXPECT_EQ(kpolicy, (std::vector<int>{1, 2, 2}));
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[9], " Policy function hits lower bound of grid");
}

}  // namespace
