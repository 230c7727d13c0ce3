#include "ToolBox/fixpmn.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quickwin/window_system.hpp"

namespace {

using quickwin::WindowSystem;

const std::vector<std::string> kLimitLines = {" Maximum number of iterations exceeded",
                                              " Returned solution may be missleading"};

class FixpmnTest : public ::testing::Test {
 protected:
  void SetUp() override { WindowSystem::instance().reset(); }
  static std::vector<std::string> lines() {
    return WindowSystem::instance().default_window().transcript();
  }
};

// A residual that records every point at which it is evaluated.
template <class F>
struct Recorded {
  F f;
  std::vector<double> points;
  void operator()(int n, const double* x, double* r) {
    EXPECT_EQ(n, 1);
    points.push_back(x[0]);
    r[0] = f(x[0]);
  }
};
template <class F>
Recorded<F> recorded(F f) {
  return Recorded<F>{f, {}};
}

const double kUnit[2] = {0.0, 1.0};
const double h = 0x1p-26;  // difference step for |x| <= 1

TEST_F(FixpmnTest, ExactRootAtTheStart) {
  auto fcn = recorded([](double x) { return x - 0.5; });
  double x = -1.0;
  toolbox::FIXPMN(0.5, kUnit, fcn, x);
  EXPECT_EQ(x, 0.5);
  EXPECT_EQ(fcn.points, (std::vector<double>{0.5, 0.5 + h, 0.5}));
  EXPECT_TRUE(lines().empty());
}

TEST_F(FixpmnTest, FullStepInsideIsNotShortened) {
  // From 0.5 the exact derivative 1 gives the step -0.25 and the root 0.25.
  auto fcn = recorded([](double x) { return x - 0.25; });
  double x = 0.0;
  toolbox::FIXPMN(0.5, kUnit, fcn, x);
  EXPECT_EQ(x, 0.25);
  EXPECT_EQ(fcn.points, (std::vector<double>{0.5, 0.5 + h, 0.25}));
}

TEST_F(FixpmnTest, HalvingAcceptsTheUpperBound) {
  // From 0.5 the step is 2: trial points 2.5 and 1.5 are outside, 1.0 is on
  // the bound and accepted. From 1.0 every shortened step stays above the
  // bound until the factor is zero, so the iteration sits at 1.0 until the limit.
  auto fcn = recorded([](double x) { return x - 2.5; });
  double x = 0.0;
  toolbox::FIXPMN(0.5, kUnit, fcn, x);
  ASSERT_GE(fcn.points.size(), 3u);
  EXPECT_EQ(fcn.points[2], 1.0);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(fcn.points.size(), 3u * 4999u);
  EXPECT_EQ(lines(), kLimitLines);
}

TEST_F(FixpmnTest, OneHalvingLandsInside) {
  // A step of 1 toward either bound: the full step lands outside, and the
  // first halving (factor 0.5) brings the trial point inside.
  struct Case {
    double x0, root, first_point;
  };
  for (const Case& c : {Case{0.25, 1.25, 0.75}, Case{0.75, -0.25, 0.25}}) {
    auto fcn = recorded([&](double x) { return x - c.root; });
    double x = 0.0;
    toolbox::FIXPMN(c.x0, kUnit, fcn, x);
    ASSERT_GE(fcn.points.size(), 3u);
    EXPECT_EQ(fcn.points[2], c.first_point) << c.x0;
  }
}

TEST_F(FixpmnTest, ToleranceIsInclusiveAtTheWidenedLiteral) {
  // The first step lands exactly on 0.25, where the residual is `at_root`.
  struct Case {
    double at_root;
    bool stops;
  };
  const Case cases[] = {
      {9.99999993922529e-09, true}, {-9.99999993922529e-09, true}, {1.0e-8, false}, {0.0, true}};
  for (const Case& c : cases) {
    auto fcn = recorded([&](double x) { return x == 0.25 ? c.at_root : x - 0.25; });
    double x = 0.0;
    toolbox::FIXPMN(0.5, kUnit, fcn, x);
    EXPECT_EQ(fcn.points.size() == 3u, c.stops) << c.at_root;
  }
}

TEST_F(FixpmnTest, NoRootInTheInterval) {
  // f(x) = x + 1: every full step leads below 0 and is halved back inside.
  auto fcn = recorded([](double x) { return x + 1.0; });
  double x = -1.0;
  toolbox::FIXPMN(0.5, kUnit, fcn, x);
  ASSERT_EQ(fcn.points.size(), 3u * 4999u);
  EXPECT_EQ(fcn.points[2], 0.125);
  EXPECT_EQ(fcn.points[5], 7.0 / 128.0);
  EXPECT_GE(x, 0.0);
  EXPECT_LT(x, 7.0 / 128.0);
  EXPECT_EQ(x, fcn.points.back());
  EXPECT_EQ(lines(), kLimitLines);
}

TEST_F(FixpmnTest, NotANumberEndsTheLoopWithoutLines) {
  auto fcn = recorded([](double x) {
    return x == 0.5 ? -0.5 : (x < 0.5 ? 1.0 : std::numeric_limits<double>::quiet_NaN());
  });
  double x = 0.0;
  toolbox::FIXPMN(0.5, kUnit, fcn, x);
  // The difference point gives NaN: the step and the trial point are NaN.
  EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(fcn.points.size(), 3u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(FixpmnTest, StartOutsideTheIntervalMovesToTheNearestBound) {
  // The roots 3 and -2 lie beyond the side of the start: the trial point
  // cannot be brought inside and the iteration goes on from the bound.
  struct Case {
    double x0, root, expected;
  };
  const Case cases[] = {{2.0, 3.0, 1.0}, {-1.0, -2.0, 0.0}};
  for (const Case& c : cases) {
    auto fcn = recorded([&](double x) { return x - c.root; });
    double x = 0.5;
    toolbox::FIXPMN(c.x0, kUnit, fcn, x);
    EXPECT_EQ(fcn.points[2], c.expected);
    EXPECT_EQ(x, c.expected);
  }
  // A start outside whose shortened step reaches the interval takes it.
  auto fcn = recorded([](double x) { return x - 0.5; });
  double x = 0.0;
  toolbox::FIXPMN(2.0, kUnit, fcn, x);
  EXPECT_NEAR(x, 0.5, 1e-12);
}

TEST_F(FixpmnTest, ConvergesOnASmoothEquation) {
  // Hours-like condition with a root at n = 1/3 in (0, 1).
  auto fcn = recorded([](double n) { return 2.0 * (1.0 - n) - 4.0 * n; });
  double x = 0.0;
  toolbox::FIXPMN(0.9, kUnit, fcn, x);
  EXPECT_NEAR(x, 1.0 / 3.0, 1e-9);
  EXPECT_LE(std::fabs(2.0 * (1.0 - x) - 4.0 * x), 9.99999993922529e-09);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
