// Walks through the income items' screens.

#include <gtest/gtest.h>

#include "screens/ScreenWalk.h"
#include "screens/income/IncomeScreens.h"

namespace qelt::test {
namespace {

using IncomeItems = ScreenWalk;

TEST_F(IncomeItems, Item5TableStoresItsTotalsAndTheBeneficiaryOffset) {
  Start(1101);
  Yes();
  ASSERT_EQ(At(), 1102);
  Row(401, 1, {"Newstart", "10000", "1000.50"});
  Row(401, 2, {"Youth Allowance", "5000", "0"});
  Next();
  EXPECT_EQ(At(), 1103);
  EXPECT_EQ(GetFieldVal(65), 15000.0L);
  EXPECT_EQ(GetFieldVal(64), 1000.5L);
  EXPECT_EQ(GetFieldVal(423), 1530.0L);
  TextList* stored = GetFieldLst(401);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ((*stored)[0], "Newstart");
}

TEST(BeneficiaryTaxOffset, FollowsBothRatesAndNeverGoesBelowNothing) {
  struct Case {
    long double allowances;
    long double offset;
  };
  for (const Case& c : {Case{15000, 1530}, Case{25000, 3880}, Case{6000, 0}, Case{0, 0}, Case{6010, 2}}) {
    EXPECT_EQ(BeneficiaryTaxOffset(c.allowances), c.offset) << static_cast<double>(c.allowances);
  }
}

}  // namespace
}  // namespace qelt::test
