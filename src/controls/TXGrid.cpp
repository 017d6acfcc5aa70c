/*
 * Shows a GridCore's cells as a table. Its model, delegate and editors all read and write that
 * core, and core row 0 is not shown, so model row r is core row r + 1. The view never starts
 * editing on its own triggers. Entering a cell opens a persistent TXGridInplaceEdit; its key
 * presses first go to TXGrid::EditorKey, which handles moves, row commands, undo, paste and typing
 * rules, and its edits reach the core through EditorEdited. Moves go through RequestMove, which
 * checks the cell being left and shows the core's messages before EnterCell opens the next editor.
 * The moving_ flag keeps the focus changes caused by closing and opening editors from being taken
 * as user entries. An optional TXGridTotals strip, a sibling of the grid, draws totals under the
 * visible columns.
 */
#include "controls/TXGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "controls/ColumnHints.h"
#include "controls/LineTyping.h"
#include "platform/Dialogs.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"

namespace qelt {

namespace {

// The default answer is OK; a confirmation is captioned Confirm and every other icon Error.
MessageAnswer MessageBox(const std::string& text, MessageIcon icon,
                         MessageButtons buttons = MessageButtons::Ok) {
  MessageRequest request;
  request.caption = icon == MessageIcon::Confirmation ? "Confirm" : "Error";
  request.text = text;
  request.icon = icon;
  request.buttons = buttons;
  request.defaultAnswer = MessageAnswer::Ok;
  return CurrentDialogs().ShowMessage(request);
}

// Text margin kept on each side inside the editor; it also counts in the room check for cut-off
// cell text.
constexpr int kTextInset = 1;

// True when the focus change came from a window activating or a popup, not from the user moving
// between controls.
bool WindowOnly(const QFocusEvent* e) {
  return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------
// Model

int TXGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TXGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : core_.ColCount();
}

// Carriage returns and line feeds become spaces, and simplified() collapses the resulting runs of
// whitespace, so a two-line title reads as one phrase.
QString SpokenTitle(const ColumnDef& column) {
  // A title broken over lines is read as one.
  QString title = ToQString(column.title);
  title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return title.simplified();
}

// Reads the core one row down. Amount columns align right and all others left; roles other than
// display, edit and alignment return nothing.
QVariant TXGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
  const int row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ToQString(core_.Cell(col, row));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::AlignVCenter | (core_.Column(col).kind == ColumnKind::Amount ? Qt::AlignRight : Qt::AlignLeft));
    default:
      return {};
  }
}

// Only horizontal sections within the column count answer. A titleAlign of 1 means right, 2 centre
// and anything else left.
QVariant TXGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= core_.ColCount()) return {};
  const ColumnDef& c = core_.Column(section);
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(c.title);
    case Qt::AccessibleTextRole:
      return SpokenTitle(c);
    case Qt::TextAlignmentRole: {
      const Qt::Alignment h = c.titleAlign == 1   ? Qt::AlignRight
                              : c.titleAlign == 2 ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
      return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::ToolTipRole: {
      // A tooltip appears only when hints are on, the column has a positive hint number and that
      // number has text.
      if (!showColHints || c.hint <= 0) return {};
      const std::string_view hint = ColumnHintText(c.hint);
      return hint.empty() ? QVariant() : QVariant(ToQString(hint));
    }
    case Qt::ForegroundRole:
      return QColor(Qt::black);  // titles are always black
    case Qt::BackgroundRole:
      return QBrush(TXGrid::TitleColor(core_.props));
    default:
      return {};
  }
}

// Every valid cell is enabled and selectable; cells are editable only in columns not marked
// readOnly.
Qt::ItemFlags TXGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!core_.Column(index.column()).readOnly) f |= Qt::ItemIsEditable;
  return f;
}

// Writes Latin-1 text into the matching core row and accepts any edit-role change on a valid
// index.
bool TXGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  core_.SetCell(index.column(), index.row() + 1, ToLatin1(value.toString()));
  emit dataChanged(index, index);
  return true;
}

// Takes core coordinates. Core row 0, or a row past the model, gives an invalid index and nothing
// is emitted.
void TXGridModel::CellChanged(int col, int row) {
  const QModelIndex i = index(row - 1, col);
  if (i.isValid()) emit dataChanged(i, i);
}

// The row count is the core's row count less row 0, never below zero; a core with one row or none
// shows an empty table.
void TXGridModel::Reset() {
  beginResetModel();
  rows_ = std::max(core_.RowCount() - 1, 0);
  endResetModel();
}

// Only growth is reported row by row. With rows_ at 3 and the core grown to 5 rows,
// beginInsertRows covers model rows 3 to 3. Any shrink falls back to a full reset.
void TXGridModel::SyncRows() {
  // Rows appended keep the open editor, where a reset would close it.
  const int rows = std::max(core_.RowCount() - 1, 0);
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    Reset();
  }
}

