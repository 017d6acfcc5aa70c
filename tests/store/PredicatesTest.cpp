/*
 * Exercises the field predicates and sums on the fixture's store: each test sets fields by tag,
 * calls one helper and compares its answer. Many helpers treat values from 0.0011 to 0.0049 as
 * zero markers, which count as neither positive nor negative and which the sums skip. The two
 * eligibility checks and the spouse flag also write their answer into a field, 1 for yes and 2 for
 * no, so later reads of that field see the last call's result. Dates are day/month/year texts, and
 * ages are measured up to kYearEnd.
 */
#include "store/Predicates.h"

#include <gtest/gtest.h>

#include "support/StoreFixture.h"

namespace qelt {
namespace {

using PredicatesTest = test::StoreTest;

// The cases mark the band edges. 0.0011 and 0.0049 are markers. 0.005 is neither a marker nor
// positive. 0.0051 and above are positive. 0 and 0.0009 are neither, and any value below zero is
// negative.
TEST_F(PredicatesTest, ValueTestsRespectTheZeroMarkers) {
  struct Case {
    long double value;
    bool positive, negative, marker, amountOrMarker;
  };
  const Case cases[] = {
      {0.0011L, false, false, true, true},  {0.0049L, false, false, true, true},
      {0.005L, false, false, false, false},  // not empty, yet neither an amount nor a marker
      {0.0051L, true, false, false, true},  {12.0L, true, false, false, true},
      {0.0L, false, false, false, false},   {0.0009L, false, false, false, false},
      {-3.0L, false, true, false, false},   {-0.0011L, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    // The type is set again on each pass, so every value is read as a cents amount.
    SetFieldType(42, kTypeCents);
    SetFieldVal(42, c.value);
    EXPECT_EQ(FieldPositive(42), c.positive);
    EXPECT_EQ(FieldNegative(42), c.negative);
    EXPECT_EQ(FieldIsZeroMarker(42), c.marker);
    EXPECT_EQ(FieldNegativeOrMarker(42), c.negative || c.marker);
    EXPECT_EQ(FieldHasAmountOrMarker(42), c.amountOrMarker);
  }
}

TEST_F(PredicatesTest, TextHelpers) {
  // A field with no text reads as a space, not as a NUL.
  EXPECT_EQ(FieldFirstChar(68), ' ');
  SetFieldStr(68, "q - age");
  EXPECT_EQ(FieldFirstChar(68), 'q');
  EXPECT_EQ(FieldUpperText(68), "Q - AGE");
  // Surrounding spaces are trimmed. A trailing letter makes the whole text fail, giving the
  // fallback, and so does an empty text.
  EXPECT_EQ(TextToNumber(" 12.50 ", -1.0L), 12.5L);
  EXPECT_EQ(TextToNumber("-3", -1.0L), -3.0L);
  EXPECT_EQ(TextToNumber("12a", -1.0L), -1.0L);
  EXPECT_EQ(TextToNumber("", 7.0L), 7.0L);
}

TEST_F(PredicatesTest, DateTextInvalid) {
  EXPECT_TRUE(DateTextInvalid(""));
  EXPECT_TRUE(DateTextInvalid("   "));
  EXPECT_TRUE(DateTextInvalid("  /  /    "));
  // 31 June does not exist, and 2001 has no 29 February while 2000 does.
  EXPECT_TRUE(DateTextInvalid("31/06/2002"));
  EXPECT_TRUE(DateTextInvalid("29/02/2001"));
  EXPECT_FALSE(DateTextInvalid("29/02/2000"));
  // A single-digit day or month with a leading space is still a date.
  EXPECT_FALSE(DateTextInvalid(" 1/7/2001"));
}

TEST_F(PredicatesTest, WholeYearsCountOnlyCompletedYears) {
  // A birth on 30 June 1937 gives 65 completed years; one a day later falls a year short.
  EXPECT_EQ(WholeYearsBetween(kYearEnd, {1937, 6, 30}), 65);
  EXPECT_EQ(WholeYearsBetween(kYearEnd, {1937, 7, 1}), 64);
  EXPECT_EQ(WholeYearsBetween(kYearEnd, {1937, 6, 29}), 65);
  EXPECT_EQ(WholeYearsBetween(kYearEnd, {1937, 5, 31}), 65);
}

TEST_F(PredicatesTest, AgeInYearsAndTwelfths) {
  // With field 27 empty, the age is 0.
  EXPECT_EQ(AgeAt(kYearEnd), 0.0L);  // no date of birth
  struct Case {
    const char* birth;
    long double age;
  };
  const Case cases[] = {
      {"15/08/1940", 61.0L + 10.0L / 12.0L},  // birth month still to come: 62 - 1 years, -2 + 12 months
      {"30/06/1940", 62.0L},                  // birthday on the day
      {"31/05/1940", 62.0L + 1.0L / 12.0L},   // months counted by month number alone
      {"15/06/1940", 62.0L},                  // same month, day passed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.birth);
    SetFieldStr(27, c.birth);
    // Each birth date goes into field 27, which AgeAt reads.
    EXPECT_EQ(AgeAt(kYearEnd), c.age);
  }
  // Same month, day still to come: 11 months short of the next year.
  SetFieldStr(27, "30/06/1940");
  // Born 30 June and measured to 29 June, the age is 61 years and 11 twelfths.
  EXPECT_EQ(AgeAt({2002, 6, 29}), 61.0L + 11.0L / 12.0L);
}

TEST_F(PredicatesTest, SeniorAgeEligibleStoresItsAnswer) {
  struct Case {
    int sexTag;
    const char* birth;
    const char* veteran;
    bool eligible;
  };
  const Case cases[] = {
      {4, "30/06/1937", "", true},                                        // man of 65
      {4, "01/07/1937", "", false},                                       // man a day short of 65
      {5, "30/06/1940", "", true},                                        // woman of 62
      {5, "01/07/1940", "", false},                                       // woman a day short of 62
      {4, "15/03/1941", "V - You", true},                                 // veteran man of 61
      {4, "15/03/1941", "X", true},       {4, "15/03/1941", "W", false},  // only the spouse is a veteran
      {4, "01/07/1942", "V", false},                                      // veteran man under 60
      {5, "30/06/1945", "V", true},                                       // veteran woman of 57
      {5, "01/07/1945", "V", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.birth) + " " + c.veteran);
    // Both sex tags are cleared before one is checked, so a check mark left from the previous case
    // cannot decide this one.
    SetFieldUnchecked(4);
    SetFieldUnchecked(5);
    SetFieldChecked(c.sexTag);
    SetFieldStr(27, c.birth);
    // The veteran text in field 1311 counts for the taxpayer when it is "V" or "X", and not when
    // it is "W".
    SetFieldStr(1311, c.veteran);
    EXPECT_EQ(SeniorAgeEligible(), c.eligible);
    // The answer is written to field 922: 1 when eligible, 2 when not.
    EXPECT_EQ(GetFieldVal(922), c.eligible ? 1.0L : 2.0L);
  }
}

TEST_F(PredicatesTest, SpouseIsTakenToBeOfTheOtherSex) {
  struct Case {
    int sexTag;
    const char* spouseBirth;
    const char* veteran;
    bool eligible;
  };
  const Case cases[] = {
      {5, "30/06/1937", "", true},                                  // husband of 65
      {5, "01/07/1937", "", false},                                 // husband of 64
      {4, "30/06/1940", "", true},                                  // wife of 62
      {4, "01/07/1940", "", false},  {5, "30/06/1942", "W", true},  // veteran husband of 60
      {5, "30/06/1942", "V", false},                                // only the taxpayer is a veteran
      {4, "30/06/1945", "X", true},                                 // veteran wife of 57
      {4, "", "X", false},                                          // no date of birth
      {4, "31/02/1930", "", false},                                 // not a date
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.spouseBirth) + " " + c.veteran);
    SetFieldUnchecked(4);
    SetFieldUnchecked(5);
    SetFieldChecked(c.sexTag);
    // The spouse's date of birth lives in field 265. An empty or impossible date means no
    // eligibility.
    SetFieldStr(265, c.spouseBirth);
    SetFieldStr(1311, c.veteran);
    EXPECT_EQ(SpouseSeniorAgeEligible(), c.eligible);
  }
}

