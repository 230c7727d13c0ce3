// Value iteration on a capital grid and a Markov chain.
//
// SOLVEVI solves the Bellman equation
//   v(i, j) = max_q  ufun(z_j, k_i, k_q) + beta * sum_l P(j, l) v(q, l)
// by value iteration and returns the policy q*(i, j) as grid indices from 1.
// The maximisation is a halving search that starts at the previous grid
// point's choice; it assumes a policy that does not decrease along the grid
// and a single-peaked right-hand side. Progress goes to rows 2-5 and 7 of the
// output window on unit 10.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "numlib/numlib.hpp"

namespace solver {

// Value-iteration settings shared by a main routine and SOLVEVI.
struct VIControl {
  double epsilon = 0.0;
  std::int32_t stopafter = 0;
};
extern VIControl vicontrol;

namespace detail {

inline constexpr int kMaxIterations = 1000;  // so at most 999 sweeps
// The default tolerance factor: the single-precision 0.01, widened.
inline constexpr double kDefaultEpsilon = static_cast<double>(0.01f);
inline constexpr std::int32_t kDefaultStopAfter = 30;

// Work storage of one call, taken once on entry.
struct VIWork {
  std::vector<double> vold, vnew;   // value function of the previous and the current sweep
  std::vector<double> bev;          // beta * E[vold(q, .) | j], ngrid x m, formed per sweep
  std::vector<int> polold, polnew;  // policy of the previous and the current sweep
};

// All work storage for ngrid x m; when it cannot be obtained, a fatal error
// that names the sizes.
VIWork allocate_work(int ngrid, int m);

// Output window rows.
void write_heading();
void write_progress(int iter, std::int64_t nchanged, double crit, int nunchanged);
void write_closing(bool iteration_limit, bool hits_lower, bool hits_upper);

// bev(q, j) = beta * s with s = ((0 + P(j,1) v(q,1)) + P(j,2) v(q,2)) + ... + P(j,m) v(q,m):
// the discounted expected value of moving to grid point q from state j, summed
// in ascending l exactly as each evaluation of the right-hand side would.
inline void discounted_expectations(double beta, const double* ptrans, int ngrid, int m,
                                    const double* vold, double* bev) {
  const auto n = static_cast<std::ptrdiff_t>(ngrid);
  for (std::ptrdiff_t j = 0; j < m; ++j) {
    double* column = bev + j * n;
    for (std::ptrdiff_t q = 0; q < n; ++q) {
      double s = 0.0;
      for (std::ptrdiff_t l = 0; l < m; ++l) s = s + ptrans[j + l * m] * vold[q + l * n];
      column[q] = beta * s;
    }
  }
}

// One sweep: for every state j and grid point i, the best next-period index
// that the halving search reaches, and its value. `bev` is the table above.
template <class Ufun>
void sweep(Ufun& ufun, const double* kgrid, const double* zgrid, int ngrid, int m,
           const double* bev, double* vnew, int* polnew) {
  const auto n = static_cast<std::ptrdiff_t>(ngrid);
  for (std::ptrdiff_t j = 0; j < m; ++j) {
    const double& z = zgrid[j];
    const double* ev = bev + j * n;
    int istart = 1;  // the policy does not decrease along the grid
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      const double& k = kgrid[i];
      // Return of the choice q today plus the discounted expected value tomorrow.
      const auto rhs = [&](int q) -> double {
        const double u = ufun(z, k, kgrid[q - 1]);
        return u + ev[q - 1];
      };
      // Halve [low, high] toward the peak; ties move the interval down.
      int low = istart;
      int high = ngrid;
      while (high - low > 2) {
        const int mid = low + (high - low) / 2;
        const double at_mid = rhs(mid);
        const double above_mid = rhs(mid + 1);
        if (above_mid > at_mid) {
          low = mid;
        } else {
          high = mid + 1;
        }
      }
      // The best of low, low + 1 and high; the first of equal values wins.
      double cand[3];
      cand[0] = rhs(low);
      cand[1] = high > low ? rhs(low + 1) : cand[0];
      cand[2] = rhs(high);
      const int best = numlib::MAXINDEX(3, cand, 1);
      vnew[i + j * n] = cand[best - 1];
      polnew[i + j * n] = low + best - 1;
      istart = polnew[i + j * n];
    }
  }
}

}  // namespace detail

