// The two ways in which DLSARG solves a general system: the dense LU
// factorisation of LAPACK and a sparse LU factorisation (KLU) for matrices
// with few non-zeros. Both refine the solution iteratively against the
// original matrix and warn when the matrix is ill-conditioned. Exposed for
// the tests and benchmarks that hold the two against each other.
#pragma once

#include <string_view>

namespace numlib::detail {

// A x = b (ipath 1) or A' x = b (ipath 2) by dense LU with partial pivoting
// (LAPACK dgetrf), a 1-norm condition estimate of A and refinement (dgerfs).
// A singular matrix is fatal. Arguments as DLSARG's, already checked.
void solve_general_dense(int n, const double* a, int lda, const double* b, int ipath, double* x);

// The same by sparse LU with partial pivoting after a fill-reducing
// ordering, when A is worth it: every entry finite, few non-zeros, factors
// predicted sparse and no zero pivot. Returns false, having written nothing,
// when it is not; the dense path then takes the system as it stands.
bool solve_general_sparse(int n, const double* a, int lda, const double* b, int ipath, double* x);

// The warning of a matrix whose reciprocal condition estimate rcond leaves no
// correct digit in the `outcome` ("result", "solution"); a value that is not
// a number warns too.
void warn_if_ill_conditioned(std::string_view operation, double rcond, std::string_view outcome);

}  // namespace numlib::detail
