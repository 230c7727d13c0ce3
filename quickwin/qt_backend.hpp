// The Qt 6 Widgets back end of the window library, used where a display is
// available.
#pragma once

#include <memory>

#include "quickwin/backend.hpp"

namespace quickwin {

// Exit status of a run whose frame the user closed while the main routine was
// still running: the lines written so far reach their files, nothing else runs.
inline constexpr int kExitClosedWhileRunning = 2;

// Uses the process's QApplication when there is one, else creates it.
std::unique_ptr<Backend> make_qt_backend(int argc, char** argv);

}  // namespace quickwin
