// The initial value function of the value iteration: the value of keeping
// capital at each state's steady state forever.
#pragma once

namespace solver {

// On entry every row of vinit (ngrid x m, column-major) holds u, u(j) the
// one-period return of staying at state j's steady state. On return every row
// is the v that solves v = u + beta P v, computed as u (I - beta P')^-1:
// bmat = I - beta P' column by column, DLINRG's inverse, and each element of
// the product the sum over ascending l from 0.0, formed in a temporary.
void staying_values(int ngrid, int m, double beta, const double* ptrans, double* vinit);

}  // namespace solver
