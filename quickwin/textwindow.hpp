// A text window of the window model that both back ends share: a character
// grid with a cursor, colours of the 16-colour palette and a font cell. The
// program thread changes it; a back end shows it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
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
// Id of the default window ("Messages"); child windows count from 1.
inline constexpr int kDefaultWindowId = 0;

// Everything a back end needs to paint one window, copied under the lock;
// the lines that scrolled off the top are in the transcript only.
struct WindowSnapshot {
  std::string title;
  std::vector<std::string> rows;  // rows 1..rows_used, kTextCols characters each
  int rows_used = 0;              // rows below rows_used are blank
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
  // The default window: the library's messages and the default unit write to it.
  bool is_default_window() const { return id_ == kDefaultWindowId; }
  WindowSnapshot snapshot() const;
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

}  // namespace quickwin
