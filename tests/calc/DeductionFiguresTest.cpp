// The deduction figures the engine works out from the deduction tables: the
// four car methods and D1, the self-education totals, D5 with its
// depreciation and the superannuation deduction, worked by hand.

#include "calc/DeductionFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

// Fixture for the deduction tests. It relies on the AssessmentTest helpers to set fields, clear
// them, recalculate and compare amounts by field tag.
class DeductionFiguresTest : public test::AssessmentTest {
 protected:
  // A table is stored under one tag as a single flat list, with each row's cells following the
  // last row's. For example, two rows of four cells become one list of eight.
  static void Rows(int list, const std::vector<TextList>& rows) {
    TextList all;
    for (const TextList& r : rows) all.insert(all.end(), r.begin(), r.end());
    SetFieldLst(list, all);
  }
};

TEST_F(DeductionFiguresTest, EachCarMethodWorksItsClaimFromItsTable) {
  struct Case {
    const char* what;
    int list;
    std::vector<TextList> rows;
    int amount;
    long double expected;
  };
  // Worked checks: 5000 km × 0.59 = 2950; 36500 × 12% × 100 / 365 = 1200, since 2000 km over 100
  // days is 7300 for the full year; 10000 × 62.55% + 1000 × 10% = 6355; 1001 × 50% = 500.5, which
  // rounds to even as 500.
  const Case cases[] = {
      // Cents per kilometre: kilometres above 5000 count as 5000; the rate by
      // engine type and class; the running total is rounded row by row.
      {"class 2, 6000 km", 554, {{"Falcon", "6000", "O", "2"}}, 555, 2950.0L},
      {"class 1 rotary", 554, {{"RX7", "1000", "R", "1"}}, 555, 493.0L},
      {"class 3", 554, {{"V8", "100", "o", "3"}}, 555, 60.0L},
      {"each row rounded", 554, {{"A", "1", "O", "1"}, {"B", "1", "O", "1"}}, 555, 0.0L},
      {"rounded at 1.5", 554, {{"A", "3", "O", "1"}, {"B", "0", "O", "1"}}, 555, 1.0L},
      {"no such engine type", 554, {{"Electric", "1000", "E", "2"}}, 555, 0.0L},
      {"no such class", 554, {{"Truck", "1000", "O", "4"}}, 555, 0.0L},
      // 12 % of cost: cost capped at the car limit; full-year kilometres above 5000.
      {"12 %, 6000 km a year", 556, {{"Camry", "30000", "365", "6000"}}, 557, 3600.0L},
      {"12 %, 4000 km a year", 556, {{"Camry", "30000", "365", "4000"}}, 557, 0.0L},
      {"12 %, half a year", 556, {{"Camry", "36500", "100", "2000"}}, 557, 1200.0L},
      {"12 %, days missing count 365", 556, {{"Camry", "10000", "", "6000"}}, 557, 1200.0L},
      {"12 %, days out of range count 365", 556, {{"Camry", "10000", "400", "6000"}}, 557, 1200.0L},
      {"12 %, cost capped", 556, {{"Luxury", "80000", "365", "6000"}}, 557, 55134.0L * 0.12L},
      // One-third of actual expenses.
      {"one-third", 558, {{"Ute", "6000", "9000", "1000", "20000", "365"}}, 559, 3000.0L},
      {"one-third, too few km", 558, {{"Ute", "5000", "9000", "1000", "20000", "365"}}, 559, 0.0L},
      {"one-third, no end odometer", 558, {{"Ute", "6000", "9000", "1000", "", "365"}}, 559, 0.0L},
      {"one-third, no days", 558, {{"Ute", "6000", "9000", "1000", "20000", ""}}, 559, 0.0L},
      {"one-third, part year", 558, {{"Ute", "3000", "900", "0", "9000", "146"}}, 559, 300.0L},
      // Log book: business share of the expenses, rounded.
      {"log book", 560, {{"Van", "10000", "62.55"}, {"Car", "1000", "10"}}, 561, 6355.0L},
      {"log book, half to even", 560, {{"Car", "1001", "50"}}, 561, 500.0L},
  };
  // Fields are cleared before each case so that one case's table cannot add to the next case's
  // claim.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list for this case is the only field set, so the amount checked comes from its table
    // alone.
    ClearAllFields();
    Rows(c.list, c.rows);
    DeductionFigures();
    EXPECT_TRUE(Amount(c.amount, c.expected));
  }
}

// D1 here is 2950 + 4000 + 120.4 = 7070.4, which is shown as 7070. The code comes from the log
// book method because it holds the larger claim.
TEST_F(DeductionFiguresTest, CarClaimAddsTheMethodsAndTheBalancingDeductionAndTakesTheLargestCode) {
  Rows(554, {{"Falcon", "6000", "O", "2"}});  // 2950
  Rows(560, {{"Van", "10000", "40"}});        // 4000
  SetFieldVal(562, 120.4L);
  RecalculateTotals();
  EXPECT_TRUE(Amount(81, 7070.0L));
  EXPECT_EQ(GetFieldStr(82), "B");
  EXPECT_TRUE(Amount(95, 7070.0L)) << "D1 is a deduction of the return";

  // With the log book table emptied, 2950 + 120.4 = 3070.4 leaves the 2950 method as the largest,
  // so its code takes over.
  SetFieldLst(560, {});
  RecalculateTotals();
  EXPECT_TRUE(Amount(81, 3070.0L));
  EXPECT_EQ(GetFieldStr(82), "S");
}

