// Pages of the capital gains, baby bonus and family tax benefit scripts
// rendered offscreen and compared with their golden images. The images in
// tests/data/print/ are rebuilt, after an intended change to a page, with
//   QELT_UPDATE_GOLDEN=1 build/tests/print/print_tests --gtest_filter='ScheduleRenderFamily*'

#include <QString>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GoldenImages.h"
#include "PrintFixture.h"
#include "print/FieldPainter.h"
#include "print/QtCanvas.h"

namespace qelt {
namespace {

class ScheduleRenderFamily : public test::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    test::OffscreenApp();
    test::PaintAsTheGoldenImages(*report, painter);
    report->EditableFields = false;
    SetFieldStr(1, "123 456 782");
    SetFieldStr(397, "CITIZEN Jane Mary");
  }
  void Amount(int tag, long double value) {
    SetFieldType(tag, kTypeDollars);
    SetFieldVal(tag, value);
  }
  void Tick(int tag) {
    SetFieldType(tag, kTypeCheck);
    SetFieldChecked(tag);
  }
  // Compares page `page` of what was loaded with its golden image.
  void Expect(const char* golden, int page) {
    SCOPED_TRACE(golden);
    const std::vector<QImage> pages = RenderReportImages(*report, 60);
    ASSERT_GE(pages.size(), static_cast<size_t>(page));
    test::ExpectMatchesGolden(pages[static_cast<size_t>(page - 1)], QString::fromLatin1(golden));
  }

  FieldPainter painter{store};
};

// The first page of a capital gains schedule: every row of part A in its
// three method columns, the losses of the year and those of earlier years.
TEST_F(ScheduleRenderFamily, CapitalGainsSchedulePage) {
  for (int tag = 711; tag <= 731; ++tag) Amount(tag, 1000 + (tag - 711) * 137);
  for (int tag : {735, 736}) Amount(tag, 420);
  Amount(1101, 60);
  Amount(1102, 900);
  ASSERT_EQ(report->LoadScript("SCHEDCGT", 1, 4), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 4);
  Expect("schedcgt-page1", 1);
}

// Trust distributions and capital gains events: two list bands on one
// schedule page with the taxpayer's head, their totals and the banner.
TEST_F(ScheduleRenderFamily, DistributionsAndEventsPage) {
  TextList trusts, events;
  for (int i = 0; i < 4; ++i)
    trusts.insert(trusts.end(), {"Family trust " + std::to_string(i), "", std::to_string(200 + i), "15"});
  for (int i = 0; i < 3; ++i)
    events.insert(events.end(), {"Event " + std::to_string(i), std::to_string(300 + i), ""});
  SetFieldLst(1200, trusts);
  SetFieldLst(1201, events);
  ASSERT_EQ(report->LoadScript("CGTDISEV", 1, 3), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 1);
  Expect("cgtdisev-page1", 1);
}

// The baby bonus claim's first page: the child, the days and the base year.
TEST_F(ScheduleRenderFamily, BabyBonusClaimPage) {
  const std::vector<std::pair<int, const char*>> texts = {{710, "CITIZEN"},    {712, "Tom"}, {713, "James"},
                                                          {714, "15/08/2001"}, {718, "320"}, {719, "2001"}};
  for (const auto& [tag, text] : texts) SetFieldStr(tag, text);
  SetFieldType(717, kTypeWhole);
  SetFieldVal(717, 320);
  Amount(721, 48000);
  Amount(722, 9800);
  Amount(723, 21000);
  ASSERT_EQ(report->LoadScript("BBDET", 1, 2), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 2);
  Expect("bbdet-page1", 1);
}

// The family tax benefit claim page: the claimant's address, the other
// income and the first row of each table (the print-out freezes the page,
// which fills the tables' boxes with every row).
TEST_F(ScheduleRenderFamily, FamilyTaxBenefitClaimPage) {
  const std::vector<std::pair<int, const char*>> texts = {
      {710, "12 Harbour Street"}, {712, "NORTH SHORE"}, {713, "NSW"}, {714, "2060"}};
  for (const auto& [tag, text] : texts) SetFieldStr(tag, text);
  Amount(716, 1200);
  Amount(718, 350);
  SetFieldLst(719, {"1", "1200", "2", "800"});
  SetFieldLst(720, {"1", "01/07/2001", "30/06/2002", "2", "01/01/2002", "30/06/2002"});
  SetFieldLst(721, {"03/02/2002", "20/02/2002"});
  ASSERT_EQ(report->LoadScript("FTB1", 1, 1), LoadResult::Loaded);
  Expect("ftb1-page1", 1);
}

}  // namespace
}  // namespace qelt
