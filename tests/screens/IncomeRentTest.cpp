// Item 20: rent, one worksheet per rental property, with the hand-over to
// the depreciation worksheets of a property and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreenWalk.h"
#include "store/InterviewPosition.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

constexpr int kRental = 4;
constexpr int kFirstDepreciation = 180;

class Rent : public ScreenWalk {
 protected:
  // One property on the shown worksheet.
  void Property(const std::string& address, const std::string& rent) {
    Type(710, address);
    Type(712, "Newtown");
    Type(713, "NSW");
    Type(714, "2042");
    Type(715, "01/07/2000");
    Type(716, "52");
    Type(717, rent);
    Type(718, "300");
    Type(728, "4000");  // interest
    Type(734, "1500");  // capital works
    Type(724, "900");   // council rates
    Type(738, "100");   // sundry
  }
  // The figure the engine keeps in worksheet `number` of a kind.
  static long double Kept(int kind, int number, int tag) {
    PeekWorksheet(kind, number);
    const long double value = GetFieldVal(tag);
    WipeScratchTags();
    return value;
  }
  // A depreciation worksheet of `kind` with one asset held all year: a
  // carpet bought for 10000 on 1 July 2001 with an effective life of ten
  // years, written off at prime cost (1000 a year), whose figures the
  // engine works out.
  static void DepreciationAsset(int kind, int number) {
    WipeScratchTags();
    SetFieldStr(710, "Carpets");
    SetFieldStr(711, "01/07/2001");
    SetFieldVal(712, 10000);
    SetFieldVal(717, 10);
    SetFieldChecked(745);
    StoreWorksheet(kind, number);
  }
};

TEST_F(Rent, EachScreenLeadsToItsSuccessor) {
  ExpectSteps({{1701, 'Y', 1702},
               {1701, 'N', 1801},
               {1702, 'X', 1703},
               {1703, 'X', 1707},
               {1707, 'Y', 1703},
               {1707, 'N', 1801}});
}

TEST_F(Rent, APropertyGivesTheItemsTotalsAndKeepsItsOwnFigures) {
  Start(1703);
  ASSERT_EQ(WorksheetKind(), kRental);
  Property("1 High St", "15000");
  Next();
  ASSERT_EQ(At(), 1707);
  Yes();
  ASSERT_EQ(At(), 1703);
  EXPECT_EQ(WorksheetNumber(), 2) << "another property starts a new worksheet";
  Property("2 Low St", "5000");
  Type(728, "9000");
  Next();
  ASSERT_EQ(LastWorksheetNumber(kRental), 2);

  EXPECT_EQ(GetFieldVal(195), 20600.0L);             // gross rent and other income
  EXPECT_EQ(GetFieldVal(196), 13000.0L);             // interest
  EXPECT_EQ(GetFieldVal(197), 3000.0L);              // capital works
  EXPECT_EQ(GetFieldVal(198), 2000.0L);              // the other expenses
  EXPECT_EQ(GetFieldVal(199), 20600.0L - 18000.0L);  // net rent
  // Each property's own income, expenses and net rent stay in its worksheet,
  // where the checks, the lodgment file and the printed schedule read them.
  struct Figure {
    int number;
    int tag;
    long double value;
  };
  for (const Figure& f :
       {Figure{1, 743, 300}, Figure{1, 719, 15300}, Figure{1, 739, 6500}, Figure{1, 740, 8800},
        Figure{2, 719, 5300}, Figure{2, 739, 11500}, Figure{2, 740, -6200}}) {
    EXPECT_EQ(Kept(kRental, f.number, f.tag), f.value) << f.number << " " << f.tag;
  }
  // The same answers worked out by the engine alone (as qelt-cli does) give
  // the same totals.
  const long double net = GetFieldVal(199);
  for (int tag = 195; tag <= 199; ++tag) ClearField(tag);
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(199), net);
  EXPECT_EQ(Kept(kRental, 2, 740), -6200.0L);
}

