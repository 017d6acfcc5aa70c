/*
 * Formulas for the offsets and day counts of the return: the dependant offset, the days of a date
 * range inside the income year, the notional dependant amount, the zone and overseas forces
 * offsets, the super contributions offset, the surcharge threshold and the days without private
 * cover. Each works only on its arguments and the year's bounds and returns one figure.
 */
#include "calc/TotalsRules.h"

#include <algorithm>

#include "calc/CalcRounding.h"
#include "store/Amounts.h"
#include "store/Predicates.h"

namespace qelt {

namespace {

long double Positive(long double x) { return x > 0.0L ? x : 0.0L; }

// Rounded up to a whole dollar when there is a fraction of one.
long double UpWhenFraction(long double x) { return x != Int(x) ? RoundUpDollars(x) : x; }

}  // namespace

long double DependantOffset(const DependantScale& scale, long double eligibleDays,
                            long double separateNetIncome) {
  if (eligibleDays <= 0.0L) return 0.0L;
  // 365 days or more give the maximum; fewer give the daily rate for each day.
  long double offset = eligibleDays >= 365.0L ? scale.maximum : eligibleDays * scale.dailyRate;
  // Each 4 dollars of income above 282 takes one dollar off: an income of 1282 takes 250. Below
  // 286 the quotient is under one, so nothing goes.
  if (separateNetIncome >= 286.0L) offset -= Int((separateNetIncome - 282.0L) / 4.0L);
  return Positive(Round(offset));
}

long double DaysInYear(const std::optional<Date>& from, const std::optional<Date>& to) {
  // A missing date stands for the year's start or end; both ends are clipped to the year and
  // counted inclusively, so a one-day range gives 1.
  const Date start = std::max(from.value_or(kYearStart), kYearStart);
  const Date end = std::min(to.value_or(kYearEnd), kYearEnd);
  if (end < start) return 0.0L;
  return static_cast<long double>(DaysBetween(end, start) + 1);
}

long double NotionalDependantAmount(long double dependantOffsets, int notionalChildren) {
  long double amount = Positive(dependantOffsets);
  // The first notional child adds 376 and each further one 282: three add 940.
  if (notionalChildren >= 1) amount += 376.0L + 282.0L * static_cast<long double>(notionalChildren - 1);
  return amount;
}

long double ZoneAAmount(long double relevant) { return 338.0L + 0.5L * relevant; }

long double ZoneAmount(const ZoneDays& days, long double relevant) {
  const long double special = 1173.0L + 0.5L * relevant;
  const long double zoneA = ZoneAAmount(relevant);
  const long double zoneB = 57.0L + 0.2L * relevant;
  // The first zone, in the order special, A, B, with 183 days or more gives its full amount.
  if (days.special >= 183.0L) return special;
  if (days.zoneA >= 183.0L) return zoneA;
  if (days.zoneB >= 183.0L) return zoneB;
  // Part of a year: the days count in the order special, A, B, 183 at most.
  long double left = 183.0L;
  long double amount = 0.0L;
  // With 100 special days and 120 zone A days, the special amount counts 100/183 and zone A the 83
  // days left; zone B gets none.
  for (const auto& [d, full] : {std::pair{days.special, special}, {days.zoneA, zoneA}, {days.zoneB, zoneB}}) {
    const long double taken = std::clamp(d, 0.0L, left);
    amount += full * taken / 183.0L;
    left -= taken;
  }
  return amount;
}

ZoneResult ZoneOffsetAmounts(const ZoneDays& days, long double reduction, long double overseasDaysA,
                             long double overseasDaysB, long double relevant) {
  ZoneResult r;
  const long double zoneA = ZoneAAmount(relevant);
  r.zone = UpWhenFraction(Positive(ZoneAmount(days, relevant) - reduction));
  r.overseasA = UpWhenFraction(zoneA * std::clamp(overseasDaysA, 0.0L, 183.0L) / 183.0L);
  r.overseasB = UpWhenFraction(zoneA * std::clamp(overseasDaysB, 0.0L, 183.0L) / 183.0L);
  // Combinations that add a zone to an overseas amount, or the two overseas amounts, are capped at
  // the zone A amount.
  const long double best =
      std::max({r.zone, r.overseasB, std::min(r.zone + r.overseasA, zoneA),
                std::min(r.overseasA + r.overseasB, zoneA), std::max(r.zone, r.overseasA)});
  r.offset = UpWhenFraction(best);
  return r;
}

long double SuperContributionsOffset(long double contributions, long double income) {
  if (contributions <= 0.0L || income >= 31000.0L) return 0.0L;
  long double limit = 1000.0L;
  // Each 4 dollars above 27000 lowers the 1000 limit by a dollar: an income of 29000 leaves 500,
  // an offset of at most 50.
  if (income > 27003.0L) limit -= Int((income - 27000.0L) / 4.0L);
  return Positive(std::min(contributions, limit) * 0.10L);
}

long double SurchargeThreshold(bool family, long double children) {
  if (!family) return 50000.0L;
  // Each child after the first adds 1500: three children give 103000.
  return 100000.0L + 1500.0L * Positive(children - 1.0L);
}

long double DaysWithoutCover(const std::vector<CoverPeriod>& periods) {
  // Clipped periods sorted by start, then merged: each covered day once.
  std::vector<std::pair<long, long>> spans;
  for (const CoverPeriod& p : periods) {
    const Date start = std::max(p.from.value_or(kYearStart), kYearStart);
    const Date end = std::min(p.to.value_or(kYearEnd), kYearEnd);
    if (!(end < start)) spans.emplace_back(DaySerial(start), DaySerial(end));
  }
  std::sort(spans.begin(), spans.end());
  long covered = 0;
  long reached = DaySerial(kYearStart) - 1;  // the last day counted so far
  for (const auto& [start, end] : spans) {
    // A span inside what is already counted adds nothing; an overlapping one counts only past
    // `reached`, so spans 1–100 and 50–150 give 150 days.
    if (end <= reached) continue;
    covered += end - std::max(start, reached + 1) + 1;
    reached = end;
  }
  return static_cast<long double>(365 - covered);
}

}  // namespace qelt
