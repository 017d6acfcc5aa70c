/*
 * Reads the family tax benefit claim out of the field store and applies its rules. Event tables
 * become FtbEvent rows through ReadFtbEvents, EventStateOn turns a start/end pair of those rows
 * into a yes or no for one day, and LoadedFtbDependant gathers a dependant's tables for
 * IsFtbChild, which runs its tests in a fixed order. FtbDependantRecord, SpouseIncome and
 * FtbDataCheck peek a worksheet into the scratch tags under a ScratchGuard before reading it. The
 * Offer functions copy return fields into the claim record currently in the scratch tags, the grid
 * checks vet table screens, and FtbDataTags sets the scope of FtbDataPresent and DeleteFtbData.
 */
#include "ftb/FtbData.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "calc/ScratchGuard.h"
#include "controls/GridCore.h"
#include "platform/Dialogs.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

using namespace ftb;

std::optional<Date> DateField(int tag) { return ParseDate(GetFieldStr(tag)); }

// Works through serial day numbers, so adding or subtracting crosses month and year ends without
// special cases.
Date AddDays(const Date& d, long days) { return DateFromSerial(DaySerial(d) + days); }

Date AddYears(const Date& d, int years) {
  Date out{d.year + years, d.month, d.day};
  // An invalid result can only come from 29 February; clamping to the month's last day turns 29
  // February 2020 plus 3 years into 28 February 2023.
  if (!IsValidDate(out)) out.day = DaysInMonth(out.year, out.month);  // 29 February
  return out;
}

void ShowError(const std::string& text) {
  MessageRequest request;
  request.caption = "Error";
  request.text = text;
  request.icon = MessageIcon::Error;
  CurrentDialogs().ShowMessage(request);
}

// Column titles may hold line breaks; both kinds become spaces so the quoted title stays on one
// line in the message.
std::string OneLine(std::string title) {
  std::replace(title.begin(), title.end(), '\n', ' ');
  std::replace(title.begin(), title.end(), '\r', ' ');
  return title;
}

// A row counts as blank only when every cell trims to nothing.
bool BlankRow(const GridCore& grid, int row) {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (!TrimText(grid.Cell(col, row)).empty()) return false;
  return true;
}

// Strictly later than the third anniversary: from 1 March 2020, the day 1 March 2023 is not too
// long, 2 March 2023 is.
bool OverseasTooLong(const FtbPeriod& p, const Date& day) {
  // Away for more than three years by the day.
  return day > AddYears(p.from, 3);
}

}  // namespace

// A row whose first cell does not parse as a date is dropped. The care percentage is read only for
// three-cell rows, and the amount is truncated to an int.
std::vector<FtbEvent> ReadFtbEvents(int listTag, size_t perRow) {
  std::vector<FtbEvent> events;
  ForEachListRow(listTag, perRow, [&](const ListRow& row) {
    const std::optional<Date> date = ParseDate(row.Text(0));
    if (!date) return;
    FtbEvent e{*date, std::string(TrimText(row.Text(1))), 0};
    if (perRow > 2) e.percentage = static_cast<int>(row.Amount(2));
    events.push_back(std::move(e));
  });
  return events;
}

// Only rows naming `start` or `end` take part. `first` is the earliest of them even when it falls
// after the day. `begun` moves only when a start follows an end or nothing, so repeated starts
// keep the earlier date. Trace with start 1 Jan, end 1 Mar, start 1 May, start 1 Jun and the day
// 15 Jun: latest is 1 Jun, begun is 1 May, the state holds and `since` is 1 May.
bool EventStateOn(const std::vector<FtbEvent>& events, std::string_view start, std::string_view end,
                  const Date& day, bool otherwise, Date* since) {
  const FtbEvent* latest = nullptr;  // on or before the day
  const FtbEvent* first = nullptr;
  const FtbEvent* begun = nullptr;  // the start that opened the state in force
  // Rows in date order, the table's order kept among rows of one day.
  std::vector<const FtbEvent*> ordered;
  for (const FtbEvent& e : events)
    if (e.text == start || e.text == end) ordered.push_back(&e);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const FtbEvent* a, const FtbEvent* b) { return a->date < b->date; });
  for (const FtbEvent* e : ordered) {
    if (!first) first = e;
    if (e->date > day) break;
    if (e->text == start && (!latest || latest->text != start)) begun = e;
    latest = e;
  }
  // With nothing on or before the day but a later row, a later start means false and a later end
  // means true. `since` is written only when a row on or before the day decided.
  bool state = otherwise;
  if (latest)
    state = latest->text == start;
  else if (first)
    state = first->text != start;
  if (state && since && begun && latest) *since = begun->date;
  return state;
}

