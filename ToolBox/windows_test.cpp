/*
 * Checks the window helpers against a recording backend in place of a real display: font scaling,
 * frame placement, and the output window's geometry and text rows. The fixture is built anew for
 * each test, and results are read back from the recorded frames or from the window found under
 * unit 10.
 */
#include "ToolBox/windows.hpp"

#include <gtest/gtest.h>

#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "tests/support/recording_backend.hpp"

namespace {

TEST(ScaledFontSize, WidthAndHeightScaleTogether) {
  // Width sits in the upper 16 bits and height in the lower; both grow by a quarter, 8 to 10 and
  // 16 to 20.
  EXPECT_EQ(toolbox::scaled_font_size((8 << 16) | 16), (10 << 16) | 20);
  EXPECT_EQ(toolbox::scaled_font_size(-1), -1);
  // Width 9: 1.25 * 9 rounded down in the upper half, 1.25 * 16 + (9 mod 4) * 16384 below.
  EXPECT_EQ(toolbox::scaled_font_size((9 << 16) | 16), (11 << 16) | (20 + 16384));
  // Width 7 carries out of the lower half: 1.25 * 16 + 3 * 16384 = 49172.
  EXPECT_EQ(toolbox::scaled_font_size((7 << 16) | 16), (8 << 16) + 49172);
}

class WindowSetUp : public ::testing::Test {
 protected:
  testing_support::InstalledRecordingBackend backend_;
};

TEST_F(WindowSetUp, InitialSettingsPlacesTheFrame) {
  EXPECT_TRUE(toolbox::INITIALSETTINGS());
  ASSERT_EQ(backend_.frame_sets.size(), 1u);
  const quickwin::qwinfo f = backend_.frame_sets[0];
  EXPECT_EQ(f.type, 4);
  EXPECT_EQ(f.x, 25);
  EXPECT_EQ(f.y, 25);
  EXPECT_EQ(f.h, 600);
  EXPECT_EQ(f.w, 900);
}

TEST_F(WindowSetUp, MakeSmallWindowOpensTheOutputWindow) {
  toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
  auto& system = quickwin::WindowSystem::instance();
  quickwin::TextWindow* window = system.window_of_unit(10);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(system.current(), window);
  const quickwin::WindowSnapshot s = window->snapshot();
  EXPECT_EQ(s.title, "Output Window");
  EXPECT_EQ(s.size.x, 5);
  EXPECT_EQ(s.size.y, 5);
  // The third argument, 2, is added to the rows and the columns alike.
  EXPECT_EQ(s.size.h, quickwin::kDefaultVisibleRows + 2);
  EXPECT_EQ(s.size.w, quickwin::kDefaultVisibleCols + 2);
  EXPECT_EQ(s.fontsize, (10 << 16) | 20);
  EXPECT_EQ(s.background, quickwin::kLightGrey);
  EXPECT_EQ(s.foreground, quickwin::kBlack);
  EXPECT_EQ(s.cursor.row, 1);
  // A negative size shrinks the window.
  toolbox::MAKESMALLWINDOW(10, "Second", -3);
  EXPECT_EQ(system.window_of_unit(10)->size().h, quickwin::kDefaultVisibleRows - 3);
}

TEST_F(WindowSetUp, LinesBelowTheCursorFromColumnTwo) {
  toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
  toolbox::write_at_row(2, "Compute Policy Function");
  EXPECT_EQ(toolbox::cursor_row(), 3);
  toolbox::write_below_cursor("time");
  toolbox::write_below_cursor("ks", 2);
  // Rows count from 1. "time" skips one row from cursor row 3 and lands on row 4; the cursor then
  // stands on row 5, and the distance 2 puts "ks" on row 7. The leading blank is column 1.
  EXPECT_EQ(quickwin::WindowSystem::instance().window_of_unit(10)->transcript(),
            (std::vector<std::string>{"", " Compute Policy Function", "", " time", "", "", " ks"}));
}

}  // namespace
