// Laborep: the growth model with a labour choice, solved along simulated
// paths by a bounded Newton method for the finite-horizon path equations.
#include <cstdint>
#include <string>

#include "ToolBox/params.hpp"
#include "ToolBox/windows.hpp"
#include "quickwin/quickwin.hpp"

namespace laborep {

void main_routine() {
  using namespace toolbox;
  set_message_channel(MessageChannel::DefaultWindow);
  const std::string file = "Parameters.txt";
  double a = 0.0, alpha = 0.0, eta = 0.0, delta = 0.0, nstar = 0.0, beta = 0.0;
  double rho = 0.0, sigma = 0.0, lambda = 0.0;
  std::int32_t nobs = 0, nofs = 0, tmax = 0;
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
  GETI("nobs", file, nobs);
  GETI("nofs", file, nofs);
  GETI("tmax", file, tmax);
  GETC("outfile", file, outfile);

  (void)INITIALSETTINGS();
  MAKESMALLWINDOW(10, "Output Window", 2);
}

}  // namespace laborep

int main(int argc, char** argv) {
  return quickwin::run_program({"Laborep", &toolbox::INITIALSETTINGS, &laborep::main_routine},
                               argc, argv);
}
