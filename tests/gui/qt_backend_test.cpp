// The Qt back end in process, on the offscreen platform: a test main routine
// runs on the program thread exactly as a program's does, inspects the
// widgets through blocking calls on the GUI thread, and a timer answers the
// modal dialogs.
#include "quickwin/qt_backend.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ToolBox/windows.hpp"
#include "quickwin/qt_widgets.hpp"
#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/fatal.hpp"
#include "runtime/units.hpp"
#include "tests/support/run_program.hpp"

namespace {

using quickwin::qt::Frame;
using Clock = std::chrono::steady_clock;

int g_argc = 1;
char g_arg0[] = "gui_backend_tests";
char* g_argv[] = {g_arg0, nullptr};

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(g_argc, g_argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

// The main routine of the run under test; programs pass a plain function.
std::function<void()> g_main;
void main_trampoline() { g_main(); }
std::function<bool()> g_hook;
bool hook_trampoline() { return g_hook(); }

int run(
    std::function<void()> main_routine,
    std::function<bool()> hook = [] { return toolbox::INITIALSETTINGS(); }) {
  quickwin::WindowSystem::instance().reset();
  g_main = std::move(main_routine);
  g_hook = std::move(hook);
  // The Qt back end, whatever the environment names.
  return quickwin::run_program_on(*quickwin::make_qt_backend(g_argc, g_argv),
                                  {"Growvi", &hook_trampoline, &main_trampoline});
}

Frame* frame() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* f = dynamic_cast<Frame*>(widget)) return f;
  }
  return nullptr;
}

// From the program thread: runs `check` on the GUI thread once the frame has
// taken in the model as it stands.
void on_gui(const std::function<void()>& check) {
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        if (Frame* f = frame()) f->sync();
        check();
      },
      Qt::BlockingQueuedConnection);
}

int output_id() { return quickwin::WindowSystem::instance().window_of_unit(10)->id(); }

QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// What a modal message box showed.
struct SeenBox {
  QString title;
  QString text;
  QStringList buttons;
  QString default_button;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool owned_by_frame = false;
  bool modal = false;
  QString status;  // the frame's status bar at that moment
  int width = 0;
  bool buttons_inside = false;  // every button lies wholly inside the box
};

// Answers every modal message box on the GUI thread, after `delay_ms`, with
// the button that `choose` picks; `answered` runs after each click.
class Answerer {
 public:
  using Choose = std::function<QMessageBox::StandardButton(const SeenBox&)>;
  explicit Answerer(Choose choose, int delay_ms = 0,
                    std::function<void(const SeenBox&)> answered = {})
      : choose_(std::move(choose)), delay_ms_(delay_ms), answered_(std::move(answered)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }
  std::vector<SeenBox> seen() const { return seen_; }
  std::atomic<bool> clicked{false};

 private:
  void poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == current_) return;
    current_ = box;
    SeenBox s;
    s.title = box->windowTitle();
    s.text = box->text();
    for (QAbstractButton* b : box->buttons()) s.buttons << plain(b->text());
    s.buttons.sort();
    if (box->defaultButton() != nullptr) s.default_button = plain(box->defaultButton()->text());
    s.icon = box->icon();
    s.owned_by_frame = frame() != nullptr && box->parentWidget() == frame();
    s.modal = box->isModal();
    if (frame() != nullptr) s.status = frame()->status();
    s.width = box->width();
    s.buttons_inside = true;
    for (QAbstractButton* b : box->buttons()) {
      const QRect at(b->mapTo(box, QPoint(0, 0)), b->size());
      s.buttons_inside = s.buttons_inside && box->rect().contains(at);
    }
    seen_.push_back(s);
    const QMessageBox::StandardButton choice = choose_(s);
    QTimer::singleShot(delay_ms_, box, [this, box, choice, s] {
      clicked = true;
      box->button(choice)->click();
      if (answered_) answered_(s);
    });
  }

  Choose choose_;
  int delay_ms_;
  std::function<void(const SeenBox&)> answered_;
  QTimer timer_;
  QPointer<QMessageBox> current_;  // null again once the box is gone
  std::vector<SeenBox> seen_;
};

QMessageBox::StandardButton ok_then_yes(const SeenBox& box) {
  return box.buttons.contains(QStringLiteral("Yes")) ? QMessageBox::Yes : QMessageBox::Ok;
}