// ---------------------------------------------------------------------------
// Editor

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid& grid, int col, int row, QWidget* parent)
    : QLineEdit(parent), grid_(grid), col_(col), row_(row) {
  // Frameless so the editor sits flush in its cell. Drops are off because dropped text would not
  // pass through EditorKey's typing rules.
  setFrame(false);
  setAcceptDrops(false);
  // With the edit's own margin the text sits 3 pixels in, as in the other cells.
  setTextMargins(kTextInset, 0, kTextInset, 0);
  const ColumnDef& c = grid.Core().Column(col);
  if (c.kind == ColumnKind::Amount) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setText(ToQString(grid.Core().Cell(col, row)));
  // The focus sits in this editor: it is read as the cell it edits.
  setAccessibleName(QStringLiteral("%1, row %2").arg(SpokenTitle(c)).arg(row));
  // The column's hint text, if any, is given to assistive technology as the cell's description.
  if (c.hint > 0) setAccessibleDescription(ToQString(ColumnHintText(c.hint)));
  // Drop-down columns get an arrow button that toggles the pick list. Ellipsis columns get a "..."
  // button that calls OnElippsisclicked with this cell. The button takes no focus, so the editor
  // keeps it.
  if (c.ShowsDropDown() || c.HasEllipsis()) {
    button_ = new QToolButton(this);
    button_->setCursor(Qt::ArrowCursor);
    button_->setFocusPolicy(Qt::NoFocus);
    if (c.ShowsDropDown()) {
      button_->setObjectName(QStringLiteral("DropDown"));
      button_->setArrowType(Qt::DownArrow);
      connect(button_, &QToolButton::clicked, this, [this] { ListOpen() ? CloseList(false) : OpenList(); });
    } else {
      button_->setObjectName(QStringLiteral("Ellipsis"));
      button_->setText(QStringLiteral("..."));
      connect(button_, &QToolButton::clicked, this, [this] {
        if (grid_.Core().props.OnElippsisclicked) grid_.Core().props.OnElippsisclicked(col_, row_);
      });
    }
  }
  // Each user edit is written to the core at once through the grid.
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& text) { grid_.EditorEdited(col_, row_, text); });
}

// The pick list is created without a parent, so Qt would not delete it with the editor.
TXGridInplaceEdit::~TXGridInplaceEdit() { delete list_; }

void TXGridInplaceEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  if (!button_) return;
  // As wide as a vertical scroll bar, at the right edge of the cell, inside
  // the frame that marks the cell.
  const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // With a 100-pixel editor and a 16-pixel scroll-bar extent, the button sits at x 82, 16 pixels
  // wide, and the text keeps an 18-pixel right margin so it never runs under the button.
  const int frame = 2;
  button_->setGeometry(width() - w - frame, frame, w, std::max(height() - 2 * frame, 0));
  setTextMargins(kTextInset, 0, w + frame, 0);
}

QColor TXGridInplaceEdit::MarkColour() { return QColor(0x00, 0x00, 0x80); }

// The mark is twice as thick while the editor has the focus.
int TXGridInplaceEdit::MarkWidth() const { return hasFocus() ? 2 : 1; }

void TXGridInplaceEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  // The editor covers its cell, so the cell's own selection never shows:
  // the editor marks the cell itself.
  QPainter p(this);
  const int w = MarkWidth();
  // Draws w nested one-pixel rectangles, each one pixel inside the last.
  for (int i = 0; i < w; ++i) {
    p.setPen(MarkColour());
    p.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
  }
}

// Keys are caught in event() rather than keyPressEvent, so EditorKey sees Tab and Backtab before
// QWidget::event can use them for focus navigation. A true result consumes the key. While the grid
// is being destroyed, keys go straight to the line edit.
bool TXGridInplaceEdit::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && !grid_.closing && grid_.EditorKey(*this, static_cast<QKeyEvent*>(e)))
    return true;
  return QLineEdit::event(e);
}

void TXGridInplaceEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Records a mouse entry so that mousePressEvent, arriving next for that same click, selects all.
  enteredByClick_ = e->reason() == Qt::MouseFocusReason;
}

void TXGridInplaceEdit::mousePressEvent(QMouseEvent* e) {
  grid_.Core().ResetTyping();
  QLineEdit::mousePressEvent(e);
  // Only the click that gave the focus selects all; later clicks place the caret as usual.
  if (enteredByClick_) selectAll();
  enteredByClick_ = false;
}

// A double click resets the typing state and puts the caret at the end with nothing selected, like
// F2, instead of selecting a word.
void TXGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  grid_.Core().ResetTyping();
  deselect();
  end(false);
}

void TXGridInplaceEdit::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QStringLiteral("edit-paste")) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    // The standard Paste action is rewired to the grid's paste, so clipboard text goes through the
    // column's typing rules.
    connect(action, &QAction::triggered, this, [this] { grid_.PasteIntoCell(*this); });
  }
  menu->popup(e->globalPos());
}

void TXGridInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Window and popup focus changes, and changes during grid destruction, do not count as leaving
  // the cell.
  if (grid_.closing || WindowOnly(e)) return;
  grid_.EditorFocusLost();
}

bool TXGridInplaceEdit::ListOpen() const { return list_ && list_->isVisible(); }

