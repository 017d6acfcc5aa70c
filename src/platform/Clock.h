#pragma once
// Today's date as the engine sees it: the system's local date, or a fixed day
// that tests and the command-line tool set so their output is reproducible.

#include <optional>

namespace qelt {

struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};

CalendarDay Today();
// A fixed day for Today(); nullopt goes back to the system clock.
void SetFixedToday(std::optional<CalendarDay> day);

}  // namespace qelt
