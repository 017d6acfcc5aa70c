// The claims that travel with the return: the family tax benefit schedules
// (claim, spouses, dependants, family profiles) and the baby bonus claim.

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/BabyBonus.h"
#include "check/FormatChecks.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "ftb/FtbData.h"
#include "store/Clock.h"
#include "store/Dates.h"
#include "store/ListRows.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace notation;

namespace {

// A date the user typed; none when the field does not hold one.
std::optional<Date> date(int t) { return ParseDate(str(t)); }
// Both fields hold dates and the first comes before the second; a text that
// is no date skips the comparison.
bool before(int a, int b) {
  const auto x = date(a);
  const auto y = date(b);
  return x && y && *x < *y;
}
// Compares a field with a fixed date such as the start of the year. It is false when the field
// holds no date, so an empty field never trips a rule built on it.
bool before(int a, const Date& d) {
  const auto x = date(a);
  return x && *x < d;
}
// The comparison is strict: a date equal to `d` is not after it. For example, a birth on the last
// day of the year passes `after(713, kYearEnd)`.
bool after(int a, const Date& d) {
  const auto x = date(a);
  return x && *x > d;
}
// Both fields must parse. Two empty or malformed fields are therefore never the same date.
bool sameDate(int a, int b) {
  const auto x = date(a);
  const auto y = date(b);
  return x && y && *x == *y;
}
// Both ends of the year are inside it, because `before` and `after` are strict. An empty field is
// never outside.
bool outsideYear(int t) { return before(t, kYearStart) || after(t, kYearEnd); }
// Only the unaccented ASCII letters count. An accented or non-ASCII first character fails the
// given-name rules that call this.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A number field outside its range; an empty one is left to the V17 rules.
bool outside(int t, long long low, long long high) {
  // With a range of 1 to 40, a filled value of 0 or 41, or a text such as "3x" that fails
  // `IsAllDigits`, is outside.
  return filled(t) && (count(t) < low || count(t) > high || !IsAllDigits(text(t)));
}

// The earliest date the baby bonus rules accept for the claim date (6602). It is also the
// birth-date bound that makes 6610 require a claim date.
constexpr Date kBabyBonusEarliest{1996, 7, 1};

// Stops at the first kind that has items. An empty list gives false.
bool AnyWorksheets(std::initializer_list<int> kinds) {
  for (int kind : kinds)
    if (WorksheetKindHasItems(kind)) return true;
  return false;
}

// --- family tax benefit --------------------------------------------------------

constexpr int kFtbScreen = 7801;

// Builds the detail text of the size rules. For example, kind 5 and tag 710 give "Worksheet No 5,
// Tag No. 710".
std::string WorksheetTag(int kind, int tag) {
  return "Worksheet No " + std::to_string(kind) + ", Tag No. " + std::to_string(tag);
}
// A tax file number is typed and shown in groups of three: its blanks are no
// part of its length, as for the taxpayer's own.
void SizeRule(int kind, int tag, int width, bool ignoreBlanks = false) {
  // `[=]` copies `kind` and `tag` into the callable, so it does not depend on the caller's loop
  // variables once the loop moves on.
  Rule(FieldTooLong(tag, width, ignoreBlanks), 5107, kFtbScreen, [=] { return WorksheetTag(kind, tag); });
}

// The rules that compare the parts of an address (line 1, line 2, suburb,
// state, postcode, country), after its format checks.
void AddressPairRules(const std::array<int, 6>& a, std::string_view detail) {
  const auto [line1, line2, suburb, state, postcode, country] = a;
  Rule(SuburbDigitCheck(country, suburb), 5343, kFtbScreen, detail);
  Rule(SuburbStateCheck(country, suburb), 5344, kFtbScreen, detail);
  Rule(PairOrAllFour(state, postcode, line1, suburb), 5345, kFtbScreen, detail);
  Rule(FilledPairMissing(country, line1, suburb), 5346, kFtbScreen, detail);
  Rule(PairWithThird(state, postcode, country), 5347, kFtbScreen, detail);
  Rule(PairWithoutThree(line1, suburb, state, country, postcode), 5348, kFtbScreen, detail);
  Rule(IsAustralia(country), 5353, kFtbScreen, detail);
  Rule(HasAsAbove(line1), 6064, kFtbScreen, detail);
  Rule(HasAsAbove(line2), 6064, kFtbScreen, detail);
  Rule(BadCareOfLine1(line1), 6065, kFtbScreen, detail);
  Rule(CareOfOnLine2(line2), 6066, kFtbScreen, detail);
}

// The codes of one periods table: a to date not after its from
// date, a period without its from date, dates outside the range, overlaps.
struct PeriodCodes {
  // Message codes for the ordering, missing-start, range and overlap rules of one table.
  int order, noStart, range, overlap;
};

// Overseas periods count back three years from the start of the year, as
// the child test does, and no period runs past the year.
constexpr Date kOverseasEarliest{1998, 7, 1};

// Both ends are inclusive, so two periods that share a single day overlap. For example, 1 Jan–31
// Mar and 31 Mar–30 Apr overlap, and so does any period against an open one that starts before it
// ends.
bool Overlap(const FtbPeriod& a, const FtbPeriod& b) {
  // An open period runs to the end of the year.
  return a.from <= b.to.value_or(kYearEnd) && b.from <= a.to.value_or(kYearEnd);
}

// Compares each pair once. Zero or one period gives false.
bool AnyOverlap(const std::vector<FtbPeriod>& periods) {
  for (size_t i = 0; i < periods.size(); ++i)
    for (size_t j = i + 1; j < periods.size(); ++j)
      if (Overlap(periods[i], periods[j])) return true;
  return false;
}

// A table of periods: `perRow` cells a row, the from date in `fromCol` and
// the to date after it.
std::vector<FtbPeriod> CheckPeriods(int tag, size_t perRow, size_t fromCol, int limit, std::string_view label,
                                    const PeriodCodes& codes) {
  // Only rows with a readable from date are kept. Their to date may be empty, which `Overlap`
  // treats as open to the end of the year.
  std::vector<FtbPeriod> periods;
  // Counted before the blank check, so blank rows count towards the row limit too.
  int rows = 0;
  ForEachListRow(tag, perRow, [&](const ListRow& row) {
    ++rows;
    if (row.Blank()) return;
    const std::optional<Date> from = ParseDate(row.Text(fromCol));
    const std::optional<Date> to = ParseDate(row.Text(fromCol + 1));
    // Each rule is judged per row, so one bad row can report several codes at once.
    Rule(!from, codes.noStart, kFtbScreen);
    Rule(from && to && *to <= *from, codes.order, kFtbScreen);
    // A missing to date is not out of range; only a readable date past the year's end is.
    Rule((from && *from < kOverseasEarliest) || (to && *to > kYearEnd), codes.range, kFtbScreen);
    if (from) periods.push_back({*from, to});
  });
  // The row limit is per table. The claimant's overseas table allows 200 rows and each dependant's
  // table allows 40.
  Rule(rows > limit, 5163, kFtbScreen, label);
  return periods;
}

void OverseasPeriods(int tag, int limit, std::string_view label, const PeriodCodes& codes) {
  // The overlap rule fires at most once per table, however many pairs overlap.
  Rule(AnyOverlap(CheckPeriods(tag, 2, 0, limit, label, codes)), codes.overlap, kFtbScreen);
}

// The codes of one pair of maintenance tables (received from each payer,
// and the periods each payer was liable), the claimant's or a spouse's.
struct MaintenanceCodes {
  // Message codes for one owner's two maintenance tables. `label` names the schedule in the size
  // and format messages.
  int noPeriod, noReceived, receivedIncomplete, periodIncomplete, order, range, repeated, overlap, tooMany;
  std::string_view label;
};
// The claimant's codes carry the "FTB - FE" label and the spouse's the "FTB - FB" label, matching
// the schedule each table sits on.
constexpr MaintenanceCodes kClaimMaintenance{6285, 6286, 6287, 6288, 6289,
                                             6290, 6291, 6381, 6407, "FTB - FE"};
constexpr MaintenanceCodes kSpouseMaintenance{6292, 6293, 6294, 6295, 6296,
                                              6297, 6298, 6382, 6406, "FTB - FB"};

// A payer number cell: 1 to 10, digits only. Returns the number when it is one.
std::optional<long long> PayerCell(std::string_view cell, std::string_view label) {
  // The cell is trimmed first, so blanks around a number do not count towards its two-character
  // width.
  const std::string text(TrimText(cell));
  if (text.empty()) return std::nullopt;
  const bool digits = IsAllDigits(text);
  // A text longer than two characters fails the width rule. Its number is then taken as 0, so the
  // range rule fires too.
  Rule(text.size() > 2, 5107, kFtbScreen, label);
  const long long n = digits && text.size() <= 2 ? std::stoll(text) : 0;
  // For example, "05" gives 5 and passes, "11" gives 11 and fails the range, and "1a" gives 0 and
  // fails both the range and the digits rule.
  Rule(n < 1 || n > 10, {5133, 15124}, kFtbScreen, label);
  Rule(!digits, 5141, kFtbScreen, label);
  return digits && n >= 1 && n <= 10 ? std::optional(n) : std::nullopt;
}

void MaintenanceTables(int receivedTag, int periodsTag, const MaintenanceCodes& c) {
  // Valid payer numbers from the received table, in row order. A repeat is reported and still
  // appended.
  std::vector<long long> received;
  // The liability periods of each valid payer number, from the periods table.
  std::map<long long, std::vector<FtbPeriod>> periods;
  int receivedRows = 0;
  int periodRows = 0;
  // Each received row has two cells: the payer number, then the amount.
  ForEachListRow(receivedTag, 2, [&](const ListRow& row) {
    ++receivedRows;
    if (row.Blank()) return;
    const std::string amount(TrimText(row.Text(1)));
    const auto payer = PayerCell(row.Text(0), c.label);
    Rule(amount.size() > 11, 5107, kFtbScreen, c.label);
    Rule(BadDollarText(amount), 5121, kFtbScreen,
         [&] { return "Maintenance income - Maintenance received amount " + amount; });
    // The row must have both a payer and an amount. Trimming makes a cell of blanks count as
    // empty.
    Rule(TrimText(row.Text(0)).empty() || amount.empty(), c.receivedIncomplete, kFtbScreen);
    // An invalid payer is already reported by `PayerCell` and takes no part in the duplicate or
    // cross-table checks.
    if (!payer) return;
    Rule(std::find(received.begin(), received.end(), *payer) != received.end(), c.repeated, kFtbScreen);
    received.push_back(*payer);
  });
  // Each period row has three cells: the payer number, the from date and the to date.
  ForEachListRow(periodsTag, 3, [&](const ListRow& row) {
    ++periodRows;
    if (row.Blank()) return;
    const auto payer = PayerCell(row.Text(0), c.label);
    const std::optional<Date> from = ParseDate(row.Text(1));
    const std::optional<Date> to = ParseDate(row.Text(2));
    Rule(row.Text(1).size() > 10 || row.Text(2).size() > 10, 5107, kFtbScreen, c.label);
    Rule(TrimText(row.Text(0)).empty() || !from || !to, c.periodIncomplete, kFtbScreen);
    Rule(from && to && *to <= *from, c.order, kFtbScreen);
    // A liability period is one of the year: it neither starts before it nor runs past it.
    Rule((from && *from < kYearStart) || (to && *to > kYearEnd), c.range, kFtbScreen);
    // A valid payer with no readable from date still gets an empty entry. The payer therefore
    // counts as having a period row, and `noPeriod` does not fire for it, while the missing date
    // is left to `periodIncomplete`.
    if (payer && from)
      periods[*payer].push_back({*from, to});
    else if (payer)
      periods[*payer];
  });
  // Both counts include blank rows, and each table allows 10.
  Rule(receivedRows > 10, 5163, kFtbScreen, c.label);
  Rule(periodRows > 10, 5163, kFtbScreen, c.label);
  // The cross-checks run both ways. Every payer who paid must have a period, and every payer with
  // a period must have paid. Each missing match reports once.
  for (long long payer : received) Rule(!periods.contains(payer), c.noPeriod, kFtbScreen);
  for (const auto& [payer, spans] : periods)
    Rule(std::find(received.begin(), received.end(), payer) == received.end(), c.noReceived, kFtbScreen);
  // Overlap is checked among one payer's periods only. Periods of different payers may overlap
  // freely.
  for (const auto& [payer, spans] : periods) Rule(AnyOverlap(spans), c.overlap, kFtbScreen);
  // The check fires once a single payer has 21 or more periods.
  for (const auto& [payer, spans] : periods) Rule(spans.size() >= 21, c.tooMany, kFtbScreen);
}

void ClaimSchedule() {
  WipeDefaultWorksheetName();
  for (const auto& [tag, width] : {std::pair{710, 38}, {711, 38}, {712, 27}, {713, 3}, {714, 4}, {715, 20}})
    SizeRule(kFtbClaimKind, tag, width);
  // Each amount is capped at eight digits of dollars. The value is compared as a number, so a long
  // text of leading zeros passes this check.
  for (int tag : {716, 717, 718})
    Rule(raw(tag) > 99999999.0L, 5107, kFtbScreen, [=] { return WorksheetTag(kFtbClaimKind, tag); });
  // All three amounts are required, reported once if any is empty.
  Rule(anyEmpty({716, 717, 718}), {5115, 15105}, kFtbScreen);
  for (int tag : {716, 717, 718}) Rule(BadDollarText(text(tag)), 5121, kFtbScreen);
  Rule(BadStateField(713), {5133, 15247}, kFtbScreen, "FTB - FE - Address State");
  Rule(BadPostcodeField(714), {5133, 15248}, kFtbScreen, "FTB - FE - Address Postcode");
  Rule(filled(714) && !IsAllDigits(text(714)), 5141, kFtbScreen, "FTB - FE - Address Postcode");
  // Every part of the claimant's address except the postcode is checked for bad characters, and
  // any bad part gives the single message.
  Rule(BadAddressChars(str(710)) || BadAddressChars(str(711)) || BadAddressChars(str(712)) ||
           BadAddressChars(str(713)) || BadAddressChars(str(715)),
       5186, kFtbScreen, "FTB - FE");
  AddressPairRules({710, 711, 712, 713, 714, 715}, "FTB - FE");
  // The claimant's maintenance tables and overseas periods are checked on every claim schedule.
  // The caller reports more than one claim schedule separately.
  MaintenanceTables(ftb::kClaimMaintenanceReceived, ftb::kClaimMaintenancePeriods, kClaimMaintenance);
  OverseasPeriods(ftb::kClaimOverseas, 200, "FTB - FE", {6305, 6306, 6307, 6386});
}

// What the later rules need of the dependants: their numbers, and each
// one's record for the dates of death.
struct DependantFacts {
  // Dependant numbers already seen across all dependant schedules; a repeat is reported.
  std::set<long long> numbers;
  // Each dependant's record, keyed by number, for the death checks against profiles.
  std::map<long long, FtbDependant> records;
  int multiples = 0;  // dependants born three or more together
};

void DependantSchedule(DependantFacts& facts) {
  // The set lives in the caller's facts, so the duplicate check spans all dependant schedules
  // rather than one.
  std::set<long long>& numbers = facts.numbers;
  WipeDefaultWorksheetName();
  for (const auto& [tag, width] : {std::pair{1107, 2}, {741, 30}, {711, 15}, {712, 30}})
    SizeRule(kFtbDependantKind, tag, width);
  for (int tag : {741, 711, 712}) Rule(BadNameChars(str(tag)), 5114, kFtbScreen, "FTB - FC");
  Rule(empty(1107), {5115, 15106}, kFtbScreen);
  Rule(empty(741), {5115, 15107}, kFtbScreen);
  Rule(empty(711), {5115, 15108}, kFtbScreen);
  Rule(neither(735, 736), {5115, 15109}, kFtbScreen);
  Rule(DateTextInvalid(str(713)), {5115, 15110}, kFtbScreen);
  // A number is recorded only when it is filled and the range rule did not report it. A bad number
  // is not also reported as a repeat.
  if (!Rule(outside(1107, 1, 40), {5133, 15126}, kFtbScreen, "FTB - FC") && filled(1107))
    Rule(!numbers.insert(count(1107)).second, 6374, kFtbScreen);
  Rule(filled(1107) && !IsAllDigits(text(1107)), 5141, kFtbScreen, "FTB - FC");
  for (int tag : {741, 711, 712}) CheckNamePatterns({tag, kFtbScreen, 30, 0, {}, "FTB - FC"});
  Rule(filled(711) && !IsLetter(c1(711)), 6069, kFtbScreen, "FTB - FC");
  // Once any of the dependant's fields is filled, or 733 is 3 or more, the number, names and date
  // of birth are all required, and so is one of 735 and 736.
  Rule((anyFilled({1107, 741, 711, 712, 735, 736, 713, 747, 745}) || GetFieldInt(733) >= 3) &&
           (anyEmpty({1107, 741, 711, 713}) || neither(735, 736)),
       6274, kFtbScreen);
  Rule(filled(712) && empty(711), 6282, kFtbScreen);
  // A dependant of a birth of three or more must not be born before 1 July 1995.
  Rule(GetFieldInt(733) >= 3 && before(713, Date{1995, 7, 1}), 6372, kFtbScreen);
  Rule(after(713, kYearEnd), 6373, kFtbScreen);
  // Counts schedules, not births. Triplets entered as three dependants give 3.
  if (count(733) >= 3) ++facts.multiples;
  // `emplace` keeps the first record when two schedules share a number, so the death check uses
  // the earlier one.
  if (filled(1107) && IsAllDigits(text(1107))) facts.records.emplace(count(1107), LoadedFtbDependant());
  // The overseas periods of a dependant share one set of codes with the care periods below.
  OverseasPeriods(ftb::kDependantOverseas, 40, "FTB - FC", {6300, 6301, 6302, 6387});
  // Periods of care may follow one another on the same day, so they are not
  // checked for overlap.
  CheckPeriods(ftb::kDependantCarePeriods, 4, 1, 40, "FTB - FC", {6300, 6301, 6302, 6387});
}

// The dates of birth the dependants must not share: the claimant's, then
// each spouse's.
void DependantBirthRules(const std::vector<std::string>& spouseBirths, const std::string& claimantBirth) {
  // Nothing is compared when the dependant's date of birth does not parse.
  const auto born = date(713);
  if (!born) return;
  // Comparing optionals means a claimant's birth text that does not parse is never equal to a
  // readable date, so it cannot trip the rule.
  Rule(ParseDate(claimantBirth) == born, 6557, kFtbScreen);
  // Each spouse sharing the date reports separately, so two such spouses give two messages.
  for (const std::string& birth : spouseBirths) Rule(ParseDate(birth) == born, 6557, kFtbScreen);
}

struct SpouseFacts {
  // Spouse numbers seen across all spouse schedules; a repeat is reported.
  std::set<long long> numbers;
  // Read by the profiles: a profile covering the year's end must not name any of these.
  std::set<long long> notCurrent;  // numbers of spouses not marked as the current one
  // Counts the schedules that tick 1109.
  int current = 0;                 // schedules marked as the current spouse
};

void SpouseSchedule(SpouseFacts& facts) {
  WipeDefaultWorksheetName();
  for (const auto& [tag, width] : {std::pair{1110, 2},
                                   {712, 30},
                                   {713, 15},
                                   {714, 30},
                                   {1100, 38},
                                   {1101, 38},
                                   {1102, 27},
                                   {1103, 3},
                                   {1104, 4},
                                   {1105, 20}})
    SizeRule(kFtbSpouseKind, tag, width);
  // The tax file number may hold 9 digits, with blanks not counted, so "123 456 789" fits.
  SizeRule(kFtbSpouseKind, 723, 9, true);
  for (int tag = 717; tag <= 722; ++tag)
    Rule(raw(tag) > 99999999.0L, 5107, kFtbScreen, [=] { return WorksheetTag(kFtbSpouseKind, tag); });
  for (int tag : {712, 713, 714}) Rule(BadNameChars(str(tag)), 5114, kFtbScreen, "FTB - FB");
  // An empty number is left to the completeness rule 6278, together with the "not known" tick at
  // 730.
  Rule(filled(723) && !CheckTFN(str(723)), 5118, kFtbScreen, "GDH - TFN - FTB - FB");
  for (int tag = 717; tag <= 722; ++tag) Rule(BadDollarText(text(tag)), 5121, kFtbScreen);
  // As for dependants, a number is recorded only once it passes the range check. Repeats across
  // schedules report 6321.
  if (!Rule(outside(1110, 1, 20), {5133, 15125}, kFtbScreen, "FTB - FB") && filled(1110))
    Rule(!facts.numbers.insert(count(1110)).second, 6321, kFtbScreen);
  Rule(filled(1110) && !IsAllDigits(text(1110)), 5141, kFtbScreen, "FTB - FB");
  // The spouse's address is copied for the shared address checks before they run. The block rules
  // below read that copy.
  const std::array<int, 6> address{1100, 1101, 1102, 1103, 1104, 1105};
  CopyAddressForChecks(address);
  const AddressBlock block{AddressKind::Other,
                           kFtbScreen,
                           "FTB - FB",
                           " - FTB - FB",
                           "FTB - FB - Address State",
                           "FTB - FB - Address Postcode",
                           "FTB - FB",
                           0};
  CheckAddressStatePostcode(block);
  CheckAddressChars(block);
  for (int tag : {712, 713, 714}) CheckNamePatterns({tag, kFtbScreen, 30, 0, {}, "FTB - FB"});
  Rule(filled(713) && !IsLetter(c1(713)), 6069, kFtbScreen, "FTB - FB");
  AddressPairRules(address, "FTB - FB");
  // A test return (870 ticked) must carry a test tax file number and a real return must not; each
  // direction has its own detail text.
  Rule(filled(723) && unchk(870) && IsTestTFN(str(723)), 6056, kFtbScreen, "GDH - FTB - FB");
  Rule(filled(723) && chk(870) && !IsTestTFN(str(723)), 6056, kFtbScreen,
       "GDH - Test returns should have test tax file numbers");
  // Once the schedule is in use (current spouse ticked, or any income or 1107/1108 filled), the
  // number, tax file number or its "not known" tick, one of 725/726 and the names and amounts must
  // all be given.
  Rule((chk(1109) || anyFilled({717, 718, 719, 720, 721, 722, 1107, 1108})) &&
           !((filled(723) || chk(730)) && filled(1110) && (filled(725) || filled(726)) &&
             allFilled({712, 715, 717, 718, 719, 720, 721, 722})),
       6278, kFtbScreen);
  // The rule fires only as the count reaches 2, so three current spouses still give one message.
  if (chk(1109))
    Rule(++facts.current == 2, 6280, kFtbScreen);
  else if (filled(1110))
    facts.notCurrent.insert(count(1110));
  Rule((chk(5) && chk(726)) || (chk(4) && chk(725)), 6281, kFtbScreen);
  Rule(filled(714) && empty(713), 6283, kFtbScreen);
  // Checks that 715 is before 716 when both are readable dates. The explicit `date` tests stop an
  // unreadable text from counting as out of order.
  Rule(filled(716) && !before(715, 716) && date(715) && date(716), 6284, kFtbScreen);
  // The date in 715 must fall before 1 July 2002; an unreadable field is skipped.
  Rule(date(715) && *date(715) >= Date{2002, 7, 1}, 6558, kFtbScreen);
  Rule(before(716, kYearStart), 6569, kFtbScreen);
  // The spouse's number is neither the taxpayer's own nor given beside the
  // answer that it is not known.
  Rule(filled(723) && KeepDigits(str(723)) == KeepDigits(str(1)), 6559, kFtbScreen);
  Rule(filled(723) && chk(730), 6560, kFtbScreen);
  // The spouse's maintenance tables use the same checks as the claimant's, with the spouse's
  // codes.
  MaintenanceTables(ftb::kSpouseMaintenanceReceived, ftb::kSpouseMaintenancePeriods, kSpouseMaintenance);
}

struct ProfileSpan {
  // A profile's from and to dates, kept only when both parse and are in order.
  Date from;
  Date to;
};

// The date a dependant died, from the events of their record.
std::optional<Date> DeathOf(const FtbDependant& dependant) {
  // Uses the earliest event whose text is the deceased marker. A record with no such event gives
  // none.
  std::optional<Date> death;
  for (const FtbEvent& e : dependant.other)
    if (e.text == ftb_event::kDeceased && (!death || e.date < *death)) death = e.date;
  return death;
}

// The dependants the profiles name, each with the end of a period.
using DependantPeriods = std::vector<std::pair<long long, Date>>;

// The children of one profile: dependant number, from, to, care code, care %.
void ProfileDependants(const DependantFacts& dependants, bool& namesDependant, DependantPeriods& periods) {
  // Widths of the five cells: number, from, to, care code and care %.
  constexpr std::array<size_t, 5> kWidths{2, 10, 10, 2, 3};
  // The profile's dates are read by the rules of each row that compare with them.
  const auto profileFrom = [] { return date(711); };
  const auto profileTo = [] { return date(712); };
  // Includes blank rows, against the limit of 200.
  int rows = 0;
  ForEachListRow(ftb::kProfileDependants, 5, [&](const ListRow& row) {
    ++rows;
    if (row.Blank()) return;
    // Every cell of a row that is not blank is width-checked, so one row may report several times.
    for (size_t col = 0; col < kWidths.size(); ++col)
      Rule(row.Text(col).size() > kWidths[col], 5107, kFtbScreen,
           [&] { return "Worksheet No 26, profile grid" + std::string(row.Text(col)); });
    Rule(BadTextChars(row.Text(3)), 5109, kFtbScreen, "FTB - FD");
    const std::string number(TrimText(row.Text(0)));
    const bool digits = IsAllDigits(number);
    // `n` is 0 for an empty, non-digit or over-long number, which takes it out of the range and
    // lookup checks. Only a filled number that is out of range reports 5133.
    const long long n = digits && !number.empty() && number.size() <= 2 ? std::stoll(number) : 0;
    Rule(!number.empty() && (n < 1 || n > 40), {5133, 15126}, kFtbScreen, "FTB - FD");
    const std::string care(TrimText(row.Text(4)));
    Rule((!number.empty() && !digits) || (!care.empty() && !IsAllDigits(care)), 5141, kFtbScreen, "FTB - FD");
    const std::optional<Date> from = ParseDate(row.Text(1));
    const std::optional<Date> to = ParseDate(row.Text(2));
    Rule(from && to && *to <= *from, 6319, kFtbScreen);
    // A row that is not blank needs its number and two readable dates.
    Rule(number.empty() || !from || !to, 6377, kFtbScreen);
    // Only a number in range marks the profile as naming a dependant and is checked against the
    // dependants entered.
    if (n >= 1 && n <= 40) {
      namesDependant = true;
      Rule(!dependants.numbers.contains(n), 6380, kFtbScreen);
    }
    // A row's from date must lie within the profile's dates. Either bound is skipped when the
    // profile's date does not parse.
    Rule(from && ((profileFrom() && *from < *profileFrom()) || (profileTo() && *from > *profileTo())), 6383,
         kFtbScreen);
    Rule(to && ((profileFrom() && *to < *profileFrom()) || (profileTo() && *to > *profileTo())), 6384,
         kFtbScreen);
    // Keeps each row's end for the death check. Numbers above 40 are kept too, but they find no
    // record there.
    if (n >= 1 && to) periods.push_back({n, *to});
  });
  // A profile with more than 200 rows reports once.
  Rule(rows > 200, 5163, kFtbScreen, "FTB - FD");
}

void ProfileSchedule(std::set<long long>& numbers, const SpouseFacts& spouses,
                     const DependantFacts& dependants, bool& namesDependant, DependantPeriods& periods,
                     std::vector<ProfileSpan>& spans, std::vector<long long>& spouseNumbers) {
  WipeDefaultWorksheetName();
  // Only the three number fields get width rules; the profile dates are checked by
  // `DateTextInvalid`.
  for (const auto& [tag, width] : {std::pair{710, 2}, {713, 2}, {714, 2}})
    SizeRule(kFtbProfileKind, tag, width);
  Rule(empty(710), {5115, 15112}, kFtbScreen);
  Rule(DateTextInvalid(str(711)), {5115, 15113}, kFtbScreen);
  Rule(DateTextInvalid(str(712)), {5115, 15114}, kFtbScreen);
  Rule(outside(714, 1, 99), {5133, 15127}, kFtbScreen, "FTB - FD");
  Rule(outside(713, 1, 20), {5133, 15125}, kFtbScreen, "FTB - FD");
  // Profile numbers are unique across all profile schedules.
  if (!Rule(outside(710, 1, 20), {5133, 15125}, kFtbScreen, "FTB - FD") && filled(710))
    Rule(!numbers.insert(count(710)).second, 6405, kFtbScreen);
  for (int tag : {710, 713, 714}) Rule(filled(tag) && !IsAllDigits(text(tag)), 5141, kFtbScreen, "FTB - FD");
  // A profile ending before it starts reports 6240. Its span is also dropped from the overlap
  // check, because `from <= to` fails.
  Rule(before(712, 711), 6240, kFtbScreen);
  // A profile must lie within the year on both ends.
  Rule(before(711, kYearStart) || after(712, kYearEnd), 6241, kFtbScreen);
  // Read by each rule that asks, so that each message names the dates.
  const auto coversYearEnd = [] {
    const auto start = date(711);
    const auto end = date(712);
    // For example, a profile from 1 Jan to kYearEnd covers the year's end, and one ending the day
    // before does not.
    return start && end && *start <= kYearEnd && *end >= kYearEnd;
  };
  // The spouse of the family at the end of the year is the current one.
  Rule(coversYearEnd() && filled(713) && spouses.notCurrent.contains(count(713)), 6475, kFtbScreen);
  // A profile covering the year's end with no spouse number is wrong only when some spouse
  // schedule is marked current.
  Rule(coversYearEnd() && empty(713) && spouses.current > 0, 6476, kFtbScreen);
  Rule(filled(714) && empty(713), 6242, kFtbScreen);
  // Once any profile field is filled, both dates are required.
  Rule(anyFilled({711, 712, 713, 714}) && anyEmpty({711, 712}), 6376, kFtbScreen);
  // The rows are checked after the profile's own fields, and they read the same profile dates.
  ProfileDependants(dependants, namesDependant, periods);
  const auto from = date(711);
  const auto to = date(712);
  // Only a readable, ordered span takes part in the overlap check across profiles.
  if (from && to && *from <= *to) spans.push_back({*from, *to});
  // Any filled spouse number is kept, valid or not, and later checked against the spouse
  // schedules.
  if (filled(713)) spouseNumbers.push_back(count(713));
}

}  // namespace

