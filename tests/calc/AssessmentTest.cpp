#include "calc/Assessment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/CalcRounding.h"
#include "calc/TaxScales.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

using test::AssessmentTest;

struct IncomeCase {
  long double income;
  long double expected;
};

// ---------------------------------------------------------------------------
// Tax scales

TEST_F(AssessmentTest, ResidentScaleAtTheBracketEdges) {
  const IncomeCase cases[] = {
      {0.0L, 0.0L},          {6000.0L, 0.0L},      {6001.0L, 0.17L},      {20000.0L, 2380.0L},
      {20001.0L, 2380.30L},  {50000.0L, 11380.0L}, {50001.0L, 11380.42L}, {60000.0L, 15580.0L},
      {60001.0L, 15580.47L}, {-500.0L, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(661, c.expected));
    EXPECT_TRUE(Amount(883, 6000.0L));
  }
}

TEST_F(AssessmentTest, NonResidentScaleHasNoTaxFreeThreshold) {
  SetFieldUnchecked(2);
  const IncomeCase cases[] = {
      {1000.0L, 290.0L},    {20000.0L, 5800.0L},  {20001.0L, 5800.30L},
      {50000.0L, 14800.0L}, {60000.0L, 19000.0L}, {60001.0L, 19000.47L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(661, c.expected));
    EXPECT_TRUE(Amount(883, 0.0L));
  }
}

TEST_F(AssessmentTest, PartYearThreshold) {
  SetFieldVal(123, 6);  // six months: 3000
  Assess(10000);
  EXPECT_TRUE(Amount(883, 3000.0L));
  EXPECT_TRUE(Amount(661, 1190.0L));  // (10000 - 3000) x 0.17
  Assess(30000);
  EXPECT_TRUE(Amount(661, 5890.0L));  // base (6000 - 3000) x 0.17 + 2380 = 2890, plus 10000 x 0.30

  SetFieldVal(123, 12);
  SetFieldVal(125, 500);  // 12 x 500 + 500 = 6500, cut to 6000
  Assess(30000);
  EXPECT_TRUE(Amount(883, 6000.0L));
  EXPECT_TRUE(Amount(661, 5380.0L));
}

TEST_F(AssessmentTest, ExcessiveEtpComponentIsTaxedAtTopRate) {
  SetFieldVal(62, 1000);
  Assess(30000);  // tax on 29000 = 2380 + 2700, plus 1000 x 0.47
  EXPECT_TRUE(Amount(661, 5550.0L));
}

TEST_F(AssessmentTest, UnderEighteenComparesTheMinorAndAdultScales) {
  struct Case {
    bool resident;
    const char* birth;
    const char* code;
    long double excepted;
    long double income;
    long double expected;
  };
  const Case cases[] = {
      // 0.66 x (1000 - 416) against adult tax 0 on the excepted part.
      {true, "01/07/1984", "M", 0.0L, 1000.0L, 385.44L},
      // Eligible part 1445, below 1446: still compared; the minor scale gives 0.47 x 1445.
      {true, "01/07/1984", "M", 0.0L, 1445.0L, 679.15L},
      // Eligible 500: Te = (10000 - 6000) x 0.17 = 680, Tw = 765, Tm = 0.66 x 84 = 55.44;
      // 680 + max(55.44, 85) = 765.
      {true, "01/07/1984", "N", 10000.0L, 10500.0L, 765.0L},
      // Eligible 2000 >= 1446: 0.47 x 2000 + 680.
      {true, "01/07/1984", "N", 10000.0L, 12000.0L, 1620.0L},
      // Eligible 300 <= 416: all of it counts as excepted, adult tax on 10300.
      {true, "01/07/1984", "M", 10000.0L, 10300.0L, 731.0L},
      // Code "A": all excepted, the adult scale.
      {true, "01/07/1984", "A", 0.0L, 1000.0L, 0.0L},
      // Eighteen on 30/06/2002: the adult scale.
      {true, "30/06/1984", "M", 0.0L, 1000.0L, 0.0L},
      // Unreadable date of birth: the adult scale.
      {true, "31/06/1990", "M", 0.0L, 1000.0L, 0.0L},
      // Non-resident minor: 0.66 x 384 + 120.64 = 374.08 against 0.29 x 800 = 232.
      {false, "01/07/1984", "M", 0.0L, 800.0L, 374.08L},
      {false, "01/07/1984", "M", 0.0L, 400.0L, 116.0L},  // 0.29 x 400 either way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + FormatCents(c.income));
    if (c.resident)
      SetFieldChecked(2);
    else
      SetFieldUnchecked(2);
    SetFieldStr(27, c.birth);
    SetFieldStr(122, c.code);
    SetFieldVal(121, c.excepted);
    Assess(c.income);
    EXPECT_TRUE(Amount(661, c.expected));
  }
}

