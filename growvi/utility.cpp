/*
 * Defines the single shared copy of U's parameters, zero until assigned.
 */
#include "growvi/utility.hpp"

namespace growvi {

double alpha = 0.0, eta = 0.0, delta = 0.0;

}  // namespace growvi