void TXGridInplaceEdit::OpenList() {
  // A pick the screen would drop on leaving the cell is refused, as typing is.
  if (grid_.RefusePick(*this)) return;
  const std::vector<std::string> items = grid_.Core().Picklist(col_, row_);
  if (!list_) {
    list_ = new QListWidget(nullptr);
    list_->setObjectName(QStringLiteral("Picklist"));
    list_->setWindowFlags(Qt::Popup);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemClicked, this, [this] { CloseList(true); });
  }
  list_->clear();
  // The list is at least as wide as the editor, and wider when an item plus 10 pixels needs more.
  int widest = width();
  for (const std::string& item : items) {
    list_->addItem(ToQString(item));
    widest = std::max(widest, list_->fontMetrics().horizontalAdvance(ToQString(item)) + 10);
  }
  // Visible rows are picklistRows when it is positive and no more than the item count; otherwise
  // all items, and never fewer than 1. A scroll bar's width is added only when some items are
  // hidden. With 8 items, picklistRows 5, item height 13 and a frame width of 1, the height is 5 ×
  // 13 + 2 = 67.
  const int itemHeight = std::max(list_->fontMetrics().height(), 11);
  int rows = grid_.Core().Column(col_).picklistRows;
  if (rows <= 0 || rows > static_cast<int>(items.size())) rows = static_cast<int>(items.size());
  rows = std::max(rows, 1);
  const int frame = 2 * list_->frameWidth();
  const int scroll =
      rows < static_cast<int>(items.size()) ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  list_->resize(widest + frame + scroll, rows * itemHeight + frame);
  // The list starts on the item that matches the cell's current text.
  list_->setCurrentRow(GridCore::PicklistIndex(items, ToLatin1(text())));
  QPoint at = mapToGlobal(QPoint(0, height()));
  const QScreen* screen = this->screen();
  // If the list would run past the bottom of the screen's available area, it opens above the
  // editor instead.
  if (screen && at.y() + list_->height() > screen->availableGeometry().bottom())
    at = mapToGlobal(QPoint(0, -list_->height()));
  list_->move(at);
  search_.Reset();
  list_->show();
  list_->setFocus();
}

// Hides the list and returns the focus with PopupFocusReason, which focusOutEvent ignores. With
// take set and a current row, the core chooses the item. The editor then reloads the cell, the
// model's rows are synced with the core, and the edit is reported.
void TXGridInplaceEdit::CloseList(bool take) {
  if (!ListOpen()) return;
  const int chosen = list_->currentRow();
  const QString item = chosen >= 0 ? list_->item(chosen)->text() : QString();
  list_->hide();
  setFocus(Qt::PopupFocusReason);
  if (!take || chosen < 0) return;
  grid_.Core().ChoosePicklistItem(col_, row_, ToLatin1(item));
  setText(ToQString(grid_.Core().Cell(col_, row_)));
  grid_.Model().SyncRows();
  grid_.EditorEdited(col_, row_, text());
  // The pick stays in its cell, however it was made: typing next replaces
  // it, as on entering a cell, and Tab goes on from here.
  selectAll();
}

bool TXGridInplaceEdit::eventFilter(QObject* watched, QEvent* e) {
  // Only key presses in the pick list are handled here; everything else goes to the default
  // filter.
  if (watched != list_ || e->type() != QEvent::KeyPress) return QLineEdit::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const bool alt = k->modifiers() & Qt::AltModifier;
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CloseList(true);
      return true;
    case Qt::Key_Escape:
      search_.Reset();
      CloseList(false);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Alt+Up and Alt+Down take the current item; plain arrows move within the list.
      if (alt) {
        CloseList(true);
        return true;
      }
      return false;
    // Tab with the list open takes the item and then moves as from the cell.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      CloseList(true);
      // After the list closes, a fresh Tab event is sent to the editor so that EditorKey moves on
      // from the cell.
      QKeyEvent tab(QEvent::KeyPress, k->key(), k->modifiers());
      QCoreApplication::sendEvent(this, &tab);
      return true;
    }
    // Backspace only restarts the incremental search.
    case Qt::Key_Backspace:
      search_.Reset();
      return true;
    default:
      break;
  }
  const QString typed = k->text();
  // A Latin-1 character from 32 upward is fed to the incremental search with the list's items and
  // the current time in milliseconds; a match moves the current row. The character is swallowed
  // either way.
  if (typed.size() == 1 && typed.at(0).unicode() >= 32 && typed.at(0).unicode() <= 0xFF) {
    std::vector<std::string> items;
    for (int i = 0; i < list_->count(); ++i) items.push_back(ToLatin1(list_->item(i)->text()));
    const int found =
        search_.Type(static_cast<char>(typed.at(0).unicode()), items, QDateTime::currentMSecsSinceEpoch());
    if (found >= 0) list_->setCurrentRow(found);
    return true;
  }
  // Other keys reach the list unchanged.
  return false;
}

// ---------------------------------------------------------------------------
// Delegate

TXGridDelegate::TXGridDelegate(TXGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

// Each editor is built for the index's column and core row, one below the model row.
QWidget* TXGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
  return new TXGridInplaceEdit(grid_, index.column(), index.row() + 1, parent);
}

// Reloads the editor from the core's cell at the matching core row.
void TXGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = qobject_cast<TXGridInplaceEdit*>(editor);
  if (!edit) return;
  const QString text = ToQString(grid_.Core().Cell(index.column(), index.row() + 1));
  // Unchanged text keeps the caret where the user left it.
  if (edit->text() != text) edit->setText(text);
}

