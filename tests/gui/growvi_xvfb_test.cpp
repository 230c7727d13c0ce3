// The real growvi executable on an X server of its own (Xvfb), driven from the
// keyboard as a user would: the frame, the missing-key message box, the
// output window and the exit question, with screenshots under the build tree;
// and a run whose output window holds more rows than it shows.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/growvi_rows.hpp"
#include "tests/support/parameter_file.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/xvfb.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using testing_support::eventually;
using testing_support::on_path;
using testing_support::Xvfb;

// Cells of Growvi's output window: the default 8 x 16 pixels grown by 1.25.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;

// The output window's text area in a screenshot: the light grey pixels, and
// the box around those of them that lie in a row and a column with at least
// 200 of them. The same grey in a few pixels of the menus' text and the
// scroll bars' arrows stays outside the box.
struct TextArea {
  QRect box;
  long pixels = 0;
};

TextArea text_area(const QImage& shot) {
  const auto grey = [&](int x, int y) { return QColor(shot.pixel(x, y)) == QColor(192, 192, 192); };
  std::vector<int> in_row(static_cast<std::size_t>(shot.height()));
  std::vector<int> in_column(static_cast<std::size_t>(shot.width()));
  TextArea area;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (!grey(x, y)) continue;
      ++area.pixels;
      ++in_row[static_cast<std::size_t>(y)];
      ++in_column[static_cast<std::size_t>(x)];
    }
  }
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (grey(x, y) && in_row[static_cast<std::size_t>(y)] >= 200 &&
          in_column[static_cast<std::size_t>(x)] >= 200) {
        area.box |= QRect(x, y, 1, 1);
      }
    }
  }
  return area;
}

// A row of text as its cells show it: '#' for a character, ' ' for a blank,
// without the blanks at the end.
std::string ink_of(std::string line) {
  for (char& c : line) c = c == ' ' ? ' ' : '#';
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The same read from the pixels: '#' for a cell with dark (text) pixels, for
// the row of `cols` cells whose top left corner is `at`.
std::string ink_at(const QImage& shot, QPoint at, int cols) {
  std::string row(static_cast<std::size_t>(cols), ' ');
  for (int c = 0; c < cols; ++c) {
    for (int y = at.y(); y < at.y() + kCellHeight; ++y) {
      for (int x = at.x() + c * kCellWidth; x < at.x() + (c + 1) * kCellWidth; ++x) {
        if (QColor(shot.pixel(x, y)).lightness() < 96) row[static_cast<std::size_t>(c)] = '#';
      }
    }
  }
  return ink_of(row);
}

// Whether the text area shows `rows` (row 1 first) from `offset` pixels below
// the text's top edge (the vertical scroll bar's value): every row that it
// shows whole has marked cells where the text has characters, and no others.
// At least ten such rows, or `faults` says so.
bool shows_rows(const QImage& shot, const QRect& area, int offset,
                const std::vector<std::string>& rows, std::string& faults) {
  faults.clear();
  int whole = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int top = area.top() + static_cast<int>(r) * kCellHeight - offset;
    if (top < area.top() || top + kCellHeight - 1 > area.bottom()) continue;
    ++whole;
    const std::string seen = ink_at(shot, QPoint(area.left(), top), area.width() / kCellWidth);
    if (seen != ink_of(rows[r])) {
      faults += "row " + std::to_string(r + 1) + " '" + rows[r] + "' shows as '" + seen + "'\n";
    }
  }
  if (whole < 10) faults += "only " + std::to_string(whole) + " whole rows in the text area\n";
  return faults.empty();
}

// A new empty directory under the build tree for one run.
fs::path run_directory(const std::string& name) {
  fs::path dir = fs::path(GUI_WORK_DIR) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// What the program run in `dir` wrote to its standard error.
std::string stderr_in(const fs::path& dir) {
  return "stderr of growvi:\n" + testing_support::read_file((dir / "stderr.txt").string());
}

class GrowviOnXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "import"}) {
      if (!on_path(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
    }
  }