// The property screen reached again with Next or Prev opens on the property
// the taxpayer was last on (the first after the return is reopened), never
// on a blank form that makes the kept ones look lost; Yes to "another
// property?" is what starts a new one. The list says where the shown one
// stands.
TEST_F(Rent, ThePropertyScreenReachedAgainShowsThePropertyLastLeft) {
  Start(1702);
  Next();
  ASSERT_EQ(At(), 1703);
  EXPECT_EQ(WorksheetPlace(kRental, WorksheetNumber(), LastWorksheetNumber(kRental)), "New property");
  Property("1 High St", "15000");
  Next();
  Yes();
  ASSERT_EQ(At(), 1703);
  EXPECT_EQ(Bound(710).Text(), "") << "another property starts a new worksheet";
  EXPECT_EQ(WorksheetPlace(kRental, WorksheetNumber(), LastWorksheetNumber(kRental)),
            "New property (1 entered)");
  Property("2 Low St", "5000");
  Next();
  ASSERT_EQ(At(), 1707);

  struct Case {
    const char* how;
    int from;
    char press;
    const char* address;
  };
  const Case cases[] = {
      {"Prev from the question after it", 1707, 'P', "2 Low St"},
      {"Next from the screen before the item", 1702, 'X', "2 Low St"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Start(c.from);
    PressButton(c.press);
    ASSERT_EQ(At(), 1703);
    EXPECT_EQ(Bound(710).Text(), c.address);
    EXPECT_EQ(Bound(717).Value(), 5000);
    EXPECT_EQ(WorksheetPlace(kRental, WorksheetNumber(), LastWorksheetNumber(kRental)), "Property 2 of 2");
  }
  EXPECT_EQ(LastWorksheetNumber(kRental), 2) << "no property was added on the way";

  // Saved and reopened, the screen opens on the first property, every value kept.
  Start(1707);
  const std::string plain = BuildPlainForm(*CurrentFieldStore(), Interview());
  ClearAllFields();
  InterviewPosition reopened;
  ASSERT_EQ(ReadPlainForm(plain, *CurrentFieldStore(), reopened).status, PlainFormStatus::Read);
  Start(1702);
  Next();
  ASSERT_EQ(At(), 1703);
  EXPECT_EQ(Bound(710).Text(), "1 High St");
  EXPECT_EQ(Bound(717).Value(), 15000);
  EXPECT_EQ(Bound(728).Value(), 4000);
  EXPECT_EQ(WorksheetPlace(kRental, WorksheetNumber(), LastWorksheetNumber(kRental)), "Property 1 of 2");
  EXPECT_EQ(Kept(kRental, 2, 717), 5000);
}

// The postcode is kept as the text typed: the checks, the lodgment file and
// the printed schedule read it as four digits, never as an amount.
TEST_F(Rent, ThePostcodeIsKeptAsTyped) {
  Start(1703);
  Property("1 High St", "15000");
  Type(714, "0872");
  Next();
  PeekWorksheet(kRental, 1);
  EXPECT_EQ(GetFieldStr(714), "0872");
  EXPECT_FALSE(IsNumericType(FieldType(714)));
  WipeScratchTags();
}

TEST_F(Rent, TheRentOfAPropertyWithAnAddressIsAGivenZero) {
  struct Case {
    const char* address;
    const char* rent;
    long double stored;
  };
  for (const Case& c : {Case{"1 High St", "", kZeroMarker}, Case{"1 High St", "0", kZeroMarker},
                        Case{"1 High St", "250", 250.0L}}) {
    SCOPED_TRACE(std::string(c.address) + "/" + c.rent);
    ClearField(WorksheetListTag(kRental));
    Start(1703);
    Type(710, c.address);
    Type(717, c.rent);
    Next();
    ASSERT_EQ(At(), 1707);
    EXPECT_EQ(Kept(kRental, 1, 717), c.stored);
  }
  // Without an address a given zero is no rent at all.
  ClearField(WorksheetListTag(kRental));
  Start(1703);
  Type(718, "10");
  Bound(717).UserSetValue(kZeroMarker);
  Next();
  EXPECT_EQ(Kept(kRental, 1, 717), 0.0L);
}

TEST_F(Rent, NoRemovesThePropertiesAndTheirDepreciationOnlyWhenTheUserAgrees) {
  for (const bool agree : {true, false}) {
    SCOPED_TRACE(agree);
    ClearAllFields();
    Start(1703);
    Property("1 High St", "15000");
    Next();
    DepreciationAsset(kFirstDepreciation, 1);
    Start(1701);
    dialogs.QueueAnswer(agree ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(At(), 1801);
    EXPECT_EQ(WorksheetKindEmpty(kRental), agree);
    EXPECT_EQ(WorksheetKindEmpty(kFirstDepreciation), agree);
    EXPECT_EQ(FieldEmpty(195), agree);
  }
}

TEST_F(Rent, TheDepreciationButtonOpensTheDepreciationScreensForTheProperty) {
  Start(1703);
  Property("1 High St", "15000");
  Next();
  Yes();
  Property("2 Low St", "5000");
  Named("BtnDepreciation").OnClick();
  platform.DeliverPosted();
  ASSERT_EQ(At(), 1704);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Interview().depreciationContext, kFirstDepreciation);
  // The depreciation screens fill the property's worksheets and go back:
  // a carpet bought for 10000 on 1 July 2001, ten years at prime cost.
  Type(710, "Carpets");
  Type(711, "01/07/2001");
  Type(712, "10000");
  Tick(745);
  Type(717, "10");
  Next();
  ASSERT_EQ(At(), 1706);  // another asset?
  No();
  ASSERT_EQ(At(), 1703);
  EXPECT_EQ(WorksheetNumber(), 2) << "back on the property that opened them";
  EXPECT_EQ(GetFieldStr(710), "2 Low St");
  EXPECT_EQ(GetFieldVal(744), kFirstDepreciation) << "the property keeps its depreciation worksheets";
  // The capital allowances are now the worksheets' (decline in value and
  // losses on disposal) and cannot be typed over.
  EXPECT_EQ(Bound(725).Value(), 1000.0L) << "a tenth of the cost for a full year";
  EXPECT_FALSE(Bound(725).Enabled());
  EXPECT_TRUE(FieldChecked(741));
  // The same property goes back to the same depreciation worksheets.
  Named("BtnDepreciation").OnClick();
  platform.DeliverPosted();
  EXPECT_EQ(At(), 1704);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Interview().depreciationContext, kFirstDepreciation);
  Next();
  ASSERT_EQ(At(), 1706);
  No();
  ASSERT_EQ(At(), 1703);
  Next();
  EXPECT_EQ(Kept(kRental, 2, 725), 1000.0L);
  EXPECT_EQ(Kept(kRental, 2, 742), 0.0L) << "nothing was disposed of at a profit";
  EXPECT_EQ(Kept(kRental, 2, 743), 300.0L) << "the other rental income, with no profit on disposal";
  EXPECT_EQ(Kept(kFirstDepreciation, 1, 725), 1000.0L);
  EXPECT_EQ(LastWorksheetNumber(kRental), 2);

  // Without the worksheets the figures they gave go too.
  ClearField(WorksheetListTag(kFirstDepreciation));
  RecalculateTotals();
  EXPECT_EQ(Kept(kRental, 2, 725), 0.0L);
  EXPECT_EQ(Kept(kRental, 2, 742), 0.0L);
}

TEST_F(Rent, TheDepreciationButtonRefusesWhatCannotBeHandedOver) {
  struct Case {
    const char* name;
    const char* allowances;  // typed capital allowances
    const char* address;
    int kindsTaken;  // depreciation kinds other properties already use
    const char* message;
  };
  const Case cases[] = {
      {"typed capital allowances", "800", "1 High St", 0,
       "Manual figures have beeen entered, unable to process Depreciation worksheet\rPlease delete manual "
       "input."},
      {"no address", "", "", 0, "Enter the address of the property before its depreciation worksheet."},
      {"all twenty used", "", "1 High St", 20,
       "A maximum of 20 separate depreciation worksheets may be used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    for (int k = 0; k < c.kindsTaken; ++k) DepreciationAsset(kFirstDepreciation + k, 1);
    Start(1703);
    Type(710, c.address);
    Type(725, c.allowances);
    Named("BtnDepreciation").OnClick();
    platform.DeliverPosted();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
    EXPECT_EQ(At(), 1703);
  }
}

}  // namespace
}  // namespace qelt::test
