#include "laborep/sys1.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "laborvi/household.hpp"

namespace laborep {

PathState path;

void SETHORIZON(std::int32_t tmax) {
  path.tmax = tmax;
  path.zpred.resize(static_cast<std::size_t>(tmax));
}

void PLANPRODUCTIVITY(double z1, double rho) {
  double* const zpred = path.zpred.data();
  zpred[0] = z1;
  for (std::int32_t i = 1; i < path.tmax; ++i) zpred[i] = std::pow(zpred[i - 1], rho);
}

double CAPITALBOUND(double zmax) {
  const laborvi::Household& h = laborvi::household;
  return std::pow(h.delta / zmax, -(1.0 / h.alpha));
}

void STARTBOX(double kupper, double* x0, double* bounds) {
  const laborvi::Household& h = laborvi::household;
  const std::int32_t nvar = 2 * path.tmax - 1;
  for (std::int32_t i = 0; i < path.tmax - 1; ++i) {
    x0[i] = h.kstar;
    bounds[i] = 0.0;
    bounds[nvar + i] = kupper;
  }
  for (std::int32_t i = path.tmax - 1; i < nvar; ++i) {
    x0[i] = h.nstar;
    bounds[i] = 0.0;
    bounds[nvar + i] = 1.0;
  }
}

namespace {

// The last power computed at one place of the equations. The Jacobian's
// difference points move one variable at a time, so most powers recur with
// the same base and exponent; a recurring power is taken from here. The
// match is on bit patterns, so the result is the one std::pow gives.
struct PowerMemo {
  std::uint64_t base = 0, exponent = 0;
  double value = 0.0;
  bool valid = false;
};

inline double power(PowerMemo& memo, double base, double exponent) {
  const auto b = std::bit_cast<std::uint64_t>(base);
  const auto e = std::bit_cast<std::uint64_t>(exponent);
  if (!memo.valid || memo.base != b || memo.exponent != e) {
    memo = {b, e, std::pow(base, exponent), true};
  }
  return memo.value;
}

// Places per period s: k(s)^(1-alpha), h(s)^alpha, h(s)^(alpha-1),
// k(s+1)^-alpha, the consumption ratio and the leisure ratio of Euler s.
constexpr std::size_t kPowersPerPeriod = 6;
std::vector<PowerMemo> memos;  // sized once per horizon
PowerMemo discount_memo;

}  // namespace

void SYS1(int /*m*/, int /*n*/, const double* x, double* f) {
  const laborvi::Household& hh = laborvi::household;
  const int T = path.tmax;
  if (memos.size() != kPowersPerPeriod * static_cast<std::size_t>(T)) {
    memos.assign(kPowersPerPeriod * static_cast<std::size_t>(T), PowerMemo{});
  }
  const double* z = path.zpred.data();
  const double* capital = x;          // k(2..T)
  const double* hours = x + (T - 1);  // h(1..T)
  const double one_alpha = 1.0 - hh.alpha;
  const double undepreciated = 1.0 - hh.delta;
  const double discount = power(discount_memo, hh.a, -hh.eta) * hh.beta;
  const double leisure_exponent = (1.0 - hh.eta) * hh.theta;

  // Capital at the start of period s = 1..T + 1.
  auto k = [&](int s) { return s == 1 ? path.kcur : (s == T + 1 ? hh.kstar : capital[s - 2]); };
  auto memo = [&](int s, std::size_t place) -> PowerMemo& {
    return memos[kPowersPerPeriod * static_cast<std::size_t>(s - 1) + place];
  };

  // Period s's terms: k(s)^(1-alpha), h(s) and consumption c(s).
  double k_pow = power(memo(1, 0), k(1), one_alpha);
  double h = hours[0];
  double c = (k_pow * (power(memo(1, 1), h, hh.alpha) * z[0]) + undepreciated * k(1)) - hh.a * k(2);
  for (int s = 1; s <= T; ++s) {
    double k_pow_next = 0.0, h_next = 0.0, h_pow_next = 0.0, c_next = 0.0;
    if (s < T) {
      // Consumption of the next period, from its resource constraint.
      const double k_next = k(s + 1);
      k_pow_next = power(memo(s + 1, 0), k_next, one_alpha);
      h_next = hours[s];
      h_pow_next = power(memo(s + 1, 1), h_next, hh.alpha);
      c_next = (k_pow_next * (h_pow_next * z[s]) + undepreciated * k_next) - hh.a * k(s + 2);
    }
    // Hours condition: leisure weight times consumption against wage times leisure.
    f[2 * s - 2] = hh.theta * c - k_pow * (power(memo(s, 2), h, hh.alpha - 1.0) *
                                           ((1.0 - h) * hh.alpha * z[s - 1]));
    if (s < T) {
      // Euler equation between periods s and s + 1.
      const double marginal_return = undepreciated + power(memo(s, 3), k(s + 1), -hh.alpha) *
                                                         ((one_alpha * z[s]) * h_pow_next);
      f[2 * s - 1] = power(memo(s, 4), c_next / c, hh.eta) *
                         power(memo(s, 5), (1.0 - h) / (1.0 - h_next), leisure_exponent) -
                     discount * marginal_return;
    }
    k_pow = k_pow_next;
    h = h_next;
    c = c_next;
  }
}

}  // namespace laborep
