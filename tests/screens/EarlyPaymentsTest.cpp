// Walks through the credit for interest on early payments: the question,
// what No removes, the payment dates and the credit's total.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using EarlyPayments = AfreshWalk;

TEST_F(EarlyPayments, AnswersLeadWhereTheySay) {
  Steps({{6901, 'Y', 6902}, {6901, 'N', 7001}, {6902, 'X', 7001}});
}

TEST_F(EarlyPayments, NoRemovesThePaymentsOnlyWhenConfirmed) {
  for (bool confirm : {false, true}) {
    SetFieldLst(509, {"Assessment", "1000", "01/09/2001", "30/11/2001", "12.50"});
    SetFieldVal(226, 12.5L);
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(6901);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(At(), 7001);
    EXPECT_EQ(FieldEmpty(509), confirm);
    EXPECT_EQ(FieldEmpty(226), confirm);
  }
}

TEST_F(EarlyPayments, PaymentDateMustFallInTheYear) {
  struct Case {
    const char* paid;
    bool accepted;
  };
  const Case cases[] = {
      {"30/06/2001", false}, {"01/07/2001", true},  {"30/06/2002", true},
      {"01/07/2002", false}, {"31/02/2002", false}, {"", true},
  };
  for (const Case& c : cases) {
    ClearField(509);
    StartAfresh(6902);
    Row(509, 1, {"Instalment", "500", "", "", "4"});
    Row(509, 2, {"Assessment", "1000", c.paid, "30/11/2001", "12.50"});
    Next();
    const std::vector<std::string> messages = TakeMessages();
    EXPECT_EQ(messages,
              c.accepted
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{"Date of payment (or issue) must have been during the tax year"})
        << c.paid;
    EXPECT_EQ(At(), c.accepted ? 7001 : 6902) << c.paid;
  }
  // The credits of the rows are the item's amount.
  EXPECT_EQ(GetFieldVal(226), 16.5L);
}

}  // namespace
}  // namespace qelt::test
