// Growvi end to end: the real executable in a scratch directory with a real
// parameter file; the results file and the output window's final text.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/growvi_rows.hpp"
#include "tests/support/parameter_file.hpp"
#include "tests/support/run_program.hpp"

namespace {

using testing_support::kOmit;
using testing_support::run_program;
using testing_support::RunResult;

// Annual calibration, three states, a coarse grid of 15 points.
const testing_support::KeyList kKeyList = {
    {"alpha", "0.36"},   {"eta", "2.0"},      {"delta", "0.1"},         {"rstar", "1.04"},
    {"epsilon", "0.01"}, {"kmin", "0.8"},     {"kmax", "1.2"},          {"m", "3"},
    {"ngrid", "15"},     {"stopafter", "30"}, {"outfile", "policy.txt"}};
const std::string kZBlock = "z= productivity levels, ascending\n 0.95 1.00 1.05\n";
// The first row sums to 100 and the other two to 1, so the tests that use this block cover rows
// written on either scale.
const std::string kPBlock =
    "p=\n"
    "   90   10    0\n"
    " 0.05 0.90 0.05\n"
    " 0.00 0.10 0.90\n";

// The policy of the three-state chain, one row per grid point.
const std::vector<std::string> kThreeStatePolicy = {
    "    1      2      2", "    2      3      3", "    3      4      4", "    4      4      5",
    "    5      5      6", "    6      6      7", "    7      7      7", "    7      8      8",
    "    8      9      9", "    9     10     10", "   10     10     11", "   11     11     12",
    "   12     12     13", "   13     13     14", "   14     14     14",
};

// The keys' lines, with the values of `changes` in place of the base values.
std::string keys(const std::map<std::string, std::string>& changes = {}) {
  return testing_support::parameter_file("Growvi test economy", kKeyList, changes);
}
// keys() reads kKeyList, so this constant has to be defined after it: namespace-scope objects of
// one file are initialised in the order of their definitions.
const std::string kKeys = keys();

RunResult run(const std::string& parameters) {
  return run_program(GROWVI_EXE, {{"Parameters.txt", parameters}});
}

// Checks the date and time lines of a results file and returns its other lines.
std::vector<std::string> policy_rows(const RunResult& r, const std::string& name = "policy.txt") {
  const std::vector<std::string> lines = r.file_lines(name);
  if (lines.size() < 2) {
    ADD_FAILURE() << "results file too short";
    return {};
  }
  // regex_match covers the whole line, including the five trailing blanks. Each two-character
  // field may start with a blank, so both " 5" and "15" fit.
  EXPECT_TRUE(std::regex_match(
      lines[0], std::regex(R"([ \d]\d\.[ \d]\d\.\d{4}  [ \d]\d Uhr [ \d]\d Minuten und [ \d]\d)"
                           R"( Sekunden {5})")))
      << "'" << lines[0] << "'";
  // The pattern for the time line accepts any number of blanks on either side, so the fixed width
  // of 100 characters needs this check of its own.
  EXPECT_EQ(lines[1].size(), 100u);
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"( *\d+\.\d\d seconds *)"))) << lines[1];
  return {lines.begin() + 2, lines.end()};
}

// The window's rows with the time line (row `time_row`) checked and blanked.
std::vector<std::string> window_rows(const RunResult& r, std::size_t time_row) {
  // time_row counts from 1 as the window's rows do, hence the index time_row - 1. The elapsed time
  // differs between runs; replacing it lets callers compare whole windows. A window too short to
  // hold that row is reported and returned unchanged.
  std::vector<std::string> rows = r.out_lines();
  if (rows.size() < time_row) {
    ADD_FAILURE() << r.out;
    return rows;
  }
  EXPECT_TRUE(std::regex_match(rows[time_row - 1], std::regex(R"( +\d+\.\d\d seconds)")))
      << rows[time_row - 1];
  rows[time_row - 1] = "<time>";
  return rows;
}

