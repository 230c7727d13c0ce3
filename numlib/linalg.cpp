// Inverse, general system with iterative refinement (dense here, sparse in
// sparse_lu.cpp) and symmetric positive definite band system, on LAPACK.
// Each routine works on copies of its input, estimates the reciprocal
// condition number of the factorised matrix and warns when it lies below
// kIllConditioned; a singular (or not positive definite) matrix and a bad
// argument end the run.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

#include "numlib/general_system.hpp"
#include "numlib/numlib.hpp"
#include "runtime/numconv.hpp"

extern "C" {
double dlange_(const char* norm, const int* m, const int* n, const double* a, const int* lda,
               double* work, std::size_t norm_len);
double dlansb_(const char* norm, const char* uplo, const int* n, const int* k, const double* ab,
               const int* ldab, double* work, std::size_t norm_len, std::size_t uplo_len);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work,
             const int* lwork, int* info);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const int* ipiv, double* b, const int* ldb, int* info, std::size_t trans_len);
void dgerfs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const double* af, const int* ldaf, const int* ipiv, const double* b, const int* ldb,
             double* x, const int* ldx, double* ferr, double* berr, double* work, int* iwork,
             int* info, std::size_t trans_len);
void dgecon_(const char* norm, const int* n, const double* a, const int* lda, const double* anorm,
             double* rcond, double* work, int* iwork, int* info, std::size_t norm_len);
void dpbtrf_(const char* uplo, const int* n, const int* kd, double* ab, const int* ldab, int* info,
             std::size_t uplo_len);
void dpbtrs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab,
             const int* ldab, double* b, const int* ldb, int* info, std::size_t uplo_len);
void dpbrfs_(const char* uplo, const int* n, const int* kd, const int* nrhs, const double* ab,
             const int* ldab, const double* afb, const int* ldafb, const double* b, const int* ldb,
             double* x, const int* ldx, double* ferr, double* berr, double* work, int* iwork,
             int* info, std::size_t uplo_len);
void dlacn2_(const int* n, double* v, double* x, int* isgn, double* est, int* kase, int* isave);
}

namespace numlib {
namespace {

// Below this estimate of the reciprocal L1 condition number the result may
// have no correct digit: the routines warn and go on with it.
constexpr double kIllConditioned = DBL_EPSILON;

// Work arrays shared by the routines; they grow to the largest order seen and
// are reused, so repeated solves of one size allocate nothing.
struct Workspace {
  std::vector<double> factor;
  std::vector<double> work;
  std::vector<int> iwork;
  std::vector<int> pivots;
  std::vector<double> rhs;

