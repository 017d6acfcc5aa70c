/*
 * Answers questions about the current return from its fields through GetFieldVal, GetFieldStr and
 * the zero-marker constants. Private readers take a tag's net or plain value, and the public sums
 * add fixed tag lists in net values. The two eligibility flags write their answer to a field as
 * well as returning it. Dates come from ParseDate, and the price index is a fixed quarterly table
 * looked up by year and month.
 */
#include "store/Predicates.h"

#include <array>
#include <initializer_list>

#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Text.h"

namespace qelt {

namespace {

// The second argument of GetFieldVal picks the net value (true) or the plain value (false); the
// sums read net values, the value tests plain ones.
long double net(int tag) { return GetFieldVal(tag, true); }
long double plain(int tag) { return GetFieldVal(tag, false); }

long double SumNet(std::initializer_list<int> tags) {
  long double sum = 0.0L;
  for (int tag : tags) sum += net(tag);
  return sum;
}

// Net values of the tags that do not hold a zero marker.
long double SumUnmarked(std::initializer_list<int> tags) {
  long double sum = 0.0L;
  // A field holding a zero marker is skipped, so the marker's small value never reaches the total.
  for (int tag : tags)
    if (!FieldIsZeroMarker(tag)) sum += net(tag);
  return sum;
}

// Reportable fringe benefits count only from the threshold at which they have
// to be reported.
long double ReportableFringeBenefits() {
  const long double fringe = plain(126);
  // Once the threshold is reached the whole amount counts, not the excess: 1943 gives 1943,
  // 1942.99 gives 0.
  return fringe >= 1943.0L ? fringe : 0.0L;
}

bool Male() { return FieldChecked(4); }
bool Female() { return FieldChecked(5); }

}  // namespace

// ---------------------------------------------------------------------------
// Value tests

bool FieldPositive(int tag) { return plain(tag) > 0.005L; }
bool FieldNegative(int tag) { return plain(tag) < 0.0L; }

bool FieldIsZeroMarker(int tag) {
  const long double v = plain(tag);
  return v == kZeroMarkerAlt || v == kZeroMarker;
}

bool FieldNegativeOrMarker(int tag) { return FieldNegative(tag) || FieldIsZeroMarker(tag); }

// An empty field fails first, and a negative amount fails too.
bool FieldHasAmountOrMarker(int tag) {
  return FieldNotEmpty(tag) && (FieldPositive(tag) || FieldIsZeroMarker(tag));
}

char FieldFirstChar(int tag) {
  const std::string text = GetFieldStr(tag);
  return text.empty() ? ' ' : text.front();
}

std::string FieldUpperText(int tag) { return UpperAscii(GetFieldStr(tag)); }

long double TextToNumber(std::string_view text, long double fallback) {
  long double value = 0.0L;
  return ParseAmount(text, value) ? value : fallback;
}

// ---------------------------------------------------------------------------
// Dates and ages

bool DateTextInvalid(std::string_view text) {
  // The empty mask and blank text are not dates either; ParseDate refuses both.
  return !ParseDate(text).has_value();
}

int WholeYearsBetween(const Date& later, const Date& earlier) {
  int years = later.year - earlier.year;
  // Later 2002-06-30 and earlier 2000-07-01 give 2 years, less 1 because month 6 comes before
  // month 7, so 1.
  if (later.month < earlier.month || (later.month == earlier.month && later.day < earlier.day)) --years;
  return years;
}

long double AgeAt(const Date& date) {
  const auto birth = ParseDate(GetFieldStr(27));
  if (!birth) return 0.0L;
  int years = date.year - birth->year;
  int months = date.month - birth->month;
  // A birth month later in the year borrows a year: born 1937-07-15, at 2002-06-30 the age is 64
  // and 11 months, 64.917. When the months differ only the months are weighed, so born 1937-05-31,
  // at 2002-06-01 the age is 65 and 1/12.
  if (date.month < birth->month) {
    months += 12;
    --years;
  } else if (date.month == birth->month && date.day < birth->day) {
    months += 11;
    --years;
  }
  return static_cast<long double>(years) + static_cast<long double>(months) / 12.0L;
}

// ---------------------------------------------------------------------------
// Tag sums

long double IncomeWithFringeSum() {
  long double sum =
      SumNet({42,  45,  48,  51,  54,  56,  58,  60,  61,  62,  65,  67,  71,  386, 73,  75,  76,  77,
              174, 180, 183, 186, 187, 189, 190, 200, 203, 205, 285, 286, 288, 289, 593, 594, 291, 293});
  // Tags 92 and 211 are taken off the income total as net values.
  sum -= net(92) + net(211);
  // These tags are added only when their plain value is above 0.0005, which leaves out zeros and
  // negatives.
  for (int tag : {146, 147, 151, 152, 167, 199, 296, 297})
    if (plain(tag) > 0.0005L) sum += net(tag);
  return sum + ReportableFringeBenefits();
}

long double WageIncomeWithFringeSum() {
  return SumNet({42, 45, 48, 51, 54, 56, 58, 60, 61, 62, 386}) + ReportableFringeBenefits();
}

// Unlike IncomeWithFringeSum, this skips zero-marked fields and adds no fringe benefits.
long double IncomeItemsSum() {
  return SumUnmarked({42,  45,  48,  51,  54,  56,  58,  60,  61,  62,  65,  67,
                      71,  386, 73,  75,  76,  77,  150, 155, 387, 163, 164, 392,
                      167, 174, 180, 183, 186, 187, 189, 190, 199, 200, 203, 205});
}

long double LossItemsSum() { return SumUnmarked({208, 209}); }

long double DeductionItemsSum() {
  return SumUnmarked({81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 210, 211, 214, 216, 217});
}

// Each part already leaves out zero-marked fields, and losses are taken off just as deductions
// are.
long double NetIncomeItemsSum() { return IncomeItemsSum() - DeductionItemsSum() - LossItemsSum(); }

long double BusinessNetSum() {
  // The first list is added and the second taken off, both as net values; no tag is skipped for a
  // marker here.
  return SumNet({285, 286, 288, 289, 593, 594, 291, 293, 296, 297, 310, 363, 376}) -
         SumNet({304, 307, 317, 320, 323, 326, 329, 332, 335, 338, 341, 345, 348, 354, 357, 1232, 1235, 360});
}

// ---------------------------------------------------------------------------
// Eligibility

bool SeniorAgeEligible() {
  const long double age = AgeAt(kYearEnd);
  const char veteran = FieldFirstChar(1311);
  // Code V or X in 1311 lowers the taxpayer's ages; the spouse test takes W or X, so X lowers
  // both. AgeAt counts in twelfths, so someone born 1937-07-15 is 64.917 at kYearEnd and does not
  // reach 65.
  const bool veteranOwn = veteran == 'V' || veteran == 'X';
  const bool eligible = (Male() && age >= 65.0L) || (Female() && age >= 62.0L) ||
                        (veteranOwn && ((Male() && age >= 60.0L) || (Female() && age >= 57.0L)));
  // Tag 922 is rewritten on each call, so it always holds the answer of the latest call.
  SetFieldVal(922, eligible ? 1 : 2);
  return eligible;
}

bool SpouseSeniorAgeEligible() {
  const auto birth = ParseDate(GetFieldStr(265));
  if (!birth) return false;
  // Unlike the taxpayer's test this uses completed years and writes no flag. Male() and Female()
  // describe the taxpayer, which is why the ages are swapped.
  const int age = WholeYearsBetween(kYearEnd, *birth);
  const char veteran = FieldFirstChar(1311);
  const bool veteranSpouse = veteran == 'W' || veteran == 'X';
  // The spouse is taken to be of the other sex.
  return (Female() && age >= 65) || (Male() && age >= 62) ||
         (veteranSpouse && ((Female() && age >= 60) || (Male() && age >= 57)));
}

bool SpouseDetailsFlag() {
  const bool pensioner = GetFieldVal(67) >= 1.0L && FieldNotEmpty(68);
  // Like 922, tag 923 is rewritten on every call.
  SetFieldVal(923, pensioner ? 1 : 2);
  return pensioner;
}

bool BusinessThresholdTest() {
  // Either 163 or 164 is filled, 1083 is unticked and one of 338 (above 999), 1235 or 1334 (above
  // 1000) is large enough, or 1345 or 370 alone is above 5000; all are plain values.
  return ((FieldNotEmpty(163) || FieldNotEmpty(164)) && FieldNotChecked(1083) &&
          (plain(338) > 999.0L || plain(1235) > 1000.0L || plain(1334) > 1000.0L)) ||
         plain(1345) > 5000.0L || plain(370) > 5000.0L;
}

// ---------------------------------------------------------------------------
// Price index

namespace {

constexpr int kFirstIndexYear = 1985;
// Index numbers by year from 1985 and quarter; the index starts in the
// September quarter of 1985.
constexpr std::array<std::array<long double, 4>, 17> kPriceIndex = {{
    {0.0L, 0.0L, 71.3L, 72.7L},        // 1985
    {74.4L, 75.6L, 77.6L, 79.8L},      // 1986
    {81.4L, 82.6L, 84.0L, 85.5L},      // 1987
    {87.0L, 88.5L, 90.2L, 92.0L},      // 1988
    {92.9L, 95.2L, 97.4L, 99.2L},      // 1989
    {100.9L, 102.5L, 103.3L, 106.0L},  // 1990
    {105.8L, 106.0L, 106.6L, 107.6L},  // 1991
    {107.6L, 107.3L, 107.4L, 107.9L},  // 1992
    {108.9L, 109.3L, 109.8L, 110.0L},  // 1993
    {110.4L, 111.2L, 111.9L, 112.8L},  // 1994
    {114.7L, 116.2L, 117.6L, 118.5L},  // 1995
    {119.0L, 119.8L, 120.1L, 120.3L},  // 1996
    {120.5L, 120.2L, 119.7L, 120.0L},  // 1997
    {120.3L, 121.0L, 121.3L, 121.9L},  // 1998
    {121.8L, 122.3L, 123.4L, 123.4L},  // 1999
    {123.4L, 123.4L, 123.4L, 123.4L},  // 2000
    {123.4L, 123.4L, 123.4L, 123.4L},  // 2001
}};

}  // namespace

long double IndexationFactor(const Date& date) {
  // Years before 1985 take 71.3 and years after 2001 take 123.4, the first and last filled entries
  // of the table.
  if (date.year < kFirstIndexYear) return 71.3L;
  const size_t row = static_cast<size_t>(date.year - kFirstIndexYear);
  if (row >= kPriceIndex.size()) return 123.4L;
  // The month is held to 1..12, then (month - 1) / 3 picks the quarter: 1990-05 is row 5, column
  // 1, which gives 102.5.
  const int month = date.month < 1 ? 1 : (date.month > 12 ? 12 : date.month);
  return kPriceIndex[row][static_cast<size_t>((month - 1) / 3)];
}

}  // namespace qelt
