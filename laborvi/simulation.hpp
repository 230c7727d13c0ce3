// Laborvi's simulation: paths of productivity states drawn from the Markov
// chain, capital following the value-iteration policy on the grid, and the
// five series whose logarithms enter the moments table.
#pragma once

#include <cstdint>
#include <vector>

#include "laborvi/series.hpp"

namespace laborvi {

// The economy the simulation runs in: the chain, the grid and the policy
// kpolicy(i, j) (ngrid x m, column-major, grid indices from 1).
struct Economy {
  int m = 0;
  int ngrid = 0;
  const double* zgrid = nullptr;   // m productivity levels
  const double* ptrans = nullptr;  // m x m, row = current state
  const double* kgrid = nullptr;   // ngrid capital stocks, ascending
  const std::int32_t* kpolicy = nullptr;
};

// The arrays of one simulation, the five series among them, allocated once
// per run and overwritten by every simulation. Index t from 1 in the maths
// is element t - 1 here.
struct Simulation : Series {
  explicit Simulation(int nobs);
  int nobs;
  std::vector<std::int32_t> zpath;  // nobs state indices, from 1
  std::vector<std::int32_t> kidx;   // nobs + 1 grid indices, from 1
  std::vector<double> ksim;         // nobs + 1: kgrid(kidx(t))
  std::vector<double> zsim;         // nobs
};

// Index (from 1) of the first grid point strictly above kstar; 0 when no
// point of the grid lies above it.
int start_index(int ngrid, const double* kgrid, double kstar);

// State of every path's first period: m / 2 + 1, the middle (upper middle)
// state.
inline int start_state(int m) { return m / 2 + 1; }

// MARKOVTP from zstart, then capital on the grid:
// kidx(t + 1) = kpolicy(kidx(t), zpath(t)), ksim = kgrid(kidx), zsim = zgrid(zpath).
// kidx(1) and ksim(1) must be set.
void CAPITALPATH(const Economy& economy, int zstart, Simulation& sim);

// The levels of period t (from 1): GETCN gives consumption and hours, then
// PERIODACCOUNTS output, investment a kp - (1 - delta) k and the real wage.
void PERIODSERIES(Simulation& sim, int t);

// One simulation: the path, each period's series and logarithms, and the
// statistics added to the moments table.
void SIMULATE(const Economy& economy, int zstart, double lambda, Simulation& sim);

}  // namespace laborvi
