// The real programs on an X server of their own (Xvfb), started under a
// locale whose decimal separator is a comma, as on a German desktop: Qt
// adopts that locale for the C library, and the results file must still be
// the one that a run in the C locale writes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/locale.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/xvfb.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::eventually;
using testing_support::split_lines;

struct Program {
  const char* name;  // the frame's and the exit question's title
  const char* exe;
  const char* example;                         // the bundled example's directory
  std::string results;                         // its results file
  std::map<std::string, std::string> smaller;  // keys that make the run short
};

// The bundled example with `smaller` in place of its values.
std::string parameters(const Program& p) {
  std::string text =
      testing_support::read_file(std::string(EXAMPLES_DIR) + "/" + p.example + "/Parameters.txt");
  for (const auto& [key, value] : p.smaller) {
    const std::regex line("\n" + key + "=[^\n]*");
    text = std::regex_replace(text, line, std::string("\n").append(key).append("=").append(value));
  }
  return text;
}

// The date stamp and the elapsed-time line, whose digits differ from run to run.
void expect_stamp_and_time(const std::vector<std::string>& lines, const std::string& name) {
  ASSERT_GE(lines.size(), 2u) << name;
  EXPECT_TRUE(std::regex_match(
      lines[0], std::regex(R"([ \d]\d\.[ \d]\d\.\d{4}  [ \d]\d Uhr [ \d]\d Minuten und [ \d]\d)"
                           R"( Sekunden {5})")))
      << name << ": '" << lines[0] << "'";
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"( *\d+\.\d\d seconds {80,})")))
      << name << ": '" << lines[1] << "'";
}

TEST(CommaDecimalDesktop, EveryProgramWritesTheResultsFileOfTheCLocale) {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!testing_support::on_path(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  const std::string& locales = testing_support::comma_locale_path();
  ASSERT_FALSE(locales.empty()) << "localedef could not compile " << testing_support::kCommaLocale
                                << " (scripts/install-deps.sh installs locales)";
  const testing_support::Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";

  // The labour programs draw their shocks from a stream seeded by the clock:
  // without simulations (Laborvi) or without shocks (Laborep) two runs
  // agree to the last byte.
  const Program programs[] = {
      {"Growvi", GROWVI_EXE, "growvi", "growvi.txt", {{"ngrid", "40"}}},
      {"Laborvi",
       LABORVI_EXE,
       "laborvi",
       "laborvi.txt",
       {{"ngrid", "40"}, {"m", "3"}, {"nobs", "40"}, {"nofs", "0"}}},
      {"Laborep",
       LABOREP_EXE,
       "laborep",
       "laborep.txt",
       {{"sigma", "0"}, {"nobs", "40"}, {"nofs", "1"}, {"tmax", "20"}}},
  };
  for (const Program& p : programs) {
    const std::map<std::string, std::string> files = {{"Parameters.txt", parameters(p)}};
    const testing_support::RunResult reference = testing_support::run_program(
        p.exe, files, testing_support::Environment{{"LC_ALL", "C"}, {"LANG", "C"}});
    ASSERT_EQ(reference.exit_code, 0) << p.name << ": " << reference.err;

    const fs::path dir = fs::path(GUI_WORK_DIR) / ("comma_locale_" + std::string(p.example));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "Parameters.txt") << files.at("Parameters.txt");
    testing_support::StartedProgram run(p.exe, dir.string(),
                                        {{"DISPLAY", server.display()},
                                         {"LOCPATH", locales},
                                         {"LANG", testing_support::kCommaLocale},
                                         {"LC_ALL", testing_support::kCommaLocale}});
    // Once the results file is there, Y answers the exit question (pressed
    // again until it reaches the question, which comes after the file).
    const bool ended = eventually(
        [&] {
          if (!run.running()) return true;
          if (fs::exists(dir / p.results)) {
            for (const std::string& window :
                 testing_support::windows_named(server.display(), p.name))
              testing_support::press_keys(server.display(), window, "y");
          }
          return !run.running();
        },
        180s);
    const std::string err = testing_support::read_file((dir / "stderr.txt").string());
    ASSERT_TRUE(ended) << p.name << " did not end; stderr:\n" << err;
    EXPECT_EQ(run.exit_status(), 0) << p.name << ": " << err;
    EXPECT_EQ(err.find("no display"), std::string::npos) << err;

    const std::vector<std::string> expected = reference.file_lines(p.results);
    const std::vector<std::string> written =
        split_lines(testing_support::read_file((dir / p.results).string()));
    expect_stamp_and_time(expected, p.name);
    expect_stamp_and_time(written, p.name);
    ASSERT_EQ(written.size(), expected.size()) << p.name;
    if (written.size() > 2) {
      EXPECT_EQ(std::vector(written.begin() + 2, written.end()),
                std::vector(expected.begin() + 2, expected.end()))
          << p.name;
    }
  }
}

}  // namespace
