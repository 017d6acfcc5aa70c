// The derived totals: the summation tables, the formulas and codes, the zero
// markers, a rich return worked by hand, and the promise that a second run
// changes nothing.

#include "calc/DerivedTotals.h"
#include "calc/WorksheetTotals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/Assessment.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

class TotalsTest : public test::AssessmentTest {
 protected:
  void SetUp() override {
    AssessmentTest::SetUp();
    SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
  }
  static void Payers(TextList rows) { SetFieldLst(404, std::move(rows)); }
  static bool Marker(int tag, long double marker) { return GetFieldVal(tag) == marker; }
  static void FillRichReturn();
  static void FillEveryStep();
};

// One payment summary row: ABN, payer, gross, lump sum A, lump sum B, tax withheld, unused.
TextList Payer(const char* name, const char* gross, const char* tax, const char* a = "", const char* b = "") {
  return {"", name, gross, a, b, tax, ""};
}

TextList Join(std::initializer_list<TextList> rows) {
  TextList all;
  for (const auto& r : rows) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// ---------------------------------------------------------------------------
// Summation tables

TEST_F(TotalsTest, SumOfTagsReadsNetValues) {
  const int tags[] = {55, 64, 66};
  SetFieldVal(55, 10.25L);
  SetFieldVal(64, kZeroMarker);
  SetFieldVal(66, -2.0L);
  EXPECT_EQ(SumOfTags(tags), 8.25L);
  EXPECT_EQ(SumOfTags(std::span<const int>(tags, 1)), 10.25L);
}

TEST_F(TotalsTest, EachGrandTotalAddsItsTable) {
  struct Case {
    const char* name;
    std::function<void()> fill;
    int total;
    long double expected;
  };
  const Case cases[] = {
      {"72 tax withheld",
       [] {
         Payers(Join({Payer("A", "1000", "100.10"), Payer("B", "1000", "50")}));
         // 55, 64, 66 and 385 from their tables.
         SetFieldLst(405, {"Tips", "", "1"});
         SetFieldLst(401, {"Newstart", "", "1"});
         SetFieldLst(402, {"Age pension", "", "1"});
         SetFieldLst(102, {"", "Entity", "", "1"});
       },
       72, 154.10L},
      {"79 supplement income",
       [] {
         for (int tag : {167, 174, 180, 183, 200}) SetFieldVal(tag, 100.0L);
         SetFieldVal(146, 50.0L);  // net primary production 150
         SetFieldVal(849, 7.0L);   // other income 203
       },
       79, 557.0L},
      {"80 total income",
       [] {
         Payers(Payer("A", "1000", "0", "40", "200"));  // 42, 58 and 60 = Int(200 x 5%)
         // 56, 65, 67, 73, 75, 76, 77 and 386 from their tables.
         SetFieldLst(405, {"Tips", "1", ""});
         SetFieldLst(401, {"Newstart", "1", ""});
         SetFieldLst(402, {"Age pension", "1", ""});
         SetFieldLst(409, {"Bank", "1", ""});
         SetFieldLst(508, {"Company", "1", "1", "1", ""});
         SetFieldLst(102, {"", "Entity", "1", ""});
         SetFieldVal(174, 100.0L);  // through 79
       },
       80, 1158.0L},
      {"94 supplement deductions",
       [] {
         for (int tag : {210, 211, 214, 216}) SetFieldVal(tag, 10.0L);
         SetFieldLst(462, {"Union", "5"});  // 217
       },
       94, 45.0L},
      {"95 total deductions",
       [] {
         for (int tag : {81, 83, 84, 86, 89, 90, 93, 1334}) SetFieldVal(tag, 10.0L);
         SetFieldVal(590, 0.6L);  // 88 = Round(0.6 + 0.49) = 1
         SetFieldVal(216, 5.0L);  // through 94
       },
       95, 86.0L},
      {"111 supplement tax offsets",
       [] {
         for (int tag : {219, 221, 222, 887, 955}) SetFieldVal(tag, 10.0L);
         SetFieldVal(504, 3.0L);    // 223
         SetFieldVal(488, 365.0L);  // zone A all year: 220 = 338
       },
       111, 391.0L},
      {"112 total tax offsets",
       [] {
         SetFieldVal(106, 450.0L);
         SetFieldVal(221, 100.0L);  // through 111
         SetFieldVal(819, 1);
         SetFieldChecked(266);  // spouse all year: 99 = 1437
       },
       112, 1987.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    c.fill();
    RecalculateTotals();
    EXPECT_TRUE(Amount(c.total, c.expected));
  }
}

// ---------------------------------------------------------------------------
// Formulas and codes

TEST_F(TotalsTest, SixPayersFillFourBoxesAndAnAttachment) {
  Payers(Join({Payer("One", "100", "10", "1", "20"), Payer("Two", "200", "20"), Payer("Three", "300", "30"),
               Payer("Four", "400", "40"), Payer("Five", "500", "50.50", "2", "39"),
               Payer("Six", "600", "60", "", "41")}));
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(40), "One");
  EXPECT_EQ(GetFieldStr(49), "Four");
  EXPECT_TRUE(Amount(51, 400.0L));
  EXPECT_TRUE(Amount(50, 40.0L));
  EXPECT_EQ(GetFieldStr(52), "See Attachments");
  EXPECT_TRUE(Amount(53, 110.50L));
  EXPECT_TRUE(Amount(54, 1100.0L));
  EXPECT_TRUE(Amount(58, 3.0L));
  // Lump sum B at 5%, each payer's share without its fraction: 1 + 1 + 2.
  EXPECT_TRUE(Amount(60, 4.0L));
  EXPECT_TRUE(Amount(394, 2100.0L));
  EXPECT_TRUE(Amount(395, 7.0L));
  EXPECT_TRUE(Amount(1347, 210.50L));

  // Five payers: the fifth is named; a row left empty is no payer; fewer
  // payers leave no stale boxes behind.
  Payers(Join({Payer("", "", ""), Payer("One", "100", "10"), Payer("Two", "200", "20"),
               Payer("Three", "300", "30"), Payer("Four", "400", "40"), Payer("Five", "500", "50")}));
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(52), "Five");
  EXPECT_EQ(GetFieldStr(40), "One");
  Payers(Payer("One", "100", "10"));
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(43));
  EXPECT_TRUE(FieldEmpty(52));
  EXPECT_TRUE(FieldEmpty(54));
}

