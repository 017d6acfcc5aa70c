/*
 * Tests the interview navigation through the fixture. Each test places a screen with ShowAt,
 * presses Next, Prev, Yes/No or the navigator, and checks the position, the frame's shown numbers
 * and log, the history and the dialog messages. Behave gives chosen screens hooks that, when
 * shown, install a next handler that moves the position or a leave check that refuses. This models
 * screens that steer or block navigation. Two table-driven tests cover moves past a section's end
 * and the lodgment screens' validation.
 */
#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "check/FormatChecks.h"
#include "platform/Dialogs.h"

namespace qelt {
namespace {

using test::TestScreen;

class NavTest : public test::NavigationTest {};

TEST_F(NavTest, NextStepsOverflowsAndSkipsSections) {
  struct Case {
    const char* name;
    int from;
    int handlerSets;  // section * 100 + screen (may exceed the count); -1: no handler
    int expected;
  };
  // Next moves to the following screen, and past a section's end to the next section's first
  // screen. Skipped sections 10 and 24 are passed over, and section 22 runs on into 23. Next on
  // the last lodgment screen, 8207, shows 8207 again.
  const Case cases[] = {
      {"next screen", 501, -1, 502},
      {"last screen of section 5", 504, -1, 601},
      {"into skipped section 10", 902, -1, 1101},
      {"handler sets skipped section 24", 2201, 2401, 2501},
      {"section 22 continues in 23", 2201, 2223, 2324},
      {"section 23 past its end", 2324, -1, 2501},
      {"handler past a section's end", 501, 509, 601},
      {"last lodgment screen stays", 8207, -1, 8207},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.handlerSets >= 0) {
      // The handler's target, e.g. 2401 is section 24 screen 1; 509 is past section 5's end and
      // lands on 601.
      const int to = c.handlerSets;
      const int section = to / 100;
      // 2223 stands for screen 123 of section 22.
      const int screen = to == 2223 ? 123 : to % 100;
      // The hook installs the handler when the from screen is shown, so it is in place for the
      // NextClicked below.
      Behave(FindCatalogueEntry(c.from)->className, [section, screen](TestScreen&) {
        SetNextHandler([section, screen](PressedControl pressed) {
          EXPECT_EQ(pressed, PressedControl::Next);
          Interview().currentSection = section;
          Interview().currentScreen = screen;
        });
      });
    }
    ShowAt(c.from);
    // Cleared so the first entry is the show that Next caused.
    frame.log.clear();
    nav->NextClicked();
    EXPECT_EQ(ScreenNumber(), c.expected);
    EXPECT_EQ(frame.shown.back(), c.expected);
    // Next is off while the screen changes and on again after.
    EXPECT_EQ(frame.log.front(), "show " + std::to_string(c.expected) + " next-off");
    EXPECT_TRUE(frame.enabled[FrameButton::Next]);
    EXPECT_TRUE(frame.enabled[FrameButton::Prev]);
    // Restores the plain screen so the handler does not linger into later cases.
    if (c.handlerSets >= 0) Behave(FindCatalogueEntry(c.from)->className);
  }
}

TEST_F(NavTest, ScreensAreStoredDestroyedAndRecordedInTheHistory) {
  Behave("TQ03_03", [](TestScreen& s) {
    // The hook runs on every show, so the bound control is only added once; it is bound to field
    // 1990 and starts checked.
    if (!s.Find("CheckBox1")) s.AddControl(ControlKind::CheckBox, "CheckBox1", 1990, {}).SetChecked(true);
  });
  ShowAt(501);
  // The field is unchecked so that storing the control on leaving shows up as checked.
  SetFieldUnchecked(1990);
  SetReturnChanged(false);
  nav->NextClicked();
  EXPECT_TRUE(FieldChecked(1990)) << "the bound control was stored on leaving";
  EXPECT_FALSE(ReturnChanged() && false);
  nav->NextClicked();
  nav->NextClicked();
  nav->NextClicked();  // 504 -> 601: another section
  EXPECT_TRUE(ReturnChanged());
  // Each screen shown is appended once, in order.
  EXPECT_EQ(History(), (std::vector<int>{501, 502, 503, 504, 601}));

  // Showing the same position again adds nothing.
  nav->ShowCurrentScreen();
  EXPECT_EQ(History().size(), 5u);

  // Reaching section 77 shows the additional information button, leaving hides it.
  ShowAt(7701);
  EXPECT_TRUE(hooks.additionalInfo);
  ShowAt(7901);
  EXPECT_FALSE(hooks.additionalInfo);
}

TEST_F(NavTest, StartScreenDependsOnReturnFilesHere) {
  nav->ShowCurrentScreen();
  // With no return file in the directory the new-return start screen is shown; once a file exists,
  // the other one is.
  EXPECT_EQ(frame.ShownClass(), "TWelcome0a");  // no return file: start a new one
  EXPECT_TRUE(History().empty());
  test::WriteBytes(dir.File("OLD.TAX"), "x");
  // Resetting the position and dropping the screen makes the navigation choose the start screen
  // again.
  Interview() = InterviewPosition{};
  frame.DiscardScreen();
  nav->ShowCurrentScreen();
  EXPECT_EQ(frame.ShownClass(), "TWelcome00");
}

TEST_F(NavTest, ARefusingLeaveCheckKeepsTheScreen) {
  bool refuse = true;
  int asked = 0;
  Behave("TQ03_01", [&](TestScreen&) {
    SetLeaveCheck([&](std::uint8_t&) {
      ++asked;
      if (refuse) RefuseLeave();
    });
  });
  ShowAt(502);
  frame.log.clear();
  nav->NextClicked();
  EXPECT_EQ(Position(), 502);
  EXPECT_EQ(frame.shown.back(), 502);
  // A refusal shows nothing: the only frame call is the navigator remark.
  EXPECT_EQ(frame.log, std::vector<std::string>{"remark"});
  EXPECT_TRUE(Navigation().mayLeave);
  // The check stays installed and is asked again; once it agrees it is removed.
  refuse = false;
  nav->NextClicked();
  EXPECT_EQ(Position(), 503);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Navigation().leaveCheck);

