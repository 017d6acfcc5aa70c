// Every interview screen through its real widgets, in the real main window
// (offscreen, scripted dialogs): each bound control is filled through its
// widget as a user would, the screen is left and reached again by every
// route (navigator and Prev, Next or Yes and the navigator, the form view
// and its jump, save and reopen), and each time the widgets show what they
// showed before and the store keeps what it held. A screen registered
// tomorrow is covered the day it is registered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <set>
#include <sstream>

#include "MainWindowFixture.h"
#include "app/TMainForm.h"
#include "app/TNotesForm.h"
#include "calc/DerivedTotals.h"
#include "controls/BoundControls.h"
#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "controls/TaxEditCore.h"
#include "interview/LibraryScreens.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/ScreenView.h"
#include "interview/TFrameWnd.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "store/ReturnFile.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"
#include "support/WidgetFill.h"

namespace qelt {
namespace {

using test::Held;
using test::kElsewhere;
using test::Shown;

// Forward from these there is no way back by Prev: the screen reached
// refuses it, so that a claim given up is not half taken back.
bool ForwardOnly(int number) { return number == 7924; }

class RoundTrip : public test::MainWindowTest, protected test::WidgetFill {
 protected:
  TFrameWnd& Frame() const override { return MainFrame(); }
  int At() const { return ShownNumber(); }
  void Settle() override { DeliverAll(); }
  void Click(const char* button) {
    auto* b = Frame().findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    Settle();
  }
  bool ButtonShown(const char* button) const {
    auto* b = Frame().findChild<QPushButton*>(QString::fromLatin1(button));
    return b && b->isVisibleTo(&Frame()) && b->isEnabled();
  }
  std::string Boxes() const override { return MessageBoxes(); }

  // What the store holds once the shown screen is stored, as leaving it would.
  Held HeldNow() {
    Frame().StoreShownScreen();
    return Frame().Screen() ? Store(*Frame().Screen()) : Held{};
  }
  // Reached again: a screen of worksheets shows a new one, so the user picks
  // the one filled before from the pick list, then reads the screen.
  Shown Arrived() {
    if (Frame().WorksheetPanelShown()) {
      auto* list = Frame().findChild<QListWidget*>(QStringLiteral("lstPickList"));
      EXPECT_NE(list, nullptr);
      if (list && list->count() > 1) list->setCurrentRow(0);
      Settle();
    }
    // The first control has the focus on arrival and shows its text for editing.
    FocusAway();
    return ReadShown();
  }
  Shown ReadShown() {
    EXPECT_NE(Frame().View(), nullptr);
    return Frame().View() ? Read(*Frame().View(), *Frame().Screen()) : Shown{};
  }

  // Fills the screen at `number`, then leaves and comes back by each route.
  void RoundTripScreen(int number) {
    StartAt(number);
    ASSERT_EQ(At(), number) << Boxes();
    Fill(*Frame().View(), *Frame().Screen());
    const Shown filled = ReadShown();
    const Held held = HeldNow();
    // What was typed or chosen reached the store.
    for (const auto& c : Frame().Screen()->Controls()) {
      const bool tick = c->Kind() == ControlKind::CheckBox || c->Kind() == ControlKind::RadioButton;
      if (c->Bound() && Fillable(*c) && !tick) {
        EXPECT_NE(held.at(c->Tag()), "") << c->Name() << " stored nothing into field " << c->Tag();
      }
    }
    auto same = [&](const char* route) {
      EXPECT_EQ(Differences(filled, Arrived()), "") << "shown, back " << route;
      EXPECT_EQ(Differences(held, HeldNow()), "") << "held, back " << route;
    };

    // 1. Away by the navigator, back by Prev.
    Navigate(kElsewhere);
    ASSERT_EQ(At(), kElsewhere) << "the filled screen refused to be left:" << Boxes();
    Click("BtnPrev");
    ASSERT_EQ(At(), number);
    same("by Prev");

    // 2. Away by the navigator, back by the navigator; then away by the
    // screen's own forward button and back by Prev.
    Navigate(kElsewhere);
    Navigate(number);
    ASSERT_EQ(At(), number);
    same("by the navigator");
    const char* forward = ButtonShown("BtnNext") ? "BtnNext" : ButtonShown("BtnYes") ? "BtnYes" : nullptr;
    if (forward && !ForwardOnly(number)) {
      Click(forward);
      if (At() != number) {
        Click("BtnPrev");
        ASSERT_EQ(At(), number) << Boxes();
        same(forward == std::string("BtnNext") ? "after Next" : "after Yes");
      }
    }

    // 3. Away to the form view, back by its jump.
    window->ToggleView();
    ASSERT_TRUE(window->FormViewShown()) << Boxes();
    window->JumpToScreen(number);
    Settle();
    ASSERT_FALSE(window->FormViewShown());
    ASSERT_EQ(At(), number);
    same("by the form view's jump");

    // 4. Saved, a new return, then opened again: the interview resumes on
    // the screen (a worksheet is finished before saving, so from elsewhere).
    const bool locked = Frame().Screen()->Locked;
    if (locked) Navigate(kElsewhere);
    ASSERT_TRUE(window->Commands().Save()) << Boxes();
    window->Commands().New();
    Settle();
    EXPECT_EQ(GetFieldStr(1), "");
    dialogs.QueuePromptAnswer(kTfn);
    window->Commands().Open();
    Settle();
    if (locked) Navigate(number);
    ASSERT_EQ(At(), number) << Boxes();
    same("after Open");
  }
};

// The screens of section 0 choose or name a return file rather than answer
// for the return; they are walked by the start-up tests.
bool NamesTheReturn(int number) { return number < 100; }
// The lodgment password signs the return and is never kept in it; its
// screen is walked by the lodgment tests.
bool KeepsNothing(int number) { return number == 8205; }

// A screen may ask the user to confirm figures that are unusual but allowed;
// the same amount typed into every edit is such a case, which the round trip
// confirms (every other box keeps its default answer). The question's text
// begins with the prefix.
const std::map<int, std::string> kConfirmedQuestions = {
    {2323, "You have shown a carry forward capital loss and a net capital gain"},
};

class ConfirmingDialogs final : public Dialogs {
 public:
  ConfirmingDialogs(ScriptedDialogs& inner, std::string prefix) : inner_(inner), prefix_(std::move(prefix)) {
    SetCurrentDialogs(this);
  }
  ~ConfirmingDialogs() override { SetCurrentDialogs(&inner_); }
  ConfirmingDialogs(const ConfirmingDialogs&) = delete;
  ConfirmingDialogs& operator=(const ConfirmingDialogs&) = delete;
  MessageAnswer ShowMessage(const MessageRequest& request) override {
    if (request.buttons == MessageButtons::YesNo && request.text.rfind(prefix_, 0) == 0)
      return MessageAnswer::Yes;
    return inner_.ShowMessage(request);
  }
  std::optional<std::string> PromptText(const PromptRequest& request) override {
    return inner_.PromptText(request);
  }

