// Widgets of the Qt back end: the frame window (menus, status bar and the
// area that holds the child windows) and the view that paints one text window.
// Only the GUI thread touches them; they read the shared window model.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>

#include "quickwin/textwindow.hpp"

class QLabel;
class QMdiArea;
class QMenu;
class QPainter;

namespace quickwin::qt {

// Pixel size of a character cell from a font-size record (width in the upper,
// height in the lower 16 bits); -1 or a degenerate record gives 8 by 16.
QSize cell_of(std::int32_t fontsize);
// The largest fixed-pitch font whose glyphs fit into the cell.
QFont font_for_cell(QSize cell);

// One text window: its grid painted cell by cell in its font, colours and
// cursor, with scroll bars over the whole grid and a stream selection.
class TextView final : public QAbstractScrollArea {
 public:
  explicit TextView(TextWindow& window, QWidget* parent = nullptr);

  // Takes the model's current state when it changed. Returns true when the
  // window's place, size or font cell changed since the last call.
  bool pull();
  const WindowSnapshot& shown() const { return shown_; }
  QSize cell() const { return cell_; }
  const QFont& cell_font() const { return font_; }
  // Visible size in cells that the window's size hint asks for.
  void set_visible_cells(int cols, int rows);

  void select_all();
  bool has_selection() const;
  // The selected text, or the whole text when nothing is selected; one line
  // per row, trailing blanks removed.
  QString selected_text() const;
  // The window's whole text: the lines scrolled off the top, then the rows.
  QString whole_text() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  struct Cell {
    int row = 0;  // from 0
    int col = 0;
    auto operator<=>(const Cell&) const = default;  // NOLINT(modernize-use-nullptr): no literal 0
  };
  Cell cell_at(QPoint viewport_pos) const;
  bool selected(int row, int col) const;
  void update_scroll_ranges();

  TextWindow& window_;
  WindowSnapshot shown_;
  bool have_snapshot_ = false;
  QSize cell_{8, 16};
  QFont font_;
  int visible_cols_ = kDefaultVisibleCols;
  int visible_rows_ = kDefaultVisibleRows;
  bool select_all_ = false;
  Cell anchor_, end_;  // selection [min, max] when they differ
  bool selecting_ = false;

  // The text cursor: a bar under its cell, blinking while the view has the
  // focus; the view scrolls to keep its row in sight.
  void start_blinking();
  void paint_cursor(QPainter& painter) const;
  void keep_cursor_visible();
  QRect cursor_rect() const;
  bool blink_on_ = true;
  QTimer blink_;
};

// A child window of the frame: programs never close their windows, so the
// user cannot either; minimise and maximise stay.
class SubWindow final : public QMdiSubWindow {
 public:
  explicit SubWindow(TextView* view);
  TextView* view() const { return view_; }
  // Caption with minimise and maximise buttons, no close button.
  static Qt::WindowFlags flags();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TextView* view_;
};

// The frame window: the program's name as title, File, Edit, Window and Help
// menus, the area of the child windows and a status bar.
class Frame final : public QMainWindow {
 public:
  struct Hooks {
    std::function<bool()> program_running;
    // Closing the frame while the program runs ends the process here.
    std::function<void()> end_while_running;
    // The frame has moved or changed size (outer place and size in pixels).
    std::function<void(const qwinfo&)> placed;
    // The user closed the frame after the program's end.
    std::function<void()> closed;
  };
  Frame(const QString& program_name, Hooks hooks);

  QMdiArea* area() const { return area_; }
  // Brings every window of the model onto the screen as it stands now, then
  // carries out the latest activation.
  void sync();
  // The program made the window active (every write to its channel); any
  // thread may call this, the next sync() carries it out.
  void request_activation(int id);
  SubWindow* subwindow_of(int id) const;
  TextView* view_of(int id) const;

  // Outer place and size, as at creation.
  void place_outer(const qwinfo& info);
  // Place of the outer frame, the area of the child windows sized to
  // info.w by info.h pixels (menu bar and status bar come on top), then the
  // child windows cascaded.
  void place_with_client_area(const qwinfo& info);
  qwinfo outer() const;

  void set_status(const QString& text);
  QString status() const;

  void save_active();
  void copy_active();
  void select_all_active();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TextView* active_view() const;

  // Menus: File, Edit, Window (its list of windows made each time it opens)
  // and Help.
  struct MenuItem {
    const char* text = nullptr;  // nullptr: a separator; "%1" stands for the program's name
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    const char* tip = nullptr;  // shown in the status bar
    void (*action)(Frame&) = nullptr;
  };
  void build_menus();
  void add_menu(const char* title, std::initializer_list<MenuItem> items);
  void fill_window_menu();
  void about();

  // The two steps of sync(), and the mirroring of one window.
  void mirror_windows();
  void carry_out_activation();
  void mirror(TextWindow& window);
  SubWindow* subwindow_for(TextWindow& window);
  void apply_place(SubWindow* sub, const WindowSnapshot& snapshot);
  void show_quietly(SubWindow* sub);
  void report_place();

  QString name_;
  Hooks hooks_;
  QMdiArea* area_;
  QLabel* status_;
  QMenu* window_menu_;
  std::map<int, SubWindow*> subs_;
  std::mutex activation_mu_;
  int wanted_active_ = -1;
  std::uint64_t activation_requests_ = 0;
  std::uint64_t activations_done_ = 0;  // GUI thread only
  QTimer repaint_;
};

}  // namespace quickwin::qt
