// Laborvi: the growth model with a labour choice, solved by value iteration,
// simulated, filtered and summarised in a table of second moments.
#include <cstdint>
#include <string>

#include "ToolBox/params.hpp"
#include "ToolBox/windows.hpp"
#include "quickwin/quickwin.hpp"
#include "solver/solvevi.hpp"

namespace laborvi {

void main_routine() {
  using namespace toolbox;
  set_message_channel(MessageChannel::MessageBox);
  const std::string file = "Parameters.txt";
  double a = 0.0, alpha = 0.0, eta = 0.0, delta = 0.0, nstar = 0.0, beta = 0.0;
  double rho = 0.0, sigma = 0.0, lambda = 0.0, size = 0.0, kmax = 0.0, kmin = 0.0;
  std::int32_t nobs = 0, nofs = 0, m = 0, ngrid = 0;
  std::string outfile(20, ' ');
  GETD("a", file, a);
  GETD("alpha", file, alpha);
  GETD("eta", file, eta);
  GETD("delta", file, delta);
  GETD("nstar", file, nstar);
  GETD("beta", file, beta);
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

  (void)INITIALSETTINGS();
  MAKESMALLWINDOW(10, "Output Window", 2);
}

}  // namespace laborvi

int main(int argc, char** argv) {
  return quickwin::run_program({"Laborvi", &toolbox::INITIALSETTINGS, &laborvi::main_routine},
                               argc, argv);
}
