// Statistics of one simulation, their averages and the table's text.
#include "laborvi/moments.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "ToolBox/corrx.hpp"
#include "ToolBox/hpfilter.hpp"

namespace {

double& mom(int r, int c) { return laborvi::moments[(r - 1) + (c - 1) * 5]; }

class Moments : public testing::Test {
 protected:
  // The tables are globals and ADDMOMENTS accumulates, so without this reset the results of one
  // test would leak into the next.
  void SetUp() override {
    std::fill(std::begin(laborvi::moments), std::end(laborvi::moments), 0.0);
    std::fill(std::begin(laborvi::corrmat), std::end(laborvi::corrmat), 0.0);
  }
};

// Five logged series of nobs periods, column by column, with some cycle.
std::vector<double> series(int nobs, double phase) {
  std::vector<double> x(static_cast<std::size_t>(nobs) * 5);
  for (int v = 0; v < 5; ++v) {
    for (int t = 0; t < nobs; ++t) {
      // The linear term has zero second differences, so the filter assigns it to the trend. The
      // phase and amplitude change with v, which keeps the five series from being copies of each
      // other.
      x[v * nobs + t] = 0.01 * t + std::sin(0.7 * t + phase * (v + 1)) * (0.01 + 0.004 * v) +
                        0.003 * std::cos(2.3 * t * (v + 1));
    }
  }
  return x;
}

void add(int nobs, double lambda, const std::vector<double>& x) {
  const auto n = static_cast<std::size_t>(nobs);
  // ADDMOMENTS allocates nothing for its filtered series and lag pairs; the caller supplies room
  // for nobs x 5 and (nobs - 1) x 2 values.
  std::vector<double> hpcyc(n * 5), lagpair((n - 1) * 2);
  laborvi::ADDMOMENTS(nobs, lambda, &x[0], &x[n], &x[2 * n], &x[3 * n], &x[4 * n], hpcyc.data(),
                      lagpair.data());
}

TEST_F(Moments, OneSimulationIsTheFilterAndTheCorrelationsByHand) {
  const int nobs = 40;
  const double lambda = 1600.0;
  const std::vector<double> x = series(nobs, 0.3);
  add(nobs, lambda, x);

  const auto n = static_cast<std::size_t>(nobs);
  std::vector<double> cyc(x.size());
  for (int v = 0; v < 5; ++v) toolbox::HPFILTER(nobs, &x[v * n], lambda, &cyc[v * n]);
  double r[25] = {};
  toolbox::CORRX(nobs, 5, cyc.data(), r, 5);
  for (int v = 1; v <= 5; ++v) {
    // A step of 6 walks the diagonal of the 5 x 5 column-major matrix: v = 3 reads element 12,
    // which is row 3, column 3.
    EXPECT_EQ(mom(v, 1), 100.0 * r[static_cast<std::ptrdiff_t>(v - 1) * 6]) << v;
    if (v > 1) {
      // A step of 5 stays in row 1, so v = 3 reads element 10, the correlation of output with
      // consumption.
      EXPECT_EQ(mom(v, 2), r[static_cast<std::ptrdiff_t>(v - 1) * 5]) << v;
    }
    std::vector<double> pair(2 * (n - 1));
    for (int t = 0; t < nobs - 1; ++t) {
      pair[t] = cyc[(v - 1) * nobs + t];
      pair[nobs - 1 + t] = cyc[(v - 1) * nobs + t + 1];
    }
    double q[4] = {};
    toolbox::CORRX(nobs - 1, 2, pair.data(), q, 2);
    // In a 2 x 2 column-major matrix element 2 is row 1, column 2, the correlation between the
    // series and its lead.
    EXPECT_EQ(mom(v, 3), q[2]) << v;
  }
  EXPECT_EQ(mom(1, 2), 0.0);  // filled only by the averages
}

// The autocorrelation is that of the pairs, each column with its own mean:
// y = (1, 2, 4, 8) with lambda 1 has the cycle (5, -4, -7, 6) / 11.
TEST_F(Moments, TheAutocorrelationUsesThePairsOwnMeans) {
  // The second differences of y are 1 and 2. Solving 7p - 4q = 1 and -4p + 7q = 2 gives p = 5/11
  // and q = 6/11, and the cycle is (p, q - 2p, p - 2q, q).
  const std::vector<double> y = {1.0, 2.0, 4.0, 8.0};
  std::vector<double> x;
  for (int v = 0; v < 5; ++v) x.insert(x.end(), y.begin(), y.end());
  add(4, 1.0, x);
  // The common factor 1/11 is left out because it cancels in a correlation. The means are -2 and
  // -5/3, so sab = -44, saa = 78 and sbb = 278/3, a correlation of about -0.518.
  const double a[3] = {5.0, -4.0, -7.0}, b[3] = {-4.0, -7.0, 6.0};
  const double ma = (a[0] + a[1] + a[2]) / 3.0, mb = (b[0] + b[1] + b[2]) / 3.0;
  double sab = 0.0, saa = 0.0, sbb = 0.0;
  for (int t = 0; t < 3; ++t) {
    sab += (a[t] - ma) * (b[t] - mb);
    saa += (a[t] - ma) * (a[t] - ma);
    sbb += (b[t] - mb) * (b[t] - mb);
  }
  // The cycle sums to zero, so no mean is subtracted. The squares add up to 126/121, and dividing
  // by nobs - 1 = 3 gives a standard deviation of about 0.589, or 58.9 percent in the table.
  const double sd = std::sqrt((25.0 + 16.0 + 49.0 + 36.0) / 121.0 / 3.0);
  for (int v = 1; v <= 5; ++v) {
    EXPECT_NEAR(mom(v, 3), sab / std::sqrt(saa * sbb), 1e-12);
    EXPECT_NEAR(mom(v, 1), 100.0 * sd, 1e-10);
  }
}

TEST_F(Moments, TheAveragesAreTheMeansAndOutputIsCorrelatedOneWithItself) {
  const int nobs = 30;
  const std::vector<double> x1 = series(nobs, 0.3), x2 = series(nobs, 1.1);
  add(nobs, 1600.0, x1);
  double first[15];
  std::copy(std::begin(laborvi::moments), std::end(laborvi::moments), first);
  // Clearing here makes second hold the statistics of x2 alone; the clearing below lets both
  // simulations accumulate from zero.
  std::fill(std::begin(laborvi::moments), std::end(laborvi::moments), 0.0);
  add(nobs, 1600.0, x2);
  double second[15];
  std::copy(std::begin(laborvi::moments), std::end(laborvi::moments), second);
  std::fill(std::begin(laborvi::moments), std::end(laborvi::moments), 0.0);
  add(nobs, 1600.0, x1);
  add(nobs, 1600.0, x2);
  laborvi::AVERAGEMOMENTS(2);
  for (int e = 0; e < 15; ++e) {
    // Element 5 is mom(1, 2), which AVERAGEMOMENTS sets to 1 instead of averaging; it is checked
    // after the loop.
    if (e == 5) continue;
    EXPECT_EQ(laborvi::moments[e], (first[e] + second[e]) / 2.0) << e;
  }
  EXPECT_EQ(mom(1, 2), 1.0);
}

TEST_F(Moments, NoSimulationGivesNaNThatPrintsReadably) {
  laborvi::AVERAGEMOMENTS(0);
  EXPECT_TRUE(std::isnan(mom(1, 1)));
  EXPECT_EQ(mom(1, 2), 1.0);
  EXPECT_EQ(laborvi::moments_row(1), "Output             NaN      1.00       NaN");
  EXPECT_EQ(laborvi::moments_row(5), "Real Wage          NaN       NaN       NaN");
}

TEST_F(Moments, RowsHaveFixedFieldsAndAsterisksWhenTooWide) {
  mom(1, 1) = 1.234;
  mom(1, 2) = 1.0;
  mom(1, 3) = 0.704;
  EXPECT_EQ(laborvi::moments_row(1), "Output            1.23      1.00      0.70");
  EXPECT_EQ(laborvi::moments_row(1).size(), 42u);
  // 9999.994 rounds to 9999.99, which just fills the 7 columns. Further down, 9999.996 rounds to
  // 10000.00 and -1000.00 also needs 8, so both fields turn into asterisks.
  mom(2, 1) = 9999.994;
  mom(2, 2) = -100.0;
  mom(2, 3) = -0.005;
  EXPECT_EQ(laborvi::moments_row(2), "Investment     9999.99   -100.00     -0.01");
  mom(3, 1) = 9999.996;
  mom(3, 2) = -1000.0;
  // mom(3, 3) was not assigned, so the last field shows the zero left by SetUp.
  EXPECT_EQ(laborvi::moments_row(3), "Consumption    *******   *******      0.00");
}

TEST(ParameterLines, LabelsArePaddedToNineCharacters) {
  EXPECT_EQ(laborvi::fixed_parameter_line("a=", 1.005), "a=         1.0050");
  EXPECT_EQ(laborvi::fixed_parameter_line("epsilon=", 0.009999999776482582), "epsilon=   0.0100");
  // 1000.0000 takes 9 characters and the field has 8, so the largest whole part that fits has
  // three digits.
  EXPECT_EQ(laborvi::fixed_parameter_line("sigma=", 1000.0), "sigma=   ********");
  // The label already has 9 characters and gets no padding; the two blanks come from printing 30
  // in a width of 4.
  EXPECT_EQ(laborvi::integer_parameter_line("stopafter", 30, 4), "stopafter  30");
  EXPECT_EQ(laborvi::integer_parameter_line("m=", 9, 2), "m=        9");
  EXPECT_EQ(laborvi::integer_parameter_line("m=", 100, 2), "m=       **");
}

}  // namespace
