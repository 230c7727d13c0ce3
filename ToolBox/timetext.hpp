// Duration and date texts of the results files and the output window.
#pragma once

#include <string>

namespace toolbox {

// The duration in days, hours, minutes and seconds as an English text of
// 256 characters (single-precision arithmetic throughout).
void ELAPSEDTIME(float seconds, std::string& text);

// Local date and time as a 50-character stamp with German words:
// " 5. 3.2024  14 Uhr  7 Minuten und  9 Sekunden" and five blanks.
std::string MYDATE();

// The time since `starttime` (a reading of the seconds since local midnight)
// as the results files and the output window show it, a run across midnight
// included: ELAPSEDTIME's text cut to 100 characters, written one row below
// the cursor in the output window. Returns that line.
std::string SHOWELAPSED(float starttime);

}  // namespace toolbox