TEST_F(TotalsTest, AnnuitiesAndOtherDeductionsSpread) {
  // Ten texts a row: description, amount, tax withheld, -, deductible amount, ...
  SetFieldLst(408, {"Fund A", "1000", "150.50", "", "200", "", "", "", "", "",  //
                    "Fund B", "500",  "50",     "", "100", "", "", "", "", ""});
  SetFieldLst(462, {"Union fees", "300", "Subscriptions", "45"});
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(69), "See Attachments");
  EXPECT_TRUE(Amount(70, 200.50L));
  EXPECT_TRUE(Amount(71, 1500.0L));
  EXPECT_TRUE(Amount(92, 300.0L));
  EXPECT_EQ(GetFieldStr(215), "See Attachments");
  EXPECT_TRUE(Amount(217, 345.0L));
  EXPECT_TRUE(Amount(98, 345.0L));

  SetFieldLst(408, {"Fund A", "1000", "0", "", "0", "", "", "", "", ""});
  SetFieldLst(462, {"Union fees", "300"});
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(69), "Fund A");
  EXPECT_EQ(GetFieldStr(215), "Union fees");
}

TEST_F(TotalsTest, PartnershipAndTrustIncome) {
  SetFieldVal(146, 4000);  // partnership primary production
  SetFieldVal(147, 1000);  // trust primary production
  SetFieldVal(151, 2500);
  SetFieldVal(419, 500);
  SetFieldVal(421, 100);
  SetFieldVal(1226, 200);
  SetFieldVal(1228, 300);
  SetFieldVal(420, 300);
  SetFieldVal(896, 10);
  SetFieldVal(903, 5);
  SetFieldVal(160, 7);
  RecalculateTotals();
  EXPECT_TRUE(Amount(149, 600.0L));
  EXPECT_TRUE(Amount(150, 4400.0L));  // 5000 - 600
  EXPECT_TRUE(Amount(155, 2200.0L));  // 2500 - 300
  EXPECT_TRUE(Amount(446, 6600.0L));
  EXPECT_TRUE(Amount(156, 15.0L));
  EXPECT_TRUE(Amount(1349, 22.0L));
  // Landcare part of the deductions: "P"; all of them: "D".
  EXPECT_EQ(GetFieldStr(1227), "P");
  EXPECT_EQ(GetFieldStr(1229), "D");
}

TEST_F(TotalsTest, BusinessIncomeExpensesAndNetResult) {
  SetFieldChecked(276);
  SetFieldVal(393, 1);
  SetFieldVal(285, 50000);  // primary production sales
  SetFieldVal(286, 20000);
  SetFieldVal(497, 1000);   // other income
  SetFieldVal(302, 3000);   // opening stock
  SetFieldVal(305, 10000);  // purchases
  SetFieldVal(308, 4000);   // closing stock
  SetFieldVal(315, 6000);   // an expense pair
  SetFieldVal(316, 2000);
  SetFieldVal(336, 1500);   // accounting depreciation
  SetFieldVal(1363, 1200);  // tax depreciation
  SetFieldVal(952, 300);    // tax profit on disposal
  SetFieldVal(1359, 100);   // accounting profit on disposal
  SetFieldVal(352, 500);    // a reconciliation deduction
  SetFieldVal(1239, 700);   // deferred loss
  RecalculateTotals();
  // Adjustments: income 300 - 100 = 200; expenses 1500 - 1200 = 300.
  EXPECT_TRUE(Amount(1367, 200.0L));
  EXPECT_TRUE(Amount(1369, 300.0L));
  EXPECT_TRUE(Amount(296, 1100.0L));   // 497 + 1359
  EXPECT_TRUE(Amount(299, 51100.0L));  // 296 + 285
  EXPECT_TRUE(Amount(300, 20000.0L));
  EXPECT_TRUE(Amount(312, 9000.0L));  // cost of goods sold
  EXPECT_TRUE(Amount(317, 8000.0L));
  EXPECT_TRUE(Amount(338, 1500.0L));
  EXPECT_TRUE(Amount(349, 16500.0L));  // 9000 + 6000 + 1500
  EXPECT_TRUE(Amount(350, 2000.0L));
  // 51100 - 16500 - 500 + 200 + 300 = 34600; less the deferred loss 700.
  EXPECT_TRUE(Amount(1236, 34600.0L));
  EXPECT_TRUE(Amount(163, 33900.0L));
  EXPECT_TRUE(Amount(164, 18000.0L));
  EXPECT_TRUE(Amount(364, 51900.0L));
  EXPECT_TRUE(Amount(393, 1.0L));
  // A business that started and ended (both ticked) is neither of the first two.
  SetFieldChecked(277);
  SetFieldVal(393, 3);
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(393));
  SetFieldUnchecked(277);
  SetFieldVal(393, 1);

  // Without a status among the first two the code is 0; without a simplified
  // tax system election its amounts go.
  SetFieldUnchecked(276);
  SetFieldVal(1379, 50);
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(393));
  EXPECT_TRUE(FieldEmpty(1379));
  SetFieldChecked(1083);
  SetFieldVal(1379, 50);
  RecalculateTotals();
  EXPECT_TRUE(Amount(1369, 250.0L));  // the write-off is a tax deduction too
}

TEST_F(TotalsTest, DistributionBoxesFollowTheirAmounts) {
  SetFieldVal(183, 10);
  RecalculateTotals();
  EXPECT_TRUE(FieldChecked(178));
  EXPECT_FALSE(FieldChecked(179));
  EXPECT_TRUE(FieldChecked(182));
  EXPECT_FALSE(FieldChecked(181));
  EXPECT_TRUE(Amount(416, 10.0L));
}

