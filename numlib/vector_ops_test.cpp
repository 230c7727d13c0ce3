#include "numlib/vector_ops.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(MaxIndex, FirstOfEqualValuesWins) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double ninf = -std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> x;
    int expected;
  };
  const Case cases[] = {
      {{1.0}, 1},
      {{1.0, 3.0, 2.0}, 2},
      {{3.0, 3.0, 3.0}, 1},
      {{1.0, 5.0, 2.0, 5.0}, 2},
      {{ninf, ninf, -1e300}, 3},
      {{-0.0, 0.0}, 1},      // equal values
      {{2.0, nan, 1.0}, 1},  // a value that is not a number never wins
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numlib::MAXINDEX(static_cast<int>(c.x.size()), c.x.data(), 1), c.expected);
  }
  // With a stride: elements 1, 3, 5 of the array.
  const double x[] = {1.0, 100.0, 4.0, 100.0, 4.0};
  EXPECT_EQ(numlib::MAXINDEX(3, x, 2), 2);
}

TEST(UnitMatrix, IdentityColumnByColumn) {
  EXPECT_EQ(numlib::UNITMATRIX(1), std::vector<double>{1.0});
  EXPECT_EQ(numlib::UNITMATRIX(3), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_TRUE(numlib::UNITMATRIX(0).empty());
}

TEST(DiagVector, DiagonalWithLeadingDimension) {
  // 2 x 2 matrix [1 3; 2 4] stored in a 3 x 2 array.
  const double a[] = {1, 2, -1, 3, 4, -1};
  EXPECT_EQ(numlib::DIAGVECTOR(a, 2, 3), (std::vector<double>{1, 4}));
}

}  // namespace
