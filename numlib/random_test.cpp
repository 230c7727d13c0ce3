/*
 * Checks the generator's exact integer stream, its seeding from the clock, the normal numbers
 * derived from it and the tails of DNORDF. The stream's state and a replaced clock outlive a
 * single test, so the fixture sets the seed to 1 before each of its tests and restores both
 * afterwards. Expected uniforms are written as the same quotient the generator forms, which allows
 * exact comparison.
 */
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numlib/numlib.hpp"
#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/clock.hpp"
#include "tests/support/run_end.hpp"

namespace {

using quickwin::WindowSystem;

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSystem::instance().reset();
    numlib::set_seed_for_testing(1);
  }
  void TearDown() override {
    rt::set_clock_for_testing(nullptr);
    numlib::set_seed_for_testing(1);
  }
};

TEST_F(RandomTest, MinimalStandardStreamFromSeedOne) {
  std::vector<double> r(3);
  numlib::DRNUN(3, r.data());
  EXPECT_EQ(r[0], 16807.0 / 2147483647.0);
  // 16807 squared is still below the modulus; the third product, 4747561509943, is the first to be
  // reduced.
  EXPECT_EQ(r[1], 282475249.0 / 2147483647.0);
  EXPECT_EQ(r[2], 1622650073.0 / 2147483647.0);
  // Successive calls continue the stream: 10000 values in all.
  std::vector<double> rest(9997);
  numlib::DRNUN(9997, rest.data());
  EXPECT_EQ(numlib::current_seed_for_testing(), 1043618065);
  EXPECT_EQ(rest.back(), 1043618065.0 / 2147483647.0);
}

TEST_F(RandomTest, UniformsStayStrictlyInsideTheUnitInterval) {
  // The largest state gives the largest uniform number, still below 1.
  numlib::set_seed_for_testing(2147483646);  // x = -1 mod (2^31 - 1)
  double u = 0.0;
  numlib::DRNUN(1, &u);  // 16807 * (-1) = 2^31 - 1 - 16807
  EXPECT_EQ(u, (2147483647.0 - 16807.0) / 2147483647.0);
  // 16807 * 127773 = 2147480811 falls 2836 short of the modulus, so the first draw from here lands
  // just below 1.
  numlib::set_seed_for_testing(127773);
  for (int i = 0; i < 1000; ++i) {
    numlib::DRNUN(1, &u);
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

rt::LocalDateTime ten_oclock() { return {2025, 6, 1, 10, 0, 0, 25}; }

TEST_F(RandomTest, FirstDrawOfARunSeedsFromTheTimeOfDay) {
  rt::set_clock_for_testing(ten_oclock);
  numlib::set_seed_for_testing(0);  // unseeded, as at the start of a run
  double u = 0.0;
  numlib::DRNUN(1, &u);
  // 10:00:00.25 is 3600025 hundredths, so the seed is 3600026; the draw advances it once, to
  // 376094866, before the state is read.
  const long long seed = 36000LL * 100 + 25 + 1;  // hundredths since midnight, from 1
  EXPECT_EQ(numlib::current_seed_for_testing(), 16807LL * seed % 2147483647LL);
}

TEST_F(RandomTest, NormalsAreTheInverseDistributionOfTheUniforms) {
  std::vector<double> z(5);
  numlib::DRNNOR(5, z.data());
  // Rewinding makes DRNUN replay the five uniforms that DRNNOR consumed, one for each normal.
  numlib::set_seed_for_testing(1);
  std::vector<double> u(5);
  numlib::DRNUN(5, u.data());
  const boost::math::normal_distribution<double> n01;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(z[i], boost::math::quantile(n01, u[i]));
    EXPECT_NEAR(numlib::DNORDF(z[i]), u[i], 1e-15);
  }
  EXPECT_LT(z[0], -4.3);  // 16807 / (2^31 - 1) lies far in the lower tail
}

TEST_F(RandomTest, CountBelowOneIsTerminal) {
  double r = 0.0;
  for (int n : {0, -1}) {
    // The transcript accumulates, so without this the second count would find two lines.
    WindowSystem::instance().reset();
    EXPECT_EQ(testing_support::run_end_code([&] { numlib::DRNNOR(n, &r); }), 0);
    const auto lines = WindowSystem::instance().default_window().transcript();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " *** TERMINAL ERROR from DRNNOR.  NR = " + std::to_string(n) +
                            ": the count NR must be at least 1.");
  }
  EXPECT_THROW(numlib::DRNUN(0, &r), quickwin::RunEnd);
  EXPECT_EQ(numlib::current_seed_for_testing(), 1);  // nothing drawn
}

TEST(Dnordf, ValuesAndTails) {
  EXPECT_EQ(numlib::DNORDF(0.0), 0.5);
  struct Case {
    double x, phi;
  };
  const Case cases[] = {
      {1.96, 0.9750021048517795},      {-1.0, 0.15865525393145707}, {-10.0, 7.61985302416047e-24},
      {-20.0, 2.7536241186062337e-89}, {-37.5, 4.605353e-308},      {8.0, 0.9999999999999993},
  };
  // The ratio is compared because an absolute tolerance would accept 0 for 2.75e-89; 1e-6 leaves
  // room for the seven digits given at -37.5.
  for (const Case& c : cases) EXPECT_NEAR(numlib::DNORDF(c.x) / c.phi, 1.0, 1e-6) << c.x;
  EXPECT_NEAR(numlib::DNORDF(-10.0) / 7.61985302416047e-24, 1.0, 1e-13);
  EXPECT_EQ(numlib::DNORDF(-std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(numlib::DNORDF(std::numeric_limits<double>::infinity()), 1.0);
  EXPECT_TRUE(std::isnan(numlib::DNORDF(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
