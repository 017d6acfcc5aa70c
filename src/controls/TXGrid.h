#pragma once
// The table grid of the interview: a table view over GridCore whose current
// cell always has its editor open. Every move to another cell goes through
// one place (RequestMove), which checks the cell being left and can refuse.
// TXGridTotals is the strip of column totals below it.

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include "controls/GridCore.h"
#include "platform/QtPlatform.h"

class QListWidget;
class QToolButton;

namespace qelt {

class TXGrid;
class TXGridTotals;

// A column's title as one line of words, as assistive technology reads it.
QString SpokenTitle(const ColumnDef& column);

class TXGridModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  TXGridModel(GridCore& core, QObject* parent) : QAbstractTableModel(parent), core_(core) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Data rows of the view are the core's rows from 1.
  void CellChanged(int col, int row);
  void Reset();
  // Rows the core added at its end.
  void SyncRows();
  bool showColHints = true;

 private:
  GridCore& core_;
  int rows_ = 0;
};

// The editor of the current cell, with the pick-list or ellipsis button.
class TXGridInplaceEdit final : public QLineEdit {
  Q_OBJECT
 public:
  TXGridInplaceEdit(TXGrid& grid, int col, int row, QWidget* parent);
  ~TXGridInplaceEdit() override;
  int Col() const { return col_; }
  int Row() const { return row_; }
  bool ListOpen() const;
  void OpenList();
  // Closes the list, taking its selected item when `take`; the cursor stays
  // in the cell, with the pick selected for typing to replace.
  void CloseList(bool take);
  QListWidget* List() const { return list_; }
  TXGrid& Grid() const { return grid_; }

  // The frame that marks the current cell, and its width: thicker while the
  // table has the focus.
  static QColor MarkColour();
  int MarkWidth() const;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  // A click that brings the focus back to this cell selects its text; a
  // double click edits in place.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  TXGrid& grid_;
  bool enteredByClick_ = false;
  int col_;
  int row_;
  QToolButton* button_ = nullptr;
  QListWidget* list_ = nullptr;
  PicklistSearch search_;
};

class TXGridDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TXGridDelegate(TXGrid& grid);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  // The editor writes the cell itself as it is typed; the delegate neither
  // commits nor closes it on focus changes.
  bool eventFilter(QObject*, QEvent*) override { return false; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TXGrid& grid_;
};

class TXGrid : public QTableView, public LeaveCheckedControl {
  Q_OBJECT
 public:
  explicit TXGrid(QWidget* parent = nullptr);
  // A view over cells kept elsewhere (a screen's own table), which outlive
  // the grid: what the grid shows and what the screen reads are one table.
  TXGrid(GridCore& cells, QWidget* parent);
  ~TXGrid() override;

  // The screen's declaration: columns, rows, widths, options and handlers.
  void Configure(const GridProps& props);
  // Shows the cells as their own declaration says, keeping every row.
  void ConfigureView();
  // Widths, heights and the font at m/d of the declared ones.
  void Scale(int m, int d);
  GridCore& Core() { return core_; }
  const GridCore& Core() const { return core_; }
  TXGridModel& Model() { return *model_; }
  TXGridTotals* Totals() const { return totals_; }

  // The title row's background.
  QColor FixedColor() const { return TitleColor(core_.props); }
  void SetFixedColor(QColor colour);
  static QColor TitleColor(const GridProps& props);
  // Kept when set above 0; nothing uses it.
  int TempColCount() const { return core_.props.tempColCount; }
  void SetTempColCount(int count);

  // The current cell, rows counting from 1; -1 when none.
  int Col() const { return col_; }
  int Row() const { return row_; }
  TXGridInplaceEdit* Editor() const;

  // Checks the current cell and moves to (col, row); false when refused.
  bool RequestMove(int col, int row);
  // The frame's question: the current cell is checked as if it were left.
  bool MayLeaveControl() override;

  // The list field: the stored form of the table.
  void LoadList(const TextList* list);
  TextList StoredList() const { return core_.GridToList(); }
  void InsertRowAt(int row);
  // The user's deletion with its confirmation.
  void DeleteCurrentRow();
  // Takes the focus into one cell (rows count from 1); nothing when there is no such cell.
  void FocusCell(int col, int row);
  // The editor's text changed: the cell follows.
  void EditorEdited(int col, int row, const QString& text);
  // Keys of the editor the grid handles; true when taken.
  bool EditorKey(TXGridInplaceEdit& editor, QKeyEvent* key);
  // The screen refuses an entry into the current cell, a pick from its list
  // included: said beside it; true when refused.
  bool RefusePick(TXGridInplaceEdit& editor);
  // The editor lost the focus to something outside the grid.
  void EditorFocusLost();
  // The whole text of a cell (rows count from 1) that its column is too
  // narrow to show, which the cell then offers on hover; empty when it fits.
  QString CutCellText(int col, int row) const;
  // The clipboard's text into the open cell, read as if typed.
  void PasteIntoCell(TXGridInplaceEdit& editor);
  // Ctrl+Z in a cell: the cell's own typing first, then the rows deleted.
  void UndoInCell(TXGridInplaceEdit& editor);
  // Puts the last deleted row back; false when there is none.
  bool UndoRowDeletion();

 signals:
  void cellEdited();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;

 private:
  // The screen refuses typing into the current cell: said beside it; true when refused.
  bool RefuseTyping(TXGridInplaceEdit& editor);
  // Shows the boxes of a check; false when it refused.
  bool ShowCheck(const CellCheck& check);
  void EnterCell(int col, int row);
  void PlaceTotals();
  void RefreshTotals();
  void ApplyFixedColor();
  bool Within(const QWidget* w) const;
  void CloseEditor();
  int FirstTabStop() const { return core_.TabStopFrom(0); }

  GridCore ownCore_;
  GridCore& core_;
  TXGridModel* model_;
  QPointer<TXGridTotals> totals_;
  int col_ = -1;
  int row_ = -1;
  bool firstEntry_ = true;
  bool moving_ = false;

 public:
  // Set while the grid is destroyed: its editor must not call back.
  bool closing = false;
};

class TXGridTotals final : public QWidget {
  Q_OBJECT
 public:
  TXGridTotals(TXGrid& grid, QWidget* parent);

  struct ColumnCell {
    int col;
    QRect rect;     // in the strip's coordinates
    QString total;  // empty when the column shows none
  };
  // Where each visible column sits in the strip, following the grid's scrolling.
  std::vector<ColumnCell> Layout() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TXGrid& grid_;
};

}  // namespace qelt
