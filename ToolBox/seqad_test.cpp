/*
 * Pins SEQAD's running sum and DMACHEPS with exact comparisons, because a closed formula such as
 * first + i * step would round differently, and checks that small counts leave the remaining
 * elements alone.
 */
#include "ToolBox/seqad.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Seqad, RunningSums) {
  std::vector<double> x(11, -1.0);
  toolbox::SEQAD(0.0, 0.1, 11, x.data());
  EXPECT_EQ(x[10], 0.9999999999999999);  // not 10 * 0.1 = 1.0
  for (int i = 1; i < 11; ++i) EXPECT_EQ(x[i], x[i - 1] + 0.1);

  std::vector<double> y(7);
  toolbox::SEQAD(-0.3, 0.1, 7, y.data());
  // Three rounded additions to -0.3 leave a residue of 2^-55 instead of zero.
  EXPECT_EQ(y[3], 0x1p-55);
  EXPECT_EQ(y[6], 0.3 + 0x1p-54);

  std::vector<double> z(4);
  toolbox::SEQAD(2.0, -0.5, 4, z.data());
  EXPECT_EQ(z, (std::vector<double>{2.0, 1.5, 1.0, 0.5}));
  toolbox::SEQAD(7.0, 0.0, 4, z.data());
  EXPECT_EQ(z, (std::vector<double>{7.0, 7.0, 7.0, 7.0}));
}

TEST(Seqad, CountsBelowTwo) {
  double x[2] = {-1.0, -1.0};
  toolbox::SEQAD(3.0, 1.0, 1, x);
  EXPECT_EQ(x[0], 3.0);
  EXPECT_EQ(x[1], -1.0);
  toolbox::SEQAD(5.0, 1.0, 0, x);   // nothing written
  toolbox::SEQAD(5.0, 1.0, -1, x);  // the count of a missing key
  EXPECT_EQ(x[0], 3.0);
}

TEST(Dmacheps, IsTwoToTheMinus52) { EXPECT_EQ(toolbox::DMACHEPS(), 0x1p-52); }

}  // namespace