// ---------------------------------------------------------------------------
// Medicare levy and surcharge

TEST(BeneficiaryOffsetOn, FollowsBothRatesAndNeverGoesBelowNothing) {
  struct Case {
    long double allowances;
    long double offset;
  };
  for (const Case& c : {Case{15000, 1530}, Case{25000, 3880}, Case{6000, 0}, Case{0, 0}, Case{6010, 2}}) {
    EXPECT_EQ(BeneficiaryOffsetOn(c.allowances, 6000), c.offset) << static_cast<double>(c.allowances);
  }
}

TEST_F(AssessmentTest, LevyShadesInAboveTheLowerThreshold) {
  const IncomeCase cases[] = {
      {14539.0L, 0.0L},    {15000.0L, 92.20L},  // (15000 - 14539) x 0.2
      {15717.0L, 235.60L}, {15718.0L, 235.77L},
      {40000.0L, 600.0L},  {31395.0L, 470.92L},  // 470.925 cut to cents
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(662, c.expected));
  }
  SetFieldUnchecked(2);
  Assess(40000);
  EXPECT_TRUE(Amount(662, 0.0L));
}

TEST_F(AssessmentTest, LevyThresholdSets) {
  // A man of 66 with a senior offset code: lower 20000, upper 21621.
  SetFieldStr(27, "01/01/1936");
  SetFieldStr(103, "A");
  Assess(20000);
  EXPECT_TRUE(Amount(662, 0.0L));
  Assess(21000);
  EXPECT_TRUE(Amount(662, 200.0L));

  // A pensioner below pension age: lower 16570.
  SetFieldStr(27, "01/01/1960");
  SetFieldStr(103, "");
  SetFieldVal(67, 9000);
  SetFieldStr(68, "S");
  Assess(17000);
  EXPECT_TRUE(Amount(662, 86.0L));  // (17000 - 16570) x 0.2
}

TEST_F(AssessmentTest, FamilyReductionWithTwoChildren) {
  // Family lower 24534 + 2 x 2253 = 29040; upper Trunc(29040 x 40 / 37) = 31394.
  SetFieldVal(113, 2);
  const IncomeCase cases[] = {
      {29040.0L, 0.0L},
      // L = 450; R = 29040 x 0.015 - 960 x 0.185 = 435.60 - 177.60 = 258.
      {30000.0L, 192.0L},
      // L = 470.91; R = 435.60 - 2354 x 0.185 = 0.11.
      {31394.0L, 470.80L},
      // Above the family upper threshold: the full levy.
      {31395.0L, 470.92L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(662, c.expected));
  }
}

TEST_F(AssessmentTest, FamilyIncomeIncludesASpouseOfTheWholeYear) {
  // No children: family lower 24534, upper Trunc(24534 x 40 / 37) = 26523.
  SetFieldVal(270, 10000);
  Assess(16000);  // alone: 16000 x 0.015, no family rule
  EXPECT_TRUE(Amount(662, 240.0L));
  SetFieldChecked(266);
  Assess(16000);  // family income 26000: R = 368.01 - 1466 x 0.185 = 96.80
  EXPECT_TRUE(Amount(662, 143.20L));
  SetFieldUnchecked(266);
  SetFieldStr(269, "30/06/2002");
  Assess(16000);
  EXPECT_TRUE(Amount(662, 143.20L));
  // A housekeeper claim brings the family rule on the taxpayer's income alone:
  // 16000 is below the family lower threshold 24534.
  SetFieldStr(269, "");
  SetFieldStr(100, "H");
  Assess(16000);
  EXPECT_TRUE(Amount(662, 0.0L));
}

TEST_F(AssessmentTest, ExemptionDaysRoundUpToACent) {
  struct Case {
    int fullDays, halfDays;
    long double expected;
  };
  const Case cases[] = {
      {73, 0, 480.0L},                      // 600 - 73 x 600 / 365 = 600 - 120
      {0, 73, 540.0L},                      // 600 - 60
      {100, 0, 435.61L},                    // 164.3835... up to 164.39
      {365, 0, 0.0L},    {300, 200, 0.0L},  // more than the year: floored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fullDays) + "/" + std::to_string(c.halfDays));
    SetFieldVal(114, c.fullDays);
    SetFieldVal(116, c.halfDays);
    Assess(40000);
    EXPECT_TRUE(Amount(662, c.expected));
  }
}

