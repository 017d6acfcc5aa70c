/*
 * Keeps a table grid's model apart from any widget: column definitions parsed from "|"-separated
 * declaration lines, a row-major cell array whose row 0 holds the titles, and the rules for typing
 * into, pasting into, formatting and leaving a cell. SetRowCount and AddRow size new rows by the
 * current column count, so SetDisplay or Configure should run before rows are sized. GridToList
 * and ListToGrid move data rows to and from a flat stored list. ListToGrid also sets the baseline
 * that Edited compares against and clears the history that UndoRowDeletion replays. Key and Paste
 * share one typing state that ResetTyping clears.
 */
#include "controls/GridCore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "check/FormatChecks.h"
#include "store/Amounts.h"
#include "store/ListRows.h"
#include "store/Text.h"

namespace qelt {

namespace {

// Splits on every '|' with no escaping, so n bars give n+1 fields: "a||b|" yields "a", "", "b",
// "". An empty line yields one empty field. The views point into `line`, which must outlive the
// result.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t bar = line.find('|', start);
    fields.push_back(
        line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return fields;
}

// A field that is not a whole number reads as 0.
int Number(std::string_view field) {
  int value = 0;
  // from_chars rejects a leading '+' or space and reports result_out_of_range for values outside
  // int, so both read 0. The end check also sends "12a" to 0.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() ? value : 0;
}

// A cell's amount; unreadable text counts 0.
long double CellNumber(std::string_view text) {
  long double value = 0.0L;
  return ParseAmount(KeepNumberChars(text), value) ? value : 0.0L;
}

// Only A-Z are lowered; other bytes pass unchanged, so matching ignores case for ASCII letters
// only.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Cell returns this by reference for positions outside the grid, so it needs static lifetime.
const std::string kEmpty;

}  // namespace

// Fields by position: 0 title, 1 alignment, 2 kind, 3 length, 4 hint, 5 read-only, 6 drop-down,
// 7-8 kind-specific, 9-10 range, 11 pick-list rows, 12 editor style, 13 item count, then the items
// and two trailing flags. Missing fields read as empty, so their numbers are 0 and their flags
// false.
ColumnDef ParseColumnLine(std::string_view line) {
  const std::vector<std::string_view> f = SplitFields(line);
  auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string_view{}; };
  // Only exactly "T" is true; "t" or "True" read false.
  auto flag = [&](size_t i) { return field(i) == "T"; };

  ColumnDef c;
  // A '\r' in the title becomes a line break and any '\n' is dropped, so "A\rB" shows as two
  // lines.
  for (char ch : field(0)) {
    if (ch == '\r')
      c.title += '\n';
    else if (ch != '\n')
      c.title += ch;
  }
  // Out-of-range numbers are clamped: alignment 7 becomes 2, and length 300 becomes 255.
  c.titleAlign = std::clamp(Number(field(1)), 0, 2);
  const int kind = Number(field(2));
  // An unknown kind such as 9 or -1 falls back to Text instead of being clamped.
  c.kind = kind >= 0 && kind <= 4 ? static_cast<ColumnKind>(kind) : ColumnKind::Text;
  c.maxLength = std::clamp(Number(field(3)), 0, 255);
  // These kinds override the declared length: a date gets at least 10 characters, an ABN exactly
  // 11 and a TFN exactly 9, whatever the line says.
  if (c.kind == ColumnKind::Date) c.maxLength = std::max(c.maxLength, 10);
  if (c.kind == ColumnKind::ABN) c.maxLength = 11;
  if (c.kind == ColumnKind::TFN) c.maxLength = 9;
  c.hint = Number(field(4));
  c.readOnly = flag(5);
  c.dropDown = flag(6);
  // Fields 7 and 8 mean case conversion and the allowed characters for text, and decimals and the
  // negative flag for amounts. Dates, ABNs and TFNs ignore them and get a fixed digit set.
  switch (c.kind) {
    case ColumnKind::Text:
      c.caseConversion = Number(field(7));
      // A bad character list (no screen has one) leaves the column unrestricted.
      c.hasCharSet = !field(8).empty() && BuildCharSet(field(8), c.chars);
      break;
    case ColumnKind::Amount:
      c.decimals = std::clamp(Number(field(7)), 0, 18);
      c.allowNegative = flag(8);
      c.hasCharSet = true;
      // An amount column takes digits, plus '-' only when negatives are allowed and the decimal
      // separator only when decimals > 0.
      BuildCharSet("0..9", c.chars);
      if (c.allowNegative) c.chars.set('-');
      if (c.decimals > 0) c.chars.set(static_cast<unsigned char>(kDecimalSeparator));
      break;
    case ColumnKind::Date:
      c.hasCharSet = true;
      BuildCharSet("0..9", c.chars);
      c.chars.set(static_cast<unsigned char>(kDateSeparator));
      break;
    case ColumnKind::ABN:
    case ColumnKind::TFN:
      c.hasCharSet = true;
      BuildCharSet("0..9", c.chars);
      break;
  }
  c.minVal = Number(field(9));
  c.maxVal = Number(field(10));
  c.picklistRows = Number(field(11));
  c.editorStyle = Number(field(12));
  // The item count is capped at the fields that follow field 13, so items are never read past the
  // line: with 20 fields, a count of 9 keeps 6 items.
  const int available = f.size() > 14 ? static_cast<int>(f.size()) - 14 : 0;
  const int n = std::clamp(Number(field(13)), 0, available);
  for (int i = 0; i < n; ++i) c.picklist.emplace_back(field(14 + static_cast<size_t>(i)));
  // These flags sit after the items, so they move with n: with no items they are fields 14 and 15,
  // with two items fields 16 and 17.
  c.noTotal = flag(14 + static_cast<size_t>(n));
  c.noTyping = flag(15 + static_cast<size_t>(n));
  return c;
}

