#pragma once
// A fresh store holding a plain return: an Australian resident man of 32 who
// had private hospital cover all year, so each test adds only what it is about.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/Assessment.h"
#include "store/Amounts.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/StoreFixture.h"

namespace qelt::test {

class AssessmentTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    SetFieldChecked(2);  // resident
    SetFieldChecked(4);  // male
    SetFieldStr(27, "01/01/1970");
    SetFieldChecked(120);  // no surcharge
  }
  ScopedFixedClock today{Date{2002, 9, 15}};

  void Assess(long double taxableIncome) {
    SetFieldVal(96, taxableIncome);
    CalculateAssessment();
  }

  // One worksheet record of `kind`, filled by `fill` through the scratch tags.
  static void AddRecord(int kind, int number, const std::function<void()>& fill) {
    WipeScratchTags();
    fill();
    StoreWorksheet(kind, number);
  }

  // Amounts are compared to well below a cent: the figures are worked by hand.
  static ::testing::AssertionResult Amount(int tag, long double expected) {
    const long double got = GetFieldVal(tag);
    if (std::fabs(got - expected) < 1e-9L) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "field " << tag << " holds " << FormatCents(got) << " (" << static_cast<double>(got)
           << "), expected " << FormatCents(expected);
  }
};

}  // namespace qelt::test
