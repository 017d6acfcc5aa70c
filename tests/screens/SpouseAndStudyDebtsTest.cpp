// Walks through the spouse details of the estimate and the study debts.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using SpouseAndStudyDebts = AfreshWalk;

TEST_F(SpouseAndStudyDebts, MovesOfTheItems) {
  Steps({
      {7701, 'X', 7702}, {7702, 'X', 7801}, {7901, 'X', 7902}, {7902, 'Y', 7903}, {7902, 'N', 7904},
      {7903, 'X', 7904}, {7904, 'Y', 7905}, {7904, 'N', 7910}, {7905, 'X', 7910},
  });
}

TEST_F(SpouseAndStudyDebts, NamedSpouseNeedsAPeriodAndTheBoxSetsTheYearTicks) {
  StartAfresh(7701);
  Type(262, "Citizen");
  Type(580, "Jane");
  Type(581, "Ann");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"No period has been entered."});
  EXPECT_EQ(At(), 7701);
  Tick(266);
  Next();
  EXPECT_EQ(At(), 7702);
  EXPECT_EQ(GetFieldStr(263), "Jane Ann");
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));

  StartAfresh(7701);
  Tick(266, false);
  Type(268, "01/07/2001");
  Type(269, "31/12/2001");
  Next();
  EXPECT_EQ(At(), 7702);
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_TRUE(FieldChecked(267)) << "a period ending on a date";
}

TEST_F(SpouseAndStudyDebts, UpFrontPaymentsAloneAreRefused) {
  struct Case {
    const char* a;
    const char* c;
    bool refused;
  };
  const Case cases[] = {{"", "500", true}, {"1000", "500", false}, {"", "", false}};
  for (const Case& c : cases) {
    ClearField(544);
    ClearField(546);
    StartAfresh(7903);
    if (*c.a) Type(544, c.a);
    if (*c.c) Type(546, c.c);
    Next();
    EXPECT_EQ(TakeMessages(), c.refused ? std::vector<std::string>{"A figure must be entered at (a) or (b) or (d)"}
                                        : std::vector<std::string>{})
        << c.a << " " << c.c;
    EXPECT_EQ(At(), c.refused ? 7903 : 7904);
  }
}

TEST_F(SpouseAndStudyDebts, NoHecsDebtClearsTheAmountsWhenConfirmed) {
  for (bool confirm : {false, true}) {
    SetFieldVal(544, 4000);
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(7902);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(FieldEmpty(544), confirm);
    EXPECT_EQ(At(), 7904);
  }
}

}  // namespace
}  // namespace qelt::test
