// The window system: every text window of the process, the units that
// they are connected to, the current window and the back end that shows them.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "quickwin/textwindow.hpp"

namespace quickwin {

class Backend;

// The model of the whole window system; one per process.
class WindowSystem {
 public:
  static WindowSystem& instance();

  void set_backend(Backend* backend) { backend_ = backend; }
  Backend* backend() const { return backend_; }

  // A new visible child window with the title, connected to `unit`; it
  // becomes the current (active) window.
  TextWindow& open_child(int unit, std::string_view title);
  // The window connected to `unit`, or nullptr.
  TextWindow* window_of_unit(int unit);
  void disconnect_unit(int unit);
  TextWindow& default_window();
  // The window that text positions and configuration refer to.
  TextWindow* current();
  // Makes `window` current; the back end hears of every call (a write to a
  // channel makes its window the active one again, even when it is current).
  void activate(TextWindow& window);
  // Tells the back end that `window`'s contents or look have changed.
  void changed(TextWindow& window);
  std::vector<TextWindow*> windows();  // child windows in opening order, default window last
  void reset();                        // for tests: forget all windows

 private:
  WindowSystem() = default;
  std::mutex mu_;
  std::vector<std::unique_ptr<TextWindow>> windows_;
  std::vector<std::pair<int, TextWindow*>> units_;
  std::unique_ptr<TextWindow> default_;
  TextWindow* current_ = nullptr;
  Backend* backend_ = nullptr;
  int next_id_ = 1;
};

}  // namespace quickwin
