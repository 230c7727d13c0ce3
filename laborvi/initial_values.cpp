#include "laborvi/initial_values.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include "laborvi/household.hpp"
#include "solver/staying_values.hpp"

namespace laborvi {

double kss(double z) {
  const Household& h = household;
  return (std::pow(z, 1.0 / h.alpha) * h.nstar) * h.knratio;
}

void INITIALVALUES(int ngrid, int m, double betatilde, const double* zgrid, const double* ptrans,
                   double* vinit) {
  const auto ng = static_cast<std::size_t>(ngrid);
  const auto mm = static_cast<std::size_t>(m);

  // Utility of staying at each state's steady state, for every grid point.
  std::vector<double> kstates(mm);
  for (std::size_t j = 0; j < mm; ++j) kstates[j] = kss(zgrid[j]);
  for (std::size_t i = 0; i < ng; ++i) {
    for (std::size_t j = 0; j < mm; ++j) vinit[i + j * ng] = U(zgrid[j], kstates[j], kstates[j]);
  }

  // Each row: the value of staying there forever.
  solver::staying_values(ngrid, m, betatilde, ptrans, vinit);
}

}  // namespace laborvi
