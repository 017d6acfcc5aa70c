// The capital gains, baby bonus and family tax benefit scripts: the bands the
// print selection loads, their fields against the inventory and the lodgment
// dictionary, and list bands that print every row of their list.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FamilySchedules.h"
#include "PrintFixture.h"
#include "ftb/FtbSchedules.h"
#include "lodge/LodgmentDictionary.h"
#include "print/FieldTypes.h"
#include "print/Report.h"
#include "print/ScriptFormat.h"
#include "print/Scripts.h"

namespace qelt {
namespace {

using test::Schedule;
using test::Schedules;

TEST(ScheduleScripts, HaveTheBandsThePrintOutLoads) {
  for (const Schedule& s : Schedules()) {
    const auto data = FindScript(s.name);
    ASSERT_FALSE(data.empty()) << s.name;
    EXPECT_EQ(ReadScript(data).size(), static_cast<size_t>(s.bands)) << s.name;
  }
}

TEST(ScheduleScripts, BlockTypesReadTheWorksheetsOwnRecords) {
  // The capital gains schedule's 711 is an amount and 1135 a code, while the
  // rental worksheet's 711 is an address line.
  EXPECT_EQ(WorksheetLodgmentTypes(1220).at(711), '$');
  EXPECT_EQ(WorksheetLodgmentTypes(1220).at(1135), 'T');
  EXPECT_EQ(WorksheetLodgmentTypes(755).at(711), 'T');
  EXPECT_EQ(WorksheetLodgmentTypes(769).at(714), 'D');
  // The claim schedule's maintenance grid is a list, not its columns.
  EXPECT_EQ(WorksheetLodgmentTypes(771).at(719), 'G');
  EXPECT_EQ(WorksheetLodgmentTypes(771).count(1), 0u);
}

// One print field as the inventory lists it and as the script holds it; the
// page of a schedule script is its band.
struct Field {
  std::string script;
  int band = 0, tag = 0, code = 0, x = 0, y = 0;
  auto Key() const { return std::tie(script, band, tag, code, x, y); }
  bool operator<(const Field& o) const { return Key() < o.Key(); }
};

std::ostream& operator<<(std::ostream& os, const Field& f) {
  return os << f.script << " band " << f.band << " tag " << f.tag << " code " << f.code << " at " << f.x
            << "," << f.y;
}

TEST(ScheduleScripts, InventoryListsEveryFieldWithItsLodgmentType) {
  std::map<std::string, const Schedule*> ours;
  for (const Schedule& s : Schedules()) ours[s.name] = &s;
  const std::map<int, char> topLevel = LodgmentTypes();

  std::vector<Field> listed;
  std::ifstream in(std::string(QELT_SOURCE_DIR) + "/forms/return-fields.tsv");
  ASSERT_TRUE(in);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    std::stringstream ss(line);
    for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
    if (cols.size() != 12 || !ours.count(cols[0])) continue;
    const Schedule& s = *ours[cols[0]];
    Field f{cols[0],           std::stoi(cols[1]), std::stoi(cols[4]), std::stoi(cols[5]), std::stoi(cols[8]),
            std::stoi(cols[9])};
    listed.push_back(f);
    SCOPED_TRACE(line);
    EXPECT_FALSE(cols[3].empty());
    const int type = FieldTypeOfFormatCode(f.code);
    EXPECT_EQ(cols[6], type < 0 ? "" : std::to_string(type));
    // A work field has its worksheet kind's type; any other field its own.
    const std::map<int, char> block =
        s.worksheet ? WorksheetLodgmentTypes(s.worksheet) : std::map<int, char>{};
    const bool work = s.worksheet && IsScratchTag(f.tag);
    const std::map<int, char>& types = work ? block : topLevel;
    const auto it = types.find(f.tag);
    EXPECT_EQ(cols[11], it == types.end() ? "-" : std::string(1, it->second));
    if (it != types.end() && type >= 0) {
      const std::vector<int> agree = StoreTypesOfLodgmentType(it->second);
      if (!agree.empty()) {
        EXPECT_NE(std::find(agree.begin(), agree.end(), type), agree.end())
            << "lodged as " << it->second << " but printed as type " << type;
      }
    }
  }

