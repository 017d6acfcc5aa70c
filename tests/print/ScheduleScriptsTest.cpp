// The printed pages beyond the return form: the estimate, the non-lodgment
// advice, notes, schedules of additional information, worksheets and the
// depreciation pages. What they print is laid out from forms/tools/schedules.py;
// these tests check what the report makes of them.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "PrintFixture.h"
#include "print/FieldTypes.h"
#include "print/ScriptFormat.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

struct Catalogued {
  const char* name;
  int bands;
  bool relative;  // every band lays its shapes out one below the other
};

// The scripts and their band counts as the print selection loads them.
const std::vector<Catalogued>& Catalogue() {
  static const std::vector<Catalogued> scripts = {
      {"ESTIMATE", 2, false}, {"NONLODGE", 1, false}, {"NOTES", 1, true},    {"RENT", 1, true},
      {"ETP", 1, true},       {"ITEMM1A", 1, true},   {"ATTACH", 18, true},  {"WSHEET", 54, true},
      {"SCHEDDEPN", 2, true}, {"DEPNWSH", 38, true},  {"DEDPPOOL", 1, true}, {"LVPWSHT", 1, true},
      {"BUSSTS", 3, true},
  };
  return scripts;
}

TEST(ScheduleScripts, HaveTheirBandsAndPositioning) {
  for (const Catalogued& s : Catalogue()) {
    SCOPED_TRACE(s.name);
    const std::vector<ScriptBand> bands = ReadScript(FindScript(s.name));
    ASSERT_EQ(static_cast<int>(bands.size()), s.bands);
    if (!s.relative) continue;
    for (const ScriptBand& b : bands) EXPECT_TRUE(b.header.Relative());
  }
}

// Every field a script declares agrees with the lodgment dictionary's type
// and with the code the other scripts give it (worksheet fields aside: they
// hold whichever worksheet is loaded).
TEST(ScheduleScripts, DeclarationsAgreeWithTheReturnAndTheLodgmentDictionary) {
  std::vector<FieldDeclaration> declared = ReturnFormDeclarations();
  for (const Catalogued& s : Catalogue()) {
    int band = 0;
    for (const ScriptBand& b : ReadScript(FindScript(s.name))) {
      ++band;
      for (const ScriptRecord& r : b.records) {
        const char kind = Kind(r.bytes);
        const int tag = GetI16(r.bytes, 3), code = r.bytes[7];
        if ((kind != 'E' && kind != 'S') || !DeclaresFieldType(code) || IsScratchTag(tag)) continue;
        declared.push_back({tag, code, FieldTypeOfFormatCode(code), s.name, band});
      }
    }
  }
  for (const std::string& problem : DeclarationProblems(declared)) ADD_FAILURE() << problem;
}

// The rows of a list band as the script describes them.
struct RowGroup {
  int list = 0, columns = 0, minimum = 0, cells = 0;
  std::set<int> cellColumns;
};

std::vector<std::pair<int, RowGroup>> RowGroups(const char* script) {
  std::vector<std::pair<int, RowGroup>> out;
  int band = 0;
  for (const ScriptBand& b : ReadScript(FindScript(script))) {
    ++band;
    RowGroup g;
    bool inRows = false;
    for (const ScriptRecord& r : b.records) {
      const char kind = Kind(r.bytes);
      if (kind == 'G') {
        inRows = true;
        g.list = GetI16(r.bytes, 5);
        g.columns = GetI16(r.bytes, 7);
        g.minimum = GetI16(r.bytes, 9);
      } else if (kind == 'g') {
        inRows = false;
      } else if (inRows && (kind == 'S' || kind == 'E') && IsListCode(r.bytes[7])) {
        ++g.cells;
        g.cellColumns.insert(GetI16(r.bytes, 5));
        // A cell of another list, or counted in other columns, would print the wrong rows.
        EXPECT_EQ(GetI16(r.bytes, 3), g.list) << script << " band " << band;
        EXPECT_EQ(r.bytes[2], g.columns) << script << " band " << band;
      }
    }
    if (g.list) out.emplace_back(band, g);
  }
  return out;
}

