// X displays for the tests: an X server of the test's own (Xvfb), a display
// name that no server answers, and the X tools that drive a program's windows.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Whether `program` is an executable on PATH.
bool on_path(const std::string& program);

// Standard output of a shell command (its standard error discarded).
std::string capture(const std::string& command);

// The non-empty lines of a text.
std::vector<std::string> lines_of(const std::string& text);

// Polls `condition` every 100 ms until it holds or `limit` has passed.
bool eventually(const std::function<bool()>& condition,
                std::chrono::seconds limit = std::chrono::seconds(60));

// An X server on a free display number, ended with the object.
class Xvfb {
 public:
  Xvfb();
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  // ":N", or "" when the server did not start.
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

// A display name (":N") on which no X server listens.
std::string unused_display();

// Visible windows of `display` whose title is exactly `name` (xdotool ids).
std::vector<std::string> windows_named(const std::string& display, const std::string& name);

// Gives `window` the focus and types `keys` (xdotool key names).
void press_keys(const std::string& display, const std::string& window, const std::string& keys);

}  // namespace testing_support
