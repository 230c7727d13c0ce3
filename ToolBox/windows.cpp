#include "ToolBox/windows.hpp"

#include "ToolBox/channels.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/units.hpp"

namespace toolbox {

bool INITIALSETTINGS() {
  (void)quickwin::set_window_size(quickwin::kFrameWindow, quickwin::kFirstFramePlace);
  return true;
}

std::int32_t scaled_font_size(std::int32_t fontsize) {
  // Width and height scale together in one multiplication; exact in double.
  return static_cast<std::int32_t>(static_cast<double>(fontsize) * 1.25);
}

void MAKESMALLWINDOW(int unit, std::string_view title, std::int16_t size) {
  quickwin::qwinfo place{};
  quickwin::windowconfig config{};
  // 1. The child window, on the unit (a file still connected is closed).
  rt::open_window(unit, title);
  // 2.-3. At cell (5, 5), grown by `size` cells.
  (void)quickwin::get_window_size(unit, place);
  place.x = 5;
  place.y = 5;
  place.h = static_cast<std::int16_t>(place.h + size);
  place.w = static_cast<std::int16_t>(place.w + size);
  place.type = quickwin::kSetPositionAndSize;
  (void)quickwin::set_window_size(unit, place);
  // 4.-7. The library chooses the pixel and text extents; the font grows by 1.25.
  (void)quickwin::get_window_config(config);
  config.numxpixels = -1;
  config.numypixels = -1;
  config.numtextrows = -1;
  config.numtextcols = -1;
  config.numcolors = -1;
  config.fontsize = scaled_font_size(config.fontsize);
  (void)quickwin::set_window_config(config);
  // 8.-10. Black text on light grey, the whole window cleared.
  (void)quickwin::set_background_colour(quickwin::kLightGrey);
  (void)quickwin::set_text_colour(quickwin::kBlack);
  quickwin::clear_window();
}

std::int16_t cursor_row() {
  quickwin::textpos position;
  quickwin::get_text_position(position);
  return position.row;
}

void write_at_row(std::int16_t row, std::string_view text) {
  quickwin::textpos previous;
  quickwin::set_text_position(row, 2, previous);
  rt::write_line(kOutputWindowUnit, text);
}

void write_below_cursor(std::string_view text, std::int16_t gap) {
  write_at_row(static_cast<std::int16_t>(cursor_row() + gap), text);
}

}  // namespace toolbox
