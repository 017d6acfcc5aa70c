/*
 * Gregorian date helpers for the dd/mm/yyyy form: a parser that takes only blanks, digits and
 * slashes, fixed-width formatting, and a day count where 01/01/0001 is day 1, which DaysBetween
 * subtracts and DateFromSerial turns back into a date.
 */
#include "store/Dates.h"

#include <cstdio>

namespace qelt {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const Date& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

std::optional<Date> ParseDate(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  int parts[3] = {0, 0, 0};
  int widths[3] = {0, 0, 0};
  int part = 0;
  for (size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (c == '/') {
      // A third slash fails at once, so part never passes 2 and parts and widths stay in bounds.
      if (++part > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      // Capping each part at four digits also keeps the int from overflowing.
      if (++widths[part] > 4) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  // Example: " 5/3/2024 " trims to widths {1,1,4} and parts {5,3,2024}, giving 5 March 2024;
  // "5/3/24" fails on the year width.
  if (part != 2 || widths[0] < 1 || widths[0] > 2 || widths[1] < 1 || widths[1] > 2 || widths[2] != 4)
    return std::nullopt;
  // The text is day, month, year in that order, while Date holds year first.
  const Date d{parts[2], parts[1], parts[0]};
  if (!IsValidDate(d)) return std::nullopt;
  return d;
}

std::string FormatDate(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day % 100, d.month % 100, d.year % 10000);
  return buf;
}

long DaySerial(const Date& d) {
  // Days from civil (proleptic Gregorian), shifted so that 01/01/0001 is day 1.
  const long y = d.year - (d.month <= 2 ? 1 : 0);
  const long era = y / 400;
  const long yoe = y - era * 400;
  // Months count from March (March 0, February 11), so the leap day ends the year. Example for
  // 01/01/0001: y 0, mp 10, doy 306, doe 306, serial 306 - 305 = 1.
  const long mp = (d.month + 9) % 12;
  const long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 305;
}

Date DateFromSerial(long serial) {
  const long z = serial + 305;
  // Rounds era down when the value is negative.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Date{year, month, day};
}

long DaysBetween(const Date& later, const Date& earlier) { return DaySerial(later) - DaySerial(earlier); }

}  // namespace qelt
