// Widgets of the Qt back end. Where to change what:
// - the menus: the items in Frame::build_menus (text, shortcut, status-bar
//   tip and action of each, menu by menu);
// - how a window is painted: TextView::paintEvent;
// - the text cursor (its look, blinking and scrolling into view): the section
//   "TextView: the text cursor".
#include "quickwin/qt_widgets.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "quickwin/trim.hpp"
#include "quickwin/window_system.hpp"

namespace quickwin::qt {
namespace {

constexpr int kRepaintMs = 33;  // about 30 frames a second, whatever the program writes
// Length of one phase: the bar is on for 530 ms, then off for 530 ms, so a full blink takes 1060
// ms.
constexpr int kBlinkMs = 530;

// Row `r` (from 0) of the snapshot's grid; rows below the last written are blank.
const std::string& row_of(const WindowSnapshot& shown, int r) {
  // Static because the function returns a reference, which must outlive the call. It is a full
  // kTextCols wide, so callers may index it by column or take a substring as with a written row.
  static const std::string blank(kTextCols, ' ');
  return r < shown.rows_used ? shown.rows[static_cast<std::size_t>(r)] : blank;
}

// The mask wraps the index into 0 to 15, so the lookup stays within 16 entries: 17 gives entry 1
// and -1 gives entry 15.
QColor palette_colour(std::int16_t index) {
  const Rgb& c = kPalette[static_cast<std::size_t>(index & 15)];
  return QColor(c.r, c.g, c.b);
}

// Latin-1 maps each byte to exactly one character, so a column in the string is the same column in
// the QString.
QString latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::int16_t to16(int v) { return static_cast<std::int16_t>(v); }

// Rows that the view of a window shows: at least kMinViewRows, and down to
// the lowest row written or the cursor's row.
int view_rows(const WindowSnapshot& shown) {
  // cursor.row counts from 1, so it is also the number of rows needed to show the cursor: a cursor
  // on row 41 needs 41 rows even when only 40 are written.
  return std::max({kMinViewRows, shown.rows_used, static_cast<int>(shown.cursor.row)});
}

}  // namespace

QSize cell_of(std::int32_t fontsize) {
  // A record of 655380 is 10 * 65536 + 20 and gives a cell 10 wide and 20 high. Either side above
  // 256 falls back to 8 by 16 as well. Both results are positive, which matters because the view
  // divides by the cell's width and height.
  const int w = fontsize >> 16;
  const int h = fontsize & 0xFFFF;
  if (fontsize == -1 || w <= 0 || h <= 0 || w > 256 || h > 256) return QSize(8, 16);
  return QSize(w, h);
}

QFont font_for_cell(QSize cell) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // Qt substitutes another family when the requested one is not installed. QFontInfo describes the
  // font really matched, so a proportional substitute is noticed here and replaced by the system's
  // fixed font.
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Tries pixel sizes downwards from the cell's height, so the first size that fits both ways is
  // the largest. A narrow cell can force a size well below its height. If nothing down to 5 pixels
  // fits, 4 is used without measuring.
  for (int px = cell.height(); px > 4; --px) {
    font.setPixelSize(px);
    const QFontMetricsF metrics(font);
    if (metrics.height() <= cell.height() &&
        metrics.horizontalAdvance(QLatin1Char('M')) <= cell.width()) {
      return font;
    }
  }
  font.setPixelSize(4);
  return font;
}

// ---------------------------------------------------------------------------
// TextView