TEST_F(TotalsTest, OtherAndForeignIncome) {
  SetFieldVal(849, 600);  // category 1 payments
  SetFieldVal(848, 90);   // and their tax withheld
  SetFieldVal(852, 50);
  SetFieldVal(851, 70);
  SetFieldVal(850, 7);
  SetFieldVal(542, 30);
  SetFieldVal(434, 1000);  // foreign pension
  SetFieldVal(436, 100);
  SetFieldVal(835, 500);  // with an undeducted purchase price
  SetFieldVal(837, 50);
  SetFieldVal(437, 2000);  // foreign employment
  SetFieldVal(964, 200);
  SetFieldVal(861, 300);  // interest
  SetFieldVal(965, 20);
  SetFieldVal(1395, 15000);
  RecalculateTotals();
  EXPECT_TRUE(Amount(203, 650.0L));
  EXPECT_TRUE(Amount(205, 100.0L));
  EXPECT_TRUE(Amount(206, 97.0L));
  EXPECT_TRUE(Amount(432, 750.0L));
  EXPECT_EQ(GetFieldStr(202), "See Attachments");
  EXPECT_TRUE(Amount(187, 900.0L));
  EXPECT_TRUE(Amount(189, 450.0L));
  EXPECT_TRUE(Amount(190, 2080.0L));
  EXPECT_TRUE(Amount(418, 3430.0L));
  EXPECT_TRUE(Amount(191, 15000.0L));
}

TEST_F(TotalsTest, DependantCodes) {
  struct Case {
    const char* name;
    bool spouse, childHousekeeper, housekeeper;
    const char* code;
    long double f97;
  };
  const Case cases[] = {
      {"none", false, false, false, "", 0.0L},
      {"spouse only", true, false, false, "", 0.0L},
      {"child-housekeeper", false, true, false, "H", 500.0L},
      {"housekeeper", false, false, true, "H", 0.0L},
      {"spouse and child-housekeeper", true, true, false, "C", 500.0L},
      {"spouse and housekeeper", true, false, true, "C", kZeroMarker},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    if (c.spouse) {
      SetFieldVal(819, 1);
      SetFieldChecked(266);
    }
    if (c.childHousekeeper) {
      SetFieldVal(818, 1);
      SetFieldVal(470, 500);  // 1437 - Trunc(218 / 4) = 1383
      SetFieldVal(472, 365);
    }
    if (c.housekeeper) {
      SetFieldVal(817, 1);
      SetFieldChecked(475);
      SetFieldVal(476, 200);
      SetFieldVal(829, 17);  // 183 days at 4.72 = 863.76
    }
    RecalculateTotals();
    EXPECT_EQ(GetFieldStr(100), c.code);
    EXPECT_EQ(GetFieldVal(97), c.f97);
    EXPECT_TRUE(Amount(469, c.spouse ? 1437.0L : 0.0L));
    EXPECT_TRUE(Amount(473, c.childHousekeeper ? 1383.0L : 0.0L));
    EXPECT_TRUE(Amount(477, c.housekeeper ? 864.0L : 0.0L));
  }
}

TEST_F(TotalsTest, SpouseDaysComeFromTheDependantOrSpouseDates) {
  SetFieldVal(819, 1);
  SetFieldStr(268, "01/01/2002");  // a spouse from January: 181 days
  RecalculateTotals();
  EXPECT_TRUE(Amount(469, 713.0L));  // 181 x 3.94 = 713.14
  SetFieldStr(467, "01/04/2002");    // a dependant from April only: 91 days
  SetFieldVal(465, 11);              // less 11 days of Part B: 80
  SetFieldVal(464, 400);             // less Trunc(118 / 4) = 29
  RecalculateTotals();
  EXPECT_TRUE(Amount(469, 286.0L));  // 80 x 3.94 = 315.20 - 29
  EXPECT_TRUE(Amount(273, 400.0L));
  SetFieldVal(819, 2);  // not eligible
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(469));
  EXPECT_TRUE(Amount(273, 400.0L)) << "no offset, but the spouse's income is on the return all the same";
}

TEST_F(TotalsTest, OffsetCodesAndMedicareDays) {
  SetFieldVal(460, 500);  // contributions, low income: 50
  SetFieldLst(408, {"Super pension", "10000", "0", "", "2000", "", "1", "", "", ""});
  SetFieldVal(502, 100);
  SetFieldVal(506, 200);
  SetFieldVal(873, 10);  // the dependants' full exemption days: 531
  SetFieldVal(519, 5);
  SetFieldVal(876, 3);
  SetFieldVal(880, 2);
  SetFieldVal(522, 4);
  SetFieldVal(106, 0.5L);
  RecalculateTotals();
  EXPECT_TRUE(Amount(484, 50.0L));
  EXPECT_TRUE(Amount(499, 1200.0L));  // 15% of 10000 - 2000
  EXPECT_TRUE(Amount(109, 1250.0L));
  EXPECT_TRUE(Amount(108, 500.0L));
  EXPECT_EQ(GetFieldStr(110), "C");
  EXPECT_EQ(GetFieldStr(224), "I");  // "I" wins over "H"
  EXPECT_TRUE(Amount(223, 300.0L));
  EXPECT_TRUE(Amount(531, 10.0L));
  EXPECT_TRUE(Amount(532, 2.0L));   // the half-levy days of 879 and 880
  EXPECT_TRUE(Amount(114, 17.0L));  // 531 + 532 + 519
  EXPECT_EQ(GetFieldStr(115), "C");
  EXPECT_TRUE(Amount(116, 3.0L));
  EXPECT_TRUE(FieldEmpty(106));  // below a dollar

  SetFieldVal(506, 50);
  SetFieldVal(460, 0);
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(224), "H");
  EXPECT_EQ(GetFieldStr(110), "A");
}

TEST_F(TotalsTest, SeniorOffsetCodeGoesBelowPensionAge) {
  SetFieldStr(103, "A");
  SetFieldVal(853, 1);
  RecalculateTotals();  // a man of 32
  EXPECT_TRUE(FieldEmpty(103));
  EXPECT_TRUE(FieldEmpty(853));
  EXPECT_TRUE(Amount(815, 2.0L));

  SetFieldStr(27, "01/07/1941");  // 60 at the year end
  SetFieldStr(103, "A");
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(103), "A");
}

