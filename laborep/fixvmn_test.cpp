#include "laborep/fixvmn.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "quickwin/window_system.hpp"
#include "tests/support/recording_backend.hpp"

namespace {

using laborep::CHECKBOUNDS;
using laborep::CHECKBOUNDS2;
using laborep::FIXVMN;

constexpr double kFactor = 0.949999988079071;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bounds of n variables, column 1 lower, column 2 upper.
std::vector<double> box(const std::vector<double>& lower, const std::vector<double>& upper) {
  std::vector<double> b(lower);
  b.insert(b.end(), upper.begin(), upper.end());
  return b;
}

struct StepCase {
  const char* what;
  std::vector<double> x, dx, lower, upper;
  double factor;
};

TEST(CheckBounds2, StepFactorStopsShortOfTheNearestBoundCrossed) {
  const std::vector<StepCase> cases = {
      {"room to spare", {0.5, 0.5}, {0.1, -0.2}, {0.0, 0.0}, {1.0, 1.0}, 1.0},
      {"upper bound half way", {0.5}, {1.0}, {0.0}, {1.0}, 0.5 * kFactor},
      {"lower bound half way", {0.25}, {-0.5}, {0.0}, {1.0}, 0.5 * kFactor},
      {"bound reached exactly at the end", {0.5, 0.2}, {0.5, 0.3}, {0.0, 0.0}, {1.0, 1.0}, 1.0},
      {"nearest of several bounds",
       {0.5, 0.5, 0.9},
       {1.0, -2.0, 0.05},
       {0.0, 0.0, 0.0},
       {1.0, 1.0, 1.0},
       0.25 * kFactor},
      {"still variable does not limit",
       {0.5, 0.5},
       {0.0, 1.0},
       {0.0, 0.0},
       {1.0, 1.0},
       0.5 * kFactor},
      {"still variable on its bound", {0.0, 0.5}, {0.0, 0.2}, {0.0, 0.0}, {1.0, 1.0}, 1.0},
      {"no variable moves", {0.0, 0.5}, {0.0, -0.0}, {0.0, 0.0}, {1.0, 1.0}, 1.0},
      {"leaving a bound it stands on", {0.0}, {-1.0}, {0.0}, {1.0}, 1.0},
      {"step that is not a number", {0.5, 0.5}, {kNaN, 1.0}, {0.0, 0.0}, {1.0, 1.0}, 0.5 * kFactor},
      {"infinite box", {0.5}, {1e300}, {-kInf}, {kInf}, 1.0},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.x.size());
    const std::vector<double> bounds = box(c.lower, c.upper);
    EXPECT_EQ(CHECKBOUNDS2(n, c.x.data(), c.dx.data(), bounds.data()), c.factor);
  }
}

TEST(CheckBounds, TrueOnlyStrictlyOutside) {
  const std::vector<double> bounds = box({0.0, 0.0}, {1.0, 2.0});
  const std::vector<std::pair<std::vector<double>, bool>> cases = {
      {{0.5, 1.0}, false}, {{0.0, 2.0}, false},  {{-1e-300, 1.0}, true},
      {{0.5, 2.5}, true},  {{kNaN, 1.0}, false},
  };
  for (const auto& [x, outside] : cases)
    EXPECT_EQ(CHECKBOUNDS(2, x.data(), bounds.data()), outside);
}

