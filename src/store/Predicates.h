#pragma once
// Small tests and sums over the field store that many screens, checks and
// calculations share: value tests that respect the empty rule and the zero
// markers, dates and ages, fixed tag sums, the senior and pensioner
// eligibility flags and the price index table. None of them keeps state; the
// eligibility flags record their answer in the return (922, 923).

#include <string>
#include <string_view>

#include "platform/Dialogs.h"  // AskYesNoWarning, the standard Yes/No warning box
#include "store/Dates.h"

namespace qelt {

// ---------------------------------------------------------------------------
// Value tests (plain values, without the net option)

// Above 0.005: a real amount, not a zero marker.
bool FieldPositive(int tag);
bool FieldNegative(int tag);
// Holds exactly 0.0049 or 0.0011: "an amount of zero was given".
bool FieldIsZeroMarker(int tag);
bool FieldNegativeOrMarker(int tag);
bool FieldHasAmountOrMarker(int tag);
// First character of the field's text, or a blank when it has none.
char FieldFirstChar(int tag);
std::string FieldUpperText(int tag);
// The text as a number, or `fallback` when it is not one.
long double TextToNumber(std::string_view text, long double fallback);

// ---------------------------------------------------------------------------
// Dates and ages

// The last day of the income year; ages and eligibility are taken on it.
inline constexpr Date kYearEnd{2002, 6, 30};
inline constexpr Date kYearStart{2001, 7, 1};

// Empty, the empty date mask, or not a real date.
bool DateTextInvalid(std::string_view text);
// An age in completed years: the later date's year less the earlier's, less
// one when the anniversary has not come yet.
int WholeYearsBetween(const Date& later, const Date& earlier);
// The taxpayer's age at `date` in years and twelfths, from the date of birth
// in tag 27; 0 when tag 27 holds no date.
long double AgeAt(const Date& date);

// ---------------------------------------------------------------------------
// Tag sums (net values)

long double IncomeWithFringeSum();
long double WageIncomeWithFringeSum();
long double IncomeItemsSum();
long double LossItemsSum();
long double DeductionItemsSum();
long double NetIncomeItemsSum();
long double BusinessNetSum();

// ---------------------------------------------------------------------------
// Eligibility

// Taxpayer of pension age at the year end; stores 1 (yes) or 2 (no) in tag 922.
bool SeniorAgeEligible();
// The spouse (tag 265) of pension age at the year end; false without a valid date.
bool SpouseSeniorAgeEligible();
// A pensioner: taxable pension (67) of at least 1 and a pensioner code (68);
// stores 1 (yes) or 2 (no) in tag 923.
bool SpouseDetailsFlag();
// Business amounts large enough to need the business schedules.
bool BusinessThresholdTest();

// ---------------------------------------------------------------------------
// Consumer price index number of the date's calendar quarter, for indexing
// capital gains.
long double IndexationFactor(const Date& date);

}  // namespace qelt
