// The console back end of the window library, used where no display is
// available: message boxes and default-window lines go to standard error at
// once; the output window is drawn live on a terminal, or printed to standard
// output when the run ends.
#pragma once

#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "quickwin/backend.hpp"

namespace quickwin {

class ConsoleBackend final : public Backend {
 public:
  explicit ConsoleBackend(std::FILE* out = stdout, std::FILE* err = stderr);

  int run(const ProgramInfo& info, int (*program_thread)(const ProgramInfo&)) override;
  void window_opened(TextWindow& window) override;
  void window_changed(TextWindow& window) override;
  void window_activated(TextWindow& window) override;
  std::int32_t message_box(std::string_view text, std::string_view caption) override;
  void set_frame_size(const qwinfo& info) override;
  qwinfo frame_size() const override;

  // Prints the text of every child window to `out`, one line per row.
  void print_transcripts();

 private:
  void echo_default_window(TextWindow& window);
  void draw_live();
  void error_line(std::string_view line);
  // Flushes `out`; the first failure is kept in out_error_.
  void flush_out();

  std::FILE* out_;
  std::FILE* err_;
  bool live_;
  mutable std::mutex mu_;
  bool frame_exists_ = false;
  qwinfo frame_{};
  std::size_t default_lines_echoed_ = 0;
  int live_lines_ = 0;
  int out_error_ = 0;  // errno of the first failed write to `out`
  std::unordered_map<int, std::uint64_t> drawn_version_;
};

}  // namespace quickwin