// A key more than 2000 ms after the previous one starts a new search: "s" then "a" within two
// seconds searches "sa", but "a" three seconds later searches "a". Past 32 characters, keys are
// dropped from the text but the search still runs. The first match in list order wins.
int PicklistSearch::Type(char c, const std::vector<std::string>& items, std::int64_t nowMs) {
  if (nowMs - lastMs_ > 2000) text_.clear();
  lastMs_ = nowMs;
  if (text_.size() < 32) text_ += c;
  // Typing is forgiving about case: "s" finds "S - Labour hire".
  const std::string want = LowerAscii(text_);
  for (size_t i = 0; i < items.size(); ++i)
    if (LowerAscii(items[i]).compare(0, want.size(), want) == 0) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------

GridCore::GridCore() {
  // Five default columns and five rows (the title row plus four data rows) until Configure
  // replaces them.
  SetDisplay({}, 5);
  SetRowCount(5);
}

// The column count is raised to the number of lines, never below it, and columns without a line
// take kDefaultColumnLine. Existing rows are widened or cut to the new count, and row 0 is always
// rewritten with the titles.
void GridCore::SetDisplay(const std::vector<std::string>& lines, int colCount) {
  colCount = std::max(colCount, static_cast<int>(lines.size()));
  columns_.clear();
  for (int c = 0; c < colCount; ++c)
    columns_.push_back(ParseColumnLine(c < static_cast<int>(lines.size())
                                           ? std::string_view(lines[static_cast<size_t>(c)])
                                           : kDefaultColumnLine));
  // A grid without rows first gets row 0, so the titles have somewhere to go.
  if (cells_.empty()) cells_.emplace_back();
  for (auto& row : cells_) row.resize(static_cast<size_t>(colCount));
  for (int c = 0; c < colCount; ++c)
    cells_[0][static_cast<size_t>(c)] = columns_[static_cast<size_t>(c)].title;
}

void GridCore::SetColumnReadOnly(int col, bool readOnly) {
  if (col >= 0 && col < ColCount()) columns_[static_cast<size_t>(col)].readOnly = readOnly;
}

void GridCore::SetColumnNoTyping(int col, bool noTyping) {
  if (col >= 0 && col < ColCount()) columns_[static_cast<size_t>(col)].noTyping = noTyping;
}

void GridCore::SetRowCount(int rows) {
  // The title row always remains. Added rows get the current column count, and rows past the new
  // count are dropped.
  rows = std::max(rows, 1);
  cells_.resize(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(ColCount())));
}