// 19 or 20, from the two addresses as typed, whatever the store held before.
TEST_F(TotalsTest, HomeAddressIsThePostalOneWhenEveryLineIsTheSame) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> lines;
    int before;  // 19, 20 or 0 for neither
    bool same;
  };
  const std::vector<std::pair<int, const char*>> postal = {
      {11, "3 Gap Road"}, {13, "Alice Springs"}, {14, "NT"}, {15, "0870"}};
  const auto with = [&postal](std::vector<std::pair<int, const char*>> more) {
    more.insert(more.begin(), postal.begin(), postal.end());
    return more;
  };
  const Case cases[] = {
      {"no address at all", {}, 0, true},
      {"a postal address and no home", postal, 19, false},
      {"the same six lines", with({{21, "3 Gap Road"}, {23, "Alice Springs"}, {24, "NT"}, {25, "0870"}}), 20,
       true},
      {"another postcode", with({{21, "3 Gap Road"}, {23, "Alice Springs"}, {24, "NT"}, {25, "0871"}}), 19,
       false},
      {"a second line only at home",
       with({{21, "3 Gap Road"}, {22, "Rear"}, {23, "Alice Springs"}, {24, "NT"}, {25, "0870"}}), 19, false},
      {"a country only on the postal address",
       with({{16, "Fiji"}, {21, "3 Gap Road"}, {23, "Alice Springs"}, {24, "NT"}, {25, "0870"}}), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    for (const auto& [tag, text] : c.lines) SetFieldStr(tag, text);
    if (c.before) SetFieldChecked(c.before);
    RecalculateTotals();
    EXPECT_EQ(FieldChecked(19), c.same);
    EXPECT_EQ(FieldChecked(20), !c.same);
  }
}

// 9 or 10, from whether a previous family name is given.
TEST_F(TotalsTest, NameChangedWhenAPreviousFamilyNameIsGiven) {
  struct Case {
    const char* name;
    const char* previous;  // nullptr: none given
    int before;            // 9, 10 or 0 for neither
    bool changed;
  };
  const Case cases[] = {
      {"no previous name, new return", nullptr, 9, false},
      {"no previous name, said changed", nullptr, 10, false},
      {"blanks only", "   ", 10, false},
      {"a previous name, said unchanged", "Smith", 9, true},
      {"a previous name, neither said", "Smith", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    if (c.previous) SetFieldStr(384, c.previous);
    if (c.before) SetFieldChecked(c.before);
    RecalculateTotals();
    EXPECT_EQ(FieldChecked(10), c.changed);
    EXPECT_EQ(FieldChecked(9), !c.changed);
  }
}

TEST_F(TotalsTest, ScheduleQuestions) {
  RecalculateTotals();
  for (int tag : {140, 136, 138, 142, 132, 134}) EXPECT_TRUE(FieldChecked(tag)) << tag;

  AddRecord(2, 1, [] { SetFieldVal(721, 100); });
  AddRecord(4, 1, [] { SetFieldVal(717, 100); });
  SetFieldVal(274, 1);
  SetFieldStr(215, "See Attachments");
  RecalculateTotals();
  for (int tag : {141, 137, 139, 143, 133}) EXPECT_TRUE(FieldChecked(tag)) << tag;
  EXPECT_TRUE(FieldChecked(134));  // 215 is worked out again from an empty list

  SetFieldLst(462, {"One", "1", "Two", "2"});
  RecalculateTotals();
  EXPECT_TRUE(FieldChecked(135));
}

TEST_F(TotalsTest, CreditsAndTheirTotals) {
  Payers(Payer("A", "30000", "5000"));
  SetFieldVal(226, 12);
  SetFieldLst(409, {"Bank", "", "30"});              // 74
  SetFieldLst(508, {"Company", "", "", "300", ""});  // 77
  SetFieldVal(848, 8);                               // other income tax withheld, through 206
  SetFieldVal(898, 20);                              // partnership imputation credit, through 1349
  SetFieldVal(388, 40);                              // through 1350
  SetFieldVal(166, 50);                              // through 1351
  RecalculateTotals();
  EXPECT_TRUE(Amount(987, 460.0L));
  EXPECT_TRUE(Amount(1352, 5460.0L));
}

TEST_F(TotalsTest, SurchargeDaysWithoutCover) {
  SetFieldChecked(860);  // asked about the surcharge, no exemption
  SetFieldUnchecked(120);
  Payers(Payer("A", "60000", "15000"));
  SetFieldLst(403, {"Employer", "2000"});                            // 126
  SetFieldLst(972, {"01/07/2001", "31/12/2001", "ABC", "1", "", "",  //
                    "01/12/2001", "31/03/2002", "ABC", "2", "", ""});
  RecalculateTotals();
  // Covered 1 July to 31 March: 274 days; 91 days liable.
  EXPECT_TRUE(Amount(811, 91.0L));
  EXPECT_TRUE(Amount(812, 0.0L));
  EXPECT_TRUE(Amount(814, 91.0L));
  EXPECT_TRUE(Amount(117, 274.0L));
  // The assessment charges the surcharge for those days:
  // 62000 x 1% x 91 / 365 = 154.58.
  CalculateAssessment();
  EXPECT_TRUE(Amount(666, 154.58L));

  // A family below its threshold is not liable.
  SetFieldChecked(266);
  RecalculateTotals();
  EXPECT_TRUE(Amount(814, 0.0L));
  EXPECT_TRUE(Amount(117, 365.0L));

  // With no cover and income over the family threshold: all year liable.
  SetFieldVal(808, 50000);
  SetFieldLst(972, {});
  RecalculateTotals();
  EXPECT_TRUE(Amount(812, 365.0L));
  EXPECT_TRUE(Marker(117, kZeroMarker));
}

TEST_F(TotalsTest, ExcludedLumpSumKeepsSurchargeIncomeUnderTheThreshold) {
  SetFieldChecked(860);
  SetFieldUnchecked(120);
  SetFieldStr(27, "01/01/1942");  // 59 when paid
  Payers(Payer("A", "40000", "8000"));
  AddRecord(2, 1, [] {
    SetFieldStr(713, "15/08/2001");
    SetFieldVal(728, 30000);  // taxed element, all under the low rate threshold
  });
  RecalculateTotals();
  // Taxable income 70000, of which the 30000 excluded: 40000 is below 50000.
  EXPECT_TRUE(Amount(96, 70000.0L));
  EXPECT_TRUE(Amount(696, 30000.0L));
  EXPECT_TRUE(Amount(814, 0.0L));
  EXPECT_TRUE(Amount(117, 365.0L));
  EXPECT_TRUE(Amount(666, 0.0L));
}

// Each fund of the table goes to list 973 as four texts (code, membership
// number, cover type, fund name), and each "OTH" fund to list 974 as two
// (code, name), as the lodgment dictionary reads them.
TEST_F(TotalsTest, PrivateHealthFunds) {
  TextList funds;
  for (int i = 0; i < 6; ++i) {
    TextList row(13);
    row[0] = i == 2 ? "OTH" : "HCF";
    row[1] = std::to_string(100 + i);
    row[2] = i == 2 ? "A" : "H";
    row[12] = i == 2 ? "Small Fund" : "";
    funds.insert(funds.end(), row.begin(), row.end());
  }
  SetFieldLst(813, funds);
  RecalculateTotals();
  EXPECT_TRUE(FieldChecked(962));
  EXPECT_EQ(GetFieldStr(527), "See Attachments");
  ASSERT_NE(GetFieldLst(974), nullptr);
  EXPECT_EQ(*GetFieldLst(974), (TextList{"OTH", "Small Fund"}));
  ASSERT_NE(GetFieldLst(973), nullptr);
  ASSERT_EQ(GetFieldLst(973)->size(), 24u);
  EXPECT_EQ(TextList(GetFieldLst(973)->begin() + 4, GetFieldLst(973)->begin() + 12),
            (TextList{"HCF", "101", "H", "", "OTH", "102", "A", "Small Fund"}));
  EXPECT_TRUE(FieldChecked(135));  // 974 goes to the attachment

  funds.resize(13);
  SetFieldLst(813, funds);
  RecalculateTotals();
  EXPECT_FALSE(FieldChecked(962));
  EXPECT_EQ(GetFieldStr(527), "HCF");
  EXPECT_EQ(*GetFieldLst(973), (TextList{"HCF", "100", "H", ""}));
  EXPECT_TRUE(FieldEmpty(974));
}

TEST_F(TotalsTest, CapitalAllowancesScheduleByAssetGroup) {
  auto asset = [](const char* group, const char* bought, long double cost, long double decline,
                  long double assessable) {
    return [=] {
      SetFieldStr(1116, group);
      SetFieldStr(711, bought);
      SetFieldVal(712, cost);
      SetFieldVal(725, decline);
      SetFieldVal(719, assessable);
    };
  };
  AddRecord(11, 1, asset("Motor vehicles", "01/01/2002", 30000, 2000, 0));
  AddRecord(11, 2, asset("Motor vehicles", "01/01/1999", 10000, 1000, 500));
  AddRecord(12, 1, asset("Buildings", "01/01/1990", 100000, 2500, 0));
  AddRecord(12, 2, asset("Buildings", "01/08/2002", 5000, 100, 0));  // bought after the year
  const std::vector<CapitalAllowanceLine> lines = CapitalAllowanceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].group, "Buildings");
  EXPECT_EQ(lines[0].decline, 2500.0L);
  EXPECT_EQ(lines[1].group, "Motor vehicles");
  EXPECT_EQ(lines[1].decline, 3000.0L);
  EXPECT_EQ(lines[1].assessable, 500.0L);
  EXPECT_EQ(lines[1].acquired, 30000.0L);
  CapitalAllowancesSchedule();
  EXPECT_EQ(LastWorksheetNumber(13), 0)
      << "the schedule worksheet is the taxpayer's, never written by the totals";
  EXPECT_TRUE(Amount(370, 5500.0L));
  EXPECT_TRUE(Amount(371, 500.0L));
  EXPECT_TRUE(Amount(1345, 30000.0L));
}

