/*
 * Stateless one-pass helpers over caller-supplied arrays, which widen offsets before multiplying
 * so that large ones do not overflow int.
 */
#include "numlib/vector_ops.hpp"

#include <algorithm>
#include <cstddef>

namespace numlib {

// With n below 2, returns 1 without reading x. The result counts strided elements: for incx = 3, 2
// means x[3].
int MAXINDEX(int n, const double* x, int incx) {
  // A later element wins only when strictly greater: the first of equal values.
  int best = 1;
  for (int i = 2; i <= n; ++i) {
    if (x[static_cast<std::ptrdiff_t>(i - 1) * incx] >
        x[static_cast<std::ptrdiff_t>(best - 1) * incx]) {
      best = i;
    }
  }
  return best;
}

std::vector<double> UNITMATRIX(int m) {
  // Clamped before the cast, since a negative m would become a huge size.
  const auto n = static_cast<std::size_t>(std::max(m, 0));
  std::vector<double> identity(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) identity[i * n + i] = 1.0;
  return identity;
}

std::vector<double> DIAGVECTOR(const double* a, int n, int lda) {
  std::vector<double> diagonal(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    // With lda = 3, reads a[0], a[4], a[8].
    diagonal[static_cast<std::size_t>(i)] = a[static_cast<std::ptrdiff_t>(i) * lda + i];
  }
  return diagonal;
}

}  // namespace numlib
