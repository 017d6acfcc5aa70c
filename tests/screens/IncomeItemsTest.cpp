// Walks through the income items' screens.

#include <gtest/gtest.h>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

using IncomeItems = ScreenWalk;

// Yes on 1101 opens the table at 1102. 10000 + 5000 gives 15000 in 65, and 1000.50 + 0 gives
// 1000.5 in 64. The engine works out 1530 in 423 from the same rows.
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

}  // namespace
}  // namespace qelt::test