void ValidateFamilyBenefit() {
  // Family benefit rules run only when some FTB schedule exists. Spouse, dependant or profile
  // schedules without a claim report 6314.
  const bool anyOther = AnyWorksheets({kFtbSpouseKind, kFtbDependantKind, kFtbProfileKind});
  if (!anyOther && WorksheetKindEmpty(kFtbClaimKind)) return;
  Rule(anyOther && WorksheetKindEmpty(kFtbClaimKind), 6314, kFtbScreen);
  if (WorksheetKindHasItems(kFtbClaimKind)) {
    // More than one claim schedule reports 6299.
    Rule(LastWorksheetNumber(kFtbClaimKind) >= 2, 6299, kFtbScreen);
    // A claim needs both dependant and profile schedules.
    Rule(WorksheetKindEmpty(kFtbDependantKind) || WorksheetKindEmpty(kFtbProfileKind), 6303, kFtbScreen);
  }
  // Set when any claim schedule has a maintenance-received row that is not blank.
  bool receivesMaintenance = false;
  ForEachWorksheet(kFtbClaimKind, [&](int) {
    ClaimSchedule();
    ForEachListRow(ftb::kClaimMaintenanceReceived, 2,
                   [&](const ListRow& row) { receivesMaintenance = receivesMaintenance || !row.Blank(); });
  });

  // The spouses first, quietly, for the dates of birth the dependants are
  // compared with; their own rules follow in their place.
  std::vector<std::string> spouseBirths;
  // This pass runs no rules. It only collects the spouses' birth dates, because the dependant
  // rules come before the spouse rules.
  ForEachWorksheet(kFtbSpouseKind, [&](int) {
    if (filled(715)) spouseBirths.push_back(str(715));
  });
  // The claimant's own date of birth, from the main return.
  const std::string claimantBirth = str(27);
  DependantFacts dependants;
  // The dependant schedules fill `dependants`, which the profile rules read later, so they must
  // run first.
  ForEachWorksheet(kFtbDependantKind, [&](int) {
    DependantSchedule(dependants);
    DependantBirthRules(spouseBirths, claimantBirth);
  });

  SpouseFacts spouses;
  // The spouse facts are complete only after this loop, and the profile rules read them.
  ForEachWorksheet(kFtbSpouseKind, [&](int) { SpouseSchedule(spouses); });

  // Child maintenance: the dates the claimant became entitled to it and
  // took action to obtain it.
  const bool maintenance = receivesMaintenance || filled(ftb::kMaintenanceActionDate);
  Rule(maintenance && empty(ftb::kMaintenanceEntitled), 6375, kFtbScreen);
  Rule(after(ftb::kMaintenanceEntitled, kYearEnd), 6395, kFtbScreen);
  // The action date must not come before the entitlement date; both must be readable for this to
  // fire.
  Rule(before(ftb::kMaintenanceActionDate, ftb::kMaintenanceEntitled), 6556, kFtbScreen);
  // Children born three or more together are each a dependant of their own.
  Rule(dependants.multiples > 0 && dependants.multiples < 3, 6279, kFtbScreen);

  // More than 20 profile schedules report 6385.
  Rule(LastWorksheetNumber(kFtbProfileKind) >= 21, 6385, kFtbScreen);
  std::set<long long> profiles;
  std::vector<ProfileSpan> spans;
  std::vector<long long> profileSpouses;
  DependantPeriods periods;
  bool namesDependant = false;
  ForEachWorksheet(kFtbProfileKind, [&](int) {
    ProfileSchedule(profiles, spouses, dependants, namesDependant, periods, spans, profileSpouses);
  });
  // With dependants entered, the profiles must name at least one of them across all their rows.
  Rule(!dependants.numbers.empty() && WorksheetKindHasItems(kFtbProfileKind) && !namesDependant, 6378,
       kFtbScreen);
  // Each filled spouse number reports once per profile that names a missing spouse.
  for (long long number : profileSpouses) Rule(!spouses.numbers.contains(number), 6379, kFtbScreen);
  // Spans sharing a single day overlap. The search stops at the first pair found, so the rule
  // reports once.
  bool overlap = false;
  for (size_t i = 0; i < spans.size() && !overlap; ++i)
    for (size_t j = i + 1; j < spans.size() && !overlap; ++j)
      overlap = spans[i].from <= spans[j].to && spans[j].from <= spans[i].to;
  Rule(overlap, 6388, kFtbScreen);
  // A child who has died no longer counts in the family from that day.
  for (const auto& [number, to] : periods) {
    // Profile rows naming a number with no dependant record are skipped here; 6380 already reports
    // them.
    const auto record = dependants.records.find(number);
    if (record == dependants.records.end()) continue;
    const std::optional<Date> death = DeathOf(record->second);
    // A profile period ending after the child's death fires unless `IsFtbChild` still counts the
    // child at that end date.
    Rule(death && to > *death && !IsFtbChild(record->second, to, FtbPurpose::Profile), 6390, kFtbScreen);
  }
}

