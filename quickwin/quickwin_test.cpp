// Start-up of a run: the choice of back end and the start-up hook's result.
#include "quickwin/quickwin.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "quickwin/console_backend.hpp"
#include "quickwin/textwindow.hpp"

namespace {

char g_arg0[] = "quickwin_tests";
char* g_argv[] = {g_arg0, nullptr};

bool started = false;
bool refuse() { return false; }
void note_start() { started = true; }

// Leaves the process at once, telling which back end the run got.
void exit_with_backend() {
  const bool console = dynamic_cast<quickwin::ConsoleBackend*>(
                           quickwin::WindowSystem::instance().backend()) != nullptr;
  std::fflush(nullptr);
  std::_Exit(console ? 3 : 4);
}

#ifdef QUICKWIN_HAVE_QT
TEST(RunProgramDeathTest, AQtPlatformChosenWithoutADisplayRunsOnQt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        (void)quickwin::run_program({"Test", nullptr, &exit_with_backend}, 1, g_argv);
      },
      ::testing::ExitedWithCode(4), "");
}
#endif

TEST(RunProgramDeathTest, NoDisplayAndNoQtPlatformRunsOnTheConsole) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        (void)quickwin::run_program({"Test", nullptr, &exit_with_backend}, 1, g_argv);
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(ConsoleBackend, AFalseStartUpHookIsAStartUpFailure) {
  quickwin::WindowSystem::instance().reset();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ASSERT_NE(err, nullptr);
  started = false;
  int code = 0;
  {
    quickwin::ConsoleBackend backend(out, err);
    code = quickwin::run_program_on(backend, {"Growvi", &refuse, &note_start});
  }
  std::rewind(err);
  std::string text;
  for (int c = std::fgetc(err); c != EOF; c = std::fgetc(err)) text += static_cast<char>(c);
  std::fclose(out);
  std::fclose(err);
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(started);
  EXPECT_EQ(text, "Growvi: The window library could not start the program.\n");
}

}  // namespace
