/*
 * Compares the number conversions with fixed cases, with the C library's results on random input,
 * and with the expected texts under a locale that has a decimal comma. The random comparison needs
 * the C locale and asserts it first. The fixture changes the locale of the whole process and its
 * TearDown sets "C" again, so the tests can share one process.
 */
#include "runtime/numconv.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "runtime/format.hpp"
#include "runtime/listread.hpp"
#include "tests/support/locale.hpp"

namespace {

using rt::DecimalStatus;

// The same double, the sign of a zero included.
bool same_bits(double a, double b) {
  // With == the two zeros would be equal and a NaN would differ from itself.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(ReadDecimal, FormsValuesAndRanges) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    DecimalStatus status;
    double value;
  };
  // The two texts at the largest double differ by one in the last digit: the first still rounds to
  // it, the second past it. An exponent too long for 64 bits is saturated, so
  // "0.001e99999999999999999999" has order -3 plus 1000000000, which is positive and means
  // overflow.
  const Case cases[] = {
      {"0.36", DecimalStatus::kOk, 0.36},
      {"+.5", DecimalStatus::kOk, 0.5},
      {"5.", DecimalStatus::kOk, 5.0},
      {"-0", DecimalStatus::kOk, -0.0},
      {"1.5e+2", DecimalStatus::kOk, 150.0},
      {"36E-2", DecimalStatus::kOk, 0.36},
      {"4e-320", DecimalStatus::kOk, 4e-320},  // subnormal
      {"1e-400", DecimalStatus::kOk, 0.0},     // rounds to zero
      {"-1e-400", DecimalStatus::kOk, -0.0},
      {"0.000000000000000000000000000001e-310", DecimalStatus::kOk, 0.0},
      {"0e999999999999999999999", DecimalStatus::kOk, 0.0},
      {"1.7976931348623158e308", DecimalStatus::kOk, std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", DecimalStatus::kOverflow, inf},
      {"-1e400", DecimalStatus::kOverflow, -inf},
      {"1000000000000000000000e-15000000000000000000", DecimalStatus::kOk, 0.0},
      {"0.001e99999999999999999999", DecimalStatus::kOverflow, inf},
  };
  for (const Case& c : cases) {
    const rt::DecimalValue read = rt::read_decimal(c.text);
    EXPECT_EQ(read.status, c.status) << c.text;
    EXPECT_TRUE(same_bits(read.value, c.value)) << c.text << " read as " << read.value;
  }
  // The whole text must be a number, so blanks at either end and a "d" exponent are refused here;
  // the free-form reader removes or respells them before it calls read_decimal.
  for (const char* text : {"", "+", "-", ".", "e5", "1e", "1e+", "inf", "-nan", "infinity", "0x1p3",
                           "1,5", "1.5 ", " 1.5", "1.5d0", "++1", "1.2.3"}) {
    EXPECT_EQ(rt::read_decimal(text).status, DecimalStatus::kInvalid) << "'" << text << "'";
  }
}

// The C library in the C locale (the process's locale until a test changes
// it) is the reference for every text: random decimal texts and doubles.
TEST(NumberTexts, AgreeWithTheCLibraryInTheCLocale) {
  // A null locale only queries. strtod and snprintf follow the process's locale, so they can serve
  // as the reference only while it is "C".
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(20240305);
  auto digits = [&](std::string& text, std::uint64_t most) {
    for (std::uint64_t n = random() % (most + 1); n > 0; --n) text += "0123456789"[random() % 10];
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 3 == 0 ? "-" : "";
    digits(text, 20);
    text += ".";
    digits(text, 20);
    // Both runs of digits can come out empty, leaving "." or "-.", which is no number; the 7 makes
    // it one.
    if (text.find_first_of("0123456789") == std::string::npos) text += "7";
    if (random() % 2 == 0) {
      text += random() % 2 == 0 ? "e-" : "E";
      // Exponents reach 699 in both directions, far enough to overflow and to underflow.
      text += std::to_string(random() % 700);
    }
    // strtod leaves errno alone on success, so an earlier ERANGE would otherwise be taken for this
    // text's.
    errno = 0;
    const double expected = std::strtod(text.c_str(), nullptr);
    // ERANGE can also mean underflow; the size of the result tells the two apart.
    const bool overflow = errno == ERANGE && std::fabs(expected) > 1.0;
    const rt::DecimalValue read = rt::read_decimal(text);
    EXPECT_EQ(read.status, overflow ? DecimalStatus::kOverflow : DecimalStatus::kOk) << text;
    EXPECT_TRUE(same_bits(read.value, expected)) << text;
  }
  for (int i = 0; i < 20000; ++i) {
    // Any bit pattern (NaNs and infinities too), and short binary fractions,
    // whose decimal expansions end in a 5 and so meet the halfway cases.
    const double value = std::bit_cast<double>(random());
    // Scaling by a power of two is exact. 1 / 2^3 = 0.125 lies halfway at two decimals, and ties
    // to even give 0.12 where format_fixed gives 0.13.
    const double fraction =
        std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 40));
    for (const double v : {value, fraction, -fraction}) {
      for (const int precision : {0, 2, 6, 17, 32}) {
        // The longest text here has a sign, 309 integer digits, a point and 32 decimals, 344 bytes
        // with the final null.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", precision, v);
        EXPECT_EQ(rt::print_double(v, std::chars_format::fixed, precision), expected);
        std::snprintf(expected, sizeof expected, "%.*e", precision, v);
        EXPECT_EQ(rt::print_double(v, std::chars_format::scientific, precision), expected);
        std::snprintf(expected, sizeof expected, "%.*g", precision, v);
        EXPECT_EQ(rt::print_double(v, std::chars_format::general, precision), expected);
      }
    }
  }
  // That makes 351 characters, within the 360 that print_double reserves for a precision of 40.
  EXPECT_EQ(
      rt::print_double(-std::numeric_limits<double>::max(), std::chars_format::fixed, 40).size(),
      1 + 309 + 1 + 40u);
}

