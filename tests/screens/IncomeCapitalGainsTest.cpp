// Item 17: capital gains, the screens around the capital gains calculator.
// (The hand-over to the calculator itself is walked with the real library
// in CapitalGainsHandOverTest.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview/ExternalLibraries.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

class CapitalGains : public ScreenWalk {
 protected:
  // Clicks the option's button, as the user picks one.
  void PickOption(const std::string& option) { Click(Named("Option" + option)); }
};

// The exact warning expected when Prev is pressed after the saved option was changed.
const std::string kBackOut =
    "You can not back out of this screen after changing the selected option.\r\nYou should either work "
    "forward from this screen or restore the option selected to it's original value.";

TEST_F(CapitalGains, TheOptionChoosesTheWayThroughTheItem) {
  struct Case {
    const char* option;
    int next;
    bool noEvent;  // 171 ticked, 170 not
  };
  // Without the calculator the explanation of the missing library shows.
  for (const Case& c : {Case{"1", 2324, true}, Case{"2", 2323, false}, Case{"3", 2200, false}}) {
    SCOPED_TRACE(c.option);
    // 171 and 1071 are cleared before each case, so the ticks checked after Next come only from
    // that case's option.
    ClearField(171);
    ClearField(1071);
    Start(2201);
    PickOption(c.option);
    EXPECT_EQ(GetFieldInt(1071), std::stoi(c.option)) << "kept as the option's number";
    Next();
    EXPECT_EQ(At(), c.next);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FieldChecked(171), c.noEvent);
    EXPECT_FALSE(FieldChecked(170));
  }
  EXPECT_EQ(GetFieldVal(kLibraryStateTag), 3.0L);
}

TEST_F(CapitalGains, TheOptionsScreenIsNotLeftWithoutAChoiceNorBackedOutOfAfterAChange) {
  // Going through 2010 first gives Prev a screen to go back to.
  Start(2010);
  Start(2201);
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"You must choose an option before proceeding to the next screen."});
  EXPECT_EQ(At(), 2201);

  // A first choice not yet acted on: a button cannot be unticked, so going
  // back puts the option back to none.
  PickOption("2");
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 2010);
  EXPECT_TRUE(FieldEmpty(1071));

  // A choice made before may be kept going back, not changed.
  SetFieldVal(1071, 2);
  Start(2010);
  Start(2201);
  // A saved 1071 ticks the matching button when the screen is shown.
  EXPECT_TRUE(Named("Option2").Checked()) << "the saved option shows ticked";
  EXPECT_FALSE(Named("Option1").Checked());
  PickOption("3");
  Prev();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kBackOut});
  EXPECT_EQ(At(), 2201);
  // The option as it was: going back is fine.
  PickOption("2");
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  // With the saved option restored, Prev leaves without a warning.
  EXPECT_NE(At(), 2201);
}

// The choice is made with buttons, not typed: no box takes a number.
TEST_F(CapitalGains, TheOptionsAreButtons) {
  Start(2201);
  std::vector<std::string> radios;
  for (const auto& c : Shown().Controls()) {
    // No control on the screen may be a typed TaxEdit box. The radio buttons must be exactly these
    // three, in this order.
    EXPECT_NE(c->Kind(), ControlKind::TaxEdit) << c->Name();
    if (c->Kind() == ControlKind::RadioButton) radios.push_back(c->Name());
  }
  EXPECT_EQ(radios, (std::vector<std::string>{"Option1", "Option2", "Option3"}));
}

TEST_F(CapitalGains, TheQuestionsLeadToTheCalculatorOrToTheLossesOnly) {
  // Option 3 is saved. Yes at either question goes to the calculator 2200, while No at the last
  // one goes to losses only, 2324.
  SetFieldVal(1071, 3);
  ExpectSteps({{2202, 'Y', 2200}, {2202, 'N', 2203}, {2203, 'Y', 2200}, {2203, 'N', 2324}});
  Start(2203);
  Yes();
  // Yes at 2203 records an event: 170 ticked and 171 not.
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_FALSE(FieldChecked(171));
}