// The fields of a script, band by band, list cells aside.
std::set<int> FieldsOf(const char* script) {
  std::set<int> tags;
  for (const ScriptBand& b : ReadScript(FindScript(script)))
    for (const ScriptRecord& r : b.records)
      if ((Kind(r.bytes) == 'S' || Kind(r.bytes) == 'E') && !IsListCode(r.bytes[7]))
        tags.insert(GetI16(r.bytes, 3));
  return tags;
}

std::set<int> Range(int first, int last) {
  std::set<int> tags;
  for (int tag = first; tag <= last; ++tag) tags.insert(tag);
  return tags;
}

// What the report fills in before it loads these pages must all reach the
// paper: a field left off would drop a payment's component, an expense of a
// property or a line of the estimate without a word.
TEST(ScheduleScripts, PrintEveryFieldTheirPagesAreFilledWith) {
  struct Case {
    const char* script;
    std::set<int> tags;
  };
  const std::vector<Case> cases = {
      // the three payment slots of a page and their sums
      {"ETP", Range(601, 660)},
      // a rental property's worksheet row: address, income, expenses, net rent
      {"RENT", Range(710, 740)},
      // both pages of the estimate screens
      {"ESTIMATE",
       {695, 661, 662, 666, 663, 1402, 664, 665, 668, 672, 677, 667, 685, 669, 670, 692, 673, 671,  699,
        675, 676, 684, 681, 674, 689,  680, 678, 694, 682, 690, 683, 686, 688, 691, 440, 679, 1401, 693}},
      // the reason the taxpayer gave, with who and where they are
      {"NONLODGE", {1, 7, 576, 577, 27, 11, 12, 13, 14, 15, 16, 702, 703, 704}},
      {"ITEMM1A", {406, 407}},
      // the low-value pool's balances and apportionment
      {"LVPWSHT", {712, 720, 721, 722, 723, 724, 725, 726, 727, 728, 729}},
      // each STS pool's percentages and shares
      {"BUSSTS", {729, 730, 731, 732, 733, 734, 711, 712, 713, 717, 718, 719}},
      {"DEDPPOOL", {710, 714, 715, 718, 719}},
  };
  for (const Case& c : cases) {
    const std::set<int> printed = FieldsOf(c.script);
    for (int tag : c.tags) EXPECT_TRUE(printed.count(tag)) << c.script << " leaves out field " << tag;
  }
}

// The report fills these lists before it loads the scripts, and loads them
// whole: each band must show its list, in this order, with the fewest rows
// that make a schedule worth printing (fewer fit on the return form itself).
TEST(ScheduleScripts, ListBandsFollowTheListsTheReportFills) {
  auto lists = [](const char* script) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [band, g] : RowGroups(script)) out.emplace_back(g.list, g.minimum);
    return out;
  };
  const std::vector<std::pair<int, int>> attach = {{404, 6}, {408, 2}, {410, 0}, {840, 0}, {841, 0}, {540, 0},
                                                   {977, 2}, {978, 2}, {258, 0}, {541, 0}, {574, 2}, {462, 2},
                                                   {973, 6}, {974, 0}, {553, 0}, {600, 0}, {926, 0}};
  EXPECT_EQ(lists("ATTACH"), attach);

  std::vector<std::pair<int, int>> depreciation = {{1501, 0}, {1569, 0}, {1571, 0},
                                                   {1502, 0}, {1573, 0}, {1575, 0}};
  for (int list = 1505; list <= 1565; list += 2) depreciation.emplace_back(list, 0);
  EXPECT_EQ(lists("DEPNWSH"), depreciation);

  const std::vector<int> worksheets = {405, 401, 402, 102, 403,  409,  508, 894, 895, 466, 474, 380, 425, 426,
                                       582, 433, 839, 441, 442,  1394, 444, 807, 844, 443, 843, 493, 845, 554,
                                       556, 558, 560, 449, 450,  564,  566, 568, 570, 572, 453, 452, 830, 459,
                                       408, 461, 510, 516, 1313, 509,  408, 813, 492, 500, 480};
  std::vector<int> shown;
  for (const auto& [list, minimum] : lists("WSHEET")) shown.push_back(list);
  EXPECT_EQ(shown, worksheets);
  EXPECT_EQ(lists("BUSSTS"), (std::vector<std::pair<int, int>>{{714, 0}, {715, 0}, {716, 0}}));
  EXPECT_EQ(lists("NOTES"), (std::vector<std::pair<int, int>>{{399, 0}}));
}

