// The capital gains working, each figure worked by hand.

#include "calc/CapitalGains.h"

#include <gtest/gtest.h>

#include "calc/DerivedTotals.h"
#include "print/FieldTypes.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

using namespace cgt;

Date D(int day, int month, int year) { return {year, month, day}; }

TEST(CapitalGains, IndexationFactorsToThreeDecimals) {
  struct Case {
    Date spent;
    long double factor;
  };
  const Case cases[] = {
      {D(15, 3, 1990), 1.223L},  // 123.4 / 100.9 = 1.22299...
      {D(15, 3, 1995), 1.076L},  // 123.4 / 114.7 = 1.07585...
      {D(15, 8, 1999), 1.0L},    // the September 1999 quarter itself
      {D(21, 9, 1999), 1.0L},    // indexation has ended
      {D(15, 4, 1985), 1.0L},    // a quarter with no index number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatDate(c.spent));
    EXPECT_EQ(IndexationFactorFor(c.spent), c.factor);
  }
}

TEST(CapitalGains, TwelveMonthsLeaveOutTheDaysOfBuyingAndSelling) {
  EXPECT_FALSE(HeldTwelveMonths(D(1, 7, 2000), D(1, 7, 2001)));
  EXPECT_TRUE(HeldTwelveMonths(D(1, 7, 2000), D(2, 7, 2001)));
  EXPECT_FALSE(HeldTwelveMonths(D(29, 2, 2000), D(28, 2, 2001)));
  EXPECT_TRUE(HeldTwelveMonths(D(29, 2, 2000), D(1, 3, 2001)));
}