TEST_F(PredicatesTest, PensionerFlagStoresItsAnswer) {
  SetFieldVal(67, 5000);
  // 5000 in field 67 alone gives no, and 2 is stored in field 923.
  EXPECT_FALSE(SpouseDetailsFlag());
  EXPECT_EQ(GetFieldVal(923), 2.0L);
  SetFieldStr(68, "S");
  // With field 68 reading "S", the flag holds and field 923 becomes 1.
  EXPECT_TRUE(SpouseDetailsFlag());
  EXPECT_EQ(GetFieldVal(923), 1.0L);
  // Below 1 in field 67 the flag fails again, even with "S" still in field 68.
  SetFieldVal(67, 0.99L);
  EXPECT_FALSE(SpouseDetailsFlag());
}

TEST_F(PredicatesTest, IncomeWithFringeSum) {
  SetFieldVal(42, 30000);
  SetFieldVal(186, 500);
  SetFieldVal(92, 200);  // subtracted
  SetFieldVal(146, kZeroMarker);
  SetFieldVal(147, 1000);
  SetFieldVal(126, 1942);  // below the reporting threshold
  // 30000 + 500 - 200 + 1000 = 31300. The marker in 146 adds nothing, and 1942 in 126 is left out.
  EXPECT_EQ(IncomeWithFringeSum(), 31300.0L);
  EXPECT_EQ(WageIncomeWithFringeSum(), 30000.0L);
  SetFieldVal(126, 1943);
  // At 1943, field 126 joins both sums: 31300 + 1943 = 33243 and 30000 + 1943 = 31943.
  EXPECT_EQ(IncomeWithFringeSum(), 33243.0L);
  EXPECT_EQ(WageIncomeWithFringeSum(), 31943.0L);
}

