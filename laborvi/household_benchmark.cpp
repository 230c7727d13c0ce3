// Cost of one call of the return function U: one hours solution by Newton's
// method with a forward-difference derivative.
#include <benchmark/benchmark.h>

#include "laborvi/household.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

// At the steady state (productivity 1, k = kp = kstar).
void BM_U_SteadyState(benchmark::State& state) {
  testing_support::calibrate_textbook_household();
  double z = 1.0, k = labor::household.kstar, kp = labor::household.kstar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(kp);
    benchmark::DoNotOptimize(labor::U(z, k, kp));
  }
}
BENCHMARK(BM_U_SteadyState);

// Away from it: a good state with capital below and investment above the
// steady state, as the value iteration meets it at the grid's edges.
void BM_U_OffSteadyState(benchmark::State& state) {
  testing_support::calibrate_textbook_household();
  double z = 1.03, k = 0.97 * labor::household.kstar, kp = 1.02 * labor::household.kstar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(kp);
    benchmark::DoNotOptimize(labor::U(z, k, kp));
  }
}
BENCHMARK(BM_U_OffSteadyState);

}  // namespace

BENCHMARK_MAIN();
