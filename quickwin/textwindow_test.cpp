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
  EXPECT_EQ(w.transcript(), (std::vector<std::string>{"", "", " Iteration #=   12"}));
}

TEST(TextWindow, ScrollsPastTheLastRowAndCutsAtTheLastColumn) {
  TextWindow w(1, "t", true);
  for (int i = 1; i <= quickwin::kTextRows + 2; ++i) w.write_line("line " + std::to_string(i));
  const auto text = w.transcript();
  ASSERT_EQ(text.size(), static_cast<std::size_t>(quickwin::kTextRows + 2));
  EXPECT_EQ(text.front(), "line 1");
  EXPECT_EQ(text.back(), "line 32");
  EXPECT_EQ(w.cursor().row, quickwin::kTextRows);
  w.clear();
  EXPECT_TRUE(w.transcript().empty());
  w.write_line(std::string(quickwin::kTextCols + 10, 'x'));
  EXPECT_EQ(w.transcript().front().size(), static_cast<std::size_t>(quickwin::kTextCols));
}

TEST(FreeFormLines, BeginWithABlankAndCarryLongTexts) {
  EXPECT_EQ(quickwin::free_form_lines("File not found"),
            std::vector<std::string>{" File not found"});
  const auto lines = quickwin::free_form_lines(std::string(256, 'a'));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], " " + std::string(79, 'a'));
  EXPECT_EQ(lines[3], " " + std::string(256 - 3 * 79, 'a'));
  EXPECT_EQ(quickwin::free_form_lines(""), std::vector<std::string>{" "});
}

}  // namespace