// Overseas rows without a parseable start are dropped, and an unparseable end leaves the period
// still going.
FtbDependant LoadedFtbDependant() {
  FtbDependant d;
  d.birth = DateField(kDependantBirth);
  d.departed = DateField(kDependantDeparted);
  d.incomeOverLimit = FieldChecked(kDependantIncomeOverLimit);
  d.residency = ReadFtbEvents(kDependantResidencyEvents, 2);
  d.payments = ReadFtbEvents(kDependantPaymentEvents, 2);
  d.absences = ReadFtbEvents(kDependantAbsenceEvents, 2);
  d.scheme = ReadFtbEvents(kDependantSchemeEvents, 2);
  d.other = ReadFtbEvents(kDependantOtherEvents, 3);
  ForEachListRow(kDependantOverseas, 2, [&](const ListRow& row) {
    if (const std::optional<Date> from = ParseDate(row.Text(0)))
      d.overseas.push_back({*from, ParseDate(row.Text(1))});
  });
  return d;
}

FtbDependant FtbDependantRecord(int number) {
  // The guard is made before the range check and the peek, so it spans every exit. A number
  // outside 1 to the last worksheet yields an empty record, which has no birth date and fails the
  // first child test.
  ScratchGuard keep;
  if (number < 1 || number > LastWorksheetNumber(kFtbDependantKind)) return {};
  PeekWorksheet(kFtbDependantKind, number);
  return LoadedFtbDependant();
}

// Tests run in order and the first one that fails returns false. A test that needs the age uses
// whole years from birth to the day.
bool IsFtbChild(const FtbDependant& c, const Date& day, FtbPurpose purpose) {
  using namespace ftb_event;
  // 1. Born by the day.
  if (!c.birth || *c.birth > day) return false;
  const int age = WholeYearsBetween(day, *c.birth);
  // 2. Maintenance is for children under 16.
  if (purpose == FtbPurpose::Maintenance && age >= 16) return false;
  // 3. Not gone from Australia for good.
  if (c.departed && *c.departed <= day) return false;
  // 4. An older child paid under a prescribed education scheme is provided for there.
  if (age >= 16 && EventStateOn(c.scheme, kSchemeStarted, kSchemeEnded, day, false)) return false;
  // 5. Nor one on a pension, benefit or labour market payment of their own.
  if (EventStateOn(c.payments, kPaymentStarted, kPaymentEnded, day, false)) return false;
  // 6. Shared care: more than 9 per cent of the care.
  // The latest change on or before the day is in force; none: full care.
  const FtbEvent* care = nullptr;
  // Among changes on the same date the later table row wins, because the comparison is >=. A
  // result of 9 per cent or less fails, 10 passes.
  for (const FtbEvent& e : c.other)
    if (e.text == kSharedCare && e.date <= day && (!care || e.date >= care->date)) care = &e;
  if (care && care->percentage <= 9) return false;
  // 7. Absent without consent: the benefit continues for the first 97 days.
  Date absentSince;
  // False once absentSince is 98 or more days before the day, so the child still counts through
  // the 97th day after going absent.
  if (EventStateOn(c.absences, kWentAbsent, kAbsenceEnded, day, false, &absentSince) &&
      absentSince <= AddDays(day, -98))
    return false;
  // 8. Overseas.
  for (const FtbPeriod& p : c.overseas) {
    // Both ends are inclusive. For Maintenance or Benefit any period covering the day fails. For
    // Profile the child fails only when away more than three years.
    const bool away = p.from <= day && (!p.to || *p.to >= day);
    if (!away) continue;
    if (purpose != FtbPurpose::Profile) return false;
    if (OverseasTooLong(p, day)) return false;
  }
  // 9. Living here with the claimant.
  if (!EventStateOn(c.residency, kGainedResidency, kCeasedResidency, day, true)) return false;
  // 10. After a death the benefit continues for 98 days, but the child no
  // longer counts in the family.
  for (const FtbEvent& e : c.other) {
    if (e.text != kDeceased || e.date > day) continue;
    if (purpose == FtbPurpose::Profile) return false;
    // For Maintenance or Benefit the child still counts through the 98th day after the death and
    // fails from the 99th day on, since the test is day - 98 >= death + 1.
    if (!(AddDays(day, -98) < AddDays(e.date, 1))) return false;
  }
  // 11. The child's own income.
  if (age >= 16 && c.incomeOverLimit) return false;
  return true;
}

