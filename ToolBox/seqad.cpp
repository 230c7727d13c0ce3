#include "ToolBox/seqad.hpp"

namespace toolbox {

void SEQAD(double first, double step, int n, double* x) {
  // An empty or negative count writes nothing.
  if (n < 1) return;
  x[0] = first;
  for (int i = 1; i < n; ++i) x[i] = x[i - 1] + step;  // running sum, not first + i * step
}

double DMACHEPS() {
  double e = 1.0;
  while (1.0 + e > 1.0) e = e * 0.5;
  return 2.0 * e;
}

}  // namespace toolbox
