// The capital gains working, each figure worked by hand.

#include "calc/CapitalGains.h"

#include <gtest/gtest.h>

#include <functional>

#include "calc/DerivedTotals.h"
#include "check/Validation.h"
#include "print/FieldTypes.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

using namespace cgt;

// The arguments come day, month, year, as the dates are written in the tests, but Date is built
// year first, so this reorders them; writing `{d, m, y}` directly would give wrong dates without
// any error.
Date D(int day, int month, int year) { return {year, month, day}; }

// The expected factors match the index of the September 1999 quarter over that of the quarter the
// money was spent in, rounded to three decimals: 123.4 / 100.9 = 1.22299 gives 1.223. Spending in
// or after that quarter, or in a quarter with no index number, gives exactly 1.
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
    // EXPECT_EQ compares long doubles exactly, so the factor must come back already rounded to
    // three decimals, not merely close to it.
    EXPECT_EQ(IndexationFactorFor(c.spent), c.factor);
  }
}

// Neither the day bought nor the day sold counts, so a sale on the same date a year later is not
// enough; it takes the next day. Bought on 29 February 2000, 28 February 2001 still falls short
// and 1 March 2001 passes.
TEST(CapitalGains, TwelveMonthsLeaveOutTheDaysOfBuyingAndSelling) {
  EXPECT_FALSE(HeldTwelveMonths(D(1, 7, 2000), D(1, 7, 2001)));
  EXPECT_TRUE(HeldTwelveMonths(D(1, 7, 2000), D(2, 7, 2001)));
  EXPECT_FALSE(HeldTwelveMonths(D(29, 2, 2000), D(28, 2, 2001)));
  EXPECT_TRUE(HeldTwelveMonths(D(29, 2, 2000), D(1, 3, 2001)));
}

// Each case names the figures WorkAsset must produce and the method Default picks from them. In
// the indexation case, 10000 x 1.223 = 12230, so the indexation gain is 13000 - 12230 = 770. Half
// the 3000 discount gain is 1500, which is larger, so indexation wins.
TEST(CapitalGains, EachMethodWorkedOut) {
  struct Case {
    const char* name;
    CgtAsset asset;
    long double costBase, indexedCostBase, indexationGain, discountGain, otherGain, loss;
    CgtMethod method;
  };
  // A five-element cost array. The cases show the first two elements and the fourth adding into
  // the cost base. The third adds to the cost base but not to the reduced cost base used for a
  // loss, and is never indexed. The fourth is indexed from worksDate. kind defaults to 451.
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
  // In the works case, the cost base is 10000 + 500 + 1000 = 11500. The indexed cost base is 10000
  // x 1.223 + 1000 x 1.076 + 500 = 13806. The fractions are dropped, as with 12474.6 becoming
  // 12474.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CgtAssetFigures f = WorkAsset(c.asset);
    EXPECT_EQ(f.costBase, c.costBase);
    EXPECT_EQ(f.indexedCostBase, c.indexedCostBase);
    EXPECT_EQ(f.indexationGain, c.indexationGain);
    EXPECT_EQ(f.discountGain, c.discountGain);
    EXPECT_EQ(f.otherGain, c.otherGain);
    EXPECT_EQ(f.loss, c.loss);
    // Default still returns Discount for an asset with a loss or no gain once it is held twelve
    // months after indexation ended. It returns None only for exempt assets, as the next test
    // expects.
    EXPECT_EQ(f.Default(), c.method);
  }
}

// Each asset here is left out of the tax by its purchase date or by its kind and cost.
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
    // The proceeds are five times the cost, so a gain would certainly appear if the exemption were
    // missed.
    a.proceeds = c.cost * 5;
    a.elements[0] = c.cost;
    const CgtAssetFigures f = WorkAsset(a);
    EXPECT_TRUE(f.exempt);
    EXPECT_EQ(f.Default(), CgtMethod::None);
    // Every figure that could reach the schedule must be zero, not just the default method.
    EXPECT_EQ(f.discountGain + f.otherGain + f.indexationGain + f.loss, 0.0L);
  }
}

