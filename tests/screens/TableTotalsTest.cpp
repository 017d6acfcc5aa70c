// The table screens and the engine's table of totals: a table filled on its
// screen leaves the return exactly as the same list does when the engine
// alone works it out (as qelt-cli does from an answers file), and every table
// a screen shows is one the engine reads with the same columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/TableTotals.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

using TableScreens = ScreenWalk;

struct TableWalk {
  int screen;
  int list;
  std::vector<std::vector<std::string>> rows;
};

// Rows with cents, typed zeros, empty cells and more than one payer, so that
// rounding, the zero marker and the descriptions all come into play. The
// pensions come last: the offset code screen after them cannot be left
// without a code.
const TableWalk kWalks[] = {
    {504,
     404,
     {{"", "Acme Pty Ltd", "52000", "0", "1000", "9500.00"}, {"", "Widgets Co", "4100", "250", "", "0.00"}}},
    {602, 405, {{"Car allowance", "1000", "100.50"}, {"Tips", "300", "0"}}},
    {802, 102, {{"", "Smith Consulting Pty Ltd", "40000", "12000"}, {"", "Jones Trust", "5000", "0"}}},
    {902, 403, {{"Employer One", "2500"}, {"Employer Two", "0"}}},
    {1102, 401, {{"Newstart", "10000", "1000.50"}, {"Sickness allowance", "5000", "0"}}},
    {1302, 408, {{"Super Fund", "12000", "1500.25"}, {"Life Co", "3000", ""}}},
    {1502, 409, {{"Bank", "100.75", "10.25"}, {"Credit union", "0.40", "0"}}},
    {1602, 508, {{"Miner Ltd", "100", "700", "300", "12.50"}, {"Bank Ltd", "0", "", "", ""}}},
    {1802, 429, {{"Policy one", "1000", "0"}, {"Policy two", "", "250.50"}}},
    {2003,
     894,
     {{"Smith & Jones", "1000", "-250", "10", "20", "0", "", "5", "6", "1.50", "", "2.25", "3"},
      {"Farm partners", "-300", "0"}}},
    {2007,
     895,
     {{"Family Trust", "100", "-40", "5", "6", "7", "0", "1.10", "", "2.20", "3.30", "0"},
      {"Unit Trust", "", "700"}}},
    {2513, 466, {{"51824753556", "", "V", "1000", "100"}, {"53004085616", "", "N", "0", "0"}}},
    {2514, 474, {{"Cash client", "400"}, {"Another", "0"}}},
    {2515, 380, {{"Wages to spouse", "A", "700"}, {"Phone", "O", "0"}}},
    {3003, 839, {{"Offshore Co", "1200"}, {"Other Co", "0"}}},
    {3005, 840, {{"Island Trust", "Trustee Ltd", "800"}}},
    {3007, 841, {{"Global Fund", "300", "25.50"}, {"Life Policy", "0", "0"}}},
    {3103, 441, {{"UK pension", "P", "9000", "500", "100.00"}, {"Annuity", "A", "0", "", ""}}},
    {3105, 442, {{"NZ annuity", "A", "4000", "200", "10.50", "1500"}}},
    {3108, 444, {{"Overseas Co", "30000", "1000", "2500.75"}}},
    {3110, 807, {{"Lump sum", "20000"}}},
    {3112, 844, {{"Foreign lump sum", "3000", "150.00"}}},
    {3113, 443, {{"Bank account", "400", "0", "40.00"}}},
    {3114, 843, {{"Shares", "900", "100", "90.00"}}},
    {3115, 493, {{"Offshore unit", "100", "", ""}}},
    {3116, 845, {{"Rent", "12000", "8000", "0"}}},
    {3307, 448, {{"Prize", "200"}, {"Award", "0"}}},
    {3309, 847, {{"Royalty", "50"}}},
    {1202, 402, {{"Age pension", "9000", "0.00"}}},
};

void FreshReturn() {
  ClearAllFields();
  DeclareFieldTypes();
  SetNewReturnDefaults();
}

