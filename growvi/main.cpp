// Growvi: the stochastic growth model with fixed labour, solved by value
// iteration on a capital grid and a Markov chain read from the parameter file.
#include <cstdint>
#include <string>

#include "ToolBox/params.hpp"
#include "ToolBox/windows.hpp"
#include "quickwin/quickwin.hpp"
#include "solver/solvevi.hpp"

namespace growvi {

// Shared with the return function U.
double alpha = 0.0, eta = 0.0, delta = 0.0;

void main_routine() {
  using namespace toolbox;
  set_message_channel(MessageChannel::MessageBox);
  (void)INITIALSETTINGS();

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

  MAKESMALLWINDOW(10, "Output Window", 2);
}

}  // namespace growvi

int main(int argc, char** argv) {
  return quickwin::run_program({"Growvi", &toolbox::INITIALSETTINGS, &growvi::main_routine}, argc,
                               argv);
}
