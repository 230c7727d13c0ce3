/*
 * Checks HPFILTER in two ways: by the cycle it returns and by the messages that its band solver
 * DLSAQS leaves in the default window. The cycles are compared with a hand-worked case, with a
 * dense solution of the same equations, and with properties that follow from the second-difference
 * matrix K. The window is shared state, so a test that reads its transcript depends on a reset
 * beforehand.
 */
#include "ToolBox/hpfilter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "numlib/numlib.hpp"
#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"

namespace {

using quickwin::WindowSystem;

// The window system is a single instance that outlives a test; without the reset, lines left by
// one test would show up in the transcript of the next.
class HpfilterTest : public ::testing::Test {
 protected:
  void SetUp() override { WindowSystem::instance().reset(); }
};

// The cycle from the full matrix I + lambda K'K and a general solver.
std::vector<double> dense_cycle(const std::vector<double>& y, double lambda) {
  const int n = static_cast<int>(y.size());
  std::vector<double> a(static_cast<std::size_t>(n * n), 0.0);
  for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i) * n + i] = 1.0;
  // Each second difference r adds lambda k k' to the 3 x 3 block that starts at (r, r).
  // Overlapping blocks build the corner rows by themselves, so the special cases of HPFILTER are
  // checked independently. With n = 3 there is one block, and the middle diagonal element becomes
  // 1 + 4 lambda.
  for (int r = 0; r + 2 < n; ++r) {
    const double k[3] = {1.0, -2.0, 1.0};
    for (int p = 0; p < 3; ++p) {
      for (int q = 0; q < 3; ++q)
        a[static_cast<std::size_t>(r + q) * n + r + p] += lambda * k[p] * k[q];
    }
  }
  std::vector<double> tau(y.size());
  numlib::DLSARG(n, a.data(), n, y.data(), 1, tau.data());
  for (std::size_t i = 0; i < y.size(); ++i) tau[i] = y[i] - tau[i];
  return tau;
}

TEST_F(HpfilterTest, FourObservations) {
  const std::vector<double> y = {1, 2, 4, 8};
  std::vector<double> cyc(4);
  toolbox::HPFILTER(4, y.data(), 1.0, cyc.data());
  // The cycle equals K'v with (I + KK')v = Ky. Here Ky = (1, 2) and I + KK' = (7, -4; -4, 7), so v
  // = (5/11, 6/11) and K'v = (5, -10 + 6, 5 - 12, 6) / 11.
  const double expected[] = {5.0 / 11, -4.0 / 11, -7.0 / 11, 6.0 / 11};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(cyc[i], expected[i], 4e-15);
  EXPECT_EQ(y, (std::vector<double>{1, 2, 4, 8}));
}

TEST_F(HpfilterTest, BandMatchesTheFullMatrix) {
  // n = 3 has one second difference only; n = 4, 5 have overlapping corners.
  for (int n : {3, 4, 5, 6, 9}) {
    std::vector<double> y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      y[static_cast<std::size_t>(i)] = std::sin(1.0 + 2.3 * i) + 0.1 * i * i;
    for (double lambda : {1.0, 100.0, 1600.0}) {
      std::vector<double> cyc(static_cast<std::size_t>(n));
      toolbox::HPFILTER(n, y.data(), lambda, cyc.data());
      const std::vector<double> expected = dense_cycle(y, lambda);
      // Both solutions are exact up to the condition number, below 1 + 16 lambda.
      const double tolerance = 1e-15 * (1.0 + 16.0 * lambda);
      for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(cyc[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)],
                    tolerance)
            << n << " " << lambda << " " << i;
      }
    }
  }
}

