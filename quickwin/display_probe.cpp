#include "quickwin/display_probe.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace quickwin {
namespace {

// Exit status of a probe whose platform could not be started.
constexpr int kProbeFailed = 1;

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Child process: starts the platform and writes its name to `fd`. Qt reports
// a platform that cannot be started as a fatal message, which ends the child
// here instead of aborting it.
[[noreturn]] void run_probe(int fd, int argc, char** argv) {
  // The pipe may have taken a standard descriptor that the parent had closed.
  if (fd <= STDERR_FILENO) fd = fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  // The probe is no client of the desktop's session manager.
  unsetenv("SESSION_MANAGER");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) _exit(kProbeFailed);
  });
  const QGuiApplication app(argc, argv);
  const QByteArray name = QGuiApplication::platformName().toUtf8();
  const bool written = write(fd, name.constData(), static_cast<std::size_t>(name.size())) ==
                       static_cast<ssize_t>(name.size());
  _exit(written ? 0 : kProbeFailed);
}

// The name of the platform that Qt starts, "" when it cannot start one.
std::string started_platform(int argc, char** argv) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    close(fds[0]);
    run_probe(fds[1], argc, argv);
  }
  close(fds[1]);
  std::string name;
  char buffer[64];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      name.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return started ? name : "";
}

}  // namespace

DisplayChoice probe_display(int argc, char** argv) {
  const std::string platform = variable("QT_QPA_PLATFORM");
  std::string variables;
  if (!platform.empty()) {
    variables = "QT_QPA_PLATFORM=" + platform;
  } else {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
      const std::string value = variable(name);
      if (value.empty()) continue;
      if (!variables.empty()) variables += ", ";
      variables += std::string(name) + "=" + value;
    }
  }
  if (variables.empty()) return {};

  const std::string started = started_platform(argc, argv);
  if (started.empty()) return {DisplayKind::kUnusable, variables};
  if (started == "offscreen" || started == "minimal") return {DisplayKind::kHeadless, ""};
  return {DisplayKind::kUsable, ""};
}

}  // namespace quickwin