// ---------------------------------------------------------------------------
// Zero markers

TEST_F(TotalsTest, NilReturnShowsGivenZeros) {
  RecalculateTotals();
  EXPECT_TRUE(Marker(127, kZeroMarker));
  EXPECT_TRUE(Marker(96, kZeroMarkerAlt));
  EXPECT_TRUE(Marker(112, kZeroMarkerAlt));
  EXPECT_TRUE(FieldEmpty(72));  // no salary answered
  EXPECT_TRUE(FieldEmpty(163));
  EXPECT_EQ(GetFieldStr(997), "11110047");
  EXPECT_EQ(FieldType(95), kTypeDollars);
  EXPECT_EQ(FieldType(1352), kTypeCents);
}

TEST_F(TotalsTest, ZeroMarkersWhereAmountsWereGiven) {
  Payers(Payer("A", "1000", "0"));  // salary without tax withheld
  AddRecord(4, 1, [] {
    SetFieldVal(717, 500);
    SetFieldVal(720, 500);
  });
  SetFieldVal(187, 0);
  SetFieldVal(434, 100);  // foreign pension exactly used up by its deductions
  SetFieldVal(436, 100);
  SetFieldVal(285, 100);  // business income with expenses of 100.50: a loss of 50 cents
  SetFieldVal(315, 100.50L);
  RecalculateTotals();
  EXPECT_TRUE(Marker(72, kZeroMarkerAlt));
  EXPECT_TRUE(Marker(199, kZeroMarker));
  EXPECT_TRUE(Marker(1236, kZeroMarker));
  EXPECT_TRUE(Marker(163, kZeroMarker));
  EXPECT_TRUE(FieldEmpty(418));  // 187 to 190 empty after all

  // Business income with no expenses at all still shows them as a given zero.
  SetFieldVal(315, 0);
  SetFieldVal(286, 10);
  RecalculateTotals();
  EXPECT_TRUE(Marker(349, kZeroMarker));
  EXPECT_TRUE(Marker(350, kZeroMarker));
  EXPECT_TRUE(Amount(163, 100.0L));
}

// ---------------------------------------------------------------------------
// The worksheet totals' income recalculation

