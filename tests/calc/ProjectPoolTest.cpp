// Project pools worked by hand: the decline over the project's life, the
// taxable part, and where the deductions go.

#include "calc/ProjectPool.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/DerivedTotals.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

class ProjectPoolTest : public test::AssessmentTest {
 protected:
  // SetUp runs the base fixture's setup first and then hands RecalculateIncomeTotals to
  // SetIncomeTotalsRecalculation, so every test here runs with that recalculation in place.
  void SetUp() override {
    AssessmentTest::SetUp();
    SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
  }
  // Adds a worksheet record of the given kind and number whose single spending row, dated
  // 01/09/2001, carries the whole spend. std::to_string writes a long double with six decimals, so
  // 10000 is stored as "10000.000000".
  static void Project(int kind, int number, const std::string& name, long double spent, long double percent,
                      const std::string& start, const std::string& end) {
    AddRecord(kind, number, [&] {
      SetFieldStr(project::kName, name);
      SetFieldLst(project::kSpending, {"Feasibility study", "01/09/2001", std::to_string(spent), "", ""});
      SetFieldVal(project::kTaxablePercent, percent);
      SetFieldStr(project::kStart, start);
      SetFieldStr(project::kEnd, end);
    });
  }
};

TEST_F(ProjectPoolTest, ThePoolDeclinesOverTheProjectsLife) {
  struct Case {
    const char* what;
    long double opening, spent, percent;
    const char *start, *end;
    long double life, decline, deduction, closing;
  };
  // Life is the start-to-end day count, both ends included, over 365, and closing is the pool less
  // the decline, not the deduction. In the first case: 730 days give 2 years, and 10000 × 1.5 / 2
  // = 7500 decline. The 60 % taxable part gives a 4500 deduction, and 10000 − 7500 leaves 2500. A
  // life is still reported for a project not yet started, but its decline is 0 and the pool
  // carries over whole.
  const Case cases[] = {
      // 730 days is 2 years: 150 % of 10000 over 2 is 7500; 60 % of it taxable.
      {"two-year project", 0, 10000, 60, "01/07/2001", "30/06/2003", 2.0L, 7500, 4500, 2500},
      // 3652 days (two leap days): 11000 x 1.5 / 10.00548 = 1649.10.
      {"ten-year project with last year's pool", 1000, 10000, 100, "01/07/2001", "30/06/2011",
       3652.0L / 365.0L, 1649, 1649, 9351},
      // 457 days: 1.5 / 1.252 is more than the whole pool.
      {"short life takes no more than the pool", 0, 10000, 100, "01/07/2001", "30/09/2002", 457.0L / 365.0L,
       10000, 10000, 0},
      {"ended in the year: what is left goes", 3000, 0, 100, "01/01/2000", "31/03/2002", 821.0L / 365.0L,
       3000, 3000, 0},
      {"not started by 30/06/2002", 0, 10000, 100, "01/08/2002", "30/06/2010", 2891.0L / 365.0L, 0, 0, 10000},
      {"no end date, no life", 0, 10000, 100, "01/07/2001", "", 0, 0, 0, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProjectFigures f = WorkOutProject(c.opening, c.spent, c.percent, c.start, c.end);
    // Life is compared with a tolerance because values such as 3652 / 365 are not exact, while the
    // money figures are whole dollars and compared exactly.
    EXPECT_NEAR(static_cast<double>(f.lifeYears), static_cast<double>(c.life), 1e-9);
    EXPECT_EQ(f.poolValue, c.opening + c.spent);
    EXPECT_EQ(f.decline, c.decline);
    EXPECT_EQ(f.deduction, c.deduction);
    EXPECT_EQ(f.closingValue, c.closing);
  }
}

TEST_F(ProjectPoolTest, D6AndTheBusinessPoolsTakeTheirProjectsDeductions) {
  Project(project::kDeductionKind, 1, "Mine site", 10000, 60, "01/07/2001", "30/06/2003");  // 4500
  Project(project::kDeductionKind, 2, "Study", 2000, 100, "01/07/2001", "31/05/2002");      // ended: 2000
  Project(project::kPrimaryKind, 1, "Dam", 10000, 100, "01/07/2001", "30/06/2003");         // 7500
  RecalculateTotals();
  // The two deduction-kind projects add up here: 4500 + 2000 = 6500. The primary-kind project's
  // 7500 goes to 1233, and 1234 is left empty.
  EXPECT_TRUE(Amount(1304, 6500));
  EXPECT_TRUE(Amount(1233, 7500));
  EXPECT_TRUE(FieldEmpty(1234));
  ASSERT_NE(GetFieldLst(1218), nullptr);
  // Each deduction-kind project gives three cells: name, deduction and closing value. Study ended
  // in the year, so its whole 2000 goes and it closes at 0.
  EXPECT_EQ(*GetFieldLst(1218), (TextList{"Mine site", "4500", "2500", "Study", "2000", "0"}));
  PeekWorksheet(project::kDeductionKind, 1);
  EXPECT_TRUE(Amount(project::kDeduction, 4500));
  EXPECT_TRUE(Amount(project::kClosingValue, 2500));
  WipeScratchTags();

  // One project needs no summary; the recalculation drops it.
  ClearField(WorksheetListTag(project::kDeductionKind));
  Project(project::kDeductionKind, 1, "Mine site", 10000, 60, "01/07/2001", "30/06/2003");
  RecalculateTotals();
  // With a single project, 1304 is just its 4500, and 1218 stays empty.
  EXPECT_TRUE(Amount(1304, 4500));
  EXPECT_TRUE(FieldEmpty(1218));
}

}  // namespace
}  // namespace qelt
