// The console back end runs a main routine on its own thread, prints the
// output window's final text and asks the exit question as a line.
#include "quickwin/console_backend.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ToolBox/windows.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/fatal.hpp"
#include "runtime/units.hpp"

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

TEST(ConsoleBackend, NoOutputWindowPrintsNothing) {
  const Transcript t = run([] { quickwin::end_run(0); });
  EXPECT_EQ(t.code, 0);
  EXPECT_EQ(t.out, "");
  EXPECT_EQ(t.err, "Program Terminated with exit code 0\n");
}

}  // namespace