TEST(QtFrame, PlacedBySetUpMenusAndStatus) {
  Answerer answerer(ok_then_yes);
  const int code = run([] {
    // The first INITIALSETTINGS ran while the frame was built: outer 900 x 600.
    quickwin::qwinfo first;
    ASSERT_EQ(quickwin::get_window_size(quickwin::kFrameWindow, first), 1);
    EXPECT_EQ(first.x, 25);
    EXPECT_EQ(first.y, 25);
    EXPECT_EQ(first.w, 900);
    EXPECT_EQ(first.h, 600);
    on_gui([] {
      Frame* f = frame();
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->frameGeometry(), QRect(25, 25, 900, 600));
      EXPECT_EQ(f->windowTitle(), "Growvi");
      EXPECT_EQ(f->status(), "Running");
      // Each item with its shortcut and status-bar tip; "-" is a separator.
      QStringList menus;
      for (QAction* menu : f->menuBar()->actions()) {
        QStringList items;
        for (QAction* item : menu->menu()->actions()) {
          QString line = item->isSeparator() ? "-" : plain(item->text());
          if (!item->shortcut().isEmpty()) line += " [" + item->shortcut().toString() + "]";
          if (!item->statusTip().isEmpty()) line += " (" + item->statusTip() + ")";
          items << line;
        }
        menus << plain(menu->text()) + ": " + items.join(", ");
      }
      // A standard key without a binding on this platform shows none.
      auto key = [](QKeySequence::StandardKey k) {
        const QString text = QKeySequence(k).toString();
        return text.isEmpty() ? QString() : " [" + text + "]";
      };
      EXPECT_EQ(menus, QStringList({"File: Save..." + key(QKeySequence::Save) +
                                        " (Save the text of the active window as a text file), "
                                        "-, Exit" +
                                        key(QKeySequence::Quit) + " (End the program)",
                                    "Edit: Copy" + key(QKeySequence::Copy) +
                                        " (Copy the selected text, or the whole text, of the "
                                        "active window), Select All" +
                                        key(QKeySequence::SelectAll) +
                                        " (Select the whole text of the active window)",
                                    "Window: Cascade, Tile", "Help: About Growvi"}));
    });

    // The main routine's own call: client area 900 x 600 plus the status bar.
    (void)toolbox::INITIALSETTINGS();
    on_gui([] {
      Frame* f = frame();
      EXPECT_EQ(f->area()->size(), QSize(900, 600));
      EXPECT_EQ(f->pos(), QPoint(25, 25));
      EXPECT_EQ(f->height(), f->menuBar()->height() + 600 + f->statusBar()->height());
      quickwin::qwinfo second;
      ASSERT_EQ(quickwin::get_window_size(quickwin::kFrameWindow, second), 1);
      const QRect outer = f->frameGeometry();
      EXPECT_EQ(QRect(second.x, second.y, second.w, second.h), outer);
      EXPECT_GT(second.h, 600);  // grew by the menu bar
    });
  });
  EXPECT_EQ(code, 0);
}

