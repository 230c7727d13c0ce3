// The interface of a back end of the window library: it runs the program and
// shows the window model as the program thread changes it.
#pragma once

#include <cstdint>
#include <string_view>

#include "quickwin/quickwin.hpp"

namespace quickwin {

class TextWindow;

// What a back end does for the window operations. Calls come from the
// program thread (and, for the start-up hook, the thread that builds the
// frame); a back end must not block them except in message_box (until it is
// dismissed) and set_frame_size (until the frame has its new place).
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs the whole program: builds the frame (calling the start-up hook),
  // starts `program_thread`, serves the windows until the program ends and
  // the exit question is answered. Returns the exit code.
  virtual int run(const ProgramInfo& info, int (*program_thread)(const ProgramInfo&)) = 0;
  virtual void window_opened(TextWindow& window) = 0;
  virtual void window_changed(TextWindow& window) = 0;
  virtual void window_activated(TextWindow& window) = 0;
  virtual std::int32_t message_box(std::string_view text, std::string_view caption) = 0;
  // Frame place and size in pixels. Before the frame exists the record is
  // stored for its creation; afterwards the frame is moved and sized so that
  // its client area has the record's size plus the status bar, and the child
  // windows are cascaded.
  virtual void set_frame_size(const qwinfo& info) = 0;
  virtual qwinfo frame_size() const = 0;
};

}  // namespace quickwin
