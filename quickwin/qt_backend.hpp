// The Qt 6 Widgets back end of the window library, used where a display is
// available.
#pragma once

#include <memory>

#include "quickwin/textwindow.hpp"

namespace quickwin {

std::unique_ptr<Backend> make_qt_backend(int argc, char** argv);

}  // namespace quickwin
