// One Next press in the real frame, offscreen: the leave check, storing the
// bound controls, destroying the screen, creating the next from the
// catalogue, loading its controls and showing it. Two screens of a realistic
// size take turns.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <string>

#include "OffscreenApp.h"
#include "interview/BoundControls.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/ScreenView.h"
#include "interview/TFrameWnd.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

QApplication& App() { return bench::OffscreenApp(); }

// An entry form: a question, a help box and twenty answers of several kinds.
class EntryForm final : public TChildForm {
 public:
  EntryForm(const char* className, int nextScreen) : TChildForm(className), next_(nextScreen) {
    Caption = "1 & 3 - Income - Salary or Wages";
    HelpContext = 101;
    IconKind = kIconForm;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    AddTextLabel(
        "TextLbl1", {20, 10, 590, 60},
        {"<S12;T1>Payment summaries<.>", "Give each payer's details as shown on the <C12;J8>summary<.>."});
    for (int i = 0; i < 20; ++i) {
      const int top = 80 + (i % 10) * 30;
      const int left = i < 10 ? 20 : 330;
      AddControl(ControlKind::Label, "Label" + std::to_string(i), 0, {left, top, 120, 22})
          .SetText("Amount " + std::to_string(i + 1));
      const int tag = 40 + i;
      if (i % 5 == 4) {
        ScreenControl& c = AddControl(ControlKind::CheckBox, "CheckBox" + std::to_string(i), tag + 100,
                                      {left + 130, top, 140, 22});
        c.SetText("Tick when it applies");
        c.tabOrder = i;
      } else {
        ScreenControl& c =
            AddControl(ControlKind::TaxEdit, "TaxEdit" + std::to_string(i), tag, {left + 130, top, 140, 24});
        c.numericType = TNumericType::ntCurrency;
        c.maxLength = 10;
        c.tabOrder = i;
      }
    }
    ScreenControl& help = AddTextLabel(
        "TextLbl2", {10, 400, 610, 60},
        {"<T1>Why we ask<.>", "Amounts on your payment summaries are matched with what your payers report."});
    help.Label()->color = 0x90FFFF;
  }
  void ChildFormShow() override {
    const int next = next_;
    SetLeaveCheck([](std::uint8_t&) {});
    SetNextHandler([next](PressedControl) {
      Interview().currentSection = next / 100;
      Interview().currentScreen = next % 100;
    });
  }

 private:
  int next_;
};

// With `journal` off the store notes no write (as before there was an undo
// journal), so the two runs show what the journal adds to a Next press.
void NextPresses(benchmark::State& state, bool journal) {
  App();
  InitFieldStore();
  if (!journal) CurrentFieldStore()->PauseChanges();
  ScopedScriptedDialogs dialogs;
  ScopedScriptedPlatform platform;
  RegisterScreen("TQ03_03", [] { return std::make_unique<EntryForm>("TQ03_03", 502); });
  RegisterScreen("TQ03_01", [] { return std::make_unique<EntryForm>("TQ03_01", 501); });
  {
    TFrameWnd frame;
    frame.resize(800, 560);
    frame.show();
    InterviewNavigation nav(frame);
    frame.SetController(&nav);
    Interview().currentSection = 5;
    Interview().currentScreen = 1;
    nav.ShowCurrentScreen();
    QCoreApplication::processEvents();
    for (auto _ : state) {
      nav.NextClicked();
      QCoreApplication::processEvents();
    }
    frame.SetController(nullptr);
  }
  UnregisterScreen("TQ03_03");
  UnregisterScreen("TQ03_01");
  Interview() = InterviewPosition{};
  FreeFieldStore();
}

void BM_NextPress(benchmark::State& state) { NextPresses(state, true); }
BENCHMARK(BM_NextPress)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Arg 0: the journal's noting paused; 1: as the program runs.
void BM_NextPressJournal(benchmark::State& state) { NextPresses(state, state.range(0) == 1); }
BENCHMARK(BM_NextPressJournal)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A table of five columns (text, a drop-down, dollars, cents, a date) beside the entry form's boxes.
class TableForm final : public TChildForm {
 public:
  TableForm() : TChildForm("TQ03_01") {
    Caption = "Payment summaries";
    ShowNextButton = ShowCloseButton = true;
    ScreenControl& grid = AddControl(ControlKind::Grid, "XGrid1", 1300, {20, 20, 590, 200});
    grid.tabOrder = 0;
    grid.gridProps.display = {"Payer|0|0|30|0|F|F|0||||||0|F|F|",
                              "Type|0|0|1|0|F|T|1||||2|1|2|S - Specified|V - Voluntary|F|F|",
                              "Dollars|1|1|8|0|F|F|0|F|||||0|F|F|", "Cents|1|1|10|0|F|F|2|F|||||0|F|F|",
                              "Date|0|2|10|0|F|F|||||||0|F|F|"};
    grid.gridProps.colWidths = {150, 60, 120, 120, 100};
    grid.gridProps.rowCount = 8;
    grid.gridProps.totals = true;
  }
};

