// Cost of a flood of library messages: n lines written to the default window,
// as the numerical library writes its warnings, on each back end. Every line
// should cost the same whatever came before, so the time grows linearly in n.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "quickwin/console_backend.hpp"
#include "quickwin/quickwin.hpp"
#include "quickwin/window_system.hpp"
#include "runtime/units.hpp"

#ifdef QUICKWIN_HAVE_QT
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>

#include "quickwin/qt_backend.hpp"
#include "quickwin/qt_widgets.hpp"
#endif

namespace {

const std::string kWarning =
    " *** WARNING  ERROR 1 from DLSARG.  The matrix is too ill-conditioned.";

long g_lines = 0;

void write_flood() {
  for (long i = 0; i < g_lines; ++i) rt::write_line(rt::kDefaultUnit, kWarning);
}

#ifdef QUICKWIN_HAVE_QT
double g_seconds = 0.0;

// From the program thread: the GUI thread brings the default window's last
// line onto the screen.
void show_default_window() {
  QMetaObject::invokeMethod(
      qApp,
      [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
          if (auto* frame = dynamic_cast<quickwin::qt::Frame*>(widget)) {
            frame->sync();
            frame->view_of(0)->viewport()->repaint();
          }
        }
      },
      Qt::BlockingQueuedConnection);
}

// The flood, timed from its first line to its last one painted; the default
// window is already on the screen.
void write_flood_and_show() {
  rt::write_line(rt::kDefaultUnit, kWarning);
  show_default_window();
  const auto start = std::chrono::steady_clock::now();
  write_flood();
  show_default_window();
  g_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
#endif

// 10^3, 10^4 and 10^5 lines, fitted to a cost linear in their number.
void flood_sizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)
      ->Range(1000, 100000)
      ->Unit(benchmark::kMillisecond)
      ->Complexity(benchmark::oN);
}

// The whole run on the console back end, its streams going to /dev/null; the
// program thread's lines are echoed as they come.
void BM_ConsoleDefaultWindow(benchmark::State& state) {
  std::FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    quickwin::WindowSystem::instance().reset();
    quickwin::ConsoleBackend backend(null, null);
    g_lines = state.range(0);
    (void)quickwin::run_program_on(backend, {"Laborep", nullptr, &write_flood});
  }
  std::fclose(null);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConsoleDefaultWindow)->Apply(flood_sizes)->UseRealTime();

#ifdef QUICKWIN_HAVE_QT
// The whole run on the Qt back end (offscreen): the program thread writes the
// lines while the GUI thread shows them; the exit question is answered Yes.
void BM_QtDefaultWindow(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  int argc = 1;
  char arg0[] = "quickwin_benchmark";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
    }
  });
  answer.start();
  for (auto _ : state) {
    quickwin::WindowSystem::instance().reset();
    g_lines = state.range(0);
    (void)quickwin::run_program_on(*quickwin::make_qt_backend(argc, argv),
                                   {"Laborep", nullptr, &write_flood_and_show});
    state.SetIterationTime(g_seconds);
  }
  quickwin::WindowSystem::instance().reset();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QtDefaultWindow)->Apply(flood_sizes)->UseManualTime();
#endif

}  // namespace

BENCHMARK_MAIN();
