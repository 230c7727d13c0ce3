// FIXPMN on the hours condition of the labour model: nanoseconds per solve.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ToolBox/fixpmn.hpp"

namespace {

// Calibration of the labour model and the state of one hours solution.
struct Household {
  double a = 1.005, alpha = 0.64, eta = 2.0, delta = 0.025, beta = 0.99, nstar = 0.33;
  double theta = 0.0, kstar = 0.0;
  double zcur = 1.0, kcur = 0.0, kpcur = 0.0;

  Household() {
    const double ykratio = (std::pow(a, eta) - (1.0 - delta) * beta) / ((1.0 - alpha) * beta);
    const double ckratio = ((1.0 - delta) - a) + ykratio;
    const double ycratio = ykratio / ckratio;
    theta = ((1.0 - nstar) * (ycratio * alpha)) / nstar;
    kstar = std::pow(ykratio, -(1.0 / alpha)) * nstar;
  }
};

Household household;

// Residual of the hours condition theta c = (1 - n) w at the current state.
void GETN(int /*nvar*/, const double* x, double* f) {
  const Household& h = household;
  const double kpow = std::pow(h.kcur, 1.0 - h.alpha);
  const double c =
      (kpow * (h.zcur * std::pow(x[0], h.alpha)) + (1.0 - h.delta) * h.kcur) - h.a * h.kpcur;
  f[0] = h.theta * c - kpow * (std::pow(x[0], h.alpha - 1.0) * ((1.0 - x[0]) * h.alpha * h.zcur));
}

void BM_FixpmnHours(benchmark::State& state) {
  const double bounds[2] = {0.0, 1.0};
  // A spread of states around the steady state, as the value iteration visits them.
  const double zs[] = {0.97, 1.0, 1.03};
  const double ks[] = {0.8, 0.9, 1.0, 1.1, 1.2};
  std::size_t i = 0;
  double n = 0.0;
  for (auto _ : state) {
    household.zcur = zs[i % 3];
    household.kcur = ks[i % 5] * household.kstar;
    household.kpcur = household.kstar;
    toolbox::FIXPMN(household.nstar, bounds, GETN, n);
    benchmark::DoNotOptimize(n);
    ++i;
  }
}
BENCHMARK(BM_FixpmnHours)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