TextView::TextView(TextWindow& window, QWidget* parent)
    : QAbstractScrollArea(parent), window_(window), font_(font_for_cell(cell_)) {
  setFrameShape(QFrame::NoFrame);
  // Free-form lines are at most 80 characters wide: the default window's
  // strip needs no horizontal scroll bar.
  setHorizontalScrollBarPolicy(window.is_default_window() ? Qt::ScrollBarAlwaysOff
                                                          : Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the viewport before painting, which avoids flicker but obliges
  // paintEvent() to fill the whole dirty rectangle itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  start_blinking();
  update_scroll_ranges();
}

bool TextView::pull() {
  const std::uint64_t version = window_.version();
  // The frame calls this on every tick of its repaint timer; an unchanged version ends the call
  // before the grid is copied or compared.
  if (have_snapshot_ && version == shown_.version) return false;
  // Moving leaves shown_ without dependable contents, so it must be assigned again before anything
  // reads it; the next statement does that.
  const WindowSnapshot before = std::move(shown_);
  shown_ = window_.snapshot();
  const bool first = !have_snapshot_;
  have_snapshot_ = true;
  const bool font_changed = first || before.fontsize != shown_.fontsize;
  if (font_changed) {
    cell_ = cell_of(shown_.fontsize);
    font_ = font_for_cell(cell_);
  }
  // The ranges must be set before the view scrolls to the cursor: a scroll bar clamps its value to
  // its range, so a newly added bottom row would otherwise stay out of reach.
  if (font_changed || view_rows(before) != view_rows(shown_)) update_scroll_ranges();
  // A change of column, colour or title alone does not scroll, so the user's scroll position
  // survives it. New text or a new cursor row brings the view back to the cursor.
  if (first || before.cursor.row != shown_.cursor.row || before.rows != shown_.rows) {
    keep_cursor_visible();
  }
  // Shows the bar at once after a change, even if the timer had just switched it off.
  blink_on_ = true;
  viewport()->update();
  const qwinfo& a = before.size;
  const qwinfo& b = shown_.size;
  // The position counts too because the caller converts it from cells to pixels, and a new font
  // cell alone moves the window as well.
  return font_changed || a.x != b.x || a.y != b.y || a.h != b.h || a.w != b.w;
}

void TextView::set_visible_cells(int cols, int rows) {
  // At least one cell each way, so the size hint never collapses to the scroll bars alone.
  visible_cols_ = std::max(1, cols);
  visible_rows_ = std::max(1, rows);
  updateGeometry();
}

QSize TextView::sizeHint() const {
  const int frame = 2 * frameWidth();
  // A horizontal bar that is switched off takes no height; counting it would leave an empty strip
  // below the last row.
  const int below = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : horizontalScrollBar()->sizeHint().height();
  return QSize(visible_cols_ * cell_.width() + verticalScrollBar()->sizeHint().width() + frame,
               visible_rows_ * cell_.height() + below + frame);
}

void TextView::update_scroll_ranges() {
  // Scroll positions are pixels, not cells. With 100 rows of 16 pixels in an area 400 high, the
  // vertical range is 0 to 1600 - 400 = 1200. An area larger than the grid would give a negative
  // maximum, hence the limit at 0.
  const QSize area = viewport()->size();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, kTextCols * cell_.width() - area.width()));
  h->setPageStep(area.width());
  h->setSingleStep(cell_.width());
  v->setRange(0, std::max(0, view_rows(shown_) * cell_.height() - area.height()));
  v->setPageStep(area.height());
  v->setSingleStep(cell_.height());
}

void TextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new viewport size changes the scroll ranges, so they are renewed before the cursor's row is
  // brought back into view.
  update_scroll_ranges();
  keep_cursor_visible();
}

TextView::Cell TextView::cell_at(QPoint pos) const {
  // Adding the scroll position turns a viewport point into a grid point: y = 37 with the bar at
  // 160 is 197, which is row 12 at 16 pixels a row. The clamping makes a drag beyond the window's
  // edge pick the nearest cell.
  const int row = (pos.y() + verticalScrollBar()->value()) / cell_.height();
  const int col = (pos.x() + horizontalScrollBar()->value()) / cell_.width();
  return Cell{std::clamp(row, 0, view_rows(shown_) - 1), std::clamp(col, 0, kTextCols - 1)};
}

// Equal ends mean that nothing is selected, which is the state a plain click leaves behind.
bool TextView::has_selection() const { return select_all_ || anchor_ != end_; }

