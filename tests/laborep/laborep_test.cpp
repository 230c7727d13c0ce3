// Laborep end to end: the real executable in a scratch directory, its
// output window, its default-window lines and its results file.
#include <gtest/gtest.h>

#include <cmath>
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
using testing_support::MomentsTable;
using testing_support::parameter_file;
using testing_support::Refusal;
using testing_support::run_program;
using testing_support::RunResult;

// A short run of the example calibration.
const testing_support::KeyList kSmall = testing_support::textbook_economy_with(
    {{"nobs", "40"}, {"nofs", "2"}, {"tmax", "20"}, {"outfile", "laborep.txt"}});

std::string parameters(const std::map<std::string, std::string>& changes = {}) {
  return parameter_file("Laborep test economy", kSmall, changes);
}

RunResult run(const std::map<std::string, std::string>& changes = {}) {
  return run_program(LABOREP_EXE, {{"Parameters.txt", parameters(changes)}});
}

TEST(Laborep, AFullRunWritesTheTableAndItsTenParameterLines) {
  const RunResult r = run();
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborep.txt");
  ASSERT_EQ(f.size(), 23u) << r.file("laborep.txt");
  expect_results_file_head(f);
  const std::vector<std::string> expected = {
      "a=         1.0050", "alpha=     0.6400", "beta=      0.9900", "nstar=     0.3300",
      "delta=     0.0250", "rho=       0.9000", "sigma=     0.0072", "tmax=      20",
      "nobs=      40",     "nofs=       2"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(f[13 + i], expected[i]);
  // Counters in place at rows 2 and 4, the time at row 6.
  EXPECT_EQ(r.out_row(2), " Simulation #=   2");
  EXPECT_EQ(r.out_row(4), " Period #=   40");
  EXPECT_EQ(r.out_lines().size(), 6u) << r.out;
  EXPECT_EQ(r.out_row(6).rfind(' ', 0), 0u);
  EXPECT_NE(r.out_row(6), "");
  // Nothing reached the default window but the exit question.
  EXPECT_EQ(r.err_lines(), std::vector<std::string>{"Program Terminated with exit code 0"});
  // The business-cycle facts of the model.
  const MomentsTable t = moments_table(f);
  EXPECT_GT(t.sd[1], 2.0 * t.sd[0]) << r.file("laborep.txt");
  EXPECT_LT(t.sd[2], t.sd[0]) << r.file("laborep.txt");
  for (int v = 1; v < 5; ++v) EXPECT_GT(t.corr[v], 0.0) << v << "\n" << r.file("laborep.txt");
}

TEST(Laborep, StopsAfterFiveLinesWhenUtilityIsNotConcave) {
  const RunResult r = run({{"eta", "0.1"}});
  EXPECT_EQ(r.exit_code, 0);
  expect_concavity_stop(r);
  EXPECT_FALSE(r.has_file("laborep.txt"));
}

TEST(Laborep, WithoutSimulationsTheTimeStandsAtRowTwoAndTheFileIsWritten) {
  const RunResult r = run({{"nofs", "0"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out_lines().size(), 2u) << r.out;
  EXPECT_NE(r.out_row(2), "");
  EXPECT_EQ(r.out_row(2).find("Simulation"), std::string::npos);
  const std::vector<std::string> f = r.file_lines("laborep.txt");
  ASSERT_EQ(f.size(), 23u);
  EXPECT_EQ(f[2],
            "Output         "
            "    NaN"
            "   "
            "   1.00"
            "   "
            "    NaN");
  EXPECT_EQ(f[22], "nofs=       0");
}

TEST(Laborep, WithoutShocksEveryPeriodStaysAtTheSteadyState) {
  // Constant series: their filtered standard deviations are zero to rounding.
  const RunResult r = run({{"sigma", "0"}, {"nofs", "1"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborep.txt");
  ASSERT_EQ(f.size(), 23u);
  for (int v = 0; v < 5; ++v) EXPECT_EQ(f[2 + v].substr(15, 7), "   0.00") << f[2 + v];
}

TEST(Laborep, TheLogarithmOfANegativeInvestmentEndsTheRun) {
  // Without growth and depreciation investment is kp - k, negative whenever
  // capital falls.
  const RunResult r = run({{"a", "1.0"}, {"delta", "0.0"}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Fatal Error: Math error: log(-"), std::string::npos) << r.err;
  EXPECT_FALSE(r.has_file("laborep.txt"));
}

class LaborepRefuses : public testing::TestWithParam<Refusal> {};

// Each refusal is one line in the default window naming the key, its value
// and the allowed range; nothing is computed, no window opens, no results
// file is written, and the run ends normally.
TEST_P(LaborepRefuses, AValueItCannotWorkWith) {
  const Refusal p = GetParam();
  const RunResult r = run({{p.key, p.value}});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find(" " + p.message + "\n"), std::string::npos) << r.err;
  EXPECT_FALSE(r.has_file("laborep.txt"));
  EXPECT_EQ(r.out.find("Simulation"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, LaborepRefuses,
    testing::Values(
        Refusal{"tmax", "2", "Parameter tmax=2 is outside its allowed range 3..1073741823"},
        Refusal{"tmax", kOmit, "Parameter tmax=-1 is outside its allowed range 3..1073741823"},
        Refusal{"tmax", "1073741824",
                "Parameter tmax=1073741824 is outside its allowed range 3..1073741823"},
        Refusal{"nobs", "3", "Parameter nobs=3 is outside its allowed range 4 or more"},
        Refusal{"nofs", "-2", "Parameter nofs=-2 is outside its allowed range 0 or more"},
        Refusal{"nstar", "1.5", "Parameter nstar=1.5 is outside its allowed range [0, 1]"},
        Refusal{"nstar", "-0.1", "Parameter nstar=-0.1 is outside its allowed range [0, 1]"},
        Refusal{"outfile", kOmit,
                "Parameter outfile is missing; allowed: a file name of 1 to 20 characters"},
        Refusal{"outfile", "'   '",
                "Parameter outfile is missing; allowed: a file name of 1 to 20 characters"}),
    [](const testing::TestParamInfo<Refusal>& param_info) {
      return param_info.param.key + std::to_string(param_info.index);
    });

// A steady state without finite positive capital is refused before anything
// is computed, naming the parameters it comes from; the default window
// carries the long line on to the next.
TEST(Laborep, RefusesASteadyStateWithoutFinitePositiveCapital) {
  const std::map<std::string, std::string> cases = {
      {"nstar", "a=1.005, alpha=0.64, eta=2, delta=0.025, nstar=0 and beta=0.99"},
      {"beta", "a=1.005, alpha=0.64, eta=2, delta=0.025, nstar=0.33 and beta=0"},
  };
  for (const auto& [key, sources] : cases) {
    const RunResult r = run({{key, "0"}});
    EXPECT_EQ(r.exit_code, 0);
    const std::string message =
        std::string("The steady-state capital kstar=0 is not a finite positive number; it comes ")
            .append("from ")
            .append(sources);
    EXPECT_EQ(r.err, std::string(" ")
                         .append(message, 0, 79)
                         .append("\n ")
                         .append(message, 79)
                         .append("\nProgram Terminated with exit code 0\n"));
    EXPECT_FALSE(r.has_file("laborep.txt"));
    EXPECT_EQ(r.out, "");
  }
}

TEST(Laborep, AMissingKeyIsALineInTheDefaultWindowAndTheRunGoesOn) {
  // Without lambda the filter gets -1.0; nothing is refused, so the run goes on.
  const RunResult r = run({{"lambda", kOmit}, {"nofs", "0"}});
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_FALSE(r.err_lines().empty());
  EXPECT_NE(r.err_lines()[0].find("lambda"), std::string::npos) << r.err;
  EXPECT_TRUE(r.has_file("laborep.txt"));
}

// The bundled example runs end to end in seconds.
TEST(Laborep, TheExampleRuns) {
  const RunResult r = run_program(
      LABOREP_EXE,
      {{"Parameters.txt", testing_support::read_file(EXAMPLES_DIR "/laborep/Parameters.txt")}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> f = r.file_lines("laborep.txt");
  ASSERT_EQ(f.size(), 23u);
  EXPECT_EQ(f[2].substr(25, 7), "   1.00");
}

// Laborep and Laborvi solve the same economy; on the same calibration their
// tables agree to within the simulation noise of 20 simulations of 120
// periods, once Laborvi's capital grid is fine enough (a coarse grid adds
// noise of its own to investment, consumption and hours). Tolerances:
// 30 % on the standard deviation of output, 15 % on the standard deviations
// relative to output's, 0.06 on the correlations with output and 0.12 on the
// autocorrelations. Two seeds from the clock, so no two runs are the same.
TEST(Laborep, AgreesWithLaborviOnTheSameCalibration) {
  using testing_support::textbook_economy_with;
  const testing_support::KeyList ep_keys = textbook_economy_with(
      {{"nobs", "120"}, {"nofs", "20"}, {"tmax", "40"}, {"outfile", "laborep.txt"}});
  const testing_support::KeyList vi_keys = textbook_economy_with({{"nobs", "120"},
                                                                  {"nofs", "20"},
                                                                  {"size", "2.0"},
                                                                  {"epsilon", "0.01"},
                                                                  {"kmin", "0.9"},
                                                                  {"kmax", "1.1"},
                                                                  {"m", "9"},
                                                                  {"ngrid", "500"},
                                                                  {"stopafter", "30"},
                                                                  {"outfile", "laborvi.txt"}});
  const RunResult ep =
      run_program(LABOREP_EXE, {{"Parameters.txt", parameter_file("Laborep", ep_keys, {})}}, 600);
  const RunResult vi =
      run_program(LABORVI_EXE, {{"Parameters.txt", parameter_file("Laborvi", vi_keys, {})}}, 600);
  ASSERT_EQ(ep.exit_code, 0) << ep.err;
  ASSERT_EQ(vi.exit_code, 0) << vi.err;
  const std::vector<std::string> fep = ep.file_lines("laborep.txt");
  const std::vector<std::string> fvi = vi.file_lines("laborvi.txt");
  ASSERT_GE(fep.size(), 7u);
  ASSERT_GE(fvi.size(), 7u);
  const MomentsTable e = moments_table(fep), v = moments_table(fvi);
  const std::string both = ep.file("laborep.txt") + "\n" + vi.file("laborvi.txt");
  EXPECT_NEAR(e.sd[0] / v.sd[0], 1.0, 0.30) << both;
  for (int i = 1; i < 5; ++i) {
    EXPECT_NEAR((e.sd[i] / e.sd[0]) / (v.sd[i] / v.sd[0]), 1.0, 0.15) << i << "\n" << both;
    EXPECT_NEAR(e.corr[i], v.corr[i], 0.06) << i << "\n" << both;
  }
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(e.ac[i], v.ac[i], 0.12) << i << "\n" << both;
}

}  // namespace
