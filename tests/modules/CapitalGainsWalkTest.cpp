// The capital gains calculator's screens walked without a window.

#include "calc/CapitalGains.h"
#include "modules/ModuleWalk.h"
#include "modules/capgain/CapitalGainsScreens.h"
#include "store/FieldTags.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

using namespace cgt;

// Section 24 is passed over: the part is left for the next item's first screen.
constexpr int kPastTheItem = 2501;

// Each test hosts the capital gains part with field kCapitalGainsOption set to 3 and drives its
// screens by number. leftAt is the screen the part hands control to, and it stays 0 while the part
// is still running.
class CapitalGainsWalk : public ModuleWalk {
 protected:
  void SetUp() override {
    ModuleWalk::SetUp();
    Host(CapitalGainsPart());
    SetFieldVal(fields::kCapitalGainsOption, 3);
  }
  // Types an asset's name, dates, proceeds and cost, the cost going into kElement1, so it needs a
  // screen that binds all five.
  void Sale(const char* name, const char* bought, const char* sold, const char* proceeds, const char* cost) {
    Type(kAssetName, name);
    Type(kAcquired, bought);
    Type(kDisposed, sold);
    Type(kProceeds, proceeds);
    Type(kElement1, cost);
  }
};

// Blank screens raise no messages, so Next goes one screen at a time up to 2217, and only the Next
// from 2217 leaves.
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

// StartIn adds the start screen after the saved history, so Prev pops back to the options screen
// instead of staying inside the part.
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
  // Start on the sale screen after a sale has been kept moves to a second worksheet instead of
  // reopening the first.
  EXPECT_EQ(WorksheetNumber(), 2);
  Sale("Held five months", "01/11/2001", "01/03/2002", "3500", "3000");
  Next();
  ASSERT_EQ(At(), 2206);
  EXPECT_EQ(LastWorksheetNumber(451), 2);
  Start(2217);
  // A discount gain of 3000 halved, and 500 held under a year.
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 3500.0L);
  // 3000 halved is 1500, and with the 500 that makes 2000, while the current-year figure keeps
  // 3000 plus 500 before any halving.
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
  // An empty sale date gets the same message as a date outside the year. Each case starts at 2207
  // again and stays there with exactly one message.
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
  // With no name the worksheet counts as unstarted, so none of the checks above apply and Next
  // moves on.
  Type(kAssetName, "");
  Next();
  EXPECT_EQ(At(), 2208);
}

TEST_F(CapitalGainsWalk, TheChoiceScreenShowsTheWorkedGainsAndTakesTheUsersMethod) {
  StartIn(2205);
  Sale("Old shares", "15/03/1990", "01/10/2001", "13000", "10000");
  Start(2216);
  // Cells are addressed by column then row, with rows counted from 1.
  EXPECT_EQ(Table(kChoiceList).Cell(0, 1), "Old shares");
  EXPECT_EQ(Table(kChoiceList).Cell(kChoicePicked, 1), "") << "nothing chosen yet";
  // 13000 less 10000 is 3000. The used column starts at I, and picking D instead gives a net gain
  // of 1500, half of 3000.
  EXPECT_EQ(Table(kChoiceList).Cell(kChoiceUsed, 1), "I");
  Table(kChoiceList).SetCell(kChoicePicked, 1, "D");
  Next();
  EXPECT_EQ(At(), 2217);
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 1500.0L);
}

TEST_F(CapitalGainsWalk, SharesBoughtInParcelsTakeTheParcelsScreenAndComeOutParcelByParcel) {
  StartIn(2205);
  Type(kAssetName, "Bank shares");
  // Ticking kInParcels disables the date and the cost, which the parcels supply, and the Next
  // below goes to the parcels screen, 2220.
  Tick(kInParcels);
  EXPECT_FALSE(Bound(kAcquired).Enabled()) << "the parcels give the date";
  EXPECT_FALSE(Bound(kElement1).Enabled()) << "and the cost";
  Type(kDisposed, "01/03/2002");
  Type(kProceeds, "5000");
  Next();
  ASSERT_EQ(At(), 2220) << ::testing::PrintToString(TakeMessages());
  Row(kParcelEntries, 1, {"01/07/2000", "100", "1000"});
  Row(kParcelEntries, 2, {"01/06/2001", "100", "3000"});
  Next();
  EXPECT_EQ(At(), 2206) << ::testing::PrintToString(TakeMessages());
  // Back: the parcels and then the asset they belong to.
  Prev();
  ASSERT_EQ(At(), 2220);
  // Column 0 of row 2 holds the second parcel's date.
  EXPECT_EQ(Table(kParcelEntries).Cell(0, 2), "01/06/2001");
  Prev();
  ASSERT_EQ(At(), 2205);
  EXPECT_EQ(GetFieldStr(kAssetName), "Bank shares");
  EXPECT_EQ(GetFieldStr(kAcquired), "01/07/2000") << "the first parcel's date";
  // A discount gain of 1500 on the first parcel, a loss of 500 on the second.
  Start(2217);
  // The 5000 proceeds are shared by units, 100 and 100, so 2500 a parcel: a 1500 gain and a 500
  // loss. The net 500 is (1500 - 500) halved, so the loss comes off before the discount.
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 1500.0L);
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 500.0L);
}

