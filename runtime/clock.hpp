// The clock of the run-time library: local date and time, and seconds since
// local midnight in single precision.
#pragma once

namespace rt {

struct LocalDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

LocalDateTime local_now();

// Seconds since local midnight, to the hundredth, in single precision.
float seconds_since_midnight();
// Seconds from `start`, an earlier reading of seconds_since_midnight(), to now:
// the difference of the two readings, negative across local midnight.
float seconds_since(float start);

// Replaces the system clock (tests only); nullptr restores it.
void set_clock_for_testing(LocalDateTime (*clock)());

}  // namespace rt