bool TextView::selected(int row, int col) const {
  if (select_all_) return true;
  if (anchor_ == end_) return false;
  // Cells compare by row first and column second, so the selection runs in reading order. From row
  // 2, column 70 to row 4, column 5 it takes the end of row 2, all of row 3 and the start of row
  // 4. The ends may come in either order because a drag can go upwards.
  const Cell c{row, col};
  return std::min(anchor_, end_) <= c && c <= std::max(anchor_, end_);
}

void TextView::select_all() {
  // The ends of an earlier drag are left alone; this flag overrides them until the next left click
  // clears it.
  select_all_ = true;
  viewport()->update();
}

void TextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  select_all_ = false;
  anchor_ = end_ = cell_at(event->position().toPoint());
  selecting_ = true;
  viewport()->update();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  // selecting_ stays set after the button is released, so the test of the held button is what ends
  // a drag.
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
  end_ = cell_at(event->position().toPoint());
  viewport()->update();
}

QString TextView::whole_text() const {
  QStringList lines;
  // Reads the model rather than the painted snapshot, so lines that have scrolled off the grid are
  // included.
  for (const std::string& line : window_.transcript()) lines << latin1(line);
  return lines.join(QLatin1Char('\n'));
}

QString TextView::selected_text() const {
  // With everything selected the answer is the transcript, not just the rows of the grid that are
  // highlighted.
  if (!has_selection() || select_all_) return whole_text();
  const Cell a = std::min(anchor_, end_);
  const Cell b = std::max(anchor_, end_);
  // The selection holds grid positions, not text; the characters are read from the model at the
  // time of the call.
  const WindowSnapshot now = window_.snapshot();
  QStringList lines;
  for (int r = a.row; r <= b.row; ++r) {
    // Only the first and last rows are cut at the selection's ends; rows between them are taken in
    // full.
    const int from = r == a.row ? a.col : 0;
    const int to = r == b.row ? b.col : kTextCols - 1;
    const std::string& row = row_of(now, r);
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 characters. row_of() supplies a
    // blank row below the written ones, so the substring stays in range.
    lines << latin1(trim_right(std::string_view(row).substr(
        static_cast<std::size_t>(from),
        static_cast<std::size_t>(to) - static_cast<std::size_t>(from) + 1)));
  }
  return lines.join(QLatin1Char('\n'));
}

void TextView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect dirty = event->rect();
  const QColor background = palette_colour(shown_.background);
  const QColor foreground = palette_colour(shown_.foreground);
  painter.fillRect(dirty, background);
  // Until the first pull() there are no rows to draw, so the background is all that is painted.
  if (!have_snapshot_) return;

  const int cw = cell_.width();
  const int ch = cell_.height();
  const int ox = horizontalScrollBar()->value();
  const int oy = verticalScrollBar()->value();
  // Only cells that touch the dirty rectangle are visited. With the bar at 40, a dirty top of 10
  // and 16-pixel rows, painting starts at row 50 / 16 = 3. This keeps a cursor blink down to about
  // one cell.
  const int first_row = std::max(0, (dirty.top() + oy) / ch);
  const int last_row = std::min(view_rows(shown_) - 1, (dirty.bottom() + oy) / ch);
  const int first_col = std::max(0, (dirty.left() + ox) / cw);
  const int last_col = std::min(kTextCols - 1, (dirty.right() + ox) / cw);

  painter.setFont(font_);
  const QFontMetricsF metrics(font_);
  // drawText() takes the baseline, not the top. In a cell 16 high, a font of height 14 and ascent
  // 11 gets its baseline at 1 + 11 = 12, which centres it vertically.
  const qreal baseline = (ch - metrics.height()) / 2 + metrics.ascent();
  const qreal indent = (cw - metrics.horizontalAdvance(QLatin1Char('M'))) / 2;
  const QColor highlight = palette().color(QPalette::Highlight);
  const QColor highlighted_text = palette().color(QPalette::HighlightedText);

  for (int r = first_row; r <= last_row; ++r) {
    const std::string& row = row_of(shown_, r);
    const int y = r * ch - oy;
    for (int c = first_col; c <= last_col; ++c) {
      const int x = c * cw - ox;
      const bool marked = selected(r, c);
      // Comes before the test for blanks, so that selected blanks are highlighted too and the
      // selection looks unbroken.
      if (marked) painter.fillRect(QRect(x, y, cw, ch), highlight);
      const char glyph = row[static_cast<std::size_t>(c)];
      if (glyph == ' ') continue;
      painter.setPen(marked ? highlighted_text : foreground);
      // Each character is placed from its own column, so a font whose advance is narrower than the
      // cell still lines up with the grid.
      painter.drawText(QPointF(x + indent, y + baseline), QString(QChar::fromLatin1(glyph)));
    }
  }
  // Drawn last, so that neither glyphs nor the highlight cover the bar.
  paint_cursor(painter);
}

