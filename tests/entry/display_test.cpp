// A program started where no window can be shown: a display variable that
// names nothing usable, or a Qt platform that shows nothing to anyone. The
// real growvi then runs on the console exactly as without any display.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/support/xvfb.hpp"

namespace {

using testing_support::Environment;
using testing_support::run_program;
using testing_support::RunResult;

// The bundled example on a coarse grid, and the same with a value that ends the run.
std::string example(const std::string& alpha) {
  std::string text = testing_support::read_file(EXAMPLES_DIR "/growvi/Parameters.txt");
  text = std::regex_replace(text, std::regex("\nngrid=[^\n]*"), "\nngrid=40");
  return std::regex_replace(text, std::regex("\nalpha=[^\n]*"), "\nalpha=" + alpha);
}

// The text with the elapsed times (which differ from run to run) blanked.
std::string untimed(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\d+\.\d\d seconds)"), "<time> seconds");
}

TEST(DisplayVariables, AnUnusableOrHeadlessDisplayRunsTheProgramAsTheConsoleDoes) {
  const std::string none = testing_support::unused_display();
  const std::string note = "Growvi: no display could be opened (";
  const std::string on_console = "); running on the console\n";
  const std::vector<std::pair<Environment, std::string>> cases = {
      {{{"DISPLAY", none}}, note + "DISPLAY=" + none + on_console},
      {{{"WAYLAND_DISPLAY", "wayland-none"}}, note + "WAYLAND_DISPLAY=wayland-none" + on_console},
      {{{"QT_QPA_PLATFORM", "nosuchplatform"}},
       note + "QT_QPA_PLATFORM=nosuchplatform" + on_console},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, ""},
      {{{"QT_QPA_PLATFORM", "minimal"}, {"DISPLAY", none}}, ""},
  };
  for (const std::string alpha : {"0.36", "abc"}) {
    const std::map<std::string, std::string> files = {{"Parameters.txt", example(alpha)}};
    const RunResult reference = run_program(GROWVI_EXE, files);
    ASSERT_EQ(reference.exit_code, alpha == "abc" ? 1 : 0) << reference.err;
    for (const auto& [environment, message] : cases) {
      const std::string name = environment.begin()->first + "=" + environment.begin()->second;
      const RunResult r = run_program(GROWVI_EXE, files, environment, 60);
      EXPECT_EQ(r.exit_code, reference.exit_code) << name << " alpha=" << alpha;
      EXPECT_EQ(untimed(r.out), untimed(reference.out)) << name;
      EXPECT_EQ(r.err, message + reference.err) << name;
      const std::vector<std::string> results = r.file_lines("growvi.txt");
      const std::vector<std::string> expected = reference.file_lines("growvi.txt");
      ASSERT_EQ(results.size(), expected.size()) << name;
      if (results.size() > 2) {
        EXPECT_EQ(std::vector(results.begin() + 2, results.end()),
                  std::vector(expected.begin() + 2, expected.end()))
            << name;
      }
    }
  }
}

}  // namespace
