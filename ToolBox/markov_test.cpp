#include "ToolBox/markov.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numlib/numlib.hpp"

namespace {

using numlib::DNORDF;

double entry(const std::vector<double>& p, int n, int i, int j) {
  return p[static_cast<std::size_t>(j - 1) * n + (i - 1)];
}

// Adds row i from left to right, as the path drawing does.
double row_sum(const std::vector<double>& p, int n, int i) {
  double sum = 0.0;
  for (int j = 1; j <= n; ++j) sum += entry(p, n, i, j);
  return sum;
}

TEST(Markovar, TwoStates) {
  const double rho = 0.9, sigma = 0.1, size = 2.0;
  std::vector<double> z(2), p(4);
  toolbox::MARKOVAR(size, 2, rho, sigma, z.data(), p.data());
  const double h = std::sqrt(sigma * sigma / (1.0 - rho * rho)) * size;
  EXPECT_EQ(z[0], -h);
  EXPECT_EQ(z[1], h);
  for (int i = 1; i <= 2; ++i) {
    const double p1 = DNORDF(((-h - rho * z[i - 1]) + h) / sigma);
    EXPECT_EQ(entry(p, 2, i, 1), p1);
    EXPECT_EQ(entry(p, 2, i, 2), 1.0 - p1);
  }
}

TEST(Markovar, ThreeStatesWithoutPersistence) {
  std::vector<double> z(3), p(9);
  toolbox::MARKOVAR(1.0, 3, 0.0, 1.0, z.data(), p.data());
  EXPECT_EQ(z, (std::vector<double>{-1.0, 0.0, 1.0}));
  const double p1 = DNORDF(-0.5), p2 = DNORDF(0.5) - DNORDF(-0.5);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(entry(p, 3, i, 1), p1);
    EXPECT_EQ(entry(p, 3, i, 2), p2);
    EXPECT_EQ(entry(p, 3, i, 3), 1.0 - (p1 + p2));
  }
}

TEST(Markovar, ThreeStatesWithPersistence) {
  std::vector<double> z(3), p(9);
  toolbox::MARKOVAR(1.0, 3, 0.5, 1.0, z.data(), p.data());
  const double s = std::sqrt(1.0 / 0.75);
  EXPECT_EQ(z[0], -s);
  EXPECT_EQ(z[1], 0.0);
  EXPECT_EQ(z[2], s);
  const double rows[3][2] = {{DNORDF(0.0), DNORDF(s) - DNORDF(0.0)},
                             {DNORDF(-s / 2), DNORDF(s / 2) - DNORDF(-s / 2)},
                             {DNORDF(-s), DNORDF(0.0) - DNORDF(-s)}};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(entry(p, 3, i, 1), rows[i - 1][0], 1e-16);
    EXPECT_NEAR(entry(p, 3, i, 2), rows[i - 1][1], 1e-16);
    EXPECT_EQ(row_sum(p, 3, i), 1.0);
  }
  // The first and the last row mirror each other.
  EXPECT_NEAR(entry(p, 3, 1, 1), entry(p, 3, 3, 3), 1e-15);
  EXPECT_NEAR(entry(p, 3, 1, 2), entry(p, 3, 3, 2), 1e-15);
}

TEST(Markovar, RowsSumToOneFromLeftToRight) {
  // Many states and a wide grid: the top column of the low rows is of the
  // order of rounding, possibly zero or negative, and each row still adds up.
  const int n = 15;
  std::vector<double> z(n), p(static_cast<std::size_t>(n) * n);
  toolbox::MARKOVAR(6.0, n, 0.95, 0.007, z.data(), p.data());
  for (int i = 1; i <= n; ++i) EXPECT_EQ(row_sum(p, n, i), 1.0) << i;
  EXPECT_LT(std::fabs(entry(p, n, 1, n)), 1e-15);
}