// CgtGainRows is indexed by row, then by column. The cases show column 1 holding discount gains,
// column 2 gains from the other method and column 0 indexation gains. In CgtLosses, the second
// entry is this year's losses, the fourth is earlier years' losses and the first is this year's
// collectable losses. The expected figures show losses taking column 2 first, then column 1. Only
// what is left of column 1 is halved.
TEST(CapitalGains, LossesAppliedInTheLawsOrder) {
  struct Case {
    const char* name;
    CgtGainRows gains;
    CgtLosses losses;
    std::array<long double, 3> currentApplied, priorApplied, afterLosses, net;
    long double discount, collectablesCarried, otherCarried;
  };
  // Adds the amount into one cell of a copy of `g`. Nesting calls builds a table with several
  // filled cells, such as row 0 column 1 plus row 1 column 2.
  auto row = [](int r, int column, long double amount, CgtGainRows g = {}) {
    g[static_cast<size_t>(r)][static_cast<size_t>(column)] += amount;
    return g;
  };
  const Case cases[] = {
      {"a discount gain after losses: the loss takes the undiscounted gain first",
       row(0, 1, 10000, row(1, 2, 2000)),
       {0, 3000, 0, 0},
       {0, 1000, 2000},
       {},
       {0, 9000, 0},
       {0, 4500, 0},
       4500,
       0,
       0},
      {"collectable losses only against collectables, netted in their own row",
       row(kCollectablesRow, 2, 1000, row(0, 1, 4000)),
       {1500, 0, 0, 1000},
       {},
       {0, 1000, 0},
       {0, 3000, 0},
       {0, 1500, 0},
       1500,
       500,
       0},
      {"this year's losses before earlier years'",
       row(4, 2, 1000),
       {0, 400, 0, 1000},
       {0, 0, 400},
       {0, 0, 600},
       {},
       {},
       0,
       0,
       400},
      {"losses above the gains are carried forward",
       row(0, 0, 2000),
       {0, 500, 0, 5000},
       {500, 0, 0},
       {1500, 0, 0},
       {},
       {},
       0,
       0,
       3500},
      {"an odd discount gain: the discount drops the half dollar",
       row(0, 1, 999),
       {},
       {},
       {},
       {0, 999, 0},
       {0, 500, 0},
       499,
       0,
       0},
  };
  // The first case traces as follows. The 3000 loss takes the 2000 other gain, then 1000 of the
  // 10000 discount gain. That leaves 9000, and a discount of 4500 gives a net of 4500. Collectable
  // losses are netted in their own row, so they appear in neither applied array.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CgtSchedule s = ApplyCapitalLosses(c.gains, c.losses);
    EXPECT_EQ(s.currentApplied, c.currentApplied);
    EXPECT_EQ(s.priorApplied, c.priorApplied);
    EXPECT_EQ(s.afterLosses, c.afterLosses);
    EXPECT_EQ(s.net, c.net);
    // An odd discount gain of 999 gets a discount of 499, half rounded down. The net keeps the
    // extra half dollar: 999 - 499 = 500.
    EXPECT_EQ(s.discount, c.discount);
    EXPECT_EQ(s.collectableLossesCarried, c.collectablesCarried);
    // Collectable losses carried forward mean they exceeded the collectable gains. The
    // collectables row must therefore be fully used up.
    if (s.collectableLossesCarried > 0) {
      EXPECT_EQ(s.gains[kCollectablesRow], (std::array<long double, 3>{})) << "no collectable gain is left";
    }
    EXPECT_EQ(s.otherLossesCarried, c.otherCarried);
  }
}