TEST_F(AssessmentTest, SurchargeForTheDaysWithoutCover) {
  SetFieldUnchecked(120);
  struct Case {
    long double daysNotLiable, fringe;
    long double expected;
  };
  const Case cases[] = {
      {265.0L, 0.0L, 164.38L},     // 100 x 60000 x 0.01 / 365 = 164.3835...
      {365.0L, 0.0L, 0.0L},        // covered all year
      {265.0L, 2000.0L, 169.86L},  // fringe benefits above 1940 count: 100 x 620 / 365
      {265.0L, 1940.0L, 164.38L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.daysNotLiable) + " " + FormatCents(c.fringe));
    SetFieldVal(117, c.daysNotLiable);
    SetFieldVal(126, c.fringe);
    Assess(60000);
    EXPECT_TRUE(Amount(666, c.expected));
  }
  SetFieldChecked(120);
  SetFieldVal(117, 265.0L);
  Assess(60000);
  EXPECT_TRUE(Amount(666, 0.0L));
  SetFieldUnchecked(120);
  SetFieldUnchecked(2);
  Assess(60000);
  EXPECT_TRUE(Amount(666, 0.0L));  // no surcharge for a non-resident
}

// ---------------------------------------------------------------------------
// Study debts

TEST_F(AssessmentTest, HecsRepaymentThresholds) {
  SetFieldVal(544, 10000);
  const IncomeCase cases[] = {
      {23241.0L, 0.0L},     {23242.0L, 697.26L},  {23259.0L, 697.77L},     // 0.03 x 23259: no cent lost
      {24511.0L, 857.88L},                                                 // 857.885 cut
      {41838.0L, 2510.28L}, {41839.0L, 2510.34L}, {9999998.0L, 10000.0L},  // never above the debt
      {9999999.0L, 0.0L},                                                  // the sentinel row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(1402, c.expected));
  }
}

TEST_F(AssessmentTest, HecsDebtAndRepaymentIncome) {
  // Debt 5000 + 1000 - 1000 x 1.15 - 50 = 4800.
  SetFieldVal(544, 5000);
  SetFieldVal(545, 1000);
  SetFieldVal(546, 1000);
  SetFieldVal(547, 50);
  Assess(100000);
  EXPECT_TRUE(Amount(1402, 4800.0L));

  SetFieldVal(545, 0);
  SetFieldVal(546, 0);
  SetFieldVal(547, 0);
  SetFieldVal(126, 242);
  Assess(23000);  // fringe benefits count: 23242 x 0.03
  EXPECT_TRUE(Amount(1402, 697.26L));
  SetFieldVal(126, 0);
  SetFieldVal(199, -242);
  Assess(23000);  // so does a rental loss
  EXPECT_TRUE(Amount(1402, 697.26L));

  SetFieldVal(199, 0);
  SetFieldVal(544, 0.005L);
  Assess(50000);  // a debt of a cent or less is the repayment
  EXPECT_TRUE(Amount(1402, 0.0L));
}

TEST_F(AssessmentTest, NoHecsRepaymentWhenTheFamilyLevyIsReduced) {
  SetFieldVal(544, 10000);
  SetFieldVal(113, 2);  // family thresholds 29040 and 31394
  const IncomeCase cases[] = {
      {29000.0L, 0.0L},      // at or below the family lower threshold
      {30000.0L, 0.0L},      // reduced levy
      {31395.0L, 1412.77L},  // above the family upper threshold: 0.045 x 31395 = 1412.775
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(1402, c.expected));
  }
}

TEST_F(AssessmentTest, SfssRepaymentKeepsItsCents) {
  SetFieldVal(824, 5000);
  // The cases after the thresholds are incomes whose product sits a hair below
  // the cent in binary; the cut to cents must not lose it.
  const IncomeCase cases[] = {
      {32917.0L, 0.0L},     {32918.0L, 658.36L},  {32926.0L, 658.52L},
      {37408.0L, 1122.24L}, {37410.0L, 1122.30L}, {52373.0L, 2094.92L},
      {52377.0L, 2095.08L}, {200000.0L, 5000.0L}, {9999999.0L, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(663, c.expected));
  }
  SetFieldVal(825, 1000);
  SetFieldVal(976, 2000);
  SetFieldVal(971, 3900);  // debt 5000 + 1000 - 2000 - 3900 = 100
  Assess(40000);
  EXPECT_TRUE(Amount(663, 100.0L));
}

// ---------------------------------------------------------------------------
// Offsets

TEST_F(AssessmentTest, BeneficiaryOffset) {
  const IncomeCase cases[] = {
      {5000.0L, 0.0L},
      {10000.0L, 680.0L},   // 4000 x 0.17
      {10001.0L, 681.0L},   // 680.17 rounded up
      {25000.0L, 3880.0L},  // 19000 x 0.17 + 5000 x 0.13 = 3230 + 650
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    SetFieldVal(65, c.income);
    Assess(c.income);
    EXPECT_TRUE(Amount(683, c.expected));
  }
}

