#pragma once
// The period a taxpayer had a spouse, as the spouse screens ask it: a box
// for a spouse the whole year, or the dates from and to within the year.
// Fields: kSpouseFullYear / kSpousePartYear, kSpouseFrom, kSpouseTo.

#include <string>

#include "interview/TChildForm.h"

namespace qelt {

class ScreenLayout;

// The full-year box's caption, with the income year's dates.
std::string SpouseFullYearCaption();

// Ticking the box records a spouse for the whole year: 266 checked, 267
// unchecked, both dates emptied and their edits disabled. Unticking
// unchecks both and enables the edits again.
void ApplySpouseFullYear(ScreenControl& box, ScreenControl& from, ScreenControl& to);

// Leaving a date edit that holds text stores it in its field and shows the
// stored text back.
void StoreDateOnLeaving(ScreenControl& date);

// The first thing wrong with the period in the two edits, or nothing.
struct SpousePeriodProblem {
  std::string message;             // empty: the period is acceptable
  ScreenControl* focus = nullptr;  // the date concerned
  explicit operator bool() const { return !message.empty(); }
};
SpousePeriodProblem CheckSpousePeriod(ScreenControl& from, ScreenControl& to);

// On leaving a spouse's details: the full-year box as ticked, the part-year
// mark when the period has a valid end, and the given names joined (none
// without a family name).
void StoreSpousePeriodAndNames(bool fullYear);

// The spouse's names, date of birth, period and the four incomes an offset
// test counts, laid out as the pension and senior offset screens ask them,
// with the full-year box and the dates wired as above.
struct SpouseIncomeDetails {
  ScreenControl* birth = nullptr;
  ScreenControl* fullYear = nullptr;
  ScreenControl* from = nullptr;
  ScreenControl* to = nullptr;
  // The dates can be typed only without the box.
  void EnableDates() const;
};
SpouseIncomeDetails AddSpouseIncomeDetails(ScreenLayout& layout);

}  // namespace qelt