// ---------------------------------------------------------------------------
// TextView: the text cursor

void TextView::start_blinking() {
  blink_.setInterval(kBlinkMs);
  connect(&blink_, &QTimer::timeout, this, [this] {
    blink_on_ = !blink_on_;
    // Repaints the cursor's cell alone rather than the whole grid.
    viewport()->update(cursor_rect());
  });
  blink_.start();
}

void TextView::paint_cursor(QPainter& painter) const {
  if (!hasFocus() || !blink_on_) return;
  const QRect cell = cursor_rect();
  // An eighth of the cell's height, but at least 2 pixels: 16 gives 2 and 32 gives 4.
  const int thickness = std::max(2, cell_.height() / 8);
  // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1: for a cell from
  // 0 to 15 and a thickness of 2, the bar covers 14 and 15.
  painter.fillRect(QRect(cell.left(), cell.bottom() - thickness + 1, cell_.width(), thickness),
                   palette_colour(shown_.foreground));
}

void TextView::keep_cursor_visible() {
  QScrollBar* v = verticalScrollBar();
  // Scrolls by the least amount that shows the whole row. Row 30 at 16 pixels spans 464 to 480; in
  // a viewport 400 high with the bar at 0, the bar moves to 80. A row already in sight moves
  // nothing.
  const int top = (shown_.cursor.row - 1) * cell_.height();
  const int bottom = top + cell_.height();
  const int height = viewport()->height();
  if (top < v->value()) {
    v->setValue(top);
  } else if (bottom > v->value() + height) {
    v->setValue(bottom - height);
  }
}

QRect TextView::cursor_rect() const {
  // The cursor counts from 1 and the result is in viewport coordinates, so it can lie outside the
  // viewport when the view is scrolled away.
  const int x = (shown_.cursor.col - 1) * cell_.width() - horizontalScrollBar()->value();
  const int y = (shown_.cursor.row - 1) * cell_.height() - verticalScrollBar()->value();
  return QRect(x, y, cell_.width(), cell_.height());
}

void TextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  blink_on_ = true;
  viewport()->update(cursor_rect());
}

void TextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // paint_cursor() draws nothing without the focus, so this repaint removes the bar.
  viewport()->update(cursor_rect());
}

// ---------------------------------------------------------------------------
// SubWindow

SubWindow::SubWindow(TextView* view) : view_(view) {
  // The frame keeps plain pointers to its subwindows, so closing one must not delete it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWidget(view);
}

Qt::WindowFlags SubWindow::flags() {
  // CustomizeWindowHint switches off the default set of hints; only those listed here appear.
  return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowMinMaxButtonsHint;
}

// Also refuses closing by keyboard or by code, which the absent button alone would not prevent.
void SubWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// ---------------------------------------------------------------------------
// Frame

Frame::Frame(const QString& program_name, Hooks hooks)
    : name_(program_name),
      hooks_(std::move(hooks)),
      area_(new QMdiArea(this)),
      status_(new QLabel(QStringLiteral("Running"), this)),
      window_menu_(nullptr) {
  setWindowTitle(name_);
  area_->setFrameShape(QFrame::NoFrame);
  setCentralWidget(area_);
  statusBar()->addWidget(status_, 1);

  build_menus();

  repaint_.setInterval(kRepaintMs);
  connect(&repaint_, &QTimer::timeout, this, &Frame::sync);
  repaint_.start();
}

