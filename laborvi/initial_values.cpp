#include "laborvi/initial_values.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include "laborvi/household.hpp"
#include "numlib/numlib.hpp"

namespace laborvi {

double kss(double z) {
  const labor::Household& h = labor::household;
  return (std::pow(z, 1.0 / h.alpha) * h.nstar) * std::pow(h.ykratio, -(1.0 / h.alpha));
}

void INITIALVALUES(int ngrid, int m, const double* zgrid, const double* ptrans, double* vinit) {
  const labor::Household& h = labor::household;
  const std::size_t ng = static_cast<std::size_t>(ngrid);
  const std::size_t mm = static_cast<std::size_t>(m);

  // Utility of staying at each state's steady state, for every grid point.
  for (std::size_t i = 0; i < ng; ++i) {
    for (std::size_t j = 0; j < mm; ++j) {
      const double k = kss(zgrid[j]);
      vinit[i + j * ng] = labor::U(zgrid[j], k, k);
    }
  }

  // bmat = I - betatilde ptrans', then its inverse.
  const std::vector<double> identity = numlib::UNITMATRIX(m);
  std::vector<double> bmat(mm * mm);
  for (std::size_t c = 0; c < mm; ++c) {
    for (std::size_t r = 0; r < mm; ++r) {
      bmat[r + c * mm] =
          identity[r + c * mm] - (std::pow(h.a, 1.0 - h.eta) * h.beta) * ptrans[c + r * mm];
    }
  }
  numlib::DLINRG(m, bmat.data(), m, bmat.data(), m);

  // vinit = vinit bmat, each sum in ascending l, through a temporary.
  std::vector<double> product(ng * mm);
  for (std::size_t i = 0; i < ng; ++i) {
    for (std::size_t j = 0; j < mm; ++j) {
      double s = 0.0;
      for (std::size_t l = 0; l < mm; ++l) s = s + vinit[i + l * ng] * bmat[l + j * mm];
      product[i + j * ng] = s;
    }
  }
  for (std::size_t e = 0; e < ng * mm; ++e) vinit[e] = product[e];
}

}  // namespace laborvi