TEST(QtOutputWindow, PlaceFontColoursAndRowsInPlace) {
  Answerer answerer(ok_then_yes);
  const int code = run([] {
    (void)toolbox::INITIALSETTINGS();
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    toolbox::write_at_row(3, "Iteration    1   MMMMMMMMMM");
    toolbox::write_at_row(3, "Iteration    2   ##########");
    on_gui([] {
      Frame* f = frame();
      quickwin::qt::SubWindow* sub = f->subwindow_of(output_id());
      ASSERT_NE(sub, nullptr);
      quickwin::qt::TextView* view = sub->view();
      EXPECT_TRUE(sub->isVisible());
      EXPECT_EQ(sub->windowTitle(), "Output Window");
      EXPECT_EQ(f->area()->activeSubWindow(), sub);
      // Cell (5, 5) of a 10 x 20 cell (8 x 16 scaled by 1.25); 72 x 22 cells.
      EXPECT_EQ(view->cell(), QSize(10, 20));
      EXPECT_EQ(sub->pos(), QPoint(50, 100));
      EXPECT_EQ(view->viewport()->size(), QSize(720, 440));
      EXPECT_TRUE(QFontInfo(view->cell_font()).fixedPitch());
      const QFontMetricsF metrics(view->cell_font());
      EXPECT_LE(metrics.height(), 20.0);
      EXPECT_LE(metrics.horizontalAdvance(QLatin1Char('M')), 10.0);
      EXPECT_GE(metrics.height(), 14.0);  // the largest font that fits, not a tiny one

      // Row 3 holds the second write only.
      const std::string row = view->shown().rows[2].substr(0, 30);
      EXPECT_EQ(row, " Iteration    2   ##########  ");

      // Light grey background everywhere outside the text, black glyphs.
      const QImage image = view->viewport()->grab().toImage();
      EXPECT_EQ(QColor(image.pixel(400, 300)), QColor(192, 192, 192));
      EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(192, 192, 192));
      int darkest = 255;
      bool grey_only = true;
      for (int y = 40; y < 60; ++y) {
        for (int x = 180; x < 280; ++x) {  // the ten '#' cells
          const QColor c(image.pixel(x, y));
          darkest = std::min(darkest, c.red());
          grey_only = grey_only && c.red() == c.green() && c.green() == c.blue();
        }
      }
      EXPECT_LT(darkest, 40);
      EXPECT_TRUE(grey_only);

      // A drag over cells 2 to 10 of row 3 selects "Iteration"; Copy takes it.
      auto mouse = [view](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
      };
      mouse(QEvent::MouseButtonPress, QPoint(15, 45), Qt::LeftButton);
      mouse(QEvent::MouseMove, QPoint(95, 50), Qt::LeftButton);
      mouse(QEvent::MouseButtonRelease, QPoint(95, 50), Qt::NoButton);
      EXPECT_TRUE(view->has_selection());
      f->copy_active();
      EXPECT_EQ(QGuiApplication::clipboard()->text(), "Iteration");
    });

    // Below the first 30 rows the view reaches further down, and the
    // cursor's row stays in view.
    for (int i = 1; i <= 40; ++i) rt::write_line(10, " line " + std::to_string(i));
    on_gui([] {
      quickwin::qt::TextView* view = frame()->view_of(output_id());
      EXPECT_EQ(view->shown().rows[42].substr(0, 8), " line 40");
      const QScrollBar* bar = view->verticalScrollBar();
      EXPECT_EQ(bar->value(), bar->maximum());
      EXPECT_GT(bar->maximum(), 0);

      // Edit: Select All, then Copy gives the window's whole text.
      frame()->select_all_active();
      frame()->copy_active();
      const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
      // Rows 1-3 and the 40 lines below them.
      EXPECT_EQ(lines.size(), 43);
      EXPECT_EQ(lines.back(), " line 40");
      EXPECT_EQ(lines.at(2), " Iteration    2   ##########");
    });
  });
  EXPECT_EQ(code, 0);
}

// Darkest red value of the viewport's pixels in text row `row` (from 1),
// columns 2 to 24: black glyphs or only the light grey background.
int darkest_in_row(const QImage& image, int row, QSize cell) {
  int darkest = 255;
  for (int y = (row - 1) * cell.height(); y < row * cell.height(); ++y) {
    for (int x = cell.width(); x < 24 * cell.width(); ++x) {
      darkest = std::min(darkest, QColor(image.pixel(x, y)).red());
    }
  }
  return darkest;
}

