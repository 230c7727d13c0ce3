// Laborvi end to end: the real executable in a scratch directory, its
// output window and its results file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/support/labour_results.hpp"
#include "tests/support/moments_table.hpp"
#include "tests/support/parameter_file.hpp"
#include "tests/support/run_program.hpp"

namespace {

using testing_support::expect_concavity_stop;
using testing_support::expect_results_file_head;
using testing_support::kOmit;
using testing_support::moments_table;
using testing_support::parameter_file;
using testing_support::Refusal;
using testing_support::run_program;
using testing_support::RunResult;

// A small economy that solves and simulates in a few seconds.
const testing_support::KeyList kSmall =
    testing_support::textbook_economy_with({{"size", "2.0"},
                                            {"epsilon", "0.01"},
                                            {"kmax", "1.1"},
                                            {"kmin", "0.9"},
                                            {"nobs", "40"},
                                            {"nofs", "2"},
                                            {"m", "3"},
                                            {"ngrid", "40"},
                                            {"stopafter", "30"},
                                            {"outfile", "laborvi.txt"}});

std::string parameters(const std::map<std::string, std::string>& changes = {}) {
  return parameter_file("Laborvi test economy", kSmall, changes);
}

RunResult run(const std::map<std::string, std::string>& changes = {},
              std::map<std::string, std::string> files = {}) {
  files["Parameters.txt"] = parameters(changes);
  return run_program(LABORVI_EXE, files);
}

TEST(Laborvi, StopsAfterFiveLinesWhenUtilityIsNotConcave) {
  const RunResult r = run({{"eta", "0.1"}});
  EXPECT_EQ(r.exit_code, 0);
  expect_concavity_stop(r);
  EXPECT_FALSE(r.has_file("laborvi.txt"));
}

// Zero epsilon and stopafter take the solver's defaults, which the file shows.
TEST(Laborvi, AFullRunWritesTheTableAndTheParameters) {
  const RunResult r = run({{"epsilon", "0"}, {"stopafter", "0"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborvi.txt");
  ASSERT_EQ(f.size(), 27u) << r.file("laborvi.txt");
  expect_results_file_head(f);
  const std::vector<std::string> expected = {
      "a=         1.0050", "alpha=     0.6400", "beta=      0.9900", "nstar=     0.3300",
      "delta=     0.0250", "rho=       0.9000", "sigma=     0.0072", "epsilon=   0.0100",
      "size=      2.0000", "m=        3",       "ngrid=     40",     "stopafter  30",
      "nobs=      40",     "nofs=       2"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(f[13 + i], expected[i]);
  // The window: the solver's rows, then (below its bound warnings, if any)
  // the simulation lines and the time, each two rows apart.
  EXPECT_EQ(r.out_row(2), " Compute Policy Function");
  const std::vector<std::string> lines = r.out_lines();
  std::size_t simulate = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == " Simulate Model") simulate = i + 1;
  ASSERT_GE(simulate, 9u) << r.out;
  EXPECT_EQ(r.out_row(simulate + 2), " Simulation #  2");
  EXPECT_NE(r.out_row(simulate + 4), "");
  EXPECT_EQ(lines.size(), simulate + 4) << r.out;
}

TEST(Laborvi, WithoutSimulationsTheTableShowsNaN) {
  const RunResult r = run({{"nofs", "0"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborvi.txt");
  ASSERT_EQ(f.size(), 27u);
  EXPECT_EQ(f[2], "Output             NaN      1.00       NaN");
  EXPECT_EQ(f[3], "Investment         NaN       NaN       NaN");
  EXPECT_EQ(r.out.find("Simulation #"), std::string::npos);
  EXPECT_EQ(f[26], "nofs=       0");
}

TEST(Laborvi, AnEarlierResultsFileIsReplaced) {
  std::string old;
  for (int i = 0; i < 40; ++i) old += "an earlier run's line\n";
  const RunResult r = run({}, {{"laborvi.txt", old}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborvi.txt");
  EXPECT_EQ(f.size(), 27u);
  EXPECT_EQ(r.file("laborvi.txt").find("earlier"), std::string::npos);
}

// Without growth and depreciation, investment a k' - (1 - delta) k is zero
// where capital stays and negative where it falls: its logarithm ends the
// run before the results file is touched.
TEST(Laborvi, ALogarithmOfANonPositiveValueEndsTheRunAndKeepsTheOldFile) {
  const RunResult r = run({{"a", "1.0"}, {"delta", "0.0"}}, {{"laborvi.txt", "old\n"}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Fatal Error: Math error: log"), std::string::npos) << r.err;
  EXPECT_EQ(r.file("laborvi.txt"), "old\n");
  EXPECT_NE(r.out.find("Simulation #  1"), std::string::npos);
}

class LaborviRefuses : public testing::TestWithParam<Refusal> {};

// Each refusal is a message box naming the key, its value and the allowed
// range; nothing is computed, no results file is written, the run ends normally.
TEST_P(LaborviRefuses, AValueItCannotWorkWith) {
  const Refusal p = GetParam();
  const RunResult r = run({{p.key, p.value}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("Error: " + p.message), std::string::npos) << r.err;
  EXPECT_FALSE(r.has_file("laborvi.txt"));
  EXPECT_EQ(r.out.find("Compute Policy Function"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, LaborviRefuses,
    testing::Values(
        Refusal{"m", "1", "Parameter m=1 is outside its allowed range 2 or more"},
        Refusal{"ngrid", "1", "Parameter ngrid=1 is outside its allowed range 2 or more"},
        Refusal{"nobs", "3", "Parameter nobs=3 is outside its allowed range 4 or more"},
        Refusal{"nofs", kOmit, "Parameter nofs=-1 is outside its allowed range 0 or more"},
        Refusal{"nstar", "1.5", "Parameter nstar=1.5 is outside its allowed range [0, 1]"},
        Refusal{"nstar", "-0.1", "Parameter nstar=-0.1 is outside its allowed range [0, 1]"},
        Refusal{"outfile", "'    '", "Parameter outfile is missing"},
        Refusal{"outfile", kOmit, "Parameter outfile is missing"},
        Refusal{"kmax", "0.5", "Parameter kmax=0.5 is outside its allowed range above "},
        // No kmax can help where the steady state or the chain has no finite
        // positive capital: the refusal names what it comes from.
        Refusal{"nstar", "0",
                "The steady-state capital kstar=0 is not a finite positive number; it comes "
                "from a=1.005, alpha=0.64, eta=2, delta=0.025, nstar=0 and beta=0.99\n"},
        Refusal{"beta", "0",
                "The steady-state capital kstar=0 is not a finite positive number; it comes "
                "from a=1.005, alpha=0.64, eta=2, delta=0.025, nstar=0.33 and beta=0\n"},
        Refusal{"alpha", "1",
                "The steady-state capital kstar=0 is not a finite positive number; it comes "
                "from a=1.005, alpha=1, eta=2, delta=0.025, nstar=0.33 and beta=0.99\n"},
        Refusal{"alpha", "1e-5",
                "The steady-state capital kstar is infinite; it comes from a=1.005, "
                "alpha=1e-05, eta=2, delta=0.025, nstar=0.33 and beta=0.99\n"},
        Refusal{"rho", "1",
                "The steady-state capital of the highest productivity level kss(zmax)=0 is not "
                "a finite positive number; it comes from rho=1, sigma=0.0072, size=2 and "
                "alpha=0.64\n"}),
    [](const testing::TestParamInfo<Refusal>& param_info) {
      return param_info.param.key + std::to_string(param_info.index);
    });

// The bundled example shows the familiar business-cycle facts.
TEST(Laborvi, TheExampleShowsTheBusinessCycleFacts) {
  const RunResult r = run_program(
      LABORVI_EXE,
      {{"Parameters.txt", testing_support::read_file(EXAMPLES_DIR "/laborvi/Parameters.txt")}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborvi.txt");
  ASSERT_EQ(f.size(), 27u);
  // A solver run without warnings: the simulation lines at rows 9 and 11,
  // the time at row 13.
  EXPECT_EQ(r.out_row(9), " Simulate Model") << r.out;
  EXPECT_EQ(r.out_row(11), " Simulation # 50");
  EXPECT_NE(r.out_row(13).find("seconds"), std::string::npos) << r.out;
  const auto [sd, corr, ac] = moments_table(f);
  EXPECT_GT(sd[0], 0.5);
  EXPECT_LT(sd[0], 3.0);
  const double relative_investment = sd[1] / sd[0];
  EXPECT_GT(relative_investment, 2.0) << r.file("laborvi.txt");
  EXPECT_LT(relative_investment, 4.5) << r.file("laborvi.txt");
  EXPECT_LT(sd[2], sd[0]) << r.file("laborvi.txt");
  for (int v = 0; v < 5; ++v) {
    EXPECT_GT(corr[v], 0.0) << v << "\n" << r.file("laborvi.txt");
    EXPECT_GT(ac[v], 0.45) << v << "\n" << r.file("laborvi.txt");
    EXPECT_LT(ac[v], 0.85) << v << "\n" << r.file("laborvi.txt");
  }
}

}  // namespace
