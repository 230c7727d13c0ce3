#include "runtime/units.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "quickwin/textwindow.hpp"
#include "runtime/fatal.hpp"

namespace rt {
namespace {

struct Connection {
  std::FILE* file = nullptr;
  std::string name;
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

// A write or the final flush of a file failed: its lines are lost.
[[noreturn]] void write_failed(const Connection& connection, int unit) {
  fatal_error("Cannot write to the file '" + connection.name + "' on unit " + unit_name(unit) +
              ": " + std::strerror(errno));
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

}  // namespace

int open_file(int unit, std::string_view name_view, OpenMode mode) {
  close(unit);
  const std::string name(name_view);
  if (name.empty()) return ENOENT;
  std::FILE* file = nullptr;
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
      file = open_regular(name, "w+");
      break;
  }
  if (file == nullptr) return errno != 0 ? errno : EIO;
  files()[unit] = Connection{file, name};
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
    const Connection connection = it->second;
    files().erase(it);
    // Buffered lines reach the file here: a failure loses results.
    if (std::fclose(connection.file) != 0) write_failed(connection, unit);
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
    write_failed(connection, unit);
  }
}

void write_free(int unit, std::string_view text) {
  for (const std::string& line : quickwin::free_form_lines(text)) write_line(unit, line);
}

}  // namespace rt
