#pragma once
// Calendar dates as the return writes them: "dd/mm/yyyy", whatever the
// system locale says.

#include <optional>
#include <string>
#include <string_view>

namespace qelt {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool IsValidDate(const Date& d);

// Accepts "d/m/yyyy" with one or two digits for day and month, four for the
// year, and blanks around it; anything else, or an impossible date, gives none.
std::optional<Date> ParseDate(std::string_view text);
// "dd/mm/yyyy".
std::string FormatDate(const Date& d);

// Days since 01/01/0001 (day 1); defined for every valid date.
long DaySerial(const Date& d);
// Whole days from `earlier` to `later` (negative when `later` comes first).
long DaysBetween(const Date& later, const Date& earlier);
Date DateFromSerial(long serial);

}  // namespace qelt