TEST_F(AssessmentTest, PensionerOffset) {
  SetFieldVal(67, 9000);
  struct Case {
    const char* code;
    long double spouseIncome, spousePayments;
    long double ti;
    long double expected;
  };
  const Case cases[] = {
      {"S", 0.0L, 0.0L, 16000.0L, 1710.0L},
      // Shade-out from 1710 / 0.17 + 6000 = 16058.82: 1710 - 3941.18 x 0.125 = 1217.35, up to 1218.
      {"S", 0.0L, 0.0L, 20000.0L, 1218.0L},
      {"P", 0.0L, 0.0L, 10000.0L, 1245.0L},
      {"Q", 0.0L, 0.0L, 10000.0L, 1710.0L},  // the greater of 1245 and 1710
      // Spouse transfer, category I: 1573 - (8000 - 6000) x 0.17 = 1233; M = 2806.
      {"I", 8000.0L, 1000.0L, 20000.0L, 2806.0L},
      // No transfer without the spouse's payments.
      {"I", 8000.0L, 0.0L, 10000.0L, 1573.0L},
      {"Z", 0.0L, 0.0L, 10000.0L, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + FormatCents(c.ti));
    SetFieldStr(68, c.code);
    SetFieldVal(270, c.spouseIncome);
    SetFieldVal(271, c.spousePayments);
    Assess(c.ti);
    EXPECT_TRUE(Amount(683, c.expected));
    EXPECT_EQ(GetFieldVal(923), 1.0L);
  }
  // Category J with a husband of pension age: row 3 of the senior table,
  // 2040 - (10000 - 6000) x 0.17 = 1360; M = max(1573 + 1360, 1710) = 2933.
  SetFieldUnchecked(4);
  SetFieldChecked(5);
  SetFieldStr(265, "01/01/1930");
  SetFieldStr(68, "J");
  SetFieldVal(270, 10000);
  SetFieldVal(271, 1000);
  Assess(10000);
  EXPECT_TRUE(Amount(683, 2933.0L));

  // A larger beneficiary offset stands.
  SetFieldStr(68, "S");
  SetFieldVal(65, 25000);
  Assess(25000);
  EXPECT_TRUE(Amount(683, 3880.0L));
}

TEST_F(AssessmentTest, LowIncomeOffset) {
  const IncomeCase cases[] = {
      {0.0L, 150.0L}, {20700.0L, 150.0L}, {20701.0L, 149.96L}, {24449.0L, 0.04L}, {24450.0L, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatCents(c.income));
    Assess(c.income);
    EXPECT_TRUE(Amount(679, c.expected));
  }
  SetFieldUnchecked(2);
  Assess(10000);
  EXPECT_TRUE(Amount(679, 0.0L));
}

TEST_F(AssessmentTest, PlainOffsetsAndCredits) {
  const int inputs[] = {99, 222, 221, 109, 219, 106, 504, 506, 220, 502, 887, 955};
  long double value = 10.0L;
  for (int tag : inputs) SetFieldVal(tag, value += 10.0L);
  SetFieldVal(72, 1000);
  SetFieldVal(206, 1);
  SetFieldVal(1391, 7);
  SetFieldVal(226, 3);
  SetFieldVal(959, 2);
  Assess(50000);
  EXPECT_TRUE(Amount(676, 20.0L));
  EXPECT_TRUE(Amount(678, 30.0L));
  EXPECT_TRUE(Amount(680, 40.0L));
  EXPECT_TRUE(Amount(681, 110.0L));  // 50 + 60
  EXPECT_TRUE(Amount(674, 70.0L));
  EXPECT_TRUE(Amount(682, 170.0L));  // 80 + 90
  EXPECT_TRUE(Amount(689, 100.0L));
  EXPECT_TRUE(Amount(690, 110.0L));
  EXPECT_TRUE(Amount(694, 250.0L));  // 120 + 130
  EXPECT_TRUE(Amount(665, 1001.0L));
  EXPECT_TRUE(Amount(1401, 7.0L));
  EXPECT_TRUE(Amount(673, 3.0L));
  EXPECT_TRUE(Amount(687, 2.0L));
  // 692: the offsets above and the trustee credit 1401.
  EXPECT_TRUE(Amount(692, 20.0L + 30.0L + 40.0L + 110.0L + 70.0L + 170.0L + 100.0L + 110.0L + 250.0L + 7.0L));
}

