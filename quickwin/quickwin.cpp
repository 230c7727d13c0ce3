/*
 * Runs a program's main routine on a Qt or console back end and offers it the calls that size,
 * colour, clear and configure its text windows. run_program() chooses the back end, and
 * run_program_on() registers it with WindowSystem while it runs program_thread(). Calls that alter
 * a window's size, settings, colours or contents change the TextWindow first and then report it
 * through changed(). Frame sizes and message boxes go to the registered back end instead, so they
 * depend on one being set.
 */
#include "quickwin/quickwin.hpp"

#include <cstdio>
#include <exception>
#include <new>

#include "quickwin/backend.hpp"
#include "quickwin/console_backend.hpp"
#include "quickwin/process_setup.hpp"
#include "quickwin/window_system.hpp"
#ifdef QUICKWIN_HAVE_QT
#include "quickwin/display_probe.hpp"
#include "quickwin/qt_backend.hpp"
#endif

namespace quickwin {
namespace {

TextWindow& current_window() {
  WindowSystem& system = WindowSystem::instance();
  // Until a window has been made current, calls without a unit act on the default window.
  TextWindow* window = system.current();
  return window != nullptr ? *window : system.default_window();
}

int run_main_routine(const ProgramInfo& info) {
  try {
    info.main_routine();
    return 0;
  } catch (const RunEnd& end) {
    // end_run() arrives here as an exception, so the main routine's local objects are destroyed
    // before the code is returned.
    return end.code;
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so this handler must stand before the general one to
    // be reached.
    message_box("Insufficient memory: the arrays of this run could not be allocated.",
                "Fatal Error");
    return 1;
  } catch (const std::exception& error) {
    message_box(error.what(), "Fatal Error");
    return 1;
  }
}

int program_thread(const ProgramInfo& info) {
  const int code = run_main_routine(info);
  // A file still being replaced when the run ends leaves the earlier one as it was.
  remove_pending_files();
  return code;
}

#ifdef QUICKWIN_HAVE_QT
// Whether the run can show its windows with Qt. A display that is set but
// cannot be opened is told in one line on standard error; the run then goes
// on on the console, as a platform that shows nothing to anyone does quietly.
bool qt_display(const ProgramInfo& info, int argc, char** argv) {
  const DisplayChoice choice = probe_display(argc, argv);
  if (choice.kind == DisplayKind::kUnusable) {
    std::fprintf(stderr, "%s: no display could be opened (%s); running on the console\n",
                 info.name.c_str(), choice.variables.c_str());
    std::fflush(stderr);
  }
  return choice.kind == DisplayKind::kUsable;
}
#endif

}  // namespace

std::int32_t get_window_size(int unit, qwinfo& info) {
  WindowSystem& system = WindowSystem::instance();
  if (unit == kFrameWindow) {
    // The frame belongs to the back end, so without one the call returns 0 and leaves info
    // untouched, as it does for an unknown unit.
    if (system.backend() == nullptr) return 0;
    info = system.backend()->frame_size();
    return 1;
  }
  TextWindow* window = system.window_of_unit(unit);
  if (window == nullptr) return 0;
  info = window->size();
  return 1;
}

std::int32_t set_window_size(int unit, const qwinfo& info) {
  WindowSystem& system = WindowSystem::instance();
  if (unit == kFrameWindow) {
    if (system.backend() == nullptr) return 0;
    system.backend()->set_frame_size(info);
    return 1;
  }
  TextWindow* window = system.window_of_unit(unit);
  if (window == nullptr) return 0;
  window->set_size(info);
  // Reported only after the new size is stored, so whoever reacts finds the new state.
  WindowSystem::instance().changed(*window);
  return 1;
}

bool get_window_config(windowconfig& config) {
  config = current_window().config();
  return true;
}

bool set_window_config(const windowconfig& config) {
  TextWindow& window = current_window();
  window.set_config(config);
  WindowSystem::instance().changed(window);
  return true;
}

std::int32_t set_background_colour(std::int16_t index) {
  TextWindow& window = current_window();
  const std::int16_t previous = window.set_background(index);
  WindowSystem::instance().changed(window);
  return previous;
}

std::int32_t set_text_colour(std::int16_t index) {
  TextWindow& window = current_window();
  const std::int16_t previous = window.set_foreground(index);
  WindowSystem::instance().changed(window);
  return previous;
}

void clear_window() {
  TextWindow& window = current_window();
  window.clear();
  WindowSystem::instance().changed(window);
}

void get_text_position(textpos& position) { position = current_window().cursor(); }

void set_text_position(std::int16_t row, std::int16_t col, textpos& previous) {
  TextWindow& window = current_window();
  // Read before the move, because set_cursor() replaces the position to be handed back.
  previous = window.cursor();
  window.set_cursor(row, col);
}

std::int32_t message_box(std::string_view text, std::string_view caption) {
  if (Backend* backend = WindowSystem::instance().backend()) {
    return backend->message_box(text, caption);
  }
  // Without a registered back end the text is not shown and the answer is 1.
  return 1;
}

// run_main_routine() catches this, so call it from within the main routine, on the same thread.
[[noreturn]] void end_run(int code) { throw RunEnd{code}; }

int run_program_on(Backend& backend, const ProgramInfo& info) {
  WindowSystem::instance().set_backend(&backend);
  const int code = backend.run(info, &program_thread);
  // Cleared before the caller destroys the back end, so no later call reaches it through a stale
  // pointer.
  WindowSystem::instance().set_backend(nullptr);
  return code;
}

int run_program(const ProgramInfo& info, int argc, char** argv) {
  prepare_process();
#ifdef QUICKWIN_HAVE_QT
  // The temporary returned by make_qt_backend() lasts until the whole expression is finished, and
  // so through the run.
  if (qt_display(info, argc, argv)) return run_program_on(*make_qt_backend(argc, argv), info);
#else
  (void)argc;
  (void)argv;
#endif
  ConsoleBackend backend;
  return run_program_on(backend, info);
}

}  // namespace quickwin
