// The window library: a frame window with child text windows, the default
// window, message boxes, and the program's start-up and end.
//
// The program thread calls the operations below; they change the shared
// window model (window_system.hpp) and a back end (Qt 6 Widgets on a desktop,
// the console elsewhere) shows it. Positions, sizes and colours are 16-bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quickwin {

// Text-position record: row, then column, counting from 1.
struct textpos {
  std::int16_t row = 1;
  std::int16_t col = 1;
};

// Window-size record; for the frame in pixels, for a child window in
// character cells of its font.
struct qwinfo {
  std::int16_t type = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t h = 0;
  std::int16_t w = 0;
};
inline constexpr std::int16_t kSetPositionAndSize = 4;
// The frame's first place, in pixels: (25, 25), 900 wide and 600 high.
inline constexpr qwinfo kFirstFramePlace{kSetPositionAndSize, 25, 25, 600, 900};

// Window-configuration record; -1 in a field lets the library choose.
struct windowconfig {
  std::int16_t numxpixels = -1;
  std::int16_t numypixels = -1;
  std::int16_t numtextcols = -1;
  std::int16_t numtextrows = -1;
  std::int16_t numcolors = -1;
  std::int32_t fontsize = -1;  // cell width in the upper, height in the lower 16 bits
  std::string title;
};

// Pseudo unit that names the frame window in the size operations.
inline constexpr int kFrameWindow = -2;

// Palette indices of the 16-colour palette used by the programs.
inline constexpr std::int16_t kBlack = 0;
inline constexpr std::int16_t kLightGrey = 7;

// Frame (unit kFrameWindow) or the child window connected to `unit`.
// Results: nonzero on success.
std::int32_t get_window_size(int unit, qwinfo& info);
std::int32_t set_window_size(int unit, const qwinfo& info);

// Configuration of the current window.
bool get_window_config(windowconfig& config);
bool set_window_config(const windowconfig& config);

// Colours of the current window; the result is the previous index.
std::int32_t set_background_colour(std::int16_t index);
std::int32_t set_text_colour(std::int16_t index);

// Fills the current window with its background colour; the cursor goes home.
void clear_window();

// Text cursor of the current window.
void get_text_position(textpos& position);
void set_text_position(std::int16_t row, std::int16_t col, textpos& previous);

// Modal message box owned by the frame, one OK button, no icon.
// The calling thread waits until it is dismissed. Returns 1 (OK).
std::int32_t message_box(std::string_view text, std::string_view caption);

// Program start-up and end.
struct ProgramInfo {
  std::string name;                  // "Growvi", "Laborvi", "Laborep"
  bool (*startup_hook)() = nullptr;  // called while the frame is built
  void (*main_routine)() = nullptr;  // runs on the program thread
};

// Runs the program: builds the frame (calling the start-up hook), runs the
// main routine on a thread of its own, shows "Finished" and the exit
// question. Returns the exit code (0 normal end, 1 fatal run-time error).
int run_program(const ProgramInfo& info, int argc, char** argv);

class Backend;
// The same with a given back end (which the window system uses meanwhile).
int run_program_on(Backend& backend, const ProgramInfo& info);

// Ends the run from the program thread: unwinds to run_program, which then
// asks the exit question with this code.
struct RunEnd {
  int code;
};
[[noreturn]] void end_run(int code);

}  // namespace quickwin
