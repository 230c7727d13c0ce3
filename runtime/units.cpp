#include "runtime/units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

#include "quickwin/process_setup.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/fatal.hpp"
#include "runtime/freeform.hpp"

namespace rt {
namespace {

struct Connection {
  std::FILE* file = nullptr;
  std::string name;
  // A file being replaced: the lines go to `temporary` in the same folder,
  // renamed over `target` once the file is complete and closed.
  std::string temporary;
  std::string target;
  quickwin::PendingFile pending;
};

std::map<int, Connection>& files() {
  static std::map<int, Connection> connections;
  return connections;
}

std::string unit_name(int unit) { return unit == kDefaultUnit ? "*" : std::to_string(unit); }

Connection& file_of(int unit, std::string_view operation) {
  auto it = files().find(unit);
  if (it == files().end()) {
    fatal_error(std::string(operation) + " on unit " + unit_name(unit) +
                ", which is not connected to a file");
  }
  return it->second;
}

// A replacement that will not be completed: the temporary file goes, the
// earlier file stays as it was.
void discard_replacement(const Connection& connection) {
  if (connection.temporary.empty()) return;
  if (quickwin::release_pending_file(connection.pending)) unlink(connection.temporary.c_str());
}

// A write or the final flush of a file failed: its lines are lost.
[[noreturn]] void write_failed(const Connection& connection, int unit, int error) {
  fatal_error("Cannot write to the file '" + connection.name + "' on unit " + unit_name(unit) +
              ": " + std::strerror(error));
}

std::FILE* open_regular(const std::string& name, const char* mode) {
  std::FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return nullptr;
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

// Random letters and digits for the name of a temporary file.
std::string random_suffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kChars[pick(generator)];
  return suffix;
}

// Opens the replacement of `name`: a new file ".<name>.XXXXXX" in the folder
// of the file it replaces (the target of a symbolic link), with the earlier
// file's permission bits, or the default mode under the umask when there was
// none. A file that cannot be written is not replaced. A device or a pipe,
// and a file whose folder takes no new file, are written from their start,
// as a plain open would. Sets errno and returns nullptr on failure.
std::FILE* open_replacement(const std::string& name, Connection& connection) {
  std::string target = name;
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* resolved = realpath(name.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  const bool exists = stat(target.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return nullptr;
  if (exists && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  // A device or a pipe is written, not replaced.
  if (exists && !S_ISREG(info.st_mode)) return open_regular(name, "w+");
  if (exists && access(target.c_str(), W_OK) != 0) return nullptr;

  // ".<name>." in the target's folder, then the random part.
  const std::size_t base = target.rfind('/') + 1;  // 0 without a folder
  std::string prefix = target.substr(0, base);
  prefix.append(".").append(target, base).append(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = prefix + random_suffix();
    // Held before it exists, so that a signal in between leaves nothing behind.
    const quickwin::PendingFile pending = quickwin::hold_pending_file(temporary.c_str());
    const int fd =
        open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0) {
      const int error = errno;
      (void)quickwin::release_pending_file(pending);
      if (error == EEXIST) continue;
      if (error == EACCES || error == EPERM) return open_regular(name, "w+");
      errno = error;
      return nullptr;
    }
    if (exists) (void)fchmod(fd, info.st_mode & 07777);
    std::FILE* file = fdopen(fd, "w+");
    if (file == nullptr) {
      const int error = errno;
      ::close(fd);
      unlink(temporary.c_str());
      (void)quickwin::release_pending_file(pending);
      errno = error;
      return nullptr;
    }
    connection.temporary = temporary;
    connection.target = target;
    connection.pending = pending;
    return file;
  }
  errno = EEXIST;
  return nullptr;
}

// Completes a replacement: the closed temporary file takes the target's
// name. Returns 0, or the errno of the failure (the temporary is then gone).
int complete_replacement(const Connection& connection) {
  // A run that ended meanwhile has removed the temporary file.
  if (!quickwin::release_pending_file(connection.pending)) return 0;
  if (std::rename(connection.temporary.c_str(), connection.target.c_str()) == 0) return 0;
  const int error = errno;
  unlink(connection.temporary.c_str());
  return error;
}

}  // namespace

int open_file(int unit, std::string_view name_view, OpenMode mode) {
  close(unit);
  const std::string name(name_view);
  if (name.empty()) return ENOENT;
  std::FILE* file = nullptr;
  Connection connection;
  connection.name = name;
  errno = 0;
  switch (mode) {
    case OpenMode::ReadOnly:
      file = open_regular(name, "r");
      break;
    case OpenMode::ReadWriteOrReadOnly:
      file = open_regular(name, "r+");
      if (file == nullptr && errno == ENOENT) file = open_regular(name, "w+");
      if (file == nullptr && errno != ENOENT && errno != EISDIR) file = open_regular(name, "r");
      break;
    case OpenMode::Replace:
      file = open_replacement(name, connection);
      break;
  }
  if (file == nullptr) return errno != 0 ? errno : EIO;
  connection.file = file;
  files()[unit] = std::move(connection);
  return 0;
}

void open_file_or_fatal(int unit, std::string_view name, OpenMode mode) {
  const int status = open_file(unit, name, mode);
  if (status != 0) {
    fatal_error("Cannot open the file '" + std::string(name) + "' on unit " + unit_name(unit) +
                ": " + std::strerror(status));
  }
}

void open_window(int unit, std::string_view title) {
  close(unit);
  quickwin::WindowSystem::instance().open_child(unit, title.substr(0, 80));
}

void close(int unit) {
  auto it = files().find(unit);
  if (it != files().end()) {
    const Connection connection = std::move(it->second);
    files().erase(it);
    // Buffered lines reach the file here, and a replacement reaches the disk
    // before it takes the earlier file's place: a failure loses results.
    int error = 0;
    if (!connection.temporary.empty() &&
        (std::fflush(connection.file) != 0 || fsync(fileno(connection.file)) != 0)) {
      error = errno;
    }
    if (std::fclose(connection.file) != 0 && error == 0) error = errno;
    if (error != 0) {
      discard_replacement(connection);
      write_failed(connection, unit, error);
    }
    if (!connection.temporary.empty()) {
      error = complete_replacement(connection);
      if (error != 0) {
        fatal_error("Cannot replace the file '" + connection.name + "' on unit " + unit_name(unit) +
                    ": " + std::strerror(error));
      }
    }
  }
  quickwin::WindowSystem::instance().disconnect_unit(unit);
}

bool is_connected(int unit) {
  return files().count(unit) != 0 ||
         quickwin::WindowSystem::instance().window_of_unit(unit) != nullptr;
}

bool at_end(int unit) {
  std::FILE* file = file_of(unit, "End-of-file test").file;
  const int c = std::fgetc(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

std::string read_line(int unit, int length) {
  Connection& connection = file_of(unit, "Read");
  std::FILE* file = connection.file;
  std::string line;
  int c = std::fgetc(file);
  if (c == EOF) {
    fatal_error("End of file while reading a line of '" + connection.name + "' on unit " +
                unit_name(unit));
  }
  // Only the first `length` characters count (one more to see a CR before the line end); the
  // rest of an over-long line is skipped, so a file without line ends costs no memory.
  const auto keep = static_cast<std::size_t>(length) + 1;
  while (c != EOF && c != '\n') {
    if (line.size() < keep) line += static_cast<char>(c);
    c = std::fgetc(file);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.resize(static_cast<std::size_t>(length), ' ');
  return line;
}

void rewind(int unit) { std::rewind(file_of(unit, "Rewind").file); }

void write_line(int unit, std::string_view text) {
  quickwin::WindowSystem& system = quickwin::WindowSystem::instance();
  quickwin::TextWindow* window = nullptr;
  if (unit == kDefaultUnit) {
    window = &system.default_window();
    window->show();  // hidden until its first output; it takes no focus
  } else if ((window = system.window_of_unit(unit)) != nullptr) {
    system.activate(*window);
  }
  if (window != nullptr) {
    window->write_line(text);
    system.changed(*window);
    return;
  }
  Connection& connection = file_of(unit, "Write");
  if (std::fwrite(text.data(), 1, text.size(), connection.file) != text.size() ||
      std::fputc('\n', connection.file) == EOF) {
    // The unit is closed without its lost lines; a replacement is abandoned.
    const int error = errno;
    const Connection failed = std::move(connection);
    files().erase(unit);
    std::fclose(failed.file);
    discard_replacement(failed);
    write_failed(failed, unit, error);
  }
}

void write_free(int unit, std::string_view text) {
  for (const std::string& line : free_form_lines(text)) write_line(unit, line);
}

}  // namespace rt
