// The process around a run: its standard descriptors, the signals that end
// it, and the temporary files that must not outlive it.
#pragma once

#include <cstdint>

namespace quickwin {

// Called first when a program starts, before any file is opened:
//   - standard input, output or error that is closed is opened on /dev/null,
//     so that no file the program opens takes its descriptor;
//   - SIGPIPE is ignored: a write to a reader that went away fails with EPIPE
//     and the run goes on;
//   - SIGINT and SIGTERM (unless ignored) first remove the pending files
//     below, then end the process with their default action.
void prepare_process();

// A pending file: a temporary file that stands for a file being replaced,
// removed unless it is released before the run ends.
struct PendingFile {
  int slot = -1;  // -1: not held (no free slot, or a path that does not fit)
  std::uint64_t serial = 0;
};

// Holds `path` (which need not exist yet) as pending.
PendingFile hold_pending_file(const char* path);

// Ends the hold; true when the file was still pending, false when a run's
// end or a signal has removed it meanwhile.
bool release_pending_file(PendingFile file);

// Removes every pending file and ends its hold. Async-signal-safe.
void remove_pending_files();

}  // namespace quickwin
