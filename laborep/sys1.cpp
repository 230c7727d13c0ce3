#include "laborep/sys1.hpp"

#include <cmath>

#include "laborvi/household.hpp"

namespace laborep {

PathState path;

void SYS1(int /*m*/, int /*n*/, const double* x, double* f) {
  const labor::Household& hh = labor::household;
  const int T = path.tmax;
  const double* z = path.zpred.data();
  const double* capital = x;          // k(2..T)
  const double* hours = x + (T - 1);  // h(1..T)
  const double one_alpha = 1.0 - hh.alpha;
  const double undepreciated = 1.0 - hh.delta;
  const double discount = std::pow(hh.a, -hh.eta) * hh.beta;
  const double leisure_exponent = (1.0 - hh.eta) * hh.theta;

  // Capital at the start of period s = 1..T + 1.
  auto k = [&](int s) { return s == 1 ? path.kcur : (s == T + 1 ? hh.kstar : capital[s - 2]); };

  // Period s's terms: k(s)^(1-alpha), h(s) and consumption c(s).
  double k_pow = std::pow(k(1), one_alpha);
  double h = hours[0];
  double c = (k_pow * (std::pow(h, hh.alpha) * z[0]) + undepreciated * k(1)) - hh.a * k(2);
  for (int s = 1; s <= T; ++s) {
    double k_pow_next = 0.0, h_next = 0.0, h_pow_next = 0.0, c_next = 0.0;
    if (s < T) {
      // Consumption of the next period, from its resource constraint.
      const double k_next = k(s + 1);
      k_pow_next = std::pow(k_next, one_alpha);
      h_next = hours[s];
      h_pow_next = std::pow(h_next, hh.alpha);
      c_next = (k_pow_next * (h_pow_next * z[s]) + undepreciated * k_next) - hh.a * k(s + 2);
    }
    // Hours condition: leisure weight times consumption against wage times leisure.
    f[2 * s - 2] =
        hh.theta * c - k_pow * (std::pow(h, hh.alpha - 1.0) * ((1.0 - h) * hh.alpha * z[s - 1]));
    if (s < T) {
      // Euler equation between periods s and s + 1.
      const double marginal_return =
          undepreciated + std::pow(k(s + 1), -hh.alpha) * ((one_alpha * z[s]) * h_pow_next);
      f[2 * s - 1] =
          std::pow(c_next / c, hh.eta) * std::pow((1.0 - h) / (1.0 - h_next), leisure_exponent) -
          discount * marginal_return;
    }
    k_pow = k_pow_next;
    h = h_next;
    c = c_next;
  }
}

}  // namespace laborep
