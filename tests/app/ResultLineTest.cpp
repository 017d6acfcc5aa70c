// The result line and "What changed since the last save" in the real main
// window: the line follows what is typed as a box is left and as Next is
// pressed, opens its explanation on a click, hides from the View menu and
// stays hidden at the next start; the list of changes names each answer and
// figure with its saved and present values, and a double click goes to the
// box.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <string>

#include "MainWindowFixture.h"
#include "app/TExplainPanel.h"
#include "app/TResultLine.h"
#include "app/TWhatChangedForm.h"
#include "calc/Assessment.h"
#include "controls/TTaxEdit.h"
#include "engine/ReturnDiff.h"
#include "interview/ScreenView.h"
#include "platform/Latin1.h"
#include "store/Amounts.h"
#include "support/WidgetFill.h"

namespace qelt {
namespace {

constexpr int kOtherDeductions = 5102;  // the table of other deductions, then election expenses
constexpr int kElectionExpenses = 216;
constexpr int kSalaryList = 404;

class ResultLineTest : public test::MainWindowTest, protected test::WidgetFill {
 protected:
  TFrameWnd& Frame() const override { return MainFrame(); }
  void Settle() override { DeliverAll(); }

  // A salary of $40,000 with $8,000 withheld, on the screen of other deductions.
  void StartWithSalary() {
    StartAt(kOtherDeductions);
    ASSERT_EQ(ShownNumber(), kOtherDeductions) << MessageBoxes();
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldStr(27, "01/01/1970");
    SetFieldChecked(120);
    SetFieldLst(kSalaryList, {"", "Acme", "40000", "", "", "8000.00", ""});
    window->SetFileButtonsShown(true);
    Refresh();
  }
  // What the line shows once the events in hand are done.
  QString Line() {
    DeliverAll();
    return window->ResultLine().text();
  }
  void Refresh() { window->ScheduleResultLine(); }
  // The line the engine gives for the store as it stands, the shown boxes stored first.
  QString EngineLine() {
    StoreScreenControls(*MainFrame().Screen());
    RecalculateTotals();
    CalculateAssessment();
    return ResultLineText(
        {GetFieldVal(kResultTag, true) < 0.0L, GetFieldVal(kResultAmountTag), GetFieldStr(kResultWordsTag)});
  }
  QWidget* Box(int tag) {
    for (const auto& control : MainFrame().Screen()->Controls())
      if (control->Tag() == tag) return MainFrame().View()->WidgetFor(control->Name());
    return nullptr;
  }
  // Typed over whatever the box held, as a user retypes an answer.
  void Type(QWidget* box, const std::string& text) {
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    Keys(box, text);
  }
  QAction* ViewAction(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST_F(ResultLineTest, FollowsTheAnswersAsABoxIsLeftAndAsNextIsPressed) {
  StartWithSalary();
  const QString before = Line();
  EXPECT_TRUE(before.startsWith(QStringLiteral("Estimated tax payable for 2001-2002: $"))) << Q(before);
  ASSERT_EQ(before, EngineLine());

  QWidget* box = Box(kElectionExpenses);
  ASSERT_NE(box, nullptr);
  Type(box, "2500");
  EXPECT_EQ(Line(), before) << "not on every keystroke";
  FocusAway();
  const QString typed = Line();
  // Leaving the box is one change of the return (the undo journal's step): it is stored.
  EXPECT_EQ(GetFieldVal(kElectionExpenses), 2500.0L);
  EXPECT_NE(typed, before);
  EXPECT_EQ(typed, EngineLine());

  // Another answer, through Next this time: the line is the engine's for the stored return.
  Type(box, "25000");  // more than the tax: a refund of what was withheld
  QTest::mouseClick(MainFrame().findChild<QPushButton*>(QStringLiteral("BtnNext")), Qt::LeftButton);
  DeliverAll();
  ASSERT_NE(ShownNumber(), kOtherDeductions) << MessageBoxes();
  EXPECT_EQ(GetFieldVal(kElectionExpenses), 25000.0L);
  const QString after = Line();
  EXPECT_TRUE(after.startsWith(QStringLiteral("Estimated refund due for 2001-2002: $"))) << Q(after);
  EXPECT_EQ(after, EngineLine());
}

TEST_F(ResultLineTest, AClickOrTheExplainKeyOpensItsExplanation) {
  StartWithSalary();
  Line();
  QTest::mouseClick(&window->ResultLine(), Qt::LeftButton);
  EXPECT_TRUE(window->ExplainPanel().isVisible());
  EXPECT_EQ(window->ExplainPanel().CurrentTag(), kResultAmountTag);

  // A screen that shows no worked-out figure of its own: the key explains the result at once.
  window->ExplainPanel().hide();
  window->findChild<QAction*>(QStringLiteral("ExplainAction"))->trigger();
  EXPECT_TRUE(window->ExplainPanel().isVisible());
  EXPECT_EQ(window->ExplainPanel().CurrentTag(), kResultAmountTag);
}

TEST_F(ResultLineTest, HiddenFromTheViewMenuAndStaysHiddenAtTheNextStart) {
  StartWithSalary();
  QAction* toggle = ViewAction("ViewResultLine");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_TRUE(window->ResultLine().isVisible());
  toggle->trigger();
  EXPECT_FALSE(window->ResultLine().isVisible());

  window = std::make_unique<TMainForm>();
  window->show();
  platform.FireTimer(window->TimerId());
  window->SetFileButtonsShown(true);
  EXPECT_FALSE(window->ResultLineWanted());
  EXPECT_FALSE(window->ResultLine().isVisible());
  EXPECT_FALSE(ViewAction("ViewResultLine")->isChecked());
  ViewAction("ViewResultLine")->trigger();
  EXPECT_TRUE(window->ResultLine().isVisible());
}

// Against the saved file, in the same words and order as qelt-cli diff: the
// answer, then the figures; a double click goes to the box, framed.
TEST_F(ResultLineTest, WhatChangedListsTheDifferencesFromTheSavedFile) {
  StartWithSalary();
  ViewAction("ViewWhatChanged")->trigger();
  TWhatChangedForm* form = window->WhatChanged();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Against().contains(QStringLiteral("has not been saved"))) << Q(form->Against());
  ASSERT_FALSE(form->Differences().empty());

  ASSERT_TRUE(window->Commands().Save()) << MessageBoxes();
  ViewAction("ViewWhatChanged")->trigger();
  EXPECT_TRUE(form->Against().contains(QStringLiteral("as last saved"))) << Q(form->Against());
  EXPECT_TRUE(form->Differences().empty());

  QWidget* box = Box(kElectionExpenses);
  ASSERT_NE(box, nullptr);
  Type(box, "300");
  ViewAction("ViewWhatChanged")->trigger();
  const std::vector<ReturnDifference>& changes = form->Differences();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front().tag, kElectionExpenses);
  EXPECT_FALSE(changes.front().workedOut);
  EXPECT_EQ(changes.front().before, "");
  EXPECT_EQ(changes.front().after, "300");
  EXPECT_EQ(changes.front().screen, kOtherDeductions);
  EXPECT_TRUE(changes.back().workedOut);
  bool result = false;
  for (const ReturnDifference& d : changes) result = result || d.tag == kResultAmountTag;
  EXPECT_TRUE(result) << "the result follows the answer";
  // The list shows the same rows, answers under their heading first.
  QTreeWidget* list = form->List();
  ASSERT_GE(list->topLevelItemCount(), 4);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Your answers"));
  EXPECT_EQ(list->topLevelItem(1)->text(0), ToQString(changes.front().words));
  EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("300"));

  // From another screen, a double click comes back to the box, framed.
  Navigate(test::kElsewhere);
  ASSERT_EQ(ShownNumber(), test::kElsewhere);
  emit list->itemActivated(list->topLevelItem(1), 0);
  DeliverAll();
  ASSERT_EQ(ShownNumber(), kOtherDeductions) << MessageBoxes();
  EXPECT_FALSE(form->isVisible()) << "the list would hide the box";
  EXPECT_EQ(QApplication::focusWidget(), Box(kElectionExpenses));
  EXPECT_NE(MainFrame().findChild<QWidget*>(QStringLiteral("FramedBox")), nullptr);
}

}  // namespace
}  // namespace qelt
