#include "ftb/FtbSchedules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "ftb/FtbData.h"
#include "store/Worksheets.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

// `rows` rows of `columns` texts, each naming its table, row and column.
TextList Rows(size_t table, size_t rows, size_t columns) {
  TextList out;
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < columns; ++c)
      out.push_back(std::to_string(table) + "." + std::to_string(r + 1) + "." + std::to_string(c));
  return out;
}

// Every row prints once, in the claim's order, on pages that fill one after
// another: the additional information pages of all the schedules, then the
// tables' own pages; as few schedules as hold the rows.
TEST(SpreadFtbOverflow, EveryRowPrintsOnceInOrderOnAsFewSchedulesAsHoldThem) {
  struct Case {
    size_t received, periods, overseas;
    size_t schedules;
  };
  const Case cases[] = {
      {0, 0, 0, 0},   {0, 0, 20, 1}, {0, 0, 21, 1},  // the 21st period goes to its own page
      {0, 0, 86, 1},  {0, 0, 87, 2}, {35, 0, 0, 1},
      {36, 0, 0, 2},  {1, 36, 3, 2},  // the longest table decides
      {0, 0, 190, 3},                 // a claim's 200 periods overseas, ten on the claim's page
  };
  const auto& tables = FtbOverflowTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.received << " " << c.periods << " " << c.overseas);
    const size_t counts[] = {c.received, c.periods, c.overseas};
    std::array<TextList, kFtbOverflowTables> overflow;
    for (size_t t = 0; t < kFtbOverflowTables; ++t) overflow[t] = Rows(t, counts[t], tables[t].columns);

    const std::vector<FtbExtraSchedule> spread = SpreadFtbOverflow(overflow);
    ASSERT_EQ(spread.size(), c.schedules);
    for (size_t t = 0; t < kFtbOverflowTables; ++t) {
      SCOPED_TRACE(t);
      // The pages in the order they print, with the rows each holds.
      std::vector<std::pair<const TextList*, size_t>> pages;
      for (const FtbExtraSchedule& s : spread) pages.push_back({&s.extra[t], tables[t].extraRows});
      for (const FtbExtraSchedule& s : spread) pages.push_back({&s.own[t], tables[t].scheduleRows});
      TextList printed;
      bool partPage = false;  // a page before that was not full
      for (const auto& [list, rows] : pages) {
        EXPECT_LE(list->size(), rows * tables[t].columns);
        EXPECT_FALSE(partPage && !list->empty()) << "a row skipped room on an earlier page";
        partPage = partPage || list->size() < rows * tables[t].columns;
        printed.insert(printed.end(), list->begin(), list->end());
      }
      EXPECT_EQ(printed, overflow[t]);
    }
  }
}

