/*
 * Exercises TXGrid on a bound screen. The grid has three columns (a pick-list type, whole-dollar
 * tax and gross amount with cents), is bound to list field kListTag, has a totals strip, and is
 * followed in tab order by one tax edit. Key sends each event to whichever widget has the focus
 * and then processes events, so once EnterGrid has focused the grid, typed text reaches the
 * in-place editor. The tests cover cell moves and their refusals, storing and reloading the list
 * field, inserting and deleting rows, placing the totals strip, the cell frame, and focus requests
 * for one cell.
 */
#include "controls/TXGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

#include "support/BoundScreenFixture.h"

namespace qelt {
namespace {

// The grid's cells are stored in the list field with this tag.
constexpr int kListTag = 1300;

class GridWidgetTest : public test::BoundScreenTest {
 protected:
  void SetUp() override {
    BoundScreenTest::SetUp();
    ScreenControl& c = form->AddControl(ControlKind::Grid, "XGrid1", kListTag, {10, 10, 400, 150});
    c.tabOrder = 0;
    // Each line uses the column format read by ParseColumnLine: Type is a one-character text
    // column with a drop-down and two pick-list items, Tax is a three-digit amount with no
    // decimals and no negatives, and Gross has two decimals with a 0 to 99999999 range.
    c.gridProps.display = {
        "Type|0|0|1|1501|F|T|1||||4|1|2|S - Labour hire or other specified payments|V - Voluntary "
        "agreement|F|",
        "Tax|1|1|3|1502|F|F|0|F|", "Gross|1|1|10|1503|F|F|2|T|0|99999999"};
    // Column widths are in pixels, 350 in total, so everything fits in the 400-pixel grid.
    c.gridProps.colWidths = {80, 120, 150};
    // Row 0 is the title row, so this gives three data rows, numbered 1 to 3 in the core.
    c.gridProps.rowCount = 4;
    c.gridProps.totals = true;
    // The tax edit follows the grid in tab order, so the focus has somewhere to go when the grid
    // is left.
    form->AddControl(ControlKind::TaxEdit, "TaxEdit1", 0, {10, 200, 100, 24}).tabOrder = 1;
  }
  TXGrid* Grid() const { return static_cast<TXGrid*>(view->WidgetFor("XGrid1")); }
  QWidget* Focused() const { return QApplication::focusWidget(); }
  // The key code and text are sent together; Key(0, text) sends text only.
  static void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    QCoreApplication::processEvents();
  }
  static void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) Key(0, QString(QLatin1Char(*k)));
  }
  void EnterGrid() {
    Grid()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
};

TEST_F(GridWidgetTest, EditedLeftAndReloadedKeepsItsCells) {
  Show();
  EnterGrid();
  // Entering the grid opens the in-place editor on column 0 and gives it the focus.
  ASSERT_NE(Grid()->Editor(), nullptr);
  EXPECT_EQ(Focused(), Grid()->Editor());
  EXPECT_EQ(Grid()->Col(), 0);
  Type("v");
  Key(Qt::Key_Tab);
  Type("120");
  Key(Qt::Key_Tab);
  Type("1000.5");
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  // Three Tabs from row 1, column 0 wrap to row 2, column 0, and the fourth Tab reaches column 1.
  EXPECT_EQ(Grid()->Row(), 2);
  Type("0");  // a typed zero in the tax column
  // These Tabs go to row 2, column 2, then row 3, columns 0 to 2.
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Tab);
  EXPECT_EQ(Grid()->Row(), 3);
  // Tab out of the last cell of the last row adds a row.
  Key(Qt::Key_Tab);
  EXPECT_EQ(Grid()->Row(), 4);
  EXPECT_EQ(Grid()->Core().RowCount(), 5);
  EXPECT_EQ(Grid()->Core().Cell(2, 1), "1000.50");  // formatted when left
  EXPECT_EQ(Grid()->Core().ColumnTotal(1), 120.0L);

  view->WidgetFor("TaxEdit1")->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.Shown().empty());
  StoreScreenControls(*form);
  ASSERT_NE(GetFieldLst(kListTag), nullptr);
  // Row 3 is blank and is left out, so only rows 1 and 2 are stored, five cells each.
  EXPECT_EQ(*GetFieldLst(kListTag), (TextList{"V", "120", "1000.50", "", "0", ""}));
  EXPECT_TRUE(ReturnChanged());

  view.reset();
  Show();
  EXPECT_EQ(Grid()->Core().Cell(0, 1), "V");
  EXPECT_EQ(Grid()->Core().Cell(1, 2), "0");
  // Model row 0 shows core row 1, because the model has no title row.
  EXPECT_EQ(Grid()->model()->index(0, 2).data().toString(), QStringLiteral("1000.50"));
  // Loading from the field does not count as an edit.
  EXPECT_FALSE(Grid()->Core().Edited());
}

