// The real growvi executable on an X server of its own (Xvfb), driven from the
// keyboard as a user would: the frame, the missing-key message box, the
// output window and the exit question, with screenshots under the build tree.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/support/xvfb.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing_support::eventually;
using testing_support::on_path;
using testing_support::Xvfb;

class GrowviOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
    }
  }

  std::vector<std::string> windows(const std::string& name) const {
    return testing_support::windows_named(display_, name);
  }
  void key(const std::string& window, const std::string& keys) const {
    testing_support::press_keys(display_, window, keys);
  }
  QRect geometry(const std::string& window) const {
    int x = 0, y = 0, w = 0, h = 0;
    const std::string text =
        testing_support::capture("DISPLAY=" + display_ + " xdotool getwindowgeometry " + window);
    const auto at = text.find("Position: ");
    const auto size = text.find("Geometry: ");
    if (at != std::string::npos) std::sscanf(text.c_str() + at, "Position: %d,%d", &x, &y);
    if (size != std::string::npos) std::sscanf(text.c_str() + size, "Geometry: %dx%d", &w, &h);
    return QRect(x, y, w, h);
  }
  // The frame's part of the screen, saved as a PNG under the build tree.
  QImage screenshot(const std::string& name, const QRect& frame) const {
    fs::create_directories(SCREENSHOT_DIR);
    const std::string root = std::string(SCREENSHOT_DIR) + "/root.png";
    std::system(("import -display " + display_ + " -window root " + root).c_str());
    QImage image = QImage(QString::fromStdString(root)).copy(frame);
    image.save(QString::fromStdString(std::string(SCREENSHOT_DIR) + "/" + name));
    fs::remove(root);
    return image;
  }

  std::string display_;
};

TEST_F(GrowviOnXvfb, MessageBoxOutputWindowAndExitQuestionFromTheKeyboard) {
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  display_ = server.display();

  // A run whose parameter file lacks "stopafter": one message box, then the
  // solver makes no sweep and the run ends normally.
  const fs::path dir = fs::path(GUI_WORK_DIR) / "growvi_xvfb";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ifstream example(std::string(EXAMPLES_DIR) + "/growvi/Parameters.txt");
    std::ofstream params(dir / "Parameters.txt");
    std::string line;
    while (std::getline(example, line)) {
      if (line.rfind("stopafter=", 0) == 0) continue;
      if (line.rfind("ngrid=", 0) == 0) line = "ngrid=50";
      params << line << '\n';
    }
  }
  testing_support::StartedProgram growvi(GROWVI_EXE, dir.string(), {{"DISPLAY", display_}});
  auto log = [&] {
    return "stderr of growvi:\n" + testing_support::read_file((dir / "stderr.txt").string());
  };

  // The frame comes first, then the missing-key box while the program waits.
  std::vector<std::string> frames;
  ASSERT_TRUE(eventually([&] {
    return !(frames = windows("Growvi")).empty() || !growvi.running();
  })) << log();
  ASSERT_EQ(frames.size(), 1u) << log();
  const std::string frame = frames.front();
  std::vector<std::string> boxes;
  ASSERT_TRUE(eventually([&] { return !(boxes = windows("Error")).empty(); })) << log();
  ASSERT_EQ(boxes.size(), 1u);
  const QRect placed = geometry(frame);
  EXPECT_EQ(placed.topLeft(), QPoint(25, 25));
  EXPECT_EQ(placed.width(), 900);
  EXPECT_GT(placed.height(), 600);  // client area 600 high plus menu and status bars
  screenshot("growvi-missing-key.png", placed);

  // Return presses OK; the run goes on to its end and the exit question.
  // (A key that arrives before the box has the focus is pressed again.)
  bool dismissed = false;
  for (int attempt = 0; attempt < 3 && !dismissed; ++attempt) {
    key(boxes.front(), "Return");
    dismissed = eventually([&] { return windows("Error").empty(); }, 15s);
  }
  ASSERT_TRUE(dismissed) << log();
  std::string question;
  ASSERT_TRUE(eventually([&] {
    for (const std::string& w : windows("Growvi")) {
      if (w != frame) question = w;
    }
    return !question.empty() || !growvi.running();
  })) << log();
  ASSERT_FALSE(question.empty()) << log();

  // The output window: black text on light grey inside the frame.
  std::this_thread::sleep_for(300ms);
  const QImage shot = screenshot("growvi.png", geometry(frame));
  ASSERT_FALSE(shot.isNull());
  QRect grey;
  long grey_pixels = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (QColor(shot.pixel(x, y)) == QColor(192, 192, 192)) {
        ++grey_pixels;
        grey |= QRect(x, y, 1, 1);
      }
    }
  }
  EXPECT_GT(grey_pixels, 150000) << "no light grey output window in the screenshot";
  long black_pixels = 0;
  for (int y = grey.top(); y <= grey.bottom(); ++y) {
    for (int x = grey.left(); x <= grey.right(); ++x) {
      if (QColor(shot.pixel(x, y)).lightness() < 40) ++black_pixels;
    }
  }
  EXPECT_GT(black_pixels, 200) << "no black text in the output window";

  // Return answers No, the preselected button: the windows stay open.
  auto only_the_frame = [&] { return windows("Growvi") == std::vector<std::string>{frame}; };
  bool answered = false;
  for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
    key(question, "Return");
    answered = eventually(only_the_frame, 15s);
  }
  EXPECT_TRUE(answered) << log();
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(growvi.running()) << log();
  EXPECT_TRUE(only_the_frame());

  // The user closes the frame (File, Exit): the exit status is the run's code.
  bool ended = false;
  for (int attempt = 0; attempt < 3 && !ended; ++attempt) {
    key(frame, "ctrl+q");
    ended = eventually([&] { return !growvi.running(); }, 15s);
  }
  ASSERT_TRUE(ended) << log();
  EXPECT_EQ(growvi.exit_status(), 0) << log();
}

}  // namespace
