/*
 * Owns the windows and maps units to them, with one current window for calls that name no unit.
 * Each method changes the lists under mu_ and, where the back end must hear of it, calls it after
 * the lock is released, so that the back end can call windows() or current() without deadlock.
 */
#include "quickwin/window_system.hpp"

#include <string>

#include "quickwin/backend.hpp"

namespace quickwin {

WindowSystem& WindowSystem::instance() {
  static WindowSystem system;
  return system;
}

TextWindow& WindowSystem::open_child(int unit, std::string_view title) {
  TextWindow* window = nullptr;
  {
    std::lock_guard lock(mu_);
    windows_.push_back(std::make_unique<TextWindow>(next_id_++, std::string(title), true));
    window = windows_.back().get();
    // A unit has at most one entry. Opening it again connects it to the new window, while the old
    // window stays in windows_.
    std::erase_if(units_, [unit](const auto& u) { return u.first == unit; });
    units_.emplace_back(unit, window);
    current_ = window;
  }
  if (backend_ != nullptr) backend_->window_opened(*window);
  return *window;
}

TextWindow* WindowSystem::window_of_unit(int unit) {
  std::lock_guard lock(mu_);
  for (const auto& [u, w] : units_) {
    if (u == unit) return w;
  }
  return nullptr;
}

void WindowSystem::disconnect_unit(int unit) {
  std::lock_guard lock(mu_);
  // The window itself lives on and can remain the current one.
  std::erase_if(units_, [unit](const auto& u) { return u.first == unit; });
}

TextWindow& WindowSystem::default_window() {
  std::lock_guard lock(mu_);
  // Created hidden on first use; it does not become current by this.
  if (!default_) default_ = std::make_unique<TextWindow>(kDefaultWindowId, "Messages", false);
  return *default_;
}

TextWindow* WindowSystem::current() {
  std::lock_guard lock(mu_);
  return current_;
}

void WindowSystem::changed(TextWindow& window) {
  if (backend_ != nullptr) backend_->window_changed(window);
}

void WindowSystem::activate(TextWindow& window) {
  {
    std::lock_guard lock(mu_);
    current_ = &window;
  }
  if (backend_ != nullptr) backend_->window_activated(window);
}

std::vector<TextWindow*> WindowSystem::windows() {
  std::lock_guard lock(mu_);
  std::vector<TextWindow*> all;
  for (const auto& w : windows_) all.push_back(w.get());
  if (default_) all.push_back(default_.get());
  return all;
}

// Destroys the windows, so references and pointers handed out earlier dangle. The back end pointer
// is kept.
void WindowSystem::reset() {
  std::lock_guard lock(mu_);
  units_.clear();
  windows_.clear();
  default_.reset();
  current_ = nullptr;
  next_id_ = 1;
}

}  // namespace quickwin
