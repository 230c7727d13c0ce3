// The initial value function: each state's steady state kept forever.
#include "laborvi/initial_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "ToolBox/markov.hpp"
#include "laborvi/household.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

TEST(InitialValues, EveryRowSolvesTheBellmanEquationOfStayingAtTheSteadyState) {
  testing_support::calibrate_textbook_household();
  const laborvi::Household& h = laborvi::household;
  // At z = 1 the factor z^(1/alpha) is 1, leaving nstar * knratio, which is kstar up to rounding.
  EXPECT_NEAR(laborvi::kss(1.0), h.kstar, 1e-12 * h.kstar);

  const int m = 5, ngrid = 4;
  std::vector<double> zgrid(m), ptrans(static_cast<std::size_t>(m) * m),
      vinit(static_cast<std::size_t>(ngrid) * m);
  toolbox::MARKOVAR(2.0, m, 0.9, 0.0072, zgrid.data(), ptrans.data());
  // MARKOVAR's grid holds log productivity, while kss and U take levels, so the exponential must
  // come before INITIALVALUES.
  for (double& z : zgrid) z = std::exp(z);
  const double betatilde = std::pow(h.a, 1.0 - h.eta) * h.beta;
  laborvi::INITIALVALUES(ngrid, m, betatilde, zgrid.data(), ptrans.data(), vinit.data());

  for (int j = 0; j < m; ++j) {
    // The utility of staying does not depend on the grid point i, so the rows agree exactly and
    // row 0 can stand for all of them below.
    for (int i = 1; i < ngrid; ++i)
      EXPECT_EQ(vinit[i + j * ngrid], vinit[static_cast<std::size_t>(j) * ngrid]);
    const double k = laborvi::kss(zgrid[j]);
    double expected = 0.0;
    // Row j of the column-major ptrans is the current state and column l the next one, so the sum
    // is the expected value of staying.
    for (int l = 0; l < m; ++l)
      expected += ptrans[j + l * m] * vinit[static_cast<std::size_t>(l) * ngrid];
    expected = laborvi::U(zgrid[j], k, k) + betatilde * expected;
    EXPECT_NEAR(vinit[static_cast<std::size_t>(j) * ngrid], expected, 1e-10 * std::fabs(expected))
        << j;
  }
  // Better states are worth more.
  for (int j = 1; j < m; ++j)
    EXPECT_GT(vinit[static_cast<std::size_t>(j) * ngrid],
              vinit[static_cast<std::size_t>(j - 1) * ngrid]);
}

}  // namespace