  void reserve(std::size_t factor_size, std::size_t work_size, std::size_t n) {
    if (factor.size() < factor_size) factor.resize(factor_size);
    if (work.size() < work_size) work.resize(work_size);
    if (iwork.size() < n) iwork.resize(n);
    if (pivots.size() < n) pivots.resize(n);
    if (rhs.size() < n) rhs.resize(n);
  }
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

std::string number(double value) {
  return rt::print_double(value, std::chars_format::scientific, 6);
}

// A bad argument ends the run; the message is formed only then.
template <class Message>
void require(bool condition, std::string_view operation, Message message) {
  if (!condition) report(Severity::Terminal, operation, message());
}

void check_positive_order(std::string_view operation, int n) {
  require(n >= 1, operation, [&] {
    return "The order of the matrix N = " + std::to_string(n) + ", but N must be at least 1.";
  });
}

void check_order(std::string_view operation, int n, int lda, const char* lda_name) {
  check_positive_order(operation, n);
  require(lda >= n, operation, [&] {
    return "The leading dimension " + std::string(lda_name) + " = " + std::to_string(lda) +
           " must be at least the order N = " + std::to_string(n) + ".";
  });
}

// Copies the rows x cols matrix `from` (leading dimension ld_from) into `to`
// (leading dimension ld_to).
void copy_matrix(int rows, int cols, const double* from, int ld_from, double* to, int ld_to) {
  for (int j = 0; j < cols; ++j) {
    for (int i = 0; i < rows; ++i) {
      to[static_cast<std::ptrdiff_t>(j) * ld_to + i] =
          from[static_cast<std::ptrdiff_t>(j) * ld_from + i];
    }
  }
}

// The right-hand side b kept in w.rhs for the refinement (b may share storage
// with x), and x set to it for the solve in place.
void load_rhs(int n, const double* b, double* x, Workspace& w) {
  std::copy(b, b + n, w.rhs.begin());
  std::copy(w.rhs.begin(), w.rhs.begin() + n, x);
}

// LU factorisation in w.factor, then the condition estimate. A zero pivot is fatal.
void factor_general(std::string_view operation, int n, const double* a, int lda, Workspace& w) {
  copy_matrix(n, n, a, lda, w.factor.data(), n);
  int info = 0;
  const double anorm = dlange_("1", &n, &n, w.factor.data(), &n, w.work.data(), 1);
  dgetrf_(&n, &n, w.factor.data(), &n, w.pivots.data(), &info);
  if (info > 0) {
    report(Severity::Fatal, operation,
           "The input matrix is singular: the pivot U(" + std::to_string(info) + "," +
               std::to_string(info) + ") of its LU factorization is zero.");
  }
  double rcond = 0.0;
  dgecon_("1", &n, w.factor.data(), &n, &anorm, &rcond, w.work.data(), w.iwork.data(), &info, 1);
  detail::warn_if_ill_conditioned(operation, rcond, "result");
}

// Reciprocal 1-norm condition estimate of the band matrix with 1-norm anorm
// from its Cholesky factor U'U (w.factor): Hager's estimate of ||A^-1||_1
// (LAPACK dlacn2), each of its few solves a band solve in O(n kd). A zero
// estimate of the inverse gives 0.
double band_rcond(int n, int kd, int ldab, double anorm, Workspace& w) {
  double* v = w.work.data();
  double* z = v + n;
  int kase = 0;
  int isave[3] = {0, 0, 0};
  double ainvnm = 0.0;
  const int nrhs = 1;
  int info = 0;
  for (;;) {
    dlacn2_(&n, v, z, w.iwork.data(), &ainvnm, &kase, isave);
    if (kase == 0) break;
    // A is symmetric: A^-1 z and A^-T z are the same solve.
    dpbtrs_("U", &n, &kd, &nrhs, w.factor.data(), &ldab, z, &n, &info, 1);
  }
  return ainvnm != 0.0 ? (1.0 / ainvnm) / anorm : 0.0;
}

}  // namespace

namespace detail {

void warn_if_ill_conditioned(std::string_view operation, double rcond, std::string_view outcome) {
  if (!(rcond >= kIllConditioned)) {
    report(Severity::Warning, operation,
           "The matrix is too ill-conditioned. An estimate of the reciprocal of its L1 condition "
           "number is RCOND = " +
               number(rcond) + ". The " + std::string(outcome) + " might not be accurate.");
  }
}

void solve_general_dense(int n, const double* a, int lda, const double* b, int ipath, double* x) {
  Workspace& w = workspace();
  const auto nn = static_cast<std::size_t>(n);
  w.reserve(nn * nn, 4 * nn, nn);
  factor_general("DLSARG", n, a, lda, w);

  // Solution from the factors, then refined against the original matrix.
  const char* trans = ipath == 1 ? "N" : "T";
  const int nrhs = 1;
  int info = 0;
  load_rhs(n, b, x, w);
  dgetrs_(trans, &n, &nrhs, w.factor.data(), &n, w.pivots.data(), x, &n, &info, 1);
  double ferr = 0.0;
  double berr = 0.0;
  dgerfs_(trans, &n, &nrhs, a, &lda, w.factor.data(), &n, w.pivots.data(), w.rhs.data(), &n, x, &n,
          &ferr, &berr, w.work.data(), w.iwork.data(), &info, 1);
}

}  // namespace detail

void DLINRG(int n, const double* a, int lda, double* ainv, int ldainv) {
  check_order("DLINRG", n, lda, "LDA");
  check_order("DLINRG", n, ldainv, "LDAINV");
  Workspace& w = workspace();
  const auto nn = static_cast<std::size_t>(n);
  w.reserve(nn * nn, 64 * nn, nn);
  factor_general("DLINRG", n, a, lda, w);

  // Inverse from the LU factors, then into ainv (which may be a).
  int info = 0;
  const int lwork = static_cast<int>(w.work.size());
  dgetri_(&n, w.factor.data(), &n, w.pivots.data(), w.work.data(), &lwork, &info);
  copy_matrix(n, n, w.factor.data(), n, ainv, ldainv);
}

void DLSARG(int n, const double* a, int lda, const double* b, int ipath, double* x) {
  check_order("DLSARG", n, lda, "LDA");
  require(ipath == 1 || ipath == 2, "DLSARG", [&] {
    return "IPATH = " + std::to_string(ipath) +
           ", but IPATH must be 1 (solve A*X = B) or 2 (solve trans(A)*X = B).";
  });
  // A matrix of few non-zeros goes to the sparse factorisation; any other,
  // and any that it declines, to the dense one.
  if (!detail::solve_general_sparse(n, a, lda, b, ipath, x)) {
    detail::solve_general_dense(n, a, lda, b, ipath, x);
  }
}

void DLSAQS(int n, const double* a, int lda, int ncoda, const double* b, double* x) {
  check_positive_order("DLSAQS", n);
  require(ncoda >= 0, "DLSAQS", [&] {
    return "The number of codiagonals NCODA = " + std::to_string(ncoda) +
           ", but NCODA must be at least 0.";
  });
  require(lda >= ncoda + 1, "DLSAQS", [&] {
    return "The leading dimension LDA = " + std::to_string(lda) +
           " must be at least NCODA + 1 = " + std::to_string(ncoda + 1) + ".";
  });

  // Codiagonals beyond the (n - 1)-th lie outside the matrix: drop their rows
  // of the band storage (the diagonal stays in row ncoda + 1).
  const int kd = std::min(ncoda, n - 1);
  const double* band = a + (ncoda - kd);
  const int ldab = kd + 1;

  Workspace& w = workspace();
  const auto nn = static_cast<std::size_t>(n);
  w.reserve(static_cast<std::size_t>(ldab) * nn, 3 * nn, nn);
  copy_matrix(ldab, n, band, lda, w.factor.data(), ldab);

  // Cholesky factor U'U of the band, then the condition estimate.
  int info = 0;
  const double anorm = dlansb_("1", "U", &n, &kd, w.factor.data(), &ldab, w.work.data(), 1, 1);
  dpbtrf_("U", &n, &kd, w.factor.data(), &ldab, &info, 1);
  if (info > 0) {
    report(Severity::Fatal, "DLSAQS",
           "The input matrix is not positive definite: its leading minor of order " +
               std::to_string(info) + " is not positive.");
  }
  detail::warn_if_ill_conditioned("DLSAQS", band_rcond(n, kd, ldab, anorm, w), "solution");

  // Solution from the factor, then refined against the original band.
  load_rhs(n, b, x, w);
  const int nrhs = 1;
  dpbtrs_("U", &n, &kd, &nrhs, w.factor.data(), &ldab, x, &n, &info, 1);
  double ferr = 0.0;
  double berr = 0.0;
  dpbrfs_("U", &n, &kd, &nrhs, band, &lda, w.factor.data(), &ldab, w.rhs.data(), &n, x, &n, &ferr,
          &berr, w.work.data(), w.iwork.data(), &info, 1);
}

}  // namespace numlib
