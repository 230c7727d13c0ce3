/*
 * Keeps the text, cursor, colours and place of one window behind a single mutex. Written rows stay
 * in rows_ at full width; a line break past the last row moves the top one to scrolled_, and the
 * transcript joins the two. Changes raise version_, so a reader can compare version() with its
 * last snapshot before copying again. The mutex is not recursive: a method that holds it must not
 * call another that locks.
 */
#include "quickwin/textwindow.hpp"

#include <algorithm>

#include "quickwin/trim.hpp"

namespace quickwin {

const std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},        // 0 black
    {0, 0, 128},      // 1 blue
    {0, 128, 0},      // 2 green
    {0, 128, 128},    // 3 cyan
    {128, 0, 0},      // 4 red
    {128, 0, 128},    // 5 magenta
    {128, 128, 0},    // 6 brown
    {192, 192, 192},  // 7 light grey
    {128, 128, 128},  // 8 dark grey
    {0, 0, 255},      // 9 light blue
    {0, 255, 0},      // 10 light green
    {0, 255, 255},    // 11 light cyan
    {255, 0, 0},      // 12 light red
    {255, 0, 255},    // 13 light magenta
    {255, 255, 0},    // 14 yellow
    {255, 255, 255},  // 15 white
}};

namespace {
std::string blank_row() { return std::string(kTextCols, ' '); }

}  // namespace

TextWindow::TextWindow(int id, std::string title, bool visible)
    : id_(id), title_(std::move(title)), visible_(visible) {
  if (is_default_window()) {
    // The default window: a strip of four rows along the top of the frame's
    // area, above the output window (which the programs place five rows down).
    size_ = qwinfo{0, 0, 0, 4, 108};
    return;
  }
  // New child windows cascade from the frame's top left corner.
  const auto offset = static_cast<std::int16_t>(2 * ((id - 1) % 8));
  // Ids 1 to 8 are offset by 0, 2, ... 14 cells in both directions; id 9 starts again at 0.
  size_ = qwinfo{0, offset, offset, kDefaultVisibleRows, kDefaultVisibleCols};
}

// One lock covers the whole copy, so the rows, cursor and version belong to the same moment.
WindowSnapshot TextWindow::snapshot() const {
  std::lock_guard lock(mu_);
  WindowSnapshot s;
  s.title = title_;
  s.rows.assign(rows_.begin(), rows_.end());
  s.rows_used = static_cast<int>(rows_.size());
  s.cursor = cursor_;
  s.background = background_;
  s.foreground = foreground_;
  s.fontsize = fontsize_;
  s.size = size_;
  s.visible = visible_;
  s.version = version_;
  return s;
}

std::uint64_t TextWindow::version() const {
  std::lock_guard lock(mu_);
  return version_;
}

// The caller holds mu_ and has made sure that rows_ is not empty. Trimming here lets the
// transcript copy scrolled lines as they are.
void TextWindow::scroll_locked() {
  scrolled_.push_back(trim_right(rows_.front()));
  rows_.pop_front();
}

void TextWindow::write_line(std::string_view text) {
  std::lock_guard lock(mu_);
  // Rows are stored down to the lowest one written.
  const auto index = static_cast<std::size_t>(cursor_.row - 1);
  while (rows_.size() <= index) rows_.push_back(blank_row());
  std::string& row = rows_[index];
  const auto start = static_cast<std::size_t>(cursor_.col - 1);
  // At column 2, start is 1 and at most 159 of the 160 characters fit. Replacing n characters by n
  // keeps the row at full width.
  const std::size_t n = std::min(text.size(), row.size() - std::min(start, row.size()));
  row.replace(start, n, text.substr(0, n));
  cursor_.col = 1;
  if (cursor_.row == kTextRows) {
    // The cursor stays on row 1000 while rows_ drops to 999 entries, so the next write appends a
    // fresh blank row.
    scroll_locked();
  } else {
    ++cursor_.row;
  }
  ++version_;
}

void TextWindow::clear() {
  std::lock_guard lock(mu_);
  scrolled_.clear();
  rows_.clear();
  cursor_ = textpos{};
  // The version counts on rather than restarting, so a cleared window still differs from an
  // earlier snapshot.
  ++version_;
}

textpos TextWindow::cursor() const {
  std::lock_guard lock(mu_);
  return cursor_;
}

void TextWindow::set_cursor(std::int16_t row, std::int16_t col) {
  std::lock_guard lock(mu_);
  // write_line subtracts 1 from row and column to index the grid, so neither may fall below 1.
  cursor_.row = std::clamp<std::int16_t>(row, 1, kTextRows);
  cursor_.col = std::clamp<std::int16_t>(col, 1, kTextCols);
  ++version_;
}

qwinfo TextWindow::size() const {
  std::lock_guard lock(mu_);
  return size_;
}

void TextWindow::set_size(const qwinfo& info) {
  std::lock_guard lock(mu_);
  // A record of any other type leaves the window as it is.
  if (info.type == kSetPositionAndSize) {
    size_ = qwinfo{0, info.x, info.y, info.h, info.w};
    ++version_;
  }
}

windowconfig TextWindow::config() const {
  std::lock_guard lock(mu_);
  windowconfig c;
  // The cell width is in the upper 16 bits: 70 columns of 8 pixels give 560, and 20 rows of 16
  // give 320.
  c.numxpixels = static_cast<std::int16_t>(size_.w * (fontsize_ >> 16));
  c.numypixels = static_cast<std::int16_t>(size_.h * (fontsize_ & 0xFFFF));
  c.numtextcols = static_cast<std::int16_t>(kTextCols);
  c.numtextrows = static_cast<std::int16_t>(kTextRows);
  c.numcolors = 16;
  c.fontsize = fontsize_;
  c.title = title_;
  return c;
}

void TextWindow::set_config(const windowconfig& config) {
  std::lock_guard lock(mu_);
  // -1 lets the library choose: the font cell keeps its current size.
  if (config.fontsize != -1) fontsize_ = config.fontsize;
  title_ = config.title;
  ++version_;
}

std::int16_t TextWindow::set_background(std::int16_t index) {
  std::lock_guard lock(mu_);
  const std::int16_t previous = background_;
  // The mask keeps the index inside the palette: 17 becomes 1, and -1 becomes 15.
  background_ = static_cast<std::int16_t>(index & 15);
  ++version_;
  return previous;
}

std::int16_t TextWindow::set_foreground(std::int16_t index) {
  std::lock_guard lock(mu_);
  const std::int16_t previous = foreground_;
  foreground_ = static_cast<std::int16_t>(index & 15);
  ++version_;
  return previous;
}

void TextWindow::show() {
  std::lock_guard lock(mu_);
  if (!visible_) {
    visible_ = true;
    ++version_;
  }
}

bool TextWindow::visible() const {
  std::lock_guard lock(mu_);
  return visible_;
}

// Takes no lock of its own, since transcript_from locks the same mutex.
std::vector<std::string> TextWindow::transcript() const { return transcript_from(0).lines; }

TextWindow::Tail TextWindow::transcript_from(std::size_t first) const {
  std::lock_guard lock(mu_);
  Tail tail;
  tail.length = scrolled_.size() + rows_.size();
  if (first < tail.length) tail.lines.reserve(tail.length - first);
  for (std::size_t i = first; i < tail.length; ++i) {
    // With 3 scrolled lines, index 3 is rows_[0]. A `first` at or past the end skips the loop, but
    // the length is still reported.
    tail.lines.push_back(i < scrolled_.size() ? scrolled_[i]
                                              : trim_right(rows_[i - scrolled_.size()]));
  }
  return tail;
}

}  // namespace quickwin