bool IsFtbChild(int dependant, const Date& day, FtbPurpose purpose) {
  return IsFtbChild(FtbDependantRecord(dependant), day, purpose);
}

// Every answer tag in the claimant range except a fixed few, then the list tag of each of the five
// claim worksheet kinds.
std::vector<int> FtbDataTags() {
  std::vector<int> tags;
  for (int tag = kFtbFirstAnswerTag; tag <= kFtbLastAnswerTag; ++tag) {
    const bool otherItem = (tag >= 1268 && tag <= 1270) || tag == 1274 || tag == 1277 || tag == 1281 ||
                           tag == 1297 || tag == 1298;
    if (!otherItem) tags.push_back(tag);
  }
  // The printed schedules' worksheets go with the claim too.
  for (int kind : {kFtbSpouseKind, kFtbClaimKind, kFtbDependantKind, kFtbProfileKind, kFtbScheduleKind})
    tags.push_back(WorksheetListTag(kind));
  return tags;
}

// A worksheet list counts only when it holds at least one worksheet. Any other field counts when
// FieldNotEmpty says so. With no field store, nothing is present.
bool FtbDataPresent() {
  for (int tag : FtbDataTags()) {
    const FieldRecord* r = CurrentFieldStore() ? CurrentFieldStore()->Record(tag) : nullptr;
    if (!r) continue;
    if (r->type == kTypeWorksheets) {
      if (r->worksheets && !r->worksheets->empty()) return true;
    } else if (FieldNotEmpty(tag)) {
      return true;
    }
  }
  return false;
}

// Returns true without asking when there is nothing to delete, and returns true again after
// clearing.
bool DeleteFtbData() {
  if (!FtbDataPresent()) return true;
  if (!AskYesNoWarning("You have previously entered FTB data, are you sure you want to continue with this "
                       "deletion?\rIf you select \"Yes\" all FTB data will be lost.",
                       "Warning You Are About to Delete Data"))
    return false;
  // A claim worksheet still open would be stored back after its list went.
  const int open = WorksheetKind();
  for (int kind : {kFtbSpouseKind, kFtbClaimKind, kFtbDependantKind, kFtbProfileKind, kFtbScheduleKind})
    if (open == kind) CloseWorksheetKind();
  for (int tag : FtbDataTags()) ClearField(tag);
  return true;
}

// Rows start at 1, so row 0 is never checked. Blank rows and out-of-range column numbers are
// skipped, and the first blank required cell ends the check with a single message.
bool CheckRequiredColumns(const GridCore& grid, std::span<const int> required, bool show) {
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (BlankRow(grid, row)) continue;
    for (int col : required) {
      if (col < 0 || col >= grid.ColCount() || !TrimText(grid.Cell(col, row)).empty()) continue;
      if (show)
        ShowError("At least one instance of required field \"" + OneLine(grid.Column(col).title) +
                  "\" is blank. Please fill in this field before moving on.");
      return false;
    }
  }
  return true;
}

