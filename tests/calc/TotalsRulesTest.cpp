// The 2001-02 rules behind the derived totals, each on its own.

#include "calc/TotalsRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "store/Amounts.h"

namespace qelt {
namespace {

// Shortens the date tables; unreadable dates are written as std::nullopt directly.
std::optional<Date> D(const char* text) { return ParseDate(text); }

TEST(DependantOffsetTest, FullYearPartYearAndIncomeTest) {
  struct Case {
    const char* name;
    DependantScale scale;
    long double days, income, expected;
  };
  // Spouse scale: the full year is 1437, less Trunc((income − 282) / 4). Take 285: 3 / 4 truncates
  // to 0, so nothing is taken. Take 6030: 5748 / 4 = 1437, which takes it all. Days beyond 365
  // count as 365, and part years are days × 3.94 rounded. The housekeeper-scale case passes −1 as
  // income and keeps the full amount.
  const Case cases[] = {
      {"no income", kSpouseScale, 365.0L, 0.0L, 1437.0L},
      {"income 282", kSpouseScale, 365.0L, 282.0L, 1437.0L},
      {"income 285 reduces nothing yet", kSpouseScale, 365.0L, 285.0L, 1437.0L},
      {"income 286: Trunc(4 / 4)", kSpouseScale, 365.0L, 286.0L, 1436.0L},
      {"income 1000: Trunc(718 / 4) = 179", kSpouseScale, 365.0L, 1000.0L, 1258.0L},
      {"income 6029 leaves a dollar", kSpouseScale, 365.0L, 6029.0L, 1.0L},
      {"income 6030 leaves nothing", kSpouseScale, 365.0L, 6030.0L, 0.0L},
      {"more than a year counts as a year", kSpouseScale, 400.0L, 0.0L, 1437.0L},
      // 100 x 3.94 = 394, less Trunc((500 - 282) / 4) = 54.
      {"part year", kSpouseScale, 100.0L, 500.0L, 340.0L},
      // 183 x 3.94 = 721.02, rounded.
      {"part year rounds", kSpouseScale, 183.0L, 0.0L, 721.0L},
      {"no days", kSpouseScale, 0.0L, 0.0L, 0.0L},
      {"with a dependent child", kHousekeeperWithChildScale, 365.0L, 7177.0L, 1.0L},
      {"with a dependent child, cut out", kHousekeeperWithChildScale, 365.0L, 7178.0L, 0.0L},
      {"no income test", kHousekeeperScale, 365.0L, -1.0L, 1437.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DependantOffset(c.scale, c.days, c.income), c.expected);
  }
}

TEST(DaysInYearTest, ClipsToTheIncomeYear) {
  // Days are counted with both ends included and clipped to 01/07/2001 to 30/06/2002. A missing
  // start or end is replaced by the year's bound, so 01/06/2002 to the end is 30 days. A range
  // outside the year, or one ending before it starts, gives 0.
  EXPECT_EQ(DaysInYear(D("01/07/2001"), D("30/06/2002")), 365.0L);
  EXPECT_EQ(DaysInYear(D("01/01/1990"), D("31/12/2005")), 365.0L);
  EXPECT_EQ(DaysInYear(D("01/01/2002"), D("31/01/2002")), 31.0L);
  // An unreadable date falls back to the year's start or end.
  EXPECT_EQ(DaysInYear(std::nullopt, D("31/07/2001")), 31.0L);
  EXPECT_EQ(DaysInYear(D("01/06/2002"), std::nullopt), 30.0L);
  EXPECT_EQ(DaysInYear(D("01/07/2002"), D("01/08/2002")), 0.0L);
  EXPECT_EQ(DaysInYear(D("01/03/2002"), D("01/02/2002")), 0.0L);
}

TEST(ZoneOffsetTest, ZonesDaysAndOverseasForces) {
  struct Case {
    const char* name;
    ZoneDays days;
    long double reduction, overseasA, overseasB, relevant;
    long double zone, overseas, offset;
  };
  // Zone A pays 338 from 183 days on; fewer days pro-rate and round up, so 100 days gives 185.
  // Zone B for the whole year is 57. A reduction is subtracted and stops at 0. Overseas forces
  // days are pro-rated the same way, but zone plus overseas is capped at 338.
  const Case cases[] = {
      {"200 days in zone A", {0, 200, 0}, 0, 0, 0, 0, 338, 0, 338},
      // Round-up(338 x 100 / 183) = Round-up(184.70).
      {"100 days in zone A", {0, 100, 0}, 0, 0, 0, 0, 185, 0, 185},
      {"zone B all year", {0, 0, 365}, 0, 0, 0, 0, 57, 0, 57},
      // 1173 + 50% of 1437.
      {"special area with a spouse", {183, 0, 0}, 0, 0, 0, 1437, 1891.5L + 0.5L, 0, 1892},
      // Zone A with R = 1000: 838; zone B 57 + 200 = 257. Special days first,
      // then A: 100 x 1673 / 183 + 83 x 838 / 183 = 914.21 + 380.08 = 1294.28.
      {"part year over three zones", {100, 100, 50}, 0, 0, 0, 1000, 1295, 0, 1295},
      {"reduction", {0, 200, 0}, 100, 0, 0, 0, 238, 0, 238},
      {"reduction beyond the amount", {0, 200, 0}, 500, 0, 0, 0, 0, 0, 0},
      // Overseas forces 100 days: 185; with 100 days in zone A the sum is capped at 338.
      {"overseas forces and zone", {0, 100, 0}, 0, 100, 0, 0, 185, 185, 338},
      {"overseas forces only", {0, 0, 0}, 0, 183, 0, 0, 0, 338, 338},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ZoneResult r = ZoneOffsetAmounts(c.days, c.reduction, c.overseasA, c.overseasB, c.relevant);
    // The results carry fractions, such as 1891.5 + 0.5 in the spouse case, so they are compared
    // with a tolerance.
    EXPECT_NEAR(static_cast<double>(r.zone), static_cast<double>(c.zone), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.overseasA), static_cast<double>(c.overseas), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.offset), static_cast<double>(c.offset), 1e-9);
  }
}

