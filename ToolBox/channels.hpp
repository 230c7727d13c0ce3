// The output channels (units) that the programs share.
#pragma once

namespace toolbox {

// The parameter file while the keys (and Growvi's chain blocks) are read,
// then the output window from MAKESMALLWINDOW on, which closes the file
// still connected to it. This is why every program reads all its keys first.
inline constexpr int kOutputWindowUnit = 10;

// The results file, written at the end of a run.
inline constexpr int kResultsUnit = 11;

}  // namespace toolbox