 private:
  ScriptedDialogs& inner_;
  std::string prefix_;
};

TEST_F(RoundTrip, EveryScreenKeepsWhatWasTypedIntoItsWidgetsByEveryRoute) {
  std::set<std::string> seen;
  int screens = 0;
  for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
    for (int number = e.first; number <= e.last; ++number) {
      CreatedScreen probe = CreateScreen(number);
      if (!dynamic_cast<TInterviewScreen*>(probe.screen.get()) || NamesTheReturn(number) ||
          KeepsNothing(number))
        continue;
      if (!seen.insert(probe.screen->ClassName()).second) continue;
      bool input = false;
      for (const auto& c : probe.screen->Controls()) input = input || (Input(*c) && c->Visible());
      if (!input) continue;
      ++screens;
      SCOPED_TRACE("screen " + std::to_string(number) + " " + probe.screen->ClassName());
      dialogs.ClearShown();
      std::optional<ConfirmingDialogs> confirming;
      if (auto q = kConfirmedQuestions.find(number); q != kConfirmedQuestions.end())
        confirming.emplace(dialogs, q->second);
      RoundTripScreen(number);
    }
  }
  EXPECT_GT(screens, 0) << "no screen of the interview takes an answer";
}

// Every interview screen has a leave check; the timed save still saves what
// the screen shows, five minutes after a change, and leaves the user on it.
// A worksheet being edited is finished first: the save waits for it.
TEST_F(RoundTrip, TheTimedSaveKeepsTheShownScreensAnswersAndWaitsForAWorksheet) {
  StartAt(1502);
  SetReturnChanged(false);
  // Typed into the table and not yet stored: a change all the same.
  Fill(*Frame().View(), *Frame().Screen());
  const Shown filled = ReadShown();
  ASSERT_TRUE(Navigation().leaveCheck);
  const std::string path = ReturnFileName();
  for (int minute = 1; minute <= 4; ++minute) platform.FireTimer(window->TimerId());
  EXPECT_FALSE(std::filesystem::exists(path));
  platform.FireTimer(window->TimerId());
  ASSERT_TRUE(std::filesystem::exists(path)) << Boxes();
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(At(), 1502);
  EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();

  window->Commands().New();
  Settle();
  dialogs.QueuePromptAnswer(kTfn);
  window->Commands().Open();
  Settle();
  ASSERT_EQ(At(), 1502);
  EXPECT_EQ(Differences(filled, ReadShown()), "");

  // A termination payment worksheet open: no save until it is left.
  std::filesystem::remove(path);
  StartAt(702);
  ASSERT_TRUE(Frame().Screen()->Locked);
  SetReturnChanged(true);
  for (int minute = 1; minute <= 7; ++minute) platform.FireTimer(window->TimerId());
  EXPECT_FALSE(std::filesystem::exists(path));
  Navigate(kElsewhere);
  ASSERT_EQ(At(), kElsewhere) << Boxes();
  platform.FireTimer(window->TimerId());
  EXPECT_TRUE(std::filesystem::exists(path)) << "saved on the first minute after the worksheet was left";
}

// The two pads are text a user types as well: closed and opened again, and
// after the return is saved and opened, each shows what was typed.
TEST_F(RoundTrip, ThePadsShowTheirTextAgainWhenOpenedAgainAndAfterOpen) {
  StartAt(501);
  const std::pair<PadKind, const char*> typed[] = {{PadKind::Notes, "ask about the car"},
                                                   {PadKind::AdditionalInfo, "I moved house in May."}};
  for (const auto& [kind, text] : typed) {
    TNotesForm* pad = window->OpenPad(kind);
    ASSERT_NE(pad, nullptr);
    pad->Edit()->setFocus();
    Keys(pad->Edit(), text);
    pad->close();
    Settle();
    pad = window->OpenPad(kind);
    EXPECT_EQ(Q(pad->Edit()->toPlainText()), text) << "opened again";
  }
  ASSERT_TRUE(window->Commands().Save()) << Boxes();
  window->Commands().New();
  Settle();
  dialogs.QueuePromptAnswer(kTfn);
  window->Commands().Open();
  Settle();
  for (const auto& [kind, text] : typed)
    EXPECT_EQ(Q(window->OpenPad(kind)->Edit()->toPlainText()), text) << "after Open";
}

}  // namespace
}  // namespace qelt