// Shares follow the weights, and the expected results always add up to the amount exactly. 100
// split three equal ways gives 33, 33, 34, with the leftover dollar on the last share. When every
// weight is zero the amount is split evenly: 11 gives 5 and 6.
TEST(CapitalGains, SharesAddUpToTheAmount) {
  struct Case {
    long double amount;
    std::vector<long double> weights, shares;
  };
  const Case cases[] = {
      {100, {1, 1, 1}, {33, 33, 34}},
      {45000, {1000, 500, 0}, {30000, 15000, 0}},
      {11, {0, 0}, {5, 6}},  // no weights: equal shares
      {7, {2.5L, 2.5L}, {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights));
    EXPECT_EQ(ShareOut(c.amount, c.weights), c.shares);
  }
}

// The proceeds and the 45 of selling costs are shared by units: 15000 and 15 for each parcel. The
// first parcel's cost base is therefore 5000 + 15 = 5015. Each parcel is then worked as its own
// asset, with its own date for the twelve months and for indexation.
TEST(CapitalGains, EachParcelHasItsOwnTwelveMonthsAndIndexation) {
  CgtAsset shares;
  shares.disposed = D(1, 10, 2001);
  shares.proceeds = 45000;
  shares.elements = {0, 45, 0, 0, 0};  // selling costs, shared by units
  const std::vector<CgtParcel> parcels = {
      {D(15, 3, 1990), 1000, 5000},
      {D(15, 3, 1995), 1000, 13100},
      {D(1, 6, 2001), 1000, 14000},
  };
  struct Expected {
    long double proceeds, costBase, indexedCostBase, indexationGain, discountGain, otherGain;
    CgtMethod method;
  };
  const Expected expected[] = {
      // 5015 x 1.223 = 6133.3: half the discount gain (4992.5) is smaller
      {15000, 5015, 6133, 8867, 9985, 0, CgtMethod::Discount},
      // 13115 x 1.076 = 14111.7: the indexation gain is smaller than 942.5
      {15000, 13115, 14111, 889, 1885, 0, CgtMethod::Indexation},
      // bought four months before the sale
      {15000, 14015, 14015, 0, 0, 985, CgtMethod::Other},
  };
  // The first parcel traces as follows. 5015 x 1.223 = 6133.3 becomes 6133, so the indexation gain
  // is 15000 - 6133 = 8867. Half the 9985 discount gain is 4992.5, which is smaller, so the
  // discount method is used. For the second parcel, 942.5 exceeds 889, so indexation is used.
  const std::vector<CgtParcelFigures> worked = WorkParcels(shares, parcels);
  ASSERT_EQ(worked.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const Expected& e = expected[i];
    const CgtAssetFigures& f = worked[i].figures;
    EXPECT_EQ(worked[i].asset.proceeds, e.proceeds);
    EXPECT_EQ(f.costBase, e.costBase);
    EXPECT_EQ(f.indexedCostBase, e.indexedCostBase);
    EXPECT_EQ(f.indexationGain, e.indexationGain);
    EXPECT_EQ(f.discountGain, e.discountGain);
    EXPECT_EQ(f.otherGain, e.otherGain);
    EXPECT_EQ(f.Default(), e.method);
  }

  // Without units the proceeds are shared by what each parcel cost.
  const std::vector<CgtParcelFigures> byCost =
      WorkParcels(shares, {{D(1, 7, 2000), 0, 1000}, {D(1, 8, 2000), 0, 3000}});
  // Both parcels have zero units, so the 45000 is split 1000 : 3000 by cost, giving 11250 and
  // 33750.
  EXPECT_EQ(byCost[0].asset.proceeds, 11250.0L);
  EXPECT_EQ(byCost[1].asset.proceeds, 33750.0L);
}