void Frame::build_menus() {
  // Each item: text, shortcut, status-bar tip, action; {} is a separator.
  add_menu("&File",
           {{"&Save...", QKeySequence::Save, "Save the text of the active window as a text file",
             [](Frame& f) { f.save_active(); }},
            {},
            {"E&xit", QKeySequence::Quit, "End the program", [](Frame& f) { f.close(); }}});
  add_menu("&Edit",
           {{"&Copy", QKeySequence::Copy,
             "Copy the selected text, or the whole text, of the active window",
             [](Frame& f) { f.copy_active(); }},
            {"Select &All", QKeySequence::SelectAll, "Select the whole text of the active window",
             [](Frame& f) { f.select_all_active(); }}});
  window_menu_ = menuBar()->addMenu(tr("&Window"));
  connect(window_menu_, &QMenu::aboutToShow, this, &Frame::fill_window_menu);
  // Filled once now so that the menu has entries before it is first opened.
  fill_window_menu();
  add_menu("&Help",
           {{"&About %1", QKeySequence::UnknownKey, nullptr, [](Frame& f) { f.about(); }}});
}

void Frame::add_menu(const char* title, std::initializer_list<MenuItem> items) {
  QMenu* menu = menuBar()->addMenu(tr(title));
  for (const MenuItem& item : items) {
    if (item.text == nullptr) {
      menu->addSeparator();
      continue;
    }
    QString text = tr(item.text);
    // Texts without the marker skip arg(), which would print a warning about a missing place for
    // its argument.
    if (text.contains(QLatin1String("%1"))) text = text.arg(name_);
    // Copies the function pointer out of the item, since the list of items is gone by the time the
    // user picks an entry.
    QAction* action = menu->addAction(text, this, [this, run = item.action] { run(*this); });
    if (item.shortcut != QKeySequence::UnknownKey) action->setShortcut(item.shortcut);
    if (item.tip != nullptr) action->setStatusTip(tr(item.tip));
  }
}

void Frame::about() {
  QMessageBox::about(this, tr("About %1").arg(name_),
                     tr("%1\n\nReads its parameters from Parameters.txt in the working "
                        "directory, shows its progress in the Output Window and writes its "
                        "results to the file that the parameter outfile names.")
                         .arg(name_));
}

void Frame::fill_window_menu() {
  // The menu owns the actions added to it, so this deletes the earlier entries together with their
  // connections.
  window_menu_->clear();
  window_menu_->addAction(tr("&Cascade"), area_, &QMdiArea::cascadeSubWindows);
  window_menu_->addAction(tr("&Tile"), area_, &QMdiArea::tileSubWindows);
  bool first = true;
  int n = 1;
  for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isVisible()) continue;
    if (first) window_menu_->addSeparator();
    first = false;
    QAction* item =
        window_menu_->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
    item->setCheckable(true);
    item->setChecked(sub == area_->activeSubWindow());
    connect(item, &QAction::triggered, area_, [this, sub] { area_->setActiveSubWindow(sub); });
  }
}

SubWindow* Frame::subwindow_of(int id) const {
  const auto it = subs_.find(id);
  return it == subs_.end() ? nullptr : it->second;
}

TextView* Frame::view_of(int id) const {
  SubWindow* sub = subwindow_of(id);
  return sub == nullptr ? nullptr : sub->view();
}

TextView* Frame::active_view() const {
  auto* sub = dynamic_cast<SubWindow*>(area_->activeSubWindow());
  return sub == nullptr ? nullptr : sub->view();
}

void Frame::request_activation(int id) {
  std::lock_guard lock(activation_mu_);
  // Only the newest id is kept: requests for 1, 2 and 3 between two ticks activate just 3. The
  // count still rises each time, so asking again for the same window is noticed.
  wanted_active_ = id;
  ++activation_requests_;
}

