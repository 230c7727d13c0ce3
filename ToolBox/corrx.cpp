#include "ToolBox/corrx.hpp"

#include <cstddef>
#include <limits>
#include <vector>

#include "numlib/numlib.hpp"
#include "runtime/rtmath.hpp"

namespace toolbox {

void CORRX(int nobs, int ncol, const double* xm, double* r, int ldr) {
  if (ncol < 1) return;
  auto rij = [&](int i, int j) -> double& { return r[static_cast<std::ptrdiff_t>(j) * ldr + i]; };
  if (nobs < 2) {
    // A single observation has no sample variance.
    for (int j = 0; j < ncol; ++j) {
      for (int i = 0; i <= j; ++i) rij(i, j) = std::numeric_limits<double>::quiet_NaN();
    }
    return;
  }
  const auto rows = static_cast<std::size_t>(nobs);
  const auto cols = static_cast<std::size_t>(ncol);

  // Column means, summed from the first row down.
  std::vector<double> mean(cols);
  for (std::size_t j = 0; j < cols; ++j) {
    double sum = 0.0;
    for (std::size_t i = 0; i < rows; ++i) sum += xm[j * rows + i];
    mean[j] = sum / static_cast<double>(nobs);
  }

  // Deviations from the means.
  std::vector<double> d(rows * cols);
  for (std::size_t j = 0; j < cols; ++j) {
    for (std::size_t i = 0; i < rows; ++i) d[j * rows + i] = xm[j * rows + i] - mean[j];
  }

  // Covariances with the divisor nobs - 1, on and above the diagonal (the
  // only entries read below).
  std::vector<double> cov(cols * cols);
  const double divisor = static_cast<double>(nobs - 1);
  for (std::size_t b = 0; b < cols; ++b) {
    for (std::size_t a = 0; a <= b; ++a) {
      double q = 0.0;
      for (std::size_t k = 0; k < rows; ++k) q += d[a * rows + k] * d[b * rows + k];
      cov[b * cols + a] = q / divisor;
    }
  }

  // Standard deviations on the diagonal, correlations above it.
  std::vector<double> sd = numlib::DIAGVECTOR(cov.data(), ncol, ncol);
  for (double& s : sd) s = rt::sqrt(s);
  for (int j = 0; j < ncol; ++j) rij(j, j) = sd[static_cast<std::size_t>(j)];
  for (int i = 0; i < ncol; ++i) {
    for (int j = i + 1; j < ncol; ++j) {
      rij(i, j) = cov[static_cast<std::size_t>(j) * cols + static_cast<std::size_t>(i)] /
                  (sd[static_cast<std::size_t>(i)] * sd[static_cast<std::size_t>(j)]);
    }
  }
}

}  // namespace toolbox