// The third argument carries the active-asset gains, the retirement exemption asked for and the
// rollover asked for. The cases show the order. Losses go first, against gains from other assets
// before active ones. Then the discount is applied, then the active asset reduction of half what
// is left, then the retirement exemption, then the rollover.
TEST(CapitalGains, SmallBusinessConcessionsAfterTheLossesAndTheDiscount) {
  struct Case {
    const char* name;
    CgtGainRows gains, active;
    long double losses, retirement, rollover;
    std::array<long double, 3> currentApplied, afterLosses, activeAfterLosses;
    long double discount, activeDiscount;
    std::array<long double, 3> reduction, retirementUsed, rolloverUsed, net;
  };
  auto row = [](int r, int column, long double amount, CgtGainRows g = {}) {
    g[static_cast<size_t>(r)][static_cast<size_t>(column)] += amount;
    return g;
  };
  const Case cases[] = {
      {"an active asset's discount gain: the discount, half of the rest, then the exemption",
       row(5, 1, 40000),
       row(5, 1, 40000),
       0,
       5000,
       0,
       {},
       {},
       {0, 40000, 0},
       0,
       20000,
       {0, 10000, 0},
       {0, 5000, 0},
       {},
       {0, 5000, 0}},
      {"losses go against other assets' gains first; the rollover no more than is left",
       row(0, 1, 6000, row(5, 2, 4000)),
       row(5, 2, 4000),
       7000,
       0,
       2000,
       {0, 6000, 1000},
       {},
       {0, 0, 3000},
       0,
       0,
       {0, 0, 1500},
       {},
       {0, 0, 1500},
       {}},
      {"the retirement exemption stops at its lifetime limit",
       row(5, 0, 2000000),
       row(5, 0, 2000000),
       0,
       600000,
       0,
       {},
       {},
       {2000000, 0, 0},
       0,
       0,
       {1000000, 0, 0},
       {500000, 0, 0},
       {},
       {500000, 0, 0}},
      {"each discount drops its own half dollar",
       row(0, 1, 1001, row(5, 1, 999)),
       row(5, 1, 999),
       0,
       0,
       0,
       {},
       {0, 1001, 0},
       {0, 999, 0},
       500,
       499,
       {0, 250, 0},
       {},
       {},
       {0, 751, 0}},
  };
  // The last case traces as follows. 1001 is discounted by 500 to 501. 999 is discounted by 499 to
  // 500, then reduced by 250 to 250. The net is 501 + 250 = 751, so each discount rounds its own
  // half down separately.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CgtSchedule s =
        ApplyCapitalLosses(c.gains, {0, c.losses, 0, 0}, {c.active, c.retirement, c.rollover});
    EXPECT_EQ(s.currentApplied, c.currentApplied);
    EXPECT_EQ(s.afterLosses, c.afterLosses);
    EXPECT_EQ(s.activeAfterLosses, c.activeAfterLosses);
    EXPECT_EQ(s.discount, c.discount);
    EXPECT_EQ(s.activeDiscount, c.activeDiscount);
    EXPECT_EQ(s.reduction, c.reduction);
    // In the retirement case, 600000 is asked but only 500000 is used, leaving 500000 in the net.
    // In the rollover case, 2000 is asked but only the 1500 left is used.
    EXPECT_EQ(s.retirement, c.retirementUsed);
    EXPECT_EQ(s.rollover, c.rolloverUsed);
    EXPECT_EQ(s.net, c.net);
  }
}