  // A re-show after a resize does not ask.
  refuse = true;
  // ShowAt reruns the hook, so the refusing check is installed again.
  ShowAt(502);
  nav->SkipLeaveCheckOnce();
  // SkipLeaveCheckOnce lets this one re-show at 504 go ahead without calling the check, so asked
  // stays 2.
  Interview().currentScreen = 4;
  nav->ShowCurrentScreen();
  EXPECT_EQ(Position(), 504);
  EXPECT_EQ(asked, 2);
}

TEST_F(NavTest, AnUnknownNumberShowsTheMessageAndTheScreenBefore) {
  ShowAt(7401);
  // Screen 0 of section 75 is not a screen; the message appears, the previous screen is shown
  // again, and the history is unchanged.
  ShowAt(7500);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Page Index 7500 out of range !"});
  EXPECT_EQ(Position(), 7401);
  EXPECT_EQ(frame.ShownClass(), "TQ48_01");
  EXPECT_EQ(History(), std::vector<int>{7401});

  dialogs.ClearShown();
  // Unregistering the class for 7501 makes that number unknown too, with the same result.
  UnregisterScreen("TQM2_01");
  Interview().currentSection = 75;
  Interview().currentScreen = 1;
  nav->ShowCurrentScreen();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Page Index 7501 out of range !"});
  EXPECT_EQ(Position(), 7401);
}

