// Every screen number of the supplement's income items 13, 15, 16, 18, 19
// and 22 is answered by a registered class and shows on an empty return.

#include <gtest/gtest.h>

#include <string>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

using SupplementIncomeScreens = ScreenWalk;

TEST_F(SupplementIncomeScreens, EveryNumberOfTheItemsIsBuiltAndShowsOnAnEmptyReturn) {
  int shown = 0;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      const int section = number / 100;
      if (section != 25 && section != 27 && section != 28 && section != 30 && section != 31 && section != 33)
        continue;
      SCOPED_TRACE(std::to_string(number) + " " + e.className);
      CreatedScreen created = CreateScreen(number);
      ASSERT_NE(dynamic_cast<TInterviewScreen*>(created.screen.get()), nullptr) << "not built";
      ClearAllFields();
      DeclareFieldTypes();
      SetNewReturnDefaults();
      StartAfresh(number);
      ASSERT_NE(frame.screen, nullptr);
      EXPECT_EQ(At(), number);
      EXPECT_EQ(frame.screen->ClassName(), e.className);
      EXPECT_TRUE(TakeMessages().empty()) << "nothing is said on arrival";
      ++shown;
    }
  }
  EXPECT_EQ(shown, 16 + 16 + 3 + 7 + 20 + 9);
}

}  // namespace
}  // namespace qelt::test