  std::vector<Field> drawn;
  for (const Schedule& s : Schedules()) {
    int band = 0;
    for (const ScriptBand& b : ReadScript(FindScript(s.name))) {
      ++band;
      int x = 0, y = 0;
      for (const ScriptRecord& r : b.records) {
        const char kind = Kind(r.bytes);
        if (IsShapeKind(kind)) {
          x = GetI16(r.bytes, 2);
          y = GetI16(r.bytes, 4);
        }
        const int tag = GetI16(r.bytes, 3);
        // The head's name and tax file number are the same on every page.
        if ((kind == 'E' || kind == 'S') && r.bytes[7] != 7 && tag != 1 && tag != 397)
          drawn.push_back({s.name, band, tag, r.bytes[7], x, y});
      }
    }
  }
  std::sort(listed.begin(), listed.end());
  std::sort(drawn.begin(), drawn.end());
  std::vector<Field> onlyListed, onlyDrawn;
  std::set_difference(listed.begin(), listed.end(), drawn.begin(), drawn.end(),
                      std::back_inserter(onlyListed));
  std::set_difference(drawn.begin(), drawn.end(), listed.begin(), listed.end(),
                      std::back_inserter(onlyDrawn));
  for (const Field& f : onlyListed) ADD_FAILURE() << "listed but not in the scripts: " << f;
  for (const Field& f : onlyDrawn) ADD_FAILURE() << "in the scripts but not listed: " << f;
  EXPECT_FALSE(drawn.empty());
}

// The columns a row of each table of a worksheet block has (its group record's width).
std::map<int, int> TableColumns(int listTag) {
  std::map<int, int> columns;
  for (const LodgmentRecord& r : WorksheetBlockRecords(listTag))
    if (r.type == 'G') columns.emplace(r.tag, r.width);
  return columns;
}

// A table cell that reads its list with the wrong number of columns prints
// the cells of other rows once the page is frozen.
TEST(ScheduleScripts, TableCellsReadTheirListWithItsColumns) {
  int checked = 0;
  for (const Schedule& s : Schedules()) {
    if (!s.worksheet) continue;
    const std::map<int, int> tables = TableColumns(s.worksheet);
    for (const ScriptBand& b : ReadScript(FindScript(s.name))) {
      for (const ScriptRecord& r : b.records) {
        if (Kind(r.bytes) != 'S' || !IsListCode(r.bytes[7])) continue;
        const auto it = tables.find(GetI16(r.bytes, 3));
        if (it == tables.end()) continue;
        ++checked;
        EXPECT_EQ(r.bytes[2], it->second) << s.name << " list " << it->first;
        EXPECT_LT(GetI16(r.bytes, 5), it->second) << s.name << " list " << it->first;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// The claim's tables print across the claim's page and the pages of its
// additional schedules, and the dependants' and the declaration's dated
// tables on their pages, each page the rows the schedules put on it: every
// column's box shows that many lines of 8 points (33 units apart, a line 25
// units high) and no part of the line after, which would print again on the
// next page.
TEST(ScheduleScripts, ClaimTablesHaveRoomForTheRowsTheSchedulesPutOnThem) {
  struct Page {
    const char* script;
    int tag;
    size_t rows;
  };
  std::vector<Page> pages;
  for (const FtbOverflowTable& t : FtbOverflowTables()) {
    pages.push_back({"FTB1", t.claimTag, t.claimRows});
    pages.push_back({"FTB8SCMP", t.extraTag, t.extraRows});
    pages.push_back(
        {t.extraTag == ftb::kExtraOverseas ? "FTBPOSSC" : "FTBMATSC", t.scheduleTag, t.scheduleRows});
  }
  for (const FtbDatedTable& t : FtbDependantTables())
    for (const char* script : {"FTB4", "FTB5", "FTBDSC"}) pages.push_back({script, t.tag, t.rowsOnPage});
  pages.push_back({"FTB9", FtbClaimantEventTable().tag, FtbClaimantEventTable().rowsOnPage});
  pages.push_back({"FTB8SCMP", ftb::kExtraEvents, ftb::kExtraEventRows});
  for (const FtbPagedTable& t : FtbSpouseTables()) {
    for (const char* script : {"FTB2", "FTB3"}) pages.push_back({script, t.tag, t.rowsOnMainPage});
    pages.push_back({"FTBSPSC", t.tag, t.rowsOnSchedulePage});
  }
  for (const char* script : {"FTB6", "FTB7", "FTBPRSC"})
    pages.push_back({script, FtbProfileTable().tag, FtbProfileTable().rowsOnMainPage});
  pages.push_back({"FTBDRSC", FtbProfileTable().tag, FtbProfileTable().rowsOnSchedulePage});
  for (const Page& p : pages) {
    SCOPED_TRACE(std::string(p.script) + " list " + std::to_string(p.tag));
    int height = 0, columns = 0;
    const auto bands = ReadScript(FindScript(p.script));
    for (const ScriptRecord& r : bands.at(0).records) {
      if (Kind(r.bytes) == '#') height = GetI16(r.bytes, 8);
      if (Kind(r.bytes) != 'S' || GetI16(r.bytes, 3) != p.tag) continue;
      ++columns;
      const int rows = static_cast<int>(p.rows);
      EXPECT_GE(height, (rows - 1) * 33 + 25);
      EXPECT_LT(height, rows * 33);
    }
    EXPECT_GT(columns, 0);
  }
}

// A list band of each script, filled with more rows than a page holds: every
// row prints once in each of its columns, the heading comes again on the
// next page, the totals once at the end; an empty list prints no band.
class ScheduleListBands : public test::PrintTest {};

TEST_F(ScheduleListBands, PrintEveryRowOfAFilledList) {
  int bandsSeen = 0;
  for (const Schedule& s : Schedules()) {
    int band = 0;
    for (const ScriptBand& b : ReadScript(FindScript(s.name))) {
      ++band;
      const auto group = std::find_if(b.records.begin(), b.records.end(),
                                      [](const ScriptRecord& r) { return Kind(r.bytes) == 'G'; });
      if (group == b.records.end()) continue;
      ++bandsSeen;
      SCOPED_TRACE(std::string(s.name) + " band " + std::to_string(band));
      const int list = GetI16(group->bytes, 5), columns = GetI16(group->bytes, 7);
      std::set<int> cellsPerRow;  // the columns a row prints
      bool totals = false;
      for (const ScriptRecord& r : b.records) {
        if ((Kind(r.bytes) == 'S' || Kind(r.bytes) == 'E') && GetI16(r.bytes, 3) == list) {
          if (r.bytes[7] == 33 || r.bytes[7] == 34)
            totals = true;
          else
            cellsPerRow.insert(GetI16(r.bytes, 5));
        }
      }

      ClearField(list);
      report->Clear();
      ASSERT_EQ(report->LoadScript(s.name, band, band), LoadResult::Loaded);
      EXPECT_EQ(report->PageCount(), 0) << "printed without rows";

      const int rows = 80;
      FillList(list, rows, columns, true);
      report->Clear();
      ASSERT_EQ(report->LoadScript(s.name, band, band), LoadResult::Loaded);
      ASSERT_GE(report->PageCount(), 2) << "80 rows should need a second page";
      std::map<int, int> printed;  // row -> cells
      int totalsPrinted = 0;
      std::set<std::string> firstPageTexts;
      for (int page = 1; page <= report->PageCount(); ++page) {
        std::set<std::string> texts;
        for (const std::string& t : report->PageTexts(page))
          if (!t.empty()) texts.insert(t);
        if (page == 1)
          firstPageTexts = texts;
        else
          EXPECT_TRUE(std::includes(texts.begin(), texts.end(), firstPageTexts.begin(), firstPageTexts.end()))
              << "page " << page << " lacks the heading of page 1";
        for (const TPageRec& r : RecordsOf(page, 'S')) {
          if (GetI16(r, 3) != list) continue;
          if (ListRow(r) == 0xFFFF)
            ++totalsPrinted;
          else
            ++printed[ListRow(r)];
        }
      }
      ASSERT_EQ(printed.size(), static_cast<size_t>(rows));
      for (const auto& [row, cells] : printed) EXPECT_EQ(cells, static_cast<int>(cellsPerRow.size())) << row;
      EXPECT_EQ(printed.begin()->first, 0);
      EXPECT_EQ(totalsPrinted > 0, totals);
    }
  }
  EXPECT_GT(bandsSeen, 0);
}

}  // namespace
}  // namespace qelt