void Frame::sync() {
  // Comes first because it creates and shows the subwindow that the activation may be waiting for.
  mirror_windows();
  carry_out_activation();
}

void Frame::mirror_windows() {
  for (TextWindow* window : WindowSystem::instance().windows()) mirror(*window);
}

void Frame::mirror(TextWindow& window) {
  SubWindow* sub = subwindow_for(window);
  TextView* view = sub->view();
  const std::uint64_t before = view->shown().version;
  const bool placed = view->pull();
  // pull() reports only changes of place, size or font; comparing versions also catches new text.
  const bool changed = view->shown().version != before;
  const WindowSnapshot& shown = view->shown();
  const QString title = latin1(shown.title);
  if (sub->windowTitle() != title) sub->setWindowTitle(title);
  if (placed) apply_place(sub, shown);
  if (shown.visible && !sub->isVisible()) {
    // The default window shows without taking the focus; a child window
    // shows and becomes active through the program's activation.
    if (window.is_default_window()) {
      show_quietly(sub);
    } else {
      sub->show();
    }
  } else if (changed && window.is_default_window() && sub->isVisible()) {
    sub->raise();  // new messages come to the front, the focus stays
  }
}

SubWindow* Frame::subwindow_for(TextWindow& window) {
  if (SubWindow* sub = subwindow_of(window.id())) return sub;
  // The view keeps a reference to the window, so the model's window must outlive it. The subwindow
  // starts hidden and is shown by mirror() after it has been placed.
  auto* sub = new SubWindow(new TextView(window));
  area_->addSubWindow(sub);
  sub->setWindowFlags(SubWindow::flags());  // takes effect inside the area only
  sub->hide();
  subs_[window.id()] = sub;
  return sub;
}

void Frame::carry_out_activation() {
  // The latest request, with its count: one that arrives meanwhile is carried
  // out at the next sync.
  int wanted = -1;
  std::uint64_t requests = 0;
  {
    std::lock_guard lock(activation_mu_);
    if (activation_requests_ == activations_done_) return;
    wanted = wanted_active_;
    requests = activation_requests_;
  }
  SubWindow* sub = subwindow_of(wanted);
  // activations_done_ is left unchanged here, so the same request is tried again at each sync.
  if (sub == nullptr || !sub->isVisible()) return;  // carried out once it shows
  {
    std::lock_guard lock(activation_mu_);
    // Stores the count read earlier, not the current one: if request 6 arrives while 5 is being
    // handled, 5 is stored and 6 remains due.
    activations_done_ = requests;
  }
  // Runs without the lock, so a handler set off by the activation can call request_activation()
  // without blocking on the same mutex.
  if (area_->activeSubWindow() != sub) area_->setActiveSubWindow(sub);
}

void Frame::show_quietly(SubWindow* sub) {
  // Both are noted before show(), which can itself activate the new window and move the focus.
  QMdiSubWindow* before = area_->activeSubWindow();
  QWidget* focus = QApplication::focusWidget();
  sub->show();
  if (before != nullptr && area_->activeSubWindow() != before) area_->setActiveSubWindow(before);
  if (focus != nullptr && QApplication::focusWidget() != focus) focus->setFocus();
  // Comes last, so the window ends up on top whatever restoring the activation did to the stacking
  // order.
  sub->raise();
}

void Frame::apply_place(SubWindow* sub, const WindowSnapshot& shown) {
  TextView* view = sub->view();
  const QSize cell = view->cell();
  const int cols = std::max<int>(1, shown.size.w);
  const int rows = std::max<int>(1, shown.size.h);
  // Must come before sizeHint() is read below, since the hint is worked out from these counts.
  view->set_visible_cells(cols, rows);
  // The model's position is in cells: 10 and 2 with a cell of 8 by 16 become 80 and 32 pixels.
  sub->move(shown.size.x * cell.width(), shown.size.y * cell.height());
  sub->resize(sub->sizeHint());
  // The text area itself must be exactly cols by rows cells: mend what the
  // style's scroll bars and caption made of the size hint.
  const QSize wanted(cols * cell.width(), rows * cell.height());
  auto mend = [sub, view, wanted] {
    const QSize have = view->viewport()->size();
    // Adds the shortfall of the text area to the outer size: wanting 400 but having 396 makes the
    // window 4 pixels higher.
    if (have != wanted) sub->resize(sub->size() + (wanted - have));
  };
  if (sub->isVisible()) {
    if (QLayout* layout = sub->layout()) layout->activate();
    mend();
  } else {
    // A hidden window is not laid out yet, so the correction waits for the event loop, after
    // mirror() has had the chance to show it. With sub as context, the call is dropped if sub is
    // destroyed first. The captures are by value because they are used after this function
    // returns.
    QTimer::singleShot(0, sub, mend);
  }
}

