// The steady-state capital of a productivity level and Laborvi's initial
// value function.
#pragma once

namespace laborvi {

// Steady-state capital at productivity level z: the capital at which hours
// nstar and productivity z give the steady-state output/capital ratio,
// (z^(1/alpha) nstar) knratio, knratio = ykratio^(-1/alpha); kstar at z = 1.
double kss(double z);

// vinit (ngrid x m, column-major): every row is the value v of keeping
// capital at each state's steady state forever,
//   v = u + betatilde P v,  u(j) = U(z_j, kss(z_j), kss(z_j)),  betatilde = a^(1 - eta) beta,
// computed as u (I - betatilde P')^-1 with the library's inverse. U is
// called for every grid point and state.
void INITIALVALUES(int ngrid, int m, double betatilde, const double* zgrid, const double* ptrans,
                   double* vinit);

}  // namespace laborvi
