#pragma once
// The spouse's names and the period the taxpayer had a spouse, as several
// screens ask them (the dependant offsets, superannuation for a spouse, the
// surcharge and the spouse details of the estimate): the edits, the checks
// and what is kept when the screen is left.

#include <string>

#include "screens/ScreenKit.h"

namespace qelt {

class SpouseNameAndPeriod {
 public:
  // Adds the name edits (the other given names when asked), the full-year
  // box and the two dates. Once, while the screen is made.
  void Add(ScreenLayout& layout, bool otherNames = true);

  // The dates can be typed only without the box.
  void EnableDates() const;
  // The first thing wrong, shown and focused; false then. `periodNeeded`:
  // a period (the box or a date) must be given. `fromWithoutTo`: the
  // screen's own words for a "from" date without a "to" date.
  bool Acceptable(bool periodNeeded, const char* fromWithoutTo = nullptr) const;
  // 263 the given names joined, 266 the box, 267 when the period ends on a date.
  static void Store();

  ScreenControl* fullYear = nullptr;
  ScreenControl* from = nullptr;
  ScreenControl* to = nullptr;
};

}  // namespace qelt