  std::vector<std::string> windows(const std::string& name) const {
    return testing_support::windows_named(display_, name);
  }
  // Presses `keys` in `window` until `done` holds; a key that arrives before
  // the window has the focus is lost, so up to three times.
  bool press_until(const std::string& window, const std::string& keys,
                   const std::function<bool()>& done) const {
    for (int attempt = 0; attempt < 3; ++attempt) {
      testing_support::press_keys(display_, window, keys);
      if (eventually(done, 15s)) return true;
    }
    return false;
  }
  // The program's frame: its window of the program's name that is no dialog
  // of another (the exit question, of the same name, is one of the frame's
  // and may already show). "" when the program ends without one.
  std::string frame_of(testing_support::StartedProgram& program) const {
    std::string frame;
    eventually([&] {
      for (const std::string& w : windows("Growvi")) {
        const std::string owner = testing_support::capture("DISPLAY=" + display_ + " xprop -id " +
                                                           w + " WM_TRANSIENT_FOR");
        if (owner.find("not found") != std::string::npos) frame = w;
      }
      return !frame.empty() || !program.running();
    });
    return frame;
  }
  // The exit question: a second window of the program's name beside `frame`
  // ("" when the program ends without one).
  std::string exit_question(const std::string& frame, testing_support::StartedProgram& program) {
    std::string question;
    eventually([&] {
      for (const std::string& w : windows("Growvi")) {
        if (w != frame) question = w;
      }
      return !question.empty() || !program.running();
    });
    return question;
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
  // The frame's part of the screen, saved as a PNG under the build tree. The
  // whole screen goes to a file of this screenshot's own, as tests run side
  // by side.
  QImage screenshot(const std::string& name, const QRect& frame) const {
    fs::create_directories(SCREENSHOT_DIR);
    const std::string root = std::string(SCREENSHOT_DIR) + "/screen-" + name;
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
  const fs::path dir = run_directory("growvi_xvfb");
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
  auto log = [&] { return stderr_in(dir); };

  // The frame comes first, then the missing-key box while the program waits.
  const std::string frame = frame_of(growvi);
  ASSERT_FALSE(frame.empty()) << log();
  EXPECT_EQ(windows("Growvi"), std::vector<std::string>{frame});
  std::vector<std::string> boxes;
  ASSERT_TRUE(eventually([&] { return !(boxes = windows("Error")).empty(); })) << log();
  ASSERT_EQ(boxes.size(), 1u);
  const QRect placed = geometry(frame);
  EXPECT_EQ(placed.topLeft(), QPoint(25, 25));
  EXPECT_EQ(placed.width(), 900);
  EXPECT_GT(placed.height(), 600);  // client area 600 high plus menu and status bars
  screenshot("growvi-missing-key.png", placed);

  // Return presses OK; the run goes on to its end and the exit question.
  ASSERT_TRUE(press_until(boxes.front(), "Return", [&] { return windows("Error").empty(); }))
      << log();
  const std::string question = exit_question(frame, growvi);
  ASSERT_FALSE(question.empty()) << log();

  // The output window: black text on light grey inside the frame.
  std::this_thread::sleep_for(300ms);
  const QImage shot = screenshot("growvi.png", geometry(frame));
  ASSERT_FALSE(shot.isNull());
  const auto [grey, grey_pixels] = text_area(shot);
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
  EXPECT_TRUE(press_until(question, "Return", only_the_frame)) << log();
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(growvi.running()) << log();
  EXPECT_TRUE(only_the_frame());

  // The user closes the frame (File, Exit): the exit status is the run's code.
  ASSERT_TRUE(press_until(frame, "ctrl+q", [&] { return !growvi.running(); })) << log();
  EXPECT_EQ(growvi.exit_status(), 0) << log();
}

// The rows of a window's text with the time line's digits, which differ from
// run to run, left out.
std::vector<std::string> without_time(std::vector<std::string> rows) {
  for (std::string& row : rows) {
    if (std::regex_match(row, std::regex(R"( +\d+\.\d\d seconds)"))) row = "<time>";
  }
  return rows;
}

TEST_F(GrowviOnXvfb, OutputWindowHoldsRowsBelowThirtyAndScrollsBackToTheFirst) {
  if (!on_path("xclip")) GTEST_SKIP() << "xclip is not installed (scripts/install-deps.sh)";
  Xvfb server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  display_ = server.display();

  // Fourteen states put the last ks lines below row 30, past the 22 rows in
  // view; a coarse grid keeps the run short. The console run of the same
  // file gives the rows that the window must hold.
  constexpr int kStates = 14;
  const testing_support::KeyList keys = {{"alpha", "0.36"},        {"eta", "2.0"},
                                         {"delta", "0.1"},         {"rstar", "1.04"},
                                         {"epsilon", "0.01"},      {"kmin", "0.8"},
                                         {"kmax", "1.2"},          {"m", std::to_string(kStates)},
                                         {"ngrid", "15"},          {"stopafter", "30"},
                                         {"outfile", "policy.txt"}};
  const std::string parameters =
      testing_support::parameter_file("Growvi, fourteen states", keys, {}) +
      testing_support::neighbour_chain(kStates);
  const testing_support::RunResult console =
      testing_support::run_program(GROWVI_EXE, {{"Parameters.txt", parameters}});
  ASSERT_EQ(console.exit_code, 0) << console.err;

  const fs::path dir = run_directory("growvi_xvfb_rows");
  std::ofstream(dir / "Parameters.txt") << parameters;
  testing_support::StartedProgram growvi(GROWVI_EXE, dir.string(), {{"DISPLAY", display_}});
  auto log = [&] { return stderr_in(dir); };
  const std::string frame = frame_of(growvi);
  ASSERT_FALSE(frame.empty()) << log();
  const std::string question = exit_question(frame, growvi);
  ASSERT_FALSE(question.empty()) << log();
  ASSERT_TRUE(press_until(question, "Return", [&] {
    return windows("Growvi") == std::vector<std::string>{frame};
  })) << log();

  // Edit > Copy (ctrl+c) without a selection: the whole text, the same rows as on the
  // console, every ks line one empty row below the one before.
  std::string copied;
  ASSERT_TRUE(press_until(frame, "ctrl+c",
                          [&] {
                            copied = testing_support::capture("DISPLAY=" + display_ +
                                                              " xclip -o -selection clipboard");
                            return copied.find("ks(14,") != std::string::npos;
                          }))
      << log() << "clipboard: " << copied;
  const std::vector<std::string> rows = testing_support::split_lines(copied);
  EXPECT_EQ(testing_support::ks_layout_faults(rows, kStates), "") << copied;
  EXPECT_EQ(without_time(rows), without_time(console.out_lines()));
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], " Compute Policy Function");