// A column outside the grid passes the check. Rows with an empty or unparseable date are skipped.
// Only an end strictly before the start fails, so equal dates pass.
bool CheckDateOrder(const GridCore& grid, int fromCol, int toCol, bool show) {
  if (fromCol < 0 || toCol < 0 || fromCol >= grid.ColCount() || toCol >= grid.ColCount()) return true;
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string_view fromText = TrimText(grid.Cell(fromCol, row));
    const std::string_view toText = TrimText(grid.Cell(toCol, row));
    if (fromText.empty() || toText.empty()) continue;
    const std::optional<Date> from = ParseDate(fromText);
    const std::optional<Date> to = ParseDate(toText);
    if (!from || !to || !(*to < *from)) continue;
    if (show)
      ShowError(
          "You have at least one instance where dates on a table in this screen are in an incorrect order "
          "(i.e. "
          "from or start date is later than to or end date) please edit the table to correct this error "
          "before "
          "moving on.");
    return false;
  }
  return true;
}

// Any empty tag in 717 to 722 marks the income incomplete, but it is still added. For example,
// five incomes of 1000 with 500 maintenance paid give 4500.
FtbSpouseIncome LoadedSpouseIncome() {
  FtbSpouseIncome income;
  for (int tag = kSpouseFirstIncome; tag <= kSpouseMaintenancePaid; ++tag) {
    if (FieldEmpty(tag)) income.complete = false;
    const long double v = GetFieldVal(tag, true);
    income.amount += tag == kSpouseMaintenancePaid ? -v : v;
  }
  return income;
}

// A number outside the worksheet range gives the default: amount 0 and complete.
FtbSpouseIncome SpouseIncome(int number) {
  ScratchGuard keep;
  if (number < 1 || number > LastWorksheetNumber(kFtbSpouseKind)) return {};
  PeekWorksheet(kFtbSpouseKind, number);
  return LoadedSpouseIncome();
}

std::string SpouseIncomeMessage(const std::string& spouseName) {
  return "You have not entered some of the income details required for " + spouseName + " please complete " +
         "this data entry by going to \"Spouse Details\" from the navigation panel at a later stage.";
}

namespace {

std::string Trimmed(int tag) { return std::string(TrimText(GetFieldStr(tag))); }

bool AllEmpty(std::initializer_list<int> tags) {
  return std::all_of(tags.begin(), tags.end(), [](int tag) { return FieldEmpty(tag); });
}

// Case-insensitive per byte, and only when the lengths match.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// Copies each return field that holds something into its claim field.
bool CopyFilled(std::initializer_list<std::pair<int, int>> fromTo) {
  bool any = false;
  for (const auto& [from, to] : fromTo) {
    if (FieldEmpty(from)) continue;
    if (IsNumericType(FieldType(from)))
      SetFieldVal(to, GetFieldVal(from));
    else
      SetFieldStr(to, Trimmed(from));
    any = true;
  }
  return any;
}

// The postal address of the return, lines, suburb, state, postcode and
// country, into the six fields from `first` on.
bool CopyPostalAddress(int first) {
  // Return fields 11 to 16 go to `first` through `first + 5`.
  return CopyFilled(
      {{11, first}, {12, first + 1}, {13, first + 2}, {14, first + 3}, {15, first + 4}, {16, first + 5}});
}

// The spouse record in the scratch tags is the return's spouse.
bool NamesReturnSpouse(int familyTag, int givenTag) {
  // False whenever the return has no spouse family name, so two empty names never match.
  return !Trimmed(fields::kSpouseFamilyName).empty() &&
         SameName(Trimmed(familyTag), Trimmed(fields::kSpouseFamilyName)) &&
         SameName(Trimmed(givenTag), Trimmed(fields::kSpouseFirstName));
}

}  // namespace