TEST(ZoneOffsetTest, NotionalDependantAmount) {
  EXPECT_EQ(NotionalDependantAmount(0.0L, 0), 0.0L);
  EXPECT_EQ(NotionalDependantAmount(1437.0L, 0), 1437.0L);
  EXPECT_EQ(NotionalDependantAmount(0.0L, 1), 376.0L);
  // Each call adds 376 for the first child and 282 for each child after it: 1000 with 3 children
  // is 1000 + 376 + 564 = 1940.
  EXPECT_EQ(NotionalDependantAmount(1000.0L, 3), 1000.0L + 376.0L + 2.0L * 282.0L);
}

TEST(SuperContributionsOffsetTest, LimitShadesOutAboveTheThreshold) {
  struct Case {
    long double contributions, income, expected;
  };
  // The offset is 10 % of the contributions, up to a limit of 1000 less Trunc((income − 27000) /
  // 4). At 27003 the limit stays 1000; at 27004 it drops to 999, giving 99.9. At 29000 the limit
  // is 500; at 31000 it reaches 0.
  const Case cases[] = {
      {800, 20000, 80},   {1500, 27000, 100},
      {1500, 27003, 100}, {1500, 27004, 99.9L},  // the limit drops to 999
      {1500, 29000, 50},                         // 1000 - 500
      {300, 29000, 30},   {1500, 30999, 0.1L},
      {1500, 31000, 0},   {0, 10000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    EXPECT_NEAR(static_cast<double>(SuperContributionsOffset(c.contributions, c.income)),
                static_cast<double>(c.expected), 1e-9);
  }
}

TEST(SurchargeTest, Thresholds) {
  // With false the threshold is 50000 however many children there are. With true it is 100000,
  // plus 1500 for each child after the first: 3 children give 103000.
  EXPECT_EQ(SurchargeThreshold(false, 0), 50000.0L);
  EXPECT_EQ(SurchargeThreshold(false, 2), 50000.0L);
  EXPECT_EQ(SurchargeThreshold(true, 0), 100000.0L);
  EXPECT_EQ(SurchargeThreshold(true, 1), 100000.0L);
  EXPECT_EQ(SurchargeThreshold(true, 3), 103000.0L);
}

TEST(SurchargeTest, DaysWithoutCoverCountEachDayOnce) {
  struct Case {
    const char* name;
    std::vector<CoverPeriod> periods;
    long double expected;
  };
  // Covered days are clipped to the year and merged, so overlaps count once and periods may come
  // in any order. A missing end runs to 30/06/2002, and a period that ends before it begins covers
  // nothing. Example: 01/07 to 30/09 covers 92 days, leaving 365 − 92 = 273.
  const Case cases[] = {
      {"no cover", {}, 365},
      {"all year", {{D("01/07/2001"), D("30/06/2002")}}, 0},
      {"July only", {{D("01/07/2001"), D("31/07/2001")}}, 334},
      {"overlapping", {{D("01/07/2001"), D("31/08/2001")}, {D("01/08/2001"), D("30/09/2001")}}, 273},
      {"one inside another", {{D("01/07/2001"), D("31/12/2001")}, {D("01/09/2001"), D("30/09/2001")}}, 181},
      {"out of order, touching",
       {{D("01/08/2001"), D("31/08/2001")}, {D("01/07/2001"), D("31/07/2001")}},
       303},
      {"outside the year", {{D("01/01/2000"), D("30/06/2001")}, {D("01/07/2002"), D("31/12/2002")}}, 365},
      {"reaching over the year's ends",
       {{D("01/01/2001"), D("31/07/2001")}, {D("01/06/2002"), std::nullopt}},
       304},
      {"ended before it began", {{D("01/03/2002"), D("01/02/2002")}}, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DaysWithoutCover(c.periods), c.expected);
  }
}

}  // namespace
}  // namespace qelt
