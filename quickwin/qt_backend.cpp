// The Qt back end: the GUI thread owns every widget and runs the event loop
// for the whole run; the program thread changes the window model and reaches
// the GUI thread only through queued calls (blocking for the modal dialogs and
// the frame's placement). The frame polls the model's version counters.
#include "quickwin/qt_backend.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <thread>

#include "quickwin/process_setup.hpp"
#include "quickwin/qt_widgets.hpp"
#include "quickwin/trim.hpp"

namespace quickwin {
namespace {

bool on_gui_thread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

// The run-time library passes texts of fixed length: the blanks at the end
// are padding.
QString display_text(std::string_view text) {
  const std::string shown = trim_right(text);
  return QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

// Buttons with their text only, as the message boxes of the system have.
void plain_buttons(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
}

// A box at least as wide as its caption needs in a window manager's title
// bar: the caption in bold, and room for the bar's icon and up to four
// buttons, each about two lines wide with its spacing (a short text such as
// "z not found" would otherwise leave only "..." of "Error").
void room_for_caption(QMessageBox& box) {
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int decorations = 10 * metrics.height();
  const int wanted = metrics.horizontalAdvance(box.windowTitle()) + decorations;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QMargins margins = grid->contentsMargins();
  // The box takes its width from its layout's minimum: a strut across it.
  grid->addItem(new QSpacerItem(wanted - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

class QtBackend final : public Backend {
 public:
  QtBackend(int argc, char** argv) : argc_(argc) {
    if (QApplication::instance() == nullptr) {
      app_ = std::make_unique<QApplication>(argc_, argv);
      QApplication::setStyle(QStringLiteral("Fusion"));
      // QApplication adopts the environment's locale for the C library; the
      // run-time conversions do not depend on it, and the numbers stay C's.
      std::setlocale(LC_NUMERIC, "C");
    }
  }

  int run(const ProgramInfo& info, int (*program_thread)(const ProgramInfo&)) override {
    name_ = QString::fromStdString(info.name);
    QApplication::setQuitOnLastWindowClosed(false);

    // The frame is being built: the start-up hook places it.
    if (info.startup_hook != nullptr && !info.startup_hook()) {
      show_message_box(QStringLiteral("The window library could not start the program."), name_);
      return 1;
    }
    qwinfo place = kFirstFramePlace;
    {
      std::lock_guard lock(mu_);
      if (frame_place_.type == kSetPositionAndSize) place = frame_place_;
    }
    qt::Frame::Hooks hooks;
    hooks.program_running = [this] { return running_.load(); };
    hooks.end_while_running = [] {
      remove_pending_files();  // a file being replaced keeps its earlier contents
      std::fflush(nullptr);
      std::_Exit(kExitClosedWhileRunning);
    };
    hooks.placed = [this](const qwinfo& outer) {
      std::lock_guard lock(mu_);
      frame_place_ = outer;
    };
    hooks.closed = [] { QCoreApplication::quit(); };
    frame_ = std::make_unique<qt::Frame>(name_, std::move(hooks));
    // The run counts as running from the frame's first appearance: closing it
    // while it is being mapped ends the process too (QCoreApplication::quit()
    // would do nothing before exec(), and the run would go on without a frame).
    running_ = true;
    frame_->place_outer(place);
    frame_->show();
    // A window manager adds its decorations when it maps the frame: wait for
    // that (briefly), then make the outer size the record's.
    QElapsedTimer mapping;
    mapping.start();
    while (!frame_->windowHandle()->isExposed() && mapping.elapsed() < 1000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    frame_->place_outer(place);
    {
      std::lock_guard lock(mu_);
      frame_exists_ = true;
      frame_place_ = frame_->outer();
    }

    qt::Frame* frame = frame_.get();
    std::thread program([this, frame, &info, program_thread] {
      code_ = program_thread(info);
      running_ = false;
      QMetaObject::invokeMethod(
          frame, [this] { program_ended(); }, Qt::QueuedConnection);
    });
    QApplication::exec();
    program.join();
    frame_.reset();
    {
      std::lock_guard lock(mu_);
      frame_exists_ = false;
    }
    return code_;
  }

  void window_opened(TextWindow& window) override { activate(window); }
  // The frame polls the version counters at its own rate.
  void window_changed(TextWindow& /*window*/) override {}
  void window_activated(TextWindow& window) override { activate(window); }

  std::int32_t message_box(std::string_view text, std::string_view caption) override {
    const QString shown_text = display_text(text);
    const QString shown_caption = display_text(caption);
    if (on_gui_thread() || frame_ == nullptr) return show_message_box(shown_text, shown_caption);
    std::int32_t result = 1;
    QMetaObject::invokeMethod(
        frame_.get(), [&] { result = show_message_box(shown_text, shown_caption); },
        Qt::BlockingQueuedConnection);
    return result;
  }

  void set_frame_size(const qwinfo& info) override {
    if (info.type != kSetPositionAndSize) return;
    {
      std::lock_guard lock(mu_);
      if (!frame_exists_) {
        frame_place_ = info;  // the frame is created with this outer place and size
        return;
      }
    }
    qt::Frame* frame = frame_.get();
    auto place = [frame, info] { frame->place_with_client_area(info); };
    if (on_gui_thread()) {
      place();
    } else {
      QMetaObject::invokeMethod(frame, place, Qt::BlockingQueuedConnection);
    }
  }

  qwinfo frame_size() const override {
    std::lock_guard lock(mu_);
    return frame_place_;
  }

 private:
  void activate(TextWindow& window) {
    if (frame_ != nullptr) frame_->request_activation(window.id());
  }

  // GUI thread: a modal box owned by the frame, one OK button, no icon.
  std::int32_t show_message_box(const QString& text, const QString& caption) {
    if (frame_ != nullptr) frame_->sync();  // what the program wrote before it asks
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, frame_.get());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    plain_buttons(box);
    room_for_caption(box);
    box.exec();
    return 1;
  }

  // GUI thread: the last state of every window, "Finished", the exit question.
  void program_ended() {
    frame_->sync();
    frame_->set_status(QStringLiteral("Finished"));
    auto* box = new QMessageBox(
        QMessageBox::Question, name_,
        QStringLiteral("Program Terminated with exit code %1\nExit Window?").arg(code_.load()),
        QMessageBox::Yes | QMessageBox::No, frame_.get());
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    plain_buttons(*box);
    room_for_caption(*box);
    QObject::connect(box, &QMessageBox::finished, frame_.get(), [](int answer) {
      if (answer == QMessageBox::Yes) QCoreApplication::quit();
    });
    box->show();
  }

  int argc_;
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<qt::Frame> frame_;
  QString name_;
  mutable std::mutex mu_;
  qwinfo frame_place_{};
  bool frame_exists_ = false;
  std::atomic<bool> running_{false};
  std::atomic<int> code_{0};
};

}  // namespace

std::unique_ptr<Backend> make_qt_backend(int argc, char** argv) {
  return std::make_unique<QtBackend>(argc, argv);
}

}  // namespace quickwin
