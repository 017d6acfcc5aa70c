#include "calc/BabyBonus.h"

#include <algorithm>
#include <string>

#include "calc/CalcRounding.h"
#include "calc/ExplainHooks.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// The date the claim period starts: legal responsibility when it was gained
// other than by birth, else the birth.
std::string StartDateText() { return FieldNotEmpty(715) ? GetFieldStr(715) : GetFieldStr(714); }

Date AddMonths(const Date& d, int months) {
  const int index = d.year * 12 + (d.month - 1) + months;
  Date out{index / 12, index % 12 + 1, d.day};
  out.day = std::min(out.day, DaysInMonth(out.year, out.month));
  return out;
}

// The claim year has 365 days; a period counted from before its start (or a
// start after its end) must not claim more, or less than nothing.
constexpr long kDaysInClaimYear = 365;

void ExplainLodgmentTexts() {
  for (int tag : {738, 725, 726, 727, 734, 732, 733, 737}) {
    explain::Words("Copied from the return's answers for the lodgment");
    explain::WroteText(tag);
  }
}

void CopyLodgmentTexts() {
  if (FieldChecked(731)) {
    SetFieldStr(738, StartDateText());
    SetFieldStr(725, GetFieldStr(262));
    SetFieldStr(726, GetFieldStr(580));
    SetFieldStr(727, GetFieldStr(265));
    SetFieldStr(734, GetFieldStr(8) + " " + GetFieldStr(7));
    SetFieldStr(732, GetFieldStr(580) + " " + GetFieldStr(262));
    SetFieldStr(733, GetFieldStr(712) + " " + GetFieldStr(713) + " " + GetFieldStr(710));
    SetFieldStr(737, GetFieldStr(581));
    if (explain::Recording()) ExplainLodgmentTexts();
  } else {
    DeleteItemData({738, 725, 726, 727, 734, 732, 733, 737}, false);
  }
}

}  // namespace

Date FifthBirthday(const Date& birth) { return AddMonths(birth, 60); }

bool IsBereavement() {
  const auto death = ParseDate(GetFieldStr(716));
  const auto birth = ParseDate(GetFieldStr(714));
  return death && birth && WholeYearsBetween(*death, *birth) < 5;
}

int EligibleDays() {
  const auto start = ParseDate(StartDateText());
  if (!start) {
    ClearField(718);
    return 0;
  }
  // The period ends at the year end, or the day before the fifth birthday.
  Date end = kYearEnd;
  if (const auto birth = ParseDate(GetFieldStr(714))) {
    const Date fifth = FifthBirthday(*birth);
    if (fifth < kYearEnd) end = DateFromSerial(DaySerial(fifth) - 1);
  }
  const long toYearEnd = DaysBetween(kYearEnd, *start) + 1;
  const bool bereaved = IsBereavement();
  long days = toYearEnd;
  if (!bereaved) {
    const long entered = FieldEmpty(717) ? 400 : static_cast<long>(GetFieldInt(717));
    days = std::min(entered, toYearEnd);
  }
  days = std::clamp(days, 0L, kDaysInClaimYear);

  // A period other than the whole one is a varied claim period to report.
  const long wholePeriod = DaysBetween(end, *start) + 1;
  if (bereaved || explain::Get(717) == static_cast<long double>(wholePeriod)) {
    ClearField(718);
  } else {
    if (FieldType(718) == kTypeUnset) SetFieldType(718, kTypeWhole);
    explain::Set(718, GetFieldInt(717));
  }
  return static_cast<int>(days);
}

long double BonusForYear(long double days, long double claimIncome, long double baseTax,
                         long double baseIncome) {
  const long double y = claimIncome;
  const long double y0 = baseIncome;
  const long double t0 = baseTax;
  // Without a base year income there is no fall in income to measure.
  const long double fall = y0 > 0.0L ? 1.0L - y / y0 : 1.0L;
  // A fifth of the base year tax, at most 2500 a year, reduced in proportion
  // to the fall in income.
  const long double e = CeilDollars(fall * std::min(t0, 12500.0L) / 5.0L);
  const long double g = CeilDollars(e * days / 365.0L);
  const long double h = CeilDollars(days / 365.0L * t0 / 5.0L);
  const long double l = CeilDollars(days / 365.0L * 500.0L);  // the minimum of 500 a year
  long double bonus = 0.0L;
  if (y0 > 25000.0L) {
    if (y >= y0)
      bonus = 0.0L;
    else if (y <= 25000.0L)
      bonus = std::max(g, l);
    else
      bonus = g;
  } else {
    if (y > 25000.0L)
      bonus = 0.0L;
    else if (y <= 0.0L)
      bonus = std::max(h, l);
    else if (y >= y0)
      bonus = l;
    else if (t0 <= 2500.0L)
      bonus = l;
    else
      bonus = std::max(g, l);
  }
  return std::min(bonus, 2500.0L);
}

long double CalculateBabyBonus() {
  if (WorksheetKindEmpty(kBabyBonusKind)) return 0.0L;
  ClearField(720);
  if (IsBereavement()) {
    SetFieldStr(720, "B");
    explain::Words("B: the child died before turning five");
    explain::WroteText(720);
  }
  const int days = EligibleDays();
  long double amount = 0.0L;
  // A 2002 base year gives no bonus in this claim year.
  if (days != 0 && TrimText(GetFieldStr(719)) == "2001") {
    long double income = explain::Get(96);
    if (income < 0.0L) income = kZeroMarker;
    explain::Set(723, income);
    explain::Constant("Eligible days of the claim", static_cast<long double>(days));
    explain::Read(723, income);
    amount = CeilDollars(BonusForYear(days, income, explain::Get(722), explain::Get(721)));
  }
  CopyLodgmentTexts();
  return amount;
}

std::optional<long double> SpouseTransferBonus() {
  for (int tag : {741, 742, 743})
    if (FieldEmpty(tag)) return std::nullopt;
  return Round(BonusForYear(EligibleDays(), GetFieldVal(743), GetFieldVal(742), GetFieldVal(741)));
}

bool OfferSpouseClaimYearIncome() {
  if (!FieldEmpty(743) || FieldEmpty(270)) return false;
  SetFieldVal(743, GetFieldVal(270));
  return true;
}

long double BabyBonusOfFirstRecord() {
  if (WorksheetKindEmpty(kBabyBonusKind)) return 0.0L;
  ScratchGuard keep;
  LoadWorksheet(kBabyBonusKind, 1);
  const long double amount = CalculateBabyBonus();
  StoreWorksheet(kBabyBonusKind, 1);
  return amount;
}

}  // namespace qelt
