// One period's bookkeeping shared by the labour programs: the accounts of
// period t, bit for bit in the order of their formulas, and their logarithms,
// in place and for that period only.
#include "laborvi/series.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "laborvi/household.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

TEST(PeriodSeries, AccountsOfPeriodTThenTheirLogarithms) {
  testing_support::calibrate_textbook_household();
  const laborvi::Household& h = laborvi::household;
  const double ks = h.kstar;
  struct Case {
    double k, kp, z, n;
  };
  const Case cases[] = {
      {ks, ks, 1.0, h.nstar},                 // the steady state
      {0.97 * ks, 1.01 * ks, 1.0072, 0.345},  // a good shock below the steady state
      {1.1 * ks, 1.1 * ks, 0.95, 0.2},        // a bad shock, few hours
  };
  for (const Case& c : cases) {
    laborvi::Series series(3);
    for (std::vector<double>* v :
         {&series.ysim, &series.invsim, &series.csim, &series.nsim, &series.wsim}) {
      v->assign(3, 2.5);
    }
    laborvi::PERIODACCOUNTS(series, 2, c.k, c.kp, c.z, c.n);
    const double y = (std::pow(c.n, h.alpha) * c.z) * std::pow(c.k, 1.0 - h.alpha);
    const double inv = h.a * c.kp + (h.delta - 1.0) * c.k;
    const double w =
        ((h.alpha * c.z) * std::pow(c.n, h.alpha - 1.0)) * std::pow(c.k, 1.0 - h.alpha);
    EXPECT_EQ(series.ysim[1], y);
    EXPECT_EQ(series.invsim[1], inv);
    EXPECT_EQ(series.nsim[1], c.n);
    EXPECT_EQ(series.wsim[1], w);
    EXPECT_EQ(series.csim[1], 2.5);  // consumption is the caller's

    series.csim[1] = y - inv;
    laborvi::LOGPERIOD(series, 2);
    EXPECT_EQ(series.ysim[1], std::log(y));
    EXPECT_EQ(series.invsim[1], std::log(inv));
    EXPECT_EQ(series.csim[1], std::log(y - inv));
    EXPECT_EQ(series.nsim[1], std::log(c.n));
    EXPECT_EQ(series.wsim[1], std::log(w));
    for (std::size_t s : {0u, 2u}) {
      EXPECT_EQ(series.ysim[s], 2.5);
      EXPECT_EQ(series.invsim[s], 2.5);
      EXPECT_EQ(series.csim[s], 2.5);
      EXPECT_EQ(series.nsim[s], 2.5);
      EXPECT_EQ(series.wsim[s], 2.5);
    }
  }
}

}  // namespace