// Solves the Bellman equation for the return function ufun(z, k, kp) on the
// grid kgrid(1..ngrid) and the chain zgrid(1..m), ptrans (m x m, column by
// column, ptrans(j,l) = Prob(l next | j now)), starting from vinit (ngrid x m,
// only read). Stops when the policy has not changed for vicontrol.stopafter
// sweeps, when max |v_new - v_old| <= (1 - beta) * vicontrol.epsilon, or after
// 999 sweeps; a zero epsilon or stopafter is replaced by its default (0.01f,
// 30) in place. Writes kpolicy(i, j) (ngrid x m, indices from 1): the last
// sweep's policy, the identity when no sweep was made.
//
// Requires ngrid >= 1, m >= 1 and the output window open on unit 10. ufun is
// called on this thread, once per evaluation of the right-hand side, in the
// order of the search, with references to the caller's array elements.
template <class Ufun>
void SOLVEVI(Ufun&& ufun, double beta, const double* kgrid, const double* zgrid,
             const double* ptrans, int ngrid, int m, const double* vinit, int* kpolicy) {
  detail::VIWork work = detail::allocate_work(ngrid, m);
  const std::size_t entries = work.vold.size();

  // Set-up: defaults in place, the tolerance on the value function.
  if (vicontrol.epsilon == 0.0) vicontrol.epsilon = detail::kDefaultEpsilon;
  if (vicontrol.stopafter == 0) vicontrol.stopafter = detail::kDefaultStopAfter;
  const double tol = (1.0 - beta) * vicontrol.epsilon;
  int nunchanged = 0;
  detail::write_heading();

  // Start from the identity policy and the caller's value function.
  for (std::size_t e = 0; e < entries; ++e) {
    work.polold[e] = static_cast<int>(e % static_cast<std::size_t>(ngrid)) + 1;
  }
  std::copy(vinit, vinit + entries, work.vold.begin());
  double crit = 1.0;
  int iter = 1;

  // crit > tol is false when either is not a number: the loop stops then too.
  while (nunchanged < vicontrol.stopafter && iter < detail::kMaxIterations && crit > tol) {
    detail::discounted_expectations(beta, ptrans, ngrid, m, work.vold.data(), work.bev.data());
    detail::sweep(ufun, kgrid, zgrid, ngrid, m, work.bev.data(), work.vnew.data(),
                  work.polnew.data());

    // Policy changes, and the run of sweeps without one.
    std::int64_t nchanged = 0;
    for (std::size_t e = 0; e < entries; ++e) nchanged += work.polnew[e] != work.polold[e];
    nunchanged = nchanged == 0 ? nunchanged + 1 : 0;

    // Largest change of the value function; an entry that is not a number is
    // passed over unless it is the first.
    crit = entries > 0 ? std::fabs(work.vnew[0] - work.vold[0]) : 0.0;
    for (std::size_t e = 1; e < entries; ++e) {
      const double change = std::fabs(work.vnew[e] - work.vold[e]);
      if (change > crit) crit = change;
    }

    detail::write_progress(iter, nchanged, crit, nunchanged);
    std::swap(work.vold, work.vnew);
    std::swap(work.polold, work.polnew);
    ++iter;
  }

  // Closing: the iteration limit and policies at the ends of the grid.
  const auto [lowest, highest] = std::minmax_element(work.polold.begin(), work.polold.end());
  const bool any = entries > 0;
  detail::write_closing(iter >= detail::kMaxIterations, any && *lowest == 1,
                        any && *highest == ngrid);
  std::copy(work.polold.begin(), work.polold.end(), kpolicy);
}

}  // namespace solver
