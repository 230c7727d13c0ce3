/*
 * Checks the duration and date texts character by character, including their fixed lengths.
 * Durations go straight into ELAPSEDTIME, while the tests of MYDATE and SHOWELAPSED replace the
 * clock by fixed_clock, which returns whatever fixed_time holds, so a test sets fixed_time before
 * each call that depends on it.
 */
#include "ToolBox/timetext.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/clock.hpp"
#include "runtime/units.hpp"
#include "tests/support/recording_backend.hpp"

namespace {

// The text up to its last non-blank character, blanks written as '_'.
std::string shown(const std::string& text) {
  // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
  // is empty.
  std::string s = text.substr(0, text.find_last_not_of(' ') + 1);
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

TEST(ElapsedTime, Durations) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are rounded only after the split, so 59.996 shows as 60.00 and not as a minute.
  // Numbers of two digits fill their field, hence "hours59" without a blank. Ten days do not fit
  // the one-digit field and appear as "*".
  const Case cases[] = {
      {0.0f, "__0.00_seconds"},
      {5.23f, "__5.23_seconds"},
      {59.996f, "_60.00_seconds"},
      {60.0f, "_1_minute__0.00_seconds"},
      {750.5f, "12_minutes_30.50_seconds"},
      {3600.0f, "_1_hour__0.00_seconds"},
      {3661.0f, "_1_hour_1_minute__1.00_seconds"},
      {7200.0f, "_2_hours__0.00_seconds"},
      {86399.0f, "23_hours59_minutes_59.00_seconds"},
      {86400.0f, "1_Day__0.00_seconds"},
      {90061.0f, "1_Day_1_hour_1_minute__1.00_seconds"},
      {172800.0f, "2_Days__0.00_seconds"},
      {200000.0f, "2_Days_7_hours33_minutes_20.00_seconds"},
      {864000.0f, "*_Days__0.00_seconds"},
  };
  for (const Case& c : cases) {
    std::string text = "stale text of an earlier call";
    toolbox::ELAPSEDTIME(c.seconds, text);
    EXPECT_EQ(text.size(), 256u);
    EXPECT_EQ(shown(text), c.text) << c.seconds;
  }
}

TEST(ElapsedTime, NegativeDurationCountsThroughMidnight) {
  // Started at 23:59:50, ended at 00:00:05: -86385 seconds by the readings.
  std::string text;
  // -86385 + 86400 = 15 seconds.
  toolbox::ELAPSEDTIME(5.0f - 86390.0f, text);
  EXPECT_EQ(shown(text), "_15.00_seconds");
  toolbox::ELAPSEDTIME(-1.0e9f, text);  // no reading pair gives this: nothing is left stale
  EXPECT_EQ(shown(text), "__0.00_seconds");
}

rt::LocalDateTime fixed_time;
rt::LocalDateTime fixed_clock() { return fixed_time; }

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::set_clock_for_testing(fixed_clock); }
  void TearDown() override { rt::set_clock_for_testing(nullptr); }
};

TEST_F(ClockTest, DateStampLayout) {
  struct Case {
    rt::LocalDateTime when;
    const char* stamp;
  };
  const Case cases[] = {
      {{2024, 3, 5, 14, 7, 9, 0}, "_5._3.2024__14_Uhr__7_Minuten_und__9_Sekunden"},
      {{2025, 1, 1, 9, 5, 3, 99}, "_1._1.2025___9_Uhr__5_Minuten_und__3_Sekunden"},
      {{2026, 12, 31, 0, 59, 59, 0}, "31.12.2026___0_Uhr_59_Minuten_und_59_Sekunden"},
  };
  for (const Case& c : cases) {
    fixed_time = c.when;
    const std::string stamp = toolbox::MYDATE();
    EXPECT_EQ(stamp.size(), 50u);
    EXPECT_EQ(shown(stamp), c.stamp);
  }
}

TEST_F(ClockTest, ShownElapsedTimeCountsAcrossMidnight) {
  const testing_support::InstalledRecordingBackend windows;
  rt::open_window(10, "Output Window");
  fixed_time = {2025, 1, 2, 0, 0, 5, 0};
  const std::string line = toolbox::SHOWELAPSED(86390.0f);  // started at 23:59:50
  EXPECT_EQ(line.size(), 100u);
  EXPECT_EQ(shown(line), "_15.00_seconds");
  EXPECT_EQ(shown(toolbox::SHOWELAPSED(0.0f)), "__5.00_seconds");
  // 10:00:00.50 is 36000.5 seconds after midnight; less 3600 that leaves 32400.5, which is 9 hours
  // and 0.50 seconds. Zero minutes are left out of the text.
  fixed_time = {2025, 1, 2, 10, 0, 0, 50};
  EXPECT_EQ(shown(toolbox::SHOWELAPSED(3600.0f)), "_9_hours__0.50_seconds");
}

}  // namespace
