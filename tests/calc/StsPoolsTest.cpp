// The simplified tax system's write-off and pools worked by hand, shared
// between the two kinds of business, and the pools' totals kept apart.

#include "calc/StsPools.h"

#include <gtest/gtest.h>

#include "calc/DerivedTotals.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

class StsPoolsTest : public test::AssessmentTest {
 protected:
  void SetUp() override {
    AssessmentTest::SetUp();
    SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
    SetFieldChecked(1083);  // the election
  }
  // Rows: asset, date, cost, taxable use %, opening balance, termination value.
  static void Pools() {
    AddRecord(sts::kKind, 1, [] {
      SetFieldLst(sts::kWriteOffTable, {"Drill", "01/03/2002", "800", "75", "", ""});
      SetFieldVal(sts::kWriteOff.nonPrimaryPercent, 100);
      SetFieldLst(sts::kGeneralTable,
                  {"Balance", "", "", "", "10000", "", "Tractor", "01/10/2001", "4000", "50", "", ""});
      SetFieldVal(sts::kGeneral.primaryPercent, 60);
      SetFieldVal(sts::kGeneral.nonPrimaryPercent, 40);
      SetFieldLst(sts::kLongLifeTable,
                  {"Balance", "", "", "", "20000", "", "Sold shed", "", "", "", "", "1000"});
      SetFieldVal(sts::kLongLife.primaryPercent, 100);
    });
  }
};

TEST_F(StsPoolsTest, PoolsDeclineAndAreShared) {
  Pools();
  RecalculateTotals();
  // Write-off: 75% of 800, all non-primary.
  EXPECT_TRUE(FieldEmpty(1379));
  EXPECT_TRUE(Amount(1380, 600));
  // General: 30% of 10000 + 15% of half of 4000 = 3300; 60% is 1980.
  EXPECT_TRUE(Amount(1381, 1980));
  EXPECT_TRUE(Amount(1382, 1320));
  // Long life: the termination comes off the balance: 5% of 19000.
  EXPECT_TRUE(Amount(1383, 950));
  EXPECT_TRUE(Amount(1342, 600));
  EXPECT_TRUE(Amount(1343, 3300));
  EXPECT_TRUE(Amount(1344, 950));
  EXPECT_TRUE(Amount(1369, -(1980 + 950)));
  PeekWorksheet(sts::kKind, 1);
  EXPECT_TRUE(Amount(sts::kGeneral.total, 3300));
  EXPECT_TRUE(Amount(sts::kLongLife.total, 950));
}

TEST_F(StsPoolsTest, RemovingOnePoolLeavesTheOthersTotal) {
  Pools();
  RecalculateTotals();
  PeekWorksheet(sts::kKind, 1);
  for (int tag : {sts::kGeneralTable, sts::kGeneral.primaryPercent, sts::kGeneral.nonPrimaryPercent,
                  sts::kGeneral.primaryShare, sts::kGeneral.nonPrimaryShare, sts::kGeneral.total})
    ClearField(tag);
  StoreWorksheet(sts::kKind, 1);
  RecalculateTotals();
  PeekWorksheet(sts::kKind, 1);
  EXPECT_TRUE(Amount(sts::kLongLife.total, 950));
  EXPECT_TRUE(Amount(1383, 950));
}

TEST_F(StsPoolsTest, NothingWithoutAnElection) {
  Pools();
  SetFieldUnchecked(1083);
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(1381));
  EXPECT_TRUE(FieldEmpty(1343));
}

}  // namespace
}  // namespace qelt
