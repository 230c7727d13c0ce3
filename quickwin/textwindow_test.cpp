/*
 * Checks the text grid through its public methods: writing at a placed cursor, rows far down,
 * scrolling, cutting and clearing. Expected texts come from the transcript, which drops trailing
 * blanks, so the full row width is checked on a snapshot instead.
 */
#include "quickwin/textwindow.hpp"

#include <gtest/gtest.h>

namespace {

using quickwin::TextWindow;

TEST(TextWindow, WritesEndTheirLineAndOverwriteInPlace) {
  TextWindow w(1, "Output Window", true);
  w.set_cursor(3, 2);
  w.write_line("Iteration #=    1");
  EXPECT_EQ(w.cursor().row, 4);
  EXPECT_EQ(w.cursor().col, 1);
  w.set_cursor(3, 2);
  w.write_line("Iteration #=   12");
  // Rows 1 and 2 were never written but are stored as blanks above row 3, hence two empty lines.
  // Row 4, where the cursor stands, is not stored yet.
  EXPECT_EQ(w.transcript(), (std::vector<std::string>{"", "", " Iteration #=   12"}));
}

TEST(TextWindow, PlacesRowsFarBelowTheFirstThirtyAndClampsOnlyPastTheLastRow) {
  TextWindow w(1, "Output Window", true);
  // Growvi's last ks line with 99 states and every warning.
  w.set_cursor(215, 2);
  w.write_line("ks(99,  12)=   0.94383");
  EXPECT_EQ(w.cursor().row, 216);
  const auto text = w.transcript();
  ASSERT_EQ(text.size(), 215u);
  EXPECT_EQ(text.back(), " ks(99,  12)=   0.94383");
  EXPECT_EQ(w.snapshot().rows_used, 215);
  // Row 1001 is pulled back to 1000.
  w.set_cursor(quickwin::kTextRows + 1, 1);
  EXPECT_EQ(w.cursor().row, quickwin::kTextRows);
}

TEST(TextWindow, ScrollsPastTheLastRowAndCutsAtTheLastColumn) {
  TextWindow w(1, "t", true);
  const int n = quickwin::kTextRows + 2;
  for (int i = 1; i <= n; ++i) w.write_line("line " + std::to_string(i));
  const auto text = w.transcript();
  ASSERT_EQ(text.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(text.front(), "line 1");
  EXPECT_EQ(text.back(), "line " + std::to_string(n));
  EXPECT_EQ(w.cursor().row, quickwin::kTextRows);
  // Three lines scrolled off the top: the last row stays free for the cursor.
  EXPECT_EQ(w.snapshot().rows.front(), "line 4" + std::string(quickwin::kTextCols - 6, ' '));
  // The tail of the transcript, across the scrolled lines and the rows.
  const TextWindow::Tail tail = w.transcript_from(1);
  EXPECT_EQ(tail.length, static_cast<std::size_t>(n));
  EXPECT_EQ(tail.lines, std::vector<std::string>(text.begin() + 1, text.end()));
  // Starting exactly at the length is allowed and yields no lines.
  EXPECT_TRUE(w.transcript_from(static_cast<std::size_t>(n)).lines.empty());
  w.clear();
  EXPECT_TRUE(w.transcript().empty());
  w.write_line(std::string(quickwin::kTextCols + 10, 'x'));
  EXPECT_EQ(w.transcript().front().size(), static_cast<std::size_t>(quickwin::kTextCols));
}

}  // namespace