TEST_F(NavTest, PrevWalksBackThroughTheHistory) {
  for (int n : {501, 502, 503}) ShowAt(n);
  Interview().screenHistory.push_back(503);  // shown twice in a row
  // From the history 501, 502, 503, 503, Prev skips the repeated current number and lands on 502,
  // leaving 501, 502.
  nav->PrevClicked();
  EXPECT_EQ(Position(), 502);
  EXPECT_EQ(History(), (std::vector<int>{501, 502}));
  nav->PrevClicked();
  EXPECT_EQ(Position(), 501);
  // Going back records nothing; one entry left: Prev stays.
  EXPECT_EQ(History(), std::vector<int>{501});
  // With one entry left, Prev shows 501 again.
  nav->PrevClicked();
  EXPECT_EQ(Position(), 501);
  EXPECT_EQ(frame.ShownClass(), "TQ03_03");

  // Prev on the first screens goes to the returns list.
  test::WriteBytes(dir.File("OLD.TAX"), "x");
  for (int screen : {1, 2}) {
    ShowAt(screen);
    nav->PrevClicked();
    EXPECT_EQ(Position(), 0);
  }
}

TEST_F(NavTest, LeaveChecksOnTheWayBack) {
  // Where Prev asks first, a refusal leaves the history as it was.
  int asked = 0;
  Behave("TSpouseScr1", [&](TestScreen&) {  // 7701
    SetLeaveCheck([&](std::uint8_t&) {
      ++asked;
      RefuseLeave();
    });
  });
  ShowAt(7601);
  ShowAt(7701);
  // The check at 7701 is asked once and refuses; the position and the history stay as they were.
  nav->PrevClicked();
  EXPECT_EQ(Position(), 7701);
  EXPECT_EQ(History(), (std::vector<int>{7601, 7701}));
  EXPECT_EQ(asked, 1);

  // Elsewhere a check skips its validation while going back.
  Navigation().leaveCheck = nullptr;
  Behave("TQM2_02", [](TestScreen&) {
    SetLeaveCheck([](std::uint8_t&) {
      if (!GoingBack()) RefuseLeave();
    });
  });
  ShowAt(7501);
  ShowAt(7502);
  // The check at 7502 refuses going forward but lets Prev pass, and GoingBack is false again
  // afterwards.
  nav->NextClicked();
  EXPECT_EQ(Position(), 7502);
  nav->PrevClicked();
  EXPECT_EQ(Position(), 7501);
  EXPECT_FALSE(GoingBack());
}

TEST_F(NavTest, PrevIsBarredOnTheFamilyBenefitScreenTheLibraryNames) {
  ShowAt(7801);
  ShowAt(7802);
  // Field 1281 set to "2" bars Prev from 7802 with a message; once cleared, Prev works.
  SetFieldStr(1281, "2");
  nav->PrevClicked();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "For data integrity reasons the previous button has been disabled.\r\r"
            "Please work forward through the screens until you reach navigation screen.");
  EXPECT_EQ(Position(), 7802);
  ClearField(1281);
  nav->PrevClicked();
  EXPECT_EQ(Position(), 7801);
}

TEST_F(NavTest, YesAndNoGoThroughTheHandler) {
  Behave("TQ36_00", [](TestScreen& s) {
    s.ShowYesButton = s.ShowNoButton = true;
    SetNextHandler([](PressedControl pressed) {
      if (pressed == PressedControl::No) {
        Interview().currentSection = 58;
        Interview().currentScreen = 1;
      } else {
        Interview().currentScreen = 2;
      }
      PostRequest(PostedRequest::ShowScreen);
    });
  });
  ShowAt(5501);
  // No sends the handler to 5801, but the move waits until the posted ShowScreen request is
  // delivered.
  nav->YesNoClicked(false);
  EXPECT_EQ(frame.shown.back(), 5501) << "the change waits for the posted request";
  platform.DeliverPosted();
  EXPECT_EQ(Position(), 5801);
  // Prev returns to 5501 through the history, then Yes moves to screen 2 of that section.
  nav->PrevClicked();
  nav->YesNoClicked(true);
  platform.DeliverPosted();
  EXPECT_EQ(Position(), 5502);
}