// --- baby bonus ------------------------------------------------------------------

namespace {

// The screen all baby bonus messages are reported against.
constexpr int kBabyBonusScreen = 7910;

void BabyBonusClaim() {
  WipeDefaultWorksheetName();
  // Width and format checks for each field, with the label each message names.
  CheckFieldLines(kBabyBonusScreen, {
                                        TextLine(719, 4, "Baby bonus - Base Year"),
                                        DollarLine(721, "Baby bonus - Base Year Taxable Income"),
                                        DollarLine(723, "Baby bonus - Claim Year Taxable Income"),
                                        TextLine(710, 30, "Baby bonus - Child surname"),
                                        TextLine(712, 15, "Baby bonus - Child given name"),
                                        TextLine(713, 30, "Baby bonus - Child other names"),
                                        TextLine(720, 1, "Baby bonus - Date of birth code"),
                                        DigitLine(718, 3, "Baby bonus - Number of days"),
                                        TextLine(725, 30, "Baby bonus - Spouse surname"),
                                        TextLine(726, 15, "Baby bonus - Spouse given name"),
                                        TextLine(737, 30, "Baby bonus - Spouse other names"),
                                        TextLine(729, 30, "Baby bonus - Spouse previous surname"),
                                    });
  Rule(filled(719) && !IsAllDigits(text(719)), 5141, kBabyBonusScreen, "Baby bonus - Base Year");
  Rule(BadFreeTextChars(str(710)), 5139, kBabyBonusScreen, "Baby bonus - Child surname");
  Rule(BadFreeTextChars(str(712)), 5139, kBabyBonusScreen, "Baby bonus - Child given name");
  Rule(BadFreeTextChars(str(713)), 5139, kBabyBonusScreen, "Baby bonus - Child other name name");
  Rule(BadFreeTextChars(str(725)), 5139, kBabyBonusScreen, "Baby bonus - Spouse surname");
  Rule(BadFreeTextChars(str(726)), 5139, kBabyBonusScreen, "Baby bonus - Spouse given name");
  Rule(BadFreeTextChars(str(737)), 5139, kBabyBonusScreen, "Baby bonus - Spouse other name name");
  Rule(BadFreeTextChars(str(729)), 5139, kBabyBonusScreen, "Baby bonus - Spouse previous surname");
  for (const auto& [tag, width, label] : {std::tuple{710, 30, "Baby bonus - Child surname"},
                                          {712, 15, "Baby bonus - Child given name"},
                                          {713, 30, "Baby bonus - Child other names"},
                                          {725, 30, "Baby bonus - Spouse surname"},
                                          {726, 15, "Baby bonus - Spouse given name"},
                                          {737, 30, "Baby bonus - Spouse other names"},
                                          {729, 30, "Baby bonus - Spouse previous surname"}})
    CheckNamePatterns({tag, kBabyBonusScreen, width, 0, {}, label});

  // The required-field message of the baby bonus rules, carrying its own help reference.
  const Msg required = Msg(5115).WithHelp(99000900);
  Rule(empty(710), required, kBabyBonusScreen, "Baby bonus - Child surname");
  Rule(empty(712), required, kBabyBonusScreen, "Baby bonus - Child given name");
  Rule(empty(714), required, kBabyBonusScreen, "Baby bonus - Child date of birth");
  // The base year, when given, must be exactly "2001" or "2002".
  Rule(filled(719) && !oneOf(text(719), {"2001", "2002"}), {5133, 15145}, kBabyBonusScreen,
       "Baby bonus - Base year");
  // The date of birth code, when given, must be "B".
  Rule(filled(720) && text(720) != "B", {5133, 15146}, kBabyBonusScreen, "Baby bonus - Date of birth code");
  // The number of days runs from 1 to 365.
  Rule(filled(718) && (raw(718) < 1.0L || raw(718) > 365.0L), {5133, 15147}, kBabyBonusScreen,
       "Baby bonus - Number of days");
  Rule(filled(712) && !IsLetter(c1(712)), 6069, kBabyBonusScreen, "Baby bonus - Child given name");
  Rule(filled(726) && !IsLetter(c1(726)), 6069, kBabyBonusScreen, "Baby bonus - Spouse given name");
  Rule(empty(723), 6596, kBabyBonusScreen);
  Rule((am(96) && differ(v(96), v(723))) || (raw(96) < 0.0L && !FieldIsZeroMarker(723)), 6597,
       kBabyBonusScreen);
  Rule(empty(712) && filled(713), 6599, kBabyBonusScreen);
  Rule(after(714, kYearEnd), 6600, kBabyBonusScreen);
  // The child's date of birth may equal neither the spouse's (727) nor the claimant's (27).
  Rule(sameDate(714, 727) || sameDate(714, 27), 6601, kBabyBonusScreen);
  // The claim date may come neither before the child's birth nor before the earliest baby bonus
  // date.
  Rule(before(715, 714) || before(715, kBabyBonusEarliest), 6602, kBabyBonusScreen);
  // Without a claim date, a child born before the earliest date reports 6610.
  Rule(empty(715) && before(714, kBabyBonusEarliest), 6610, kBabyBonusScreen);
  Rule(outsideYear(715), 6603, kBabyBonusScreen);
  // A spouse's given or other names require both the surname and the given name.
  Rule((filled(737) || filled(726)) && (empty(725) || empty(726)), 6605, kBabyBonusScreen);
  // A spouse's date of birth is accepted only with base year "2001".
  Rule(filled(727) && text(719) != "2001", 6606, kBabyBonusScreen);
  // The spouse's date of birth may not be later than the current date from the clock.
  Rule(after(727, Today()), 6607, kBabyBonusScreen);
  // The spouse's surname, given name and date of birth are given all together or not at all.
  Rule(anyFilled({725, 726, 727}) && anyEmpty({725, 726, 727}), 6608, kBabyBonusScreen);
  Rule(empty(727) && chk(3), 6609, kBabyBonusScreen);
}

}  // namespace

void ValidateBabyBonus() {
  // Nothing is checked or worked out when there is no baby bonus schedule.
  if (WorksheetKindEmpty(kBabyBonusKind)) return;
  // The figures the claim lodges are the engine's, worked out afresh.
  BabyBonusOfFirstRecord();
  // Each schedule is checked on its own.
  ForEachWorksheet(kBabyBonusKind, [](int) { BabyBonusClaim(); });
}

}  // namespace qelt