bool OfferClaimantAddress() {
  using namespace ftb;
  // A claim schedule kept without an address carries the list's automatic name there.
  const bool blank =
      (FieldEmpty(kClaimAddress1) || GetFieldStr(kClaimAddress1).starts_with("Worksheet No")) &&
      AllEmpty({kClaimAddress1 + 1, kClaimAddress1 + 2, kClaimAddress1 + 3, kClaimAddress1 + 4,
                kClaimAddress1 + 5});
  if (!blank) return false;
  // The automatic worksheet name is cleared first, so it does not stay in the first address line
  // when the return's first address field is empty.
  ClearField(kClaimAddress1);
  return CopyPostalAddress(kClaimAddress1);
}

bool OfferSpouseDetails() {
  using namespace ftb;
  if (Trimmed(fields::kSpouseFamilyName).empty()) return false;
  if (!AllEmpty({kSpouseFamilyName, kSpouseGivenName, kSpouseOtherNames, kSpouseBirth})) return false;
  // Another record may already be the return's spouse: one worksheet each.
  if (const WorksheetList* items = WorksheetItems(kFtbSpouseKind)) {
    std::map<int, std::pair<std::string, std::string>> names;
    for (const WorksheetItem& item : *items) {
      // The record being edited is skipped so it does not match itself.
      if (item.number == WorksheetNumber()) continue;
      if (item.tag == kSpouseFamilyName) names[item.number].first = TrimText(item.record.Text());
      if (item.tag == kSpouseGivenName) names[item.number].second = TrimText(item.record.Text());
    }
    for (const auto& [number, name] : names)
      if (SameName(name.first, Trimmed(fields::kSpouseFamilyName)) &&
          SameName(name.second, Trimmed(fields::kSpouseFirstName)))
        return false;
  }
  CopyFilled({{fields::kSpouseFamilyName, kSpouseFamilyName},
              {fields::kSpouseFirstName, kSpouseGivenName},
              {fields::kSpouseOtherNames, kSpouseOtherNames},
              {fields::kSpouseDateOfBirth, kSpouseBirth}});
  // The address is copied only when all six of the record's address fields are empty, separately
  // from the name test above.
  if (AllEmpty({kSpouseAddress1, kSpouseAddress1 + 1, kSpouseAddress1 + 2, kSpouseAddress1 + 3,
                kSpouseAddress1 + 4, kSpouseAddress1 + 5}))
    CopyPostalAddress(kSpouseAddress1);
  // The list names the worksheet by the spouse's names.
  const std::string given = Trimmed(kSpouseGivenName), family = Trimmed(kSpouseFamilyName);
  // Given name and family name joined by a space, or the family name alone when there is no given
  // name.
  SetFieldStr(kSpouseName, given.empty() ? family : given + " " + family);
  return true;
}

bool OfferSpouseIncome() {
  using namespace ftb;
  if (!NamesReturnSpouse(kSpouseFamilyName, kSpouseGivenName)) return false;
  if (!AllEmpty({kSpouseFirstIncome, kSpouseFirstIncome + 1, kSpouseFirstIncome + 2, kSpouseFirstIncome + 3,
                 kSpouseFirstIncome + 4, kSpouseMaintenancePaid}))
    return false;
  // Only 717, 718 and 720 are filled. The other three income fields stay as they were, so the
  // spouse income stays incomplete until they are given.
  return CopyFilled({{fields::kSpouseTaxableIncome, kSpouseFirstIncome},
                     {fields::kSpouseFringeBenefits, kSpouseFirstIncome + 1},
                     {fields::kSpouseExemptPension, kSpouseFirstIncome + 3}});
}

void FtbDataCheck() {
  const int spouses = LastWorksheetNumber(kFtbSpouseKind);
  std::vector<std::string> incomplete;
  {
    // Names are gathered inside this block, reading kSpouseName while each worksheet is peeked.
    // The guard ends before any message is shown.
    ScratchGuard keep;
    for (int n = 1; n <= spouses; ++n) {
      PeekWorksheet(kFtbSpouseKind, n);
      if (!LoadedSpouseIncome().complete) incomplete.push_back(GetFieldStr(kSpouseName));
    }
  }
  for (const std::string& name : incomplete) ShowInformation(SpouseIncomeMessage(name));
}

}  // namespace qelt
