// Time of one period's solve: FIXVMN on the path equations from the warm
// start, tmax = 60 and 200, at the example calibration; and of the linear
// solve of one Newton step at tmax = 200 (n = 399), DLSARG on the path
// equations' Jacobian against the dense factorisation of the same matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "laborep/fixvmn.hpp"
#include "laborep/sys1.hpp"
#include "laborvi/household.hpp"
#include "numlib/general_system.hpp"
#include "numlib/numlib.hpp"
#include "tests/support/textbook_household.hpp"

namespace {

void BM_OnePeriodSolve(benchmark::State& state) {
  const int T = static_cast<int>(state.range(0));
  const int n = 2 * T - 1;
  testing_support::calibrate_textbook_household();
  const double rho = 0.9;

  // Period 1 of a path after a shock of one standard deviation, solved from
  // the steady state; its solution is the warm start of period 2.
  laborep::SETHORIZON(T);
  laborep::path.kcur = laborvi::household.kstar;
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
BENCHMARK(BM_OnePeriodSolve)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);

// The Jacobian of the first Newton step after a shock of one standard
// deviation, from the steady state, and its right-hand side -f.
struct NewtonSystem {
  int n = 0;
  std::vector<double> jac, rhs;
};

NewtonSystem first_newton_system(int T) {
  testing_support::calibrate_textbook_household();
  NewtonSystem s;
  s.n = 2 * T - 1;
  const auto size = static_cast<std::size_t>(s.n);
  laborep::SETHORIZON(T);
  laborep::path.kcur = laborvi::household.kstar;
  laborep::PLANPRODUCTIVITY(std::exp(0.0072), 0.9);
  std::vector<double> x(size), bounds(2 * size), f(size), ones(size, 1.0);
  laborep::STARTBOX(laborep::CAPITALBOUND(1.02), x.data(), bounds.data());
  laborep::SYS1(s.n, s.n, x.data(), f.data());
  s.jac.resize(size * size);
  numlib::DFDJAC(laborep::SYS1, s.n, s.n, x.data(), ones.data(), f.data(), 0.0, s.jac.data(), s.n);
  s.rhs.resize(size);
  for (std::size_t i = 0; i < size; ++i) s.rhs[i] = -f[i];
  return s;
}

template <void (*Solve)(int, const double*, int, const double*, int, double*)>
void BM_NewtonStepSolve(benchmark::State& state) {
  const NewtonSystem s = first_newton_system(static_cast<int>(state.range(0)));
  std::vector<double> dx(s.rhs.size());
  for (auto _ : state) {
    Solve(s.n, s.jac.data(), s.n, s.rhs.data(), 1, dx.data());
    benchmark::DoNotOptimize(dx.data());
  }
  std::size_t nonzeros = 0;
  for (double v : s.jac) nonzeros += v != 0.0;
  state.counters["equations"] = s.n;
  state.counters["nonzeros"] = static_cast<double>(nonzeros);
}
BENCHMARK(BM_NewtonStepSolve<numlib::DLSARG>)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewtonStepSolve<numlib::detail::solve_general_dense>)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