// A return worked out by the recalculation, as the calculator leaves it.
class CapitalGainsReturn : public test::StoreTest {
 protected:
  // SetUp runs once per test, so tests that work several returns in a loop reset these fields
  // themselves.
  void SetUp() override {
    StoreTest::SetUp();
    DeclareFieldTypes();
    SetFieldVal(fields::kCapitalGainsOption, 3);
  }
  static void Asset(int kind, const char* name, const char* bought, const char* sold, long double proceeds,
                    long double cost, long double incidental = 0) {
    // Wiping first keeps fields from the previous asset out of this one. Storing under the last
    // number plus one appends, so successive calls fill worksheets 1, 2, 3 of a kind.
    WipeScratchTags();
    SetFieldStr(kAssetName, name);
    SetFieldStr(kAcquired, bought);
    SetFieldStr(kDisposed, sold);
    SetFieldVal(kProceeds, proceeds);
    SetFieldVal(kElement1, cost);
    // Incidental costs are set only when positive, so a zero leaves the field empty rather than
    // holding a given zero.
    if (incidental > 0) SetFieldVal(kElement2, incidental);
    StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  }
  // An asset bought in parcels: acquired, units, cost of each.
  static void Parcelled(int kind, const char* name, const char* sold, long double proceeds,
                        TextList parcels) {
    // The parcel entries are a flat list in threes: acquired date, units, cost.
    WipeScratchTags();
    SetFieldStr(kAssetName, name);
    SetFieldStr(kDisposed, sold);
    SetFieldVal(kProceeds, proceeds);
    SetFieldChecked(kInParcels);
    SetFieldLst(kParcelEntries, std::move(parcels));
    StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  }
  // Marks the last asset of a business as an active asset of a small business.
  static void Active() {
    // Loads the most recent business-assets worksheet, ticks it and stores it back under the same
    // number. It must therefore follow the Asset call for that business asset.
    const int n = LastWorksheetNumber(kBusinessAssets);
    PeekWorksheet(kBusinessAssets, n);
    SetFieldChecked(kActiveAsset);
    StoreWorksheet(kBusinessAssets, n);
  }
  // Answers kept with the schedule, beside what the calculator fills in.
  static void ScheduleAnswers(std::initializer_list<std::pair<int, long double>> answers) {
    // Peeking first keeps what the schedule worksheet already holds, such as earlier losses, and
    // only adds these answers.
    PeekWorksheet(kScheduleKind, 1);
    for (const auto& [tag, value] : answers) SetFieldVal(tag, value);
    StoreWorksheet(kScheduleKind, 1);
  }
  static void PriorLosses(long double collectables, long double other) {
    WipeScratchTags();
    SetFieldVal(kPriorCollectableLosses, collectables);
    // Only these two values are stored as schedule worksheet 1. The concessions cases call this
    // before ScheduleAnswers, whose peek then keeps them.
    SetFieldVal(kPriorOtherLosses, other);
    StoreWorksheet(kScheduleKind, 1);
  }
  static long double Schedule(int tag) {
    PeekWorksheet(kScheduleKind, 1);
    const long double value = GetFieldVal(tag, true);
    // The scratch is wiped after reading, so the schedule's fields do not stay loaded under later
    // reads.
    WipeScratchTags();
    return value;
  }
};

TEST_F(CapitalGainsReturn, TwoShareSalesATrustDistributionAndEarlierLosses) {
  // The first asset's cost is 5000 + 50, so the gain is 8000 - 5050 = 2950 by the discount method.
  // The second asset's gain is 3500 - 3030 = 470 by the other method. The trust distribution adds
  // 1000 of discount gain.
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
      {712, 2950},  {713, 470},   {718, 1000}, {745, 300},   {1105, 0},   {1106, 3950}, {1107, 170},
      {1114, 1975}, {1126, 1975}, {1128, 0},   {1129, 1975}, {1130, 170}, {1102, 300},
  };
  // Each schedule tag is read back from the stored schedule worksheet, and the failure message
  // names it.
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
  // Each choice row has six columns. The test uses them in this order: name, indexation gain,
  // discount gain, the user's pick, the worksheet reference and the method actually used.
  ASSERT_NE(GetFieldLst(kChoiceList), nullptr);
  // No choice made: the method worked out is shown beside a choice left blank.
  EXPECT_EQ(*GetFieldLst(kChoiceList), (TextList{"Old shares", "770", "3000", "", "451/1", "I"}));
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 770.0L);

  TextList chosen = *GetFieldLst(kChoiceList);
  chosen[kChoicePicked] = "D";
  SetFieldLst(kChoiceList, chosen);
  RecalculateTotals();
  // A pick of D is kept, and it changes the net to half the 3000 discount gain.
  EXPECT_EQ(*GetFieldLst(kChoiceList), (TextList{"Old shares", "770", "3000", "D", "451/1", "D"}));
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 1500.0L) << "half of the 3000";

  // The choice taken back: the calculator's method again.
  chosen[kChoicePicked] = "";
  SetFieldLst(kChoiceList, chosen);
  RecalculateTotals();
  // Clearing the pick returns the used column to the method the calculator works out.
  EXPECT_EQ(*GetFieldLst(kChoiceList), (TextList{"Old shares", "770", "3000", "", "451/1", "I"}));
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 770.0L);
}