// One key typed and taken back (a digit, then Backspace) in a box or a
// table's cell on a screen in the frame: the key read, the text changed, the
// screen's control written back, the totals repainted.
void BM_Keystroke(benchmark::State& state) {
  App();
  InitFieldStore();
  ScopedScriptedDialogs dialogs;
  ScopedScriptedPlatform platform;
  RegisterControlWidgets();
  const bool table = state.range(0) == 1;
  {
    std::unique_ptr<TChildForm> form;
    if (table)
      form = std::make_unique<TableForm>();
    else
      form = std::make_unique<EntryForm>("TQ03_01", 501);
    ScreenView view(*form, nullptr);
    LoadScreenControls(*form);
    view.show();
    QApplication::setActiveWindow(&view);
    QCoreApplication::processEvents();
    QWidget* target = view.WidgetFor(table ? "XGrid1" : "TaxEdit0");
    target->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QWidget* box = QApplication::focusWidget();
    for (auto _ : state) {
      QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
      QCoreApplication::sendEvent(box, &digit);
      QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
      QCoreApplication::sendEvent(box, &back);
    }
  }
  FreeFieldStore();
}
BENCHMARK(BM_Keystroke)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A Next press from one of the interview's own screens: the heaviest of
// the first sections (personal details with its title list, the occupation
// list of several hundred rows, the payment summaries' table, the interest
// table, a rental property's worksheet with its thirty edits, the
// partnerships' deductions table, the deferred losses' eight-column table,
// one class of other foreign income with its help sections) with their real
// widgets. Each press starts from the screen shown afresh, outside the timing.
void BM_NextPressRealScreen(benchmark::State& state) {
  App();
  InitFieldStore();
  DeclareFieldTypes();
  SetNewReturnDefaults();
  // Personal details that pass the screen's checks.
  SetFieldStr(1, "123456782");
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(6, "MR");
  SetFieldStr(7, "Smith");
  SetFieldStr(576, "John");
  SetFieldStr(27, "15/05/1960");
  SetFieldVal(587, 120);
  // Three rental properties, whose figures leaving a property works out again.
  for (int property = 1; property <= 3; ++property) {
    SetFieldStr(710, std::to_string(property) + " High St");
    for (int tag = 717; tag <= 738; ++tag) SetFieldVal(tag, 100 * tag);
    StoreWorksheet(4, property);
  }
  ScopedScriptedDialogs dialogs;
  ScopedScriptedPlatform platform;
  RegisterControlWidgets();
  RegisterInterviewScreens();
  SetTotalsRecalculation([] {});
  const int number = static_cast<int>(state.range(0));
  {
    TFrameWnd frame;
    frame.resize(800, 560);
    frame.show();
    InterviewNavigation nav(frame);
    frame.SetController(&nav);
    for (auto _ : state) {
      state.PauseTiming();
      frame.DiscardScreen();
      Navigation() = NavigationState{};
      Interview().currentSection = number / 100;
      Interview().currentScreen = number % 100;
      nav.ShowCurrentScreen();
      QCoreApplication::processEvents();
      state.ResumeTiming();
      nav.NextClicked();
      platform.DeliverPosted();
      QCoreApplication::processEvents();
      if (Interview().ScreenNumber() == number || !dialogs.Shown().empty()) {
        state.SkipWithError("the screen did not move on");
        break;
      }
    }
    frame.SetController(nullptr);
  }
  for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
  SetTotalsRecalculation(nullptr);
  Interview() = InterviewPosition{};
  FreeFieldStore();
}
BENCHMARK(BM_NextPressRealScreen)
    ->Arg(201)
    ->Arg(503)
    ->Arg(504)
    ->Arg(1502)
    ->Arg(1703)
    ->Arg(2004)
    ->Arg(2716)
    ->Arg(3113)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
