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

// The recalculation builds the schedules; when the claim did not change,
// building them again does not make the return look changed.
TEST_F(FtbSchedulesTest, TheRecalculationBuildsThemAndLeavesAnUnchangedReturnUnchanged) {
  Claim(0, 0, 11);
  RecalculateTotals();
  EXPECT_EQ(Kept(1, ftb::kExtraOverseas), (TextList{"2.11.0", "2.11.1"}));
  SetReturnChanged(false);
  RecalculateTotals();
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);
}

}  // namespace
}  // namespace qelt
