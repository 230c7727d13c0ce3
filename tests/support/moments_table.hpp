// The moments table of the labour programs' results files, read back as
// numbers: rows 3 to 7 (output, investment, consumption, hours, real wage),
// each with three 7-column statistics.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

struct MomentsTable {
  double sd[5];    // standard deviation in percent
  double corr[5];  // correlation with output
  double ac[5];    // first-order autocorrelation
};

// The 7-column statistic of a table line that starts at `first_column` (from 1).
inline double table_field(const std::string& line, std::size_t first_column) {
  return std::strtod(line.substr(first_column - 1, 7).c_str(), nullptr);
}

// `lines` are the results file's lines; the table stands on lines 3 to 7.
inline MomentsTable moments_table(const std::vector<std::string>& lines) {
  MomentsTable t{};
  for (int v = 0; v < 5; ++v) {
    t.sd[v] = table_field(lines[2 + v], 16);
    t.corr[v] = table_field(lines[2 + v], 26);
    t.ac[v] = table_field(lines[2 + v], 36);
  }
  return t;
}

}  // namespace testing_support