TEST(Growvi, ThreeStateChainGivesItsPolicyWindowAndResultsFile) {
  // The ks lines follow from the policy: each state's column is walked from grid point 1 until it
  // maps to itself. Column 2 goes 1, 2, 3, 4, 4, hence ks( 2,   4); column 3 climbs to 7; column 1
  // stays at 1, which is also why the lower-bound warning shows.
  const RunResult r = run(kKeys + kZBlock + kPBlock);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err_lines(), (std::vector<std::string>{"Program Terminated with exit code 0"}));
  EXPECT_EQ(policy_rows(r), kThreeStatePolicy);
  // The lower-bound warning on row 10 puts the time line on row 12.
  EXPECT_EQ(window_rows(r, 12), (std::vector<std::string>{
                                    "",
                                    " Compute Policy Function",
                                    " Iteration #=   60",
                                    " # of indices that have changed    0",
                                    " Largest element in abs(v2-v1):          0.00273178",
                                    "",
                                    " Number of consecutive runs with unchanged indices= 30",
                                    "",
                                    "",
                                    " Policy function hits lower bound of grid",
                                    "",
                                    "<time>",
                                    "",
                                    " ks( 1,   1)=   0.80000",
                                    "",
                                    " ks( 2,   4)=   0.85767",
                                    "",
                                    " ks( 3,   7)=   0.90525",
                                }));
}

TEST(Growvi, BlocksInAnyOrderAmongTheKeys) {
  // The transition block first, the keys between the blocks, a second "z="
  // block that does not count.
  const RunResult r = run(kPBlock + kKeys + kZBlock + "z=\n 9.99 9.99 9.99\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(policy_rows(r), kThreeStatePolicy);
}

TEST(Growvi, OneState) {
  // With 10 points from 0.8 to 1.2 the step is 0.4 / 9. The walk 1, 2, 3, 3 ends at point 3, whose
  // ratio is 0.8 + 2 * 0.4 / 9 = 0.88889. The level 100 of z cancels out of this ratio.
  const RunResult r = run(keys({{"m", "1"}, {"ngrid", "10"}}) + "z=\n  100\np=\n 1.00\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(policy_rows(r),
            (std::vector<std::string>{"    2", "    3", "    3", "    4", "    5", "    6", "    7",
                                      "    7", "    8", "    9"}));
  // The policy runs from 2 to 9 on a grid of 10, so neither bound warning shows and the time line
  // is on row 9. The single ks line is two rows further down, on row 11.
  const std::vector<std::string> rows = window_rows(r, 9);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[2], " Iteration #=   64");
  EXPECT_EQ(rows[10], " ks( 1,   3)=   0.88889");
}

TEST(Growvi, MissingBlockOrFileShowsOneMessageAndNothingElse) {
  struct Case {
    std::map<std::string, std::string> files;
    std::vector<std::string> err;
  };
  const std::vector<Case> cases = {
      // "Z=" and an indented " z=" are no tags; the transition block is not looked for.
      {{{"Parameters.txt", kKeys + "Z=\n 0.95 1.00 1.05\n z=\n 0.95 1.00 1.05\n" + kPBlock}},
       {"Error: z not found", "Program Terminated with exit code 0"}},
      {{{"Parameters.txt", kKeys + kZBlock}},
       {"Error: p not found", "Program Terminated with exit code 0"}},
  };
  for (const Case& c : cases) {
    const RunResult r = run_program(GROWVI_EXE, c.files);
    EXPECT_EQ(r.exit_code, 0);
    // The whole of standard error is compared, so a second complaint after the first missing block
    // would fail the test.
    EXPECT_EQ(r.err_lines(), c.err);
    EXPECT_EQ(r.out, "") << "no output window";
    EXPECT_FALSE(r.has_file("policy.txt"));
  }
}

