/*
 * Runs an executable as a child process in a fresh scratch directory and hands back its exit code,
 * its output and the files it leaves. The input files are written before the fork, so the child
 * finds them in its working directory. Its two output streams go to files instead of pipes, so a
 * long output can't block it while the parent only polls. The directory outlives the call, because
 * the result's file queries read from it later; removing it is left to the caller.
 */
#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

// A final line end adds no empty line: "a\n" and "a" both give one line, "a\n\n" gives two, and
// empty text gives none.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Binary mode keeps CR LF intact for byte comparisons. A file that can't be opened reads as "",
// just like an empty one.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> RunResult::out_lines() const { return split_lines(out); }
std::vector<std::string> RunResult::err_lines() const { return split_lines(err); }
// Rows count from 1, so n must not be 0. A row past the end reads as "", the same as a blank row.
std::string RunResult::out_row(std::size_t n) const {
  const std::vector<std::string> lines = out_lines();
  return n <= lines.size() ? lines[n - 1] : "";
}
bool RunResult::has_file(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(dir) / name);
}
std::string RunResult::file(const std::string& name) const {
  return read_file((std::filesystem::path(dir) / name).string());
}
std::vector<std::string> RunResult::file_lines(const std::string& name) const {
  return split_lines(file(name));
}

RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      int timeout_seconds) {
  return run_program(exe, files, ProcessSetup{}, timeout_seconds);
}

RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      const ProcessSetup& setup, int timeout_seconds) {
  RunResult result;
  std::string pattern = (std::filesystem::temp_directory_path() / "growth-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  result.dir = pattern;
  for (const auto& [name, contents] : files) {
    std::ofstream(std::filesystem::path(result.dir) / name, std::ios::binary) << contents;
  }
  const std::string out_path = result.dir + "/.stdout";
  const std::string err_path = result.dir + "/.stderr";

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (chdir(result.dir.c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // No display: the console back end.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    // Set after the removals above, so a setup can put a display variable back.
    for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stream buffers inherited
    // from the test process.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // Death by a signal maps above 128, for example SIGABRT (6) to 134.
      result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child; -2 can't collide with a real exit status, which is 0 to 255.
      waitpid(pid, &status, 0);
      result.exit_code = -2;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  // Removed once read, so that a listing of the directory shows just the inputs and what the
  // program wrote.
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return result;
}

}  // namespace testing_support
