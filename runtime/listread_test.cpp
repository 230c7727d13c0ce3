/*
 * Runs the free-form readers on texts they accept and on texts that end the run. The end of a run
 * is observed either as the code that run_end_code returns or as a quickwin::RunEnd exception. The
 * message wording is not compared.
 */
#include "runtime/listread.hpp"

#include <gtest/gtest.h>

#include "quickwin/quickwin.hpp"
#include "tests/support/run_end.hpp"

namespace {

TEST(FreeFormInput, Doubles) {
  const std::pair<const char*, double> cases[] = {
      {"0.36", 0.36},   {"   0.36 ! share of capital", 0.36},
      {"3.6e-1", 0.36}, {"3.6D-1", 0.36},
      {"-2", -2.0},     {"+.5", 0.5},
      {"5.", 5.0},      {"1.0,2.0", 1.0},
      {"7/", 7.0},      {"2*0.25", 0.25},
      {"1.5+2", 150.0}, {"\t0.99", 0.99},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(rt::read_free_double(text, "test"), value) << text;
}

TEST(FreeFormInput, Integers) {
  EXPECT_EQ(rt::read_free_int("120, periods", "test"), 120);
  EXPECT_EQ(rt::read_free_int("  -1", "test"), -1);
  EXPECT_EQ(rt::read_free_int("+42/", "test"), 42);
  // The largest 32-bit value still passes the range check.
  EXPECT_EQ(rt::read_free_int("2147483647", "test"), 2147483647);
}

TEST(FreeFormInput, Texts) {
  // Each read pads to the size the string already has, so this length of 20 holds for the reads
  // that follow.
  std::string value(20, ' ');
  rt::read_free_text("results.txt", value, "test");
  EXPECT_EQ(value, "results.txt         ");
  rt::read_free_text("'my results.txt'", value, "test");
  EXPECT_EQ(value, "my results.txt      ");
  rt::read_free_text("out/res.txt", value, "test");
  EXPECT_EQ(value, "out                 ");
  // Only the opening quote character can end the value, so the apostrophe, comma and blank inside
  // are plain text.
  rt::read_free_text("\"it's, here\"", value, "test");
  EXPECT_EQ(value, "it's, here          ");
  rt::read_free_text("'don''t'", value, "test");
  EXPECT_EQ(value, "don't               ");
  std::string shorter(4, ' ');
  rt::read_free_text("abcdefgh", shorter, "test");
  EXPECT_EQ(shorter, "abcd");
}

TEST(FreeFormInput, UnreadableValuesEndTheRunWithCodeOne) {
  // "1e999" is well formed but too large, and "'0.5'" fails for its quotes alone.
  const char* doubles[] = {"",  "    ",  "abc",   "1.2.3", "1e",       ",5",
                           "/", "'0.5'", "1e999", "3*",    "3.6e-1abc"};
  for (const char* text : doubles) {
    EXPECT_EQ(testing_support::run_end_code([&] { (void)rt::read_free_double(text, "test"); }), 1)
        << text;
  }
  // "99999999999" fits the long long it is parsed into and fails only at the 32-bit limit.
  for (const char* text : {"1.5", "x", "99999999999", ""}) {
    EXPECT_THROW((void)rt::read_free_int(text, "test"), quickwin::RunEnd) << text;
  }
  std::string value(5, ' ');
  EXPECT_THROW(rt::read_free_text("'open", value, "test"), quickwin::RunEnd);
}

}  // namespace
