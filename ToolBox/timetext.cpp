#include "ToolBox/timetext.hpp"

#include <cmath>

#include "ToolBox/windows.hpp"
#include "runtime/clock.hpp"
#include "runtime/format.hpp"

namespace toolbox {
namespace {

constexpr std::size_t kTimeTextLength = 256;
constexpr float kSecondsPerDay = 86400.0f;

// Appends `part` directly after the last non-blank character of `text`.
void append(std::string& text, const std::string& part) {
  text = rt::pad_right(rt::trim_right(text) + part, kTimeTextLength);
}

}  // namespace

void ELAPSEDTIME(float seconds, std::string& text) {
  // A negative duration only arises from clock readings on either side of
  // local midnight: count it from the earlier reading through midnight.
  if (seconds < 0.0f) seconds += kSecondsPerDay;
  if (!(seconds >= 0.0f)) seconds = 0.0f;    // not a number, or still negative
  if (seconds > 1.0e14f) seconds = 1.0e14f;  // keeps the day count an integer

  // Split into days, hours, minutes and seconds, every step in single precision.
  const float day_fraction = seconds / kSecondsPerDay;
  const int days = static_cast<int>(std::floor(day_fraction));
  const float hour_fraction = (day_fraction - static_cast<float>(days)) * 24.0f;
  const int hours = static_cast<int>(std::floor(hour_fraction));
  const float minute_fraction = (hour_fraction - static_cast<float>(hours)) * 60.0f;
  const int minutes = static_cast<int>(std::floor(minute_fraction));
  const float rest = (minute_fraction - static_cast<float>(minutes)) * 60.0f;

  if (days >= 2) {
    text = rt::pad_right(rt::format_int(days, 1) + " Days", kTimeTextLength);
  } else if (days == 1) {
    text = rt::pad_right(rt::format_int(days, 1) + " Day", kTimeTextLength);
  } else {
    text = std::string(kTimeTextLength, ' ');
  }
  if (hours == 1) append(text, rt::format_int(hours, 2) + " hour");
  if (hours >= 2) append(text, rt::format_int(hours, 2) + " hours");
  if (minutes == 1) append(text, rt::format_int(minutes, 2) + " minute");
  if (minutes >= 2) append(text, rt::format_int(minutes, 2) + " minutes");
  append(text, rt::format_fixed(rest, 6, 2) + " seconds");
}

std::string MYDATE() {
  // The date and the time are two readings of the clock.
  const rt::LocalDateTime date = rt::local_now();
  const rt::LocalDateTime time = rt::local_now();
  const std::string stamp = rt::format_int(date.day, 2) + "." + rt::format_int(date.month, 2) +
                            "." + rt::format_int(date.year, 4) + "  " +
                            rt::format_int(time.hour, 2) + " Uhr " +
                            rt::format_int(time.minute, 2) + " Minuten und " +
                            rt::format_int(time.second, 2) + " Sekunden";
  return rt::pad_right(stamp, 50);
}

std::string SHOWELAPSED(float starttime) {
  std::string timetext(kTimeTextLength, ' ');
  // The difference of the two readings; ELAPSEDTIME counts a negative one
  // (a run across local midnight) through midnight.
  ELAPSEDTIME(rt::seconds_since(starttime), timetext);
  std::string timeline = timetext.substr(0, 100);
  write_below_cursor(timeline);
  return timeline;
}

}  // namespace toolbox
