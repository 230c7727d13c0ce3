// Laborvi: the growth model with a labour choice, solved by value iteration,
// simulated, filtered and summarised in a table of second moments.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ToolBox/channels.hpp"
#include "ToolBox/markov.hpp"
#include "ToolBox/params.hpp"
#include "ToolBox/seqad.hpp"
#include "ToolBox/timetext.hpp"
#include "ToolBox/windows.hpp"
#include "laborvi/household.hpp"
#include "laborvi/initial_values.hpp"
#include "laborvi/moments.hpp"
#include "laborvi/simulation.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/clock.hpp"
#include "runtime/format.hpp"
#include "runtime/rtmath.hpp"
#include "solver/solvevi.hpp"

namespace laborvi {

namespace {

// Refuses the values that the chain, the grid, the filter, the hours
// solution and the results file cannot work with; true when all are usable.
bool parameters_usable(double nstar, std::int32_t nobs, std::int32_t nofs, std::int32_t m,
                       std::int32_t ngrid, const std::string& outfile, const std::string& file) {
  using namespace toolbox;
  // The chain needs two states and the grid two points.
  bool usable = shared_parameters_usable(nstar, nobs, nofs);
  usable = require_at_least("m", m, 2) && usable;
  usable = require_at_least("ngrid", ngrid, 2) && usable;
  usable = require_results_file("outfile", outfile, file) && usable;
  return usable;
}

// A value with 4 decimals, without leading blanks.
std::string short_number(double x) {
  const std::string text = rt::format_fixed(x, 20, 4);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

}  // namespace

void main_routine() {
  using namespace toolbox;
  Household& h = household;
  set_message_channel(MessageChannel::MessageBox);
  const std::string file = "Parameters.txt";
  double rho = 0.0, sigma = 0.0, lambda = 0.0, size = 0.0, kmax = 0.0, kmin = 0.0;
  std::int32_t nobs = 0, nofs = 0, m = 0, ngrid = 0;
  std::string outfile(20, ' ');

  // The 19 parameters, in this order, then the refusal of values no step can use.
  GETD("a", file, h.a);
  GETD("alpha", file, h.alpha);
  GETD("eta", file, h.eta);
  GETD("delta", file, h.delta);
  GETD("nstar", file, h.nstar);
  GETD("beta", file, h.beta);
  GETD("rho", file, rho);
  GETD("sigma", file, sigma);
  GETD("lambda", file, lambda);
  GETD("size", file, size);
  GETD("epsilon", file, solver::vicontrol.epsilon);
  GETD("kmax", file, kmax);
  GETD("kmin", file, kmin);
  GETI("nobs", file, nobs);
  GETI("nofs", file, nofs);
  GETI("m", file, m);
  GETI("ngrid", file, ngrid);
  GETI("stopafter", file, solver::vicontrol.stopafter);
  GETC("outfile", file, outfile);
  if (!parameters_usable(h.nstar, nobs, nofs, m, ngrid, outfile, file)) return;

  // Steady state and the leisure weight theta.
  STEADYSTATE();
  if (!steady_state_usable()) return;

  // Frame and output window.
  (void)INITIALSETTINGS();
  MAKESMALLWINDOW(kOutputWindowUnit, "Output Window", 2);

  // Utility must be concave in consumption and leisure.
  if (!CONCAVE()) return;

  // The arrays of the whole run.
  const std::size_t mm = static_cast<std::size_t>(m);
  const std::size_t ng = static_cast<std::size_t>(ngrid);
  std::vector<double> zgrid(mm), ptrans(mm * mm), kgrid(ng), vinit(ng * mm);
  std::vector<std::int32_t> kpolicy(ng * mm);
  Simulation sim(nobs);

  // Markov chain of log productivity, turned into productivity levels.
  MARKOVAR(size, m, rho, sigma, zgrid.data(), ptrans.data());
  for (double& z : zgrid) z = rt::exp(z);

  // Extreme productivity levels.
  double zmax = zgrid[0], zmin = zgrid[0];
  for (double z : zgrid) {
    if (z > zmax) zmax = z;
    if (z < zmin) zmin = z;
  }

  // The chain's highest level must have a steady state for the grid to reach.
  if (!require_finite_positive(
          "steady-state capital of the highest productivity level", "kss(zmax)", kss(zmax),
          named_values({{"rho", rho}, {"sigma", sigma}, {"size", size}, {"alpha", h.alpha}}))) {
    return;
  }

  // Capital grid from kmin kss(zmin) to kmax kss(zmax).
  const double khigh = ((kmax * h.nstar) * std::pow(zmax, 1.0 / h.alpha)) * h.knratio;
  const double klow = ((kmin * h.nstar) * std::pow(zmin, 1.0 / h.alpha)) * h.knratio;
  const double kstep = (khigh - klow) / static_cast<double>(ngrid - 1);
  SEQAD(klow, kstep, ngrid, kgrid.data());
  // Every simulation starts from the first grid point above kstar.
  const int kstart = start_index(ngrid, kgrid.data(), h.kstar);
  if (kstart == 0) {
    refuse_parameter("kmax", rt::format_shortest(kmax),
                     "above " + short_number(h.kstar / kss(zmax)) +
                         " (the grid must reach above the steady-state capital " +
                         short_number(h.kstar) + ")");
    return;
  }

  // Initial values: each state's steady state kept forever, discounted with
  // the growth-adjusted factor of the value iteration.
  const double betatilde = std::pow(h.a, 1.0 - h.eta) * h.beta;
  INITIALVALUES(ngrid, m, betatilde, zgrid.data(), ptrans.data(), vinit.data());

  // Value iteration, timed together with the simulations.
  const float starttime = rt::seconds_since_midnight();
  solver::SOLVEVI([](double z, double k, double kp) { return U(z, k, kp); }, betatilde,
                  kgrid.data(), zgrid.data(), ptrans.data(), ngrid, m, vinit.data(),
                  kpolicy.data());

  // Simulations from the first grid point above kstar and the middle state.
  sim.kidx[0] = kstart;
  sim.ksim[0] = kgrid[static_cast<std::size_t>(kstart) - 1];
  write_below_cursor("Simulate Model");
  const std::int16_t simrow = static_cast<std::int16_t>(cursor_row() + 1);
  const int zstart = start_state(m);
  const Economy economy{m, ngrid, zgrid.data(), ptrans.data(), kgrid.data(), kpolicy.data()};
  for (std::int32_t isim = 1; isim <= nofs; ++isim) {
    write_at_row(simrow, "Simulation #" + rt::format_int(isim, 3));
    SIMULATE(economy, zstart, lambda, sim);
  }

  // Averages, elapsed time and the results file.
  AVERAGEMOMENTS(nofs);
  const std::string timeline = toolbox::SHOWELAPSED(starttime);
  WRITERESULTS(outfile, timeline,
               {
                   fixed_parameter_line("a=", h.a),
                   fixed_parameter_line("alpha=", h.alpha),
                   fixed_parameter_line("beta=", h.beta),
                   fixed_parameter_line("nstar=", h.nstar),
                   fixed_parameter_line("delta=", h.delta),
                   fixed_parameter_line("rho=", rho),
                   fixed_parameter_line("sigma=", sigma),
                   fixed_parameter_line("epsilon=", solver::vicontrol.epsilon),
                   fixed_parameter_line("size=", size),
                   integer_parameter_line("m=", m, 2),
                   integer_parameter_line("ngrid=", ngrid, 4),
                   // "stopafter" fills the 9-character label by itself, so it has no "=".
                   integer_parameter_line("stopafter", solver::vicontrol.stopafter, 4),
                   integer_parameter_line("nobs=", nobs, 4),
                   integer_parameter_line("nofs=", nofs, 4),
               });
}

}  // namespace laborvi

int main(int argc, char** argv) {
  return quickwin::run_program({"Laborvi", &toolbox::INITIALSETTINGS, &laborvi::main_routine}, argc,
                               argv);
}
