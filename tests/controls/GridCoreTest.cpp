#include "controls/GridCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelt {
namespace {

using Strings = std::vector<std::string>;

// A payment-summary table: payer ABN, a one-letter type from a pick list,
// tax withheld (whole dollars, at most 3 digits so totals overflow early),
// gross amount with cents, and a date.
GridCore PaymentGrid() {
  GridCore g;
  g.SetDisplay({"ABN|0|3|11|1500|F|F|",
                "Type|0|0|1|1501|F|T|1||||4|1|2|S - Labour hire or other specified payments|V - Voluntary "
                "agreement|F|",
                "Tax|1|1|3|1502|F|F|0|F|", "Gross|1|1|10|1503|F|F|2|T|0|99999999", "Paid|0|2|10|0|F|F|"},
               5);
  g.SetRowCount(4);
  return g;
}

TEST(ColumnLineTest, TheExampleLineAndTheDefaults) {
  const ColumnDef c = ParseColumnLine("Tax\rWithheld|2|1|10|1502|F|F|2|F|0|99999999||-1|0|F|");
  EXPECT_EQ(c.title, "Tax\nWithheld");
  EXPECT_EQ(c.titleAlign, 2);
  EXPECT_EQ(c.kind, ColumnKind::Amount);
  EXPECT_EQ(c.maxLength, 10);
  EXPECT_EQ(c.hint, 1502);
  EXPECT_FALSE(c.readOnly);
  EXPECT_FALSE(c.dropDown);
  EXPECT_EQ(c.decimals, 2);
  EXPECT_FALSE(c.allowNegative);
  EXPECT_FALSE(InSet(c.chars, '-'));
  EXPECT_TRUE(InSet(c.chars, '.'));
  EXPECT_EQ(c.minVal, 0.0L);
  EXPECT_EQ(c.maxVal, 99999999.0L);
  EXPECT_EQ(c.editorStyle, -1);
  EXPECT_TRUE(c.picklist.empty());
  EXPECT_FALSE(c.noTotal);
  EXPECT_FALSE(c.noTyping);

  const ColumnDef d = ParseColumnLine(kDefaultColumnLine);
  EXPECT_EQ(d.title, "Title");
  EXPECT_EQ(d.kind, ColumnKind::Text);
  EXPECT_EQ(d.maxLength, 30);
  EXPECT_FALSE(d.hasCharSet);

  // Pick-list items, then the no-total and no-typing flags after them; bad numbers read 0.
  const ColumnDef p = ParseColumnLine("Code|x|0|1|0|F|T|1||||5|1|2|A - one|B - two|T|T");
  EXPECT_EQ(p.titleAlign, 0);
  EXPECT_EQ(p.picklist, (Strings{"A - one", "B - two"}));
  EXPECT_TRUE(p.noTotal);
  EXPECT_TRUE(p.noTyping);
  EXPECT_TRUE(p.ShowsDropDown());
  // Identifier and date lengths are forced.
  EXPECT_EQ(ParseColumnLine("A|0|3|4").maxLength, 11);
  EXPECT_EQ(ParseColumnLine("T|0|4|20").maxLength, 9);
  EXPECT_EQ(ParseColumnLine("D|0|2|6").maxLength, 10);
}

TEST(GridStorage, BlankRowsAreLeftOutAndReloadCloseUp) {
  GridCore g = PaymentGrid();
  g.SetCell(0, 1, "51824753556");
  g.SetCell(2, 3, "100");
  g.SetCell(3, 3, "12\r\n.50");  // a pasted line break would shift the stored cells
  g.SetCell(4, 2, "   ");
  const TextList list = g.GridToList();
  EXPECT_EQ(list, (Strings{"51824753556", "", "", "", "", "", "", "100", "12.50", ""}));
  EXPECT_TRUE(g.Edited());

  GridCore back = PaymentGrid();
  back.SetCell(0, 3, "stale");
  back.ListToGrid(&list);
  EXPECT_EQ(back.Cell(2, 2), "100");
  EXPECT_EQ(back.Cell(0, 3), "");  // rows beyond the list are cleared, not removed
  EXPECT_EQ(back.RowCount(), 4);
  EXPECT_FALSE(back.Edited());
  back.SetCell(1, 2, "S");  // a program setting a cell counts as an edit
  EXPECT_TRUE(back.Edited());

  // A short list: missing strings make empty cells, and rows are added as needed.
  const TextList longer{"1", "S", "", "", "", "2", "", "", "", "", "3"};
  back.ListToGrid(&longer);
  EXPECT_EQ(back.RowCount(), 4);
  EXPECT_EQ(back.Cell(0, 3), "3");
  back.ListToGrid(nullptr);
  EXPECT_TRUE(back.GridToList().empty());
}

TEST(GridTotals, ZeroMarkerAndEmptyColumns) {
  GridCore g = PaymentGrid();
  EXPECT_EQ(g.ColumnTotal(2), 0.0L);
  EXPECT_EQ(g.ColumnTotalText(2), "0");
  g.SetCell(2, 1, "0");
  EXPECT_EQ(g.ColumnTotal(2), kZeroMarker);
  EXPECT_EQ(g.ColumnTotalText(2), "0");
  g.SetCell(3, 1, "12.50");
  g.SetCell(3, 2, "abc");
  g.SetCell(3, 3, "-2.25");
  EXPECT_EQ(g.ColumnTotal(3), 10.25L);
  EXPECT_EQ(g.ColumnTotalText(3), "10.25");
  EXPECT_EQ(g.ColumnTotal(0), 0.0L);  // not an amount column
}

TEST(GridCellCheck, MessagesRewritesAndRefusals) {
  struct Case {
    int col;
    const char* typed;
    bool accepted;
    Strings messages;
    const char* after;
  };
  const Case cases[] = {
      {0, "51824753557", false, {"Invalid Australian Business Number (ABN)"}, "51824753557"},
      {0, "51824753556", true, {}, "51 824 753 556"},
      {1, "X", false, {"Entry must match one of the picklist entries"}, "X"},
      {1, "V", true, {}, "V"},
      {3, "123.456", true, {}, "123.46"},
      {3, "0", true, {}, "0.00"},
      {3,
       "1.2.3",
       false,
       {"1.2.3 is an invalid numeric entry. Please re-enter amount before continuing."},
       ""},
      {3, "-", false, {"- is an invalid numeric entry. Please re-enter amount before continuing."}, ""},
      {3, "100000000", false, {"Value must be between 0 and 99999999"}, "100000000"},
      {4, "01072001", true, {}, "01/07/2001"},
      {4, "010701", true, {}, "01/07/2001"},
      {4, "31/02/2002", false, {"Enter date in dd/mm/yyyy format"}, "31/02/2002"},
      {2, "", true, {}, ""},
  };
  for (const Case& c : cases) {
    GridCore g = PaymentGrid();
    g.SetCell(c.col, 1, c.typed);
    const CellCheck check = g.CheckCell(c.col, 1, c.col + 1, 1, true);
    Strings messages;
    for (const auto& m : check.messages) messages.push_back(m.message);
    EXPECT_EQ(check.accepted, c.accepted) << c.typed;
    EXPECT_EQ(messages, c.messages) << c.typed;
    EXPECT_EQ(g.Cell(c.col, 1), c.after) << c.typed;
  }
}

TEST(GridCellCheck, ColumnTotalTooLongWarnsOnceAndKeepsTheAmount) {
  GridCore g = PaymentGrid();
  g.SetCell(2, 1, "600");
  g.SetCell(2, 2, "500");
  const CellCheck check = g.CheckCell(2, 2, 3, 2, true);
  EXPECT_TRUE(check.accepted);
  ASSERT_EQ(check.messages.size(), 1u);
  EXPECT_EQ(check.messages[0].message, "Column Total of \"Tax\" \rexceeds allowed number of digits (3)");
  EXPECT_EQ(g.Cell(2, 2), "500");
  EXPECT_TRUE(g.CheckCell(2, 2, 3, 2, false).messages.empty());  // no totals strip, no warning
}

TEST(GridCellCheck, ScreenHandlersDecideLast) {
  GridCore g = PaymentGrid();
  std::vector<int> asked;
  g.props.OnExitCell = [&](int col, int row, int toCol, int toRow) {
    asked = {col, row, toCol, toRow};
    return false;
  };
  g.props.OnPicklistDropdown = [](int, int, Strings& list) { list.push_back("X - extra"); };
  g.SetCell(1, 1, "X");
  EXPECT_FALSE(g.CheckCell(1, 1, 2, 1, false).accepted);
  EXPECT_EQ(asked, (std::vector<int>{1, 1, 2, 1}));
  EXPECT_EQ(g.Picklist(1, 1).back(), "X - extra");
}

TEST(GridTyping, KeysByColumnKind) {
  GridCore g = PaymentGrid();
  g.SetColumnReadOnly(4, true);
  struct Case {
    int col;
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      {2, "1234", "123"},        // three digits
      {2, "-1", "1"},            // no negatives in this column
      {3, "-12.345", "-12.34"},  // sign and separator do not count against the length; no third decimal
      {2, "12.9", "12"},         // whole dollars: the point ends them
      {2, "$1,00", "100"},       // how amounts are written
      {3, "1..2", "1.2"},
      {0, "51 824a", "51 824"},  // a space goes to the ordinary handling
      {1, "v", "V"},             // upper case
      {4, "0107", ""},           // read-only
  };
  for (const Case& c : cases) {
    std::string text;
    g.ResetTyping();  // each case a cell entered afresh
    for (const char* k = c.keys; *k; ++k) {
      const KeyOutcome out = g.Key(c.col, text, static_cast<int>(text.size()), 0, *k);
      if (out.accepted) text = out.text;
    }
    EXPECT_EQ(text, c.result) << c.keys;
  }
  GridCore upper;
  upper.SetDisplay({"Name|0|0|10|0|F|F|1|A..Z"}, 1);
  EXPECT_EQ(upper.Key(0, "", 0, 0, 'q').text, "Q");
  EXPECT_TRUE(upper.Key(0, "", 0, 0, 'q').accepted);
  EXPECT_FALSE(upper.Key(0, "", 0, 0, '1').accepted);
}

TEST(GridRows, InsertDeleteAndTheLastRow) {
  GridCore g = PaymentGrid();
  g.SetRowCount(2);  // one data row
  g.SetCell(2, 1, "5");
  g.DeleteRowKeepingOne(1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cell(2, 1), "");
  EXPECT_TRUE(g.modified);

  g.SetCell(2, 1, "1");
  g.AddRow();
  g.SetCell(2, 2, "2");
  g.InsertRow(2);
  EXPECT_EQ(g.Cell(2, 2), "");
  EXPECT_EQ(g.Cell(2, 3), "2");
  g.DeleteRow(1);
  EXPECT_EQ(g.GridToList(), (Strings{"", "", "2", "", ""}));
}

TEST(GridRows, DeletedRowsComeBackLastFirst) {
  GridCore g = PaymentGrid();
  g.ListToGrid(nullptr);
  g.SetCell(2, 1, "1");
  g.SetCell(2, 2, "2");
  g.SetCell(2, 3, "3");
  g.DeleteRowKeepingOne(2);
  g.DeleteRowKeepingOne(1);
  EXPECT_EQ(g.GridToList(), (Strings{"", "", "3", "", ""}));
  EXPECT_EQ(g.UndoRowDeletion(), 1);
  EXPECT_EQ(g.UndoRowDeletion(), 2);
  EXPECT_EQ(g.GridToList(), (Strings{"", "", "1", "", "", "", "", "2", "", "", "", "", "3", "", ""}));
  EXPECT_EQ(g.UndoRowDeletion(), 0);

  // The only row: its empty stand-in gives way to it again.
  g.SetRowCount(2);
  g.DeleteRowKeepingOne(1);
  EXPECT_EQ(g.UndoRowDeletion(), 1);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.Cell(2, 1), "1");
  // Loading another table forgets what was deleted from this one.
  g.DeleteRowKeepingOne(1);
  g.ListToGrid(nullptr);
  EXPECT_FALSE(g.CanUndoRowDeletion());
}

TEST(GridPicklist, ChoosingCutsTheItemAndMovesOn) {
  GridCore g = PaymentGrid();
  const Strings items = g.Picklist(1, 3);
  EXPECT_EQ(GridCore::PicklistIndex(items, "V"), 1);
  EXPECT_EQ(GridCore::PicklistIndex(items, ""), -1);
  EXPECT_EQ(g.ChoosePicklistItem(1, 3, items[0]), std::make_pair(2, 3));
  EXPECT_EQ(g.Cell(1, 3), "S");
  // From the last column to the first of the next row, adding it.
  EXPECT_EQ(g.ChoosePicklistItem(4, 3, "x"), std::make_pair(0, 4));
  EXPECT_EQ(g.RowCount(), 5);

  PicklistSearch search;
  EXPECT_EQ(search.Type('v', items, 1000), 1);
  EXPECT_EQ(search.Type(' ', items, 1500), 1);
  EXPECT_EQ(search.Type('x', items, 1600), -1);
  EXPECT_EQ(search.Type('s', items, 4000), 0);  // two seconds later the search starts again
}

}  // namespace
}  // namespace qelt
