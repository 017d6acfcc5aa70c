/*
 * Holds the spouse-period behaviour that the spouse screens share. ApplySpouseFullYear and
 * StoreDateOnLeaving are installed as control handlers and write straight to the fields when the
 * user clicks or leaves an edit. CheckSpousePeriod judges only what the two edits show, against
 * kYearStart and kYearEnd. StoreSpousePeriodAndNames runs on leaving and works from the fields.
 * AddSpouseIncomeDetails lays out a whole spouse block and wires the handlers itself.
 */
#include "screens/SpousePeriod.h"

#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Text that does not parse is not within the year; both year bounds count as inside.
bool WithinYear(const std::string& text) {
  const std::optional<Date> d = ParseDate(text);
  return d && *d >= kYearStart && *d <= kYearEnd;
}

// YearValueTag's result is ignored, so a tag it does not know gives empty text.
std::string Year(int valueTag) {
  std::string text;
  YearValueTag(valueTag, text);
  return text;
}

}  // namespace

// Value tags 99998 and 99999 are "2001" and "2002" by ScreenKit's list, so the caption ends
// "1/7/2001 to 30/6/2002".
std::string SpouseFullYearCaption() {
  return std::string("Click here if you had a spouse for the full year - 1/7/") + Year(99998) + " to " +
         "30/6/" + Year(99999);
}

void ApplySpouseFullYear(ScreenControl& box, ScreenControl& from, ScreenControl& to) {
  const bool fullYear = box.Checked();
  if (fullYear) {
    SetFieldChecked(kSpouseFullYear);
    SetFieldUnchecked(kSpousePartYear);
    ClearField(kSpouseFrom);
    ClearField(kSpouseTo);
    // The edits are stored when the screen is left: they must not put the dates back.
    from.SetText({});
    to.SetText({});
  } else {
    SetFieldUnchecked(kSpouseFullYear);
    SetFieldUnchecked(kSpousePartYear);
  }
  from.SetEnabled(!fullYear);
  to.SetEnabled(!fullYear);
}

void StoreDateOnLeaving(ScreenControl& date) {
  ScreenControl* c = &date;
  date.OnExit = [c] {
    // A blank edit, the empty date mask included, stores nothing, so its field keeps its old
    // value. Otherwise the text is stored and read back, so the edit shows the field's own form of
    // the date.
    if (DateTextBlank(c->Text())) return;
    SetFieldStr(c->Tag(), c->Text());
    c->SetText(GetFieldStr(c->Tag()));
  };
}

// The checks run in a fixed order: from without to, from outside the year, to without from, then
// to outside the year. The first failure comes back with the edit to focus. Example: from 1/5/2002
// with to empty fails the first check before the year is tested.
SpousePeriodProblem CheckSpousePeriod(ScreenControl& from, ScreenControl& to) {
  const bool hasFrom = !DateTextBlank(from.Text());
  const bool hasTo = !DateTextBlank(to.Text());
  if (hasFrom && !hasTo)
    return {
        "If date from is entered then date to must also be entered.\r\r"
        "      If date to is the end of the year enter 30/06/2002",
        &to};
  if (hasFrom && !WithinYear(from.Text()))
    return {"If date from is entered then date from must\r                 be within the current year",
            &from};
  if (hasTo && !hasFrom)
    return {
        "If date to is entered then Date from must also be entered.\r\r"
        "      If date from is the start of the year enter 01/07/2001",
        &from};
  if (hasTo && !WithinYear(to.Text()))
    return {"If date to is entered then Date To must\r             be within the current year     ", &to};
  return {};
}

// The full-year mark comes from the argument here, and the stored dates are left alone. The
// part-year mark is set only when the stored to date is not invalid.
void StoreSpousePeriodAndNames(bool fullYear) {
  if (fullYear)
    SetFieldChecked(fields::kSpouseFullYear);
  else
    SetFieldUnchecked(fields::kSpouseFullYear);
  if (DateTextInvalid(GetFieldStr(fields::kSpouseTo)))
    SetFieldUnchecked(fields::kSpousePartYear);
  else
    SetFieldChecked(fields::kSpousePartYear);
  // A family name of blanks only counts as none, and the joined given names are then cleared.
  if (!TrimText(GetFieldStr(fields::kSpouseFamilyName)).empty())
    SetFieldStr(fields::kSpouseGivenNames,
                JoinNames(GetFieldStr(fields::kSpouseFirstName), GetFieldStr(fields::kSpouseOtherNames)));
  else
    ClearField(fields::kSpouseGivenNames);
}

SpouseIncomeDetails AddSpouseIncomeDetails(ScreenLayout& layout) {
  SpouseIncomeDetails d;
  layout.TextEdit("Spouse's family name", kSpouseFamilyName, 30);
  layout.TextEdit("Spouse's first given name", kSpouseFirstName, 20);
  layout.TextEdit("Spouse's other given names", kSpouseOtherNames, 30);
  d.birth = &layout.Date("Spouse's date of birth", kSpouseDateOfBirth);
  d.fullYear = &layout.Check(SpouseFullYearCaption(), kSpouseFullYear);
  d.from = &layout.Date("Had a spouse from", kSpouseFrom);
  d.to = &layout.Date("Had a spouse to", kSpouseTo);
  layout.Amount("Spouse's taxable income", kSpouseTaxableIncome);
  layout.Amount("Spouse's exempt pension income", kSpouseExemptPension);
  layout.Amount("Spouse's Australian government pensions", kSpouseGovernmentPensions);
  layout.Amount("Spouse's share of trust income", kSpouseTrustIncome);
  // The handler captures the three control pointers by value, so it does not depend on `d` or the
  // layout after this returns.
  d.fullYear->OnClick = [box = d.fullYear, from = d.from, to = d.to] {
    ApplySpouseFullYear(*box, *from, *to);
  };
  // The date of birth gets the same store-on-leaving handler as the two period dates.
  for (ScreenControl* date : {d.birth, d.from, d.to}) StoreDateOnLeaving(*date);
  return d;
}

void SpouseIncomeDetails::EnableDates() const {
  from->SetEnabled(!fullYear->Checked());
  to->SetEnabled(!fullYear->Checked());
}

}  // namespace qelt