TEST(InitEngineTest, InstallsTheIncomeTotalsRecalculation) {
  const auto before = IncomeTotalsRecalculation();
  SetIncomeTotalsRecalculation(nullptr);
  InitEngine();
  EXPECT_NE(CurrentFieldStore(), nullptr);
  EXPECT_EQ(IncomeTotalsRecalculation(), &RecalculateIncomeTotals);
  FreeFieldStore();
  SetIncomeTotalsRecalculation(before);
}

TEST_F(TotalsTest, WorksheetTotalsRecalculateTheIncomeTotals) {
  AddRecord(2, 1, [] {
    SetFieldVal(721, 400);
    SetFieldVal(728, 1000);
  });
  SetFieldVal(73, 50);  // interest as its table left it
  WorksheetTotals(2);   // what closing the worksheet screen does
  EXPECT_TRUE(Amount(61, 1000.0L));
  EXPECT_TRUE(Amount(599, 1400.0L));
  EXPECT_TRUE(Amount(80, 1450.0L));
  EXPECT_TRUE(Amount(96, 1450.0L));
}

// ---------------------------------------------------------------------------
// A rich return, worked by hand

void TotalsTest::FillRichReturn() {
  // Salary: 42 = 52000, 41 = 12000; 45 = 8000, 44 = 1500.50; 58 = 1000;
  // 60 = Int(2000 x 5%) = 100.
  SetFieldLst(404,
              Join({Payer("Acme", "52000", "12000.00", "1000", "2000"), Payer("Beta", "8000", "1500.50")}));
  SetFieldLst(405, {"Car allowance", "1200", "300.00"});                                   // 56, 55
  SetFieldLst(409, {"Bank", "400.75", "", "Credit union", "50", ""});                      // 73 = 450
  SetFieldLst(508, {"Miner Ltd", "300", "400", "200", "", "Bank", "", "300", "100", ""});  // 75, 76, 77
  SetFieldVal(146, 4000);  // partnership: primary and non-primary production
  SetFieldVal(151, 2500);
  SetFieldVal(419, 500);
  SetFieldVal(1226, 200);
  SetFieldVal(896, 50.25L);
  SetFieldVal(898, 120);
  SetFieldVal(849, 600);  // other income
  SetFieldVal(848, 90);
  SetFieldStr(202, "Jury fees");
  SetFieldVal(81, 1500);  // deductions
  SetFieldVal(83, 400);
  SetFieldVal(590, 250.60L);
  SetFieldVal(591, 100);
  SetFieldVal(90, 200);
  SetFieldVal(93, 150);
  SetFieldLst(462, {"Union fees", "310"});
  SetFieldVal(819, 1);  // a dependent spouse all year with 1000 of income
  SetFieldChecked(266);
  SetFieldVal(464, 1000);
  SetFieldVal(106, 450);
  SetFieldVal(488, 200);  // zone A
  SetFieldVal(221, 300);
  // Two rental properties.
  AddRecord(4, 1, [] {
    SetFieldStr(710, "12 Beach Rd");
    SetFieldVal(717, 15000);
    SetFieldVal(720, 2000);
    SetFieldVal(728, 3000);  // interest
    SetFieldVal(734, 1000);  // capital works
  });
  AddRecord(4, 2, [] {
    SetFieldVal(717, 5000);
    SetFieldVal(725, 7000);
  });
}

TEST_F(TotalsTest, RichReturnWorkedByHand) {
  FillRichReturn();
  RecalculateTotals();
  EXPECT_TRUE(Amount(394, 60000.0L));
  EXPECT_TRUE(Amount(395, 1100.0L));
  EXPECT_TRUE(Amount(1347, 13500.50L));
  // Tax withheld: 12000 + 1500.50 + 300.
  EXPECT_TRUE(Amount(72, 13800.50L));
  // Rent: 195 = 15000 + 5000; 196 = 3000; 197 = 1000; 198 = 6000 + 7000 - 3000 - 1000 = 9000;
  // 199 = 20000 - 13000 = 7000.
  EXPECT_TRUE(Amount(195, 20000.0L));
  EXPECT_TRUE(Amount(198, 9000.0L));
  EXPECT_TRUE(Amount(199, 7000.0L));
  // Partnership: 150 = 4000 - 500; 155 = 2500; code "P" (landcare is part of 500).
  EXPECT_TRUE(Amount(150, 3500.0L));
  EXPECT_EQ(GetFieldStr(1227), "P");
  // Supplement income: 3500 + 2500 + 7000 + 600.
  EXPECT_TRUE(Amount(79, 13600.0L));
  // Total income: 52000 + 8000 + 1200 + 1000 + 100 + 450 + 300 + 700 + 300 + 13600.
  EXPECT_TRUE(Amount(80, 77650.0L));
  // D5: Round(250.60 + 100 + 0.49) = 351. Deductions: 1500 + 400 + 351 + 200 + 150 + 310.
  EXPECT_TRUE(Amount(88, 351.0L));
  EXPECT_TRUE(Amount(94, 310.0L));
  EXPECT_TRUE(Amount(95, 2911.0L));
  EXPECT_TRUE(Amount(127, 74739.0L));
  EXPECT_TRUE(Amount(96, 74739.0L));
  // Spouse: 1437 - Trunc((1000 - 282) / 4) = 1258. Zone A all but a few days:
  // 338 + 50% of 1258 = 967.
  EXPECT_TRUE(Amount(469, 1258.0L));
  EXPECT_TRUE(Amount(99, 1258.0L));
  EXPECT_TRUE(FieldEmpty(100));
  EXPECT_TRUE(Amount(220, 967.0L));
  // Offsets: 111 = 967 + 300; 112 = 1258 + 450 + 1267.
  EXPECT_TRUE(Amount(111, 1267.0L));
  EXPECT_TRUE(Amount(112, 2975.0L));
  // Income above 31000: no contributions offset.
  EXPECT_TRUE(FieldEmpty(484));
  // Credits: 300 imputation + 90 withheld + 50.25 + 120 from the partnership.
  EXPECT_TRUE(Amount(987, 560.25L));
  EXPECT_TRUE(Amount(1352, 14360.75L));
  for (int tag : {140, 137, 138, 142, 133, 134}) EXPECT_TRUE(FieldChecked(tag)) << tag;
}

// ---------------------------------------------------------------------------
// A second run changes nothing