TEST_F(GridWidgetTest, RefusedCellMoveKeepsTheCellAndItsEditor) {
  Show();
  EnterGrid();
  Type("x");  // upper-cased by the column
  Key(Qt::Key_Tab);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Entry must match one of the picklist entries");
  // A refused move shows one message and beeps once.
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(Grid()->Col(), 0);
  EXPECT_EQ(Focused(), Grid()->Editor());
  EXPECT_EQ(Grid()->Editor()->text(), QStringLiteral("X"));

  // The frame's question gets the same answer.
  EXPECT_FALSE(FocusedControlMayBeLeft(view.get()));

  // The pick list puts in the item's first character and stays; Tab moves on.
  Key(Qt::Key_Down, {}, Qt::AltModifier);
  TXGridInplaceEdit* editor = Grid()->Editor();
  ASSERT_TRUE(editor->ListOpen());
  QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
  QCoreApplication::sendEvent(editor->List(), &s);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(editor->List(), &enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(Grid()->Core().Cell(0, 1), "S");
  EXPECT_EQ(Grid()->Col(), 0);
  EXPECT_TRUE(FocusedControlMayBeLeft(view.get()));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Grid()->Col(), 1);

  // An amount over the column's range cannot be left for another cell.
  Key(Qt::Key_Tab);
  Type("1.2.3");  // the second separator is refused as it is typed
  EXPECT_EQ(Grid()->Editor()->text(), QStringLiteral("1.23"));
  // setText skips the key checks; EditorEdited passes the pasted text for column 2, row 1 to the
  // grid.
  Grid()->Editor()->setText(QStringLiteral("1.2.3"));  // but can be pasted
  Grid()->EditorEdited(2, 1, QStringLiteral("1.2.3"));
  dialogs.ClearShown();
  // Down asks to leave the cell. The move is refused and the column stays at 2, but the cell is
  // emptied, as CheckCell does for "1.2.3".
  Key(Qt::Key_Down);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text,
            "1.2.3 is an invalid numeric entry. Please re-enter amount before continuing.");
  EXPECT_EQ(Grid()->Col(), 2);
  EXPECT_EQ(Grid()->Core().Cell(2, 1), "");

  // Leaving the whole grid cannot be refused: the bad cell is emptied after its message.
  Grid()->Editor()->setText(QStringLiteral("5..5"));
  Grid()->EditorEdited(2, 1, QStringLiteral("5..5"));
  dialogs.ClearShown();
  // Moving to the tax edit is allowed even with the bad text; one message is shown first.
  view->WidgetFor("TaxEdit1")->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(Focused(), view->WidgetFor("TaxEdit1"));
  EXPECT_EQ(Grid()->Core().Cell(2, 1), "");
  // Column hints come from their own string table.
  EXPECT_EQ(Grid()->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
            QStringLiteral("Total tax withheld, in whole dollars"));
}

TEST_F(GridWidgetTest, RowDeletionAsksFirstAndKeepsOneRow) {
  Show();
  EnterGrid();
  Type("v");
  // The first deletion prompt is answered Cancel, so the row stays.
  dialogs.QueueAnswer(MessageAnswer::Cancel);
  Key(Qt::Key_Delete, {}, Qt::ControlModifier);
  EXPECT_EQ(Grid()->Core().Cell(0, 1), "V");
  dialogs.QueueAnswer(MessageAnswer::Ok);
  Key(Qt::Key_Delete, {}, Qt::ControlModifier);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].text, "Are you sure you want to delete this row?");
  EXPECT_EQ(Grid()->Core().Cell(0, 1), "");
  // RowCount falls from 4 to 3.
  EXPECT_EQ(Grid()->Core().RowCount(), 3);  // the row is gone, not emptied
  EXPECT_EQ(Focused(), Grid()->Editor());
}

