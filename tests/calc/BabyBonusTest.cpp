#include "calc/BabyBonus.h"

#include <gtest/gtest.h>

#include <string>

#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

TEST(BonusForYearTest, Formulas) {
  struct Case {
    const char* name;
    long double days, claimIncome, baseTax, baseIncome;
    long double expected;
  };
  const Case cases[] = {
      // E = Ceil(0.5 x 1200) = 600; G = 600 > L = 500.
      {"a fifth of the tax, halved", 365.0L, 20000.0L, 6000.0L, 40000.0L, 600.0L},
      // E = Ceil(0.5 x 200) = 100; the minimum L = 500 wins.
      {"the minimum", 365.0L, 20000.0L, 1000.0L, 40000.0L, 500.0L},
      // The base year tax counts up to 12500: E = Ceil(~1.0 x 2500) = 2500.
      {"the cap", 365.0L, 0.0011L, 15000.0L, 30000.0L, 2500.0L},
      {"income up from a low base", 365.0L, 26000.0L, 3000.0L, 20000.0L, 0.0L},
      {"income not below the base", 365.0L, 40000.0L, 6000.0L, 40000.0L, 0.0L},
      // Y0 > 25000 and Y above 25000 but below Y0: G alone.
      // E = Ceil((1 - 30000/40000) x 1200) = 300; G = 300.
      {"above 25000, below the base", 365.0L, 30000.0L, 6000.0L, 40000.0L, 300.0L},
      // L = Ceil(182/365 x 500) = 250.
      {"part year, small base tax", 182.0L, 10000.0L, 2000.0L, 20000.0L, 250.0L},
      // Y0 <= 25000, Y >= Y0: L.
      {"low base, income up", 365.0L, 21000.0L, 3000.0L, 20000.0L, 500.0L},
      // Y0 <= 25000, T0 > 2500, Y < Y0: E = Ceil(0.5 x 600) = 300; max(300, 500).
      {"low base, income down", 365.0L, 10000.0L, 3000.0L, 20000.0L, 500.0L},
      // Y <= 0: H = Ceil(T0 / 5) = 1000 against L = 500.
      {"no claim income", 365.0L, 0.0L, 5000.0L, 20000.0L, 1000.0L},
      // H = 7/365 x 12775 / 5 = 49 exactly on paper; binary must not make it 50.
      {"whole on paper", 7.0L, 0.0L, 12775.0L, 20000.0L, 49.0L},
      // No base year income: nothing to divide by, no NaN.
      {"no base income", 365.0L, 10000.0L, 3000.0L, 0.0L, 500.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BonusForYear(c.days, c.claimIncome, c.baseTax, c.baseIncome), c.expected);
  }
}

class BabyBonusTest : public test::AssessmentTest {
 protected:
  // The claim as the baby bonus screens leave it in record 1.
  void SetUp() override {
    AssessmentTest::SetUp();
    SetFieldStr(8, "Anna");
    SetFieldStr(7, "Smith");
    SetFieldStr(262, "Jones");
    SetFieldStr(580, "Ben");
    SetFieldStr(581, "Carl");
    SetFieldStr(265, "02/02/1968");
    SetFieldVal(96, 20000);
  }
  // Loads record 1 with `fill` applied on top of a 2001 base year claim and
  // works out its bonus; the record stays loaded for the checks.
  long double Bonus(const std::function<void()>& fill) {
    AddRecord(kBabyBonusKind, 1, [&] {
      SetFieldStr(710, "Smith");
      SetFieldStr(712, "Zoe");
      SetFieldStr(713, "Kate");
      SetFieldStr(714, "01/10/2001");
      SetFieldStr(719, "2001");
      SetFieldVal(721, 40000);
      SetFieldVal(722, 6000);
      fill();
    });
    LoadWorksheet(kBabyBonusKind, 1);
    return CalculateBabyBonus();
  }
};

TEST_F(BabyBonusTest, NoRecordNoBonus) {
  EXPECT_EQ(CalculateBabyBonus(), 0.0L);
  EXPECT_EQ(BabyBonusOfFirstRecord(), 0.0L);
}

TEST_F(BabyBonusTest, FromBirthToTheYearEnd) {
  // 273 days: G = Ceil(600 x 273 / 365) = 449 against L = 374.
  EXPECT_EQ(Bonus([] {}), 449.0L);
  EXPECT_EQ(GetFieldVal(723), 20000.0L);
  EXPECT_TRUE(FieldEmpty(720));
}

