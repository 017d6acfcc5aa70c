/*
 * Today() returns the day set by SetFixedToday when there is one, and otherwise the system's local
 * date.
 */
#include "platform/Clock.h"

#include <ctime>

namespace qelt {

namespace {
std::optional<CalendarDay> gFixedDay;
}  // namespace

CalendarDay Today() {
  if (gFixedDay) return *gFixedDay;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetFixedToday(std::optional<CalendarDay> day) { gFixedDay = day; }

}  // namespace qelt
