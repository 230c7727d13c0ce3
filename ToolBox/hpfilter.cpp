#include "ToolBox/hpfilter.hpp"

#include <cstddef>
#include <vector>

#include "numlib/numlib.hpp"

namespace toolbox {

void HPFILTER(int n, const double* y, double lambda, double* cyc) {
  if (n < 1) return;
  if (n <= 2) {
    // No second difference exists: the series is its own trend.
    // y - y rather than 0, so that a NaN or an infinity gives a NaN cycle.
    for (int i = 0; i < n; ++i) cyc[i] = y[i] - y[i];
    return;
  }

  // I + lambda K'K in upper band storage, 3 x n: row 3 the diagonal, row 2
  // the first codiagonal a(j-1, j), row 1 the second codiagonal a(j-2, j).
  std::vector<double> band(3 * static_cast<std::size_t>(n));
  auto at = [&](int row, int col) -> double& {
    return band[3 * static_cast<std::size_t>(col - 1) + static_cast<std::size_t>(row - 1)];
  };
  for (int j = 1; j <= n; ++j) {
    at(1, j) = lambda;
    at(2, j) = -(lambda * 4.0);
    at(3, j) = lambda * 6.0 + 1.0;
  }
  // The first and last two rows of K'K: positions above the matrix are 0.
  at(1, 1) = 0.0;
  at(1, 2) = 0.0;
  at(2, 1) = 0.0;
  at(2, 2) = -(lambda * 2.0);
  at(2, n) = -(lambda * 2.0);
  at(3, 1) = lambda + 1.0;
  at(3, 2) = lambda * 5.0 + 1.0;
  at(3, n) = lambda + 1.0;
  at(3, n - 1) = lambda * 5.0 + 1.0;
  // Three observations: K'K = (1, -2, 1)'(1, -2, 1), whose middle diagonal
  // element is 4.
  if (n == 3) at(3, 2) = lambda * 4.0 + 1.0;

  // Trend tau into cyc, then the cycle y - tau.
  numlib::DLSAQS(n, band.data(), 3, 2, y, cyc);
  for (int i = 0; i < n; ++i) cyc[i] = y[i] - cyc[i];
}

}  // namespace toolbox