TEST(Growvi, MissingStopAfterMakesNoSweep) {
  const RunResult r = run(keys({{"stopafter", kOmit}}) + kZBlock + kPBlock);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err_lines(), (std::vector<std::string>{
                               "Error: Variable stopafter not found in File Parameters.txt !",
                               "Program Terminated with exit code 0"}));
  // The identity policy: every walk ends at grid point 1 at once.
  std::vector<std::string> identity;
  // Each grid point maps to itself in all three columns. The format must match the results file:
  // 5-character numbers with two blanks between them, 19 characters for three states.
  for (int j = 1; j <= 15; ++j) {
    char row[32];
    std::snprintf(row, sizeof row, "%5d  %5d  %5d", j, j, j);
    identity.push_back(row);
  }
  EXPECT_EQ(policy_rows(r), identity);
  // Without sweeps the iteration lines are absent and the warnings move up to rows 5 and 7. Both
  // show because the identity policy contains grid points 1 and 15. The three ratios differ at the
  // same grid point since each state divides by its own steady state: 0.8 * (0.95 / 1.00)^(1 /
  // 0.64) = 0.73839.
  EXPECT_EQ(window_rows(r, 9), (std::vector<std::string>{
                                   "",
                                   " Compute Policy Function",
                                   "",
                                   "",
                                   " Policy function hits lower bound of grid",
                                   "",
                                   " Policy function hits upper bound of grid",
                                   "",
                                   "<time>",
                                   "",
                                   " ks( 1,   1)=   0.80000",
                                   "",
                                   " ks( 2,   1)=   0.73839",
                                   "",
                                   " ks( 3,   1)=   0.68419",
                               }));
}

TEST(Growvi, ZeroSettingsRunWithTheDefaults) {
  const std::string zero = keys({{"stopafter", "0"}, {"epsilon", "0"}});
  // 0.009999999776482582 is 0.01 rounded to single precision, the default that a zero epsilon
  // stands for. stopafter keeps its 30 from kKeyList, so the two runs agree only if a zero
  // stopafter also means 30.
  const std::string defaults = keys({{"epsilon", "0.009999999776482582"}});
  const RunResult a = run(zero + kZBlock + kPBlock);
  const RunResult b = run(defaults + kZBlock + kPBlock);
  ASSERT_EQ(a.exit_code, 0) << a.err;
  EXPECT_EQ(policy_rows(a), policy_rows(b));
  EXPECT_EQ(window_rows(a, 12), window_rows(b, 12));
  EXPECT_EQ(policy_rows(a), kThreeStatePolicy);
}

TEST(Growvi, OneGridPoint) {
  // kstep is a division by zero; the grid is klow alone and both warnings show.
  const RunResult r = run(keys({{"ngrid", "1"}}) + kZBlock + kPBlock);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(policy_rows(r), (std::vector<std::string>{"    1      1      1"}));
  const std::vector<std::string> rows = window_rows(r, 14);
  ASSERT_EQ(rows.size(), 20u);
  // With one grid point no index can change, so the count of unchanged sweeps starts at the first
  // one and reaches stopafter = 30 at sweep 30.
  EXPECT_EQ(rows[2], " Iteration #=   30");
  EXPECT_EQ(rows[9], " Policy function hits lower bound of grid");
  EXPECT_EQ(rows[11], " Policy function hits upper bound of grid");
  EXPECT_EQ(rows[15], " ks( 1,   1)=   0.80000");
}

TEST(Growvi, FourteenStatesLeaveOneEmptyRowBetweenTheKsLinesBelowRowThirty) {
  constexpr int kStates = 14;
  const RunResult r =
      run(keys({{"m", std::to_string(kStates)}}) + testing_support::neighbour_chain(kStates));
  // The ks lines take two rows each and start two rows below the time line, which is on row 9 at
  // the earliest. The 14th is then on row 37 or lower, so the list is sure to cross row 30.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testing_support::ks_layout_faults(r.out_lines(), kStates), "") << r.out;
  EXPECT_EQ(policy_rows(r).size(), 15u);
}

