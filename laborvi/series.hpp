// The five simulated series of the labour programs, in the order of the
// moments table, and the bookkeeping of one period that both programs share.
#pragma once

#include <vector>

namespace laborvi {

// Output, investment, consumption, hours and the real wage of every period
// of one simulation, nobs each: first the levels, then their natural
// logarithms. Index t from 1 in the maths is element t - 1 here.
struct Series {
  explicit Series(int nobs);
  std::vector<double> ysim, invsim, csim, nsim, wsim;
  // Work arrays of their statistics: the filtered series (nobs x 5) and the
  // lag pairs of one of them ((nobs - 1) x 2).
  std::vector<double> hpcyc, lagpair;
};

// Output, gross investment per efficiency unit, hours and the real wage of
// period t (from 1) with capital k, next capital kp, productivity z and
// hours n:
//   y = (n^alpha z) k^(1 - alpha),  inv = a kp + (delta - 1) k,
//   w = ((alpha z) n^(alpha - 1)) k^(1 - alpha).
// Consumption is the caller's: Laborvi takes it from the hours solution,
// Laborep from the resource constraint c = y - inv.
void PERIODACCOUNTS(Series& series, int t, double k, double kp, double z, double n);

// Replaces the five series of period t by their natural logarithms, in the
// order y, inv, c, n, w; a value that is not positive ends the run with the
// math error.
void LOGPERIOD(Series& series, int t);

// ADDMOMENTS of the nobs logged periods of the series.
void ADDMOMENTS(double lambda, Series& series);

}  // namespace laborvi
