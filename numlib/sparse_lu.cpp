// The sparse path of DLSARG: the matrix's non-zeros in compressed columns,
// factorised by KLU (block triangular form, a fill-reducing ordering, then
// LU with partial pivoting), a Hager-Higham estimate of its 1-norm condition
// from the factors, and the iterative refinement of LAPACK's dgerfs with the
// products taken over the non-zeros only. Every step costs time in the
// non-zeros of the matrix and of its factors, not in n^2 (but for the one
// scan of the dense input).
#include <klu.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numlib/general_system.hpp"

namespace numlib::detail {
namespace {

// Below this order the dense factorisation costs less than the analysis.
constexpr int kSparseMinOrder = 16;
// Up to n^2 / kSparseDensity non-zeros in the matrix, and as many predicted
// in its factors, make the sparse factorisation worth it.
constexpr std::size_t kSparseDensity = 8;
// Refinement steps at most, as in dgerfs.
constexpr int kRefinementSteps = 5;

// The matrix in compressed columns: column j's rows in row[start[j]..start[j+1]).
struct CompressedColumns {
  std::vector<int> start;
  std::vector<int> row;
  std::vector<double> value;
};

// Work storage of the sparse path, grown to the largest system seen.
struct SparseWorkspace {
  CompressedColumns a;
  std::vector<double> rhs, residual, magnitude;
};

SparseWorkspace& sparse_workspace() {
  static SparseWorkspace w;
  return w;
}

// Whether the kZeroRun doubles from v on are all +0 or -0: their bits but
// the signs are zero.
constexpr std::size_t kZeroRun = 8;
bool all_zero(const double* v) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kZeroRun; ++i) bits |= std::bit_cast<std::uint64_t>(v[i]);
  return (bits << 1) == 0;
}

// The non-zeros of the n x n matrix a into `c`, in one pass over a; false
// when an entry is not finite (only a non-zero can be) or there are more than
// `limit` non-zeros.
bool compress(int n, const double* a, int lda, std::size_t limit, CompressedColumns& c) {
  const auto nn = static_cast<std::size_t>(n);
  c.start.resize(nn + 1);
  if (c.row.size() < limit) {
    c.row.resize(limit);
    c.value.resize(limit);
  }
  std::size_t k = 0;
  for (std::size_t j = 0; j < nn; ++j) {
    c.start[j] = static_cast<int>(k);
    const double* column = a + j * static_cast<std::size_t>(lda);
    for (std::size_t i = 0; i < nn; ++i) {
      // A run of kZeroRun entries that are all zeros (of either sign) is passed over at once.
      if (i % kZeroRun == 0 && i + kZeroRun <= nn && all_zero(column + i)) {
        i += kZeroRun - 1;
        continue;
      }
      const double v = column[i];
      if (v == 0.0) continue;
      if (!std::isfinite(v) || k == limit) return false;
      c.row[k] = static_cast<int>(i);
      c.value[k] = v;
      ++k;
    }
  }
  c.start[nn] = static_cast<int>(k);
  return true;
}

// r = b - op(A) x and m = |b| + |op(A)| |x|, op(A) = A (transpose false) or
// A', each sum in the order of dgemv and dgerfs over the dense matrix; the
// zeros that the dense products add change nothing.
void residual_and_magnitude(int n, const CompressedColumns& a, bool transpose, const double* b,
                            const double* x, double* r, double* m) {
  const auto nn = static_cast<std::size_t>(n);
  for (std::size_t i = 0; i < nn; ++i) {
    r[i] = b[i];
    m[i] = std::fabs(b[i]);
  }
  for (std::size_t j = 0; j < nn; ++j) {
    const auto first = static_cast<std::size_t>(a.start[j]);
    const auto last = static_cast<std::size_t>(a.start[j + 1]);
    if (!transpose) {
      // Column j of A times x(j), subtracted from every row it touches.
      const double xj = -x[j];
      const double xk = std::fabs(x[j]);
      for (std::size_t p = first; p < last; ++p) r[a.row[p]] += xj * a.value[p];
      for (std::size_t p = first; p < last; ++p) m[a.row[p]] += std::fabs(a.value[p]) * xk;
    } else {
      // Row j of A' (column j of A) times x.
      double dot = 0.0;
      double absdot = 0.0;
      for (std::size_t p = first; p < last; ++p) dot += a.value[p] * x[a.row[p]];
      for (std::size_t p = first; p < last; ++p) {
        absdot += std::fabs(a.value[p]) * std::fabs(x[a.row[p]]);
      }
      r[j] += -1.0 * dot;
      m[j] += absdot;
    }
  }
}

