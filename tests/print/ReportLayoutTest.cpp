// Laying scripts out into pages: conditions, row groups, page breaks and the
// standard head of schedule pages.

#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "print/FieldPainter.h"

namespace qelt {
namespace {

using test::PrintTest;
using ReportLayout = PrintTest;

// A banner band and a schedule of list 404 (two columns) with a 240-unit
// heading, 35-unit rows and a 50-unit total.
constexpr const char* kSchedule = R"(
band condition=9999 letter=R height=0
  begin-pagetop
  font brush=26 face=0 size=9 style=1 color=1 align=2
  place x=25 y=2700 x2=1835 h=50
  text value="Banner"
  end-pagetop
band condition=404 letter=R height=0
  begin-heading height=240
  place x=25 y=0 x2=1835 h=240
  text value="Heading"
  end-heading
  begin-rows height=35 list=404 columns=2
  place x=25 y=0 x2=900 h=35
  field tag=404 columns=2 column=0 code=9
  place x=900 y=-35 x2=1835 h=35
  field tag=404 columns=2 column=1 code=32
  end-rows
  begin-totals height=50
  place x=900 y=0 x2=1835 h=50
  field tag=404 columns=2 column=1 code=34
  end-totals
)";

TEST_F(ReportLayout, RowsBreakAtThePageLimitUnderARepeatedHeading) {
  const std::string name = Script(kSchedule);
  struct Case {
    int rows;
    std::vector<size_t> rowsPerPage;
    int totalsPage;
  };
  // Under the head (90) and the heading (240) a page holds 67 rows of 35:
  // 330 + 67 × 35 = 2675. A full last page pushes the total onto a page of its own.
  for (const Case& c : {Case{10, {10}, 1}, Case{100, {67, 33}, 2}, Case{134, {67, 67, 0}, 3}}) {
    SCOPED_TRACE(c.rows);
    report->Clear();
    FillList(404, c.rows, 2);
    ASSERT_EQ(report->LoadScript(name, 1, 2), LoadResult::Loaded);
    ASSERT_EQ(report->PageCount(), static_cast<int>(c.rowsPerPage.size()));
    for (int page = 1; page <= report->PageCount(); ++page) {
      EXPECT_EQ(RecordsOf(page, 'S', 9).size(), c.rowsPerPage[static_cast<size_t>(page - 1)]) << page;
      EXPECT_TRUE(PageShows(page, "Heading")) << page;
      EXPECT_TRUE(PageShows(page, "Taxpayer Name")) << page;
      EXPECT_TRUE(PageShows(page, "Banner")) << page;  // the never-printed band's page-top group
      EXPECT_EQ(RecordsOf(page, 'S', 34).size(), page == c.totalsPage ? 1u : 0u) << page;
    }
  }
}

TEST_F(ReportLayout, RowRecordsCarryTheirRowAndTotalsRow255) {
  FillList(404, 3, 2);
  report->LoadScript(Script(kSchedule), 1, 2);
  const auto cells = RecordsOf(1, 'S', 32);
  ASSERT_EQ(cells.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(cells[static_cast<size_t>(r)][9], r);
    EXPECT_EQ(cells[static_cast<size_t>(r)][8], 1);  // no frame, no padding
  }
  const auto total = RecordsOf(1, 'S', 34);
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(ListRow(total[0]), kTotalsRow);
  EXPECT_EQ(total[0][8], 1);

  // Past row 255 the row keeps counting, and every cell reads its own row.
  report->Clear();
  FillList(404, 300, 2, true);
  report->LoadScript(Script(kSchedule), 1, 2);
  const int last = report->PageCount();
  const auto lastCells = RecordsOf(last, 'S', 9);
  ASSERT_FALSE(lastCells.empty());
  EXPECT_EQ(ListRow(lastCells.back()), 299);
  EXPECT_EQ(FieldValueText(store, lastCells.back()).text, "3000.25");
  EXPECT_EQ(FieldValueText(store, RecordsOf(last, 'S', 34).back()).text, "451875.00");
}

TEST_F(ReportLayout, RowGroupDecidesWhetherTheBandPrints) {
  const std::string name = Script(R"(
band condition=1 letter=R height=0
  begin-heading height=40
  end-heading
  begin-rows height=35 list=404 columns=7 min=6 suppress=90
  field tag=404 columns=7 code=9
  end-rows
)");
  const std::string noMinimum = Script(R"(
band condition=1 letter=R height=0
  begin-rows height=35 list=404 columns=7
  field tag=404 columns=7 code=9
  end-rows
)");
  struct Case {
    const char* what;
    int items;
    bool suppressed;
    const std::string& script;
    bool prints;
  };
  const Case cases[] = {
      {"20 items of 7 columns are 2 rows, under the minimum of 6", 20, false, name, false},
      {"42 items are 6 rows", 42, false, name, true},
      {"41 items are 5 rows", 41, false, name, false},
      {"the suppressing field is filled", 42, true, name, false},
      {"no list at all", 0, false, noMinimum, false},
      {"fewer items than one row", 6, false, noMinimum, false},
      {"2 rows without a minimum", 20, false, noMinimum, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    report->Clear();
    ClearField(404);
    ClearField(90);
    if (c.items) {
      TextList items(static_cast<size_t>(c.items), "x");
      SetFieldLst(404, items);
    }
    if (c.suppressed) SetFieldStr(90, "yes");
    report->LoadScript(c.script, 1, 1);
    EXPECT_EQ(report->PageCount(), c.prints ? 1 : 0);
  }
}

TEST_F(ReportLayout, BandConditions) {
  const std::string name = Script(R"(
band condition=0 height=2680
  text value="form page"
band condition=1 letter=R height=100
  text value="any field: none filled"
  field tag=70 code=0
  field tag=71 code=0
band condition=1 letter=R height=100
  text value="any field: one filled"
  field tag=70 code=0
  field tag=72 code=0
band condition=1 letter=R height=100
  text value="no fields at all"
band condition=72 letter=R height=100
  begin-heading height=100
  text value="on field 72"
  end-heading
band condition=73 letter=R height=100
  begin-heading height=100
  text value="on field 73"
  end-heading
band condition=9999 letter=R height=100
  text value="never"
band condition=0 height=2680
  text value="second form page"
)");
  SetFieldStr(72, "x");
  ASSERT_EQ(report->LoadScript(name, 1, 99), LoadResult::Loaded);  // stops at the script's end
  ASSERT_EQ(report->PageCount(), 3);
  EXPECT_TRUE(PageShows(1, "form page"));
  EXPECT_FALSE(PageShows(1, "Taxpayer Name"));  // form pages have no schedule head
  // The form page filled its page (y 2680), so the next band opens a schedule page.
  EXPECT_TRUE(PageShows(2, "Taxpayer Name"));
  EXPECT_TRUE(PageShows(2, "any field: one filled"));
  EXPECT_TRUE(PageShows(2, "no fields at all"));
  EXPECT_TRUE(PageShows(2, "on field 72"));  // not the first requested band, and it fits
  for (int page = 1; page <= 3; ++page) {
    EXPECT_FALSE(PageShows(page, "any field: none filled"));
    EXPECT_FALSE(PageShows(page, "on field 73"));
    EXPECT_FALSE(PageShows(page, "never"));
  }
  EXPECT_TRUE(PageShows(3, "second form page"));

  // Loading from a later band skips the ones before it; a missing script keeps what is loaded.
  report->Clear();
  report->LoadScript(name, 8, 8);
  EXPECT_EQ(report->PageCount(), 1);
  EXPECT_TRUE(PageShows(1, "second form page"));
  EXPECT_EQ(report->LoadScript("NO SUCH SCRIPT", 1, 1), LoadResult::MissingScript);
  EXPECT_EQ(report->PageCount(), 1);
}

TEST_F(ReportLayout, ConditionOneBandsShareAPageUntilTheyDoNotFit) {
  const std::string name = Script(R"(
band condition=1 letter=R height=1000 height2=1200
  text value="a"
band condition=1 letter=R height=1000 height2=1200
  text value="b"
band condition=1 letter=R height=600
  text value="c"
)");
  report->LoadScript(name, 1, 3);
  // a opens a page (y 90 → 1090); b fits (1090 + 1200 ≤ 2680, y 2090); c does not (2090 + 600).
  ASSERT_EQ(report->PageCount(), 2);
  EXPECT_TRUE(PageShows(1, "a"));
  EXPECT_TRUE(PageShows(1, "b"));
  EXPECT_TRUE(PageShows(2, "c"));
}

TEST_F(ReportLayout, PageRecordsLinkThePagesAndKeepTheirBand) {
  const std::string name = Script(R"(
band condition=0 letter=A height=2680 height2=7
  text value="one"
band condition=0 letter=A height=2680
  text value="two"
)");
  report->LoadScript(name, 1, 2);
  ASSERT_EQ(report->PageCount(), 2);
  const TPageRec first = report->PageRecord(1);
  const TPageRec second = report->PageRecord(2);
  EXPECT_EQ(first[0], '!');
  EXPECT_EQ(first[2], 1);
  EXPECT_EQ(second[2], 2);
  EXPECT_EQ(GetU32(first, 3), 0u);
  EXPECT_EQ(GetU32(second, 3), 0u);               // the previous page's record sits at offset 0
  EXPECT_EQ(GetU32(first, 7), 2u * kRecordSize);  // page record + one text
  EXPECT_EQ(first[13], 'A');
  EXPECT_EQ(GetI16(first, 14), 2680);
  EXPECT_EQ(GetI16(first, 16), 7);
}

TEST_F(ReportLayout, ScheduleHeadAndDroppedFields) {
  const std::string name = Script(R"(
band condition=1 letter=R height=100
  field tag=75 code=0 screen=9999
  field tag=76 code=0 screen=501
)");
  SetFieldStr(76, "x");
  report->LoadScript(name, 1, 1);
  ASSERT_EQ(report->PageCount(), 1);
  const auto recs = report->PageRecords(1);
  // The head: pen and brush, the background, then name, tax file number and signature.
  ASSERT_GE(recs.size(), 17u);
  EXPECT_EQ(Kind(recs[0]), 'A');
  EXPECT_EQ(Kind(recs[1]), 'R');
  EXPECT_EQ(GetI16(recs[1], 8), kPageFrameHeight);
  const auto head = RecordsOf(1, 'S');
  ASSERT_EQ(head.size(), 3u);  // 397 and 1 of the head, then 76; 75 is dropped
  EXPECT_EQ(GetI16(head[0], 3), 397);
  EXPECT_EQ(GetI16(head[1], 3), 1);
  EXPECT_EQ(GetI16(head[2], 3), 76);
  EXPECT_TRUE(PageShows(1, "Tax File Number"));
  EXPECT_EQ(Kind(recs[16]), 'L');
}

TEST_F(ReportLayout, FieldTypesAreDeclaredOnceForEachRunOfATag) {
  std::vector<std::pair<int, int>> declared;
  report->OnSetFieldType = [&](int tag, int type) { declared.emplace_back(tag, type); };
  report->LoadScript(Script(R"(
band condition=0 height=2680
  field tag=40 code=1
  field tag=40 code=7
  field tag=40 code=1
  field tag=41 code=2
  field tag=404 columns=3 code=9
  field tag=42 code=12
  edit tag=43 code=15
  field tag=44 code=17
  field tag=45 code=11
)"),
                     1, 1);
  const std::vector<std::pair<int, int>> expected = {{40, 1}, {41, 2}, {42, 12}, {43, 15}, {45, 11}};
  EXPECT_EQ(declared, expected);
}

TEST_F(ReportLayout, NoCeilingOnThePageCount) {
  const std::string name = Script("band condition=0 height=2680\n  text value=\"page\"\n");
  for (int i = 0; i < 300; ++i) report->LoadScript(name, 1, 1);
  EXPECT_EQ(report->PageCount(), 300);
  EXPECT_EQ(report->PageRecord(300)[2], 300 & 0xFF);
  EXPECT_EQ(report->PageRecord(300)[1], 300 >> 8);
  report->GotoPage(0);
  EXPECT_EQ(report->CurrentPage(), 1);
  report->GotoPage(301);
  EXPECT_EQ(report->CurrentPage(), 300);
  report->Clear();
  EXPECT_EQ(report->PageCount(), 0);
}

}  // namespace
}  // namespace qelt
