#include "quickwin/process_setup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace quickwin {
namespace {

// The pending files, in static storage that a signal handler may read: a
// path is complete before its flag is set, and the flag is cleared before the
// slot is used again.
struct Slot {
  std::atomic<bool> held{false};
  std::uint64_t serial = 0;
  char path[PATH_MAX] = {};
};
static_assert(std::atomic<bool>::is_always_lock_free);

std::array<Slot, 8> slots;
std::uint64_t last_serial = 0;

extern "C" void end_by_signal(int number) {
  remove_pending_files();
  std::signal(number, SIG_DFL);
  std::raise(number);  // delivered with its default action when the handler returns
}

}  // namespace

void prepare_process() {
  // Closed standard descriptors: /dev/null takes the lowest free one.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", O_RDWR);
    if (opened > fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  for (const int number : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    // A signal that the parent chose to ignore stays ignored.
    if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    std::signal(number, end_by_signal);
  }
}

PendingFile hold_pending_file(const char* path) {
  const std::size_t length = std::strlen(path);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    if (slot.held.load() || length >= sizeof slot.path) continue;
    std::memcpy(slot.path, path, length + 1);
    slot.serial = ++last_serial;
    slot.held.store(true);
    return {static_cast<int>(i), slot.serial};
  }
  return {};
}

bool release_pending_file(PendingFile file) {
  if (file.slot < 0) return true;  // never held: nothing can have removed it
  Slot& slot = slots[static_cast<std::size_t>(file.slot)];
  if (slot.serial != file.serial) return false;
  return slot.held.exchange(false);
}

void remove_pending_files() {
  for (Slot& slot : slots) {
    if (slot.held.exchange(false)) unlink(slot.path);
  }
}

}  // namespace quickwin
