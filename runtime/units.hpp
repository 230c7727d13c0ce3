// Output channels (units) of the run-time library. A unit is connected to a
// file or to a text window; the default unit writes to the window library's
// default window. Every write is one line (record).
#pragma once

#include <string>
#include <string_view>

namespace rt {

inline constexpr int kDefaultUnit = -1;
inline constexpr int kRecordLength = 256;  // characters of a line that are read

enum class OpenMode {
  ReadOnly,             // an existing file, for reading
  ReadWriteOrReadOnly,  // an existing file for reading and writing, read-only where it cannot be
                        // written; a missing file is created, empty
  Replace,              // for reading and writing from its start: a missing file is created, an
                        // existing one loses its earlier contents
};

// Opens the file on the unit (closing whatever the unit was connected to).
// Returns 0 on success, otherwise a nonzero status; nothing is connected then.
int open_file(int unit, std::string_view name, OpenMode mode);
// The same without an error status: a failure is a fatal run-time error.
void open_file_or_fatal(int unit, std::string_view name, OpenMode mode);

// Connects the unit to a new child text window with the title (file name
// "User"); a file still connected to the unit is closed first.
void open_window(int unit, std::string_view title);

void close(int unit);
bool is_connected(int unit);

// True when the file on the unit is at its end (no further line to read).
bool at_end(int unit);
// The next line as a text of `length` characters: a shorter line is padded
// with blanks, the rest of a longer one is skipped; a CR before the line end
// is not part of the line. Reading past the end is a fatal error.
std::string read_line(int unit, int length = kRecordLength);
void rewind(int unit);

// One formatted record.
void write_line(int unit, std::string_view text);
// Free-form output: lines that begin with one blank; a long text is carried
// on to the following lines.
void write_free(int unit, std::string_view text);

}  // namespace rt
