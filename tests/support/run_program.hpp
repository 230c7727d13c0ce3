// Runs a program of the suite end to end: in a fresh scratch directory with
// the given files, without a display (console back end) unless the test
// names one, and without standard input, and collects what it printed and
// its exit status.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output: the output window's final text
  std::string err;  // standard error: message boxes, default window, exit question
  std::string dir;  // the scratch directory, kept for reading the results file
  std::vector<std::string> out_lines() const;
  // Row n (from 1) of the output window, "" when the window has fewer rows.
  std::string out_row(std::size_t n) const;
  std::vector<std::string> err_lines() const;
  // Whether the scratch directory holds `name`; file() gives its contents
  // (empty when it is missing).
  bool has_file(const std::string& name) const;
  std::string file(const std::string& name) const;
  std::vector<std::string> file_lines(const std::string& name) const;
};

// Environment variables set for a run (name -> value) after DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM have been removed.
using Environment = std::map<std::string, std::string>;

// How the program's process is set up, beyond the scratch directory, no
// display and no standard input.
struct ProcessSetup {
  // Standard descriptors (0, 1, 2) that the program starts with closed.
  std::vector<int> closed;
  // Standard output, standard error go to these files (for example
  // "/dev/full") instead of being collected.
  std::string stdout_path;
  std::string stderr_path;
  // Standard output (with standard error too when `stderr_to_reader`) goes
  // to a pipe whose reader is gone before the program starts, or that reads
  // the first line and then goes away (as `head -1` does). SIGPIPE has its
  // default action.
  enum class Reader { None, Gone, FirstLine } reader = Reader::None;
  bool stderr_to_reader = false;
  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored, so that a write beyond it
  // fails as on a full disk; -1: no limit.
  long long file_size_limit = -1;
  // The umask of the process; -1: inherited.
  int umask = -1;
  // Called in the scratch directory's parent process after the files are
  // written, before the program starts.
  std::function<void(const std::string& dir)> prepare;
  // Called while the program runs, with its process id and the scratch
  // directory; the run is collected when it returns.
  std::function<void(int pid, const std::string& dir)> while_running;
  // Variables of the program's environment.
  Environment environment;
};

// Runs `exe` in a new scratch directory that holds `files` (name -> contents).
// `timeout_seconds` ends a hung run (exit_code then -2). A run ended by a
// signal has the exit code 128 + the signal's number.
RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      int timeout_seconds = 120);
RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      const ProcessSetup& setup, int timeout_seconds = 120);
// The same with `environment` set.
RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      const Environment& environment, int timeout_seconds = 120);

// A program started in `dir` as run_program starts one, left running: its
// standard output and error go to stdout.txt and stderr.txt in `dir`.
// Killed, if it still runs, with the object.
class StartedProgram {
 public:
  StartedProgram(const std::string& exe, const std::string& dir, const Environment& environment);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  bool running();
  // The exit status once running() has returned false (128 + signal number
  // after a signal).
  int exit_status() const { return status_; }

 private:
  int pid_ = -1;
  int status_ = -1;
};

// The names in the directory, sorted.
std::vector<std::string> directory_names(const std::string& dir);

std::vector<std::string> split_lines(const std::string& text);
std::string read_file(const std::string& path);

}  // namespace testing_support
