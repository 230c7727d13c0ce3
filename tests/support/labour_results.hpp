// What the two labour programs share: the textbook economy's keys, the five
// lines of the concavity stop in the output window, and the head of the
// results file (date, time, the moments table and its legend, up to
// "Parameter values:").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/parameter_file.hpp"
#include "tests/support/run_program.hpp"

namespace testing_support {

// The household and its productivity process at the textbook quarterly
// calibration, the keys that both labour programs read first.
inline const KeyList kTextbookEconomy = {
    {"a", "1.005"},   {"alpha", "0.64"}, {"eta", "2.0"},      {"delta", "0.025"}, {"nstar", "0.33"},
    {"beta", "0.99"}, {"rho", "0.90"},   {"sigma", "0.0072"}, {"lambda", "1600"}};

// The textbook economy's keys followed by a program's own.
inline KeyList textbook_economy_with(const KeyList& own) {
  KeyList keys = kTextbookEconomy;
  keys.insert(keys.end(), own.begin(), own.end());
  return keys;
}

// A run with eta = 0.1: the output window holds the five lines at rows 2 to
// 6 and nothing else.
inline void expect_concavity_stop(const RunResult& r) {
  const std::vector<std::string> lines = r.out_lines();
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], " One-period utility function is not concave");
  EXPECT_EQ(lines[2], " eta=   0.10");
  EXPECT_EQ(lines[3].substr(0, 19), " theta/(1+theta) = ");
  EXPECT_EQ(lines[3].size(), 25u);
  EXPECT_EQ(lines[4], " Choose a larger value of eta");
  EXPECT_EQ(lines[5], " Program stops");
}

// `f` are the results file's lines: lines 1 to 13 as both programs write them,
// moments(1, 2) printed as 1.00.
inline void expect_results_file_head(const std::vector<std::string>& f) {
  ASSERT_GE(f.size(), 13u);
  EXPECT_EQ(f[0].size(), 50u);
  EXPECT_NE(f[0].find(" Uhr "), std::string::npos);
  EXPECT_EQ(f[1].size(), 100u);
  const char* names[5] = {"Output", "Investment", "Consumption", "Hours", "Real Wage"};
  for (int v = 0; v < 5; ++v) {
    const std::string& line = f[2 + v];
    EXPECT_EQ(line.size(), 42u) << line;
    EXPECT_EQ(line.substr(0, 15),
              std::string(names[v]) + std::string(15 - std::string(names[v]).size(), ' '));
    EXPECT_EQ(line.substr(22, 3), "   ");
    EXPECT_EQ(line.substr(32, 3), "   ");
  }
  EXPECT_EQ(f[2].substr(25, 7), "   1.00");
  EXPECT_EQ(f[7], "Column 1: Variable Name");
  EXPECT_EQ(f[8], "Column 2: Standard Deviation");
  EXPECT_EQ(f[9], "Column 3: Cross Correlation with Output");
  EXPECT_EQ(f[10], "Column 4: First Order Autocorrelation");
  EXPECT_EQ(f[11], " ");
  EXPECT_EQ(f[12], "Parameter values:");
}

}  // namespace testing_support