// The user's locale set for the whole process, as the window toolkit sets it.
class CommaDecimalLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string& path = testing_support::comma_locale_path();
    ASSERT_FALSE(path.empty()) << "localedef could not compile " << testing_support::kCommaLocale
                               << " (scripts/install-deps.sh installs locales)";
    // Must come before setlocale, which looks in this folder for the compiled locale.
    setenv("LOCPATH", path.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, testing_support::kCommaLocale), nullptr);
    char shown[16];
    // A locale that loads but prints a point would let the test pass without testing anything.
    std::snprintf(shown, sizeof shown, "%.2f", 0.5);
    ASSERT_STREQ(shown, "0,50") << "the locale has no decimal comma";
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when an assertion in SetUp has failed, so later tests find
    // the C locale again.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
};

TEST_F(CommaDecimalLocale, NumbersAreReadAndWrittenWithAPoint) {
  EXPECT_EQ(rt::read_free_double("0.36 ! share of capital", "test"), 0.36);
  EXPECT_EQ(rt::read_free_double("3.6D-1", "test"), 0.36);
  EXPECT_EQ(rt::read_free_int("+120", "test"), 120);
  EXPECT_EQ(rt::format_fixed(0.36, 7, 2), "   0.36");
  // The halfway case goes away from zero, and sign, digit and point just fill the three columns.
  EXPECT_EQ(rt::format_fixed(-2.5, 3, 0), "-3.");
  EXPECT_EQ(rt::format_fixed(1234.5678, 10, 3), "  1234.568");
  EXPECT_EQ(rt::print_double(0.1, std::chars_format::general, 17), "0.10000000000000001");
  EXPECT_EQ(rt::print_double(2.5e-17, std::chars_format::scientific, 6), "2.500000e-17");
}

}  // namespace