TEST(QtOutputWindow, ScrollsThroughGrowvisRowsBelowThirtyBackToTheFirst) {
  Answerer answerer(ok_then_yes);
  constexpr int kStates = 14;
  const int code = run([] {
    (void)toolbox::INITIALSETTINGS();
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    // Growvi's rows: the solver's, both warnings, the time and the ks lines.
    toolbox::write_at_row(2, "Compute Policy Function");
    toolbox::write_at_row(3, "Iteration #=   60");
    toolbox::write_at_row(4, "# of indices that have changed    0");
    toolbox::write_at_row(5, "Largest element in abs(v2-v1):          0.00273178");
    toolbox::write_at_row(7, "Number of consecutive runs with unchanged indices= 30");
    toolbox::write_below_cursor("Policy function hits lower bound of grid", 2);
    toolbox::write_below_cursor("Policy function hits upper bound of grid");
    toolbox::write_below_cursor("0.14 seconds");
    for (int i = 1; i <= kStates; ++i) {
      toolbox::write_below_cursor("ks(" + std::to_string(10 + i) + ",   1)=   0.80000");
    }
    on_gui([] {
      quickwin::qt::TextView* view = frame()->view_of(output_id());
      const QSize cell = view->cell();
      QScrollBar* bar = view->verticalScrollBar();
      // The last ks line on row 14 + 2 * 14 = 42, the cursor below it on row
      // 43, in view at the bottom of the 22 visible rows.
      EXPECT_EQ(bar->maximum(), 43 * cell.height() - view->viewport()->height());
      EXPECT_EQ(bar->value(), bar->maximum());
      QImage image = view->viewport()->grab().toImage();
      EXPECT_LT(darkest_in_row(image, 42 - 21, cell), 40);   // the last ks line
      EXPECT_EQ(darkest_in_row(image, 41 - 21, cell), 192);  // the empty row above it

      // Back to row 1: the solver's first line on row 2, nothing above it.
      bar->setValue(bar->minimum());
      image = view->viewport()->grab().toImage();
      EXPECT_EQ(darkest_in_row(image, 1, cell), 192);
      EXPECT_LT(darkest_in_row(image, 2, cell), 40);
      EXPECT_EQ(darkest_in_row(image, 6, cell), 192);

      // Copy takes every row, one empty row between the ks lines.
      frame()->select_all_active();
      frame()->copy_active();
      const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
      ASSERT_EQ(lines.size(), 42);
      for (int i = 1; i <= kStates; ++i) {
        EXPECT_EQ(lines.at(14 + 2 * i - 2), "");
        EXPECT_EQ(lines.at(14 + 2 * i - 1), QStringLiteral(" ks(%1,   1)=   0.80000").arg(10 + i));
      }
    });
  });
  EXPECT_EQ(code, 0);
}

TEST(QtDefaultWindow, HiddenUntilWrittenAndTakesNoFocus) {
  Answerer answerer(ok_then_yes);
  const int code = run([] {
    (void)toolbox::INITIALSETTINGS();
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    toolbox::write_at_row(2, "Compute Policy Function");
    on_gui([] {
      quickwin::qt::SubWindow* messages = frame()->subwindow_of(0);
      EXPECT_TRUE(messages == nullptr || !messages->isVisible());
    });

    // More lines than the strip's four rows.
    for (int i = 0; i < 5; ++i) {
      rt::write_free(rt::kDefaultUnit,
                     "*** WARNING  ERROR 1 from DLINRG.  The matrix is singular.");
    }
    on_gui([] {
      Frame* f = frame();
      quickwin::qt::SubWindow* messages = f->subwindow_of(0);
      ASSERT_NE(messages, nullptr);
      EXPECT_TRUE(messages->isVisible());
      EXPECT_EQ(f->area()->activeSubWindow(), f->subwindow_of(output_id()));
      EXPECT_EQ(QApplication::focusWidget(), f->view_of(output_id()));
      // In front, and above the output window rather than over its rows.
      EXPECT_EQ(f->area()->subWindowList(QMdiArea::StackingOrder).last(), messages);
      EXPECT_LE(messages->geometry().bottom(), f->subwindow_of(output_id())->geometry().top());
      EXPECT_LE(messages->geometry().right(), f->area()->width());
      // Four whole rows of 108 columns; the scroll bar's least height may add a few pixels.
      EXPECT_EQ(f->view_of(0)->viewport()->width(), 108 * 8);
      EXPECT_GE(f->view_of(0)->viewport()->height(), 4 * 16);
      // The user looks at the messages; the program's next row brings the
      // output window back.
      f->area()->setActiveSubWindow(messages);
    });
    toolbox::write_at_row(3, "Iteration 2");
    on_gui([] {
      Frame* f = frame();
      EXPECT_EQ(f->area()->activeSubWindow(), f->subwindow_of(output_id()));
    });
  });
  EXPECT_EQ(code, 0);
}

