// The numerical library: linear systems and inverses (on LAPACK and KLU), forward
// differences, the normal distribution, random numbers and small vector
// operations. Matrices are stored column by column; `lda` is the leading
// dimension. Conditions are reported as lines in the default window that
// begin " *** "; after a fatal or terminal one the run ends (exit code 0).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "numlib/vector_ops.hpp"

namespace numlib {

// Inverse of the n x n matrix a; `ainv` may be `a` itself.
void DLINRG(int n, const double* a, int lda, double* ainv, int ldainv);

// Solves the symmetric positive definite band system A x = b with iterative
// refinement. `a` holds the
// upper band in (ncoda + 1) x n storage: row ncoda + 1 the diagonal, row
// ncoda + 1 - d the d-th codiagonal, a(i - j + ncoda + 1, j) = A(i, j).
// `b` is left unchanged.
void DLSAQS(int n, const double* a, int lda, int ncoda, const double* b, double* x);

// Solves A x = b (ipath 1) or A' x = b (ipath 2) with iterative refinement.
// A matrix of few non-zeros is factorised as a sparse matrix, any other
// densely; both warn when the 1-norm condition estimate of A is too large.
void DLSARG(int n, const double* a, int lda, const double* b, int ipath, double* x);

// Difference step of the forward differences for the component xj:
// 2^-26 * max(|xj|, 1), negated when xj < 0.
inline double difference_step(double xj) {
  const double h = 0x1p-26 * std::max(std::fabs(xj), 1.0);
  return xj < 0.0 ? -h : h;
}

// Forward-difference Jacobian of fcn(m, n, x, f) at xc, with fc = fcn at xc:
// fjac(i, j) = (f_i(xc + h_j e_j) - fc(i)) / h_j, one evaluation per column.
// xc is restored exactly; fc is not changed. `xscale` and `epsfcn` (0: the
// machine precision) are accepted for the library's signature.
template <class Fcn>
void DFDJAC(Fcn&& fcn, int m, int n, double* xc, const double* /*xscale*/, const double* fc,
            double /*epsfcn*/, double* fjac, int ldfjac) {
  for (int j = 0; j < n; ++j) {
    const double saved = xc[j];
    const double h = difference_step(saved);
    xc[j] = saved + h;
    double* column = fjac + static_cast<std::ptrdiff_t>(j) * ldfjac;
    fcn(m, n, static_cast<const double*>(xc), column);
    xc[j] = saved;
    for (int i = 0; i < m; ++i) column[i] = (column[i] - fc[i]) / h;
  }
}

// Forward-difference gradient of the scalar fcn(n, x, f) at xc, fc = f(xc).
template <class Fcn>
void DFDGRD(Fcn&& fcn, int n, double* xc, const double* /*xscale*/, double fc, double /*epsfcn*/,
            double* grad) {
  for (int j = 0; j < n; ++j) {
    const double saved = xc[j];
    const double h = difference_step(saved);
    xc[j] = saved + h;
    double f = 0.0;
    fcn(n, static_cast<const double*>(xc), &f);
    xc[j] = saved;
    grad[j] = (f - fc) / h;
  }
}

// Standard normal distribution function.
double DNORDF(double x);

// n uniform numbers in (0, 1) from the program's generator
// x <- 16807 x mod (2^31 - 1), each x / (2^31 - 1). The stream seeds itself
// from the local time of day at its first draw. n < 1 is a terminal error.
void DRNUN(int n, double* r);
// n standard normal numbers, each the inverse normal distribution function of
// one uniform number of the same stream. n < 1 is a terminal error.
void DRNNOR(int n, double* r);
// Tests only: sets the generator's state (1 .. 2^31 - 2; other values are
// taken modulo 2^31 - 1, and 0 leaves the stream to seed itself from the
// clock at its next draw, as at the start of a run).
void set_seed_for_testing(std::int32_t seed);
std::int32_t current_seed_for_testing();

// Reports a condition of the library in the default window; after "FATAL" or
// "TERMINAL" the run ends with exit code 0.
enum class Severity { Warning, Fatal, Terminal };
void report(Severity severity, std::string_view operation, std::string_view what);

}  // namespace numlib