// In drop-down columns, the text area shrinks by a scroll-bar extent. A stateless bevel and a down
// arrow, inset 3 pixels, are drawn in the freed space; the working button exists only in the open
// editor.
void TXGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const ColumnDef& c = grid_.Core().Column(index.column());
  // Text 3 pixels inside the cell.
  opt.rect = option.rect.adjusted(3, 0, -3, 0);
  if (c.ShowsDropDown()) {
    // Every cell of a pick-list column shows an inactive button.
    const int w = grid_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    opt.rect.setRight(option.rect.right() - w);
    QStyledItemDelegate::paint(painter, opt, index);
    QStyleOptionButton button;
    button.rect = QRect(option.rect.right() - w + 1, option.rect.top(), w, option.rect.height());
    button.state = QStyle::State_None;
    grid_.style()->drawControl(QStyle::CE_PushButtonBevel, &button, painter);
    QStyleOption arrow;
    arrow.rect = button.rect.adjusted(3, 3, -3, -3);
    arrow.state = QStyle::State_None;
    grid_.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
    return;
  }
  QStyledItemDelegate::paint(painter, opt, index);
}

// ---------------------------------------------------------------------------
// Grid

TXGrid::TXGrid(QWidget* parent) : TXGrid(ownCore_, parent) {}

// The grid may show a core owned elsewhere. Edits happen only in persistent editors opened by
// EnterCell, and Tab is left to EditorKey, so the view's edit triggers and tab navigation are off.
TXGrid::TXGrid(GridCore& cells, QWidget* parent)
    : QTableView(parent), core_(cells), model_(new TXGridModel(core_, this)) {
  setModel(model_);
  model_->Reset();
  setItemDelegate(new TXGridDelegate(*this));
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(true);
  setFocusPolicy(Qt::StrongFocus);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { RefreshTotals(); });
  connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { RefreshTotals(); });
  // Column resizes, column moves and horizontal scrolling shift the totals' columns, so the strip
  // repaints.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { RefreshTotals(); });
}

TXGrid::~TXGrid() {
  // Set first, so that editors destroyed along with the grid neither pass keys to the grid nor
  // report a lost focus.
  closing = true;
  // The strip is a child of the grid's parent, not of the grid, so it is deleted here.
  delete totals_;
}

// Closes any open editor before the core takes the new props, then rebuilds the view from them.
void TXGrid::Configure(const GridProps& props) {
  CloseEditor();
  core_.Configure(props);
  ConfigureView();
}

// Clears the current cell to none. Without a set height, the title row gets one font line per
// title line plus 4: 13-pixel lines and 2 title lines give 30.
void TXGrid::ConfigureView() {
  CloseEditor();
  col_ = row_ = -1;
  const GridProps& props = core_.props;
  model_->showColHints = props.showColHints;
  model_->Reset();
  for (size_t c = 0; c < props.colWidths.size(); ++c) setColumnWidth(static_cast<int>(c), props.colWidths[c]);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(props.defaultRowHeight);
  const int title = props.titleRowHeight > 0 ? props.titleRowHeight
                                             : fontMetrics().height() * std::max(props.titleLines, 1) + 4;
  horizontalHeader()->setFixedHeight(title);
  ApplyFixedColor();
  // The strip is created at most once, and only when the props ask for totals and the grid has a
  // parent to hold it.
  if (props.totals && parentWidget() && !totals_) totals_ = new TXGridTotals(*this, parentWidget());
  PlaceTotals();
}

// The stored colour is 24-bit RGB, and the added FF high byte makes it opaque. With no stored
// colour, the default palette's button colour is used.
QColor TXGrid::TitleColor(const GridProps& props) {
  if (!props.fixedColor) return QPalette().color(QPalette::Button);
  return QColor::fromRgb(static_cast<QRgb>(0xFF000000U | *props.fixedColor));
}

void TXGrid::SetFixedColor(QColor colour) {
  // Alpha is dropped, so the stored value matches what TitleColor rebuilds.
  core_.props.fixedColor = colour.rgb() & 0xFFFFFFU;
  ApplyFixedColor();
}

void TXGrid::ApplyFixedColor() {
  QPalette pal = horizontalHeader()->palette();
  pal.setColor(QPalette::Button, FixedColor());
  pal.setColor(QPalette::Window, FixedColor());
  horizontalHeader()->setPalette(pal);
  // Section backgrounds come from the model's BackgroundRole, so every section is told that its
  // header data changed.
  if (core_.ColCount() > 0) emit model_->headerDataChanged(Qt::Horizontal, 0, core_.ColCount() - 1);
}

void TXGrid::SetTempColCount(int count) {
  if (count > 0) core_.props.tempColCount = count;
}

// Scales the designed sizes, not the current ones, so repeated calls do not compound. With m 3 and
// d 2, a 100-pixel column becomes 150, rounded to nearest. Factors of zero or less are ignored.
void TXGrid::Scale(int m, int d) {
  if (m <= 0 || d <= 0) return;
  const GridProps& props = core_.props;
  auto scaled = [m, d](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * m / d)); };
  for (size_t c = 0; c < props.colWidths.size(); ++c)
    setColumnWidth(static_cast<int>(c), scaled(props.colWidths[c]));
  verticalHeader()->setDefaultSectionSize(scaled(props.defaultRowHeight));
  // The font comes scaled from the screen.
  const int title = props.titleRowHeight > 0 ? scaled(props.titleRowHeight)
                                             : fontMetrics().height() * std::max(props.titleLines, 1) + 4;
  horizontalHeader()->setFixedHeight(title);
  PlaceTotals();
}

// Returns the index widget of the current cell, or nullptr when no cell is current or its editor
// is not open.
TXGridInplaceEdit* TXGrid::Editor() const {
  if (col_ < 0 || row_ < 1) return nullptr;
  return qobject_cast<TXGridInplaceEdit*>(indexWidget(model_->index(row_ - 1, col_)));
}

