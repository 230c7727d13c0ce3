// The lines of free-form output.
#include "runtime/freeform.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FreeFormLines, BeginWithABlankAndCarryLongTexts) {
  EXPECT_EQ(rt::free_form_lines("File not found"), std::vector<std::string>{" File not found"});
  const auto lines = rt::free_form_lines(std::string(256, 'a'));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], " " + std::string(79, 'a'));
  // Three full lines carry 237 of the 256 characters, which leaves 19 for the fourth.
  EXPECT_EQ(lines[3], " " + std::string(256 - 3 * 79, 'a'));
  // Even an empty text takes up one record.
  EXPECT_EQ(rt::free_form_lines(""), std::vector<std::string>{" "});
}

}  // namespace
