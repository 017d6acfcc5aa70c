/*
 * Checks date parsing and formatting, day differences, and a round trip between dates and day
 * serial numbers.
 */
#include "store/Dates.h"

#include <gtest/gtest.h>

namespace qelt {
namespace {

TEST(Dates, ParseAndFormat) {
  struct Case {
    const char* text;
    bool ok;
    Date date;
  };
  // Only day/month/four-digit-year with slashes parses. Outer spaces are trimmed, one- or
  // two-digit day and month are both taken, and leap days follow the century rule: 2000 has 29
  // February and 1900 does not.
  const Case cases[] = {
      {"30/06/2002", true, {2002, 6, 30}},
      {" 1/7/2001 ", true, {2001, 7, 1}},
      {"29/02/2000", true, {2000, 2, 29}},
      {"29/02/2001", false, {}},
      {"29/02/1900", false, {}},
      {"31/04/2002", false, {}},
      {"00/01/2002", false, {}},
      {"01/13/2002", false, {}},
      {"  /  /    ", false, {}},
      {"", false, {}},
      {"01/01/02", false, {}},
      {"01-01-2002", false, {}},
      {"1/1/2002/1", false, {}},
      {"001/01/2002", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseDate(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*parsed, c.date);
    }
  }
  EXPECT_EQ(FormatDate({2002, 6, 3}), "03/06/2002");
}

TEST(Dates, DayDifferences) {
  // DaysBetween(a, b) counts a minus b, so swapping the dates flips the sign.
  EXPECT_EQ(DaysBetween({2002, 6, 30}, {2001, 7, 1}), 364);
  EXPECT_EQ(DaysBetween({2000, 3, 1}, {2000, 2, 28}), 2);
  EXPECT_EQ(DaysBetween({2001, 3, 1}, {2001, 2, 28}), 1);
  EXPECT_EQ(DaysBetween({2001, 7, 1}, {2002, 6, 30}), -364);
  // DaySerial counts 1 January of year 1 as day 1.
  EXPECT_EQ(DaySerial({1, 1, 1}), 1);
  // Serial numbers and dates convert both ways over four centuries.
  for (long s = DaySerial({1899, 12, 30}); s < DaySerial({2300, 1, 1}); s += 13) {
    const Date d = DateFromSerial(s);
    ASSERT_TRUE(IsValidDate(d)) << s;
    ASSERT_EQ(DaySerial(d), s);
  }
}

}  // namespace
}  // namespace qelt
