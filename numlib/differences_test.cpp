/*
 * Checks the step rule of the forward differences, then the gradient and the Jacobian built on it.
 * The test functions record where they are evaluated, so the tests pin down the number of calls
 * and the exact points as well as the quotients.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numlib/numlib.hpp"

namespace {

// The step is 2^-26 times the larger of |x| and 1, with the sign of x: 0.5 still gets the full h,
// -3 gets -3h. Negative zero counts as zero and steps forward.
TEST(DifferenceStep, ScaledAndSignedLikeTheComponent) {
  const double h = 0x1p-26;
  struct Case {
    double x, step;
  };
  const Case cases[] = {{0.0, h},   {0.5, h},       {-0.5, -h},       {1.0, h},
                        {-1.0, -h}, {3.0, 3.0 * h}, {-3.0, -3.0 * h}, {-0.0, h}};
  for (const Case& c : cases) EXPECT_EQ(numlib::difference_step(c.x), c.step) << c.x;
}

TEST(ForwardDifferences, GradientOfOneVariable) {
  int calls = 0;
  double seen = 0.0;
  auto square = [&](int n, const double* x, double* f) {
    EXPECT_EQ(n, 1);
    ++calls;
    seen = x[0];
    f[0] = x[0] * x[0];
  };
  for (double x0 : {3.0, -3.0, 0.25}) {
    calls = 0;
    double x = x0;
    const double fc = x0 * x0;
    double g = 0.0;
    numlib::DFDGRD(square, 1, &x, nullptr, fc, 0.0, &g);
    const double h = numlib::difference_step(x0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, x0 + h);
    EXPECT_EQ(x, x0);  // restored exactly
    EXPECT_EQ(g, ((x0 + h) * (x0 + h) - fc) / h);
    // For a square the quotient is 2 x0 + h up to rounding; at x0 = 3 the excess is 3 * 2^-26,
    // about 4.5e-8, well inside the tolerance.
    EXPECT_NEAR(g, 2.0 * x0, 1e-6);
  }
}

TEST(ForwardDifferences, JacobianOneEvaluationPerColumn) {
  // f(x) = (x1 * x2, x1 + 3 x2) at (2, -0.1).
  std::vector<std::vector<double>> points;
  auto fcn = [&](int m, int n, const double* x, double* f) {
    EXPECT_EQ(m, 2);
    EXPECT_EQ(n, 2);
    points.emplace_back(x, x + 2);
    f[0] = x[0] * x[1];
    f[1] = x[0] + 3.0 * x[1];
  };
  // 0.1 + 2^-26 - 2^-26 differs from 0.1: the component is saved, not undone.
  double x[] = {2.0, -0.1};
  const double fc[] = {-0.2, 1.7};
  // The third row lies outside the 2 x 2 Jacobian; its 99s must survive, which shows that columns
  // are 3 apart.
  double jac[6] = {0, 0, 99, 0, 0, 99};  // leading dimension 3
  const double ones[] = {1.0, 1.0};
  numlib::DFDJAC(fcn, 2, 2, x, ones, fc, 0.0, jac, 3);
  const double h1 = 2.0 * 0x1p-26;
  const double h2 = -0x1p-26;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], (std::vector<double>{2.0 + h1, -0.1}));
  EXPECT_EQ(points[1], (std::vector<double>{2.0, -0.1 + h2}));
  EXPECT_EQ(x[0], 2.0);
  EXPECT_EQ(x[1], -0.1);
  EXPECT_EQ(fc[0], -0.2);
  EXPECT_EQ(jac[0], ((2.0 + h1) * -0.1 - fc[0]) / h1);
  EXPECT_EQ(jac[1], ((2.0 + h1) + 3.0 * -0.1 - fc[1]) / h1);
  EXPECT_EQ(jac[3], (2.0 * (-0.1 + h2) - fc[0]) / h2);
  EXPECT_EQ(jac[4], (2.0 + 3.0 * (-0.1 + h2) - fc[1]) / h2);
  EXPECT_EQ(jac[2], 99.0);
  EXPECT_EQ(jac[5], 99.0);
}

}  // namespace
