/*
 * Checks the standard deviations and correlations from CORRX against exact values, degenerate
 * input and a second computation. Result storage starts out filled with kSentinel, so an element
 * that still holds it was not written. Matrices are stored column by column: with leading
 * dimension 2, r[0] and r[3] are the diagonal, r[2] is the correlation and r[1] lies below the
 * diagonal.
 */
#include "ToolBox/corrx.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr double kSentinel = -77.0;

// A k x k result matrix with leading dimension ld, filled with the sentinel.
std::vector<double> result(int ld, int k) {
  return std::vector<double>(static_cast<std::size_t>(ld * k), kSentinel);
}

TEST(Corrx, ExactCases) {
  struct Case {
    std::vector<double> xm;  // nobs x 2
    int nobs;
    double sd1, sd2, r12;
  };
  const double s = std::sqrt(5.0 / 3.0);
  // In the first case the deviations (-1, 0, 1) and (0, -1, 1) give variances of 1 and a
  // covariance of 1/2. In the second the quotient (10/3) / (s * 2s) rounds to one ulp above 1, so
  // a computed correlation can exceed 1 in magnitude.
  const Case cases[] = {
      {{1, 2, 3, 1, 0, 2}, 3, 1.0, 1.0, 0.5},
      {{1, 2, 3, 4, 2, 4, 6, 8}, 4, s, std::sqrt(20.0 / 3.0), 1.0 + 0x1p-52},
      {{1, 2, 3, 4, 4, 3, 2, 1}, 4, s, s, -(1.0 + 0x1p-52)},
  };
  for (const Case& c : cases) {
    std::vector<double> r = result(2, 2);
    toolbox::CORRX(c.nobs, 2, c.xm.data(), r.data(), 2);
    EXPECT_EQ(r[0], c.sd1);
    EXPECT_EQ(r[3], c.sd2);
    EXPECT_EQ(r[2], c.r12);
    EXPECT_EQ(r[1], kSentinel);  // the lower triangle keeps the caller's value
  }
  EXPECT_EQ(2.0 * s, std::sqrt(20.0 / 3.0));
}

TEST(Corrx, ConstantColumns) {
  // A column of 5.0 has deviations of exactly 0: correlations 0/0.
  const std::vector<double> xm = {5, 5, 5, 1, 2, 4};
  std::vector<double> r = result(2, 2);
  toolbox::CORRX(3, 2, xm.data(), r.data(), 2);
  EXPECT_EQ(r[0], 0.0);
  EXPECT_TRUE(std::isnan(r[2]));

  // Three values of 0.1 have a mean one ulp above 0.1; four have the mean 0.1.
  const double three[] = {0.1, 0.1, 0.1};
  double r1 = kSentinel;
  toolbox::CORRX(3, 1, three, &r1, 1);
  // Each deviation is -2^-56, so the variance is 3 * 2^-112 / 2 and its root is 2^-56 * sqrt(1.5).
  EXPECT_EQ(r1, 0x1p-56 * std::sqrt(1.5));
  const double four[] = {0.1, 0.1, 0.1, 0.1};
  toolbox::CORRX(4, 1, four, &r1, 1);
  EXPECT_EQ(r1, 0.0);
}

TEST(Corrx, LeadingBlockOfALargerMatrix) {
  // The autocorrelation call: a 2 x 2 block of a 5 x 5 matrix.
  std::vector<double> corrmat = result(5, 5);
  const std::vector<double> lagpair = {1, 2, 3, 1, 0, 2};
  toolbox::CORRX(3, 2, lagpair.data(), corrmat.data(), 5);
  EXPECT_EQ(corrmat[0], 1.0);
  // With leading dimension 5 the second column starts at index 5, which puts the correlation there
  // and the second standard deviation at 6.
  EXPECT_EQ(corrmat[5], 0.5);
  EXPECT_EQ(corrmat[6], 1.0);
  int written = 0;
  for (double v : corrmat) written += v != kSentinel;
  EXPECT_EQ(written, 3);
}

TEST(Corrx, FiveSeriesAgainstDirectFormulas) {
  const int nobs = 40, ncol = 5;
  std::vector<double> xm(static_cast<std::size_t>(nobs) * ncol);
  for (int j = 0; j < ncol; ++j) {
    for (int i = 0; i < nobs; ++i)
      xm[j * nobs + i] = std::sin(0.7 * i + j) * (j + 1) + 0.01 * i * j;
  }
  std::vector<double> r = result(ncol, ncol);
  toolbox::CORRX(nobs, ncol, xm.data(), r.data(), ncol);
  for (int a = 0; a < ncol; ++a) {
    for (int b = 0; b < ncol; ++b) {
      if (b < a) {
        EXPECT_EQ(r[b * ncol + a], kSentinel);
        continue;
      }
      double ma = 0, mb = 0;
      for (int i = 0; i < nobs; ++i) ma += xm[a * nobs + i], mb += xm[b * nobs + i];
      ma /= nobs, mb /= nobs;
      double sab = 0, saa = 0, sbb = 0;
      for (int i = 0; i < nobs; ++i) {
        const double da = xm[a * nobs + i] - ma, db = xm[b * nobs + i] - mb;
        sab += da * db, saa += da * da, sbb += db * db;
      }
      // The divisor nobs - 1 cancels in the correlation, so the raw sums are enough; rounding
      // differs from CORRX, hence the tolerance below.
      const double expected = a == b ? std::sqrt(saa / (nobs - 1)) : sab / std::sqrt(saa * sbb);
      EXPECT_NEAR(r[b * ncol + a], expected, 1e-14) << a << "," << b;
    }
  }
}

TEST(Corrx, FewerThanTwoObservationsGiveNoStatistic) {
  // For these counts CORRX returns before it reads xm, so the array need not match nobs.
  for (int nobs : {1, 0, -1}) {
    const double xm[2] = {3.0, 4.0};
    std::vector<double> r = result(2, 2);
    toolbox::CORRX(nobs, 2, xm, r.data(), 2);
    EXPECT_TRUE(std::isnan(r[0]));
    EXPECT_TRUE(std::isnan(r[2]));
    EXPECT_TRUE(std::isnan(r[3]));
    EXPECT_EQ(r[1], kSentinel);
  }
}

}  // namespace