TEST(CapitalGains, EachMethodWorkedOut) {
  struct Case {
    const char* name;
    CgtAsset asset;
    long double costBase, indexedCostBase, indexationGain, discountGain, otherGain, loss;
    CgtMethod method;
  };
  auto asset = [](Date bought, Date sold, long double proceeds, std::array<long double, 5> elements,
                  int kind = 451, std::optional<Date> works = std::nullopt) {
    CgtAsset a;
    a.acquired = bought;
    a.disposed = sold;
    a.proceeds = proceeds;
    a.elements = elements;
    a.kind = kind;
    a.worksDate = works;
    return a;
  };
  const Case cases[] = {
      {"held under a year: the other method",
       asset(D(1, 9, 2001), D(1, 3, 2002), 12000, {10000, 500, 0, 0, 0}), 10500, 10500, 0, 0, 1500, 0,
       CgtMethod::Other},
      {"bought after indexation ended, held a year: discount",
       asset(D(1, 7, 2000), D(15, 7, 2001), 20000, {12000, 400, 0, 0, 0}), 12400, 12400, 0, 7600, 0, 0,
       CgtMethod::Discount},
      {"both methods, half the discount gain is smaller",
       // 10200 x 1.223 = 12474.6
       asset(D(15, 3, 1990), D(1, 10, 2001), 30000, {10000, 200, 0, 0, 0}), 10200, 12474, 17526, 19800, 0, 0,
       CgtMethod::Discount},
      {"both methods, indexation is smaller",
       asset(D(15, 3, 1990), D(1, 10, 2001), 13000, {10000, 0, 0, 0, 0}), 10000, 12230, 770, 3000, 0, 0,
       CgtMethod::Indexation},
      {"works indexed from when they were spent, owning costs never",
       // 10000 x 1.223 + 1000 x 1.076 + 500
       asset(D(15, 3, 1990), D(1, 10, 2001), 20000, {10000, 0, 500, 1000, 0}, 451, D(15, 3, 1995)), 11500,
       13806, 6194, 8500, 0, 0, CgtMethod::Discount},
      {"a loss leaves the owning costs out",
       asset(D(1, 7, 2000), D(1, 8, 2001), 8000, {10000, 300, 200, 0, 0}), 10500, 10500, 0, 0, 0, 2300,
       CgtMethod::Discount},
      {"between the reduced cost base and the cost base: neither",
       asset(D(1, 7, 2000), D(1, 8, 2001), 10200, {10000, 0, 500, 0, 0}), 10500, 10500, 0, 0, 0, 0,
       CgtMethod::Discount},
      {"personal use asset: no loss",
       asset(D(1, 7, 2000), D(1, 8, 2001), 9000, {12000, 0, 0, 0, 0}, kPersonalUse), 12000, 12000, 0, 0, 0, 0,
       CgtMethod::Discount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CgtAssetFigures f = WorkAsset(c.asset);
    EXPECT_EQ(f.costBase, c.costBase);
    EXPECT_EQ(f.indexedCostBase, c.indexedCostBase);
    EXPECT_EQ(f.indexationGain, c.indexationGain);
    EXPECT_EQ(f.discountGain, c.discountGain);
    EXPECT_EQ(f.otherGain, c.otherGain);
    EXPECT_EQ(f.loss, c.loss);
    EXPECT_EQ(f.Default(), c.method);
  }
}

TEST(CapitalGains, AssetsOutsideTheTaxMakeNothing) {
  struct Case {
    const char* name;
    int kind;
    Date bought;
    long double cost;
  };
  const Case cases[] = {
      {"acquired before 20/09/1985", 451, D(19, 9, 1985), 10000},
      {"collectable bought for $500", kCollectables, D(1, 1, 2001), 500},
      {"personal use asset bought for $10000", kPersonalUse, D(1, 1, 2001), 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CgtAsset a;
    a.kind = c.kind;
    a.acquired = c.bought;
    a.disposed = D(1, 3, 2002);
    a.proceeds = c.cost * 5;
    a.elements[0] = c.cost;
    const CgtAssetFigures f = WorkAsset(a);
    EXPECT_TRUE(f.exempt);
    EXPECT_EQ(f.Default(), CgtMethod::None);
    EXPECT_EQ(f.discountGain + f.otherGain + f.indexationGain + f.loss, 0.0L);
  }
}

TEST(CapitalGains, LossesAppliedInTheLawsOrder) {
  struct Case {
    const char* name;
    CgtGainRows gains;
    CgtLosses losses;
    std::array<long double, 3> currentApplied, priorApplied, afterLosses, net;
    long double discount, collectablesCarried, otherCarried;
  };
  auto row = [](int r, int column, long double amount, CgtGainRows g = {}) {
    g[static_cast<size_t>(r)][static_cast<size_t>(column)] += amount;
    return g;
  };
  const Case cases[] = {
      {"a discount gain after losses: the loss takes the undiscounted gain first",
       row(0, 1, 10000, row(1, 2, 2000)), {0, 3000, 0, 0}, {0, 1000, 2000}, {}, {0, 9000, 0}, {0, 4500, 0},
       4500, 0, 0},
      {"collectable losses only against collectables",
       row(kCollectablesRow, 2, 1000, row(0, 1, 4000)), {1500, 0, 0, 1000}, {0, 0, 1000}, {0, 1000, 0},
       {0, 3000, 0}, {0, 1500, 0}, 1500, 500, 0},
      {"this year's losses before earlier years'", row(4, 2, 1000), {0, 400, 0, 1000}, {0, 0, 400}, {0, 0, 600},
       {}, {}, 0, 0, 400},
      {"losses above the gains are carried forward", row(0, 0, 2000), {0, 500, 0, 5000}, {500, 0, 0},
       {1500, 0, 0}, {}, {}, 0, 0, 3500},
      {"an odd discount gain: the discount drops the half dollar", row(0, 1, 999), {}, {}, {}, {0, 999, 0},
       {0, 500, 0}, 499, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CgtSchedule s = ApplyCapitalLosses(c.gains, c.losses);
    EXPECT_EQ(s.currentApplied, c.currentApplied);
    EXPECT_EQ(s.priorApplied, c.priorApplied);
    EXPECT_EQ(s.afterLosses, c.afterLosses);
    EXPECT_EQ(s.net, c.net);
    EXPECT_EQ(s.discount, c.discount);
    EXPECT_EQ(s.collectableLossesCarried, c.collectablesCarried);
    EXPECT_EQ(s.otherLossesCarried, c.otherCarried);
  }
}

// A return worked out by the recalculation, as the calculator leaves it.
class CapitalGainsReturn : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    DeclareFieldTypes();
    SetFieldVal(fields::kCapitalGainsOption, 3);
  }
  static void Asset(int kind, const char* name, const char* bought, const char* sold, long double proceeds,
                    long double cost, long double incidental = 0) {
    WipeScratchTags();
    SetFieldStr(kAssetName, name);
    SetFieldStr(kAcquired, bought);
    SetFieldStr(kDisposed, sold);
    SetFieldVal(kProceeds, proceeds);
    SetFieldVal(kElement1, cost);
    if (incidental > 0) SetFieldVal(kElement2, incidental);
    StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  }
  static void PriorLosses(long double collectables, long double other) {
    WipeScratchTags();
    SetFieldVal(kPriorCollectableLosses, collectables);
    SetFieldVal(kPriorOtherLosses, other);
    StoreWorksheet(kScheduleKind, 1);
  }
  static long double Schedule(int tag) {
    PeekWorksheet(kScheduleKind, 1);
    const long double value = GetFieldVal(tag, true);
    WipeScratchTags();
    return value;
  }
};

TEST_F(CapitalGainsReturn, TwoShareSalesATrustDistributionAndEarlierLosses) {
  Asset(451, "Held over a year", "01/02/2001", "01/05/2002", 8000, 5000, 50);
  Asset(451, "Held five months", "01/11/2001", "01/03/2002", 3500, 3000, 30);
  SetFieldLst(kDistributionList, {"Growth Fund", "", "1000", ""});
  PriorLosses(0, 300);
  RecalculateTotals();

  // Gains 2950 (discount) and 470 (other) on shares, 1000 (discount) from the
  // trust; the 300 of losses takes the other gain first.
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 4420.0L);
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 2145.0L);  // (3950 - 1975) + 170
  EXPECT_TRUE(FieldEmpty(fields::kCapitalLossesCarriedForward));
  EXPECT_TRUE(FieldChecked(fields::kCapitalGainsAsked));
  const std::pair<int, long double> parts[] = {
      {712, 2950}, {713, 470}, {718, 1000}, {745, 300},  {1105, 0},   {1106, 3950}, {1107, 170},
      {1114, 1975}, {1126, 1975}, {1128, 0}, {1129, 1975}, {1130, 170}, {1102, 300},
  };
  for (const auto& [tag, value] : parts) EXPECT_EQ(Schedule(tag), value) << "field " << tag;
  // Each worksheet keeps its own figures.
  PeekWorksheet(451, 2);
  EXPECT_EQ(GetFieldVal(kOtherGain), 470.0L);
  EXPECT_EQ(GetFieldStr(kMethodUsed), "Other");
  WipeScratchTags();
}