// Field 81 and its code are typed with no car tables behind them. The recalculation must not
// overwrite them with a worked zero.
TEST_F(DeductionFiguresTest, ACarClaimGivenWithoutItsWorkingsIsKept) {
  SetFieldVal(81, 1234.0L);
  SetFieldStr(82, "T");
  RecalculateTotals();
  EXPECT_TRUE(Amount(81, 1234.0L));
  EXPECT_EQ(GetFieldStr(82), "T");
}

// The reduction is 250 less the category 5 amount, but never below zero and never above the total
// of categories 1 to 4. The claim is that total less the reduction. For example, with 200 and
// nothing else, the reduction is only 200.
TEST_F(DeductionFiguresTest, SelfEducationTakesTheFirst250LessTheExpensesThatCannotBeClaimed) {
  struct Case {
    std::vector<const char*> categories;  // the amounts of categories 1 to 5
    long double reduction;                // 1015
    long double claim;                    // 86
  };
  const Case cases[] = {
      {{"1000", "", "", "", ""}, 250.0L, 750.0L},
      {{"600", "300.60", "", "", ""}, 250.0L, 651.0L},  // each category rounded: 600 + 301
      {{"1000", "", "", "", "100"}, 150.0L, 850.0L},
      {{"1000", "", "", "", "400"}, 0.0L, 1000.0L},
      {{"200", "", "", "", ""}, 200.0L, 0.0L},
      {{"", "", "", "", "100"}, 0.0L, 0.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.categories[0]) + " ... " + c.categories[4]);
    ClearAllFields();
    // Empty strings mean that category's table is left unset rather than given a zero row.
    for (int category = 1; category <= kSelfEducationCategories; ++category) {
      const char* amount = c.categories[static_cast<size_t>(category - 1)];
      if (*amount) SetFieldLst(SelfEducationList(category), {"Course", amount});
    }
    RecalculateTotals();
    EXPECT_TRUE(Amount(1015, c.reduction));
    EXPECT_TRUE(Amount(86, c.claim));
  }
}

// Each claimed row becomes seven cells: course, institution, letter, an empty cell, the second
// letter, the note and the amount. The blank row and list 572 add no cells.
TEST_F(DeductionFiguresTest, SelfEducationScheduleHoldsEachClaimedRowWithTheCourse) {
  SetFieldStr(fields::kSelfEducationCourse, "Diploma of Nursing");
  SetFieldStr(fields::kSelfEducationInstitution, "TAFE");
  Rows(564,
       {{"Fees", "1200", "F", "R", ""}, {"", "", "", "", ""}, {"Text book", "80", "B", "O", "Shop docket"}});
  // When no letter is given, list 566 falls back to C and list 570 to O, as the expected schedule
  // shows.
  Rows(566, {{"Printer repair", "300", "", "I", ""}});  // no letter chosen: equipment
  Rows(570, {{"Internet", "40", "", "S", ""}});         // no letter chosen: other
  Rows(572, {{"Child care", "100"}});                   // cannot be claimed: never lodged
  RecalculateTotals();
  const TextList* schedule = GetFieldLst(fields::kSelfEducationExpenseRows);
  ASSERT_NE(schedule, nullptr);
  const TextList expected = {
      "Diploma of Nursing",
      "TAFE",
      "F",
      "",
      "R",
      "",
      "1200",  //
      "Diploma of Nursing",
      "TAFE",
      "B",
      "",
      "O",
      "Shop docket",
      "80",  //
      "Diploma of Nursing",
      "TAFE",
      "C",
      "",
      "I",
      "",
      "300",  //
      "Diploma of Nursing",
      "TAFE",
      "O",
      "",
      "S",
      "",
      "40",
  };
  EXPECT_EQ(*schedule, expected);
  // The schedule's rows less the first $250 not deductible are the claim.
  EXPECT_TRUE(Amount(1015, 150.0L));
  // The claim is 1200 + 80 + 300 + 40 = 1620 less the 150 reduction, where 150 is 250 less the 100
  // in list 572.
  EXPECT_TRUE(Amount(86, 1470.0L));

  // A schedule given without its tables (an answers file) is kept.
  for (int tag : {564, 566, 570, 572}) ClearField(tag);
  // One seven-cell schedule row is given directly, standing in for an answers file that has no
  // expense tables.
  SetFieldLst(fields::kSelfEducationExpenseRows, {"Course", "Uni", "F", "", "R", "", "500"});
  RecalculateTotals();
  ASSERT_NE(GetFieldLst(fields::kSelfEducationExpenseRows), nullptr);
  EXPECT_EQ(GetFieldLst(fields::kSelfEducationExpenseRows)->size(), 7u);
}