// True for the grid itself and any widget inside it, including open editors; false for null.
bool TXGrid::Within(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

// Closes the editor only if one is open on the current cell. moving_ is restored rather than
// cleared, because EnterCell calls this with it already set.
void TXGrid::CloseEditor() {
  if (col_ < 0 || row_ < 1) return;
  const QModelIndex i = model_->index(row_ - 1, col_);
  if (!i.isValid() || !isPersistentEditorOpen(i)) return;
  // Closing a focused editor hands the focus to the grid, which must not
  // take that for the user entering it.
  const bool wasMoving = moving_;
  moving_ = true;
  closePersistentEditor(i);
  moving_ = wasMoving;
}

// Shows each problem in turn, beeping first where asked, and returns whether the core accepted the
// cell. moving_ is held while the boxes take and return the focus.
bool TXGrid::ShowCheck(const CellCheck& check) {
  const bool wasMoving = moving_;
  moving_ = true;
  for (const EditProblem& p : check.messages) {
    if (p.beep) CurrentPlatform().Beep();
    MessageBox(p.message, MessageIcon::Error);
  }
  moving_ = wasMoving;
  return check.accepted;
}

bool TXGrid::RequestMove(int col, int row) {
  // Refuses during another move, and for targets outside the columns or outside data rows 1 to
  // RowCount - 1.
  if (moving_ || col < 0 || col >= core_.ColCount() || row < 1 || row >= core_.RowCount()) return false;
  // The cell being left is checked unless this is a first entry into the grid. On refusal, the
  // focus returns to the still-open editor and no move happens.
  if (!firstEntry_ && col_ >= 0 && row_ >= 1) {
    const CellCheck check = core_.CheckCell(col_, row_, col, row, totals_ != nullptr);
    model_->CellChanged(col_, row_);
    RefreshTotals();
    if (!ShowCheck(check)) {
      if (TXGridInplaceEdit* editor = Editor()) editor->setFocus();
      return false;
    }
  }
  firstEntry_ = false;
  if (core_.props.OnEnterCell) core_.props.OnEnterCell(col, row);
  // The column advances to the first tab stop from col when TabStopFrom finds one.
  const int target = core_.TabStopFrom(col);
  EnterCell(target >= 0 ? target : col, row);
  return true;
}

void TXGrid::FocusCell(int col, int row) {
  if (col < 0 || col >= core_.ColCount() || row < 1 || row >= core_.RowCount()) return;
  setFocus(Qt::OtherFocusReason);
  EnterCell(col, row);
}

// focused is read before CloseEditor, because closing the editor moves the focus. The new editor
// takes the focus only if the grid or one of its children held it, so a programmatic entry does
// not pull the focus from another control.
void TXGrid::EnterCell(int col, int row) {
  moving_ = true;
  const bool focused = Within(QApplication::focusWidget()) || hasFocus();
  CloseEditor();
  col_ = col;
  row_ = row;
  // A formatted identifier loses its blanks while it is edited.
  core_.SetCell(col, row, core_.StrippedCell(col, row));
  model_->CellChanged(col, row);
  const QModelIndex i = model_->index(row - 1, col);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  scrollTo(i);
  openPersistentEditor(i);
  core_.ResetTyping();
  if (TXGridInplaceEdit* editor = Editor(); editor && focused) {
    editor->setFocus(Qt::OtherFocusReason);
    // Typing into a cell just entered replaces it, as in a spreadsheet; F2 edits in place.
    editor->selectAll();
  }
  moving_ = false;
}

// Checks the current cell against itself and shows the result; returns true when no cell is
// current.
bool TXGrid::MayLeaveControl() {
  if (col_ < 0 || row_ < 1) return true;
  const CellCheck check = core_.CheckCell(col_, row_, col_, row_, totals_ != nullptr);
  model_->CellChanged(col_, row_);
  RefreshTotals();
  return ShowCheck(check);
}

// Acts only when the focus has left the grid entirely; moves inside it and focus landing in
// another of its children are ignored.
void TXGrid::EditorFocusLost() {
  if (moving_ || col_ < 0 || row_ < 1) return;
  if (Within(QApplication::focusWidget())) return;
  const CellCheck check = core_.CheckCell(col_, row_, col_, row_, totals_ != nullptr);
  // Leaving the whole grid cannot be refused: a cell that fails is emptied.
  if (!ShowCheck(check)) core_.SetCell(col_, row_, {});
  model_->CellChanged(col_, row_);
  RefreshTotals();
  // The next entry into the grid starts without checking this cell again.
  firstEntry_ = true;
}

// Replaces the rows from the list, clears the current cell and marks the next entry as a first
// one, so no earlier cell is checked.
void TXGrid::LoadList(const TextList* list) {
  CloseEditor();
  col_ = row_ = -1;
  core_.ListToGrid(list);
  model_->Reset();
  firstEntry_ = true;
  RefreshTotals();
}

void TXGrid::InsertRowAt(int row) {
  CloseEditor();
  core_.InsertRow(row);
  model_->Reset();
  // The cursor returns to the inserted row, clamped to the data rows, in the current column or
  // column 0.
  EnterCell(std::max(col_, 0), std::clamp(row, 1, core_.RowCount() - 1));
  RefreshTotals();
}

void TXGrid::DeleteCurrentRow() {
  if (core_.props.doNotDelete) {
    MessageBox("Row deletion not allowed on this grid", MessageIcon::Error);
    return;
  }
  // Needs a current data row and a row besides row 0, and the user must confirm before the core
  // deletes it.
  if (core_.RowCount() < 2 || row_ < 1) return;
  if (MessageBox("Are you sure you want to delete this row?", MessageIcon::Confirmation,
                 MessageButtons::OkCancel) != MessageAnswer::Ok)
    return;
  CloseEditor();
  core_.DeleteRowKeepingOne(row_);
  model_->Reset();
  // The cursor stays on the same row number, or moves to the new last row if the deleted row was
  // last.
  EnterCell(std::max(col_, 0), std::min(row_, core_.RowCount() - 1));
  RefreshTotals();
  emit cellEdited();
}

// Columns marked noTyping never refuse here; other columns ask RefusePick.
bool TXGrid::RefuseTyping(TXGridInplaceEdit& editor) {
  return col_ >= 0 && !core_.Column(col_).noTyping && RefusePick(editor);
}

// Grids without the TypingRefusal callback and read-only columns never refuse. A non-empty reason
// from the callback is shown as a note by the editor, with a beep.
bool TXGrid::RefusePick(TXGridInplaceEdit& editor) {
  if (!core_.props.TypingRefusal || col_ < 0 || row_ < 1 || core_.Column(col_).readOnly) return false;
  const std::string why = core_.props.TypingRefusal(col_, row_);
  if (why.empty()) return false;
  ShowTypingNote(editor, why, this);
  CurrentPlatform().Beep();
  return true;
}

// Replaces the whole text with insert rather than setText, which would clear the editor's undo
// history. The core works out the new text and caret from the clipboard as if it had been typed.
void TXGrid::PasteIntoCell(TXGridInplaceEdit& editor) {
  if (col_ < 0 || row_ < 1 || RefuseTyping(editor)) return;
  const std::string text = ToLatin1(editor.text());
  const int selStart = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
  const int selLength = editor.hasSelectedText() ? static_cast<int>(editor.selectedText().size()) : 0;
  const KeyOutcome out =
      core_.Paste(col_, text, selStart, selLength, ToLatin1(QGuiApplication::clipboard()->text()));
  ShowTypingNote(editor, out.note, this);
  if (!out.silent) CurrentPlatform().Beep();
  if (!out.accepted) return;
  editor.selectAll();
  editor.insert(ToQString(out.text));
  editor.setCursorPosition(out.caret);
  // The edit is reported only when the core does not already hold the editor's text, so one change
  // is reported once.
  if (core_.Cell(col_, row_) != ToLatin1(editor.text())) EditorEdited(col_, row_, editor.text());
}

// Ctrl+Z first undoes inside the editor; when the editor has nothing left to undo, it restores a
// deleted row.
void TXGrid::UndoInCell(TXGridInplaceEdit& editor) {
  core_.ResetTyping();
  if (editor.isUndoAvailable()) {
    editor.undo();
    if (core_.Cell(col_, row_) != ToLatin1(editor.text())) EditorEdited(col_, row_, editor.text());
    return;
  }
  UndoRowDeletion();
}

// Enters the restored row in the greater of the current column and the first tab stop.
bool TXGrid::UndoRowDeletion() {
  if (!core_.CanUndoRowDeletion()) return false;
  CloseEditor();
  const int row = core_.UndoRowDeletion();
  model_->Reset();
  EnterCell(std::max(col_, FirstTabStop()), row);
  RefreshTotals();
  emit cellEdited();
  return true;
}

// Common path for editor changes: stores the text, marks the core modified, refreshes the cell and
// the totals, and emits cellEdited.
void TXGrid::EditorEdited(int col, int row, const QString& text) {
  core_.SetCell(col, row, ToLatin1(text));
  core_.modified = true;
  model_->CellChanged(col, row);
  RefreshTotals();
  emit cellEdited();
}

// Returns true when the key is consumed; false leaves it to QLineEdit. The checks run in a fixed
// order, so navigation and commands come before typing.
bool TXGrid::EditorKey(TXGridInplaceEdit& editor, QKeyEvent* k) {
  if (col_ < 0 || row_ < 1) return false;
  const Qt::KeyboardModifiers mods = k->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  const int key = k->key();
  const ColumnDef& c = core_.Column(col_);
  const int lastRow = core_.RowCount() - 1;

  // On the last tab stop of the last row with rowAutoInc set, a row is added and the model
  // extended, then the move goes to the first tab stop of the new row. Without rowAutoInc, Tab
  // leaves the grid only if the cell passes its check.
  if (key == Qt::Key_Tab && !ctrl && !alt && !(mods & Qt::ShiftModifier)) {
    const int last = core_.LastTabStop();
    if (col_ < last) {
      RequestMove(core_.TabStopFrom(col_ + 1), row_);
    } else if (row_ < lastRow || core_.props.rowAutoInc) {
      if (row_ == lastRow) {
        core_.AddRow();
        model_->SyncRows();
      }
      RequestMove(FirstTabStop(), row_ + 1);
    } else if (MayLeaveControl()) {
      focusNextPrevChild(true);
    }
    return true;
  }
  // Moves to the nearest tab-stop column to the left, then to the last tab stop of the row above.
  // From the first row, it leaves the grid only after the cell passes its check.
  if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier))) {
    int prev = -1;
    for (int i = col_ - 1; i >= 0 && prev < 0; --i)
      if (core_.Column(i).TabStop()) prev = i;
    if (prev >= 0)
      RequestMove(prev, row_);
    else if (row_ > 1)
      RequestMove(core_.LastTabStop(), row_ - 1);
    else if (MayLeaveControl())
      focusNextPrevChild(false);
    return true;
  }
  // Toggles the pick list in drop-down columns; in other columns the key is swallowed.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && alt) {
    if (c.ShowsDropDown()) editor.ListOpen() ? editor.CloseList(true) : editor.OpenList();
    return true;
  }
  if (key == Qt::Key_Up) {
    if (row_ > 1) RequestMove(col_, row_ - 1);
    return true;
  }
  // On the last row, a row is added only when rowAutoInc is set; otherwise Down does nothing.
  if (key == Qt::Key_Down) {
    if (row_ == lastRow) {
      if (!core_.props.rowAutoInc) return true;
      core_.AddRow();
      model_->SyncRows();
    }
    RequestMove(col_, row_ + 1);
    return true;
  }
  if (ctrl && key == Qt::Key_Insert) {
    InsertRowAt(row_);
    return true;
  }
  if (ctrl && key == Qt::Key_Delete) {
    DeleteCurrentRow();
    return true;
  }
  if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter) && c.HasEllipsis()) {
    if (core_.props.OnElippsisclicked) core_.props.OnElippsisclicked(col_, row_);
    return true;
  }
  // In a drop-down column with the list closed, Backspace clears the whole cell instead of one
  // character.
  if (key == Qt::Key_Backspace && c.ShowsDropDown() && !editor.ListOpen()) {
    editor.setText({});
    EditorEdited(col_, row_, {});
    return true;
  }
  // Other Backspace and Insert presses are left to the line edit, but they still reset the typing
  // state and mark the core modified.
  if (key == Qt::Key_Backspace || key == Qt::Key_Insert) {
    core_.ResetTyping();
    core_.modified = true;
    return false;
  }
  // Redo answers both Ctrl+Y and Ctrl+Shift+Z, whatever the platform's own key is.
  if (ctrl && !alt && (key == Qt::Key_Y || (key == Qt::Key_Z && (mods & Qt::ShiftModifier)))) {
    core_.ResetTyping();
    editor.redo();
    if (core_.Cell(col_, row_) != ToLatin1(editor.text())) EditorEdited(col_, row_, editor.text());
    return true;
  }
  if (ctrl && !alt && key == Qt::Key_Z) {
    UndoInCell(editor);
    return true;
  }
  // Paste is swallowed in read-only and no-typing columns instead of reaching the line edit.
  if (k->matches(QKeySequence::Paste)) {
    if (!c.readOnly && !c.noTyping) PasteIntoCell(editor);
    return true;
  }
  if (key == Qt::Key_F2 && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
    core_.ResetTyping();
    editor.deselect();
    editor.end(false);
    return true;
  }
  const QString typed = k->text();
  // Characters from 32 upward, except DEL, count as printable.
  const bool printable = typed.size() == 1 && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127;
  // Alt with a letter is a button's key, never typing. (Ctrl+Alt is AltGr on some keyboards.)
  if (printable && alt && !ctrl) {
    k->ignore();
    return true;
  }
  // Shortcuts and non-printable keys go to the line edit, with the typing state reset so that the
  // next character starts afresh.
  if (ctrl || alt || !printable) {
    core_.ResetTyping();
    return false;
  }
  if (RefuseTyping(editor)) return true;
  const char16_t code = typed.at(0).unicode();
  const std::string text = ToLatin1(editor.text());
  const int selStart = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
  const int selLength = editor.hasSelectedText() ? static_cast<int>(editor.selectedText().size()) : 0;
  // Characters beyond Latin-1 are not passed to the core and get a default KeyOutcome. Others go
  // to the column's typing rules with the current text and selection, and ApplyTyped puts the
  // result into the editor.
  const KeyOutcome out =
      code > 0xFF ? KeyOutcome{} : core_.Key(col_, text, selStart, selLength, static_cast<char>(code));
  ShowTypingNote(editor, out.note, this);
  if (!out.accepted) {
    if (!out.silent) CurrentPlatform().Beep();
    return true;
  }
  ApplyTyped(editor, text, selStart, selLength, out);
  if (core_.Cell(col_, row_) != ToLatin1(editor.text())) EditorEdited(col_, row_, editor.text());
  return true;
}

