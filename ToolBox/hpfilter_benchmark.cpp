// Time of the Hodrick-Prescott filter against the length of the series, from
// 10^3 to 10^6 observations at lambda = 1600, with its fit to O(n).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "ToolBox/hpfilter.hpp"

namespace {

void BM_HPFILTER(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  std::vector<double> y(static_cast<std::size_t>(n)), cyc(y.size());
  // A logged series with trend and cycle, as the labour programs filter.
  for (int i = 0; i < n; ++i) {
    y[static_cast<std::size_t>(i)] =
        0.004 * i + 0.02 * std::sin(0.2 * i) + 0.01 * std::cos(1.3 * i);
  }
  for (auto _ : state) {
    toolbox::HPFILTER(n, y.data(), 1600.0, cyc.data());
    benchmark::DoNotOptimize(cyc.data());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_HPFILTER)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