std::vector<FieldRecord> Snapshot() {
  std::vector<FieldRecord> all;
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) all.push_back(*CurrentFieldStore()->Record(tag));
  return all;
}

void ExpectSameStore(const std::vector<FieldRecord>& before) {
  for (int tag = kFirstTag; tag <= kLastTag; ++tag)
    EXPECT_TRUE(before[static_cast<size_t>(tag - kFirstTag)].SameAs(*CurrentFieldStore()->Record(tag)))
        << "field " << tag << " changed";
}

// The rich return with every step that rebuilds what it derives: the
// surcharge steps (which run the assessment), a business, an ETP, a project
// pool, a depreciating asset for the capital allowances schedule and a health
// fund.
void TotalsTest::FillEveryStep() {
  SetFieldChecked(860);
  SetFieldVal(808, 60000);
  SetFieldLst(972, {"01/07/2001", "31/03/2002", "ABC", "1", "", ""});
  SetFieldChecked(276);
  SetFieldVal(285, 20000);
  SetFieldVal(315, 25000);
  SetFieldVal(460, 500);
  AddRecord(2, 1, [] {
    SetFieldStr(713, "15/08/2001");
    SetFieldVal(721, 100);
    SetFieldVal(728, 4000);
  });
  AddRecord(16, 1, [] { SetFieldVal(715, 250); });
  AddRecord(11, 1, [] {
    SetFieldStr(1116, "Motor vehicles");
    SetFieldStr(711, "01/10/2001");
    SetFieldVal(712, 30000);
    SetFieldVal(725, 4500);
  });
  TextList fund(13);
  fund[0] = "HCF";
  fund[1] = "12345";
  fund[2] = "H";
  SetFieldLst(813, fund);
}

TEST_F(TotalsTest, SecondRunGivesTheSameStore) {
  FillRichReturn();
  FillEveryStep();
  RecalculateTotals();
  const auto first = Snapshot();
  RecalculateTotals();
  ExpectSameStore(first);
}

// Opening or looking at a return recalculates it: only a figure that comes
// out different makes it a changed return that the user is asked to save.
TEST_F(TotalsTest, ARunThatChangesNoFigureLeavesTheReturnUnchanged) {
  FillRichReturn();
  FillEveryStep();
  RecalculateTotals();
  CalculateAssessment();
  SetReturnChanged(false);
  RecalculateTotals();
  CalculateAssessment();
  EXPECT_FALSE(ReturnChanged());

  SetFieldLst(405, {"Tips", "250", ""});  // as a table screen stores its list
  SetReturnChanged(false);
  RecalculateTotals();
  EXPECT_TRUE(ReturnChanged()) << "the allowances total changed";
}

// A return read back from its file has none of the amounts of 0 the save
// leaves out; working its estimate out again writes them, which is no change
// the user should be asked to save (the estimate page shows on the way to
// printing).
TEST_F(TotalsTest, AReturnReadBackIsNotChangedByItsEstimate) {
  // Salary, and the surcharge answered (as M2's No leaves it): the totals
  // then do not work the estimate out on their own.
  SetFieldStr(1, "123456782");
  SetFieldLst(404, {"53004085616", "Acme", "62000", "0", "0", "14500.00"});
  SetFieldChecked(119);
  SetFieldUnchecked(860);
  RecalculateTotals();
  CalculateAssessment();
  test::TempDir dir;
  const std::string path = dir.File("READBACK.TAX");
  ASSERT_TRUE(SaveReturnFile(path).ok);
  // Read back into a fresh store, as the program starting on the file has.
  FreeFieldStore();
  InitFieldStore();
  store = CurrentFieldStore();
  SetEnteredTfn("123456782");
  ASSERT_TRUE(OpenReturnFile(path).ok);
  SetEnteredTfn("");
  RecalculateTotals();
  SetReturnChanged(false);  // as Open leaves it
  RecalculateTotals();
  CalculateAssessment();
  EXPECT_FALSE(ReturnChanged());
}

// The rules of the table of totals that the screen walks do not reach: the
// columns summed as they stand, the field's own type, a short last row.
// An answers file may give an item's figure without its table: the figure
// stays. Once the table is there, it is the table's total, empty or not.
TEST_F(TotalsTest, AFigureGivenWithoutItsTableIsKept) {
  SetFieldType(73, kTypeDollars);
  SetFieldVal(73, 85);
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(73), 85.0L) << "no table: the typed figure";
  SetFieldLst(409, {"Bank", "120", ""});
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(73), 120.0L) << "the table's total";
  SetFieldLst(409, {});
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(73), 0.0L) << "every row deleted";
}

TEST_F(TotalsTest, TableColumnTotalsFollowTheirRules) {
  struct Case {
    const char* name;
    int list;
    TextList cells;
    int field;
    long double expected;
    int type;
  };
  const Case cases[] = {
      {"a typed zero of lump sum A is no amount", 404, Payer("A", "100", "0", "0"), 58, 0.0L, kTypeDollars},
      {"a typed zero deductible amount is no amount",
       408,
       {"Fund", "10", "", "", "0", "", "", "", "", ""},
       92,
       0.0L,
       kTypeDollars},
      {"other deductions are summed", 462, {"Union", "5", "Gifts", "7.50"}, 217, 12.5L, kTypeDollars},
      {"tax withheld is whole dollars", 102, {"", "Entity", "100", "30"}, 385, 30.0L, kTypeWhole},
      {"a short last row counts", 405, {"Tips", "1", "", "Car", "20"}, 56, 21.0L, kTypeDollars},
      {"a typed zero is given", 405, {"Tips", "0", "", "Car", "", ""}, 56, kZeroMarker, kTypeDollars},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    SetFieldType(c.field, kTypeDollars);
    SetFieldLst(c.list, c.cells);
    RecalculateTotals();
    EXPECT_EQ(GetFieldVal(c.field), c.expected);
    EXPECT_EQ(FieldType(c.field), c.type);
  }
}

TEST_F(TotalsTest, OneRunSeesItsOwnForeignIncome) {
  // The contributions offset's income test counts foreign income, which is
  // formed in the same run: salary 20000 alone would give 10% of 500.
  Payers(Payer("A", "20000", "3000"));
  SetFieldVal(460, 500);
  SetFieldVal(434, 20000);
  RecalculateTotals();
  EXPECT_TRUE(FieldEmpty(484));
  const auto first = Snapshot();
  RecalculateTotals();
  ExpectSameStore(first);
}