TEST(Growvi, UndefinedRatioInAKsLine) {
  // alpha = 0 gives kstar = 0 and a grid of zeros: kgrid / kstar is 0 / 0.
  const RunResult r = run(keys({{"alpha", "0"}}) + kZBlock + kPBlock);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> rows = r.out_lines();
  // back() on an empty vector is undefined, so a run without output has to stop the test here.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), " ks( 3,   1)=       NaN");
}

TEST(Growvi, UnusableValuesAreRefusedBeforeAnythingIsComputed) {
  struct Case {
    std::string key, value;
    std::vector<std::string> err;
  };
  // For m the values 0 and 100 lie just outside either end of the range. A missing integer key
  // reads as -1, so leaving out ngrid gives two messages in a fixed order: the missing key first,
  // then the refused value.
  const std::vector<Case> cases = {
      {"m", "0", {"Error: Parameter m=0 is outside its allowed range 1..99"}},
      {"m", "100", {"Error: Parameter m=100 is outside its allowed range 1..99"}},
      {"ngrid", "0", {"Error: Parameter ngrid=0 is outside its allowed range 1 or more"}},
      {"ngrid",
       kOmit,
       {"Error: Variable ngrid not found in File Parameters.txt !",
        "Error: Parameter ngrid=-1 is outside its allowed range 1 or more"}},
      {"outfile",
       kOmit,
       {"Error: Variable outfile not found in file Parameters.txt!",
        "Error: Parameter outfile is missing; allowed: a file name of 1 to 20 characters"}},
  };
  for (const Case& c : cases) {
    const RunResult r = run(keys({{c.key, c.value}}).append(kZBlock).append(kPBlock));
    std::vector<std::string> err = c.err;
    // Each case ends with this line and exit code 0: a refusal is a normal end of the run, unlike
    // a value that cannot be read.
    err.push_back("Program Terminated with exit code 0");
    EXPECT_EQ(r.err_lines(), err) << c.key << '=' << c.value;
    EXPECT_EQ(r.out, "") << c.key << '=' << c.value;
    EXPECT_FALSE(r.has_file("policy.txt")) << c.key << '=' << c.value;
  }
}

TEST(Growvi, TheBundledExample) {
  const RunResult r = run(testing_support::read_file(EXAMPLES_DIR "/growvi/Parameters.txt"));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> rows = policy_rows(r, "growvi.txt");
  ASSERT_EQ(rows.size(), 500u);
  EXPECT_EQ(rows.front(), "   12     21     30");
  EXPECT_EQ(rows[249], "  238    249    259");
  EXPECT_EQ(rows.back(), "  464    476    488");
  // Zero lies below the smallest grid index, 1, so the first row passes the comparison for any
  // valid policy.
  int previous[3] = {0, 0, 0};
  for (const std::string& row : rows) {
    ASSERT_EQ(row.size(), 19u);  // 7m - 2
    for (int k = 0; k < 3; ++k) {
      // Column k starts at character 7k: five for the number, two blanks between columns. In "
      // 12     21     30", k = 1 takes characters 7 to 11, "   21", and stoi skips the blanks. The
      // length check above keeps the last column, characters 14 to 18, inside the row.
      const int index = std::stoi(row.substr(7 * static_cast<std::size_t>(k), 5));
      EXPECT_GE(index, previous[k]) << "the policy does not decrease along the grid";
      previous[k] = index;
    }
  }
  // The lowest index is 12 and the highest 488 on a grid of 500, so no bound warning pushes the
  // time line below row 9. Three ks lines at two rows each make 9 + 6 = 15 rows.
  const std::vector<std::string> window = window_rows(r, 9);
  ASSERT_EQ(window.size(), 15u);
  EXPECT_EQ(window[2], " Iteration #=  108");
  EXPECT_EQ(window[10], " ks( 1, 120)=   0.94383");
  EXPECT_EQ(window[12], " ks( 2, 234)=   0.99832");
  EXPECT_EQ(window[14], " ks( 3, 357)=   1.05218");
}

}  // namespace