// 100.10 + 0.30 = 100.40 becomes 101, so the total is rounded up and not to the nearest dollar.
TEST_F(DeductionFiguresTest, OtherWorkExpensesAddTheDepreciationAndRoundUp) {
  Rows(453, {{"Union fees", "100.10"}, {"Pens", "0.30"}});
  RecalculateTotals();
  EXPECT_TRUE(Amount(591, 100.40L));
  EXPECT_TRUE(Amount(88, 101.0L));

  // 951 is added into 591: 100.40 + 250 = 350.40. Field 88 is then 350.40 + 12.50 = 362.90, which
  // becomes 363.
  SetFieldVal(951, 250.0L);
  Rows(452, {{"Bank fees", "F", "", "", "D", "", "12.50", "", ""}});
  RecalculateTotals();
  EXPECT_TRUE(Amount(590, 12.5L));
  EXPECT_TRUE(Amount(591, 350.40L));
  EXPECT_TRUE(Amount(88, 363.0L));
}

TEST_F(DeductionFiguresTest, SuperannuationDeductionByAgeAndAmountPaid) {
  struct Case {
    long double paid;
    int age;
    long double expected;
  };
  // The full first 3000 is deductible, plus 75% of the rest, limited by an age band. For example,
  // 20000 gives 3000 + 12750 = 15750, which is cut to 11912 below 35; 50000 gives 38250, cut to
  // 33087 below 50.
  const Case cases[] = {
      {2000.0L, 30, 2000.0L},   {3000.0L, 30, 3000.0L},    {7000.0L, 30, 6000.0L},
      {20000.0L, 34, 11912.0L}, {20000.0L, 35, 15750.0L},  {50000.0L, 49, 33087.0L},
      {50000.0L, 50, 38250.0L}, {200000.0L, 60, 82054.0L}, {0.0L, 60, 0.0L},
  };
  // Exact equality works because each expected figure is a whole dollar.
  for (const Case& c : cases)
    EXPECT_EQ(SuperannuationDeduction(c.paid, c.age), c.expected) << c.paid << " at " << c.age;
}

// The second row has no date, so the age is taken at 01/09/2001. There, 20000 paid gives 15750,
// which is held to the 11912 limit.
TEST_F(DeductionFiguresTest, SuperannuationTakesTheAgeAtTheLastContribution) {
  // Born 01/01/1970: 31 on 01/07/2001, 32 by June 2002 (the limit is 11912 below 35).
  Rows(574, {{"01/09/2001", "Fund One", "P1", "10000", "999"}, {"", "Fund Two", "P2", "10000", ""}});
  RecalculateTotals();
  EXPECT_TRUE(Amount(214, 11912.0L));

  // With birth moved to 1966 the taxpayer is 36 at 30/06/2002, so 20000 gives the full 15750.
  SetFieldStr(27, "01/06/1966");  // 35 on 01/06/2001
  Rows(574, {{"30/06/2002", "Fund One", "P1", "20000", ""}});
  RecalculateTotals();
  EXPECT_TRUE(Amount(214, 15750.0L));
}

// L1's statement: losses brought forward less the net foreign capital gain
// are available; what is not applied this year is carried forward.
TEST_F(DeductionFiguresTest, LossesAvailableAndCarriedForward) {
  // Available is primary plus non-primary less the foreign gain, not below zero. Carried forward
  // is available less applied, also not below zero. For example, 1500 − 600 = 900 and 900 − 500 =
  // 400.
  struct Case {
    const char* name;
    std::vector<TextList> broughtForward;  // year, primary, non-primary
    long double foreignGain, applied;
    long double available, carried;
  };
  const Case cases[] = {
      {"nothing brought forward", {}, 0, 0, 0, 0},
      {"both kinds, none applied", {{"1999-2000", "1500", "500"}}, 0, 0, 2000, 2000},
      {"two years, part applied", {{"1998-1999", "700", ""}, {"1999-2000", "", "300"}}, 0, 400, 1000, 600},
      {"a foreign gain takes its share", {{"1999-2000", "1500", ""}}, 600, 500, 900, 400},
      {"a foreign gain above the losses", {{"1999-2000", "1500", ""}}, 2000, 0, 0, 0},
      {"more applied than available", {{"1999-2000", "100", ""}}, 0, 250, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    if (!c.broughtForward.empty()) Rows(516, c.broughtForward);
    // Zero inputs are left unset, so those cases also check fields that were never given.
    if (c.foreignGain != 0) SetFieldVal(fields::kNetForeignCapitalGain, c.foreignGain);
    if (c.applied != 0) SetFieldVal(1324, c.applied);
    EXPECT_EQ(LossesAvailable(), c.available);
    EXPECT_EQ(LossesCarriedForward(), c.carried);
  }
}

}  // namespace
}  // namespace qelt
