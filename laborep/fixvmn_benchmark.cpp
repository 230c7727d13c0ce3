// Time of one period's solve: FIXVMN on the path equations from the warm
// start, tmax = 60, at the example calibration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "laborep/fixvmn.hpp"
#include "laborep/sys1.hpp"
#include "laborvi/household.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

void BM_OnePeriodSolve(benchmark::State& state) {
  const int T = static_cast<int>(state.range(0));
  const int n = 2 * T - 1;
  testing_support::calibrate_textbook_household();
  const double rho = 0.9;

  // Period 1 of a path after a shock of one standard deviation, solved from
  // the steady state; its solution is the warm start of period 2.
  laborep::path.tmax = T;
  laborep::path.zpred.resize(static_cast<std::size_t>(T));
  laborep::path.kcur = labor::household.kstar;
  std::vector<double> x0(static_cast<std::size_t>(n)), bounds(2 * static_cast<std::size_t>(n));
  laborep::STARTBOX(laborep::CAPITALBOUND(1.02), x0.data(), bounds.data());
  std::vector<double> xsol(static_cast<std::size_t>(n));
  long evaluations = 0;
  auto sys1 = [&evaluations](int m, int nv, const double* x, double* f) {
    ++evaluations;
    laborep::SYS1(m, nv, x, f);
  };
  const double z1 = std::exp(0.0072);
  laborep::PLANPRODUCTIVITY(z1, rho);
  laborep::FIXVMN(n, x0.data(), bounds.data(), sys1, xsol.data());
  // Period 2: next capital from period 1, productivity z1^rho times a second shock.
  laborep::path.kcur = xsol[0];
  laborep::PLANPRODUCTIVITY(std::pow(z1, rho) * std::exp(0.0072), rho);
  x0 = xsol;

  evaluations = 0;
  long solves = 0;
  for (auto _ : state) {
    laborep::FIXVMN(n, x0.data(), bounds.data(), sys1, xsol.data());
    benchmark::DoNotOptimize(xsol.data());
    ++solves;
  }
  state.counters["newton_steps"] =
      static_cast<double>(evaluations) / static_cast<double>(solves * (n + 2));
  state.counters["equations"] = n;
}
BENCHMARK(BM_OnePeriodSolve)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
