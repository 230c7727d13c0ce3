#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "numlib/general_system.hpp"
#include "numlib/numlib.hpp"
#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "tests/support/run_end.hpp"

namespace {

using quickwin::WindowSystem;

class LinalgTest : public ::testing::Test {
 protected:
  void SetUp() override { WindowSystem::instance().reset(); }
  static std::vector<std::string> lines() {
    return WindowSystem::instance().default_window().transcript();
  }
  // Runs the call, which must end the run with exit code 0.
  template <class Call>
  static void expect_run_end(Call call) {
    EXPECT_EQ(testing_support::run_end_code(call), 0);
  }
};

TEST_F(LinalgTest, InverseInPlaceWithLeadingDimension) {
  // A = [4 7; 2 6] in a 3 x 2 array; its inverse is [0.6 -0.7; -0.2 0.4].
  std::vector<double> a = {4.0, 2.0, -99.0, 7.0, 6.0, -99.0};
  numlib::DLINRG(2, a.data(), 3, a.data(), 3);
  EXPECT_NEAR(a[0], 0.6, 1e-15);
  EXPECT_NEAR(a[1], -0.2, 1e-15);
  EXPECT_NEAR(a[3], -0.7, 1e-15);
  EXPECT_NEAR(a[4], 0.4, 1e-15);
  EXPECT_EQ(a[2], -99.0);  // rows beyond the order are not touched
  EXPECT_EQ(a[5], -99.0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(LinalgTest, InverseTimesMatrixIsIdentity) {
  const int n = 4;
  const std::vector<double> a = {2, 1, 0, 3, -1, 5, 2, 0, 0, 1, 4, 1, 1, 0, 2, 6};
  std::vector<double> inv(16);
  numlib::DLINRG(n, a.data(), n, inv.data(), n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double s = 0.0;
      for (int k = 0; k < n; ++k) s += a[k * n + i] * inv[j * n + k];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14) << i << "," << j;
    }
  }
}

TEST_F(LinalgTest, SingularMatrixIsFatal) {
  // I - beta P' with beta = 1 and rows of P that sum to 1 is singular.
  std::vector<double> a = {0.1, -0.1, -0.1, 0.1};
  expect_run_end([&] { numlib::DLINRG(2, a.data(), 2, a.data(), 2); });
  const auto text = lines();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0].rfind(" *** FATAL    ERROR from DLINRG.  The input matrix is singular", 0), 0u)
      << text[0];
}

TEST_F(LinalgTest, IllConditionedMatrixWarnsAndGoesOn) {
  // [1 1; 1 1 + 2^-52]: condition about 2^54; the inverse is still returned.
  const double e = 0x1p-52;
  std::vector<double> a = {1.0, 1.0, 1.0, 1.0 + e};
  std::vector<double> inv(4);
  numlib::DLINRG(2, a.data(), 2, inv.data(), 2);
  const auto text = lines();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0].rfind(" *** WARNING  ERROR from DLINRG.  The matrix is too ill-conditioned", 0),
            0u)
      << text[0];
  EXPECT_NEAR(inv[0], (1.0 + e) / e, 1.0);
  EXPECT_NEAR(inv[3], 1.0 / e, 1.0);
}

TEST_F(LinalgTest, BadArgumentsAreTerminal) {
  double a = 1.0;
  expect_run_end([&] { numlib::DLINRG(0, &a, 1, &a, 1); });
  expect_run_end([&] { numlib::DLSARG(1, &a, 1, &a, 3, &a); });
  expect_run_end([&] { numlib::DLSAQS(1, &a, 2, 2, &a, &a); });
  const auto text = lines();
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text[0],
            " *** TERMINAL ERROR from DLINRG.  The order of the matrix N = 0, but N must be at "
            "least 1.");
  EXPECT_EQ(text[1],
            " *** TERMINAL ERROR from DLSARG.  IPATH = 3, but IPATH must be 1 (solve A*X = B) or "
            "2 (solve");
  EXPECT_EQ(text[2], " ***          trans(A)*X = B).");
  EXPECT_EQ(text[3],
            " *** TERMINAL ERROR from DLSAQS.  The leading dimension LDA = 2 must be at least "
            "NCODA + 1 = 3.");
}

