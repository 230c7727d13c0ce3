// A window back end for in-process tests: records message boxes and does
// nothing else.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "quickwin/backend.hpp"
#include "quickwin/window_system.hpp"

namespace testing_support {

class RecordingBackend : public quickwin::Backend {
 public:
  int run(const quickwin::ProgramInfo& info,
          int (*program_thread)(const quickwin::ProgramInfo&)) override {
    if (info.startup_hook != nullptr) (void)info.startup_hook();
    return program_thread(info);
  }
  void window_opened(quickwin::TextWindow& /*window*/) override {}
  void window_changed(quickwin::TextWindow& /*window*/) override {}
  void window_activated(quickwin::TextWindow& /*window*/) override {}
  std::int32_t message_box(std::string_view text, std::string_view caption) override {
    boxes.emplace_back(std::string(caption), std::string(text));
    return 1;
  }
  void set_frame_size(const quickwin::qwinfo& info) override {
    frame_sets.push_back(info);
    frame = info;
  }
  quickwin::qwinfo frame_size() const override { return frame; }

  std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
  std::vector<quickwin::qwinfo> frame_sets;
  quickwin::qwinfo frame{};
};

// A RecordingBackend installed on a fresh window system for its lifetime; as
// a fixture's member it gives every test its own windows and records.
class InstalledRecordingBackend final : public RecordingBackend {
 public:
  InstalledRecordingBackend() {
    quickwin::WindowSystem::instance().reset();
    quickwin::WindowSystem::instance().set_backend(this);
  }
  ~InstalledRecordingBackend() override {
    quickwin::WindowSystem::instance().reset();
    quickwin::WindowSystem::instance().set_backend(nullptr);
  }
  InstalledRecordingBackend(const InstalledRecordingBackend&) = delete;
  InstalledRecordingBackend& operator=(const InstalledRecordingBackend&) = delete;
};

}  // namespace testing_support