TEST_F(PredicatesTest, ItemSumsSkipZeroMarkers) {
  SetFieldVal(42, 1000);
  SetFieldVal(199, -300);  // a rental loss lowers the income items
  SetFieldVal(205, kZeroMarkerAlt);
  SetFieldVal(81, 100);
  SetFieldVal(217, kZeroMarker);
  SetFieldVal(208, 50);
  // Income is 1000 - 300 = 700, with the marker in 205 skipped.
  EXPECT_EQ(IncomeItemsSum(), 700.0L);
  EXPECT_EQ(DeductionItemsSum(), 100.0L);
  EXPECT_EQ(LossItemsSum(), 50.0L);
  // Net income is 700 - 100 - 50 = 550.
  EXPECT_EQ(NetIncomeItemsSum(), 550.0L);
  SetFieldVal(285, 900);
  SetFieldVal(304, 400);
  SetFieldVal(1235, 100);
  // Business net is 900 - 400 - 100 = 400.
  EXPECT_EQ(BusinessNetSum(), 400.0L);
}

TEST_F(PredicatesTest, BusinessThresholdTest) {
  EXPECT_FALSE(BusinessThresholdTest());
  SetFieldVal(338, 1000);
  EXPECT_FALSE(BusinessThresholdTest());  // needs business income as well
  SetFieldVal(164, 10);
  // Fields 338 and 164 together pass the test. Checking 1083 turns it off, and 5001 in field 370
  // turns it back on.
  EXPECT_TRUE(BusinessThresholdTest());
  SetFieldChecked(1083);
  EXPECT_FALSE(BusinessThresholdTest());
  SetFieldVal(370, 5001);
  EXPECT_TRUE(BusinessThresholdTest());
}

TEST_F(PredicatesTest, IndexationFactorByQuarter) {
  struct Case {
    Date date;
    long double index;
  };
  const Case cases[] = {
      {{1984, 12, 31}, 71.3L}, {{1985, 3, 31}, 0.0L},   {{1985, 7, 1}, 71.3L},   {{1985, 12, 31}, 72.7L},
      {{1990, 4, 1}, 102.5L},  {{1997, 9, 30}, 119.7L}, {{1999, 9, 21}, 123.4L}, {{1999, 6, 30}, 122.3L},
      {{2001, 12, 1}, 123.4L}, {{2002, 1, 1}, 123.4L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatDate(c.date));
    // Dates inside one quarter share its figure, and from the September 1999 quarter onward every
    // case gives 123.4.
    EXPECT_EQ(IndexationFactor(c.date), c.index);
  }
}

}  // namespace
}  // namespace qelt
