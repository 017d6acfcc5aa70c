#include "screens/SpousePeriod.h"

#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

bool WithinYear(const std::string& text) {
  const std::optional<Date> d = ParseDate(text);
  return d && *d >= kYearStart && *d <= kYearEnd;
}

std::string Year(int valueTag) {
  std::string text;
  YearValueTag(valueTag, text);
  return text;
}

}  // namespace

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
    if (DateTextBlank(c->Text())) return;
    SetFieldStr(c->Tag(), c->Text());
    c->SetText(GetFieldStr(c->Tag()));
  };
}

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

void StoreSpousePeriodAndNames(bool fullYear) {
  if (fullYear)
    SetFieldChecked(fields::kSpouseFullYear);
  else
    SetFieldUnchecked(fields::kSpouseFullYear);
  if (DateTextInvalid(GetFieldStr(fields::kSpouseTo)))
    SetFieldUnchecked(fields::kSpousePartYear);
  else
    SetFieldChecked(fields::kSpousePartYear);
  if (!TrimText(GetFieldStr(fields::kSpouseFamilyName)).empty())
    SetFieldStr(fields::kSpouseGivenNames,
                JoinNames(GetFieldStr(fields::kSpouseFirstName), GetFieldStr(fields::kSpouseOtherNames)));
  else
    ClearField(fields::kSpouseGivenNames);
}

}  // namespace qelt