void Frame::place_outer(const qwinfo& info) {
  // move() takes the outer corner but resize() the inner size, so the caption and borders are
  // subtracted: 800 wide with 8 of borders becomes 792.
  const QSize decoration = frameGeometry().size() - size();
  move(info.x, info.y);
  resize(info.w - decoration.width(), info.h - decoration.height());
}

void Frame::place_with_client_area(const qwinfo& info) {
  // Makes sure that the child windows exist before they are cascaded.
  sync();
  if (QLayout* frame_layout = layout()) frame_layout->activate();
  // Needs the layout to be up to date. A frame of 1000 by 700 around an area of 1000 by 650 leaves
  // 0 by 50, so a request for 800 by 600 resizes the frame to 800 by 650.
  const QSize around = size() - area_->size();  // menu bar and status bar
  move(info.x, info.y);
  resize(QSize(info.w, info.h) + around);
  // Gives the area its new size now, since the cascade is arranged within it.
  if (QLayout* frame_layout = layout()) frame_layout->activate();
  area_->cascadeSubWindows();
  report_place();
}

qwinfo Frame::outer() const {
  const QRect g = frameGeometry();
  // Height comes before width in this initialiser, unlike the usual Qt order.
  return qwinfo{0, to16(g.x()), to16(g.y()), to16(g.height()), to16(g.width())};
}

void Frame::report_place() {
  if (hooks_.placed) hooks_.placed(outer());
}

void Frame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  report_place();
}

void Frame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  report_place();
}

void Frame::set_status(const QString& text) { status_->setText(text); }

QString Frame::status() const { return status_->text(); }

void Frame::closeEvent(QCloseEvent* event) {
  // An unset hook counts as a program that is not running, so the frame then closes. While the
  // program runs, the event is refused first, so the frame stays open if end_while_running
  // returns.
  if (hooks_.program_running && hooks_.program_running()) {
    event->ignore();
    if (hooks_.end_while_running) hooks_.end_while_running();
    return;
  }
  event->accept();
  if (hooks_.closed) hooks_.closed();
}

void Frame::save_active() {
  TextView* view = active_view();
  if (view == nullptr) return;
  const QString title = latin1(view->shown().title).trimmed();
  const QString suggested =
      QDir::current().filePath((title.isEmpty() ? QStringLiteral("Window") : title) + ".txt");
  const QString path = QFileDialog::getSaveFileName(this, tr("Save As"), suggested,
                                                    tr("Text files (*.txt);;All files (*)"));
  // An empty path means that the user cancelled the dialog.
  if (path.isEmpty()) return;
  QFile file(path);
  QByteArray text = view->whole_text().toLatin1();
  text += '\n';
  // Writes are buffered, so a full disk may only show at flush(); all three steps are tested
  // before the save counts as done. Without the Text flag, line ends are written as they stand.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
      !file.flush()) {
    QMessageBox::warning(this, name_,
                         tr("Cannot save the file '%1': %2").arg(path, file.errorString()));
  }
}

void Frame::copy_active() {
  // With no active window the clipboard keeps its contents.
  if (TextView* view = active_view()) QGuiApplication::clipboard()->setText(view->selected_text());
}

void Frame::select_all_active() {
  if (TextView* view = active_view()) view->select_all();
}

}  // namespace quickwin::qt
