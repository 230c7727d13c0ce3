// Cost of one value-iteration sweep on Growvi's return function, per
// evaluation of the right-hand side, against the cost of U alone on the same
// arguments. ngrid = 20000 grid points, m = 5 states.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ToolBox/seqad.hpp"
#include "growvi/utility.hpp"
#include "solver/solvevi.hpp"

namespace {

constexpr int kNgrid = 20000;
constexpr int kStates = 5;

// A quarterly calibration with five productivity states and a tridiagonal chain.
struct Problem {
  double beta = 1.0 / 1.01;
  std::vector<double> zgrid, ptrans, kgrid, vold, bev, vnew;
  std::vector<int> polnew;

  // Assigns growvi's namespace-level parameters, so constructing a Problem changes them for the
  // whole process. They must be set before kstar is called, which reads alpha and delta.
  Problem() {
    growvi::alpha = 0.36;
    growvi::eta = 2.0;
    growvi::delta = 0.025;
    const int m = kStates;
    zgrid = {0.90, 0.95, 1.00, 1.05, 1.10};
    ptrans.assign(static_cast<std::size_t>(m) * m, 0.0);
    for (int j = 0; j < m; ++j) {
      // An end state has one neighbour, an inner state two, so the rows sum to 1: 0.9 + 0.1 or 0.1
      // + 0.8 + 0.1.
      const double stay = (j == 0 || j == m - 1) ? 0.9 : 0.8;
      ptrans[j + j * m] = stay;
      if (j > 0) ptrans[j + (j - 1) * m] = 0.1;
      if (j < m - 1) ptrans[j + (j + 1) * m] = 0.1;
    }
    // Solves beta * (alpha * z * k^(alpha - 1) + 1 - delta) = 1 for k.
    const auto kstar = [&](double z) {
      return std::pow((beta * growvi::alpha * z) / (1.0 - (1.0 - growvi::delta) * beta),
                      1.0 / (1.0 - growvi::alpha));
    };
    const double klow = 0.8 * kstar(zgrid.front()), khigh = 1.2 * kstar(zgrid.back());
    const double kstep = (khigh - klow) / (kNgrid - 1);
    kgrid.resize(kNgrid);
    toolbox::SEQAD(klow, kstep, kNgrid, kgrid.data());
    // The value of staying at each state's steady state forever.
    vold.resize(static_cast<std::size_t>(kNgrid) * m);
    // A constant return U forever is worth U / (1 - beta), here 101 * U. The value does not vary
    // with q, so within a state the search compares returns of U alone.
    for (int l = 0; l < m; ++l) {
      const double k = kstar(zgrid[l]);
      for (int q = 0; q < kNgrid; ++q) {
        vold[q + static_cast<std::size_t>(l) * kNgrid] = growvi::U(zgrid[l], k, k) / (1.0 - beta);
      }
    }
    bev.resize(vold.size());
    vnew.resize(vold.size());
    polnew.resize(vold.size());
  }

  template <class Ufun>
  void sweep(Ufun& ufun) {
    // The sweep reads bev, so it is formed first, and its cost is part of the timing. vold is not
    // replaced by vnew, so repeated calls do the same work.
    solver::detail::discounted_expectations(beta, ptrans.data(), kNgrid, kStates, vold.data(),
                                            bev.data());
    solver::detail::sweep(ufun, kgrid.data(), zgrid.data(), kNgrid, kStates, bev.data(),
                          vnew.data(), polnew.data());
  }
};

// The (z, k, kp) indices of every evaluation in one sweep, in order.
struct Call {
  std::int32_t j, i, q;
};

// Recovers zero-based indices from the addresses of the arguments. This relies on the sweep
// passing references to the elements of zgrid and kgrid; the recorder must not take them by value.
std::vector<Call> record_calls(Problem& p) {
  std::vector<Call> calls;
  auto recorder = [&](const double& z, const double& k, const double& kp) {
    calls.push_back({static_cast<std::int32_t>(&z - p.zgrid.data()),
                     static_cast<std::int32_t>(&k - p.kgrid.data()),
                     static_cast<std::int32_t>(&kp - p.kgrid.data())});
    return growvi::U(z, k, kp);
  };
  p.sweep(recorder);
  return calls;
}

void set_counters(benchmark::State& state, std::size_t evaluations) {
  const auto per_run = static_cast<double>(evaluations);
  state.counters["evaluations"] = per_run;
  // The inverted rate is time per evaluation: a run of 10 ms with 1000000 evaluations shows 10 ns.
  state.counters["time_per_rhs"] = benchmark::Counter(
      per_run, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SweepOnGrowviU(benchmark::State& state) {
  Problem p;
  // Counted once, outside the timed loop; the count holds for every iteration because the inputs
  // stay the same.
  const std::size_t evaluations = record_calls(p).size();
  auto ufun = [](double z, double k, double kp) { return growvi::U(z, k, kp); };
  for (auto _ : state) {
    p.sweep(ufun);
    // Keeps the compiler from discarding results that are not read afterwards.
    benchmark::DoNotOptimize(p.vnew.data());
    benchmark::ClobberMemory();
  }
  set_counters(state, evaluations);
}
BENCHMARK(BM_SweepOnGrowviU)->Unit(benchmark::kMillisecond);

void BM_GrowviUAlone(benchmark::State& state) {
  Problem p;
  const std::vector<Call> calls = record_calls(p);
  for (auto _ : state) {
    double sum = 0.0;
    // Replays the recorded arguments in search order, without the search or the expectation table.
    // The sum gives the results a use, so the calls cannot be dropped.
    for (const Call& c : calls) sum = sum + growvi::U(p.zgrid[c.j], p.kgrid[c.i], p.kgrid[c.q]);
    benchmark::DoNotOptimize(sum);
  }
  set_counters(state, calls.size());
}
BENCHMARK(BM_GrowviUAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
