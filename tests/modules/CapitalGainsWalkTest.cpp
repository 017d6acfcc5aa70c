// The capital gains calculator's screens walked without a window.

#include "calc/CapitalGains.h"
#include "modules/ModuleWalk.h"
#include "modules/capgain/CapitalGainsScreens.h"
#include "store/FieldTags.h"

namespace qelt::test {
namespace {

using namespace cgt;

// Section 24 is passed over: the part is left for the next item's first screen.
constexpr int kPastTheItem = 2501;

class CapitalGainsWalk : public ModuleWalk {
 protected:
  void SetUp() override {
    ModuleWalk::SetUp();
    Host(CapitalGainsPart());
    SetFieldVal(fields::kCapitalGainsOption, 3);
  }
  void Sale(const char* name, const char* bought, const char* sold, const char* proceeds, const char* cost) {
    Type(kAssetName, name);
    Type(kAcquired, bought);
    Type(kDisposed, sold);
    Type(kProceeds, proceeds);
    Type(kElement1, cost);
  }
};

TEST_F(CapitalGainsWalk, NextRunsThroughEveryScreenAndLeavesAfterTheItem) {
  StartIn(kStartScreen);
  for (int number = kStartScreen + 1; number <= 2217; ++number) {
    Next();
    ASSERT_EQ(At(), number) << "from " << number - 1;
    EXPECT_EQ(leftAt, 0);
  }
  Next();
  EXPECT_EQ(leftAt, kPastTheItem);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(CapitalGainsWalk, PrevFromTheFirstScreenLeavesForTheOptions) {
  // The library starts with the history the program saved in the file.
  Interview().screenHistory = {kItemOptions};
  StartIn(kStartScreen);
  ASSERT_EQ(At(), kStartScreen) << ::testing::PrintToString(TakeMessages());
  ASSERT_EQ(History(), (std::vector<int>{kItemOptions, kStartScreen}));
  Prev();
  EXPECT_EQ(leftAt, kItemOptions);
}

TEST_F(CapitalGainsWalk, TwoShareSalesComeOutInTheResult) {
  StartIn(2205);
  Sale("Held over a year", "01/02/2001", "01/05/2002", "8000", "5000");
  Next();
  // Back for the next sale: the screen opens a new worksheet.
  Start(2205);
  EXPECT_EQ(WorksheetNumber(), 2);
  Sale("Held five months", "01/11/2001", "01/03/2002", "3500", "3000");
  Next();
  ASSERT_EQ(At(), 2206);
  EXPECT_EQ(LastWorksheetNumber(451), 2);
  Start(2217);
  // A discount gain of 3000 halved, and 500 held under a year.
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 3500.0L);
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 2000.0L);
  Next();
  EXPECT_EQ(leftAt, kPastTheItem);
}

TEST_F(CapitalGainsWalk, AnAssetNeedsItsDatesInOrderAndTheSaleInTheYear) {
  struct Case {
    const char* bought;
    const char* sold;
    const char* message;
  };
  const Case cases[] = {
      {"", "01/03/2002", "Enter the date you acquired the asset."},
      {"01/01/2000", "30/06/2001", "The date of the sale must fall between 01/07/2001 and 30/06/2002."},
      {"01/01/2000", "", "The date of the sale must fall between 01/07/2001 and 30/06/2002."},
      {"01/04/2002", "01/03/2002", "The asset cannot be acquired after it was sold."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    StartIn(2207);
    Sale("Block of land", c.bought, c.sold, "1000", "500");
    Next();
    EXPECT_EQ(At(), 2207);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
  }
  // An unstarted worksheet is no asset.
  StartIn(2207);
  Type(kAssetName, "");
  Next();
  EXPECT_EQ(At(), 2208);
}

TEST_F(CapitalGainsWalk, TheChoiceScreenShowsTheWorkedGainsAndTakesTheUsersMethod) {
  StartIn(2205);
  Sale("Old shares", "15/03/1990", "01/10/2001", "13000", "10000");
  Start(2216);
  EXPECT_EQ(Table(kChoiceList).Cell(0, 1), "Old shares");
  EXPECT_EQ(Table(kChoiceList).Cell(3, 1), "I");
  Table(kChoiceList).SetCell(3, 1, "D");
  Next();
  EXPECT_EQ(At(), 2217);
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 1500.0L);
}

}  // namespace
}  // namespace qelt::test
