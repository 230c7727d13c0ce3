// Whether a run can show its windows: the Qt platform that the environment
// selects is started once in a child process, so that a display that cannot
// be opened (Qt ends such a process with an abort) or a platform that shows
// nothing to anyone is known before the program's own QApplication exists.
#pragma once

#include <string>

namespace quickwin {

enum class DisplayKind {
  kNone,      // no display variable is set
  kUsable,    // the selected Qt platform starts and shows windows
  kHeadless,  // it starts, but shows nothing ("offscreen", "minimal")
  kUnusable,  // it cannot be started
};

struct DisplayChoice {
  DisplayKind kind = DisplayKind::kNone;
  // For kUnusable: the display variables that are set, "NAME=value" joined
  // by ", " (only QT_QPA_PLATFORM when it is set, since it alone then counts).
  std::string variables;
};

// Reads DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM; starts the platform
// (with the program's arguments, as QApplication would) only when one is set.
DisplayChoice probe_display(int argc, char** argv);

}  // namespace quickwin
