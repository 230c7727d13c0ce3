// Value iteration on a capital grid and a Markov chain (to be implemented).
#pragma once

#include <cstdint>

namespace solver {

// Value-iteration settings shared by a main routine and SOLVEVI.
struct VIControl {
  double epsilon = 0.0;
  std::int32_t stopafter = 0;
};
extern VIControl vicontrol;

// template <class Ufun>
// void SOLVEVI(Ufun&& ufun, double beta, const double* kgrid, const double* zgrid,
//              const double* ptrans, int ngrid, int m, const double* vinit, int* kpolicy);

}  // namespace solver