TEST_F(CapitalGainsReturn, AMethodNeverChosenFollowsTheFiguresAsTheyChange) {
  Asset(451, "Old shares", "15/03/1990", "01/10/2001", 13000, 10000);
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 770.0L) << "indexation leaves the smaller gain";
  // Sold for more, the discount leaves the smaller gain: half of 20000
  // against 30000 less the indexed cost base of 12230.
  PeekWorksheet(451, 1);
  SetFieldVal(kProceeds, 30000);
  StoreWorksheet(451, 1);
  RecalculateTotals();
  // 30000 - 12230 leaves an indexation gain of 17770. Half the 20000 discount gain is 10000, so D
  // is now used. The pick stays blank because the user never chose.
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 10000.0L);
  EXPECT_EQ((*GetFieldLst(kChoiceList))[kChoicePicked], "");
  EXPECT_EQ((*GetFieldLst(kChoiceList))[kChoiceUsed], "D");
}

TEST_F(CapitalGainsReturn, AChoiceSavedInTheFiveColumnTableIsStillTheUsers) {
  Asset(451, "Old shares", "15/03/1990", "01/10/2001", 13000, 10000);
  // A saved row with only five columns still has its pick honoured, and the sixth column is added
  // on recalculation.
  SetFieldLst(kChoiceList, TextList{"Old shares", "770", "3000", "D", "451/1"});
  RecalculateTotals();
  EXPECT_EQ(*GetFieldLst(kChoiceList), (TextList{"Old shares", "770", "3000", "D", "451/1", "D"}));
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 1500.0L);
}

TEST_F(CapitalGainsReturn, LossesOnlyCarryForwardAndTheirOwnAmountsStayWithTheUser) {
  Asset(454, "Land", "01/07/2000", "01/08/2001", 50000, 60000);
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(fields::kCurrentYearCapitalGains));
  EXPECT_TRUE(FieldEmpty(fields::kNetCapitalGain));
  // A loss of 60000 - 50000 = 10000 leaves the gains fields empty rather than zero. The whole
  // 10000 is carried forward.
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
  // Gains of 1000 against 5000 of earlier losses leave a net of kZeroMarker, a zero that was
  // given, not an empty field. The remaining 4000 is carried forward.
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), kZeroMarker);
  EXPECT_EQ(GetFieldVal(fields::kCapitalLossesCarriedForward), 4000.0L);
}

