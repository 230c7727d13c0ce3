// Cost of one hours solution (FIXPMN on the hours condition GETN) and of one
// call of the return function U, which makes one such solution.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "ToolBox/fixpmn.hpp"
#include "laborvi/household.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

// FIXPMN alone on a spread of states around the steady state, as the value
// iteration visits them: nanoseconds per solve.
void BM_FIXPMN_Hours(benchmark::State& state) {
  testing_support::calibrate_textbook_household();
  const double kstar = laborvi::household.kstar;
  const double bounds[2] = {0.0, 1.0};
  const double zs[] = {0.97, 1.0, 1.03};
  const double ks[] = {0.8, 0.9, 1.0, 1.1, 1.2};
  std::size_t i = 0;
  double n = 0.0;
  for (auto _ : state) {
    laborvi::set_hours_state(zs[i % 3], ks[i % 5] * kstar, kstar);
    toolbox::FIXPMN(laborvi::household.nstar, bounds, laborvi::GETN, n);
    benchmark::DoNotOptimize(n);
    ++i;
  }
}
BENCHMARK(BM_FIXPMN_Hours);

// At the steady state (productivity 1, k = kp = kstar).
void BM_U_SteadyState(benchmark::State& state) {
  testing_support::calibrate_textbook_household();
  double z = 1.0, k = laborvi::household.kstar, kp = laborvi::household.kstar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(kp);
    benchmark::DoNotOptimize(laborvi::U(z, k, kp));
  }
}
BENCHMARK(BM_U_SteadyState);

// Away from it: a good state with capital below and investment above the
// steady state, as the value iteration meets it at the grid's edges.
void BM_U_OffSteadyState(benchmark::State& state) {
  testing_support::calibrate_textbook_household();
  double z = 1.03, k = 0.97 * laborvi::household.kstar, kp = 1.02 * laborvi::household.kstar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(kp);
    benchmark::DoNotOptimize(laborvi::U(z, k, kp));
  }
}
BENCHMARK(BM_U_OffSteadyState);

}  // namespace

BENCHMARK_MAIN();
