/*
 * Turns simulated series into a table of second moments and writes it as text. Each ADDMOMENTS
 * call adds one simulation's statistics to the shared array moments, AVERAGEMOMENTS divides the
 * sums by the number of simulations, and WRITERESULTS prints the rows, so they are called in that
 * order. The sums start from the zeros of static storage, and a new batch needs moments cleared
 * first. The other shared array, corrmat, is working storage that ADDMOMENTS overwrites.
 */
#include "laborvi/moments.hpp"

#include <array>
#include <cstddef>

#include "ToolBox/channels.hpp"
#include "ToolBox/corrx.hpp"
#include "ToolBox/hpfilter.hpp"
#include "ToolBox/timetext.hpp"
#include "numlib/numlib.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace laborvi {

double moments[15] = {};
double corrmat[25] = {};

namespace {

constexpr int kVars = 5;
using toolbox::kResultsUnit;
constexpr std::array<std::string_view, kVars> kVarnames = {"Output", "Investment", "Consumption",
                                                           "Hours", "Real Wage"};

// Column-major element (r, c), indices from 1.
inline double& mom(int r, int c) { return moments[(r - 1) + (c - 1) * kVars]; }
inline double& cor(int r, int c) { return corrmat[(r - 1) + (c - 1) * kVars]; }

}  // namespace

void ADDMOMENTS(int nobs, double lambda, const double* ysim, const double* invsim,
                const double* csim, const double* nsim, const double* wsim, double* hpcyc,
                double* lagpair) {
  const std::ptrdiff_t n = nobs;
  // The order must match kVarnames, because position v alone links a series to its row and its
  // printed name. Output has to stay first, since cor(1, v) is read as the correlation with
  // output.
  const std::array<const double*, kVars> series = {ysim, invsim, csim, nsim, wsim};
  // Cyclical components of the logged series.
  for (int v = 0; v < kVars; ++v) toolbox::HPFILTER(nobs, series[v], lambda, hpcyc + v * n);
  // CORRX leaves standard deviations on the diagonal of corrmat and correlations off it. Both must
  // be read before the loop over lag pairs, which reuses corrmat.
  toolbox::CORRX(nobs, kVars, hpcyc, corrmat, kVars);
  // Percentage standard deviations.
  const std::vector<double> sd = numlib::DIAGVECTOR(corrmat, kVars, kVars);
  for (int v = 1; v <= kVars; ++v) mom(v, 1) = 100.0 * sd[v - 1] + mom(v, 1);
  // Contemporaneous correlations with output.
  for (int v = 2; v <= kVars; ++v) mom(v, 2) = mom(v, 2) + cor(1, v);
  // First-order autocorrelations: each series paired with itself one period later.
  const std::ptrdiff_t pairs = n - 1;
  for (int v = 1; v <= kVars; ++v) {
    const double* x = hpcyc + (v - 1) * n;
    for (std::ptrdiff_t t = 0; t < pairs; ++t) {
      lagpair[t] = x[t];
      lagpair[pairs + t] = x[t + 1];
    }
    // The 2 x 2 result is stored with leading dimension kVars, so cor(1, 2) still finds the
    // correlation of the pair, at element 5 of corrmat.
    toolbox::CORRX(nobs - 1, 2, lagpair, corrmat, kVars);
    mom(v, 3) = cor(1, 2) + mom(v, 3);
  }
}

void AVERAGEMOMENTS(int nofs) {
  const double count = static_cast<double>(nofs);
  // Call this once per batch, as a second call would divide again. With nofs = 0 the zero sums
  // become 0/0 = NaN, and only mom(1, 2) ends as a number.
  for (double& x : moments) x = x / count;
  // Output is perfectly correlated with itself.
  mom(1, 2) = 1.0;
}

std::string moments_row(int v) {
  return rt::pad_right(kVarnames[v - 1], 15) + rt::format_fixed(mom(v, 1), 7, 2) + "   " +
         rt::format_fixed(mom(v, 2), 7, 2) + "   " + rt::format_fixed(mom(v, 3), 7, 2);
}

void WRITERESULTS(std::string_view outfile, const std::string& timeline,
                  const std::vector<std::string>& parameter_lines) {
  // The name may come padded with blanks, as main_routine starts from a 20-character string, so
  // the trailing ones are cut before opening.
  rt::open_file_or_fatal(kResultsUnit, rt::trim_right(outfile), rt::OpenMode::Replace);
  rt::write_line(kResultsUnit, toolbox::MYDATE());
  rt::write_line(kResultsUnit, timeline);
  for (int v = 1; v <= kVars; ++v) rt::write_line(kResultsUnit, moments_row(v));
  rt::write_line(kResultsUnit, "Column 1: Variable Name");
  rt::write_line(kResultsUnit, "Column 2: Standard Deviation");
  rt::write_line(kResultsUnit, "Column 3: Cross Correlation with Output");
  rt::write_line(kResultsUnit, "Column 4: First Order Autocorrelation");
  rt::write_line(kResultsUnit, " ");
  rt::write_line(kResultsUnit, "Parameter values:");
  for (const std::string& line : parameter_lines) rt::write_line(kResultsUnit, line);
  rt::close(kResultsUnit);
}

std::string fixed_parameter_line(std::string_view label, double value) {
  return rt::pad_right(label, 9) + rt::format_fixed(value, 8, 4);
}

std::string integer_parameter_line(std::string_view label, std::int64_t value, int width) {
  return rt::pad_right(label, 9) + rt::format_int(value, width);
}

}  // namespace laborvi
