#include "solver/staying_values.hpp"

#include <cstddef>
#include <vector>

#include "numlib/numlib.hpp"

namespace solver {

void staying_values(int ngrid, int m, double beta, const double* ptrans, double* vinit) {
  const auto ng = static_cast<std::size_t>(ngrid);
  const auto mm = static_cast<std::size_t>(m);

  // bmat = (I - beta P')^-1; row r of I - beta P' takes column r of P.
  const std::vector<double> identity = numlib::UNITMATRIX(m);
  std::vector<double> bmat(mm * mm);
  for (std::size_t c = 0; c < mm; ++c) {
    for (std::size_t r = 0; r < mm; ++r)
      bmat[r + c * mm] = identity[r + c * mm] - beta * ptrans[c + r * mm];
  }
  numlib::DLINRG(m, bmat.data(), m, bmat.data(), m);

  // vinit = vinit bmat: the expected discounted return of staying forever.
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

}  // namespace solver
