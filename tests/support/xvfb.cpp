/*
 * Starts a private X server as a child process and drives windows on a display through xdotool
 * shell commands. The display name ties the pieces together: an Xvfb object obtains it,
 * windows_named turns it and a title into window ids, and press_keys takes the name with one such
 * id. The Xvfb object must outlive every use of its display, since its destructor ends the server.
 */
#include "tests/support/xvfb.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace testing_support {

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access(std::string(dir).append("/").append(program).c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

// A failed popen or a command that prints nothing both give "", so windows_named then returns an
// empty list in either case.
std::string capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // One last check after the deadline, so the condition is tested at least once even with a zero
  // limit.
  return condition();
}

Xvfb::Xvfb() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // Descriptors from pipe() stay open across exec, so the server can write its display number to
    // this one.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, a child that exits early yields end of file at once
  // instead of a 30 second wait in poll.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb() {
  // The guard matters: kill with pid -1 would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

namespace {

// Whether a local X server listens for display number n: its socket in the
// file system or in the abstract namespace.
bool x_server_listens(int n) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
  if (access(path.c_str(), F_OK) == 0) return true;
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, path.data(), path.size());  // abstract: leading NUL
  // Abstract names are compared by exact length, so trailing zeros must not be counted: for n =
  // 4000 the path has 20 characters, plus one for the leading NUL.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  close(fd);
  return connected;
}

}  // namespace

std::string unused_display() {
  // Far above the numbers that Xvfb -displayfd hands out.
  int n = 4000;
  while (x_server_listens(n)) ++n;
  std::string display = ":";
  display += std::to_string(n);
  return display;
}

std::vector<std::string> windows_named(const std::string& display, const std::string& name) {
  return lines_of(
      capture("DISPLAY=" + display + " xdotool search --onlyvisible --name '^" + name + "$'"));
}

void press_keys(const std::string& display, const std::string& window, const std::string& keys) {
  std::system(("DISPLAY=" + display + " xdotool windowfocus " + window).c_str());
  // xdotool key is given no window and types into the focused one, so the focus change gets time
  // to take effect.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::system(("DISPLAY=" + display + " xdotool key " + keys).c_str());
}

}  // namespace testing_support
