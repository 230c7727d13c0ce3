/*
 * Computes one period's levels from its capital, productivity and hours, replaces the levels by
 * logarithms in place, and hands the finished series to the moments table. PERIODACCOUNTS leaves
 * csim alone, so the caller must store consumption before LOGPERIOD reads it. LOGPERIOD may run
 * just once per period, since a second call would take logarithms of logarithms.
 */
#include "laborvi/series.hpp"

#include <cmath>
#include <cstddef>

#include "laborvi/household.hpp"
#include "laborvi/moments.hpp"
#include "runtime/rtmath.hpp"

namespace laborvi {

Series::Series(int nobs)
    : ysim(static_cast<std::size_t>(nobs)),
      invsim(static_cast<std::size_t>(nobs)),
      csim(static_cast<std::size_t>(nobs)),
      nsim(static_cast<std::size_t>(nobs)),
      wsim(static_cast<std::size_t>(nobs)),
      hpcyc(static_cast<std::size_t>(nobs) * 5),
      lagpair(static_cast<std::size_t>(nobs > 0 ? nobs - 1 : 0) * 2) {}

void PERIODACCOUNTS(Series& series, int t, double k, double kp, double z, double n) {
  const Household& h = household;
  // t must be at least 1: t = 0 would wrap to the largest size_t.
  const std::size_t s = static_cast<std::size_t>(t) - 1;
  // Output of the period.
  series.ysim[s] = (std::pow(n, h.alpha) * z) * std::pow(k, 1.0 - h.alpha);
  // Gross investment per efficiency unit: a kp - (1 - delta) k.
  series.invsim[s] = h.a * kp + (h.delta - 1.0) * k;
  series.nsim[s] = n;
  // Real wage: the marginal product of hours.
  series.wsim[s] = ((h.alpha * z) * std::pow(n, h.alpha - 1.0)) * std::pow(k, 1.0 - h.alpha);
}

void LOGPERIOD(Series& series, int t) {
  const std::size_t s = static_cast<std::size_t>(t) - 1;
  series.ysim[s] = rt::log(series.ysim[s]);
  series.invsim[s] = rt::log(series.invsim[s]);
  series.csim[s] = rt::log(series.csim[s]);
  series.nsim[s] = rt::log(series.nsim[s]);
  series.wsim[s] = rt::log(series.wsim[s]);
}

void ADDMOMENTS(double lambda, Series& series) {
  // Seven arguments select the other overload, so this is no recursion. The length is the full
  // ysim.size(), hence every period must be logged first.
  ADDMOMENTS(static_cast<int>(series.ysim.size()), lambda, series.ysim.data(), series.invsim.data(),
             series.csim.data(), series.nsim.data(), series.wsim.data(), series.hpcyc.data(),
             series.lagpair.data());
}

}  // namespace laborvi
