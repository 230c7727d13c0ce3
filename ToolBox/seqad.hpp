// Arithmetic sequence as a running sum, and the machine epsilon.
#pragma once

namespace toolbox {

// x(1) = first, x(i) = x(i - 1) + step for i = 2..n.
void SEQAD(double first, double step, int n, double* x);

// 2^-52, found by halving.
double DMACHEPS();

}  // namespace toolbox
