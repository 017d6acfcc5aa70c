// Pages of the estimate, schedule and worksheet scripts painted offscreen and
// compared with golden images, filled as a return would fill them.
//
// The golden images in tests/data/print/ are rebuilt, after an intended
// change to the drawing, with
//   QELT_UPDATE_GOLDEN=1 build/tests/print/print_tests --gtest_filter='ScheduleRender*'
// and QELT_SHOTS=DIR writes the same pages at 100 dots per inch into DIR to
// look at.

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GoldenImages.h"
#include "print/FieldPainter.h"
#include "print/QtCanvas.h"
#include "print/Report.h"
#include "store/FieldStore.h"

namespace qelt {
namespace {

using test::ExpectMatchesGolden;
using test::OffscreenApp;
using test::PaintAsTheGoldenImages;
using test::PixelDifference;

class ScheduleRender : public ::testing::Test {
 protected:
  void SetUp() override {
    OffscreenApp();
    InitFieldStore();
    painter = FieldPainter(CurrentFieldStore());
    report = std::make_unique<TXReport>(CurrentFieldStore());
    PaintAsTheGoldenImages(*report, painter);
    report->EditableFields = false;
    SetFieldStr(1, "123456782");
    SetFieldStr(397, "CITIZEN John Andrew");
    SetFieldStr(396, "13/12/2002");
  }
  void TearDown() override { FreeFieldStore(); }

  void Texts(const std::vector<std::pair<int, const char*>>& texts) {
    for (const auto& [tag, text] : texts) SetFieldStr(tag, text);
  }
  void Amounts(int type, const std::vector<std::pair<int, long double>>& amounts) {
    for (const auto& [tag, value] : amounts) {
      SetFieldType(tag, type);
      SetFieldVal(tag, value);
    }
  }

