#include "quickwin/console_backend.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <string>
#include <thread>

#include "quickwin/trim.hpp"
#include "quickwin/window_system.hpp"

namespace quickwin {
namespace {

// Notional frame decorations of the console's frame, in pixels.
constexpr std::int16_t kBorder = 4;
constexpr std::int16_t kCaption = 24;
constexpr std::int16_t kMenuBar = 20;
constexpr std::int16_t kStatusBar = 20;

}  // namespace

ConsoleBackend::ConsoleBackend(std::FILE* out, std::FILE* err)
    : out_(out), err_(err), live_(isatty(fileno(out)) != 0) {}

int ConsoleBackend::run(const ProgramInfo& info, int (*program_thread)(const ProgramInfo&)) {
  // The frame is built: the start-up hook runs before the program thread, and
  // a false result is a start-up failure.
  if (info.startup_hook != nullptr && !info.startup_hook()) {
    error_line(info.name + ": The window library could not start the program.");
    return 1;
  }
  {
    std::lock_guard lock(mu_);
    frame_exists_ = true;
  }

  std::mutex done_mu;
  std::condition_variable done_cv;
  bool done = false;
  int code = 0;
  std::thread program([&] {
    const int result = program_thread(info);
    std::lock_guard lock(done_mu);
    code = result;
    done = true;
    done_cv.notify_all();
  });
  {
    std::unique_lock lock(done_mu);
    while (!done) {
      done_cv.wait_for(lock, std::chrono::milliseconds(50));
      if (live_) {
        lock.unlock();
        draw_live();
        lock.lock();
      }
    }
  }
  program.join();

  // "Finished": the output window's last state, then the exit question.
  if (live_) {
    draw_live();
  } else {
    print_transcripts();
  }
  if (out_error_ != 0) {
    error_line(info.name + ": The text of the output window could not be written: " +
               std::strerror(out_error_));
  }
  error_line("Program Terminated with exit code " + std::to_string(code));
  return code;
}

void ConsoleBackend::window_opened(TextWindow& /*window*/) {}

void ConsoleBackend::window_changed(TextWindow& window) {
  if (window.is_default_window()) echo_default_window(window);
}

void ConsoleBackend::window_activated(TextWindow& /*window*/) {}

std::int32_t ConsoleBackend::message_box(std::string_view text, std::string_view caption) {
  error_line(std::string(caption) + ": " + trim_right(text));
  return 1;
}

void ConsoleBackend::set_frame_size(const qwinfo& info) {
  std::lock_guard lock(mu_);
  if (info.type != kSetPositionAndSize) return;
  if (!frame_exists_) {
    frame_ = info;  // the frame is created with this outer place and size
    return;
  }
  // Client area of the record's size plus the status bar.
  frame_ =
      qwinfo{0, info.x, info.y,
             static_cast<std::int16_t>(info.h + kStatusBar + kMenuBar + kCaption + 2 * kBorder),
             static_cast<std::int16_t>(info.w + 2 * kBorder)};
}

qwinfo ConsoleBackend::frame_size() const {
  std::lock_guard lock(mu_);
  return frame_;
}

void ConsoleBackend::print_transcripts() {
  for (TextWindow* window : WindowSystem::instance().windows()) {
    if (window->is_default_window()) continue;
    for (const std::string& line : window->transcript()) std::fprintf(out_, "%s\n", line.c_str());
  }
  flush_out();
}

void ConsoleBackend::echo_default_window(TextWindow& window) {
  std::lock_guard lock(mu_);
  // Only the lines written since the last echo: each costs the same however
  // many came before.
  TextWindow::Tail tail = window.transcript_from(default_lines_echoed_);
  if (tail.length < default_lines_echoed_) tail = window.transcript_from(0);  // cleared
  for (const std::string& line : tail.lines) {
    // Blank continuation lines of free-form output carry nothing to read.
    if (line.empty()) continue;
    std::fprintf(err_, "%s\n", line.c_str());
    live_lines_ = 0;
  }
  std::fflush(err_);
  default_lines_echoed_ = tail.length;
}

void ConsoleBackend::flush_out() {
  // A reader that went away or a full disk: the text is dropped, the run goes on.
  if (std::fflush(out_) != 0 || std::ferror(out_) != 0) {
    if (out_error_ == 0) out_error_ = errno != 0 ? errno : EIO;
  }
}

void ConsoleBackend::error_line(std::string_view line) {
  std::lock_guard lock(mu_);
  std::fprintf(err_, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(err_);
  live_lines_ = 0;  // a live drawing starts afresh below this line
}

void ConsoleBackend::draw_live() {
  for (TextWindow* window : WindowSystem::instance().windows()) {
    if (window->is_default_window()) continue;
    const std::uint64_t version = window->version();
    std::lock_guard lock(mu_);
    auto& drawn = drawn_version_[window->id()];
    if (drawn == version && live_lines_ > 0) continue;
    drawn = version;
    const WindowSnapshot snapshot = window->snapshot();
    std::string frame;
    if (live_lines_ > 0) frame += "\x1b[" + std::to_string(live_lines_) + "F";
    for (int r = 0; r < snapshot.rows_used; ++r) {
      frame += "\x1b[2K" + trim_right(snapshot.rows[static_cast<std::size_t>(r)]) + "\n";
    }
    std::fputs(frame.c_str(), out_);
    flush_out();
    live_lines_ = snapshot.rows_used;
  }
}

}  // namespace quickwin