class ScheduleListBand : public test::PrintTest {};

// Each list band prints every row of a filled list, over as many pages as it
// takes, each page under the standard head; it prints nothing for an empty
// list or one shorter than its minimum.
TEST_F(ScheduleListBand, PrintsEveryRowOfItsList) {
  int groups = 0;
  for (const Catalogued& s : Catalogue()) {
    for (const auto& [band, g] : RowGroups(s.name)) {
      SCOPED_TRACE(std::string(s.name) + " band " + std::to_string(band));
      ++groups;
      EXPECT_GT(g.cells, 0);
      for (int column : g.cellColumns) EXPECT_LT(column, g.columns);
      const int rows = std::max(g.minimum, 1) + 80;  // more than a page holds
      SetFieldType(g.list, kTypeTextList);
      FillList(g.list, rows, g.columns);
      report->Clear();
      ASSERT_EQ(report->LoadScript(s.name, band, band), LoadResult::Loaded);
      ASSERT_GE(report->PageCount(), 2);
      std::map<int, int> cellsOfRow;
      for (int page = 1; page <= report->PageCount(); ++page) {
        EXPECT_TRUE(PageShows(page, "Taxpayer Name")) << "page " << page;
        for (const TPageRec& r : report->PageRecords(page))
          if (Kind(r) == 'S' && (r[7] == 9 || r[7] == 32)) ++cellsOfRow[r[9] | (r[1] << 8)];
      }
      ASSERT_EQ(static_cast<int>(cellsOfRow.size()), rows);
      for (const auto& [row, cells] : cellsOfRow) EXPECT_EQ(cells, g.cells) << "row " << row;
      EXPECT_EQ(cellsOfRow.rbegin()->first, rows - 1);

      for (int few : {0, g.minimum - 1}) {
        if (few < 0) continue;
        FillList(g.list, few, g.columns);
        report->Clear();
        report->LoadScript(s.name, band, band);
        EXPECT_EQ(report->PageCount(), 0) << few << " rows";
      }
      store->ClearField(g.list);
    }
  }
  EXPECT_GT(groups, 0);
}

// Where each shape of a laid-out relative page lands, as the painter places it.
struct Placed {
  int top, bottom;
};
std::vector<Placed> PlaceShapes(const std::vector<TPageRec>& records) {
  std::vector<Placed> out;
  int bottom = 0;
  for (const TPageRec& r : records) {
    if (!IsShapeKind(Kind(r))) continue;
    const int top = bottom + GetI16(r, 4);
    bottom = top + GetI16(r, 8);
    out.push_back({top, bottom});
  }
  return out;
}

