/*
 * Draws a path of productivity states, lets capital follow the policy along it, and turns each
 * period into logged series for the moments table. CAPITALPATH must fill the whole path first,
 * because PERIODSERIES reads capital one period ahead.
 */
#include "laborvi/simulation.hpp"

#include <cstddef>

#include "ToolBox/markov.hpp"
#include "laborvi/household.hpp"

namespace laborvi {

Simulation::Simulation(int n)
    : Series(n),
      nobs(n),
      zpath(static_cast<std::size_t>(n)),
      kidx(static_cast<std::size_t>(n) + 1),
      ksim(static_cast<std::size_t>(n) + 1),
      zsim(static_cast<std::size_t>(n)) {}

int start_index(int ngrid, const double* kgrid, double kstar) {
  // The first point for which kgrid(i) <= kstar fails (NaN stops as well).
  for (int i = 1; i <= ngrid; ++i) {
    if (!(kgrid[i - 1] <= kstar)) return i;
  }
  return 0;
}

void CAPITALPATH(const Economy& economy, int zstart, Simulation& sim) {
  toolbox::MARKOVTP(sim.nobs, economy.m, economy.ptrans, zstart, sim.zpath.data());
  const std::ptrdiff_t ngrid = economy.ngrid;
  for (int t = 0; t < sim.nobs; ++t) {
    // Both stored indices count from 1: with ngrid = 21, grid index 3 in state 2 reads kpolicy[2 +
    // 1 * 21], element 23.
    const std::ptrdiff_t i = sim.kidx[t] - 1;
    const std::ptrdiff_t j = sim.zpath[t] - 1;
    // Next period's capital chosen by the policy in the current state.
    sim.kidx[t + 1] = economy.kpolicy[i + j * ngrid];
    sim.ksim[t + 1] = economy.kgrid[sim.kidx[t + 1] - 1];
    sim.zsim[t] = economy.zgrid[j];
  }
}

void PERIODSERIES(Simulation& sim, int t) {
  const std::size_t s = static_cast<std::size_t>(t) - 1;
  const double k = sim.ksim[s];
  const double kp = sim.ksim[s + 1];
  const double z = sim.zsim[s];
  double n = 0.0;
  // Consumption goes straight into csim; hours stay local until PERIODACCOUNTS stores them.
  GETCN(k, kp, z, sim.csim[s], n);
  PERIODACCOUNTS(sim, t, k, kp, z, n);
}

void SIMULATE(const Economy& economy, int zstart, double lambda, Simulation& sim) {
  CAPITALPATH(economy, zstart, sim);
  for (int t = 1; t <= sim.nobs; ++t) {
    PERIODSERIES(sim, t);
    // Logging inside the loop is harmless to later periods, which read ksim and zsim but none of
    // the five series.
    LOGPERIOD(sim, t);
  }
  ADDMOMENTS(lambda, sim);
}

}  // namespace laborvi