  // Which rows are in view, read from screenshots without reading glyphs:
  // a cell (10 x 20 pixels) that holds a character has dark pixels, a blank
  // one none, so each row reads back as its pattern of characters and blanks
  // (row 2 as 7, 6 and 8 marked cells from column 2 on, rows 1 and 6 as
  // none). Every row that the text area shows whole must have the pattern of
  // the copied row at that height: about twenty rows of differing lengths
  // and gaps, which no other part of the text matches, and the time line
  // with this run's digits. The offset is the scroll bar's value for the
  // area's height.
  std::string faults;
  auto in_view = [&](const std::string& name, const std::function<int(const QRect&)>& offset) {
    const QImage shot = screenshot(name, geometry(frame));
    const QRect area = text_area(shot).box;
    return shows_rows(shot, area, offset(area), rows, faults);
  };

  // At the run's end the view follows the cursor, one row below the last ks
  // line, to the bottom of the area: the first rows are out of view.
  const auto bottom = [&](const QRect& area) {
    return static_cast<int>(rows.size() + 1) * kCellHeight - area.height();
  };
  EXPECT_TRUE(eventually([&] { return in_view("growvi-last-rows.png", bottom); }, 15s)) << faults;

  // Page Up back to the top: rows 1 onwards in view, row 2 the solver's
  // first line.
  const auto top = [](const QRect&) { return 0; };
  EXPECT_TRUE(press_until(frame, "Prior Prior Prior", [&] {
    return in_view("growvi-first-rows.png", top);
  })) << faults;

  ASSERT_TRUE(press_until(frame, "ctrl+q", [&] { return !growvi.running(); })) << log();
  EXPECT_EQ(growvi.exit_status(), 0) << log();
}

}  // namespace