// A worksheet page is one page, under the standard head, and no shape of it
// runs off the paper; so does every page of a long list.
TEST_F(ScheduleListBand, RelativePagesStayOnThePaper) {
  for (const Catalogued& s : Catalogue()) {
    if (!s.relative) continue;
    const std::vector<ScriptBand> bands = ReadScript(FindScript(s.name));
    for (int band = 1; band <= static_cast<int>(bands.size()); ++band) {
      SCOPED_TRACE(std::string(s.name) + " band " + std::to_string(band));
      const ScriptBand& b = bands[static_cast<size_t>(band - 1)];
      for (const ScriptRecord& r : b.records) {
        const char kind = Kind(r.bytes);
        if (kind == 'G') {
          SetFieldType(GetI16(r.bytes, 5),
                       kTypeTextList);  // another script's worksheet may have held text there
          FillList(GetI16(r.bytes, 5), 90, GetI16(r.bytes, 7));
        }
        if ((kind == 'S' || kind == 'E') && !IsListCode(r.bytes[7]) && b.header.Condition() == 1) {
          SetFieldType(GetI16(r.bytes, 3), kTypeShortText);
          SetFieldStr(GetI16(r.bytes, 3), "X");
        }
      }
      report->Clear();
      report->LoadScript(s.name, band, band);
      if (b.header.Condition() == kNeverPrinted) {
        EXPECT_EQ(report->PageCount(), 0);
        continue;
      }
      ASSERT_GE(report->PageCount(), 1);
      if (b.header.Condition() == 1) {
        EXPECT_EQ(report->PageCount(), 1);
      }
      for (int page = 1; page <= report->PageCount(); ++page) {
        EXPECT_TRUE(PageShows(page, "Taxpayer Name"));
        for (const Placed& p : PlaceShapes(report->PageRecords(page))) {
          EXPECT_GE(std::min(p.top, p.bottom), 0) << "page " << page;
          EXPECT_LE(std::max(p.top, p.bottom), kPageFrameHeight) << "page " << page;
        }
      }
    }
  }
}

// A text field's box holds as many characters as the field keeps, at its
// type size: a narrower box cuts a payer's name off, and a box beside a long
// title lets the title run into it.
TEST(ScheduleScripts, TextFieldsHoldTheirLongestText) {
  // A character of the bold face averages about half an em; the scripts
  // measure in tenths of a millimetre.
  constexpr double kUnitsPerCharacterPoint = 0.55 * 254.0 / 72.0;
  struct Box {
    int left, top, right, bottom;
  };
  auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (const char* script : {"ETP", "DEPNWSH", "DEDPPOOL"}) {
    int band = 0;
    for (const ScriptBand& b : ReadScript(FindScript(script))) {
      ++band;
      Box placed{}, last{};
      std::vector<Box> texts, fields;
      for (const ScriptRecord& r : b.records) {
        const char kind = Kind(r.bytes);
        if (IsGroupOpening(kind)) {
          // Each group lays its shapes out from its own top.
          placed = last = {};
          texts.clear();
          fields.clear();
        }
        if (IsShapeKind(kind)) {
          const int top = last.bottom + GetI16(r.bytes, 4);
          last = {GetI16(r.bytes, 2), top, GetI16(r.bytes, 6), top + GetI16(r.bytes, 8)};
          if (kind == '#') placed = last;
        }
        if (kind == 'T') {
          for (const Box& f : fields)
            EXPECT_FALSE(overlap(f, placed)) << script << " band " << band << " text over a field";
          texts.push_back(placed);
        }
        if ((kind != 'S' && kind != 'E') || r.bytes[7] != 0) continue;
        const int tag = GetI16(r.bytes, 3), characters = r.bytes[2], size = r.bytes[9];
        EXPECT_GE(placed.right - placed.left, characters * size * kUnitsPerCharacterPoint)
            << script << " band " << band << " field " << tag;
        fields.push_back(placed);
        for (const Box& t : texts)
          EXPECT_FALSE(overlap(t, placed))
              << script << " band " << band << " field " << tag << " under a text";
      }
    }
  }
}

