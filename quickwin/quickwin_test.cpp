// Start-up of a run: the choice of back end from the display variables and
// the start-up hook's result.
#include "quickwin/quickwin.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "quickwin/console_backend.hpp"
#include "quickwin/window_system.hpp"
#include "tests/support/xvfb.hpp"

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

// The display variables of a run: set to the value, or removed when absent.
struct DisplayCase {
  std::map<std::string, std::string> environment;
  int backend;  // exit status of exit_with_backend: 3 console, 4 Qt
  // What the run writes to standard error before exit_with_backend ends it.
  ::testing::Matcher<const std::string&> message;
};

// On Qt the platform may add notes of its own; the run adds none.
const auto kOnQt = ::testing::Not(::testing::HasSubstr("no display could be opened"));

void run_with(const std::map<std::string, std::string>& environment) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
    unsetenv(name);
  }
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  (void)quickwin::run_program({"Test", nullptr, &exit_with_backend}, 1, g_argv);
}

// "fast" death tests: the child is forked where the statement stands, so it
// shares the parent's X server instead of starting one of its own.
void expect_backends(const std::vector<DisplayCase>& cases) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const DisplayCase& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment)
      shown.append(name).append("=").append(value) += ' ';
    EXPECT_EXIT(run_with(c.environment), ::testing::ExitedWithCode(c.backend), c.message) << shown;
  }
}

#ifdef QUICKWIN_HAVE_QT
TEST(RunProgramDeathTest, AUsableDisplayRunsOnQtAsQtChoosesItsPlatform) {
  if (!testing_support::on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  const testing_support::Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  const std::string& x = server.display();
  expect_backends({
      {{{"DISPLAY", x}}, 4, kOnQt},
      {{{"DISPLAY", x}, {"QT_QPA_PLATFORM", "xcb"}}, 4, kOnQt},
      // A Wayland session without a Wayland platform: Qt goes on to X.
      {{{"DISPLAY", x}, {"XDG_SESSION_TYPE", "wayland"}}, 4, kOnQt},
      {{{"DISPLAY", x}, {"QT_QPA_PLATFORM", "offscreen"}}, 3, ""},
  });
}

TEST(RunProgramDeathTest, AHeadlessQtPlatformRunsOnTheConsole) {
  expect_backends({
      {{{"QT_QPA_PLATFORM", "offscreen"}}, 3, ""},
      {{{"QT_QPA_PLATFORM", "minimal"}}, 3, ""},
      {{{"QT_QPA_PLATFORM", "offscreen:fontconfig"}}, 3, ""},
      {{{"QT_QPA_PLATFORM", "nosuchplatform;minimal"}}, 3, ""},
  });
}

TEST(RunProgramDeathTest, ADisplayThatCannotBeOpenedIsToldAndTheRunIsOnTheConsole) {
  const std::string none = testing_support::unused_display();
  const std::string head = "Test: no display could be opened (";
  const std::string tail = "); running on the console\n";
  expect_backends({
      {{{"DISPLAY", none}}, 3, head + "DISPLAY=" + none + tail},
      {{{"WAYLAND_DISPLAY", "wayland-none"}}, 3, head + "WAYLAND_DISPLAY=wayland-none" + tail},
      {{{"WAYLAND_DISPLAY", "wayland-none"}, {"DISPLAY", none}},
       3,
       head + "WAYLAND_DISPLAY=wayland-none, DISPLAY=" + none + tail},
      {{{"QT_QPA_PLATFORM", "nosuchplatform"}, {"DISPLAY", none}},
       3,
       head + "QT_QPA_PLATFORM=nosuchplatform" + tail},
  });
}
#endif

TEST(RunProgramDeathTest, NoDisplayAndNoQtPlatformRunsOnTheConsole) {
  expect_backends({{{}, 3, ""}, {{{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, 3, ""}});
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
