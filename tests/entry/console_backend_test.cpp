// The console back end runs a main routine on its own thread, prints the
// output window's final text and asks the exit question as a line.
#include "quickwin/console_backend.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolBox/windows.hpp"
#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/fatal.hpp"
#include "runtime/units.hpp"
#include "tests/support/run_program.hpp"

namespace {

std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

struct Transcript {
  int code;
  std::string out, err;
};

Transcript run(void (*main_routine)()) {
  quickwin::WindowSystem::instance().reset();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int code = 0;
  {
    quickwin::ConsoleBackend backend(out, err);
    code = quickwin::run_program_on(backend, {"Test", &toolbox::INITIALSETTINGS, main_routine});
  }
  Transcript t{code, contents(out), contents(err)};
  std::fclose(out);
  std::fclose(err);
  return t;
}

TEST(ConsoleBackend, PrintsTheOutputWindowAndTheExitQuestion) {
  const Transcript t = run([] {
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    toolbox::write_at_row(3, "Iteration #=    1");
    toolbox::write_at_row(3, "Iteration #=    2   ");
    rt::write_free(rt::kDefaultUnit, "a library message");
    quickwin::message_box("File not found" + std::string(242, ' '), "Error");
  });
  EXPECT_EQ(t.code, 0);
  EXPECT_EQ(t.out, "\n\n Iteration #=    2\n");
  EXPECT_EQ(t.err,
            " a library message\nError: File not found\nProgram Terminated with exit code 0\n");
}

TEST(ConsoleBackend, EchoesEachDefaultWindowLineOnceAsItIsWritten) {
  // More lines than the grid has rows, so that the window scrolls; a message
  // box between them, a clear, and lines written after it.
  constexpr int kLines = quickwin::kTextRows + 20;
  const Transcript t = run([] {
    for (int i = 1; i <= kLines; ++i) rt::write_free(rt::kDefaultUnit, "line " + std::to_string(i));
    quickwin::message_box("between", "Error");
    quickwin::WindowSystem::instance().activate(
        quickwin::WindowSystem::instance().default_window());
    quickwin::clear_window();
    rt::write_free(rt::kDefaultUnit, "after the clear");
  });
  std::string expected;
  for (int i = 1; i <= kLines; ++i) expected += " line " + std::to_string(i) + "\n";
  expected += "Error: between\n after the clear\nProgram Terminated with exit code 0\n";
  EXPECT_EQ(t.err, expected);
  EXPECT_EQ(t.out, "");
}

TEST(ConsoleBackend, AFatalErrorShowsItsMessageAndEndsWithCodeOne) {
  const Transcript t = run([] {
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    toolbox::write_at_row(2, "before");
    rt::fatal_error("Cannot open the file 'x'");
  });
  EXPECT_EQ(t.code, 1);
  EXPECT_EQ(t.out, "\n before\n");
  EXPECT_EQ(t.err, "Fatal Error: Cannot open the file 'x'\nProgram Terminated with exit code 1\n");
}

// A run that ends while its results file is being replaced leaves the
// earlier file as it was, and no temporary file.
TEST(ConsoleBackend, AFatalErrorWhileTheResultsFileIsWrittenKeepsTheEarlierOne) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("console-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "results.txt") << "earlier\n";
  const Transcript t = run([] {
    rt::open_file_or_fatal(11, (dir / "results.txt").string(), rt::OpenMode::Replace);
    rt::write_line(11, "cut short");
    rt::fatal_error("Math error");
  });
  EXPECT_EQ(t.code, 1);
  EXPECT_EQ(testing_support::read_file((dir / "results.txt").string()), "earlier\n");
  EXPECT_EQ(testing_support::directory_names(dir.string()),
            std::vector<std::string>{"results.txt"});
  // The unit, closed later, replaces nothing.
  rt::close(11);
  EXPECT_EQ(testing_support::read_file((dir / "results.txt").string()), "earlier\n");
  std::filesystem::remove_all(dir);
}

TEST(ConsoleBackend, NoOutputWindowPrintsNothing) {
  const Transcript t = run([] { quickwin::end_run(0); });
  EXPECT_EQ(t.code, 0);
  EXPECT_EQ(t.out, "");
  EXPECT_EQ(t.err, "Program Terminated with exit code 0\n");
}

}  // namespace
