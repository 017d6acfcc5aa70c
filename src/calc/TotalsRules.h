#pragma once
// The 2001-02 rules behind the derived totals that the return does not spell
// out field by field: dependant offsets, the zone offset, the superannuation
// contributions offset, the Medicare levy surcharge, and the business sums.
// Each rule is a small pure function so that it can be checked on its own;
// DerivedTotals.cpp reads the fields and writes the results.

#include <optional>
#include <vector>

#include "store/Dates.h"

namespace qelt {

// ---------------------------------------------------------------------------
// Dependant offsets (spouse, child-housekeeper, housekeeper)

struct DependantScale {
  long double maximum;    // for a dependant all year (365 eligible days)
  long double dailyRate;  // for part of the year
};
// Spouse without a dependent child: $1,437 a year, $3.94 a day.
inline constexpr DependantScale kSpouseScale{1437.0L, 3.94L};
// A child-housekeeper or housekeeper: $1,437, or $1,724 ($4.72 a day) when
// the taxpayer also maintains a dependent child or student. These are the
// maximums whose offsets run out at separate net incomes of $6,029 and $7,177.
inline constexpr DependantScale kHousekeeperScale{1437.0L, 3.94L};
inline constexpr DependantScale kHousekeeperWithChildScale{1724.0L, 4.72L};

// The offset for `days` eligible days: the full maximum for a whole year,
// else days x the daily rate; less $1 for every $4 of the dependant's separate
// net income above $282 (from $286, where the first whole dollar comes off);
// rounded, never below 0. A negative income (no income test) reduces nothing.
long double DependantOffset(const DependantScale& scale, long double eligibleDays,
                            long double separateNetIncome);

// Days from `from` to `to` inclusive after clipping both to 1 July 2001 -
// 30 June 2002; an unreadable date falls back to the year's start or end.
long double DaysInYear(const std::optional<Date>& from, const std::optional<Date>& to);

// ---------------------------------------------------------------------------
// Zone and overseas forces offset

// The relevant dependant amount for the zone offset: the dependant offsets
// the taxpayer has, plus the notional amounts for children ($376 for the first
// notional dependent child, $282 for each further one).
long double NotionalDependantAmount(long double dependantOffsets, int notionalChildren);

// Days in a zone in the year (ordinary and special together) that qualify
// for the zone offset at all.
inline constexpr long double kZoneQualifyingDays = 183.0L;

struct ZoneDays {
  long double special = 0.0L;  // special area (490)
  long double zoneA = 0.0L;    // 488
  long double zoneB = 0.0L;    // 489
};
// Full-year amounts: zone A $338 + 50% of R, zone B $57 + 20% of R, special
// area $1,173 + 50% of R. 183 days in a zone in the year give the full amount
// (special area first, then A, then B); fewer give days / 183 of each.
long double ZoneAmount(const ZoneDays& days, long double relevant);
long double ZoneAAmount(long double relevant);

struct ZoneResult {
  long double zone = 0.0L;       // 857
  long double overseasA = 0.0L;  // 858
  long double overseasB = 0.0L;  // 859
  long double offset = 0.0L;     // 220
};
// The zone amount less `reduction` (491, not below 0), the two overseas
// forces amounts (zone A amount x days / 183), each rounded up to a dollar,
// and the offset: the best of the combinations the law allows, capped at the
// zone A amount where zone and overseas service are combined.
ZoneResult ZoneOffsetAmounts(const ZoneDays& days, long double reduction, long double overseasDaysA,
                             long double overseasDaysB, long double relevant);

// ---------------------------------------------------------------------------
// Superannuation contributions offset

// 10% of personal contributions up to $1,000; the $1,000 limit drops by $1
// for every whole $4 of income above $27,000 (first at $27,004) and is nil
// from $31,000.
long double SuperContributionsOffset(long double contributions, long double income);

// ---------------------------------------------------------------------------
// Medicare levy surcharge

// Surcharge thresholds: $50,000 single; $100,000 for a family plus $1,500
// for each dependent child after the first.
long double SurchargeThreshold(bool family, long double children);

struct CoverPeriod {
  std::optional<Date> from;
  std::optional<Date> to;
};
// Days of 1 July 2001 - 30 June 2002 that no cover period reaches;
// overlapping periods count each day once.
long double DaysWithoutCover(const std::vector<CoverPeriod>& periods);

}  // namespace qelt
