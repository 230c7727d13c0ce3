#include "tests/support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> RunResult::out_lines() const { return split_lines(out); }
std::vector<std::string> RunResult::err_lines() const { return split_lines(err); }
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

namespace {

// In the child: the descriptors and limits of `setup`, then the program.
[[noreturn]] void start_program(const std::string& exe, const std::string& dir,
                                const ProcessSetup& setup, int pipe_end) {
  if (chdir(dir.c_str()) != 0) _exit(127);
  const int in = open("/dev/null", O_RDONLY);
  const int out = pipe_end >= 0 ? pipe_end
                  : setup.stdout_path.empty()
                      ? open((dir + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                      : open(setup.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = pipe_end >= 0 && setup.stderr_to_reader ? pipe_end
                  : setup.stderr_path.empty()
                      ? open((dir + "/.stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                      : open(setup.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  for (const int fd : {in, out, err}) {
    if (fd > 2) close(fd);
  }
  for (const int fd : setup.closed) close(fd);
  for (const int signal_number : {SIGPIPE, SIGINT, SIGTERM}) signal(signal_number, SIG_DFL);
  if (setup.file_size_limit >= 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(setup.file_size_limit),
                       static_cast<rlim_t>(setup.file_size_limit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (setup.umask >= 0) umask(static_cast<mode_t>(setup.umask));
  // No display: the console back end.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
  execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

int exit_status_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads from `fd` up to the first line end (or the end of the pipe, or the
// deadline).
std::string read_first_line(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string text;
  char c = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) continue;
    if (read(fd, &c, 1) != 1) break;
    text += c;
    if (c == '\n') break;
  }
  return text;
}

}  // namespace

RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      const ProcessSetup& setup, int timeout_seconds) {
  RunResult result;
  std::string pattern = (std::filesystem::temp_directory_path() / "growth-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  result.dir = pattern;
  for (const auto& [name, contents] : files) {
    std::ofstream(std::filesystem::path(result.dir) / name, std::ios::binary) << contents;
  }
  if (setup.prepare) setup.prepare(result.dir);
  const std::string out_path = result.dir + "/.stdout";
  const std::string err_path = result.dir + "/.stderr";

  int reader[2] = {-1, -1};
  if (setup.reader != ProcessSetup::Reader::None && pipe(reader) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (reader[0] >= 0) close(reader[0]);
    start_program(exe, result.dir, setup, reader[1]);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  if (reader[0] >= 0) {
    close(reader[1]);
    if (setup.reader == ProcessSetup::Reader::FirstLine) {
      result.out = read_first_line(reader[0], deadline);
    }
    close(reader[0]);  // the reader goes away
  }
  if (setup.while_running) setup.while_running(pid, result.dir);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.exit_code = exit_status_of(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.exit_code = -2;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (std::filesystem::exists(out_path)) result.out = read_file(out_path);
  if (std::filesystem::exists(err_path)) result.err = read_file(err_path);
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return result;
}

RunResult run_program(const std::string& exe, const std::map<std::string, std::string>& files,
                      const Environment& environment, int timeout_seconds) {
  ProcessSetup setup;
  setup.environment = environment;
  return run_program(exe, files, setup, timeout_seconds);
}

StartedProgram::StartedProgram(const std::string& exe, const std::string& dir,
                               const Environment& environment) {
  ProcessSetup setup;
  setup.environment = environment;
  setup.stdout_path = dir + "/stdout.txt";
  setup.stderr_path = dir + "/stderr.txt";
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) start_program(exe, dir, setup, -1);
}

StartedProgram::~StartedProgram() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool StartedProgram::running() {
  if (status_ >= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = exit_status_of(status);
    return false;
  }
  return true;
}

std::vector<std::string> directory_names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