TEST_F(AssessmentTest, LifeAssuranceBonusOffset) {
  SetFieldVal(200, 1000);
  struct Case {
    const char* kind;
    long double expected;
  };
  const Case cases[] = {{"a", 340.0L}, {"F", 330.0L}, {"X", 0.0L}, {"", 0.0L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetFieldStr(201, c.kind);
    Assess(50000);
    EXPECT_TRUE(Amount(686, c.expected));
  }
  SetFieldStr(201, "C");
  Assess(50000);
  EXPECT_TRUE(Amount(686, 0.0L));  // no list
  // Rows of description, amount, indicator; an amount that is not a number
  // is skipped, and an incomplete last row is ignored.
  SetFieldLst(540, {"Policy 1", "100", "A", "Policy 2", "x", "F", "Policy 3", "200", "f", "Policy 4", "50",
                    "Z", "Policy 5", "1000"});
  Assess(50000);
  EXPECT_TRUE(Amount(686, 100.0L));  // 34 + 66
}

TEST_F(AssessmentTest, SeniorAustraliansOffset) {
  SetFieldStr(27, "01/01/1936");  // a man of 66
  struct Case {
    const char* seniorCode;
    const char* pensionCode;
    long double ti;
    long double expected;
  };
  const Case cases[] = {
      // Threshold 2230 / 0.17 + 6882 = 19999.65: 2229.96 rounded up.
      {"A", "", 20000.0L, 2230.0L},
      {"A", "", 30000.0L, 980.0L},  // 2230 - 10000.35 x 0.125 = 979.96
      {"A", "", 37839.0L, 1.0L},    // 0.08 rounded up
      {"A", "", 37840.0L, 0.0L},    // over the cut-out: left empty
      {"E", "", 10000.0L, 1602.0L},
      {"Z", "", 10000.0L, 0.0L},
      // From the pensioner code with no spouse income: I -> C, J -> A, P -> E.
      {"", "I", 10000.0L, 2040.0L},
      {"", "J", 10000.0L, 2230.0L},
      {"", "P", 10000.0L, 1602.0L},
      {"", "S", 60000.0L, 0.0L},  // computed whatever the income; shaded to nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.seniorCode) + c.pensionCode + " " + FormatCents(c.ti));
    SetFieldStr(103, c.seniorCode);
    SetFieldStr(68, c.pensionCode);
    Assess(c.ti);
    EXPECT_TRUE(Amount(684, c.expected));
    EXPECT_EQ(FieldNotEmpty(684), c.expected != 0.0L);
    EXPECT_EQ(GetFieldVal(922), 1.0L);
  }
}

TEST_F(AssessmentTest, SeniorOffsetSpouseTransfer) {
  SetFieldStr(27, "01/01/1936");
  // Category B, spouse not of pension age: row 4 of the pensioner table,
  // 1573 - (8000 - 6000) x 0.17 = 1233; M = 2040 + 1233 = 3273.
  SetFieldStr(103, "B");
  SetFieldVal(270, 8000);
  Assess(20000);
  EXPECT_TRUE(Amount(684, 3273.0L));

  // Category D, spouse of pension age (a wife of 63): own row, threshold
  // 16306 - 882 = 15424; 1602 - (10000 - 6000) x 0.17 = 922; M = 2524.
  SetFieldStr(103, "D");
  SetFieldStr(265, "01/01/1939");
  SetFieldVal(270, 9000);
  SetFieldVal(809, 1000);
  Assess(15000);
  EXPECT_TRUE(Amount(684, 2524.0L));

  // Pensioner code J with a spouse not of pension age: A when 270 + 272 >= 14136, else C.
  SetFieldStr(103, "");
  SetFieldStr(265, "");
  SetFieldVal(809, 0);
  SetFieldVal(67, 9000);
  SetFieldStr(68, "J");
  SetFieldVal(270, 14136);
  Assess(10000);
  EXPECT_TRUE(Amount(684, 2230.0L));
  SetFieldVal(270, 14135);
  Assess(10000);
  EXPECT_TRUE(Amount(684, 2040.0L));  // C, and no transfer without the spouse's payments
}

TEST_F(AssessmentTest, SeniorOffsetReplacesTheBeneficiaryOffset) {
  SetFieldStr(27, "01/01/1936");
  SetFieldStr(103, "A");
  SetFieldVal(65, 10000);
  Assess(10000);
  EXPECT_TRUE(Amount(684, 2230.0L));
  EXPECT_TRUE(FieldEmpty(683));
}

TEST_F(AssessmentTest, NonRefundableOffsetsStopAtTheTax) {
  SetFieldVal(99, 1000);  // spouse offset, non-refundable
  SetFieldVal(106, 200);  // private health insurance, paid in full
  Assess(10000);          // tax 680, low income offset 150, levy 0
  EXPECT_TRUE(Amount(692, 1350.0L));
  EXPECT_TRUE(Amount(670, 880.0L));  // 680 + 200
  EXPECT_TRUE(Amount(91, -200.0L));
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");
  EXPECT_TRUE(Amount(675, 200.0L));
}

TEST_F(AssessmentTest, ForeignTaxCreditIsLimitedByTheAverageRate) {
  SetFieldVal(1318, 5000);
  SetFieldVal(1421, 2000);
  Assess(50000);
  // (11380 + 750) / 50000 = 0.2426 on the whole 5000.
  EXPECT_TRUE(Amount(1422, 1213.0L));
  EXPECT_TRUE(Amount(691, 1213.0L));
  EXPECT_TRUE(Amount(192, 1213.0L));
  // It may use the levy as well as the tax: 670 takes it in full here.
  EXPECT_TRUE(Amount(670, 1213.0L));

  // Gifts are apportioned: 50000 / (50000 + 1000) of the net income.
  SetFieldVal(90, 1000);
  SetFieldVal(1421, 100000);
  Assess(50000);
  EXPECT_TRUE(Amount(1422, 5000.0L * 50000.0L / 51000.0L * 0.2426L));
}

TEST_F(AssessmentTest, OutputsOfAnEarlierRunAreCleared) {
  SetFieldVal(1318, 5000);
  SetFieldVal(1421, 2000);
  Assess(50000);
  ASSERT_TRUE(FieldNotEmpty(1422));
  Assess(0);  // nil taxable income: no foreign tax credit is worked out
  EXPECT_TRUE(FieldEmpty(1422));
  EXPECT_TRUE(FieldEmpty(691));
  EXPECT_TRUE(FieldEmpty(192));
  EXPECT_TRUE(FieldEmpty(661));
}

TEST_F(AssessmentTest, ExemptForeignEmploymentIncome) {
  SetFieldVal(191, 10000);
  Assess(30000);
  // Tax on 40000 = 8380; rate 8380 / 40000 = 0.2095 on the base 30000.
  EXPECT_TRUE(Amount(661, 6285.0L));
  // Levy 600 on 40000, at 0.015 on 30000.
  EXPECT_TRUE(Amount(662, 450.0L));

  // Deductions shrink the base: 31000 - Round(31000 / 41000 x 1000) = 30244.
  SetFieldVal(90, 1000);
  Assess(30000);
  EXPECT_TRUE(Amount(661, 6336.11L));  // 0.2095 x 30244 = 6336.118
  EXPECT_TRUE(Amount(662, 453.66L));
}

TEST_F(AssessmentTest, ZeroDivisorsGiveZero) {
  // Taxable income plus exempt income of nothing, and a levy income of nothing.
  SetFieldVal(191, kZeroMarker);
  SetFieldVal(58, 10000);
  Assess(0);
  for (int tag : AssessmentOutputTags()) {
    if (!IsNumericType(FieldType(tag))) continue;
    SCOPED_TRACE(tag);
    EXPECT_TRUE(std::isfinite(GetFieldVal(tag)));
  }
  EXPECT_TRUE(Amount(661, 0.0L));
  EXPECT_TRUE(Amount(688, 0.0L));

  SetFieldVal(191, 5000);
  Assess(-5000);  // taxable income plus exempt income exactly 0
  for (int tag : AssessmentOutputTags()) {
    if (!IsNumericType(FieldType(tag))) continue;
    SCOPED_TRACE(tag);
    EXPECT_TRUE(std::isfinite(GetFieldVal(tag)));
  }
  EXPECT_TRUE(Amount(661, 0.0L));
  EXPECT_TRUE(Amount(662, 0.0L));
}

// ---------------------------------------------------------------------------
// Lump sums

TEST_F(AssessmentTest, LumpSumAOffset) {
  SetFieldVal(58, 10000);
  Assess(65000);
  // Tax on 65000 = 17930; without the lump sum (55000) 13480; O = 4450.
  // The lump sum on top of 55000 at 30%: 3000.
  EXPECT_TRUE(Amount(688, 1450.0L));
  EXPECT_TRUE(Amount(696, 0.0L));
}

TEST_F(AssessmentTest, EtpOffsets) {
  struct Case {
    const char* name;
    const char* birth;
    const char* paid;
    long double preJuly83, untaxed, taxed;
    bool deathBenefit;
    long double etpTaxable, ti;
    long double offset, excluded;
  };
  const Case cases[] = {
      // Under 55, taxed element at 20% on top of 30000: 8380 - 5380 - 2000.
      {"under 55", "01/01/1970", "01/03/2002", 0.0L, 0.0L, 10000.0L, false, 10000.0L, 40000.0L, 1000.0L,
       0.0L},
      // 5% of the pre-July 1983 component is taxed at marginal rates:
      // 61 = 1000 + 10000, a = 11000 - Round(20000 / 20).
      {"5 percent", "01/01/1970", "01/03/2002", 20000.0L, 0.0L, 10000.0L, false, 11000.0L, 40000.0L, 1000.0L,
       0.0L},
      // A slice across brackets: on 15000, 5000 at 17% and 5000 at 20%: O = 3880 - 1530 = 2350, less 1850.
      {"across brackets", "01/01/1970", "01/03/2002", 0.0L, 0.0L, 10000.0L, false, 10000.0L, 25000.0L, 500.0L,
       0.0L},
      // 55 and over, taxed element below the low rate threshold: tax free and
      // excluded from the levy income. O = 24980 - 5380.
      {"55 and over", "01/01/1940", "01/03/2002", 0.0L, 0.0L, 50000.0L, false, 50000.0L, 80000.0L, 19600.0L,
       50000.0L},
      // Above the threshold: 105843 free, 14157 at 15%. O = 57880 - 5380 = 52500.
      {"over threshold", "01/01/1940", "01/03/2002", 0.0L, 0.0L, 120000.0L, false, 120000.0L, 150000.0L,
       50376.45L, 105843.0L},
      // A payment without a date (first record) counts as made under 55.
      {"no date", "01/01/1940", "", 0.0L, 0.0L, 10000.0L, false, 10000.0L, 40000.0L, 1000.0L, 0.0L},
      // A death benefit's taxed element at 15%: 8380 - 5380 - 1500.
      {"death benefit", "01/01/1970", "01/03/2002", 0.0L, 0.0L, 10000.0L, true, 10000.0L, 40000.0L, 1500.0L,
       0.0L},
      // 55 and over, untaxed element below the threshold at 15%: 3000 - 1500.
      {"55 and over, untaxed", "01/01/1940", "01/03/2002", 0.0L, 10000.0L, 0.0L, false, 10000.0L, 40000.0L,
       1500.0L, 0.0L},
      // A death benefit's untaxed element at 55 and over leaves the group for 30%.
      {"death benefit, untaxed", "01/01/1940", "01/03/2002", 0.0L, 10000.0L, 0.0L, true, 10000.0L, 40000.0L,
       0.0L, 0.0L},
      // Under 55, untaxed element at 30%: no offset above 20000.
      {"untaxed", "01/01/1970", "01/03/2002", 0.0L, 10000.0L, 0.0L, false, 10000.0L, 40000.0L, 0.0L, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetFieldStr(27, c.birth);
    store->Record(753)->Wipe();  // no ETP records from the case before
    AddRecord(2, 1, [&] {
      SetFieldStr(713, c.paid);
      SetFieldVal(726, c.preJuly83);
      SetFieldVal(727, c.untaxed);
      SetFieldVal(728, c.taxed);
      if (c.deathBenefit) SetFieldChecked(711);
    });
    SetFieldVal(61, c.etpTaxable);
    Assess(c.ti);
    EXPECT_TRUE(Amount(688, c.offset));
    EXPECT_TRUE(Amount(696, c.excluded));
  }
}

TEST_F(AssessmentTest, ExcludedLumpSumLeavesTheLevyIncome) {
  SetFieldStr(27, "01/01/1940");
  AddRecord(2, 1, [] {
    SetFieldStr(713, "01/03/2002");
    SetFieldVal(728, 50000);
  });
  SetFieldVal(61, 50000);
  Assess(80000);
  EXPECT_TRUE(Amount(662, 450.0L));  // 0.015 x (80000 - 50000)
}

TEST_F(AssessmentTest, DeathBenefitPaidToADependantHasNoSlice) {
  AddRecord(2, 1, [] {
    SetFieldStr(713, "01/03/2002");
    SetFieldVal(728, 10000);
  });
  // Tax free and outside the taxable ETP amount: it must not take a slice
  // at 15% of the income the other payment sits in.
  AddRecord(2, 2, [] {
    SetFieldStr(713, "01/04/2002");
    SetFieldVal(728, 5000);
    SetFieldChecked(711);
    SetFieldChecked(712);
  });
  SetFieldVal(61, 10000);
  Assess(40000);
  EXPECT_TRUE(Amount(688, 1000.0L));
}

TEST_F(AssessmentTest, WorksheetTheUserHasOpenIsKept) {
  AddRecord(2, 1, [] {
    SetFieldStr(713, "01/03/2002");
    SetFieldVal(728, 10000);
  });
  SetFieldVal(61, 10000);
  AddRecord(18, 1, [] {
    SetFieldStr(714, "01/10/2001");
    SetFieldStr(719, "2001");
  });
  // A rental worksheet open with an entry not yet saved.
  WipeScratchTags();
  Worksheets().kind = 4;
  Worksheets().number = 2;
  Worksheets().names = {"Beach house", "Flat", kCreateNewWorksheet};
  SetFieldStr(710, "Flat");
  SetFieldVal(717, 12345);
  SetFieldVal(1150, 7);

  Assess(40000);
  EXPECT_TRUE(Amount(688, 1000.0L));  // the ETP record was read
  EXPECT_EQ(Worksheets().kind, 4);
  EXPECT_EQ(Worksheets().number, 2);
  EXPECT_EQ(Worksheets().names.size(), 3u);
  EXPECT_EQ(GetFieldStr(710), "Flat");
  EXPECT_EQ(GetFieldVal(717), 12345.0L);
  EXPECT_EQ(GetFieldVal(1150), 7.0L);
  EXPECT_TRUE(FieldEmpty(713));
  EXPECT_TRUE(FieldEmpty(714));
}

// ---------------------------------------------------------------------------
// Result

TEST_F(AssessmentTest, ResultPayableRefundAndNil) {
  SetFieldVal(72, 5000);
  Assess(30000);  // 5380 tax + 450 levy - 5000 withheld
  EXPECT_TRUE(Amount(664, 5830.0L));
  EXPECT_TRUE(Amount(671, 5000.0L));
  EXPECT_TRUE(Amount(91, 830.0L));
  EXPECT_TRUE(Amount(675, 830.0L));
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");

  SetFieldVal(72, 7000);
  Assess(30000);
  EXPECT_TRUE(Amount(91, -1170.0L));
  EXPECT_TRUE(Amount(675, 1170.0L));
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");

  SetFieldVal(72, 5830.0L);
  Assess(30000);
  EXPECT_EQ(GetFieldVal(91), kZeroMarker);
  EXPECT_EQ(FieldText(91), "0.00");
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED TAX PAYABLE");
}

TEST_F(AssessmentTest, HeadOfTheEstimate) {
  SetFieldStr(8, "Anna Maria");
  SetFieldStr(7, "Smith");
  Assess(10000);
  EXPECT_EQ(GetFieldStr(396), "15/09/2002");
  EXPECT_EQ(GetFieldStr(397), "Anna Maria Smith");
  EXPECT_TRUE(Amount(695, 10000.0L));
  EXPECT_EQ(FieldType(91), kTypeCents);
  EXPECT_EQ(FieldType(697), kTypeCents);
}

TEST_F(AssessmentTest, BabyBonusClaimAndBabyBonusOnlyReturn) {
  AddRecord(18, 1, [] {
    SetFieldStr(714, "01/10/2001");  // 273 days to the year end
    SetFieldStr(719, "2001");
    SetFieldVal(721, 40000);
    SetFieldVal(722, 6000);
  });
  SetFieldVal(72, 2000);
  Assess(20000);
  // E = Ceil(0.5 x 1200) = 600; G = Ceil(600 x 273 / 365) = 449 > L = 374.
  EXPECT_TRUE(Amount(693, 449.0L));
  // The low income offset against the tax, the bonus paid in full.
  EXPECT_TRUE(Amount(670, 150.0L + 449.0L));

  SetFieldStr(1300, "FX");
  Assess(20000);
  EXPECT_TRUE(Amount(91, -449.0L));
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");

  const auto outputs = EstimateOutputs();
  auto find = [&](int tag) {
    return std::find_if(outputs.begin(), outputs.end(),
                        [tag](const EstimateOutput& o) { return o.tag == tag; });
  };
  ASSERT_NE(find(699), outputs.end());
  EXPECT_EQ(find(699)->text, "ESTIMATED REFUND DUE");
  ASSERT_NE(find(723), outputs.end());  // from the baby bonus record
  EXPECT_TRUE(find(723)->number);
  EXPECT_EQ(find(723)->value, 20000.0L);
  EXPECT_EQ(find(1422), outputs.end());  // empty outputs are left out
  EXPECT_TRUE(FieldEmpty(723));          // the scratch was put back
}

// ---------------------------------------------------------------------------
// Rounding helpers

TEST(CalcRoundingTest, GuardedCutsKeepWholeCents) {
  // Products that are whole cents on paper but sit a hair below in binary.
  for (long income = 20000; income <= 20100; ++income) {
    SCOPED_TRACE(income);
    EXPECT_EQ(GuardedTruncCents(static_cast<long double>(income) * 0.03L),
              Round(static_cast<long double>(income) * 3.0L) / 100.0L);
  }
  EXPECT_EQ(GuardedTruncCents(857.885L), 857.88L);
  EXPECT_EQ(RoundUpToCent(164.3835L), 164.39L);
  EXPECT_EQ(RoundUpToCent(120.0L), 120.0L);
  EXPECT_EQ(CeilDollars(7.0L / 365.0L * 12775.0L / 5.0L), 49.0L);
  EXPECT_EQ(RoundDecimals(0.20950000004L, 8), 0.2095L);
}

TEST(TaxScalesTest, RepaymentRateSearch) {
  EXPECT_EQ(RepaymentRate(HecsRepaymentTable, -1.0L), 0.0L);
  EXPECT_EQ(RepaymentRate(HecsRepaymentTable, 23241.99L), 0.0L);
  EXPECT_EQ(RepaymentRate(HecsRepaymentTable, 23242.0L), 0.03L);
  EXPECT_EQ(RepaymentRate(HecsRepaymentTable, 41838.0L), 0.06L);
  EXPECT_EQ(RepaymentRate(HecsRepaymentTable, 9999999.0L), 0.0L);
  EXPECT_EQ(RepaymentRate(SfssRepaymentTable, 52373.0L), 0.04L);
}

}  // namespace
}  // namespace qelt
