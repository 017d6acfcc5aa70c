#pragma once
// The table grid without its window: the columns read from their
// declared lines, the cells, the checks and formats of a cell being
// left, typing, pick lists, rows, the stored list and the column totals.
// TXGrid shows this and forwards the user's actions to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/GridModel.h"
#include "controls/TaxEditCore.h"
#include "store/FieldStore.h"

namespace qelt {

enum class ColumnKind : std::uint8_t { Text, Amount, Date, ABN, TFN };

struct ColumnDef {
  std::string title;   // line breaks as '\n'
  int titleAlign = 0;  // 0 left, 1 right, 2 centre
  ColumnKind kind = ColumnKind::Text;
  int maxLength = 0;  // characters, not counting a minus sign or separator in amounts
  int hint = 0;       // number of the column hint text
  bool readOnly = false;
  bool dropDown = false;   // the cells show a drop-down button
  int caseConversion = 0;  // text: 1 upper, 2 lower
  int decimals = 0;        // amount
  bool hasCharSet = false;
  CharSet chars;  // what may be typed, when hasCharSet
  bool allowNegative = false;
  long double minVal = 0.0L;
  long double maxVal = 0.0L;  // no range check when both are equal
  int picklistRows = 0;
  int editorStyle = 0;  // 1 pick list, 2 ellipsis button
  std::vector<std::string> picklist;
  bool noTotal = false;
  bool noTyping = false;

  bool HasPicklist() const { return editorStyle == 1; }
  bool HasEllipsis() const { return editorStyle == 2 && dropDown; }
  bool ShowsDropDown() const { return editorStyle == 1 && dropDown; }
  bool TabStop() const { return !readOnly; }
};

// What a column without its own line gets.
constexpr std::string_view kDefaultColumnLine = "Title|0|0|30|0|F|F|||||||0|0|F|F|";
ColumnDef ParseColumnLine(std::string_view line);

// The outcome of checking the cell being left: the boxes to show in order
// and whether the move may go ahead.
struct CellCheck {
  bool accepted = true;
  std::vector<EditProblem> messages;
};

// Incremental search in an open pick list: typed characters build a text
// that is reset after two seconds without typing.
class PicklistSearch {
 public:
  // The index of the first item beginning with the text so far, or -1.
  int Type(char c, const std::vector<std::string>& items, std::int64_t nowMs);
  void Reset() { text_.clear(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::int64_t lastMs_ = 0;
};

class GridCore {
 public:
  GridCore();

  // Columns from their lines (a missing line takes the default); keeps the cells that fit.
  void SetDisplay(const std::vector<std::string>& lines, int colCount);
  // Takes a screen's declaration: its props, columns and rows.
  void Configure(const GridProps& declared);
  int ColCount() const { return static_cast<int>(columns_.size()); }
  const ColumnDef& Column(int col) const { return columns_[static_cast<size_t>(col)]; }
  void SetColumnReadOnly(int col, bool readOnly);
  void SetColumnNoTyping(int col, bool noTyping);

  // Rows count the title row (row 0).
  int RowCount() const { return static_cast<int>(cells_.size()); }
  void SetRowCount(int rows);
  const std::string& Cell(int col, int row) const;
  // Line breaks are dropped: the stored list must keep one string per cell.
  void SetCell(int col, int row, std::string_view text);
  void AddRow();
  // An empty row at `row` (the rows from there move down).
  void InsertRow(int row);
  // Removes the row; the grid keeps at least the title row.
  void DeleteRow(int row);
  // The user's deletion: with one data row an empty one takes its place.
  void DeleteRowKeepingOne(int row);

  // Stored form: ColCount strings per non-blank data row.
  TextList GridToList() const;
  void ListToGrid(const TextList* list);
  // The stored list differs from the one last loaded.
  bool Edited() const { return GridToList() != loaded_; }
  void ClearEdited() { loaded_ = GridToList(); }
  // A key, a pick-list choice or a deletion since loading.
  bool modified = false;

  long double ColumnTotal(int col) const;
  std::string ColumnTotalText(int col) const;

  // The column's pick list, as the screen changes it.
  std::vector<std::string> Picklist(int col, int row) const;
  // The first item whose leading characters are the text, -1 when none.
  static int PicklistIndex(const std::vector<std::string>& items, std::string_view text);
  // Takes the item (cut to the column's length) into the cell; returns the
  // cell the cursor goes to next, adding a row after the last.
  std::pair<int, int> ChoosePicklistItem(int col, int row, const std::string& item);

  // The cell's text with only the column's allowed characters (entering a cell).
  std::string StrippedCell(int col, int row) const;
  // Checks the cell (col, row) that is being left for (toCol, toRow); may
  // rewrite the cell (formatted, or emptied when unreadable).
  CellCheck CheckCell(int col, int row, int toCol, int toRow, bool totalsShown);
  void FormatCell(int col, int row);

  // Typing into the editor of a cell of `col` holding `text`.
  KeyOutcome Key(int col, std::string_view text, int selStart, int selLength, char key);
  // Pasted text is read as if typed at the selection, key by key.
  KeyOutcome Paste(int col, std::string_view text, int selStart, int selLength, std::string_view pasted);
  // Another cell was entered or the caret moved: typing starts afresh.
  void ResetTyping() { typing_ = {}; }

  // The user's deletions can be taken back, the last first: the row returns
  // where it was with all its cells. The row restored, or 0 when none.
  int UndoRowDeletion();
  bool CanUndoRowDeletion() const { return !deleted_.empty(); }

  // The tab-stop column at or after `col`, wrapping to the first column; -1 when none.
  int TabStopFrom(int col) const;
  int LastTabStop() const;

  GridProps props;

 private:
  std::vector<ColumnDef> columns_;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  TextList loaded_;
  TypingState typing_;
  struct DeletedRow {
    int row = 0;
    std::vector<std::string> cells;
    bool blankAdded = false;  // the grid's only row: an empty one took its place
  };
  std::vector<DeletedRow> deleted_;
};

}  // namespace qelt