TEST_F(CapitalGainsReturn, AParcelledAssetPrintsEachParcelAndShowsTheirTotals) {
  // 201 units sold for 5000: 2500 each. The first parcel, held over a year,
  // makes a discount gain of 1500; the second, held nine months, a loss of 500.
  // Units as the table keeps them print with the decimals they need.
  Parcelled(452, "Growth Trust units", "01/03/2002", 5000,
            {"01/07/2000", "100.5000", "1000", "01/06/2001", "100.5000", "3000"});
  RecalculateTotals();
  PeekWorksheet(452, 1);
  ASSERT_NE(GetFieldLst(kParcels), nullptr);
  // Each printed parcel has six columns: date, units, cost, a blank, share of proceeds, and gain
  // or loss. A loss is printed as negative. Units stored as "100.5000" print as "100.5".
  EXPECT_EQ(*GetFieldLst(kParcels), (TextList{"01/07/2000", "100.5", "1000", "", "2500", "1500",  //
                                              "01/06/2001", "100.5", "3000", "", "2500", "-500"}));
  EXPECT_EQ(GetFieldStr(kAcquired), "01/07/2000") << "the first parcel's date";
  EXPECT_EQ(GetFieldVal(kElement1), 4000.0L) << "the parcels' costs";
  EXPECT_EQ(GetFieldVal(kCostBase), 4000.0L);
  EXPECT_EQ(GetFieldVal(kDiscountGain), 1500.0L);
  EXPECT_EQ(GetFieldVal(kCapitalLoss), 500.0L);
  EXPECT_EQ(GetFieldStr(kMethodUsed), "Discount");
  WipeScratchTags();
  // The loss takes the discount gain, half of the rest is taxed.
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 1500.0L);
  // The 500 loss takes 500 of the 1500 discount gain. Half of the remaining 1000 gives a net of
  // 500.
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 500.0L);

  // Unticked, the parcels are kept but the asset is worked out as one.
  PeekWorksheet(452, 1);
  SetFieldUnchecked(kInParcels);
  SetFieldStr(kAcquired, "01/01/2002");
  StoreWorksheet(452, 1);
  RecalculateTotals();
  PeekWorksheet(452, 1);
  // With parcels unticked, the printed parcel table is dropped but the entries stay. The asset is
  // worked as one: acquired 01/01/2002 at cost 4000, held two months, giving 5000 - 4000 = 1000 by
  // the other method.
  EXPECT_EQ(GetFieldLst(kParcels), nullptr);
  EXPECT_NE(GetFieldLst(kParcelEntries), nullptr);
  EXPECT_EQ(GetFieldVal(kOtherGain), 1000.0L);
  WipeScratchTags();
}

TEST_F(CapitalGainsReturn, EachParcelWithAChoiceHasItsOwnRowInTheChoiceTable) {
  Parcelled(451, "Bank shares", "01/10/2001", 45000,
            {"15/03/1990", "1000", "5000", "15/03/1995", "1000", "13100", "01/06/2001", "1000", "14000"});
  RecalculateTotals();
  ASSERT_NE(GetFieldLst(kChoiceList), nullptr);
  // 5000 x 1.223 = 6115 and 13100 x 1.076 = 14095.6; the third parcel makes 1000 held under a year.
  EXPECT_EQ(*GetFieldLst(kChoiceList),
            (TextList{"Bank shares, 15/03/1990", "8885", "10000", "", "451/1/1", "D",  //
                      "Bank shares, 15/03/1995", "905", "1900", "", "451/1/2", "I"}));
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 6905.0L) << "5000 + 905 + 1000";
  PeekWorksheet(451, 1);
  EXPECT_EQ(GetFieldStr(kMethodUsed), "Indexation, Discount and Other");
  WipeScratchTags();

  TextList chosen = *GetFieldLst(kChoiceList);
  // Row two starts at kChoiceColumns, so this sets the second row's pick.
  chosen[kChoiceColumns + kChoicePicked] = "D";  // the second parcel by the discount method instead
  SetFieldLst(kChoiceList, chosen);
  RecalculateTotals();
  // The second parcel by the discount method gives half of 1900, which is 950. Adding 5000 and
  // 1000 gives 6950.
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 6950.0L) << "half of 11900, and 1000";
}

TEST_F(CapitalGainsReturn, AnActiveAssetsGainGoesToTheConcessionsRowOfTheSchedule) {
  Asset(kBusinessAssets, "Goodwill", "01/07/1999", "01/03/2002", 100000, 20000);
  Active();
  Asset(451, "Shares", "01/07/2000", "01/08/2001", 9000, 5000);
  SetFieldLst(kEventList, {"Forfeited deposit", "", "1000"});
  ScheduleAnswers({{kRetirementExemption, 10000}, {kRollover, 5000}});
  RecalculateTotals();
  // The 1000 loss takes the shares' discount gain first: 3000 left, 1500 after
  // the discount. Goodwill: 80000 by discount, 40000 after it, 20000 after the
  // active asset reduction, 5000 after the exemption and the rollover.
  const std::pair<int, long double> parts[] = {
      {712, 4000},   {727, 80000},  {1106, 3000}, {1109, 80000}, {1114, 1500}, {1115, 40000},
      {1117, 20000}, {1120, 10000}, {1123, 5000}, {1126, 76500}, {1129, 6500},
  };
  for (const auto& [tag, value] : parts) EXPECT_EQ(Schedule(tag), value) << "field " << tag;
  EXPECT_EQ(GetFieldVal(fields::kNetCapitalGain), 6500.0L);
  // The 84000 is the 80000 from goodwill plus the shares' 4000 before losses.
  EXPECT_EQ(GetFieldVal(fields::kCurrentYearCapitalGains), 84000.0L);
}

