// Laborep: the growth model with a labour choice, solved along simulated
// paths by a bounded Newton method for the finite-horizon path equations.
//
// In every simulated period the household plans capital and hours over the
// next tmax periods, expecting no further shock and a return to the steady
// state kstar at the end of the plan; it keeps the first period's choices.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ToolBox/channels.hpp"
#include "ToolBox/params.hpp"
#include "ToolBox/timetext.hpp"
#include "ToolBox/windows.hpp"
#include "laborep/fixvmn.hpp"
#include "laborep/sys1.hpp"
#include "laborvi/household.hpp"
#include "laborvi/moments.hpp"
#include "laborvi/series.hpp"
#include "numlib/numlib.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/clock.hpp"
#include "runtime/format.hpp"
#include "runtime/rtmath.hpp"

namespace laborep {

namespace {

// Largest horizon for which 2 tmax, and so the 2 tmax - 1 path variables,
// fit in a 32-bit count.
constexpr std::int32_t kMaxTmax = 1073741823;

// Refuses values that no run can use, before anything is computed; true
// when all may be used.
bool parameters_usable(double nstar, std::int32_t nobs, std::int32_t nofs, std::int32_t tmax,
                       const std::string& outfile, const std::string& file) {
  using namespace toolbox;
  // A plan needs three periods for an Euler equation between two planned
  // capitals.
  bool usable = laborvi::shared_parameters_usable(nstar, nobs, nofs);
  usable = require_in_range("tmax", tmax, 3, kMaxTmax) && usable;
  usable = require_results_file("outfile", outfile, file) && usable;
  return usable;
}

// The arrays of the run, the five series among them, allocated once after
// the concavity test.
struct Arrays : laborvi::Series {
  Arrays(std::int32_t nobs, std::int32_t nvar);
  std::vector<double> epssim, zsim, ksim;
  std::vector<double> bounds, x0, xsol;
};

Arrays::Arrays(std::int32_t nobs, std::int32_t nvar)
    : Series(nobs),
      epssim(static_cast<std::size_t>(nobs)),
      zsim(static_cast<std::size_t>(nobs)),
      ksim(static_cast<std::size_t>(nobs) + 1),
      bounds(2 * static_cast<std::size_t>(nvar)),
      x0(static_cast<std::size_t>(nvar)),
      xsol(static_cast<std::size_t>(nvar)) {}

// The path equations as the residual routine of FIXVMN.
struct PathEquations {
  void operator()(int m, int n, const double* x, double* f) const { SYS1(m, n, x, f); }
};

}  // namespace

void main_routine() {
  using namespace toolbox;
  set_message_channel(MessageChannel::DefaultWindow);
  laborvi::Household& hh = laborvi::household;

  // 1. The 13 parameters.
  const std::string file = "Parameters.txt";
  double rho = 0.0, sigma = 0.0, lambda = 0.0;
  std::int32_t nobs = 0, nofs = 0, tmax = 0;
  std::string outfile(20, ' ');
  GETD("a", file, hh.a);
  GETD("alpha", file, hh.alpha);
  GETD("eta", file, hh.eta);
  GETD("delta", file, hh.delta);
  GETD("nstar", file, hh.nstar);
  GETD("beta", file, hh.beta);
  GETD("rho", file, rho);
  GETD("sigma", file, sigma);
  GETD("lambda", file, lambda);
  GETI("nobs", file, nobs);
  GETI("nofs", file, nofs);
  GETI("tmax", file, tmax);
  GETC("outfile", file, outfile);
  if (!parameters_usable(hh.nstar, nobs, nofs, tmax, outfile, file)) return;

  // 2. Capital of path periods 2..T, then hours of periods 1..T.
  const std::int32_t nvar = 2 * tmax - 1;

  // 3. Steady state and the leisure weight.
  laborvi::STEADYSTATE();
  if (!laborvi::steady_state_usable()) return;

  // 4. The output window.
  (void)INITIALSETTINGS();
  MAKESMALLWINDOW(kOutputWindowUnit, "Output Window", 2);

  // 5. Concavity test: five lines and the end of the run when it fails.
  if (!laborvi::CONCAVE()) return;

  // 6. The arrays, then the storage of the path equations for the horizon.
  Arrays run(nobs, nvar);
  SETHORIZON(tmax);

  // 7. The timed stretch: simulations, statistics, averages.
  const float starttime = rt::seconds_since_midnight();

  // 8. The simulations.
  for (std::int32_t isim = 1; isim <= nofs; ++isim) {
    write_at_row(2, "Simulation #=" + rt::format_int(isim, 4));

    // Productivity path; the draw of period t enters z(t + 1).
    numlib::DRNNOR(nobs, run.epssim.data());
    run.zsim[0] = rt::exp(sigma * run.epssim[0]);
    for (std::int32_t t = 1; t < nobs; ++t) {
      const double shock = rt::exp(sigma * run.epssim[t - 1]);
      run.zsim[t] = std::pow(run.zsim[t - 1], rho) * shock;
    }

    // Capital bound from the simulation's highest productivity, then the
    // start point and box: capital at kstar in [0, kupper], hours at nstar in [0, 1].
    const double zmax = run.zsim[numlib::MAXINDEX(nobs, run.zsim.data(), 1) - 1];
    STARTBOX(CAPITALBOUND(zmax), run.x0.data(), run.bounds.data());
    run.ksim[0] = hh.kstar;

    for (std::int32_t t = 1; t <= nobs; ++t) {
      write_at_row(4, "Period #=" + rt::format_int(t, 5));

      // The plan of this period: from today's capital, expected productivity
      // decaying toward 1 without further shocks.
      path.kcur = run.ksim[t - 1];
      PLANPRODUCTIVITY(run.zsim[t - 1], rho);
      FIXVMN(nvar, run.x0.data(), run.bounds.data(), PathEquations{}, run.xsol.data());

      // This period's choices: next capital and hours.
      const double kp = run.xsol[0];
      const double n = run.xsol[tmax - 1];
      run.ksim[t] = kp;

      // The period's series; consumption from the resource constraint.
      laborvi::PERIODACCOUNTS(run, t, run.ksim[t - 1], kp, run.zsim[t - 1], n);
      run.csim[t - 1] = run.ysim[t - 1] - run.invsim[t - 1];

      // Logarithms; a value that is not positive ends the run.
      laborvi::LOGPERIOD(run, t);

      // Warm start: the next period starts from this period's path.
      for (std::int32_t i = 0; i < nvar; ++i) run.x0[i] = run.xsol[i];
    }

    // Second moments of the filtered series.
    laborvi::ADDMOMENTS(lambda, run);
  }

  // 9. Averages over the simulations.
  laborvi::AVERAGEMOMENTS(nofs);

  // 10. The elapsed time, one row below the cursor.
  const std::string timeline = toolbox::SHOWELAPSED(starttime);

  // 11. The results file.
  laborvi::WRITERESULTS(
      outfile, timeline,
      {laborvi::fixed_parameter_line("a=", hh.a), laborvi::fixed_parameter_line("alpha=", hh.alpha),
       laborvi::fixed_parameter_line("beta=", hh.beta),
       laborvi::fixed_parameter_line("nstar=", hh.nstar),
       laborvi::fixed_parameter_line("delta=", hh.delta),
       laborvi::fixed_parameter_line("rho=", rho), laborvi::fixed_parameter_line("sigma=", sigma),
       laborvi::integer_parameter_line("tmax=", tmax, 4),
       laborvi::integer_parameter_line("nobs=", nobs, 4),
       laborvi::integer_parameter_line("nofs=", nofs, 4)});
}

}  // namespace laborep

int main(int argc, char** argv) {
  return quickwin::run_program({"Laborep", &toolbox::INITIALSETTINGS, &laborep::main_routine}, argc,
                               argv);
}