TEST_F(LinalgTest, GeneralSystemAndItsTranspose) {
  // A = [3 1 0; 1 4 2; 0 2 5] + a nonsymmetric part; x = (1, -2, 3).
  const int n = 3;
  const std::vector<double> a = {3, 1, 0, 2, 4, 2, 0, 1, 5};  // column by column
  const std::vector<double> x_true = {1.0, -2.0, 3.0};
  for (int ipath : {1, 2}) {
    std::vector<double> b(3, 0.0);
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < n; ++k) {
        b[i] += (ipath == 1 ? a[k * n + i] : a[i * n + k]) * x_true[k];
      }
    }
    const std::vector<double> b_before = b;
    std::vector<double> x(3);
    numlib::DLSARG(n, a.data(), n, b.data(), ipath, x.data());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], x_true[i], 1e-15) << ipath;
    EXPECT_EQ(b, b_before);
  }
  // The solution may overwrite the right-hand side.
  std::vector<double> b = {1.0, 0.0, 0.0};
  numlib::DLSARG(n, a.data(), n, b.data(), 1, b.data());
  EXPECT_NEAR(3 * b[0] + 2 * b[1], 1.0, 1e-15);
  EXPECT_TRUE(lines().empty());
}

TEST_F(LinalgTest, SingularSystemIsFatal) {
  const std::vector<double> a = {1, 2, 2, 4};
  const std::vector<double> b = {1, 1};
  std::vector<double> x(2);
  expect_run_end([&] { numlib::DLSARG(2, a.data(), 2, b.data(), 1, x.data()); });
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines()[0].rfind(" *** FATAL    ERROR from DLSARG.", 0), 0u);
}

TEST_F(LinalgTest, IllConditionedSystemWarnsAndGoesOn) {
  // The Hilbert matrix of order 13 has a condition number near 1e18.
  const int n = 13;
  std::vector<double> a(static_cast<std::size_t>(n) * n), b(n, 1.0), x(n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) a[j * n + i] = 1.0 / (i + j + 1);
  }
  numlib::DLSARG(n, a.data(), n, b.data(), 1, x.data());
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(
      lines()[0].rfind(" *** WARNING  ERROR from DLSARG.  The matrix is too ill-conditioned", 0),
      0u);
  for (double v : x) EXPECT_TRUE(std::isfinite(v));
}

// Well-conditioned square matrices of few non-zeros, column by column: the
// entries of the pattern are fixed pseudo-random values in (-1, 1), and each
// row has one entry larger by 3 in a column of its own, which for the band
// lies off the diagonal (rows swapped in pairs), so partial pivoting must
// interchange rows.
double entry(int i, int j) { return std::sin(1.7 * i + 0.37 * j * j + 0.5); }

std::vector<double> band_matrix(int n, int lower, int upper) {
  std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = std::max(0, j - upper); i <= std::min(n - 1, j + lower); ++i) {
      a[static_cast<std::size_t>(j) * n + i] = entry(i, j);
    }
    // Row j's large entry; the partner of a swapped pair lies within the band.
    const int row = (j % 2 == 0 && j + 1 < n) ? j + 1 : (j % 2 == 1 ? j - 1 : j);
    a[static_cast<std::size_t>(j) * n + row] += 3.0;
  }
  return a;
}

// The band with its rows and its columns shuffled: no band is left to see.
std::vector<double> permuted_band_matrix(int n, int lower, int upper) {
  const std::vector<double> band = band_matrix(n, lower, upper);
  std::vector<double> a(band.size());
  auto shuffle = [n](int i, int m) { return static_cast<int>((static_cast<long>(i) * m + 5) % n); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      a[static_cast<std::size_t>(shuffle(j, 89)) * n + shuffle(i, 37)] =
          band[static_cast<std::size_t>(j) * n + i];
    }
  }
  return a;
}

