// Sample standard deviations and correlations of the columns of a matrix.
#pragma once

namespace toolbox {

// xm: nobs x ncol, one series per column. r (leading dimension ldr) receives
// the standard deviations (divisor nobs - 1) on its diagonal and the
// correlations above it; the part below the diagonal is not written.
void CORRX(int nobs, int ncol, const double* xm, double* r, int ldr);

}  // namespace toolbox