TEST(QtMessageBox, CaptionTextOneOkAndTheProgramWaits) {
  Answerer answerer(ok_then_yes, 300);
  std::atomic<bool> returned_after_click{false};
  std::chrono::milliseconds waited{0};
  const int code = run(
      [&] {
        answerer.clicked = false;
        std::string text = "Variable alpha not found in File Parameters.txt !";
        text.resize(256, ' ');
        const auto start = Clock::now();
        EXPECT_EQ(quickwin::message_box(text, "Error"), 1);
        waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        returned_after_click = answerer.clicked.load();
      },
      [] {
        // Before the frame exists, on the GUI thread.
        (void)quickwin::message_box("Before the frame", "Start-up");
        return toolbox::INITIALSETTINGS();
      });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(returned_after_click);
  EXPECT_GE(waited.count(), 250);
  const std::vector<SeenBox> seen = answerer.seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].title, "Start-up");
  EXPECT_EQ(seen[0].text, "Before the frame");
  EXPECT_EQ(seen[1].title, "Error");
  EXPECT_EQ(seen[1].text, "Variable alpha not found in File Parameters.txt !");
  EXPECT_EQ(seen[1].buttons, QStringList{"OK"});
  EXPECT_EQ(seen[1].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(seen[1].owned_by_frame);
  EXPECT_TRUE(seen[1].modal);
}

TEST(QtMessageBox, WideEnoughForItsCaptionInATitleBar) {
  // Short texts under short and long captions, then the exit question.
  struct Box {
    std::string text, caption;
  };
  static const std::vector<Box> boxes = {
      {"z not found", "Error"},
      {"p not found", "Fatal Error"},
      {"x", "A caption much longer than the text of its box"},
  };
  Answerer answerer(ok_then_yes);
  const int code = run([] {
    for (const Box& box : boxes) (void)quickwin::message_box(box.text, box.caption);
  });
  EXPECT_EQ(code, 0);
  const std::vector<SeenBox> seen = answerer.seen();
  ASSERT_EQ(seen.size(), boxes.size() + 1);
  // A title bar shows the caption in bold beside its icon and up to four
  // buttons; Openbox's, for one, leaves "..." of "Error" when the box is less
  // than about eight lines wider than the caption.
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (const SeenBox& box : seen) {
    EXPECT_GE(box.width, metrics.horizontalAdvance(box.title) + 8 * metrics.height())
        << box.title.toStdString();
    EXPECT_TRUE(box.buttons_inside) << box.title.toStdString();
  }
}