// The pattern of the path equations of T periods, n = 2T - 1: the unknowns
// k(2..T) then h(1..T); equation 2s - 1 involves k(s), k(s+1), h(s), equation
// 2s also k(s+2) and h(s+1). Two bands side by side.
std::vector<double> path_pattern_matrix(int periods) {
  const int n = 2 * periods - 1;
  std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0);
  auto set = [&](int row, int k_period, int h_period) {
    if (k_period >= 2 && k_period <= periods) {
      a[static_cast<std::size_t>(k_period - 2) * n + row] = entry(row, k_period);
    }
    if (h_period >= 1 && h_period <= periods) {
      const int col = periods - 2 + h_period;
      a[static_cast<std::size_t>(col) * n + row] = entry(row, col);
    }
  };
  for (int s = 1; s <= periods; ++s) {
    for (int k : {s, s + 1}) set(2 * s - 2, k, s);
    // The hours condition's large entry in h(s), the Euler equation's in k(s + 1).
    a[static_cast<std::size_t>(periods - 2 + s) * n + static_cast<std::size_t>(2 * s - 2)] += 3.0;
    if (s < periods) {
      for (int k : {s, s + 1, s + 2}) set(2 * s - 1, k, s);
      set(2 * s - 1, 0, s + 1);
      a[static_cast<std::size_t>(s - 1) * n + static_cast<std::size_t>(2 * s - 1)] += 3.0;
    }
  }
  return a;
}

std::vector<double> dense_matrix(int n) {
  std::vector<double> a(static_cast<std::size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(j) * n + i] = entry(i, j);
    a[static_cast<std::size_t>(j) * n + j] += 3.0;
  }
  return a;
}

struct GeneralCase {
  const char* name;
  std::vector<double> a;
  bool sparse;  // whether the sparse path takes it
};

// Every structure against the dense path: both solve A x = b and A' x = b
// to within a few units in the last place of the solution, without a
// message; the sparse path takes exactly the matrices with few non-zeros.
TEST_F(LinalgTest, GeneralSystemsOfEveryStructureAgreeWithTheDensePath) {
  const std::vector<GeneralCase> cases = {
      {"band", band_matrix(200, 2, 3), true},
      {"permuted band", permuted_band_matrix(211, 3, 1), true},
      {"path pattern", path_pattern_matrix(200), true},
      {"dense", dense_matrix(60), false},
      {"small band", band_matrix(12, 1, 1), false},
  };
  for (const GeneralCase& c : cases) {
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(c.a.size()))));
    std::vector<double> b(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = std::cos(0.3 * i);
    for (int ipath : {1, 2}) {
      std::vector<double> x(b.size(), -7.0), expected(b.size());
      numlib::detail::solve_general_dense(n, c.a.data(), n, b.data(), ipath, expected.data());
      EXPECT_EQ(numlib::detail::solve_general_sparse(n, c.a.data(), n, b.data(), ipath, x.data()),
                c.sparse)
          << c.name;
      if (!c.sparse) {
        EXPECT_EQ(x, std::vector<double>(b.size(), -7.0)) << c.name;
      }
      numlib::DLSARG(n, c.a.data(), n, b.data(), ipath, x.data());
      double scale = 0.0;
      for (double v : expected) scale = std::max(scale, std::fabs(v));
      for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(x[i], expected[i], 8 * DBL_EPSILON * scale)
            << c.name << " " << ipath << " " << i;
      }
    }
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(LinalgTest, SparseSystemMayOverwriteItsRightHandSide) {
  const int n = 100;
  const std::vector<double> a = band_matrix(n, 1, 2);
  std::vector<double> b(n, 1.0), x(n);
  numlib::detail::solve_general_dense(n, a.data(), n, b.data(), 1, x.data());
  numlib::DLSARG(n, a.data(), n, b.data(), 1, b.data());
  for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-13) << i;
}

