// The simulation: start point, capital on the grid, and each period's
// resource constraint and hours condition.
#include "laborvi/simulation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <vector>

#include "ToolBox/corrx.hpp"
#include "ToolBox/hpfilter.hpp"
#include "ToolBox/markov.hpp"
#include "ToolBox/seqad.hpp"
#include "laborvi/household.hpp"
#include "laborvi/moments.hpp"
#include "numlib/numlib.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

TEST(StartIndex, TheFirstGridPointStrictlyAboveKstar) {
  const double kgrid[4] = {1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(laborvi::start_index(4, kgrid, 2.0), 3);  // a point equal to kstar is passed over
  EXPECT_EQ(laborvi::start_index(4, kgrid, 0.5), 1);
  // 1, 2 and 3 are passed over and 4 is the first point above 3.999, so the last index is still a
  // valid answer, unlike the 0 of the next case.
  EXPECT_EQ(laborvi::start_index(4, kgrid, 3.999), 4);
  EXPECT_EQ(laborvi::start_index(4, kgrid, 4.0), 0);  // no point above: the caller refuses
  // Each comparison with NaN is false, so the negated test in start_index already holds at the
  // first point.
  EXPECT_EQ(laborvi::start_index(4, kgrid, std::numeric_limits<double>::quiet_NaN()), 1);
  // Integer division decides the middle: 5 / 2 + 1 and 4 / 2 + 1 are both 3, the upper of the two
  // middle states when m is even.
  EXPECT_EQ(laborvi::start_state(5), 3);
  EXPECT_EQ(laborvi::start_state(4), 3);
  EXPECT_EQ(laborvi::start_state(2), 2);
}

// A small economy at the textbook calibration with a policy that moves
// capital up in good and down in bad states.
class SimulatedPeriods : public testing::Test {
 protected:
  static constexpr int m = 5, ngrid = 21, nobs = 60;
  void SetUp() override {
    testing_support::calibrate_textbook_household();
    const laborvi::Household& h = laborvi::household;
    zgrid.resize(m);
    ptrans.resize(static_cast<std::size_t>(m) * m);
    toolbox::MARKOVAR(2.0, m, 0.9, 0.0072, zgrid.data(), ptrans.data());
    // The exponential makes every productivity level positive, as the logarithms taken in
    // LOGPERIOD require of output and the wage.
    for (double& z : zgrid) z = std::exp(z);
    kgrid.resize(ngrid);
    toolbox::SEQAD(0.9 * h.kstar, 0.01 * h.kstar, ngrid, kgrid.data());
    kpolicy.resize(static_cast<std::size_t>(ngrid) * m);
    // State j shifts the grid index by j - 3: two down in state 1, none in state 3, two up in
    // state 5. The clamp keeps the result on the grid, so i = 20 in state 5 gives 21 instead of
    // 22.
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= ngrid; ++i)
        kpolicy[(i - 1) + (j - 1) * ngrid] = std::clamp(i + j - 3, 1, ngrid);
    // The economy holds bare pointers into the fixture's vectors, so these must not be resized
    // once it is set.
    economy = {m, ngrid, zgrid.data(), ptrans.data(), kgrid.data(), kpolicy.data()};
  }
  // A simulation whose capital starts at the first grid point above kstar.
  laborvi::Simulation started() const {
    laborvi::Simulation sim(nobs);
    const int start = laborvi::start_index(ngrid, kgrid.data(), laborvi::household.kstar);
    // CAPITALPATH starts from kidx[0] and writes from element 1 on, so the first index and its
    // capital have to be set here, and must agree. The grid needs a point above kstar, otherwise
    // start would be 0 and kgrid[start - 1] would lie outside it.
    sim.kidx[0] = start;
    sim.ksim[0] = kgrid[start - 1];
    return sim;
  }
  std::vector<double> zgrid, ptrans, kgrid;
  std::vector<std::int32_t> kpolicy;
  laborvi::Economy economy;
};

TEST_F(SimulatedPeriods, CapitalFollowsThePolicyOnTheGrid) {
  numlib::set_seed_for_testing(12345);
  laborvi::Simulation sim = started();
  laborvi::CAPITALPATH(economy, laborvi::start_state(m), sim);
  EXPECT_EQ(sim.zpath[0], 3);
  // In state 3 the policy keeps capital where it is. Without this flag the loop could pass on a
  // path that never left its starting point.
  bool moved = false;
  for (int t = 0; t < nobs; ++t) {
    ASSERT_GE(sim.zpath[t], 1);
    ASSERT_LE(sim.zpath[t], m);
    EXPECT_EQ(sim.kidx[t + 1], kpolicy[(sim.kidx[t] - 1) + (sim.zpath[t] - 1) * ngrid]);
    EXPECT_EQ(sim.ksim[t + 1], kgrid[sim.kidx[t + 1] - 1]);
    EXPECT_EQ(sim.zsim[t], zgrid[sim.zpath[t] - 1]);
    moved = moved || sim.kidx[t + 1] != sim.kidx[t];
  }
  EXPECT_TRUE(moved);
}