// Whatever the calculator fills in, the schedule's own rules accept.
TEST_F(CapitalGainsReturn, TheScheduleItFillsPassesTheSchedulesRules) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const Case cases[] = {
      {"shares, a trust distribution and earlier losses",
       [] {
         Asset(451, "Held over a year", "01/02/2001", "01/05/2002", 8000, 5000, 50);
         Asset(451, "Held five months", "01/11/2001", "01/03/2002", 3500, 3000, 30);
         SetFieldLst(kDistributionList, {"Growth Fund", "200", "1000", "50"});
         PriorLosses(0, 300);
       }},
      {"collectable losses left over beside other gains",
       [] {
         Asset(kCollectables, "Painting", "01/07/2000", "01/08/2001", 3000, 2000);
         Asset(kCollectables, "Vase", "01/07/2000", "01/08/2001", 1000, 4000);
         Asset(456, "Boat shed", "01/09/2001", "01/03/2002", 9000, 5000);
       }},
      {"indexation chosen, an event's loss and earlier losses carried on",
       [] {
         Asset(454, "Old block", "15/03/1990", "01/10/2001", 13000, 10000);
         SetFieldLst(kEventList, {"Forfeited deposit", "", "500"});
         PriorLosses(100, 5000);
       }},
      {"parcels of shares by each method, one with a loss",
       [] {
         Parcelled(451, "Bank shares", "01/10/2001", 40000,
                   {"15/03/1990", "1000", "5000", "15/03/1995", "1000", "13100", "01/06/2001", "1000",
                    "14000", "01/07/2001", "1000", "16000"});
       }},
      {"active assets by each method with the concessions, beside other gains and losses",
       [] {
         Asset(kBusinessAssets, "Goodwill", "01/07/1999", "01/03/2002", 100001, 20000);
         Active();
         Asset(kBusinessAssets, "Premises", "15/03/1990", "01/10/2001", 300000, 100000);
         Active();
         Asset(kBusinessAssets, "Licence", "01/01/2002", "01/03/2002", 12345, 2000);
         Active();
         Asset(451, "Shares", "01/07/2000", "01/08/2001", 9001, 5000);
         SetFieldLst(kEventList, {"Forfeited deposit", "", "1000"});
         PriorLosses(0, 2500);
         ScheduleAnswers({{kRetirementExemption, 700000}, {kRollover, 33333}});
       }},
      {"gains disregarded and an earnout, with nothing else",
       [] {
         ScheduleAnswers({{1134, 5000}, {1137, 100}, {1138, kZeroMarker}});
         PeekWorksheet(kScheduleKind, 1);
         SetFieldStr(1135, "R");
         SetFieldChecked(1136);
         StoreWorksheet(kScheduleKind, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every field is cleared and the types and option are set again for each case, because SetUp
    // runs only once for the whole loop.
    ClearAllFields();
    DeclareFieldTypes();
    SetFieldVal(fields::kCapitalGainsOption, 3);
    c.prepare();
    RecalculateTotals();
    // Messages are cleared before validating, so only this case's messages count. Each one is
    // reported as a failure with its own text.
    ClearValidationMessages();
    ValidateCgtSchedule();
    for (int i = 0; i < ValidationMessageCount(); ++i) ADD_FAILURE() << ValidationMessageText(i);
    // Even the case with only answers typed into the schedule must leave the schedule field
    // filled.
    EXPECT_FALSE(FieldEmpty(fields::kCapitalGainsSchedule));
  }
}

}  // namespace
}  // namespace qelt
