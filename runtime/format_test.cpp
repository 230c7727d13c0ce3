/*
 * Checks the exact texts the formatting functions return, down to each blank, sign and asterisk.
 * The fixed-point cases sit in a table that one loop runs through format_fixed, while the integer
 * and text helpers are called directly. No state passes from one test to the next.
 */
#include "runtime/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FixedCase {
  double value;
  int width;
  int decimals;
  const char* text;
};

TEST(FormatFixed, WidthDecimalsRoundingAndOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  // The width counts the sign and the point. 9999.994 rounds to 9999.99 and just fills 7 columns,
  // while 9999.996 rounds to 10000.00, which needs 8 and so gives asterisks.
  const FixedCase cases[] = {
      {1.234, 7, 2, "   1.23"},
      {0.704, 7, 2, "   0.70"},
      {1.0, 7, 2, "   1.00"},
      {-1.5, 7, 2, "  -1.50"},
      {0.125, 6, 2, "  0.13"},
      {2.5, 3, 0, " 3."},  // halfway away from zero
      {-0.125, 6, 2, " -0.13"},
      {0.004, 6, 2, "  0.00"},
      {-0.004, 6, 2, " -0.00"},
      {-0.0, 6, 2, "  0.00"},
      {9999.994, 7, 2, "9999.99"},
      {9999.996, 7, 2, "*******"},
      {-999.99, 7, 2, "-999.99"},
      {-1000.0, 7, 2, "*******"},
      {0.5, 3, 2, ".50"},
      {-0.5, 4, 2, "-.50"},
      {0.99, 8, 4, "  0.9900"},
      {1000.0, 8, 4, "********"},
      {1.0e11, 20, 8, "********************"},
      {12345.678901234, 20, 8, "      12345.67890123"},
      {59.996, 6, 2, " 60.00"},
      {std::nan(""), 7, 2, "    NaN"},
      {inf, 20, 8, "            Infinity"},
      {-inf, 7, 2, "   -Inf"},
      {inf, 2, 2, "**"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::format_fixed(c.value, c.width, c.decimals), c.text)
        << c.value << " in F" << c.width << "." << c.decimals;
  }
}

TEST(FormatInt, RightAlignedWithAsterisks) {
  EXPECT_EQ(rt::format_int(7, 3), "  7");
  EXPECT_EQ(rt::format_int(-12, 4), " -12");
  EXPECT_EQ(rt::format_int(99999, 5), "99999");
  EXPECT_EQ(rt::format_int(100000, 5), "*****");
  // The minus sign takes a column as well, so -10 needs three.
  EXPECT_EQ(rt::format_int(-10, 2), "**");
  EXPECT_EQ(rt::format_int(0, 1), "0");
}

TEST(FormatText, PadTrimAndShortest) {
  EXPECT_EQ(rt::pad_right("abc", 5), "abc  ");
  EXPECT_EQ(rt::pad_right("abcdef", 3), "abc");
  EXPECT_EQ(rt::trim_right("ab  "), "ab");
  // A text of blanks alone trims down to nothing.
  EXPECT_EQ(rt::trim_right("   "), "");
  EXPECT_EQ(rt::format_shortest(0.33), "0.33");
  EXPECT_EQ(rt::format_shortest(-1.0), "-1");
  EXPECT_EQ(rt::format_shortest(std::nan("")), "NaN");
  EXPECT_EQ(rt::format_shortest(-HUGE_VAL), "-Infinity");
}

}  // namespace