TEST_F(GridWidgetTest, TotalsStripFollowsTheScrolledGrid) {
  // Columns totalling 600 pixels in a 400-pixel grid make the horizontal scroll bar appear.
  form->Controls()[0]->gridProps.colWidths = {150, 200, 250};
  Show();
  TXGrid* grid = Grid();
  TXGridTotals* totals = grid->Totals();
  ASSERT_NE(totals, nullptr);
  EXPECT_TRUE(totals->isVisible());
  EXPECT_EQ(totals->geometry().top(), grid->geometry().bottom());  // overlaps the grid's edge by one pixel
  EXPECT_EQ(totals->width(), grid->width() - 2);

  grid->Core().SetCell(1, 1, "0");
  grid->Core().SetCell(2, 1, "12.50");
  grid->Core().SetCell(2, 2, "7.25");
  // Maps the column's viewport x into view coordinates and subtracts the strip's x, giving the
  // column's left edge in the strip's own coordinates.
  auto columnLeftInStrip = [&](int col) {
    return grid->viewport()->mapTo(view.get(), QPoint(grid->columnViewportPosition(col), 0)).x() -
           totals->x();
  };
  // Returns the strip's layout cell for col, or one with col -1 if that column has none.
  auto find = [&](int col) {
    for (const auto& cell : totals->Layout())
      if (cell.col == col) return cell;
    return TXGridTotals::ColumnCell{-1, {}, {}};
  };
  // The typed zero totals as "0", 12.50 + 7.25 gives 19.75, and the text column has no total.
  EXPECT_EQ(find(1).total, QStringLiteral("0"));
  EXPECT_EQ(find(2).total, QStringLiteral("19.75"));
  EXPECT_TRUE(find(0).total.isEmpty());
  EXPECT_EQ(find(1).rect.left(), columnLeftInStrip(1));

  ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
  // After scrolling fully right, the strip's cells must line up again with the grid's columns.
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const auto moved = find(2);
  ASSERT_EQ(moved.col, 2);
  EXPECT_EQ(moved.rect.left(), columnLeftInStrip(2));
  EXPECT_EQ(moved.rect.width(), 250);
  const QImage image = totals->grab().toImage();  // paints without trouble
  EXPECT_FALSE(image.isNull());

  // A scaled screen scales the columns, and the strip stays below the grid.
  view->ApplyScale(3, 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->columnWidth(2), 375);
  EXPECT_EQ(totals->width(), grid->width() - 2);
  EXPECT_EQ(totals->geometry().top(), grid->geometry().bottom());
  EXPECT_EQ(find(2).rect.width(), 375);
}

TEST_F(GridWidgetTest, EllipsisButtonAndCtrlEnterRaiseTheEventForTheCell) {
  ScreenControl& c = *form->Controls()[0];
  // A fourth column, index 3, whose editor carries an "Ellipsis" button; the handler records the
  // column and row of each event.
  c.gridProps.display.push_back("Payer|0|0|20|0|F|T|0||||0|2|0|F|F");
  c.gridProps.colWidths.push_back(100);
  std::vector<std::pair<int, int>> raised;
  c.gridProps.OnElippsisclicked = [&raised](int col, int row) { raised.emplace_back(col, row); };
  Show();
  EnterGrid();
  // The pick-list column has no ellipsis.
  EXPECT_EQ(Grid()->Editor()->findChild<QToolButton*>(QStringLiteral("Ellipsis")), nullptr);
  // Ctrl+Return in the pick-list column raises nothing.
  Key(Qt::Key_Return, {}, Qt::ControlModifier);
  EXPECT_TRUE(raised.empty());

  // RequestMove returns true when the editor moved, here to column 3 of row 1.
  ASSERT_TRUE(Grid()->RequestMove(3, 1));
  QCoreApplication::processEvents();
  QToolButton* button = Grid()->Editor()->findChild<QToolButton*>(QStringLiteral("Ellipsis"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("..."));
  button->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{3, 1}}));

  ASSERT_TRUE(Grid()->RequestMove(3, 2));
  QCoreApplication::processEvents();
  Key(Qt::Key_Return, {}, Qt::ControlModifier);
  EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(GridWidgetTest, CtrlInsertPutsAnEmptyRowAtTheCurrentRow) {
  Show();
  EnterGrid();
  Type("v");
  Key(Qt::Key_Tab);
  Type("120");
  const int rows = Grid()->Core().RowCount();
  // Ctrl+Insert at row 1 puts an empty row there and moves V and 120 down to row 2.
  Key(Qt::Key_Insert, {}, Qt::ControlModifier);
  EXPECT_EQ(Grid()->Core().RowCount(), rows + 1);
  EXPECT_EQ(Grid()->Core().Cell(0, 1), "");
  EXPECT_EQ(Grid()->Core().Cell(1, 1), "");
  EXPECT_EQ(Grid()->Core().Cell(0, 2), "V");
  EXPECT_EQ(Grid()->Core().Cell(1, 2), "120");
  // The core now has rows + 1 rows, and the model shows one fewer because it leaves out the title
  // row.
  EXPECT_EQ(Grid()->model()->rowCount(), rows);  // the view follows: data rows only
  EXPECT_EQ(Grid()->model()->index(1, 0).data().toString(), QStringLiteral("V"));
  EXPECT_EQ(Focused(), Grid()->Editor());
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(GridWidgetTest, TitleRowColourAndTempColCount) {
  Show();
  TXGrid* grid = Grid();
  const QVariant background = [&] {
    return grid->model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole);
  }();
  // By default, the title background is the palette's Button colour.
  EXPECT_EQ(background.value<QBrush>().color(), QPalette().color(QPalette::Button));
  // The title colour reaches both the header data and the header's palette.
  grid->SetFixedColor(QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(grid->FixedColor(), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
            QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(grid->horizontalHeader()->palette().color(QPalette::Button), QColor(0x80, 0x80, 0x80));
  // Title text stays black whatever the title colour.
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::black));

  struct Case {
    int set;
    int want;
  };
  // Setting 0 or less keeps the previous count, which starts at 0: so 0 gives 0, 4 gives 4, then
  // -1 and 0 both keep 4, and 2 gives 2.
  for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{-1, 4}, Case{0, 4}, Case{2, 2}}) {
    grid->SetTempColCount(c.set);
    EXPECT_EQ(grid->TempColCount(), c.want) << "set " << c.set;
  }
  // The temporary count leaves the core's three columns unchanged.
  EXPECT_EQ(grid->Core().ColCount(), 3);  // nothing else follows it
}

