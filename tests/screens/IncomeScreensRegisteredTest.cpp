// Every screen number of the income items built here answers with its own
// screen class, which shows on an empty return without asking anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

using IncomeScreensRegistered = ScreenWalk;

TEST_F(IncomeScreensRegistered, EveryScreenOfTheItemsShowsOnAnEmptyReturn) {
  // Rent, bonuses, partnerships and trusts, capital gains.
  const std::set<int> sections = {17, 18, 20, 22, 23};
  // Shown in these sections but built with their own families: the
  // depreciation worksheets and the missing-library explanation.
  const std::set<std::string> elsewhere = {"TQdpr_02", "TQdpr_02d", "TQdpr_03", "TQFTBNoDLL"};
  const std::vector<ScreenClass> built = InterviewScreenClasses();
  int shown = 0;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    if (e.rule != CatalogueRule::Plain || !sections.contains(e.first / 100) ||
        elsewhere.contains(e.className))
      continue;
    SCOPED_TRACE(e.first);
    EXPECT_TRUE(
        std::any_of(built.begin(), built.end(), [&](const ScreenClass& c) { return c.name == e.className; }))
        << e.className << " is not built";
    ClearAllFields();
    DeclareFieldTypes();
    StartAfresh(e.first);
    EXPECT_EQ(At(), e.first);
    EXPECT_EQ(Shown().ClassName(), e.className);
    EXPECT_TRUE(TakeMessages().empty());
    ++shown;
  }
  EXPECT_EQ(shown, 22);
}

}  // namespace
}  // namespace qelt::test
