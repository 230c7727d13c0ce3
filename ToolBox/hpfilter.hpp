// Hodrick-Prescott filter.
#pragma once

namespace toolbox {

// Cyclical component cyc = y - tau of the series y(1..n), where the trend
// tau solves (I + lambda K'K) tau = y and K is the second-difference matrix.
// `cyc` must not share storage with `y`.
void HPFILTER(int n, const double* y, double lambda, double* cyc);

}  // namespace toolbox
