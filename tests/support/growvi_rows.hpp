// Growvi with many states: a chain whose ks lines run past row 30 of the
// output window, and the layout that those lines must keep there.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace testing_support {

// The "z=" and "p=" blocks of a chain of `states` productivity levels 0.94,
// 0.95, ...: each state stays with probability 0.90 and moves to a neighbour
// with 0.05 (0.10 at the ends). Fields of 5 columns, "   90" reading 0.90.
inline std::string neighbour_chain(int states) {
  std::string z = "z=\n";
  std::string p = "p=\n";
  for (int i = 0; i < states; ++i) {
    char field[8];
    std::snprintf(field, sizeof field, "%5.2f", 0.94 + 0.01 * i);
    z += field;
    for (int j = 0; j < states; ++j) {
      const bool end = i == 0 || i == states - 1;
      const bool neighbour = j == i - 1 || j == i + 1;
      const int percent = i == j ? 90 : neighbour ? (end ? 10 : 5) : 0;
      std::snprintf(field, sizeof field, "%5d", percent);
      p += field;
    }
    p += "\n";
  }
  return z + "\n" + p;
}

// What is wrong with the output window's rows (row 1 first) of a run with
// `states` states, "" when nothing: after the time line, which lies below
// row 8, every ks line one empty row below the one before, and nothing after
// the last.
inline std::string ks_layout_faults(const std::vector<std::string>& rows, int states) {
  std::size_t time_row = 0;
  for (std::size_t n = 1; n <= rows.size() && time_row == 0; ++n) {
    if (rows[n - 1].find(" seconds") != std::string::npos) time_row = n;
  }
  if (time_row <= 8) return "no time line below row 8";
  std::string faults;
  const std::size_t expected = time_row + 2 * static_cast<std::size_t>(states);
  if (rows.size() != expected) {
    faults += std::to_string(rows.size()) + " rows, not " + std::to_string(expected) + "\n";
  }
  for (int i = 1; i <= states; ++i) {
    const std::size_t row = time_row + 2 * static_cast<std::size_t>(i);
    if (row > rows.size()) break;
    if (!rows[row - 2].empty()) faults += "row " + std::to_string(row - 1) + " is not empty\n";
    char state[16];
    std::snprintf(state, sizeof state, " ks(%2d,", i);
    if (rows[row - 1].rfind(state, 0) != 0) {
      faults += "row " + std::to_string(row) + ": '" + rows[row - 1] + "'\n";
    }
  }
  return faults;
}

}  // namespace testing_support