TEST_F(TotalsTest, AnOpenWorksheetIsLeftAsItWas) {
  FillRichReturn();
  OpenWorksheetKind(4, 1);
  SetFieldVal(717, 99999);  // typed, not yet saved
  const auto before = Snapshot();
  const WorksheetState state = Worksheets();
  RecalculateTotals();
  ForEachScratchTag([&](int tag) {
    EXPECT_TRUE(before[static_cast<size_t>(tag - kFirstTag)].SameAs(*CurrentFieldStore()->Record(tag)))
        << "scratch field " << tag;
  });
  EXPECT_EQ(Worksheets().kind, state.kind);
  EXPECT_EQ(Worksheets().number, state.number);
  EXPECT_EQ(Worksheets().names, state.names);
  EXPECT_TRUE(Amount(195, 20000.0L));  // the saved worksheets were summed
}

// ---------------------------------------------------------------------------
// Figures the screens used to work out on their own

// Zone days count only when the days in a zone come to 183 in the year,
// ordinary and special days together (or the days by kind of place when
// those are all that was given).
TEST_F(TotalsTest, ZoneDaysUnder183CountForNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, long double>> days;
    bool kept;
    long double offset;
  };
  const Case cases[] = {
      {"100 ordinary days in zone A", {{486, 100}, {488, 100}}, false, 0},
      {"zone A days alone, 100", {{488, 100}}, false, 0},
      {"100 ordinary and 82 special", {{486, 100}, {487, 82}, {488, 100}, {490, 82}}, false, 0},
      // 183 together: special days first, then zone A, each for days / 183.
      {"100 ordinary and 83 special",
       {{486, 100}, {487, 83}, {488, 100}, {490, 83}},
       true,
       std::ceil(1173.0L * 83 / 183 + 338.0L * 100 / 183)},
      {"zone A days alone, 200", {{488, 200}}, true, 338},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int tag = 486; tag <= 490; ++tag) ClearField(tag);
    for (const auto& [tag, days] : c.days) SetFieldVal(tag, days);
    RecalculateTotals();
    EXPECT_EQ(FieldNotEmpty(488) || FieldNotEmpty(490), c.kept);
    EXPECT_EQ(GetFieldVal(220, true), c.offset);
    EXPECT_TRUE(FieldNotEmpty(486) == (c.days.front().first == 486)) << "the typed days stay as typed";
  }
}

// T6: the days of overseas service at each rate are the defence and United
// Nations days typed for it, whoever built the return; a total given alone
// stays.
TEST_F(TotalsTest, OverseasServiceDaysComeFromTheDaysTyped) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, long double>> days;
    long double wantA, wantB;
  };
  const Case cases[] = {
      {"defence and UN days at zone A", {{454, 100}, {455, 50}}, 150, 0},
      {"UN days alone at zone B", {{457, 30}}, 0, 30},
      {"both rates", {{454, 10}, {456, 20}, {457, 5}}, 10, 25},
      {"a total given without its parts", {{424, 40}}, 40, 0},
      {"parts given over a stale total", {{424, 999}, {454, 12}}, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int tag : {424, 430, 454, 455, 456, 457}) ClearField(tag);
    for (const auto& [tag, days] : c.days) SetFieldVal(tag, days);
    RecalculateTotals();
    EXPECT_EQ(GetFieldVal(424, true), c.wantA);
    EXPECT_EQ(GetFieldVal(430, true), c.wantB);
    EXPECT_GT(GetFieldVal(220, true), 0.0L) << "the service days give an offset";
  }
}

// A1: the excepted net income (121) and its code (122) from the date of
// birth, the excepted income (511) and its deductions (512).
TEST_F(TotalsTest, UnderEighteenFiguresComeFromTheAnswers) {
  struct Case {
    const char* birth;
    const char* code;  // typed before: "A" for an excepted person
    long double income, deductions;
    const char* wantCode;
    long double want121;  // 0: empty
  };
  const Case cases[] = {
      {"01/08/1984", "", 500, 600, "N", kZeroMarker},  // 17 at the year end, nothing left
      {"01/08/1985", "", 20600, 600, "M", 20000},      // 16
      {"30/06/1984", "", 20600, 600, "", 0},           // 18 on the last day
      {"01/08/1985", "A", 0, 0, "A", kZeroMarker},     // an excepted person
      {"01/08/1970", "M", 20600, 600, "", 0},          // a grown-up's stale code goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth + std::string(" ") + c.code);
    SetFieldStr(27, c.birth);
    if (*c.code)
      SetFieldStr(122, c.code);
    else
      ClearField(122);
    ClearField(121);
    SetFieldVal(511, c.income);
    SetFieldVal(512, c.deductions);
    RecalculateTotals();
    EXPECT_EQ(GetFieldStr(122), c.wantCode);
    EXPECT_EQ(GetFieldVal(121), c.want121);
  }
  // Without a date of birth nothing is known: a code given stays.
  ClearField(27);
  SetFieldStr(122, "M");
  RecalculateTotals();
  EXPECT_EQ(GetFieldStr(122), "M");
}

// Item 5: the beneficiary tax offset (423) is worked out by the
// recalculation from the allowances, on a full year's threshold whether or
// not the taxpayer is a resident.
TEST_F(TotalsTest, BeneficiaryOffsetFromTheAllowances) {
  struct Case {
    bool resident;
    const char* gross;
    long double offset;
  };
  const Case cases[] = {
      {true, "15000", 1530},   // (15000 - 6000) x 17%
      {false, "15000", 1530},  // the same for a non-resident
      {true, "25000", 3880},   // 19000 x 17% + 5000 x 13%
      {true, "5000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    if (c.resident)
      SetFieldChecked(2);
    else
      SetFieldUnchecked(2);
    SetFieldLst(401, {"Newstart", c.gross, "0"});
    RecalculateTotals();
    EXPECT_EQ(GetFieldVal(423), c.offset);
  }
}

}  // namespace
}  // namespace qelt
