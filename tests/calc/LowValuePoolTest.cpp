// The low-value pool worked by hand, and where its deduction goes.

#include "calc/LowValuePool.h"

#include <gtest/gtest.h>

#include "calc/DerivedTotals.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

class LowValuePoolTest : public test::AssessmentTest {
 protected:
  void SetUp() override {
    AssessmentTest::SetUp();
    SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
  }
};

TEST_F(LowValuePoolTest, BusinessPoolSharedBetweenTheSides) {
  // Opening 2000; low-cost 900 + half of 400 = 1100; low-value 600.
  // Decline 0.375 x 2600 + 0.1875 x 1100 = 1181.25; closing 2000 + 1700 - 1181.
  AddRecord(pool::kKind, 1, [] {
    SetFieldVal(pool::kOpeningBalance, 2000);
    SetFieldLst(pool::kAssets, {"Laptop", "L", "900", "", "", "Printer", "L", "400", "50", "", "Old computer",
                                "V", "600", "100", ""});
    SetFieldChecked(pool::kBusinessPool);
    SetFieldChecked(pool::kApportioned);
    SetFieldVal(pool::kPrimaryPercent, 60);
    SetFieldVal(pool::kNonPrimaryPercent, 40);
  });
  RecalculateTotals();
  EXPECT_TRUE(Amount(1376, 1181));
  EXPECT_TRUE(Amount(1377, 709));  // 60% of 1181 = 708.6
  EXPECT_TRUE(Amount(1378, 472));
  EXPECT_TRUE(FieldEmpty(1334));
  EXPECT_TRUE(Amount(1369, -709));  // the primary production business deducts its share
  PeekWorksheet(pool::kKind, 1);
  EXPECT_TRUE(Amount(pool::kReducedCost, 1100));
  EXPECT_TRUE(Amount(pool::kReducedOpeningValue, 600));
  EXPECT_TRUE(Amount(pool::kClosingBalance, 2519));
  EXPECT_EQ(GetFieldStr(pool::kName), pool::kWorksheetName);
}

TEST_F(LowValuePoolTest, TerminationsBeyondThePoolAreAssessableAndD7TakesTheDeduction) {
  // Opening 100: decline 37.5, to even 38; 100 - 38 - 500 leaves 438 assessable.
  AddRecord(pool::kKind, 1, [] {
    SetFieldVal(pool::kOpeningBalance, 100);
    SetFieldLst(pool::kAssets, {"Sold drill", "V", "", "", "500"});
  });
  SetFieldVal(1377, 55);  // typed on a summary before the pool was used
  RecalculateTotals();
  EXPECT_TRUE(Amount(1334, 38));
  EXPECT_TRUE(FieldEmpty(1377));
  PeekWorksheet(pool::kKind, 1);
  EXPECT_TRUE(Amount(pool::kAssessable, 438));
  EXPECT_TRUE(FieldEmpty(pool::kClosingBalance));
}

TEST_F(LowValuePoolTest, TypedFiguresStayWithoutAPool) {
  SetFieldVal(1377, 55);
  RecalculateTotals();
  EXPECT_TRUE(Amount(1377, 55));
}

}  // namespace
}  // namespace qelt