// The open editor covers its cell, so the table's own selection never shows:
// the current cell carries a frame, bolder while the table has the focus.
TEST_F(GridWidgetTest, TheCurrentCellIsFramed) {
  Show();
  EnterGrid();
  // Moving to column 1 keeps the sampled left edge away from the grid's own border.
  Key(Qt::Key_Tab);
  ASSERT_NE(Grid()->Editor(), nullptr);
  const QColor mark = TXGridInplaceEdit::MarkColour();
  // Pixels across the left edge of a cell, from its outer edge inwards.
  auto leftEdge = [](QWidget* w, QRect cell) {
    const QImage image = w->grab(cell).toImage();
    return std::vector<QColor>{image.pixelColor(0, cell.height() / 2), image.pixelColor(1, cell.height() / 2),
                               image.pixelColor(2, cell.height() / 2)};
  };
  struct Case {
    const char* what;
    bool gridFocused;
    std::vector<bool> marked;  // the three pixels from the edge
  };
  // With the table focused, the frame is two pixels wide; otherwise it is one pixel wide.
  const Case cases[] = {{"in the table", true, {true, true, false}},
                        {"the focus elsewhere", false, {true, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.gridFocused) {
      // Giving the tax edit the focus leaves the grid's editor open.
      view->WidgetFor("TaxEdit1")->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
    }
    TXGridInplaceEdit* editor = Grid()->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->hasFocus(), c.gridFocused);
    const std::vector<QColor> edge = leftEdge(editor, editor->rect());
    for (size_t i = 0; i < edge.size(); ++i) EXPECT_EQ(edge[i] == mark, c.marked[i]) << i;
    // Another cell of the same row is not marked.
    const QRect other = Grid()->visualRect(Grid()->model()->index(Grid()->Row() - 1, 0));
    for (const QColor& pixel : leftEdge(Grid()->viewport(), other)) EXPECT_NE(pixel, mark);
  }
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

TEST_F(GridWidgetTest, AScreenCanSendTheFocusToOneCell) {
  Show();
  // The screen asks for column 2 of row 3, and the grid moves there with the focus.
  form->Find("XGrid1")->FocusCell(2, 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(Grid()->Col(), 2);
  EXPECT_EQ(Grid()->Row(), 3);
  EXPECT_TRUE(Grid()->isAncestorOf(Focused()) || Focused() == Grid());
  // No such cell: the grid takes the focus as it would from Tab.
  form->Find("XGrid1")->FocusCell(7, 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Grid()->isAncestorOf(Focused()) || Focused() == Grid());
}

}  // namespace
}  // namespace qelt
