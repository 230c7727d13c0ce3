// Growvi: the stochastic growth model with fixed labour, solved by value
// iteration on a capital grid and a Markov chain read from the parameter file.
//
//   max E sum_t beta^t u(c_t),  c_t = z_t k_t^alpha + (1 - delta) k_t - k_{t+1},
//   beta = 1 / rstar,  u(c) = c^(1 - eta) / (1 - eta)  (ln c for eta = 1).
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "ToolBox/channels.hpp"
#include "ToolBox/params.hpp"
#include "ToolBox/seqad.hpp"
#include "ToolBox/timetext.hpp"
#include "ToolBox/windows.hpp"
#include "growvi/chain.hpp"
#include "growvi/utility.hpp"
#include "quickwin/quickwin.hpp"
#include "runtime/clock.hpp"
#include "runtime/fatal.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "solver/solvevi.hpp"
#include "solver/staying_values.hpp"

namespace growvi {
namespace {

// The arrays of one run, allocated once.
struct Arrays {
  std::vector<double> kgrid;   // ngrid
  std::vector<int> kpolicy;    // ngrid x m
  std::vector<double> ptrans;  // m x m
  std::vector<double> kstar;   // m
  std::vector<double> zgrid;   // m
  std::vector<double> vinit;   // ngrid x m
};

Arrays allocate_arrays(int ngrid, int m) {
  const auto n = static_cast<std::size_t>(ngrid);
  const auto s = static_cast<std::size_t>(m);
  Arrays run;
  try {
    run.kgrid.resize(n);
    run.kpolicy.resize(n * s);
    run.ptrans.resize(s * s);
    run.kstar.resize(s);
    run.zgrid.resize(s);
    run.vinit.resize(n * s);
  } catch (const std::exception&) {  // std::bad_alloc or std::length_error
    rt::fatal_error("Insufficient memory for the arrays of ngrid = " + std::to_string(ngrid) +
                    " grid points and m = " + std::to_string(m) + " states");
  }
  return run;
}

// Refuses values that no run can use, before anything is computed; true
// when all may be used.
bool parameters_usable(std::int32_t m, std::int32_t ngrid, const std::string& outfile,
                       const std::string& file) {
  // The chain blocks hold at most 99 five-column fields.
  bool usable = toolbox::require_in_range("m", m, 1, 99);
  usable = toolbox::require_at_least("ngrid", ngrid, 1) && usable;
  // The results must not overwrite the parameters.
  usable = toolbox::require_results_file("outfile", outfile, file) && usable;
  return usable;
}

// "ks( i,   j)=  0.98765": the stationary capital of state i relative to its
// steady state; an infinite or undefined ratio reads "Infinity" or "NaN".
std::string ks_line(int i, int j, double ratio) {
  return "ks(" + rt::format_int(i, 2) + "," + rt::format_int(j, 4) +
         ")=" + rt::format_fixed(ratio, 10, 5);
}

// One policy row of the results file: m fields of 5 columns, 2 blanks apart.
std::string policy_row(const int* kpolicy, int j, int ngrid, int m) {
  std::string row;
  for (int k = 1; k <= m; ++k) {
    if (k > 1) row += "  ";
    row += rt::format_int(kpolicy[(j - 1) + static_cast<std::ptrdiff_t>(k - 1) * ngrid], 5);
  }
  return row;
}

}  // namespace

void main_routine() {
  using namespace toolbox;
  set_message_channel(MessageChannel::MessageBox);
  (void)INITIALSETTINGS();

  // The parameters, in the order of the file's documentation.
  const std::string file = "Parameters.txt";
  double rstar = 0.0, kmin = 0.0, kmax = 0.0;
  std::int32_t m = 0, ngrid = 0;
  std::string outfile(20, ' ');
  GETD("alpha", file, alpha);
  GETD("eta", file, eta);
  GETD("delta", file, delta);
  GETD("rstar", file, rstar);
  GETD("epsilon", file, solver::vicontrol.epsilon);
  GETD("kmin", file, kmin);
  GETD("kmax", file, kmax);
  GETI("m", file, m);
  GETI("ngrid", file, ngrid);
  GETI("stopafter", file, solver::vicontrol.stopafter);
  GETC("outfile", file, outfile);
  if (!parameters_usable(m, ngrid, outfile, file)) return;

  // Discount factor from the steady-state interest factor.
  const double beta = 1.0 / rstar;

  Arrays run = allocate_arrays(ngrid, m);
  const auto at = [ngrid](int j, int i) {
    return (j - 1) + static_cast<std::ptrdiff_t>(i - 1) * ngrid;
  };

  // The Markov chain; a missing file or block ends the run here.
  if (!read_chain_blocks(file, m, run.zgrid.data(), run.ptrans.data())) return;

  MAKESMALLWINDOW(kOutputWindowUnit, "Output Window", 2);

  // Steady-state capital of each state, where alpha z k^(alpha-1) + 1 - delta = rstar,
  // and the utility of staying there forever.
  for (int i = 1; i <= m; ++i) {
    const double z = run.zgrid[i - 1];
    run.kstar[i - 1] =
        std::pow((beta * alpha * z) / (1.0 - (1.0 - delta) * beta), 1.0 / (1.0 - alpha));
    for (int j = 1; j <= ngrid; ++j) run.vinit[at(j, i)] = U(z, run.kstar[i - 1], run.kstar[i - 1]);
  }

  // Each row of vinit: the value of keeping capital at the current state's
  // steady state forever, v = u + beta P v.
  solver::staying_values(ngrid, m, beta, run.ptrans.data(), run.vinit.data());

  // Capital grid from kmin times the lowest to kmax times the highest steady state.
  const double klow = kmin * run.kstar[0];
  const double khigh = kmax * run.kstar[m - 1];
  const double kstep = (khigh - klow) / static_cast<double>(ngrid - 1);
  SEQAD(klow, kstep, ngrid, run.kgrid.data());

  // The timed value iteration.
  const float starttime = rt::seconds_since_midnight();
  solver::SOLVEVI(U, beta, run.kgrid.data(), run.zgrid.data(), run.ptrans.data(), ngrid, m,
                  run.vinit.data(), run.kpolicy.data());
  const std::string timeline = SHOWELAPSED(starttime);

  // Stationary capital of each state: follow the policy from the lowest grid
  // point until it maps a point onto itself.
  for (int i = 1; i <= m; ++i) {
    int j = run.kpolicy[at(1, i)];
    while (run.kpolicy[at(j, i)] != j) j = run.kpolicy[at(j, i)];
    write_below_cursor(ks_line(i, j, run.kgrid[j - 1] / run.kstar[i - 1]));
  }

  // Results file: date, time, one policy row per grid point.
  rt::open_file_or_fatal(kResultsUnit, rt::trim_right(outfile), rt::OpenMode::Replace);
  rt::write_line(kResultsUnit, MYDATE());
  rt::write_line(kResultsUnit, timeline);
  for (int j = 1; j <= ngrid; ++j)
    rt::write_line(kResultsUnit, policy_row(run.kpolicy.data(), j, ngrid, m));
  rt::close(kResultsUnit);
}

}  // namespace growvi

int main(int argc, char** argv) {
  return quickwin::run_program({"Growvi", &toolbox::INITIALSETTINGS, &growvi::main_routine}, argc,
                               argv);
}
