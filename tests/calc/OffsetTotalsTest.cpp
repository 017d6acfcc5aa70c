// The offsets worked out from their answers, the surcharge's threshold in
// the estimate and the surcharge's funds in the return's fund lists.

#include "calc/OffsetTotals.h"

#include <gtest/gtest.h>

#include "calc/DerivedTotals.h"
#include "store/ListRows.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

class OffsetTotalsTest : public test::AssessmentTest {
 protected:
  void SetUp() override {
    AssessmentTest::SetUp();
    SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
  }
  // The surcharge asked: no cover all year, the days counted from the periods.
  static void WithoutCoverAllYear() {
    SetFieldUnchecked(120);
    SetFieldChecked(119);
    SetFieldChecked(860);
  }
};

TEST_F(OffsetTotalsTest, NoSurchargeAtOrBelowTheThresholdThatApplies) {
  struct Case {
    long double income;
    bool spouse;
    long double children;
    long double spouseIncome;  // 808
    bool charged;
  };
  const Case cases[] = {
      {50000, false, 0, 0, false},    {50001, false, 0, 0, true},    {60000, true, 0, 0, false},
      {100001, true, 0, 0, true},     {101500, false, 2, 0, false},  {101501, false, 2, 0, true},
      {60000, true, 0, 40000, false}, {60000, true, 0, 40001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatCents(c.income) + (c.spouse ? " spouse " : " ") + FormatCents(c.children));
    SetFieldUnchecked(120);
    ClearField(117);  // the surcharge question unanswered: no day covered
    if (c.spouse)
      SetFieldChecked(266);
    else
      SetFieldUnchecked(266);
    SetFieldVal(118, c.children);
    SetFieldVal(808, c.spouseIncome);
    Assess(c.income);
    EXPECT_EQ(GetFieldVal(666) > 0.0L, c.charged);
  }
}

TEST_F(OffsetTotalsTest, AnAllowanceOf30000IsNotSurcharged) {
  SetFieldUnchecked(120);
  SetFieldLst(401, {"Newstart", "30000", ""});
  RecalculateTotals();
  CalculateAssessment();
  EXPECT_EQ(GetFieldVal(96), 30000.0L);
  EXPECT_TRUE(Amount(666, 0.0L));
}

TEST_F(OffsetTotalsTest, SurchargeDaysFromOverlappingCoverPeriods) {
  WithoutCoverAllYear();
  SetFieldLst(404, {"", "Employer", "80000", "", "", "20000", ""});
  // 1 July to 31 December and 1 December to 31 March overlap: covered
  // 1 July to 31 March, 274 days; 91 days without cover.
  SetFieldLst(972, {"01/07/2001", "31/12/2001", "MBF", "1", "", "",  //
                    "01/12/2001", "31/03/2002", "HCF", "2", "", ""});
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(811), 91.0L);
  EXPECT_EQ(GetFieldVal(117), 274.0L);
  CalculateAssessment();
  // 91 days of 1% of 80000.
  EXPECT_TRUE(Amount(666, 199.45L));
}

TEST_F(OffsetTotalsTest, SurchargeFundsReachTheFundLists) {
  WithoutCoverAllYear();
  // A policy at T4 and the same fund again, with another, at M2.
  SetFieldLst(813, {"MBF", "1", "H", "", "", "1000", "300", "", "", "", "", "", ""});
  SetFieldLst(972, {"01/07/2001", "31/12/2001", "MBF", "1", "", "",  //
                    "01/01/2002", "30/06/2002", "OTH", "77", "Small Town Health", ""});
  RecalculateTotals();
  ASSERT_NE(GetFieldLst(973), nullptr);
  EXPECT_EQ(*GetFieldLst(973), (TextList{"MBF", "1", "H", "", "OTH", "77", "H", "Small Town Health"}));
  ASSERT_NE(GetFieldLst(974), nullptr);
  EXPECT_EQ(*GetFieldLst(974), (TextList{"OTH", "Small Town Health"}));
  EXPECT_TRUE(FieldChecked(962));
  EXPECT_EQ(GetFieldStr(527), "MBF");
}

TEST_F(OffsetTotalsTest, SurchargeFundsAloneFillTheFundLists) {
  WithoutCoverAllYear();
  SetFieldLst(972, {"01/07/2001", "30/06/2002", "NIB", "5", "", ""});
  RecalculateTotals();
  ASSERT_NE(GetFieldLst(973), nullptr);
  EXPECT_EQ(*GetFieldLst(973), (TextList{"NIB", "5", "H", ""}));
  EXPECT_FALSE(FieldChecked(962));
}

}  // namespace
}  // namespace qelt