// Returns the text only when it does not fit its column. For an 80-pixel column the room is 80 - 2
// - 4 = 74 pixels, so wider text is returned for the tooltip; text that fits returns empty.
QString TXGrid::CutCellText(int col, int row) const {
  if (col < 0 || col >= core_.ColCount() || row < 1 || row >= core_.RowCount()) return {};
  const QString text = ToQString(core_.Cell(col, row));
  // The cell's own margins and the grid line take a few pixels of the column.
  const int room = columnWidth(col) - 2 * kTextInset - 4;
  return QFontMetrics(font()).horizontalAdvance(text) > room ? text : QString();
}

// A tooltip over a cell shows its full text only when the text is cut off; otherwise any tooltip
// is hidden.
bool TXGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex at = indexAt(help->pos());
    const QString whole = at.isValid() ? CutCellText(at.column(), at.row() + 1) : QString();
    if (whole.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), whole, viewport(), visualRect(at));
    return true;
  }
  return QTableView::viewportEvent(e);
}

// Mouse entries are left to mousePressEvent, and focus gained during moves to EnterCell. A
// returning window hands the focus back to the open editor. Any other entry starts at the first
// tab stop of row 1 without checking an earlier cell.
void TXGrid::focusInEvent(QFocusEvent* e) {
  QTableView::focusInEvent(e);
  if (moving_ || e->reason() == Qt::MouseFocusReason) return;
  if (WindowOnly(e) && Editor()) {
    // The window came back (a message box closed): the open cell keeps the focus.
    Editor()->setFocus(e->reason());
    return;
  }
  // Entering the grid starts at its first editable cell.
  firstEntry_ = true;
  if (FirstTabStop() >= 0 && core_.RowCount() > 1) RequestMove(FirstTabStop(), 1);
}

