// Normal runs of the three programs give, byte for byte, the results files,
// the output window's text (standard output) and the messages and exit line
// (standard error) kept in tests/reference/cases/<case>/.
//
// Each case runs the real executable on the console back end, in a scratch
// directory, on the case's Parameters.txt or, without one, on the program's
// bundled example, under the environment of tests/reference/environment with
// libfaketime preloaded: the frozen clock fixes the random numbers' seed, the
// date stamp and the elapsed times. When an output is meant to change,
// rewrite the references with scripts/update-reference-outputs.sh and review
// the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::directory_names;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::RunResult;

const fs::path kReference = REFERENCE_DIR;

struct Case {
  std::string name;  // the directory under cases/, its program's name first
  std::string exe;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The environment file's NAME=VALUE lines, with the clock library preloaded.
// A sanitizer build refuses to start when its run-time is not the first
// library loaded, which the preload makes it; that check is turned off.
std::map<std::string, std::string> child_environment() {
  std::map<std::string, std::string> env;
  std::istringstream lines(read_file((kReference / "environment").string()));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    env[line.substr(0, eq)] = line.substr(eq + 1);
  }
  env["LD_PRELOAD"] = FAKETIME_LIBRARY;
  const char* asan = std::getenv("ASAN_OPTIONS");
  env["ASAN_OPTIONS"] = (asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
                        "verify_asan_link_order=0";
  return env;
}

// That `actual` is the contents of `expected_file`; otherwise a failure that
// names `what` and shows the first line that differs.
void expect_same(const fs::path& expected_file, const std::string& actual,
                 const std::string& what) {
  const std::string expected = read_file(expected_file.string());
  if (expected == actual) return;
  const std::vector<std::string> e = testing_support::split_lines(expected);
  const std::vector<std::string> a = testing_support::split_lines(actual);
  std::size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
  ADD_FAILURE() << what << " differs from " << expected_file.string() << " first at line " << i + 1
                << "\n  expected: " << (i < e.size() ? "\"" + e[i] + "\"" : "(end of text)")
                << "\n  actual:   " << (i < a.size() ? "\"" + a[i] + "\"" : "(end of text)")
                << (i == e.size() && i == a.size() ? "\n  (only in the final line end)" : "");
}

class ReferenceOutputs : public testing::TestWithParam<Case> {};

TEST_P(ReferenceOutputs, AreReproducedByteForByte) {
  ASSERT_TRUE(fs::exists(FAKETIME_LIBRARY))
      << "libfaketime is missing (" << FAKETIME_LIBRARY << "): run scripts/install-deps.sh";
  const Case& c = GetParam();
  const fs::path dir = kReference / "cases" / c.name;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  const std::string program = c.name.substr(0, c.name.find('-'));
  const fs::path input = fs::exists(dir / "Parameters.txt")
                             ? dir / "Parameters.txt"
                             : fs::path(EXAMPLES_DIR) / program / "Parameters.txt";

  testing_support::ProcessSetup setup;
  setup.environment = child_environment();
  const RunResult r = run_program(c.exe, {{"Parameters.txt", read_file(input.string())}}, setup);

  EXPECT_EQ(r.exit_code, 0) << r.err;
  expect_same(dir / "stdout", r.out, "standard output (the output window)");
  expect_same(dir / "stderr", r.err, "standard error (messages and the exit line)");
  std::vector<std::string> left = directory_names(r.dir);
  std::erase(left, "Parameters.txt");
  ASSERT_EQ(left, directory_names((dir / "files").string()))
      << "the files that the run leaves behind";
  for (const std::string& name : left) expect_same(dir / "files" / name, r.file(name), name);
  fs::remove_all(r.dir);
}

// The bundled examples, then calibrations that take other paths.
const Case kCases[] = {
    {"growvi-example", GROWVI_EXE},
    {"laborvi-example", LABORVI_EXE},
    {"laborep-example", LABOREP_EXE},
    // Logarithmic utility; a four-state chain with fields of implied decimals
    // and short rows; the tolerance off, so 999 sweeps; a grid too narrow, so
    // both bound warnings and states that rest at the grid's ends.
    {"growvi-grid-bounds", GROWVI_EXE},
    // Logarithmic utility; CR LF line ends, a trailing comment, numbers in
    // exponent and leading-point form, a quoted file name with a blank.
    {"laborvi-log-utility", LABORVI_EXE},
    // Plans of 60 periods: 119 path equations per Newton step, a Jacobian of
    // few non-zeros.
    {"laborep-long-plan", LABOREP_EXE},
};

std::string test_name(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(NormalRuns, ReferenceOutputs, testing::ValuesIn(kCases), test_name);

}  // namespace