// Every character 6 pixels wide: enough to lay a label out.
class EvenMeasurer : public TextMeasurer {
 public:
  // 6 pixels a character and the font size plus 6 high, so a layout depends only on the text's
  // length.
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    return {static_cast<int>(text.size()) * 6, font.size + 6};
  }
};

// What the parcels screen shows before and after its figures are worked
// out: words, never a control's name, and the units added up like the cost.
TEST_F(CapitalGainsWalk, TheParcelsScreenSaysWhatItWillShowAndAddsUpTheUnits) {
  StartIn(2205);
  Type(kAssetName, "Bank shares");
  Tick(kInParcels);
  Type(kDisposed, "01/03/2002");
  Type(kProceeds, "5000");
  Next();
  ASSERT_EQ(At(), 2220) << ::testing::PrintToString(TakeMessages());
  // Paints the parcels label at 590 by 200 and joins its runs. It is called before the figures are
  // worked out and again once Next and Prev have worked them out.
  auto figures = [this] {
    EvenMeasurer measurer;
    LabelPlacement placement;
    placement.height = 200;
    TaggedText& label = *Named("ParcelsLbl").Label();
    std::string shown;
    const TextPaint paint = label.Paint({0, 0, 590, 200}, measurer, placement);
    EXPECT_FALSE(paint.showName) << "the label shows its own name";
    for (const TextRun& run : paint.runs) shown += run.text + " ";
    return shown;
  };
  EXPECT_NE(figures().find("worked out"), std::string::npos) << "nothing worked out yet";
  Row(kParcelEntries, 1, {"01/07/2000", "100.5", "1000"});
  Row(kParcelEntries, 2, {"01/06/2001", "99.5", "3000"});
  const GridCore& grid = Table(kParcelEntries);
  for (int col : {1, 2}) EXPECT_FALSE(grid.Column(col).noTotal) << "column " << col;
  // 100.5 and 99.5 units total 200, shown with four decimals, while the cost column adds 1000 and
  // 3000 into a whole 4000.
  EXPECT_EQ(grid.ColumnTotalText(1), "200.0000");
  EXPECT_EQ(grid.ColumnTotalText(2), "4000");
  Next();
  Prev();
  ASSERT_EQ(At(), 2220);
  EXPECT_NE(figures().find("01/06/2001"), std::string::npos) << "each parcel's figures once worked out";
}