// Runs each test with a recording back end, so that the default window can
// be read.
class Fixvmn : public ::testing::Test {
 protected:
  static std::vector<std::string> default_window() {
    std::vector<std::string> lines;
    for (const auto& line : quickwin::WindowSystem::instance().default_window().transcript()) {
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  testing_support::InstalledRecordingBackend backend_;
};

// A residual routine that records every point at which it is called.
struct Recorder {
  std::vector<std::vector<double>> points;
  template <class F>
  auto wrap(F f) {
    return [this, f](int m, int n, const double* x, double* r) {
      points.emplace_back(x, x + n);
      f(m, n, x, r);
    };
  }
};

TEST_F(Fixvmn, ShortenedFirstStepsTowardEachBound) {
  // f(x) = x - 1.5 from 0.5 within [0, 1]: dx = 1 would cross the upper bound.
  // f(x) = x + 0.25 from 0.25 within [0, 1]: dx = -0.5 would cross the lower one.
  struct Case {
    double x0, shift, expected;
  };
  for (const Case c :
       {Case{0.5, -1.5, 0.5 + 0.5 * kFactor}, Case{0.25, 0.25, 0.25 - 0.5 * (0.5 * kFactor)}}) {
    Recorder rec;
    const std::vector<double> bounds = box({0.0}, {1.0});
    double x = 0.0;
    FIXVMN(1, &c.x0, bounds.data(),
           rec.wrap([&](int, int, const double* p, double* r) { r[0] = p[0] + c.shift; }), &x);
    ASSERT_GE(rec.points.size(), 3u);
    EXPECT_EQ(rec.points[0][0], c.x0);
    EXPECT_EQ(rec.points[1][0], c.x0 + 0x1p-26);  // the Jacobian's difference point
    EXPECT_EQ(rec.points[2][0], c.expected);      // the first new point
    EXPECT_GT(c.expected, 0.0);
    EXPECT_LT(c.expected, 1.0);
  }
  EXPECT_TRUE(default_window().empty());
}

TEST_F(Fixvmn, ExactRootIsReturnedAfterNPlusTwoEvaluations) {
  Recorder rec;
  const std::vector<double> x0 = {1.0, -2.0, 0.5};
  const std::vector<double> bounds = box({-5.0, -5.0, -5.0}, {5.0, 5.0, 5.0});
  std::vector<double> x(3, 99.0);
  FIXVMN(3, x0.data(), bounds.data(), rec.wrap([&](int, int, const double* p, double* r) {
    r[0] = p[0] * p[0] - 1.0;
    r[1] = p[1] + 4.0 * p[0] * p[2];
    r[2] = p[2] * p[1] + 1.0;
  }),
         x.data());
  EXPECT_EQ(rec.points.size(), 5u);
  EXPECT_EQ(x, x0);
}

TEST_F(Fixvmn, NonlinearSystemConvergesInsideTheBox) {
  // Unit circle and the diagonal: the root (1/sqrt 2, 1/sqrt 2); the start's
  // first Newton step leaves [0, 1]^2 and is shortened.
  const std::vector<double> x0 = {0.05, 0.95};
  const std::vector<double> bounds = box({0.0, 0.0}, {1.0, 1.0});
  std::vector<double> x(2);
  auto fcn = [](int, int, const double* p, double* r) {
    r[0] = p[0] * p[0] + p[1] * p[1] - 1.0;
    r[1] = p[0] - p[1];
  };
  FIXVMN(2, x0.data(), bounds.data(), fcn, x.data());
  std::vector<double> f(2);
  fcn(2, 2, x.data(), f.data());
  EXPECT_LE(std::fabs(f[0]), 9.99999993922529e-09);
  EXPECT_LE(std::fabs(f[1]), 9.99999993922529e-09);
  EXPECT_NEAR(x[0], std::sqrt(0.5), 1e-8);
  EXPECT_FALSE(CHECKBOUNDS(2, x.data(), bounds.data()));
  EXPECT_TRUE(default_window().empty());
}

TEST_F(Fixvmn, MeasureIsTheLargestAbsoluteResidual) {
  // f(x) = 4 - x^2 from 1 within [0, 10]: the first step overshoots to about
  // 2.5, where the residual is about -2.25; only its absolute value keeps the
  // iteration going on to the root 2.
  const std::vector<double> bounds = box({0.0}, {10.0});
  const double x0 = 1.0;
  double x = 0.0;
  Recorder rec;
  FIXVMN(1, &x0, bounds.data(),
         rec.wrap([](int, int, const double* p, double* r) { r[0] = 4.0 - p[0] * p[0]; }), &x);
  EXPECT_GT(rec.points.size(), 3u);
  EXPECT_LE(std::fabs(4.0 - x * x), 9.99999993922529e-09);
  EXPECT_NEAR(x, 2.0, 1e-8);
}

TEST_F(Fixvmn, ToleranceIsTheWidenedSinglePrecisionLiteral) {
  // f(x) = x - 1 from 0 lands on 1 exactly in one step; there the residual is
  // `at_root`. Exactly one step (3 evaluations) means the measure ended the loop.
  const std::vector<double> bounds = box({-10.0}, {10.0});
  const double tolerance = static_cast<double>(1.0e-8f);
  for (const auto& [at_root, one_step] : std::vector<std::pair<double, bool>>{
           {tolerance, true}, {9.99999993922529e-09, true}, {1.0e-8, false}}) {
    Recorder rec;
    const double x0 = 0.0;
    double x = 0.0;
    const double residual = at_root;  // clang before 16 cannot capture a structured binding
    FIXVMN(1, &x0, bounds.data(), rec.wrap([&](int, int, const double* p, double* r) {
      r[0] = p[0] == 1.0 ? residual : p[0] - 1.0;
    }),
           &x);
    EXPECT_EQ(rec.points.size() == 3u, one_step) << at_root;
  }
}

TEST_F(Fixvmn, IterationLimitWritesTwoLinesAndReturnsTheLastIterate) {
  // x^2 + 1 = 0 has no real root: 4999 steps of 3 evaluations each. In the
  // second case the 4999th step converges, and the limit is reached all the same.
  const std::vector<std::string> lines = {" Maximum number of iterations exceeded",
                                          " Returned solution may be missleaden"};
  for (const bool last_step_converges : {false, true}) {
    quickwin::WindowSystem::instance().reset();
    Recorder rec;
    const std::vector<double> bounds = box({-1e300}, {1e300});
    const double x0 = 0.5;
    double x = 0.0;
    FIXVMN(1, &x0, bounds.data(), rec.wrap([&](int, int, const double* p, double* r) {
      const bool last = last_step_converges && rec.points.size() == std::size_t{4999} * 3u;
      r[0] = last ? 0.0 : p[0] * p[0] + 1.0;
    }),
           &x);
    EXPECT_EQ(rec.points.size(), 4999u * 3u);
    EXPECT_EQ(x, rec.points.back()[0]);
    EXPECT_EQ(default_window(), lines);
  }
}

TEST_F(Fixvmn, ResidualNotANumberInFirstComponentEndsTheLoop) {
  // After the first step the first residual is not a number: the measure is
  // not a number and the loop ends without a line.
  Recorder rec;
  const std::vector<double> x0 = {0.0, 0.0};
  const std::vector<double> bounds = box({-10.0, -10.0}, {10.0, 10.0});
  std::vector<double> x(2);
  FIXVMN(2, x0.data(), bounds.data(), rec.wrap([](int, int, const double* p, double* r) {
    r[0] = p[0] > 0.5 ? kNaN : p[0] - 1.0;
    r[1] = p[1] - 1.0;
  }),
         x.data());
  EXPECT_EQ(rec.points.size(), 4u);
  EXPECT_EQ(x, (std::vector<double>{1.0, 1.0}));
  EXPECT_TRUE(default_window().empty());
}

}  // namespace
