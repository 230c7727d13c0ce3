#include "ToolBox/markov.hpp"

#include <cstddef>
#include <vector>

#include "ToolBox/seqad.hpp"
#include "numlib/numlib.hpp"
#include "runtime/rtmath.hpp"

namespace toolbox {
namespace {

// p(i, j) of an n x n matrix stored column by column, indices from 1.
inline std::size_t at(int n, int i, int j) {
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n) +
         static_cast<std::size_t>(i - 1);
}

}  // namespace

void MARKOVAR(double size, int n, double rho, double sigma, double* z, double* p) {
  if (n < 1) return;
  if (n == 1) {
    // One state: the process at its mean, staying there.
    z[0] = 0.0;
    p[0] = 1.0;
    return;
  }

  // Equally spaced states over +-size unconditional standard deviations.
  const double s = rt::sqrt(sigma * sigma / (1.0 - rho * rho));
  const double h = s * size;
  const double d = (h * 2.0) / static_cast<double>(n - 1);
  SEQAD(-h, d, n, z);

  // Row i: probability that next period's value falls into each state's
  // interval z(j) -+ w, given the current state z(i).
  for (int i = 1; i <= n; ++i) {
    const double mean = rho * z[i - 1];
    double w = (z[1] - z[0]) / 2.0;
    p[at(n, i, 1)] = numlib::DNORDF(((z[0] - mean) + w) / sigma);
    for (int j = 2; j <= n - 1; ++j) {
      w = (z[j - 1] - z[j - 2]) / 2.0;
      p[at(n, i, j)] = numlib::DNORDF(((z[j - 1] - mean) + w) / sigma) -
                       numlib::DNORDF(((z[j - 1] - mean) - w) / sigma);
    }
    // The top state takes the rest, so the row sums to 1 from left to right.
    double sum = 0.0;
    for (int j = 1; j <= n - 1; ++j) sum += p[at(n, i, j)];
    p[at(n, i, n)] = 1.0 - sum;
  }
}

int markov_next_state(int n, const double* p, int i, double r) {
  if (r <= p[at(n, i, 1)]) return 1;
  int next = n;  // no interval holds r: the top state takes the rest
  double below = p[at(n, i, 1)];
  for (int j = 2; j <= n; ++j) {
    const double upto = below + p[at(n, i, j)];
    if (below < r && r <= upto) {
      next = j;
    }
    below = upto;
  }
  return next;
}

void MARKOVTP(int t, int n, const double* p, int i0, int* path) {
  // One uniform number per period; the last one is drawn but not used.
  std::vector<double> r(static_cast<std::size_t>(t > 0 ? t : 0));
  numlib::DRNUN(t, r.data());
  path[0] = i0;
  for (int s = 1; s <= t - 1; ++s) {
    const int i = path[s - 1];
    // From a state that does not exist the path stays where it is.
    path[s] =
        (i >= 1 && i <= n) ? markov_next_state(n, p, i, r[static_cast<std::size_t>(s - 1)]) : i;
  }
}

}  // namespace toolbox