TEST_F(BabyBonusTest, EligibleDays) {
  struct Case {
    const char* name;
    const char* birth;
    const char* responsibility;
    long double entered;  // 0: none
    int days;
    long double reported;  // 718, 0 when cleared
  };
  const Case cases[] = {
      {"whole period", "01/10/2001", "", 0.0L, 273, 0.0L},
      {"varied period", "01/10/2001", "", 100.0L, 100, 100.0L},
      {"entered the whole period", "01/10/2001", "", 273.0L, 273, 0.0L},
      {"legal responsibility", "01/10/2001", "01/01/2002", 0.0L, 181, 0.0L},
      // The day before the fifth birthday ends the period: 1/7/2001 to 31/12/2001.
      {"fifth birthday", "01/01/1997", "01/07/2001", 184.0L, 184, 0.0L},
      {"blank start", "", "", 0.0L, 0, 0.0L},
      {"not a date", "31/02/2002", "", 0.0L, 0, 0.0L},
      {"after the year end", "15/07/2002", "", 0.0L, 0, 0.0L},
      {"before the year start", "01/01/2001", "", 0.0L, 365, 0.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WipeScratchTags();
    SetFieldStr(714, c.birth);
    SetFieldStr(715, c.responsibility);
    if (c.entered != 0.0L) SetFieldVal(717, c.entered);
    EXPECT_EQ(EligibleDays(), c.days);
    EXPECT_EQ(GetFieldVal(718), c.reported);
  }
}

TEST_F(BabyBonusTest, BlankOrBadStartGivesNoBonus) {
  for (const char* start : {"", "  /  /    ", "31/02/2002", "15/07/2002"}) {
    SCOPED_TRACE(start);
    EXPECT_EQ(Bonus([start] { SetFieldStr(714, start); }), 0.0L);
  }
}

TEST_F(BabyBonusTest, Bereavement) {
  // Died before turning five: code B, the days to the year end whatever was
  // entered, and no varied period to report.
  const long double bonus = Bonus([] {
    SetFieldStr(716, "01/03/2002");
    SetFieldVal(717, 100);
  });
  EXPECT_EQ(GetFieldStr(720), "B");
  EXPECT_TRUE(FieldEmpty(718));
  EXPECT_EQ(bonus, 449.0L);
  EXPECT_TRUE(IsBereavement());
  SetFieldStr(714, "01/01/1996");
  EXPECT_FALSE(IsBereavement());  // six at death
}

TEST_F(BabyBonusTest, BaseYear2002GivesNothingThisYear) {
  EXPECT_EQ(Bonus([] {
              SetFieldStr(719, "2002");
              SetFieldVal(723, 555);
            }),
            0.0L);
  EXPECT_EQ(GetFieldVal(723), 555.0L);
}

TEST_F(BabyBonusTest, NegativeTaxableIncomeCountsAsAGivenZero) {
  SetFieldVal(96, -3000);
  Bonus([] {});
  EXPECT_EQ(GetFieldVal(723), kZeroMarker);
}

TEST_F(BabyBonusTest, LodgmentTexts) {
  Bonus([] {
    SetFieldChecked(731);
    SetFieldStr(715, "05/11/2001");
  });
  EXPECT_EQ(GetFieldStr(738), "05/11/2001");
  EXPECT_EQ(GetFieldStr(725), "Jones");
  EXPECT_EQ(GetFieldStr(726), "Ben");
  EXPECT_EQ(GetFieldStr(727), "02/02/1968");
  EXPECT_EQ(GetFieldStr(734), "Anna Smith");
  EXPECT_EQ(GetFieldStr(732), "Ben Jones");
  EXPECT_EQ(GetFieldStr(733), "Zoe Kate Smith");
  EXPECT_EQ(GetFieldStr(737), "Carl");

  // Unticked: cleared without asking.
  SetFieldUnchecked(731);
  CalculateBabyBonus();
  for (int tag : {738, 725, 726, 727, 734, 732, 733, 737}) EXPECT_TRUE(FieldEmpty(tag)) << tag;
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(BabyBonusTest, FirstRecordIsStoredBack) {
  AddRecord(kBabyBonusKind, 1, [] {
    SetFieldStr(714, "01/10/2001");
    SetFieldStr(719, "2001");
    SetFieldVal(721, 40000);
    SetFieldVal(722, 6000);
  });
  EXPECT_EQ(BabyBonusOfFirstRecord(), 449.0L);
  EXPECT_TRUE(FieldEmpty(723));  // the scratch is as it was
  PeekWorksheet(kBabyBonusKind, 1);
  EXPECT_EQ(GetFieldVal(723), 20000.0L);
}

}  // namespace
}  // namespace qelt
