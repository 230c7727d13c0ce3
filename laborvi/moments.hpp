// The moments table of the labour programs and their results file: the
// second moments of each simulation's filtered series, their averages over
// the simulations, the elapsed-time line and the file layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace laborvi {

// Statistics of one simulation: HPFILTER of the five logged series into the
// columns of hpcyc (nobs x 5), CORRX, and the lag pairs in lagpair
// ((nobs - 1) x 2); adds to `moments`. Requires nobs >= 4.
//   moments(v, 1) += 100 sd(v)
//   moments(v, 2) += corr(v, output),       v = 2..5
//   moments(v, 3) += corr(x_t, x_{t+1}) of the filtered series v
void ADDMOMENTS(int nobs, double lambda, const double* ysim, const double* invsim,
                const double* csim, const double* nsim, const double* wsim, double* hpcyc,
                double* lagpair);

// moments / nofs, then moments(1, 2) = 1.0.
void AVERAGEMOMENTS(int nofs);

// The results file: date, time, the five table rows, the legend, " ",
// "Parameter values:", then parameter_lines. Opened with
// rt::open_file_or_fatal(toolbox::kResultsUnit, trimmed outfile, rt::OpenMode::Replace).
void WRITERESULTS(std::string_view outfile, const std::string& timeline,
                  const std::vector<std::string>& parameter_lines);

// A parameter line: the label padded with blanks to 9 characters, then the
// value (F8.4 / Iw).
std::string fixed_parameter_line(std::string_view label, double value);
std::string integer_parameter_line(std::string_view label, std::int64_t value, int width);

// One row of the table: the name in 15 columns, then the three statistics,
// each in 7 columns with 2 decimals, separated by three blanks (42 characters).
std::string moments_row(int v);

// The tables themselves (static storage, zero at program start): moments
// 5 x 3 and corrmat 5 x 5, column-major.
extern double moments[15];
extern double corrmat[25];

}  // namespace laborvi