// The low-value pool's page shows its assets in a table of fixed lines, so
// that a pool without new assets still prints: each line a row of the list,
// every column of it.
TEST(ScheduleScripts, LowValuePoolTableShowsItsRowsInOrder) {
  std::map<int, std::set<int>> columnsOfRow;
  for (const ScriptBand& b : ReadScript(FindScript("LVPWSHT")))
    for (const ScriptRecord& r : b.records)
      if (Kind(r.bytes) == 'S' && IsListCode(r.bytes[7])) {
        EXPECT_EQ(GetI16(r.bytes, 3), 711);
        EXPECT_EQ(r.bytes[2], 5);
        columnsOfRow[r.bytes[9]].insert(GetI16(r.bytes, 5));
      }
  ASSERT_EQ(columnsOfRow.size(), 30u);
  int expected = 0;
  for (const auto& [row, columns] : columnsOfRow) {
    EXPECT_EQ(row, expected++);
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4})) << "row " << row;
  }
}

// Whether a page goes to the office with the return is said on every page:
// the schedules the return's answers point to are attached, the taxpayer's
// own worksheets and notes are kept.
TEST_F(ScheduleListBand, EveryPageSaysWhetherItIsSentWithTheReturn) {
  const std::string attach =
      "Attach this page to your tax return - the information on this page is sent to the Orn.";
  const std::string retain =
      "Retain this page for your records - the information on this page is NOT sent to the Orn.";
  const std::map<std::string, std::string> banners = {
      {"ATTACH", attach},    {"RENT", attach},    {"ETP", attach},     {"ITEMM1A", attach},
      {"SCHEDDEPN", attach}, {"WSHEET", retain},  {"DEPNWSH", retain}, {"NOTES", retain},
      {"DEDPPOOL", retain},  {"LVPWSHT", retain}, {"BUSSTS", retain},
  };
  for (const auto& [script, banner] : banners) {
    SCOPED_TRACE(script);
    for (const ScriptBand& b : ReadScript(FindScript(script)))
      for (const ScriptRecord& r : b.records) {
        const char kind = Kind(r.bytes);
        const int tag = GetI16(r.bytes, 3);
        if (kind == 'G') {
          SetFieldType(GetI16(r.bytes, 5), kTypeTextList);
          FillList(GetI16(r.bytes, 5), 60, GetI16(r.bytes, 7));
        } else if ((kind == 'S' || kind == 'E') && !IsListCode(r.bytes[7]) && FieldEmpty(tag)) {
          SetFieldType(tag, kTypeShortText);
          SetFieldStr(tag, "X");
        }
      }
    report->Clear();
    ASSERT_EQ(report->LoadScript(script, 1, 255), LoadResult::Loaded);
    ASSERT_GT(report->PageCount(), 0);
    for (int page = 1; page <= report->PageCount(); ++page)
      EXPECT_TRUE(PageShows(page, banner)) << "page " << page;
    InitFieldStore();
    store = CurrentFieldStore();
    report = std::make_unique<TXReport>(store);
  }
}

// A worksheet's fields may be shown differently by each script, since each
// worksheet kind keeps its own answers in them; the return's fields may not.
TEST(ScheduleScripts, OnlyWorksheetFieldsTakeDifferentCodesInDifferentScripts) {
  auto script = [](int tag, int code) {
    return "band condition=0 letter=A height=100\n  place x=0 y=0 x2=100 h=50\n  field tag=" +
           std::to_string(tag) + " width=10 code=" + std::to_string(code) + " flags=0 size=10 screen=0\n";
  };
  struct Case {
    int tag;
    bool refused;
  };
  for (const Case& c : std::vector<Case>{{714, false},
                                         {749, false},
                                         {1100, false},
                                         {1199, false},
                                         {709, true},
                                         {750, true},
                                         {1200, true},
                                         {96, true}}) {
    ScriptCompiler compiler;
    compiler.Compile(script(c.tag, 1), "a.script");
    compiler.Compile(script(c.tag, 6), "b.script");
    EXPECT_EQ(compiler.Failed(), c.refused) << c.tag;
  }
}

}  // namespace
}  // namespace qelt