TEST_F(SimulatedPeriods, EveryPeriodMeetsTheResourceConstraintAndTheHoursCondition) {
  numlib::set_seed_for_testing(777);
  laborvi::Simulation sim = started();
  laborvi::CAPITALPATH(economy, laborvi::start_state(m), sim);
  const laborvi::Household& h = laborvi::household;
  for (int t = 1; t <= nobs; ++t) {
    laborvi::PERIODSERIES(sim, t);
    const std::size_t s = t - 1;
    // The levels are copied out because LOGPERIOD overwrites them further down in the same pass.
    const double y = sim.ysim[s], inv = sim.invsim[s], c = sim.csim[s], n = sim.nsim[s],
                 w = sim.wsim[s];
    // Fatal on purpose: LOGPERIOD ends the run on investment that is not positive.
    ASSERT_GT(inv, 0.0);
    // Consumption comes from GETCN and not from y - inv, so the constraint is a real check and
    // holds only up to rounding, scaled here by output.
    EXPECT_NEAR(y, c + inv, 1e-14 * y) << t;
    EXPECT_NEAR(h.theta * c, (1.0 - n) * w, 1e-8) << t;
    // The logarithms replace the levels in place.
    laborvi::LOGPERIOD(sim, t);
    EXPECT_EQ(sim.ysim[s], std::log(y));
    EXPECT_EQ(sim.wsim[s], std::log(w));
  }
}

// One simulation adds the statistics of its own logged series, in the
// order output, investment, consumption, hours, real wage.
TEST_F(SimulatedPeriods, OneSimulationAddsTheMomentsOfItsLoggedSeries) {
  laborvi::Simulation sim = started();
  // The moments table is global and SIMULATE adds to it, so it is cleared to leave the statistics
  // of this one simulation.
  std::fill(std::begin(laborvi::moments), std::end(laborvi::moments), 0.0);
  numlib::set_seed_for_testing(4242);
  laborvi::SIMULATE(economy, laborvi::start_state(m), 1600.0, sim);
  const std::vector<double> added(std::begin(laborvi::moments), std::end(laborvi::moments));

  // The same draws again, the statistics by hand.
  numlib::set_seed_for_testing(4242);
  // started() draws no random numbers, so it does not matter that it follows the seed here and
  // precedes it above; CAPITALPATH gets the same draws both times.
  laborvi::Simulation again = started();
  laborvi::CAPITALPATH(economy, laborvi::start_state(m), again);
  for (int t = 1; t <= nobs; ++t) {
    laborvi::PERIODSERIES(again, t);
    laborvi::LOGPERIOD(again, t);
  }
  const std::vector<double>* series[5] = {&again.ysim, &again.invsim, &again.csim, &again.nsim,
                                          &again.wsim};
  const auto n = static_cast<std::size_t>(nobs);
  std::vector<double> cyc(5 * n);
  for (int v = 0; v < 5; ++v) toolbox::HPFILTER(nobs, series[v]->data(), 1600.0, &cyc[v * n]);
  double r[25] = {};
  toolbox::CORRX(nobs, 5, cyc.data(), r, 5);
  for (int v = 0; v < 5; ++v) {
    // In the 5 x 5 matrix r, v * 6 steps along the diagonal (0, 6, 12, 18, 24), while v * 5 picks
    // the entry that pairs series v with output. Output's entry with itself is expected to stay 0.
    EXPECT_EQ(added[v], 100.0 * r[static_cast<std::ptrdiff_t>(v) * 6]) << v;
    EXPECT_EQ(added[5 + v], v == 0 ? 0.0 : r[static_cast<std::ptrdiff_t>(v) * 5]) << v;
    std::vector<double> pair(2 * (n - 1));
    // Column one holds periods 1 to 59 and column two, from element 59 on, the same series one
    // period later: 60 periods give 59 pairs. In the 2 x 2 result, q[2] is the entry that pairs
    // the two columns.
    for (int t = 0; t < nobs - 1; ++t) {
      pair[t] = cyc[v * nobs + t];
      pair[nobs - 1 + t] = cyc[v * nobs + t + 1];
    }
    double q[4] = {};
    toolbox::CORRX(nobs - 1, 2, pair.data(), q, 2);
    EXPECT_EQ(added[10 + v], q[2]) << v;
  }
}

}  // namespace