// Clicks on cells go through RequestMove rather than the view's selection, so the cell being left
// is checked. A click coming from outside the grid counts as a first entry and skips that check.
void TXGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex i = indexAt(e->position().toPoint());
  if (!i.isValid()) {
    QTableView::mousePressEvent(e);
    return;
  }
  if (!Within(QApplication::focusWidget())) firstEntry_ = true;
  setFocus(Qt::MouseFocusReason);
  RequestMove(i.column(), i.row() + 1);
  e->accept();
}

// An ignored key from a focused editor propagates here and is ignored again so it travels further
// up. With an editor open but the grid focused, the key is handed to the editor. Without an
// editor, the table handles it.
void TXGrid::keyPressEvent(QKeyEvent* e) {
  if (TXGridInplaceEdit* editor = Editor()) {
    // A key the editor left alone comes up to the grid: it is not sent back
    // to the editor (that would loop) nor moves the table's current cell.
    if (editor->hasFocus()) {
      e->ignore();
      return;
    }
    editor->setFocus();
    QCoreApplication::sendEvent(editor, e);
    return;
  }
  QTableView::keyPressEvent(e);
}

// The strip is as tall as a default row plus 2 and 2 pixels narrower than the grid.
void TXGrid::PlaceTotals() {
  if (!totals_) return;
  // Just below the grid, overlapping its bottom edge by one pixel.
  totals_->setGeometry(x() + 1, y() + height() - 1, std::max(width() - 2, 0),
                       verticalHeader()->defaultSectionSize() + 2);
  // Shown while the grid is visible, or while the grid is not hidden itself but its parent is not
  // yet visible, so the strip appears along with the parent.
  totals_->setVisible(isVisible() || (!isHidden() && parentWidget() && !parentWidget()->isVisible()));
  totals_->raise();
  totals_->update();
}