TEST_F(CapitalGains, NoOnTheLastQuestionRemovesTheScheduleOnlyWhenTheUserAgrees) {
  for (const bool agree : {true, false}) {
    SCOPED_TRACE(agree);
    SetFieldVal(801, 1000);
    SetFieldVal(1213, 20);
    SetFieldChecked(170);
    SetFieldUnchecked(171);
    Start(2203);
    dialogs.QueueAnswer(agree ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const auto shown = dialogs.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Warning");
    EXPECT_EQ(shown[0].text.rfind("CGT schedule information has already been entered.", 0), 0u);
    // Clears the shown dialogs so the next run counts only its own.
    dialogs.ClearShown();
    // On agreement the schedule fields go, 171 replaces 170, and the walk moves to 2324. Otherwise
    // nothing changes and the question stays.
    EXPECT_EQ(At(), agree ? 2324 : 2203);
    EXPECT_EQ(FieldEmpty(801), agree);
    EXPECT_EQ(FieldEmpty(1213), agree);
    EXPECT_EQ(FieldChecked(171), agree);
    EXPECT_EQ(FieldChecked(170), !agree);
  }
}

TEST_F(CapitalGains, OwnAmountsMustAgreeBeforeTheItemIsLeft) {
  const std::string both =
      "You must fill in both \"Net capital gains\" and \"Total current year capital gains\" if you fill in "
      "either "
      "of these fields.";
  const std::string greater =
      "\"Net capital gains\" can not be greater than \"Total current year capital gains\".";
  struct Case {
    const char* net;
    const char* total;
    const char* losses;
    MessageAnswer answer;  // to the question about losses beside a gain
    std::vector<std::string> messages;
    int next;
  };
  const Case cases[] = {
      {"1000", "", "", MessageAnswer::No, {both}, 2323},
      {"", "1000", "", MessageAnswer::No, {both}, 2323},
      {"1200", "1000", "", MessageAnswer::No, {greater}, 2323},
      {"800", "1000", "500", MessageAnswer::No, {"question"}, 2323},
      {"800", "1000", "500", MessageAnswer::Yes, {"question"}, 2501},
      {"1000", "1000", "", MessageAnswer::No, {}, 2501},
      {"", "", "500", MessageAnswer::No, {}, 2501},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.net) + "/" + c.total + "/" + c.losses);
    Start(2323);
    Type(174, c.net);
    Type(169, c.total);
    Type(175, c.losses);
    dialogs.QueueAnswer(c.answer);
    Next();
    std::vector<std::string> messages;
    // The carry-forward question is recorded as "question", so the cases can list it without its
    // full text. Its prefix is checked below.
    for (const auto& m : dialogs.Shown()) messages.push_back(m.caption == "Warning" ? "question" : m.text);
    if (!dialogs.Shown().empty() && dialogs.Shown()[0].caption == "Warning") {
      EXPECT_EQ(
          dialogs.Shown()[0].text.rfind("You have shown a carry forward capital loss and a net capital gain, "
                                        "are you sure this is correct? \r\n\r\n",
                                        0),
          0u);
    }
    dialogs.ClearShown();
    // Net and total must be filled together, and net may not exceed total. Losses beside a gain
    // raise the question, where only Yes goes on to 2501.
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(At(), c.next);
  }
  // The last case leaves 500 in the losses field.
  EXPECT_EQ(GetFieldVal(175), 500.0L);
}

TEST_F(CapitalGains, LossesOnlyClearTheGainsAndRecordNoEvent) {
  SetFieldVal(174, 100);
  SetFieldVal(169, 200);
  SetFieldChecked(170);
  Start(2324);
  Type(175, "750");
  // Leaving losses only clears both gain fields and records no event, with 171 ticked and 170 not.
  Next();
  EXPECT_EQ(At(), 2501);
  EXPECT_TRUE(FieldEmpty(174));
  EXPECT_TRUE(FieldEmpty(169));
  EXPECT_TRUE(FieldChecked(171));
  EXPECT_FALSE(FieldChecked(170));
  EXPECT_EQ(GetFieldVal(175), 750.0L);
}

}  // namespace
}  // namespace qelt::test
