// Walks through the estimate pages and the screens that close the
// interview: the errors and review lists with their jumps, and the screens
// that follow them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/Validation.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

class LodgmentScreens : public ScreenWalk {
 protected:
  // What the shown estimate text puts in place of a value tag.
  std::string Value(int id) {
    std::string tag;
    TaggedText* label = Named("TextLbl1").Label();
    if (label && label->OnScreenTag) label->OnScreenTag(id, tag);
    return tag;
  }
  bool LineShown(int id) {
    bool pass = false;
    TaggedText* label = Named("TextLbl1").Label();
    if (label && label->OnCheckTag) label->OnCheckTag(id, pass);
    return pass;
  }
  ScreenControl& List() { return Named("ListBox1"); }
  void DoubleClick(int item) {
    List().UserSetItemIndex(item);
    if (List().OnClick) List().OnClick();
    ASSERT_TRUE(List().OnDblClick);
    List().OnDblClick();
    platform.DeliverPosted();
  }
};

TEST_F(LodgmentScreens, EstimateAmountsShowLossesAndLeaveZeroEmpty) {
  Start(8101);
  struct Case {
    int tag;
    long double value;
    const char* shown;
  };
  const Case cases[] = {
      {661, 0.0L, ""},                        // no tax: nothing, not 0.00
      {661, 0.004L, ""},                      // rounds to nothing
      {695, -1234.0L, "1,234.00 /L"},         // a loss
      {695, 1234567.5L, "1,234,567.50    "},  // padded to line up with a loss
      {692, 1234.0L, "1,234.00"},             // offsets available: no padding
      {692, 0.0L, ""},
  };
  for (const Case& c : cases) {
    SetFieldVal(c.tag, c.value);
    EXPECT_EQ(Value(c.tag), c.shown) << c.tag << " " << static_cast<double>(c.value);
  }
  SetFieldStr(699, "ESTIMATED REFUND DUE");
  EXPECT_EQ(Value(699), "ESTIMATED REFUND DUE");
  EXPECT_EQ(Value(99999), "2002");
}

TEST_F(LodgmentScreens, EstimateIsWorkedOutAfreshAndShowsOnlyFilledOptionalLines) {
  FillCleanReturn();
  SetFieldVal(661, 1.0L);  // a stale figure the new estimate replaces
  Start(8101);
  EXPECT_NE(GetFieldVal(661), 1.0L);
  EXPECT_FALSE(GetFieldStr(699).empty()) << "the result line always says refund or payable";
  EXPECT_TRUE(LineShown(665)) << "tax withheld from salary";
  EXPECT_FALSE(LineShown(666)) << "no surcharge";
}

TEST_F(LodgmentScreens, OffsetsPageIsReachedByItsLinkAndLeadsBack) {
  FillCleanReturn();
  Start(8101);
  TaggedText* label = Named("TextLbl1").Label();
  ASSERT_TRUE(label->OnScreenClick);
  label->OnScreenClick(8102);
  platform.DeliverPosted();
  ASSERT_EQ(At(), 8102);
  SetFieldVal(674, 123.4L);
  EXPECT_EQ(Value(674), "123.40");
  EXPECT_EQ(Value(693), "") << "no baby bonus claim";
  Next();
  EXPECT_EQ(At(), 8101);
  TakeMessages();
  Next();
  // Next passes over the offsets page to the print screen (or says that one is missing).
  const std::vector<std::string> said = TakeMessages();
  EXPECT_TRUE(At() == 8103 || (said.size() == 1 && said[0].find("8103") != std::string::npos)) << At();
}

TEST_F(LodgmentScreens, ErrorsListTheMessagesAndNextJumpsToTheFirst) {
  Start(8201);
  ASSERT_EQ(At(), 8201);
  ASSERT_GT(ValidationMessageCount(), 0);
  EXPECT_EQ(List().Items().size(), static_cast<size_t>(ValidationMessageCount()));
  EXPECT_EQ(List().ItemIndex(), 0);
  EXPECT_EQ(Shown().HelpContext, ValidationMessageHelp(0)) << "More explains the highlighted error";
  const int first = ValidationMessageScreen(0);
  Next();
  EXPECT_EQ(At(), first);
  EXPECT_EQ(ValidationMessageCount(), 0) << "the list is spent";
}

TEST_F(LodgmentScreens, DoubleClickJumpsAndComingBackChecksAgain) {
  FillCleanReturn();
  ClearField(7);
  SetFieldStr(28, "");  // a second and a third problem
  SetFieldStr(15, "");
  Start(8201);
  ASSERT_EQ(At(), 8201);
  ASSERT_GE(ValidationMessageCount(), 3);
  const int third = ValidationMessageScreen(2);
  DoubleClick(2);
  EXPECT_EQ(At(), third);

  FillCleanReturn();  // everything put right, and shown so
  LoadScreenControls(Shown());
  nav->NavigatorClicked(8201);
  platform.DeliverPosted();
  EXPECT_EQ(At(), 8203) << "a clean return passes the errors and the review";
}

TEST_F(LodgmentScreens, ReviewYesGoesToTheChecklistWhateverIsListed) {
  FillCleanReturn();
  SetFieldStr(7, "Smmmith");  // worth a second look, not an error
  Start(8201);
  ASSERT_EQ(At(), 8202);
  ASSERT_FALSE(List().Items().empty());
  Yes();
  EXPECT_EQ(At(), 8203);

  Start(8201);
  ASSERT_EQ(At(), 8202);
  const int first = ValidationMessageScreen(0);
  Next();
  EXPECT_EQ(At(), first) << "Next goes to the highlighted item";
}

TEST_F(LodgmentScreens, TheFinalScreensOfferOnlyWhatTheyShould) {
  Start(8207);
  EXPECT_FALSE(Shown().ShowNextButton);
  EXPECT_FALSE(Shown().ShowMoreButton);
  EXPECT_TRUE(Shown().ShowPrevButton);
  Start(8001);
  EXPECT_FALSE(Shown().ShowMoreButton);
  Next();
  EXPECT_EQ(At(), 8101);
}

}  // namespace
}  // namespace qelt::test