// The dated rows beyond a page, in the additional information page's
// columns: date or start, end, and what happened.
TEST(FtbEventRowsBeyondPage, KeepsTheRowsBeyondThePageInTheSharedColumns) {
  struct Case {
    int tag;
    TextList beyond;  // the rows after those that fill the table's page
    TextList rows;
  };
  const auto table = [](int tag) {
    for (const FtbDatedTable& t : FtbDependantTables())
      if (t.tag == tag) return t;
    return FtbClaimantEventTable();
  };
  using namespace ftb;
  const Case cases[] = {
      {kDependantCarePeriods,
       {"60", "03/08/2001", "04/09/2001", "A"},
       {"03/08/2001", "04/09/2001", "Your care 60%, care code A"}},
      {kDependantOverseas,
       {"05/01/2002", "", "07/01/2002", "08/01/2002"},
       {"05/01/2002", "", "Outside Australia", "07/01/2002", "08/01/2002", "Outside Australia"}},
      {kDependantOtherEvents,
       {"04/01/2002", ftb_event::kSharedCare, "40", "05/01/2002", ftb_event::kDeceased, ""},
       {"04/01/2002", "", "Change of shared care % (your care 40%)", "05/01/2002", "", ftb_event::kDeceased}},
      // A blank row beyond the page is left out; a row cut short is kept.
      {kDependantResidencyEvents, {"", " ", "09/01/2002"}, {"09/01/2002", "", ""}},
      {kDependantPaymentEvents, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const FtbDatedTable t = table(c.tag);
    TextList list;
    for (size_t cell = 0; cell < t.rowsOnPage * t.columns; ++cell)
      list.push_back(cell % t.columns ? "" : "1");
    list.insert(list.end(), c.beyond.begin(), c.beyond.end());
    EXPECT_EQ(FtbEventRowsBeyondPage(t, list), c.rows);
  }
  // A table shorter than its page keeps nothing back.
  EXPECT_EQ(FtbEventRowsBeyondPage(FtbClaimantEventTable(), {"01/01/2002", "x"}), TextList{});
}

// Every row is laid out once, in order, each page within its rows; a group
// opens with its heading, a page that goes on with a group says it again,
// and no page ends on a heading.
TEST(PageFtbEvents, EveryRowOnceUnderItsHeadingNoPageEndingOnAHeading) {
  struct Case {
    std::vector<size_t> groups;  // rows in each group
    size_t pages;
  };
  const Case cases[] = {
      {{}, 0},     {{1}, 1},    {{9}, 1}, {{10}, 2},  // the heading takes a row
      {{9, 1}, 2}, {{7, 1}, 1},                       // the second heading and its row just fit
      {{8, 1}, 2},                                    // one row left: the heading moves on with its row
      {{25}, 3},
  };
  constexpr size_t kRows = 10, w = ftb::kExtraEventColumns;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.groups));
    std::vector<FtbEventGroup> groups;
    TextList all;
    for (size_t g = 0; g < c.groups.size(); ++g) {
      groups.push_back({"H" + std::to_string(g), Rows(g, c.groups[g], w)});
      all.insert(all.end(), groups.back().rows.begin(), groups.back().rows.end());
    }
    const std::vector<TextList> pages = PageFtbEvents(groups, kRows);
    EXPECT_EQ(pages.size(), c.pages);
    TextList printed;
    std::string group;  // the heading of the group the last row belongs to
    for (const TextList& page : pages) {
      ASSERT_LE(page.size(), kRows * w);
      ASSERT_FALSE(page.empty());
      EXPECT_FALSE(page[page.size() - w].empty()) << "the page ends on a heading";
      for (size_t row = 0; row < page.size() / w; ++row) {
        const bool heading = page[row * w].empty();
        const std::string data = page[row * w];
        if (heading) {
          group = page[row * w + 2];
          continue;
        }
        EXPECT_FALSE(row == 0) << "a page that goes on with a group starts without its heading";
        EXPECT_EQ("H" + data.substr(0, data.find('.')), group) << data;
        printed.insert(printed.end(), page.begin() + static_cast<std::ptrdiff_t>(row * w),
                       page.begin() + static_cast<std::ptrdiff_t>(row * w + w));
      }
    }
    EXPECT_EQ(printed, all);
  }
}

class FtbSchedulesTest : public test::StoreTest {
 protected:
  // The claim schedule with `received`, `periods` and `overseas` rows in its tables.
  static void Claim(size_t received, size_t periods, size_t overseas) {
    WipeScratchTags();
    const auto& tables = FtbOverflowTables();
    const size_t counts[] = {received, periods, overseas};
    for (size_t t = 0; t < kFtbOverflowTables; ++t)
      if (counts[t] > 0) SetFieldLst(tables[t].claimTag, Rows(t, counts[t], tables[t].columns));
    StoreWorksheet(kFtbClaimKind, 1);
  }
  static TextList Kept(int number, int tag) {
    PeekWorksheet(kFtbScheduleKind, number);
    const TextList* list = GetFieldLst(tag);
    TextList out = list ? *list : TextList{};
    WipeScratchTags();
    return out;
  }
};

