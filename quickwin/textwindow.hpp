// The window model that both back ends share: text windows as character
// grids with a cursor, colours and a font cell, and the frame that holds
// them. The program thread changes the model; a back end shows it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "quickwin/quickwin.hpp"

namespace quickwin {

struct Rgb {
  std::uint8_t r, g, b;
};
// The 16-colour palette: index 7 is light grey (192, 192, 192), 0 black.
extern const std::array<Rgb, 16> kPalette;

// Text grid of every window, in character cells: room for every row that a
// program places (Growvi's ks lines reach row 215 with 99 states), stored as
// far down as it has been written. A write that runs past the last column is
// cut there; a line break past the last row scrolls by one row.
inline constexpr int kTextRows = 1000;
inline constexpr int kTextCols = 160;
// A window's view reaches at least this far down, further as text is written
// below it.
inline constexpr int kMinViewRows = 30;
// Visible size and font cell of a new child window before anyone changes them.
inline constexpr std::int16_t kDefaultVisibleRows = 20;
inline constexpr std::int16_t kDefaultVisibleCols = 70;
inline constexpr std::int32_t kDefaultFontSize = (8 << 16) | 16;  // 8 wide, 16 high
// Width of a free-form output line; each line begins with one blank.
inline constexpr int kFreeFormWidth = 80;

// Everything a back end needs to paint one window, copied under the lock.
struct WindowSnapshot {
  std::string title;
  std::vector<std::string> scrolled;  // lines that scrolled off the top, oldest first
  std::vector<std::string> rows;      // rows 1..rows_used, kTextCols characters each
  int rows_used = 0;                  // rows below rows_used are blank
  textpos cursor;
  std::int16_t background = 15;
  std::int16_t foreground = kBlack;
  std::int32_t fontsize = kDefaultFontSize;
  qwinfo size;  // place and visible size in character cells
  bool visible = false;
  std::uint64_t version = 0;
};

class TextWindow {
 public:
  TextWindow(int id, std::string title, bool visible);

  int id() const { return id_; }
  // With `with_scrolled` false the lines that scrolled off stay out of the copy
  // (what a painter needs at a high rate).
  WindowSnapshot snapshot(bool with_scrolled = true) const;
  std::uint64_t version() const;

  // One record at the cursor, then the cursor moves to column 1 of the next
  // row (scrolling past the last row).
  void write_line(std::string_view text);
  void clear();
  textpos cursor() const;
  void set_cursor(std::int16_t row, std::int16_t col);
  qwinfo size() const;
  void set_size(const qwinfo& info);
  windowconfig config() const;
  void set_config(const windowconfig& config);
  std::int16_t set_background(std::int16_t index);
  std::int16_t set_foreground(std::int16_t index);
  void show();
  bool visible() const;
  // Text of the window: scrolled lines, then rows 1..rows_used, trailing
  // blanks removed, one line each.
  std::vector<std::string> transcript() const;
  // Lines `first` onwards of the transcript, at a cost that depends on their
  // number only, with the transcript's whole length (below `first` when the
  // window has been cleared since).
  struct Tail {
    std::vector<std::string> lines;
    std::size_t length = 0;
  };
  Tail transcript_from(std::size_t first) const;

 private:
  void scroll_locked();

  mutable std::mutex mu_;
  int id_;
  std::string title_;
  std::vector<std::string> scrolled_;
  std::deque<std::string> rows_;  // rows 1..rows_.size(); the rest are blank
  textpos cursor_;
  std::int16_t background_ = 15;
  std::int16_t foreground_ = kBlack;
  std::int32_t fontsize_ = kDefaultFontSize;
  qwinfo size_;
  bool visible_;
  std::uint64_t version_ = 0;
};

// What a back end does for the window operations. Calls come from the
// program thread (and, for the start-up hook, the thread that builds the
// frame); a back end must not block them except in message_box (until it is
// dismissed) and set_frame_size (until the frame has its new place).
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs the whole program: builds the frame (calling the start-up hook),
  // starts `program_thread`, serves the windows until the program ends and
  // the exit question is answered. Returns the exit code.
  virtual int run(const ProgramInfo& info, int (*program_thread)(const ProgramInfo&)) = 0;
  virtual void window_opened(TextWindow& window) = 0;
  virtual void window_changed(TextWindow& window) = 0;
  virtual void window_activated(TextWindow& window) = 0;
  virtual std::int32_t message_box(std::string_view text, std::string_view caption) = 0;
  // Frame place and size in pixels. Before the frame exists the record is
  // stored for its creation; afterwards the frame is moved and sized so that
  // its client area has the record's size plus the status bar, and the child
  // windows are cascaded.
  virtual void set_frame_size(const qwinfo& info) = 0;
  virtual qwinfo frame_size() const = 0;
};

// The model of the whole window system; one per process.
class WindowSystem {
 public:
  static WindowSystem& instance();

  void set_backend(Backend* backend) { backend_ = backend; }
  Backend* backend() const { return backend_; }

  // A new visible child window with the title, connected to `unit`; it
  // becomes the current (active) window.
  TextWindow& open_child(int unit, std::string_view title);
  // The window connected to `unit`, or nullptr.
  TextWindow* window_of_unit(int unit);
  void disconnect_unit(int unit);
  TextWindow& default_window();
  // The window that text positions and configuration refer to.
  TextWindow* current();
  // Makes `window` current; the back end hears of every call (a write to a
  // channel makes its window the active one again, even when it is current).
  void activate(TextWindow& window);
  // Tells the back end that `window`'s contents or look have changed.
  void changed(TextWindow& window);
  std::vector<TextWindow*> windows();  // child windows in opening order, default window last
  void reset();                        // for tests: forget all windows

 private:
  WindowSystem() = default;
  std::mutex mu_;
  std::vector<std::unique_ptr<TextWindow>> windows_;
  std::vector<std::pair<int, TextWindow*>> units_;
  std::unique_ptr<TextWindow> default_;
  TextWindow* current_ = nullptr;
  Backend* backend_ = nullptr;
  int next_id_ = 1;
};

// Writes `text` as free-form output lines: each line begins with one blank
// and holds up to kFreeFormWidth - 1 further characters; a longer text is
// carried on to the following lines.
std::vector<std::string> free_form_lines(std::string_view text);

// `text` without its trailing blanks (the padding of fixed-length texts).
std::string trim_blanks(std::string_view text);

}  // namespace quickwin