TEST(Markovar, ZeroSizeAndOneState) {
  std::vector<double> z(3, -1.0), p(9, -1.0);
  toolbox::MARKOVAR(0.0, 3, 0.5, 1.0, z.data(), p.data());
  EXPECT_EQ(z, (std::vector<double>{0.0, 0.0, 0.0}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(entry(p, 3, i, 1), 0.5);
    EXPECT_EQ(entry(p, 3, i, 2), 0.0);
    EXPECT_EQ(entry(p, 3, i, 3), 0.5);
  }
  double z1[2] = {-1.0, -7.0}, p1[2] = {-1.0, -7.0};
  toolbox::MARKOVAR(3.0, 1, 0.9, 0.1, z1, p1);
  EXPECT_EQ(z1[0], 0.0);
  EXPECT_EQ(p1[0], 1.0);
  EXPECT_EQ(z1[1], -7.0);
  EXPECT_EQ(p1[1], -7.0);
  toolbox::MARKOVAR(3.0, -1, 0.9, 0.1, z1, p1);  // the count of a missing key
  EXPECT_EQ(z1[0], 0.0);
}

TEST(MarkovNextState, IntervalsClosedAboveLastMatchWins) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> row;
    double r;
    int expected;
  };
  const Case cases[] = {
      {{0.5, 0.375, 0.125}, 0.5, 1},        {{0.5, 0.375, 0.125}, 0.6, 2},
      {{0.5, 0.375, 0.125}, 0.875, 2},      {{0.5, 0.375, 0.125}, 0.9, 3},
      {{0.5, 0.375, 0.125}, 1e-300, 1},     {{1.0, 0.0, 0.0}, 0.999999, 1},
      {{0.5, 0.5, -1e-16}, 0.9999999, 2},    // the top state is never reached
      {{0.25, 0.5, -0.5, 0.75}, 0.7, 4},     // overlapping intervals: the last match
      {{0.25, 0.25, 0.25, 0.125}, 0.95, 4},  // the row falls short: the top state
      {{0.25, nan, 0.25, 0.5}, 0.6, 4},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.row.size());
    // Row 2 of an n x n matrix whose other rows are not numbers.
    std::vector<double> p(static_cast<std::size_t>(n * n), nan);
    for (int j = 1; j <= n; ++j) p[static_cast<std::size_t>(j - 1) * n + 1] = c.row[j - 1];
    EXPECT_EQ(toolbox::markov_next_state(n, p.data(), 2, c.r), c.expected) << c.r;
  }
}

TEST(Markovtp, PathFromAKnownStream) {
  // Every row (0.5, 0.375, 0.125). Draws from seed 1: 7.8e-6, 0.1315, 0.7556,
  // 0.4586, 0.5328, and a sixth that is drawn and not used.
  std::vector<double> p(9);
  for (int i = 0; i < 3; ++i) {
    p[i] = 0.5;
    p[3 + i] = 0.375;
    p[6 + i] = 0.125;
  }
  numlib::set_seed_for_testing(1);
  std::vector<int> path(6, 0);
  toolbox::MARKOVTP(6, 3, p.data(), 3, path.data());
  EXPECT_EQ(path, (std::vector<int>{3, 1, 1, 2, 1, 2}));
  long long x = 1;
  for (int i = 0; i < 6; ++i) x = 16807 * x % 2147483647;
  EXPECT_EQ(numlib::current_seed_for_testing(), x);  // exactly t numbers taken

  int one = 0;
  toolbox::MARKOVTP(1, 3, p.data(), 2, &one);
  EXPECT_EQ(one, 2);
  EXPECT_EQ(numlib::current_seed_for_testing(), 16807 * x % 2147483647);
}

TEST(Markovtp, StartOutsideTheStatesStaysThere) {
  const double p[4] = {0.5, 0.5, 0.5, 0.5};
  std::vector<int> path(4, 0);
  numlib::set_seed_for_testing(1);
  toolbox::MARKOVTP(4, 2, p, 0, path.data());
  EXPECT_EQ(path, (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
