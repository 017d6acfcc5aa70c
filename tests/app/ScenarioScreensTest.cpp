// Every scenario return built twice: once from its answers file as
// `qelt-cli` builds it, once by typing its answers into the real widgets of
// every screen that takes them and pressing Next, as a user would. After a
// recalculation both stores must hold the same return: a figure or a rule
// that lives only in a screen's Next handler shows as a difference.
//
// The answers a screen does not take (questions answered Yes or No, the
// worksheets, the tables) are loaded from the answers file on both sides;
// the screens' own edits are typed again over them and stored by leaving.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "calc/Assessment.h"
#include "cli/AnswersFile.h"
#include "support/Scenarios.h"
#include "support/WidgetFill.h"

namespace qelt {
namespace {

using Snapshot = std::map<int, std::string>;

constexpr int kLastTag = 1999;

// A number as the store holds it, to four places: a zero marker and an
// empty field differ, as they do on the return.
std::string NumberText(long double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4Lf", x);
  return buffer;
}

// Every field of the store: its type and what it holds.
Snapshot TakeSnapshot() {
  Snapshot all;
  for (int tag = 1; tag <= kLastTag; ++tag) {
    // An empty field is no answer, whatever type it was given.
    if (FieldEmpty(tag)) continue;
    const int type = FieldType(tag);
    std::string held;
    if (IsNumericType(type)) {
      held = NumberText(GetFieldVal(tag));
    } else if (type == kTypeCheck) {
      if (!FieldChecked(tag)) continue;
      held = "ticked";
    } else if (const TextList* list = GetFieldLst(tag)) {
      if (list->empty()) continue;
      for (const std::string& line : *list) held += line + "|";
    } else {
      held = GetFieldStr(tag);
    }
    all[tag] = held;
  }
  return all;
}

std::string StoreDifferences(const Snapshot& fromAnswers, const Snapshot& fromScreens) {
  std::ostringstream out;
  std::set<int> tags;
  for (const auto& [tag, held] : fromAnswers) tags.insert(tag);
  for (const auto& [tag, held] : fromScreens) tags.insert(tag);
  for (int tag : tags) {
    auto a = fromAnswers.find(tag);
    auto s = fromScreens.find(tag);
    const std::string answers = a == fromAnswers.end() ? "(unset)" : a->second;
    const std::string screens = s == fromScreens.end() ? "(unset)" : s->second;
    if (answers != screens)
      out << "\n  field " << tag << ": from the answers [" << answers << "], through the screens [" << screens
          << "]";
  }
  return out.str();
}

// What a user types into an edit to give the field's value.
std::string TypedText(int tag) {
  const int type = FieldType(tag);
  if (!IsNumericType(type)) return GetFieldStr(tag);
  const long double x = GetFieldVal(tag);
  if (std::fabs(x) < 0.005L) return "0";
  if (x == std::trunc(x)) return std::to_string(static_cast<long long>(x));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2Lf", x);
  return buffer;
}

class ScenarioScreens : public test::MainWindowTest,
                        protected test::WidgetFill,
                        public ::testing::WithParamInterface<std::string> {
 protected:
  TFrameWnd& Frame() const override { return MainFrame(); }
  void Settle() override { DeliverAll(); }
  std::string Boxes() const override { return MessageBoxes(); }

  std::string AnswersPath() const {
    return (std::filesystem::path(QELT_TEST_DATA) / "scenarios" / GetParam() / "ANSWERS.json").string();
  }
  // A new return holding the scenario's answers, as qelt-cli reads them.
  void LoadScenario() {
    StartAt(test::kElsewhere);
    std::string error;
    ASSERT_TRUE(LoadAnswers(AnswersPath(), error)) << error;
    // Loading moves the interview; the walk starts from a screen of our own.
    Navigate(test::kElsewhere);
  }

  // The first number of every screen class whose edits take one of the given
  // fields, in the order of the interview.
  static std::vector<int> ScreensTaking(const std::map<int, std::string>& typed) {
    std::vector<int> numbers;
    std::set<std::string> seen;
    for (const CatalogueEntry& e : ScreenCatalogueEntries()) {
      for (int number = e.first; number <= e.last; ++number) {
        // Section 0 names the return file; it takes no answer of the return.
        if (number < 100) continue;
        CreatedScreen probe = CreateScreen(number);
        if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
        if (!seen.insert(probe.screen->ClassName()).second) continue;
        for (const auto& c : probe.screen->Controls()) {
          if (c->Bound() && (c->Kind() == ControlKind::TaxEdit || c->Kind() == ControlKind::Edit) &&
              typed.count(c->Tag())) {
            numbers.push_back(number);
            break;
          }
        }
      }
    }
    return numbers;
  }

  // Types the answers into the screen's edits and presses Next.
  void TypeAndLeave(int number, const std::map<int, std::string>& typed) {
    Navigate(number);
    if (ShownNumber() != number) return;  // not reachable with these answers
    ScreenView& view = *Frame().View();
    for (const auto& c : Frame().Screen()->Controls()) {
      if (!c->Bound() || !Fillable(*c)) continue;
      auto answer = typed.find(c->Tag());
      if (answer == typed.end()) continue;
      auto* edit = qobject_cast<QLineEdit*>(view.WidgetFor(c->Name()));
      if (!edit || edit->isReadOnly()) continue;
      edit->setFocus(Qt::TabFocusReason);
      QCoreApplication::processEvents();
      edit->selectAll();
      Keys(edit, answer->second);
      FocusAway();
      Settle();
    }
    auto* next = Frame().findChild<QPushButton*>(QStringLiteral("BtnNext"));
    if (next && next->isVisibleTo(&Frame()) && next->isEnabled()) {
      next->click();
      Settle();
    }
    // A screen that shares a field with the scenario (the spouse's details
    // are asked by several items) may want answers this return has no need
    // of: it is left as a user who never reached it, without its Next.
    if (ShownNumber() == number) {
      MainFrame().DiscardScreen();
      Navigation() = NavigationState{};
      Interview().currentSection = test::kElsewhere / 100;
      Interview().currentScreen = test::kElsewhere % 100;
      window->NavigationOf().ShowCurrentScreen();
      Settle();
    }
  }
};

TEST_P(ScenarioScreens, TheScreensBuildTheReturnTheAnswersFileBuilds) {
  LoadScenario();
  // The answers as given, before any figure is worked out from them.
  std::map<int, std::string> typed;
  for (int tag = 1; tag <= kLastTag; ++tag)
    if (IsNumericType(FieldType(tag)) && FieldNotEmpty(tag))
      typed[tag] = TypedText(tag);
    else if ((FieldType(tag) == kTypeShortText || FieldType(tag) == kTypeLongText) && FieldNotEmpty(tag))
      typed[tag] = TypedText(tag);
  // The return as the estimate shows it: its totals and its assessment.
  RecalculateTotals();
  CalculateAssessment();
  const Snapshot fromAnswers = TakeSnapshot();

  LoadScenario();
  const std::vector<int> screens = ScreensTaking(typed);
  ASSERT_FALSE(screens.empty());
  for (int number : screens) {
    SCOPED_TRACE("screen " + std::to_string(number));
    TypeAndLeave(number, typed);
  }
  Navigate(test::kElsewhere);
  RecalculateTotals();
  CalculateAssessment();
  EXPECT_EQ(StoreDifferences(fromAnswers, TakeSnapshot()), "") << "screens walked: " << screens.size();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioScreens, ::testing::ValuesIn(test::ScenarioFolders()),
                         test::ScenarioTestName);

}  // namespace
}  // namespace qelt
