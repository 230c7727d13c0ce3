// The household with hours and its steady state, shared by Laborvi and
// Laborep (to be implemented).
#pragma once

namespace labor {

// Parameters and steady state, shared storage of the main routine and the
// model routines.
struct Household {
  double a = 0.0, alpha = 0.0, eta = 0.0, delta = 0.0, nstar = 0.0, beta = 0.0;
  double ykratio = 0.0, ckratio = 0.0, ycratio = 0.0, theta = 0.0, knratio = 0.0, kstar = 0.0;
};
extern Household household;

// Sets the six steady-state values from the parameters.
void STEADYSTATE();
// True when theta / (1 + theta) <= eta; otherwise writes the five lines into
// the output window and returns false (the main routine then returns).
bool CONCAVE();

double U(double z, double k, double kp);
void GETCN(double k, double kp, double z, double& c, double& n);
void GETN(int nvar, const double* x, double* f);

}  // namespace labor