  // Paints the report and compares page `page` (1-based) with its golden image.
  void ExpectPageLooksLike(int page, const char* golden) {
    SCOPED_TRACE(golden);
    const std::vector<QImage> pages = RenderReportImages(*report, 60);
    ASSERT_GE(static_cast<int>(pages.size()), page);
    const QImage& image = pages[static_cast<size_t>(page - 1)];
    if (const char* shots = std::getenv("QELT_SHOTS")) {
      const std::vector<QImage> large = RenderReportImages(*report, 100);
      large[static_cast<size_t>(page - 1)].save(QString::fromLocal8Bit(shots) + QLatin1Char('/') +
                                                QString::fromLatin1(golden) + QStringLiteral(".png"));
    }
    ExpectMatchesGolden(image, QString::fromLatin1(golden));
    // Something was drawn beyond the page's frame: values, not only labels.
    QImage blank(image.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(PixelDifference(image, blank), 0.01);
  }

  std::unique_ptr<TXReport> report;
  FieldPainter painter{nullptr};
};

// The calculation page: cents, a taxable loss and the result's own words.
TEST_F(ScheduleRender, EstimateCalculationPage) {
  Amounts(kTypeCents, {{695, 52340},
                       {661, 11284.80L},
                       {662, 785.10L},
                       {664, 12069.90L},
                       {665, 13502.55L},
                       {685, 600},
                       {670, 150},
                       {671, 14252.55L},
                       {675, 2182.65L}});
  SetFieldStr(699, "ESTIMATED REFUND DUE");
  ASSERT_EQ(report->LoadScript("ESTIMATE", 1, 2), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 2);
  ExpectPageLooksLike(1, "estimate-page1");
}

// One rental property as its worksheet row leaves it in the work fields,
// with a net loss.
TEST_F(ScheduleRender, RentalPropertySchedule) {
  Texts({{710, "14 Beach Road"}, {712, "MANLY"}, {713, "NSW"}, {714, "2095"}, {715, "01/03/1998"}});
  Amounts(kTypeWhole, {{716, 52}});
  Amounts(kTypeDollars, {{717, 15600},
                         {718, 200},
                         {719, 15800},
                         {721, 1200},
                         {724, 950},
                         {725, 2100},
                         {728, 12400},
                         {733, 640},
                         {739, 17290},
                         {740, -1490}});
  ASSERT_EQ(report->LoadScript("RENT", 1, 1), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 1);
  ExpectPageLooksLike(1, "rent-page");
}

// A page of two payments of the same kind as the print selection fills it
// from their worksheet rows: each in its column, their sums in the last.
TEST_F(ScheduleRender, TerminationPaymentsPage) {
  Texts({{601, "N"},
         {602, "N"},
         {603, "ACME PTY LTD"},
         {604, "15/11/2001"},
         {606, "BETA SUPER FUND"},
         {607, "02/04/2002"},
         {613, "A"},
         {616, "C"}});
  Amounts(kTypeCents, {{605, 4210.50L}, {608, 1200}, {612, 5410.50L}});
  Amounts(kTypeWhole, {{614, 1200}, {615, 5400}, {617, 0}, {618, 3100}});
  Amounts(kTypeDollars, {{627, 2000},
                         {628, 800},
                         {629, 11000},
                         {636, 3000},
                         {637, 15000},
                         {654, 2000},
                         {655, 800},
                         {656, 14000},
                         {657, 15000},
                         {658, 2800},
                         {659, 140},
                         {660, 29140}});
  ASSERT_EQ(report->LoadScript("ETP", 1, 1), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 1);
  ExpectPageLooksLike(1, "etp-page");
}

// Schedules of additional information share pages: salary or wages from
// more payers than the form holds, a trust share, other deductions and the
// user's own lines, each with its heading and totals, the banner at the foot.
TEST_F(ScheduleRender, AttachmentsPage) {
  TextList payers;
  for (int i = 0; i < 7; ++i)
    for (const std::string& cell :
         {"5100000000" + std::to_string(i), "Employer number " + std::to_string(i + 1),
          std::to_string(12000 + 1000 * i), std::string(), std::string(),
          std::to_string(2000 + 150 * i) + ".50", std::string()})
      payers.push_back(cell);
  SetFieldLst(404, payers);
  SetFieldLst(410, {"Smith Family Trust", "Legal disability", "4500", "310.25"});
  SetFieldLst(462, {"Tax agent fee for 2001", "120", "Union levy", "85", "Sun protection", "64"});
  SetFieldLst(926, {"Item 22: the arrears of 2400 accrued over 1999-2000 (1100) and 2000-01 (1300)."});
  ASSERT_EQ(report->LoadScript("ATTACH", 1, 18), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 1);
  ExpectPageLooksLike(1, "attach-page");
}

// The depreciation worksheet of a rental property: its title beside the
// heading, one line an asset in small type, the amounts added up.
TEST_F(ScheduleRender, DepreciationWorksheetPage) {
  SetFieldStr(1506, "Depreciation - Rental Property");
  TextList rows;
  auto asset = [&rows](std::vector<std::string> cells) {
    cells.resize(16);
    rows.insert(rows.end(), cells.begin(), cells.end());
  };
  asset({"01/03/1998", "Carpets", "", "", "", "10", "15.00", "", "", "4000", "2100", "2100", "", "315",
         "1785"});
  asset({"12/10/2001", "Hot water system", "", "", "", "12", "12.50", "", "", "1450", "1450", "1450", "",
         "129", "1321"});
  asset({"01/07/1995", "Curtains and blinds", "", "", "20", "", "20.00", "", "", "2200", "640", "640", "",
         "102", "538"});
  SetFieldLst(1505, rows);
  ASSERT_EQ(report->LoadScript("DEPNWSH", 1, 67), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 1);
  ExpectPageLooksLike(1, "depnwsh-page");
}

// The low-value pool: its balances and the first assets added to it, the
// empty lines of the table left blank.
TEST_F(ScheduleRender, LowValuePoolPage) {
  SetFieldStr(710, "Low-value Pool Worksheet");
  SetFieldType(725, kTypeCheck);
  SetFieldChecked(725);
  SetFieldLst(711, {"Printer", "L", "640", "80", "", "Office chair", "V", "420", "100", ""});
  Amounts(kTypeDollars, {{712, 1800}, {720, 1800}, {721, 512}, {722, 420}, {723, 887}, {724, 1845}});
  ASSERT_EQ(report->LoadScript("LVPWSHT", 1, 1), LoadResult::Loaded);
  ASSERT_EQ(report->PageCount(), 1);
  ExpectPageLooksLike(1, "lvpwsht-page");
}

}  // namespace
}  // namespace qelt
