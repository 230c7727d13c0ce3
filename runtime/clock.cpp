/*
 * Reads local time from the system, or from a replacement clock when one is set; the seconds
 * functions build on local_now(), so they follow the replacement too.
 */
#include "runtime/clock.hpp"

#include <sys/time.h>

#include <ctime>

namespace rt {
namespace {
LocalDateTime (*test_clock)() = nullptr;

LocalDateTime system_now() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0. Microseconds are cut, not rounded: 987654 gives
  // 98 hundredths.
  return LocalDateTime{local.tm_year + 1900,
                       local.tm_mon + 1,
                       local.tm_mday,
                       local.tm_hour,
                       local.tm_min,
                       local.tm_sec,
                       static_cast<int>(now.tv_usec / 10000)};
}
}  // namespace

LocalDateTime local_now() { return test_clock != nullptr ? test_clock() : system_now(); }

float seconds_since_midnight() {
  const LocalDateTime t = local_now();
  // Summed in double and rounded to float once: 12:30:15.25 gives 45015.25.
  const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
  return static_cast<float>(seconds);
}

float seconds_since(float start) { return seconds_since_midnight() - start; }

void set_clock_for_testing(LocalDateTime (*clock)()) { test_clock = clock; }

}  // namespace rt
