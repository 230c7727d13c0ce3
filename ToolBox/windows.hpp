// Window set-up: INITIALSETTINGS places and sizes the frame window, and
// MAKESMALLWINDOW opens the output window on a unit. Also the two ways the
// programs place their lines in the output window.
#pragma once

#include <cstdint>
#include <string_view>

namespace toolbox {

// Frame at (25, 25), 900 by 600; always true.
bool INITIALSETTINGS();

// Opens a child text window on `unit` with `title`, moves it to cell (5, 5),
// grows it by `size` cells in each direction, scales its font cell by 1.25,
// and clears it to black on light grey.
void MAKESMALLWINDOW(int unit, std::string_view title, std::int16_t size);

// The font size (cell width in the upper, height in the lower 16 bits) times
// 1.25, truncated toward zero, as one 32-bit number.
std::int32_t scaled_font_size(std::int32_t fontsize);

// Row of the text cursor in the output window.
std::int16_t cursor_row();
// Writes `text` on kOutputWindowUnit (the output window) from column 2 of `row`.
void write_at_row(std::int16_t row, std::string_view text);
// Writes `text` from column 2, `gap` rows below the text cursor.
void write_below_cursor(std::string_view text, std::int16_t gap = 1);

}  // namespace toolbox