TEST_F(HpfilterTest, ZeroWeightLineAndCycleSum) {
  const int n = 120;
  std::vector<double> y(n), line(n), cyc(n);
  for (int i = 0; i < n; ++i) {
    y[i] = std::log(2.0 + std::sin(0.3 * i)) + 0.01 * i;
    line[i] = 2.0 + 0.5 * (i + 1);
  }
  // With lambda = 0 the band matrix is the identity, so the trend reproduces y and the cycle is
  // exactly 0.
  toolbox::HPFILTER(n, y.data(), 0.0, cyc.data());
  for (double c : cyc) EXPECT_EQ(c, 0.0);

  // A straight line has no second differences, so it is its own trend at any weight; only rounding
  // in the solution remains.
  toolbox::HPFILTER(n, line.data(), 1600.0, cyc.data());
  for (double c : cyc) EXPECT_NEAR(c, 0.0, 1e-9);

  toolbox::HPFILTER(n, y.data(), 1600.0, cyc.data());
  // The columns of K'K sum to 0, so trend and series have the same sum and the cycle must add up
  // to 0.
  double sum = 0.0;
  for (double c : cyc) sum += c;
  EXPECT_NEAR(sum, 0.0, 1e-11);
  EXPECT_TRUE(WindowSystem::instance().default_window().transcript().empty());
}

TEST_F(HpfilterTest, ShortSeriesAreTheirOwnTrend) {
  const double y[2] = {3.0, 5.0};
  // The third element lies beyond both series and shows that nothing is written past n.
  double cyc[3] = {-1.0, -1.0, -1.0};
  toolbox::HPFILTER(2, y, 1600.0, cyc);
  EXPECT_EQ(cyc[0], 0.0);
  EXPECT_EQ(cyc[1], 0.0);
  EXPECT_EQ(cyc[2], -1.0);
  toolbox::HPFILTER(1, y, 1600.0, cyc);
  EXPECT_EQ(cyc[0], 0.0);
  EXPECT_EQ(cyc[1], 0.0);
  cyc[0] = -1.0;
  toolbox::HPFILTER(-1, y, 1600.0, cyc);  // the count of a missing key
  EXPECT_EQ(cyc[0], -1.0);
}

TEST_F(HpfilterTest, WarnsOfIllConditioningOnlyForHugeWeights) {
  // The reciprocal condition is about 1 / (16 lambda) times a constant,
  // whatever the length of the series: the warning comes near lambda = 3e14
  // (from 1e16 on, 1 + 6 lambda rounds to 6 lambda and the factorisation fails).
  struct Case {
    int n;
    double lambda;
    bool warns;
  };
  for (const Case c : {Case{5, 1600.0, false}, Case{120, 1600.0, false}, Case{120, 1e12, false},
                       Case{40000, 1600.0, false}, Case{40000, 1e12, false}, Case{5, 1e15, true},
                       Case{120, 1e15, true}, Case{40000, 1e15, true}}) {
    // Without a reset for each case, a warning from one case would count for the cases after it.
    WindowSystem::instance().reset();
    std::vector<double> y(static_cast<std::size_t>(c.n)), cyc(y.size());
    for (int i = 0; i < c.n; ++i) y[static_cast<std::size_t>(i)] = std::sin(0.1 * i) + 0.01 * i;
    toolbox::HPFILTER(c.n, y.data(), c.lambda, cyc.data());
    const auto lines = WindowSystem::instance().default_window().transcript();
    const std::string all = lines.empty() ? "" : lines[0];
    EXPECT_EQ(!lines.empty(), c.warns) << c.n << " " << c.lambda << ": " << all;
    if (c.warns) {
      ASSERT_GE(lines.size(), 2u);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // the rest of the line is left open.
      EXPECT_EQ(lines[0].rfind(" *** WARNING  ERROR from DLSAQS.  The matrix is too "
                               "ill-conditioned. An estimate of the",
                               0),
                0u)
          << lines[0];
    }
  }
}

TEST_F(HpfilterTest, NegativeWeightIsFatal) {
  const std::vector<double> y = {1, 2, 4, 8, 16};
  std::vector<double> cyc(5);
  // With lambda = -1 the first diagonal element is lambda + 1 = 0 and the second is 5 lambda + 1 =
  // -4, so the matrix is not positive definite. The solver's message is already in the window when
  // RunEnd arrives, which is why the transcript can be read afterwards.
  EXPECT_THROW(toolbox::HPFILTER(5, y.data(), -1.0, cyc.data()), quickwin::RunEnd);
  const auto lines = WindowSystem::instance().default_window().transcript();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind(" *** FATAL    ERROR from DLSAQS.", 0), 0u);
}

}  // namespace