// Matrices of few non-zeros that the sparse path declines or warns about:
// each DLSARG behaves as the dense path, message for message.
TEST_F(LinalgTest, SparseSystemsWarnAndFailAsTheDensePath) {
  const int n = 100;
  const std::vector<double> b(n, 1.0);
  std::vector<double> x(n);

  // A tiny pivot: RCOND about 1e-20, a warning, and the solution goes on.
  std::vector<double> tiny(static_cast<std::size_t>(n) * n, 0.0);
  for (int i = 0; i < n; ++i) tiny[static_cast<std::size_t>(i) * n + i] = i == 40 ? 1e-20 : 1.0;
  EXPECT_TRUE(numlib::detail::solve_general_sparse(n, tiny.data(), n, b.data(), 1, x.data()));
  EXPECT_EQ(x[40], 1e20);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0],
            " *** WARNING  ERROR from DLSARG.  The matrix is too ill-conditioned. An estimate of "
            "the reciprocal");
  EXPECT_EQ(lines()[1].rfind(" ***          of its L1 condition number is RCOND = 1.0", 0), 0u)
      << lines()[1];

  // An entry that is not a number: the dense path's result and warning.
  std::vector<double> with_nan = band_matrix(n, 1, 1);
  with_nan[5 * n + 4] = std::nan("");
  EXPECT_FALSE(numlib::detail::solve_general_sparse(n, with_nan.data(), n, b.data(), 1, x.data()));

  // A zero column: singular, and fatal with the dense path's pivot.
  std::vector<double> singular = band_matrix(n, 1, 1);
  for (int i = 0; i < n; ++i) singular[static_cast<std::size_t>(30) * n + i] = 0.0;
  EXPECT_FALSE(numlib::detail::solve_general_sparse(n, singular.data(), n, b.data(), 1, x.data()));
  WindowSystem::instance().reset();
  expect_run_end(
      [&] { numlib::detail::solve_general_dense(n, singular.data(), n, b.data(), 1, x.data()); });
  const std::vector<std::string> dense_lines = lines();
  WindowSystem::instance().reset();
  expect_run_end([&] { numlib::DLSARG(n, singular.data(), n, b.data(), 1, x.data()); });
  EXPECT_EQ(lines(), dense_lines);
  ASSERT_FALSE(dense_lines.empty());
  EXPECT_EQ(
      dense_lines[0].rfind(" *** FATAL    ERROR from DLSARG.  The input matrix is singular", 0),
      0u);
}

TEST_F(LinalgTest, BandSystemInUpperBandStorage) {
  // The 4 x 4 matrix [2 -2 1 0; -2 6 -4 1; 1 -4 6 -2; 0 1 -2 2] with two
  // codiagonals: row 1 the second, row 2 the first, row 3 the diagonal.
  const std::vector<double> band = {0, 0, 2, 0, -2, 6, 1, -4, 6, 1, -2, 2};
  const std::vector<double> y = {1, 2, 4, 8};
  std::vector<double> tau(4);
  numlib::DLSAQS(4, band.data(), 3, 2, y.data(), tau.data());
  const double expected[] = {6.0 / 11, 26.0 / 11, 51.0 / 11, 82.0 / 11};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(tau[i], expected[i], 1e-14);
  EXPECT_EQ(y, (std::vector<double>{1, 2, 4, 8}));
  EXPECT_TRUE(lines().empty());
}

TEST_F(LinalgTest, BandWiderThanTheMatrix) {
  // n = 2 with two codiagonals: the row of the second codiagonal lies outside.
  const std::vector<double> band = {7, 0, 2, 7, 1, 3};  // [2 1; 1 3]
  const std::vector<double> b = {3, 4};
  std::vector<double> x(2);
  numlib::DLSAQS(2, band.data(), 3, 2, b.data(), x.data());
  EXPECT_NEAR(x[0], 1.0, 1e-15);
  EXPECT_NEAR(x[1], 1.0, 1e-15);
}

TEST_F(LinalgTest, BandMatrixNotPositiveDefiniteIsFatal) {
  const std::vector<double> band = {0, 0, 1, 0, 2, 1, 0, 0, 1};  // [1 2 0; 2 1 0; 0 0 1]
  const std::vector<double> b = {1, 1, 1};
  std::vector<double> x(3);
  expect_run_end([&] { numlib::DLSAQS(3, band.data(), 3, 2, b.data(), x.data()); });
  ASSERT_FALSE(lines().empty());
  EXPECT_EQ(lines()[0],
            " *** FATAL    ERROR from DLSAQS.  The input matrix is not positive definite: its "
            "leading minor of");
  EXPECT_EQ(lines()[1], " ***          order 2 is not positive.");
}

}  // namespace
