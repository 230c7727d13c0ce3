// Markov chain of an AR(1) process, and paths drawn from a Markov chain.
#pragma once

namespace toolbox {

// Discretises z' = rho z + e, e ~ N(0, sigma^2), into n equally spaced states
// z (n doubles) spanning +-size unconditional standard deviations, and the
// n x n transition matrix p (column by column; p(i, j) = Prob(j | i)).
// Requires |rho| < 1, sigma > 0, size >= 0. A chain of one state is z = 0,
// p = 1; n < 1 writes nothing.
void MARKOVAR(double size, int n, double rho, double sigma, double* z, double* p);

// A path of t state indices (from 1) drawn with the transition matrix p,
// starting in state i0; takes t uniform numbers from the generator.
void MARKOVTP(int t, int n, const double* p, int i0, int* path);

// The state that follows state i (1..n) for the uniform draw r, c the
// left-to-right cumulative sums of row i: state 1 when r <= c(1); otherwise
// the last j >= 2 with c(j-1) < r <= c(j); state n when no interval holds r.
int markov_next_state(int n, const double* p, int i, double r);

}  // namespace toolbox