// Figures a screen still works out when it is shown, not yet by the engine:
// the beneficiary tax offset (423), on the screen after the allowances table.
const std::set<int> kShownScreenFigures = {423};

// Every field of the return, as the store holds it.
std::vector<FieldRecord> Fields() {
  std::vector<FieldRecord> fields;
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) fields.push_back(*CurrentFieldStore()->Record(tag));
  return fields;
}

TEST_F(TableScreens, AWalkedTableLeavesTheFieldsTheEngineDerivesFromItsList) {
  for (const TableWalk& w : kWalks) {
    SCOPED_TRACE(w.screen);
    Start(w.screen);  // the screen shown before is stored first, then forgotten
    FreshReturn();
    for (size_t r = 0; r < w.rows.size(); ++r) Row(w.list, static_cast<int>(r) + 1, w.rows[r]);
    Next();
    ASSERT_NE(At(), w.screen) << "the table was not left";
    const TableTotals* table = FindTableTotals(w.list);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(std::any_of(table->fields.begin(), table->fields.end(), [](const TotalField& f) {
      return FieldNotEmpty(f.field);
    })) << "the walk left no total";
    const std::vector<FieldRecord> walked = Fields();
    ASSERT_NE(GetFieldLst(w.list), nullptr);
    const TextList stored = *GetFieldLst(w.list);

    FreshReturn();
    SetFieldLst(w.list, stored);
    RecalculateTotals();
    const std::vector<FieldRecord> derived = Fields();
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
      if (kShownScreenFigures.contains(tag)) continue;
      const FieldRecord& a = walked[static_cast<size_t>(tag - kFirstTag)];
      const FieldRecord& b = derived[static_cast<size_t>(tag - kFirstTag)];
      EXPECT_TRUE(a.SameAs(b)) << "field " << tag << ": walked '" << (a.type == kTypeTextList ? "list" : "")
                               << FieldText(tag) << "' type " << int(a.type) << ", derived type "
                               << int(b.type);
    }
  }
}

// The grid's totals strip and the return's field show the same total.
TEST_F(TableScreens, TheTotalsStripShowsWhatTheFieldHolds) {
  Start(1102);
  Row(401, 1, {"Newstart", "0", "0.00"});
  Row(401, 2, {"Sickness allowance", "", "12.5"});
  // The strip as it showed: the grid goes with its screen on Next.
  const GridCore& grid = Table(401);
  const auto shown1 = grid.ColumnTotal(1), shown2 = grid.ColumnTotal(2);
  Next();
  EXPECT_EQ(GetFieldVal(65), shown1);
  EXPECT_EQ(GetFieldVal(65), kZeroMarker) << "a typed zero is an answer";
  EXPECT_EQ(GetFieldVal(64), shown2);
}

TEST_F(TableScreens, EveryShownTableIsReadByTheEngineWithItsColumns) {
  std::set<int> lists;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen created = CreateScreen(number);
      if (!created.screen) continue;
      for (const auto& c : created.screen->Controls()) {
        if (c->Kind() != ControlKind::Grid || !c->Bound()) continue;
        const std::string where = created.screen->ClassName() + " list " + std::to_string(c->Tag());
        lists.insert(c->Tag());
        const TableTotals* table = FindTableTotals(c->Tag());
        ASSERT_NE(table, nullptr) << where << " is not in the engine's table of totals";
        GridCore& grid = c->Table();
        EXPECT_EQ(grid.ColCount(), table->columns) << where;
        const std::vector<int>& widths = c->gridProps.colWidths;
        for (const TotalField& f : table->fields) {
          ASSERT_LT(f.column, grid.ColCount()) << where;
          const bool shown = static_cast<size_t>(f.column) >= widths.size() || widths[f.column] > 0;
          if (shown) {
            EXPECT_EQ(grid.Column(f.column).kind, ColumnKind::Amount) << where << " column " << f.column;
          }
        }
      }
    }
  }
  EXPECT_FALSE(lists.empty());
}

}  // namespace
}  // namespace qelt::test
