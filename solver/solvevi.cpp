#include "solver/solvevi.hpp"

namespace solver {

VIControl vicontrol;

}  // namespace solver