// Componentwise relative backward error of x, as dgerfs measures it.
double backward_error(int n, const double* r, const double* m) {
  const double safe1 = (n + 1) * DBL_MIN;
  const double safe2 = safe1 / (DBL_EPSILON / 2.0);
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const double e =
        m[i] > safe2 ? std::fabs(r[i]) / m[i] : (std::fabs(r[i]) + safe1) / (m[i] + safe1);
    if (e > s) s = e;
  }
  return s;
}

// The factorisation of one call, released on every return.
class KluFactors {
 public:
  explicit KluFactors(const CompressedColumns& a, int n) : a_(a), n_(n) {
    klu_defaults(&common_);
    common_.tol = 1.0;  // partial pivoting: the largest entry of the column
    common_.scale = 0;  // pivots on the matrix as given, as the dense path
    common_.halt_if_singular = 1;
  }
  KluFactors(const KluFactors&) = delete;
  KluFactors& operator=(const KluFactors&) = delete;
  ~KluFactors() {
    if (numeric_ != nullptr) klu_free_numeric(&numeric_, &common_);
    if (symbolic_ != nullptr) klu_free_symbolic(&symbolic_, &common_);
  }

  // Ordering, predicted fill within `limit`, and a factorisation without a
  // zero pivot; false otherwise.
  bool factor(std::size_t limit) {
    symbolic_ = klu_analyze(n_, starts(), rows(), &common_);
    if (symbolic_ == nullptr) return false;
    const double predicted =
        symbolic_->lnz + symbolic_->unz + static_cast<double>(symbolic_->nzoff);
    if (!(predicted <= static_cast<double>(limit))) return false;
    numeric_ = klu_factor(starts(), rows(), values(), symbolic_, &common_);
    return numeric_ != nullptr && common_.status == KLU_OK;
  }

  // Reciprocal of the Hager-Higham estimate of ||A||_1 ||A^-1||_1; 0 when the
  // estimate is infinite or cannot be formed.
  double rcond() {
    if (klu_condest(starts(), values(), symbolic_, numeric_, &common_) == 0) return 0.0;
    return 1.0 / common_.condest;
  }

  // op(A) z = r in place.
  void solve(bool transpose, double* r) {
    if (transpose) {
      klu_tsolve(symbolic_, numeric_, n_, 1, r, &common_);
    } else {
      klu_solve(symbolic_, numeric_, n_, 1, r, &common_);
    }
  }

 private:
  // KLU takes the arrays without const; it does not change them.
  int* starts() const { return const_cast<int*>(a_.start.data()); }
  int* rows() const { return const_cast<int*>(a_.row.data()); }
  double* values() const { return const_cast<double*>(a_.value.data()); }

  const CompressedColumns& a_;
  int n_;
  klu_common common_{};
  klu_symbolic* symbolic_ = nullptr;
  klu_numeric* numeric_ = nullptr;
};

}  // namespace

bool solve_general_sparse(int n, const double* a, int lda, const double* b, int ipath, double* x) {
  if (n < kSparseMinOrder) return false;
  const auto nn = static_cast<std::size_t>(n);
  const std::size_t limit = nn * nn / kSparseDensity;
  if (limit > static_cast<std::size_t>(INT_MAX)) return false;
  SparseWorkspace& w = sparse_workspace();
  if (!compress(n, a, lda, limit, w.a)) return false;
  KluFactors lu(w.a, n);
  if (!lu.factor(limit)) return false;
  warn_if_ill_conditioned("DLSARG", lu.rcond(), "result");

  // Solution from the factors (b kept aside: it may share storage with x).
  const bool transpose = ipath == 2;
  w.rhs.assign(b, b + nn);
  w.residual.resize(nn);
  w.magnitude.resize(nn);
  for (std::size_t i = 0; i < nn; ++i) x[i] = w.rhs[i];
  lu.solve(transpose, x);

  // Refinement as dgerfs: correct x while the backward error exceeds the
  // precision and each correction at least halves it.
  double last = 3.0;
  for (int step = 1;; ++step) {
    residual_and_magnitude(n, w.a, transpose, w.rhs.data(), x, w.residual.data(),
                           w.magnitude.data());
    const double berr = backward_error(n, w.residual.data(), w.magnitude.data());
    if (!(berr > DBL_EPSILON / 2.0 && 2.0 * berr <= last && step <= kRefinementSteps)) break;
    lu.solve(transpose, w.residual.data());
    for (std::size_t i = 0; i < nn; ++i) x[i] = x[i] + w.residual[i];
    last = berr;
  }
  return true;
}

}  // namespace numlib::detail