TEST(QtMenus, SaveWritesTheWholeTextAndTheWindowMenuListsTheWindows) {
  Answerer answerer(ok_then_yes);
  const std::string path = ::testing::TempDir() + "gui_saved_window.txt";
  std::remove(path.c_str());
  // The save dialog, answered with the path.
  QTimer dialogs;
  dialogs.setInterval(10);
  QObject::connect(&dialogs, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    }
  });
  dialogs.start();
  QStringList window_items;
  const int code = run([&] {
    (void)toolbox::INITIALSETTINGS();
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    toolbox::write_at_row(2, "Compute Policy Function");
    toolbox::write_at_row(7, "Iteration    1");
    rt::write_free(rt::kDefaultUnit, "*** WARNING from DLINRG.");
    on_gui([&] {
      Frame* f = frame();
      f->save_active();
      for (QAction* menu : f->menuBar()->actions()) {
        if (plain(menu->text()) != "Window") continue;
        emit menu->menu()->aboutToShow();
        for (QAction* item : menu->menu()->actions()) {
          if (!item->isSeparator()) {
            window_items << plain(item->text()) + (item->isChecked() ? " (active)" : "");
          }
        }
      }
    });
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(testing_support::read_file(path),
            "\n Compute Policy Function\n\n\n\n\n Iteration    1\n");
  EXPECT_EQ(window_items,
            QStringList({"Cascade", "Tile", "1 Output Window (active)", "2 Messages"}));
}

struct EndCase {
  const char* name;
  void (*main_routine)();
  int code;
  std::vector<QString> boxes_before;  // captions before the exit question
};

void PrintTo(const EndCase& end, std::ostream* os) { *os << end.name; }

class QtExitQuestion : public ::testing::TestWithParam<EndCase> {};

TEST_P(QtExitQuestion, TextButtonsDefaultAndExitCode) {
  Answerer answerer(ok_then_yes);
  const int code = run(GetParam().main_routine);
  EXPECT_EQ(code, GetParam().code);
  const std::vector<SeenBox> seen = answerer.seen();
  ASSERT_EQ(seen.size(), GetParam().boxes_before.size() + 1);
  for (std::size_t i = 0; i < GetParam().boxes_before.size(); ++i) {
    EXPECT_EQ(seen[i].title, GetParam().boxes_before[i]);
  }
  const SeenBox& question = seen.back();
  EXPECT_EQ(question.title, "Growvi");
  EXPECT_EQ(
      question.text,
      QStringLiteral("Program Terminated with exit code %1\nExit Window?").arg(GetParam().code));
  EXPECT_EQ(question.buttons, QStringList({"No", "Yes"}));
  EXPECT_EQ(question.default_button, "No");
  EXPECT_TRUE(question.owned_by_frame);
  EXPECT_EQ(question.status, "Finished");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QtExitQuestion,
    ::testing::Values(EndCase{"NormalEnd", [] { (void)toolbox::INITIALSETTINGS(); }, 0, {}},
                      EndCase{"FatalRunTimeError",
                              [] {
                                (void)toolbox::INITIALSETTINGS();
                                rt::fatal_error("Cannot open the file 'missing.txt' on unit 11");
                              },
                              1,
                              {"Fatal Error"}},
                      EndCase{"NumericalLibraryFatal",
                              [] {
                                (void)toolbox::INITIALSETTINGS();
                                rt::write_free(rt::kDefaultUnit,
                                               "*** FATAL    ERROR 2 from DLSARG.");
                                quickwin::end_run(0);
                              },
                              0,
                              {}}),
    [](const ::testing::TestParamInfo<EndCase>& end) { return std::string(end.param.name); });

TEST(QtExitQuestion, NoLeavesTheWindowsOpenUntilTheFrameCloses) {
  std::atomic<bool> open_after_no{false};
  std::atomic<bool> output_shown{false};
  std::string last_row;
  Answerer answerer(
      [&](const SeenBox&) {
        // What the screen shows when the question comes: the last state.
        last_row = frame()->view_of(1)->shown().rows[4].substr(0, 20);
        return QMessageBox::No;
      },
      0,
      [&](const SeenBox&) {
        QTimer::singleShot(300, [&] {
          Frame* f = frame();
          open_after_no =
              f != nullptr && f->isVisible() && QApplication::activeModalWidget() == nullptr;
          output_shown =
              f != nullptr && f->subwindow_of(1) != nullptr && f->subwindow_of(1)->isVisible();
          if (f != nullptr) f->close();
        });
      });
  const int code = run([] {
    (void)toolbox::INITIALSETTINGS();
    toolbox::MAKESMALLWINDOW(10, "Output Window", 2);
    // A fast solver: far more rows in place than the screen has frames.
    for (int i = 1; i <= 20000; ++i) toolbox::write_at_row(5, "Iteration " + std::to_string(i));
    quickwin::end_run(7);
  });
  EXPECT_EQ(code, 7);
  EXPECT_EQ(last_row, " Iteration 20000    ");
  EXPECT_TRUE(open_after_no);
  EXPECT_TRUE(output_shown);
}

// A results file being replaced when the frame closes keeps its earlier
// contents, and its temporary file goes.
TEST(QtFrameDeathTest, ClosingWhileTheProgramRunsEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "gui_closed_while_running";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "results.txt").string();
  std::ofstream(path) << "an earlier run's results\n";
  EXPECT_EXIT(
      {
        QTimer::singleShot(300, [] {
          if (Frame* f = frame()) f->close();
        });
        run([path] {
          (void)toolbox::INITIALSETTINGS();
          ASSERT_EQ(rt::open_file(11, path, rt::OpenMode::Replace), 0);
          rt::write_line(11, "written before the close");
          for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
      },
      ::testing::ExitedWithCode(quickwin::kExitClosedWhileRunning), "");
  EXPECT_EQ(testing_support::read_file(path), "an earlier run's results\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

TEST(QtFrameDeathTest, ClosingWhileTheFrameIsBuiltEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Answerer answerer(ok_then_yes);  // a run that went on would end here with 0
        run([] { (void)toolbox::INITIALSETTINGS(); },
            [] {
              // The first event that the frame's start-up handles closes it.
              QTimer::singleShot(0, [] {
                if (Frame* f = frame()) f->close();
              });
              return toolbox::INITIALSETTINGS();
            });
      },
      ::testing::ExitedWithCode(quickwin::kExitClosedWhileRunning), "");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new QtEnvironment);
  return RUN_ALL_TESTS();
}