const std::string& GridCore::Cell(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return kEmpty;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void GridCore::SetCell(int col, int row, std::string_view text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
  std::string clean;
  for (char c : text)
    if (c != '\r' && c != '\n') clean += c;
  cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(clean);
}

void GridCore::AddRow() { cells_.emplace_back(static_cast<size_t>(ColCount())); }

void GridCore::InsertRow(int row) {
  // Clamped so nothing goes above the title row: InsertRow(0) inserts at 1, and InsertRow(99) on 4
  // rows appends at 4.
  row = std::clamp(row, 1, RowCount());
  cells_.insert(cells_.begin() + row, std::vector<std::string>(static_cast<size_t>(ColCount())));
}

void GridCore::DeleteRow(int row) {
  // Row 0 cannot be removed, and rows outside the grid do nothing.
  if (row < 1 || row >= RowCount()) return;
  cells_.erase(cells_.begin() + row);
}

void GridCore::DeleteRowKeepingOne(int row) {
  // With RowCount() == 2, the only data row is going, so a blank row is inserted after it first
  // and the grid keeps one empty data row. The snapshot is taken before any change, and blankAdded
  // lets undo reuse that blank.
  if (RowCount() < 2 || row < 1 || row >= RowCount()) return;
  deleted_.push_back({row, cells_[static_cast<size_t>(row)], RowCount() == 2});
  if (RowCount() == 2) InsertRow(2);
  DeleteRow(row);
  modified = true;
}

int GridCore::UndoRowDeletion() {
  if (deleted_.empty()) return 0;
  DeletedRow last = std::move(deleted_.back());
  deleted_.pop_back();
  // If the blank row the deletion added is still the only data row and still all whitespace, the
  // restored cells overwrite it. Otherwise a row is inserted at the old position, clamped to the
  // current rows: deleting row 3 of 5 and undoing inserts at 3 again.
  const bool blankStands = last.blankAdded && RowCount() == 2 &&
                           std::all_of(cells_[1].begin(), cells_[1].end(),
                                       [](const std::string& s) { return TrimText(s).empty(); });
  const int row = blankStands ? 1 : std::clamp(last.row, 1, RowCount());
  if (!blankStands) InsertRow(row);
  // Padded or cut to the current column count in case SetDisplay changed it since the deletion.
  last.cells.resize(static_cast<size_t>(ColCount()));
  cells_[static_cast<size_t>(row)] = std::move(last.cells);
  modified = true;
  return row;
}

// Rows whose cells are all blank after trimming are skipped, so the gaps close up. Kept rows go in
// untrimmed, in row order.
TextList GridCore::GridToList() const {
  TextList list;
  for (int r = 1; r < RowCount(); ++r) {
    const auto& row = cells_[static_cast<size_t>(r)];
    if (std::all_of(row.begin(), row.end(), [](const std::string& s) { return TrimText(s).empty(); }))
      continue;
    list.insert(list.end(), row.begin(), row.end());
  }
  return list;
}

void GridCore::ListToGrid(const TextList* list) {
  const size_t cols = static_cast<size_t>(ColCount());
  const size_t size = list ? list->size() : 0;
  // The list size over the column count, rounded up: 7 strings in 3 columns need 3 rows, and the
  // last of those holds one filled cell. Zero columns need no rows.
  const size_t rowsNeeded = cols == 0 ? 0 : (size + cols - 1) / cols;
  while (static_cast<size_t>(RowCount()) < rowsNeeded + 1) AddRow();
  for (size_t r = 1; r < static_cast<size_t>(RowCount()); ++r)
    for (size_t c = 0; c < cols; ++c) {
      const size_t i = (r - 1) * cols + c;
      SetCell(static_cast<int>(c), static_cast<int>(r),
              i < size ? std::string_view((*list)[i]) : std::string_view{});
    }
  // A freshly loaded grid counts as unmodified, forgets undo history and takes this list as the
  // baseline for Edited.
  modified = false;
  loaded_ = list ? *list : TextList{};
  deleted_.clear();
}

void GridCore::Configure(const GridProps& declared) {
  props = declared;
  // The larger of the display lines and widths, at least 1. With neither given, five default
  // columns are used.
  const int cols =
      std::max({static_cast<int>(props.display.size()), static_cast<int>(props.colWidths.size()), 1});
  SetDisplay(props.display, props.display.empty() && props.colWidths.empty() ? 5 : cols);
  // At least 2, so one data row sits under the titles.
  SetRowCount(std::max(props.rowCount, 2));
}

long double GridCore::ColumnTotal(int col) const {
  // Only amount columns total; any other or out-of-range column gives 0. Row 0 is skipped so the
  // title is never summed.
  if (col < 0 || col >= ColCount() || Column(col).kind != ColumnKind::Amount) return 0.0L;
  // Summed as the derived totals sum the stored list, so the strip and the
  // return agree.
  ColumnSum sum;
  for (int r = 1; r < RowCount(); ++r) sum.Add(Cell(col, r));
  return sum.Total();
}

std::string GridCore::ColumnTotalText(int col) const {
  // An out-of-range column formats its 0 total with no decimals.
  const int decimals = col >= 0 && col < ColCount() ? Column(col).decimals : 0;
  return FormatFixed(ColumnTotal(col), decimals);
}

std::vector<std::string> GridCore::Picklist(int col, int row) const {
  if (col < 0 || col >= ColCount()) return {};
  // The handler edits a copy and runs only for pick-list columns, so the declared items never
  // change.
  std::vector<std::string> list = Column(col).picklist;
  if (props.OnPicklistDropdown && Column(col).HasPicklist()) props.OnPicklistDropdown(col, row, list);
  return list;
}

int GridCore::PicklistIndex(const std::vector<std::string>& items, std::string_view text) {
  // Exact and case-sensitive on the leading characters, unlike PicklistSearch. An empty text
  // matches nothing instead of the first item.
  if (text.empty()) return -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (std::string_view(items[i]).substr(0, text.size()) == text) return static_cast<int>(i);
  return -1;
}

std::pair<int, int> GridCore::ChoosePicklistItem(int col, int row, const std::string& item) {
  // Column is indexed without a range check, so col must be valid. With maxLength 2, "S - Labour
  // hire" is stored as "S ". The cursor then moves right, or to column 0 of the next row,
  // appending a row after the last.
  const int length = Column(col).maxLength;
  SetCell(col, row, length > 0 ? std::string_view(item).substr(0, static_cast<size_t>(length)) : item);
  modified = true;
  if (col + 1 < ColCount()) return {col + 1, row};
  if (row + 1 >= RowCount()) AddRow();
  return {0, row + 1};
}

std::string GridCore::StrippedCell(int col, int row) const {
  const std::string& text = Cell(col, row);
  // Columns without a character set return the text unchanged.
  if (col < 0 || col >= ColCount() || !Column(col).hasCharSet) return text;
  std::string out;
  for (char c : text)
    if (InSet(Column(col).chars, c)) out += c;
  return out;
}

void GridCore::FormatCell(int col, int row) {
  // Column is indexed without a range check, so col must be valid.
  const ColumnDef& c = Column(col);
  const std::string& text = Cell(col, row);
  switch (c.kind) {
    case ColumnKind::Amount: {
      long double value = CellNumber(text);
      long double read = 0.0L;
      // A readable zero, or anything within kZeroMarker of it, is pinned to kZeroMarker so it
      // still formats; unreadable text stays 0 and empties the cell.
      if (ParseAmount(KeepNumberChars(text), read) && std::fabs(read) <= kZeroMarker) value = kZeroMarker;
      if (c.decimals > 0 && std::fabs(value) > kZeroMarker) {
        // Only the fraction is scaled and rounded, keeping the whole part exact: 12.345 with 2
        // decimals becomes 12 + Round(34.5) / 100.
        const long double whole = std::trunc(value);
        const long double scale = std::pow(10.0L, static_cast<long double>(c.decimals));
        value = whole + Round((value - whole) * scale) / scale;
      }
      // A rounded result below kZeroMarker in size also empties the cell.
      SetCell(col, row, std::fabs(value) < kZeroMarker ? std::string() : FormatFixed(value, c.decimals));
      break;
    }
    case ColumnKind::Date: {
      const std::optional<Date> date = ParseTypedDate(text);
      // A date that cannot be read empties the cell.
      SetCell(col, row, date ? FormatDate(*date) : std::string());
      break;
    }
    case ColumnKind::ABN:
      SetCell(col, row, FormatABN(text));
      break;
    case ColumnKind::TFN:
      SetCell(col, row, FormatTFN(text));
      break;
    case ColumnKind::Text:
      break;
  }
}

CellCheck GridCore::CheckCell(int col, int row, int toCol, int toRow, bool totalsShown) {
  CellCheck out;
  // The title row and positions outside the grid pass with no messages, and the exit handler is
  // not called.
  if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return out;
  const ColumnDef& c = Column(col);
  // Returns a copy of out, so the total warning pushed earlier shows ahead of the refusal. The
  // first refusal ends the checks.
  auto refuse = [&out](std::string message) {
    out.messages.push_back({std::move(message), true});
    out.accepted = false;
    return out;
  };
  if (c.HasPicklist()) {
    const std::vector<std::string> items = Picklist(col, row);
    const std::string& text = Cell(col, row);
    const auto lead = [&c](const std::string& item) {
      return c.maxLength > 0 ? item.substr(0, static_cast<size_t>(c.maxLength)) : item;
    };
    // An empty cell or empty list passes. Otherwise the text must equal an item's first maxLength
    // characters, the same cut ChoosePicklistItem stores.
    if (!text.empty() && !items.empty() &&
        std::none_of(items.begin(), items.end(), [&](const std::string& item) { return lead(item) == text; }))
      return refuse("Entry must match one of the picklist entries");
  }
  // Equal bounds, the default 0 and 0 included, mean no range check.
  const bool hasRange = c.minVal != c.maxVal;
  if (!Cell(col, row).empty() && c.kind != ColumnKind::Text) {
    switch (c.kind) {
      case ColumnKind::ABN:
      case ColumnKind::TFN: {
        const bool abn = c.kind == ColumnKind::ABN;
        if (!(abn ? CheckABN(Cell(col, row)) : CheckTFN(Cell(col, row))))
          return refuse(abn ? "Invalid Australian Business Number (ABN)" : "Invalid Tax File Number (TFN)");
        FormatCell(col, row);
        break;
      }
      case ColumnKind::Amount: {
        const long double number = CellNumber(Cell(col, row));
        // The range is checked on the loose reading first, where unreadable text counts 0. It is
        // checked again after the strict parse and zero pinning below.
        if (hasRange && (number < c.minVal || number > c.maxVal))
          return refuse("Value must be between " + FormatGeneral(c.minVal) + " and " +
                        FormatGeneral(c.maxVal));
        if (totalsShown && !c.noTotal) {
          const std::string total = FormatWhole(Round(ColumnTotal(col)));
          // This only warns and does not refuse: with maxLength 5, a six-character total text adds
          // the message and the move still goes ahead.
          if (static_cast<int>(total.size()) > c.maxLength)
            out.messages.push_back({"Column Total of \"" + c.title +
                                        "\" \rexceeds allowed number of digits (" +
                                        std::to_string(c.maxLength) + ")",
                                    true});
        }
        long double value = 0.0L;
        // The strict parse sees only the column's allowed characters. On failure the cell is
        // emptied, and the message quotes the old text.
        if (!ParseAmount(StrippedCell(col, row), value)) {
          // Copied, because Cell returns a reference to the string that SetCell replaces.
          const std::string text = Cell(col, row);
          SetCell(col, row, {});
          return refuse(text + " is an invalid numeric entry. Please re-enter amount before continuing.");
        }
        if (std::fabs(value) <= kZeroMarker) value = kZeroMarker;
        if (hasRange && (value < c.minVal || value > c.maxVal)) return refuse("Invalid numeric entry");
        FormatCell(col, row);
        break;
      }
      case ColumnKind::Date: {
        // The separated form is stored even when the date is then refused.
        SetCell(col, row, SeparateDateDigits(Cell(col, row)));
        if (!ParseTypedDate(Cell(col, row))) return refuse("Enter date in dd/mm/yyyy format");
        FormatCell(col, row);
        break;
      }
      case ColumnKind::Text:
        break;
    }
  }
  // Reached only when no earlier check refused; the handler can refuse but cannot clear messages.
  if (props.OnExitCell && !props.OnExitCell(col, row, toCol, toRow)) out.accepted = false;
  return out;
}

KeyOutcome GridCore::Key(int col, std::string_view text, int selStart, int selLength, char key) {
  const int size = static_cast<int>(text.size());
  // The selection is clamped into the text, so a caret past the end types at the end.
  selStart = std::clamp(selStart, 0, size);
  selLength = std::clamp(selLength, 0, size - selStart);
  // The refused outcome keeps the text and puts the caret at the selection start.
  KeyOutcome refused{false, std::string(text), selStart, false, {}};
  if (col < 0 || col >= ColCount()) return refused;
  const ColumnDef& c = Column(col);
  auto insert = [&](char ch) {
    std::string out(text.substr(0, static_cast<size_t>(selStart)));
    out += ch;
    out += text.substr(static_cast<size_t>(selStart + selLength));
    modified = true;
    return KeyOutcome{true, std::move(out), selStart + 1, false, {}};
  };
  // Read-only and no-typing columns refuse without a sound or note.
  if (c.readOnly || c.noTyping) {
    refused.silent = true;
    return refused;
  }
  if (c.kind == ColumnKind::Amount) {
    // A percentage column is no sum of dollars.
    const AmountTyping amount{c.decimals == 0, c.title.find('%') == std::string::npos, c.decimals,
                              c.allowNegative};
    // When the amount reader has no verdict, the generic rules below apply.
    if (std::optional<KeyOutcome> read = ReadAmountKey(amount, typing_, text, selStart, selLength, key)) {
      if (read->accepted) modified = true;
      return *read;
    }
  }
  // Control characters and space skip the length and character checks.
  if (static_cast<unsigned char>(key) <= ' ') return insert(key);
  int limit = c.maxLength;
  // Each '-' and separator already present raises the limit, so maxLength counts digits only: with
  // maxLength 5, "-12.34" (6 characters) still takes one more digit.
  if (c.kind == ColumnKind::Amount)
    limit += static_cast<int>(std::count(text.begin(), text.end(), '-') +
                              std::count(text.begin(), text.end(), kDecimalSeparator));
  // At the limit a key is refused unless it replaces a selection.
  if (size >= limit && selLength == 0) return refused;
  switch (c.kind) {
    case ColumnKind::Amount:
      if (!InSet(c.chars, key)) return refused;
      // A second '-' or separator is refused. Position is not checked, so a first '-' typed after
      // digits is accepted.
      if ((key == '-' || key == kDecimalSeparator) && text.find(key) != std::string_view::npos)
        return refused;
      return insert(key);
    case ColumnKind::Date:
      if (!InSet(c.chars, key)) return refused;
      return insert(key);
    case ColumnKind::Text:
    case ColumnKind::ABN:
    case ColumnKind::TFN:
      // Case is converted before the set test, so lower-case typing passes an upper-case set in an
      // upper-case column.
      if (c.caseConversion == 1 && key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
      if (c.caseConversion == 2 && key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
      if (c.hasCharSet && !InSet(c.chars, key)) return refused;
      return insert(key);
  }
  return refused;
}

KeyOutcome GridCore::Paste(int col, std::string_view text, int selStart, int selLength,
                           std::string_view pasted) {
  // Typing state is reset before and after, so a paste neither continues earlier amount typing nor
  // leaves any in progress.
  ResetTyping();
  const KeyOutcome out = PasteKeys(text, selStart, selLength, pasted,
                                   [this, col](std::string_view t, int start, int length, char c) {
                                     return Key(col, t, start, length, c);
                                   });
  ResetTyping();
  return out;
}

int GridCore::TabStopFrom(int col) const {
  for (int i = 0; i < ColCount(); ++i) {
    // Negative col starts at 0, and the scan wraps: with 4 columns and column 3 read-only,
    // TabStopFrom(3) gives 0. With no columns the loop never runs, so there is no division by
    // zero.
    const int c = (std::max(col, 0) + i) % ColCount();
    if (Column(c).TabStop()) return c;
  }
  return -1;
}

int GridCore::LastTabStop() const {
  // The rightmost column that is not read-only.
  for (int c = ColCount() - 1; c >= 0; --c)
    if (Column(c).TabStop()) return c;
  return -1;
}

}  // namespace qelt
