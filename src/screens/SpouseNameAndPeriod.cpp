/*
 * Builds and checks the spouse name and period block that several screens share. Add lays out the
 * edits and keeps pointers to the full-year box and the two dates, and wires them through the
 * SpousePeriod helpers, so Add must run before EnableDates or Acceptable reads those pointers.
 * Store works on the fields alone.
 */
#include "screens/SpouseNameAndPeriod.h"

#include "platform/Dialogs.h"
#include "screens/SpousePeriod.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

void SpouseNameAndPeriod::Add(ScreenLayout& layout, bool otherNames) {
  layout.TextEdit("Spouse's family name", kSpouseFamilyName, 30);
  layout.TextEdit("Spouse's first given name", kSpouseFirstName, 30);
  if (otherNames) layout.TextEdit("Spouse's other given names", kSpouseOtherNames, 30);
  fullYear = &layout.Check(SpouseFullYearCaption(), kSpouseFullYear);
  from = &layout.Date("Had a spouse from", kSpouseFrom);
  to = &layout.Date("Had a spouse to", kSpouseTo);
  StoreDateOnLeaving(*from);
  StoreDateOnLeaving(*to);
  // Ticking empties both date fields and edits and disables the edits; unticking enables them
  // again.
  fullYear->OnClick = [this] { ApplySpouseFullYear(*fullYear, *from, *to); };
}

void SpouseNameAndPeriod::EnableDates() const {
  from->SetEnabled(!fullYear->Checked());
  to->SetEnabled(!fullYear->Checked());
}

bool SpouseNameAndPeriod::Acceptable(bool periodNeeded, const char* fromWithoutTo) const {
  auto refuse = [](const std::string& message, ScreenControl* focus) {
    ShowInformation(message);
    if (focus) focus->Focus();
    return false;
  };
  // The first failure wins. A missing period is checked first, and only when one is needed. Then
  // comes a from date without a to date, in the screen's own words. Last come CheckSpousePeriod's
  // own checks.
  if (periodNeeded && !fullYear->Checked() && DateTextBlank(from->Text()) && DateTextBlank(to->Text()))
    return refuse("No period has been entered.", fullYear);
  if (fromWithoutTo && !DateTextBlank(from->Text()) && DateTextBlank(to->Text()))
    return refuse(fromWithoutTo, to);
  if (const SpousePeriodProblem problem = CheckSpousePeriod(*from, *to))
    return refuse(problem.message, problem.focus);
  return true;
}

void SpouseNameAndPeriod::Store() {
  // The given names are joined only when a family name is stored; otherwise the joined field keeps
  // what it held.
  if (FieldNotEmpty(kSpouseFamilyName))
    SetFieldStr(kSpouseGivenNames, JoinNames(std::string(TrimText(GetFieldStr(kSpouseFirstName))),
                                             std::string(TrimText(GetFieldStr(kSpouseOtherNames)))));
  // The part-year mark follows whether the stored to date parses, not the state of the box.
  if (ParseDate(GetFieldStr(kSpouseTo)))
    SetFieldChecked(kSpousePartYear);
  else
    SetFieldUnchecked(kSpousePartYear);
}

}  // namespace qelt