TEST_F(CapitalGainsWalk, EachParcelNeedsItsDateBeforeTheSaleAndItsUnits) {
  struct Case {
    std::vector<std::string> parcel;
    const char* message;
  };
  const Case cases[] = {
      {{}, "List the parcels of the asset, or go back and untick \"Bought in parcels\"."},
      {{"", "100", "1000"}, "Enter the date each parcel was acquired."},
      {{"02/03/2002", "100", "1000"}, "A parcel cannot be acquired after the asset was sold (01/03/2002)."},
      {{"01/07/2000", "", "1000"}, "Enter the number of shares or units in each parcel."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    leftAt = 0;
    // Each case needs a fresh start at 2209, with leftAt cleared just before.
    StartAfresh(2209);  // past the refusal of the case before
    Type(kAssetName, "Patent");
    Tick(kInParcels);
    Type(kDisposed, "01/03/2002");
    Next();
    // Bought in parcels, an asset from 2209 leads to 2222, not to 2220.
    ASSERT_EQ(At(), 2222);
    if (!c.parcel.empty()) Row(kParcelEntries, 1, c.parcel);
    Next();
    EXPECT_EQ(At(), 2222);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
  }
}

TEST_F(CapitalGainsWalk, AnActiveAssetLeadsToTheConcessionsWithinWhatIsLeft) {
  StartIn(2211);
  Type(kAssetName, "Goodwill");
  Tick(kActiveAsset);
  Type(kAcquired, "01/07/2000");
  Type(kDisposed, "01/03/2002");
  Type(kProceeds, "100000");
  Type(kElement1, "20000");
  Next();
  Start(2216);
  Next();
  // With an active asset, Next from 2216 goes to the concessions screen 2218 instead of the result
  // screen 2217.
  ASSERT_EQ(At(), 2218);
  // 80000 by discount: 40000 after it, 20000 after the active asset reduction.
  struct Case {
    const char *retirement, *rollover, *message;
  };
  const Case refused[] = {
      {"500001", "", "The retirement exemption is limited to $500,000 over your lifetime."},
      {"15000", "5001",
       "The retirement exemption and the rollover together cannot be more than the $20000 left after the "
       "active "
       "asset reduction."},
  };
  // Values typed for one refused case stay until the next case overwrites both fields.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.message);
    Type(kRetirementExemption, c.retirement);
    Type(kRollover, c.rollover);
    Next();
    EXPECT_EQ(At(), 2218);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
  }
  // 15000 and 5000 use up exactly the 20000 left, so the net gain is empty or below half a cent,
  // while the current-year figure stays at the whole 80000.
  Type(kRetirementExemption, "15000");
  Type(kRollover, "5000");
  Next();
  EXPECT_EQ(At(), 2217);
  EXPECT_TRUE(FieldEmpty(fields::kNetCapitalGain) || GetFieldVal(fields::kNetCapitalGain) < 0.005L);
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 80000.0L);
}

TEST_F(CapitalGainsWalk, GainsDisregardedNeedTheirCodeAndAnEarnoutItsAmounts) {
  struct Case {
    const char *amount, *code;
    bool earnout;
    const char *received, *paid, *message;
  };
  const Case cases[] = {
      {"5000", "", false, "", "", "Choose the code of the exemption or rollover."},
      {"", "R", false, "", "",
       "Enter the capital gains the exemption or rollover took out, or clear its code."},
      {"", "", true, "100", "",
       "Enter what you received and what you paid under the earnout arrangement (0 for nothing)."},
      {"5000", "R", true, "100", "50", nullptr},
  };
  // The case with no message is the one accepted, and it comes last, so worksheet 1 of the
  // schedule holds its R and 50.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "accepted");
    StartIn(2215);
    Type(kDisregardedGains, c.amount);
    Choose(kDisregardedCode, c.code);
    Tick(c.earnout ? kEarnout : kNoEarnout);
    if (c.earnout) {
      Type(kEarnoutReceived, c.received);
      Type(kEarnoutPaid, c.paid);
    }
    Next();
    if (c.message) {
      EXPECT_EQ(At(), 2215);
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
    } else {
      EXPECT_EQ(At(), 2216) << ::testing::PrintToString(TakeMessages());
    }
  }
  // Kept with the schedule; a "No" clears the arrangement's amounts.
  PeekWorksheet(kScheduleKind, 1);
  EXPECT_EQ(GetFieldStr(kDisregardedCode), "R");
  EXPECT_EQ(GetFieldVal(kEarnoutPaid), 50.0L);
  // WipeScratchTags drops the peeked worksheet's values before the screen is started again.
  WipeScratchTags();
  StartIn(2215);
  Tick(kNoEarnout);
  EXPECT_FALSE(Bound(kEarnoutReceived).Enabled());
  Next();
  PeekWorksheet(kScheduleKind, 1);
  EXPECT_TRUE(FieldEmpty(kEarnoutPaid));
  EXPECT_FALSE(FieldChecked(kEarnout));
  WipeScratchTags();
}

// A method is chosen for an asset: the rows below the assets offer none,
// since the calculator keeps the rows of its assets only.
TEST_F(CapitalGainsWalk, TheMethodIsOfferedOnlyInTheRowsOfAssets) {
  StartIn(2205);
  Sale("Old shares", "15/03/1990", "01/03/2002", "13000", "10000");
  Next();
  Start(2216);
  ASSERT_EQ(At(), 2216);
  const GridCore& table = Bound(kChoiceList).Table();
  ASSERT_EQ(table.Cell(0, 1), "Old shares");
  // Column 3 offers two methods in the asset's row, row 1, and none in row 2 below it.
  EXPECT_EQ(table.Picklist(3, 1).size(), 2u);
  EXPECT_TRUE(table.Picklist(3, 2).empty());
}

}  // namespace
}  // namespace qelt::test