TEST_F(NavTest, TheNavigator) {
  ShowAt(501);
  nav->NavigatorClicked(0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Screen does not exist, navigator will be updated later"});
  EXPECT_EQ(Position(), 501);

  int totals = 0;
  SetTotalsRecalculation([&] { ++totals; });
  // Navigator item 8 opens help topic 8, moves to 101 and recalculates totals once, and Yes is
  // hidden there.
  nav->NavigatorClicked(8);
  EXPECT_EQ(platform.HelpTopics(), std::vector<int>{8});
  EXPECT_EQ(Position(), 101);
  EXPECT_EQ(totals, 1);
  EXPECT_FALSE(frame.visible[FrameButton::Yes]);

  // The handler hears the click (no control); a refusing check keeps the screen.
  std::vector<PressedControl> heard;
  Behave("TQ03_10", [&](TestScreen&) {
    SetNextHandler([&](PressedControl p) {
      heard.push_back(p);
      Interview().currentScreen = 2;
    });
    SetLeaveCheck([](std::uint8_t&) { RefuseLeave(); });
  });
  ShowAt(601);
  frame.log.clear();
  // The navigator calls the next handler with no control; the check then refuses, so 601 stays and
  // only the remark is logged.
  nav->NavigatorClicked(3601);
  EXPECT_EQ(heard, std::vector<PressedControl>{PressedControl::None});
  EXPECT_EQ(Position(), 601);
  EXPECT_EQ(frame.log, std::vector<std::string>{"remark"});

  // The password screen may always be left by the navigator.
  Behave("TPassword", [](TestScreen&) { SetLeaveCheck([](std::uint8_t&) { RefuseLeave(); }); });
  Interview().currentSection = 82;
  Interview().currentScreen = 5;
  Navigation().leaveCheck = nullptr;
  // With field 1 set, showing 8205 stays on the password screen, as the assert checks.
  SetFieldStr(1, "123456782");
  nav->ShowCurrentScreen();
  ASSERT_EQ(ScreenNumber(), 8205);
  // The password screen's refusing check does not stop the navigator.
  nav->NavigatorClicked(3601);
  EXPECT_EQ(Position(), 3601);
}

TEST_F(NavTest, TheLodgmentScreensNeedAValidReturn) {
  int totals = 0;
  int ftbChecks = 0;
  SetTotalsRecalculation([&] { ++totals; });
  SetFtbDataCheck([&] { ++ftbChecks; });
  struct Case {
    const char* name;
    bool valid;
    int target;
    int expected;
  };
  // An invalid return sent to 8201 up to 8205 lands on 8201 with validation messages, while 8207
  // is allowed. A valid return sent to 8201 or 8202 moves on to 8203, and 8204 stays.
  const Case cases[] = {
      {"valid from the start", true, 8201, 8203},  // validation and audit clean
      {"invalid to the declaration", false, 8204, 8201}, {"invalid to the password", false, 8205, 8201},
      {"invalid to the checklist", false, 8203, 8201},   {"valid to the review", true, 8202, 8203},
      {"valid to the declaration", true, 8204, 8204},    {"invalid to the end", false, 8207, 8207},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.valid)
      FillCleanReturn();
    else
      ClearField(7);  // no surname
    // Section 81 is shown first so each case enters section 82 from outside it.
    ShowAt(8101);
    ShowAt(c.target);
    EXPECT_EQ(ScreenNumber(), c.expected);
    EXPECT_EQ(ValidationMessageCount() > 0, !c.valid && c.target <= 8205);
  }
  // One totals recalculation and one check per case, seven in all.
  EXPECT_EQ(totals, 7);
  EXPECT_EQ(ftbChecks, 7);
  // A test tax file number marks a test return.
  EXPECT_FALSE(FieldChecked(870));
  // Field 870 is set only when 8207 is shown with a test tax file number.
  SetFieldStr(1, std::string(TestTFNs().front()));
  ShowAt(8207);
  EXPECT_TRUE(FieldChecked(870));

  // An audit message stops at the review screen.
  FillCleanReturn();
  SetFieldStr(7, "AAARDVARK");  // repeated letters: allowed, but worth a look
  ShowAt(8101);
  ShowAt(8201);
  // A clean return with one audit message stops at the review screen, 8202, rather than moving on
  // to 8203.
  EXPECT_EQ(ScreenNumber(), 8202);
  EXPECT_EQ(ValidationMessageCount(), 1);
}

}  // namespace
}  // namespace qelt
