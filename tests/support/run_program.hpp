// Runs a program of the suite end to end: in a fresh scratch directory with
// the given files, without a display (console back end) and without
// standard input, and collects what it printed and its exit status.
#pragma once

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

// How the program's process is set up, beyond the scratch directory, no
// display and no standard input.
struct ProcessSetup {
  // Variables set in the program's environment, over the inherited ones.
  std::map<std::string, std::string> environment;
};

// Runs `exe` in a new scratch directory that holds `files` (name -> contents).
// `timeout_seconds` ends a hung run (exit_code then -2).
RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      int timeout_seconds = 120);
RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      const ProcessSetup& setup, int timeout_seconds = 120);

std::vector<std::string> split_lines(const std::string& text);
std::string read_file(const std::string& path);

}  // namespace testing_support