TEST_F(CapitalGainsReturn, TheChoiceTableKeepsTheUsersMethod) {
  Asset(451, "Old shares", "15/03/1990", "01/10/2001", 13000, 10000);
  RecalculateTotals();
  ASSERT_NE(GetFieldLst(kChoiceList), nullptr);
  EXPECT_EQ(*GetFieldLst(kChoiceList), (TextList{"Old shares", "770", "3000", "I", "451/1"}));
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 770.0L);

  TextList chosen = *GetFieldLst(kChoiceList);
  chosen[3] = "D";
  SetFieldLst(kChoiceList, chosen);
  RecalculateTotals();
  EXPECT_EQ((*GetFieldLst(kChoiceList))[3], "D");
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 1500.0L) << "half of the 3000";
}

TEST_F(CapitalGainsReturn, LossesOnlyCarryForwardAndTheirOwnAmountsStayWithTheUser) {
  Asset(454, "Land", "01/07/2000", "01/08/2001", 50000, 60000);
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(fields::kCurrentYearCapitalGains));
  EXPECT_TRUE(FieldEmpty(fields::kNetCapitalGain));
  EXPECT_EQ(GetFieldVal(fields::kCapitalLossesCarriedForward), 10000.0L);
  EXPECT_EQ(Schedule(736), 10000.0L);
  EXPECT_EQ(Schedule(1133), 10000.0L);

  // Amounts typed by a user who did not use the calculator are theirs.
  SetFieldVal(fields::kCapitalGainsOption, 2);
  SetFieldVal(fields::kNetCapitalGain, 123);
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 123.0L);
}

TEST_F(CapitalGainsReturn, GainsThatLossesTakeEntirelyLeaveAGivenZero) {
  Asset(451, "Shares", "01/07/2000", "01/08/2001", 2000, 1000);
  PriorLosses(0, 5000);
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 1000.0L);
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), kZeroMarker);
  EXPECT_EQ(GetFieldVal(fields::kCapitalLossesCarriedForward), 4000.0L);
}

}  // namespace
}  // namespace qelt