void TXGrid::RefreshTotals() {
  if (totals_) totals_->update();
}

void TXGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  PlaceTotals();
}

void TXGrid::moveEvent(QMoveEvent* e) {
  QTableView::moveEvent(e);
  PlaceTotals();
}

void TXGrid::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  if (totals_) totals_->show();
  PlaceTotals();
}

void TXGrid::hideEvent(QHideEvent* e) {
  QTableView::hideEvent(e);
  // Only an explicit hide of the grid hides the strip.
  if (totals_ && isHidden()) totals_->hide();
}

// Both vertical and horizontal scrolling repaint the totals.
void TXGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  RefreshTotals();
}

// ---------------------------------------------------------------------------
// Totals strip

TXGridTotals::TXGridTotals(TXGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setObjectName(grid.objectName() + QStringLiteral("Totals"));
  // Mouse events pass through the strip to whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Maps the viewport origin into the strip's coordinates, so each column's rectangle lines up with
// the grid above. Hidden columns and columns scrolled fully out of the viewport are skipped, and
// only amount columns without noTotal get total text.
std::vector<TXGridTotals::ColumnCell> TXGridTotals::Layout() const {
  std::vector<ColumnCell> cells;
  // Column positions in the grid's viewport, carried into the strip.
  const QPoint origin = grid_.viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
  const int viewportRight = origin.x() + grid_.viewport()->width();
  for (int c = 0; c < grid_.Core().ColCount(); ++c) {
    if (grid_.isColumnHidden(c)) continue;
    const int left = origin.x() + grid_.columnViewportPosition(c);
    const int w = grid_.columnWidth(c);
    if (left + w <= origin.x() || left >= viewportRight) continue;
    const ColumnDef& def = grid_.Core().Column(c);
    const bool shows = def.kind == ColumnKind::Amount && !def.noTotal;
    cells.push_back(
        {c, QRect(left, 0, w, height()), shows ? ToQString(grid_.Core().ColumnTotalText(c)) : QString()});
  }
  return cells;
}

void TXGridTotals::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor grey(0x80, 0x80, 0x80);
  // A 3-pixel grey border frames the strip. Each column ends in a grey line at its right edge and
  // shows its total right-aligned, 2 pixels in.
  p.fillRect(rect(), grey);
  const QRect inner = rect().adjusted(3, 3, -3, -3);
  p.fillRect(inner, QPalette().color(QPalette::Base));
  p.setClipRect(inner);
  p.setFont(grid_.font());
  for (const ColumnCell& cell : Layout()) {
    p.setPen(grey);
    p.drawLine(cell.rect.right(), 0, cell.rect.right(), height());
    if (cell.total.isEmpty()) continue;
    p.setPen(Qt::black);
    p.drawText(cell.rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, cell.total);
  }
}

}  // namespace qelt