TEST_F(FtbSchedulesTest, TheRowsBeyondTheClaimsPageAreKeptAsASchedule) {
  Claim(12, 10, 31);
  // A worksheet the user has open is left as it was.
  OpenWorksheetKind(kFtbDependantKind);
  SetFieldStr(ftb::kDependantGivenName, "Tom");

  BuildFtbSchedules();
  EXPECT_EQ(WorksheetKind(), kFtbDependantKind);
  EXPECT_EQ(GetFieldStr(ftb::kDependantGivenName), "Tom");
  CloseWorksheetKind();

  ASSERT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);
  EXPECT_EQ(Kept(1, ftb::kExtraMaintenanceReceived), (TextList{"0.11.0", "0.11.1", "0.12.0", "0.12.1"}));
  EXPECT_TRUE(Kept(1, ftb::kExtraMaintenancePeriods).empty()) << "ten periods fit the claim's page";
  const TextList overseas = Kept(1, ftb::kExtraOverseas);
  ASSERT_EQ(overseas.size(), 40u);
  EXPECT_EQ(overseas.front(), "2.11.0");
  EXPECT_EQ(overseas.back(), "2.30.1");
  EXPECT_EQ(Kept(1, ftb::kScheduleOverseas), (TextList{"2.31.0", "2.31.1"}));
  EXPECT_TRUE(Kept(1, ftb::kScheduleMaintenanceReceived).empty());

  // Back to what fits: the schedule goes.
  Claim(10, 10, 10);
  BuildFtbSchedules();
  EXPECT_TRUE(WorksheetKindEmpty(kFtbScheduleKind));
}

// The dependants' and the declaration's dated rows beyond their pages go on
// the schedule, under a line saying whose table they continue; a claim whose
// own tables fit its page still gets one.
TEST_F(FtbSchedulesTest, DatedRowsBeyondTheDependantAndDeclarationPagesAreKept) {
  using namespace ftb;
  WipeScratchTags();
  SetFieldStr(kDependantNumber, "1");
  SetFieldStr(kDependantGivenName, "Tom");
  SetFieldStr(kDependantFamilyName, "CITIZEN");
  SetFieldLst(kDependantResidencyEvents, {"1", "a", "2", "b", "3", "c", "4", "d", "5", "e"});
  StoreWorksheet(kFtbDependantKind, 1);
  WipeScratchTags();
  SetFieldLst(kDependantOverseas, {"1", "1", "2", "2"});  // fits its page
  StoreWorksheet(kFtbDependantKind, 2);
  TextList claimant;
  for (int row = 1; row <= 21; ++row) claimant.insert(claimant.end(), {std::to_string(row), "x"});
  SetFieldLst(kClaimantEvents, claimant);

  BuildFtbSchedules();
  ASSERT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);
  EXPECT_EQ(Kept(1, kExtraEvents),
            (TextList{"", "", "Dependant 1 (Tom CITIZEN): Residence and living with you, continued",  //
                      "3", "", "c", "4", "", "d", "5", "", "e",                                       //
                      "", "", "You: When things changed for you, continued",                          //
                      "21", "", "x"}));
  EXPECT_TRUE(Kept(1, kExtraOverseas).empty());
}

// The recalculation builds the schedules; when the claim did not change,
// building them again does not make the return look changed.
TEST_F(FtbSchedulesTest, TheRecalculationBuildsThemAndLeavesAnUnchangedReturnUnchanged) {
  Claim(0, 0, 11);
  TextList claimant;
  for (int row = 1; row <= 25; ++row) claimant.insert(claimant.end(), {std::to_string(row), "x"});
  SetFieldLst(ftb::kClaimantEvents, claimant);
  RecalculateTotals();
  EXPECT_EQ(Kept(1, ftb::kExtraOverseas), (TextList{"2.11.0", "2.11.1"}));
  SetReturnChanged(false);
  RecalculateTotals();
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);

  // A claim whose tables all fit their pages has none, and stays unchanged.
  Claim(0, 0, 3);
  SetFieldLst(ftb::kClaimantEvents, {"1", "x"});
  RecalculateTotals();
  EXPECT_TRUE(WorksheetKindEmpty(kFtbScheduleKind));
  SetReturnChanged(false);
  RecalculateTotals();
  EXPECT_FALSE(ReturnChanged());
}

}  // namespace
}  // namespace qelt
