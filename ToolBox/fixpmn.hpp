// Bounded Newton method for one equation.
#pragma once

// FIXPMN(x0, bounds, fcn, x): Newton's method for fcn(x) = 0 on
// [bounds[0], bounds[1]] from x0, with a forward-difference derivative;
// a step that leaves the interval is halved until the point is inside.
// fcn is called as fcn(1, const double* x, double* f).
// (Implemented as a template in this header.)
