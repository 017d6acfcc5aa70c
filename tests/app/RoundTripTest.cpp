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

namespace qelt {
namespace {

constexpr const char* kTfn = "123456782";
// A screen the interview can always go to and leave: the income section's own.
constexpr int kElsewhere = 401;
constexpr int kBirthDate = 27;

// What one screen shows, control by control, as the user reads it.
using Shown = std::map<std::string, std::string>;
// What the store holds for the screen's bound fields.
using Held = std::map<int, std::string>;

std::string Q(const QString& s) { return s.toLatin1().toStdString(); }

class RoundTrip : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    test::TestApplication();
    previousDir_ = CurrentDirectory();
    SetCurrentDirectory(dir.Path());
    InitEngine();
    SetNewReturnDefaults();
    DeclareFieldTypes();
    RegisterControlWidgets();
    RegisterLibraryScreens();
    RegisterInterviewScreens();
    Interview() = InterviewPosition{};
    Navigation() = NavigationState{};
    path_ = CompleteReturnFileName("ROUNDTRIP", dir.Path()).path;
    window = std::make_unique<TMainForm>();
    window->resize(1024, 720);
    window->SetFileNameAsker([this](SaveBoxMode, const std::string&) { return std::optional(path_); });
    window->show();
    platform.FireTimer(window->TimerId());  // the splash's time is over
    QApplication::setActiveWindow(window.get());
  }
  void TearDown() override {
    window.reset();
    for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
    SetCurrentDirectory(previousDir_);
    StoreTest::TearDown();
  }

  TFrameWnd& Frame() const { return window->Frame(); }
  int At() const { return Interview().ScreenNumber(); }
  void Settle() {
    platform.DeliverPosted();
    QCoreApplication::processEvents();
    platform.DeliverPosted();
  }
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
  void Navigate(int number) {
    window->NavigationOf().NavigatorClicked(number);
    Settle();
  }
  // A new return with a tax file number, named, at the given screen, with
  // `kElsewhere` before it in the history.
  void StartAt(int number) {
    Frame().DiscardScreen();
    Navigation() = NavigationState{};
    StartNewReturn();
    SetFieldStr(1, kTfn);
    SetReturnFileName(path_);
    // Lump sums in arrears of other income cannot be left without the
    // additional information, which the main window's pad holds.
    if (number == 3306 || number == 3308) SetFieldLst(926, {"2000-01: the amount that accrued"});
    // The spouse's, dependants' and half-levy days are bounded by the
    // taxpayer's own days in the exemption categories.
    if (number > 7405 && number <= 7417) {
      SetFieldVal(519, 100);
      SetFieldVal(521, 100);
    }
    Interview() = InterviewPosition{};
    Interview().currentSection = kElsewhere / 100;
    Interview().currentScreen = kElsewhere % 100;
    window->NavigationOf().ShowCurrentScreen();
    Navigate(number);
  }
  std::string Boxes() const {
    std::string all;
    for (const auto& box : dialogs.Shown()) all += "\n  [" + box.text + "]";
    return all;
  }

  // --- filling through the widgets --------------------------------------------

  static void Keys(QWidget* w, const std::string& text) {
    for (char ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(ch)));
      QCoreApplication::sendEvent(w, &press);
    }
  }
  void FocusAway() {
    if (auto* prev = Frame().findChild<QPushButton*>(QStringLiteral("BtnPrev"))) prev->setFocus();
    QCoreApplication::processEvents();
  }
  static std::string Clip(std::string s, int length) {
    if (length > 0 && static_cast<int>(s.size()) > length) s.resize(static_cast<size_t>(length));
    return s;
  }
  // A value each kind of edit takes: amounts within their range and length,
  // identifiers that pass their checks, a date inside the income year.
  static std::string EditValue(const ScreenControl& c) {
    // A date of birth of a grown-up; other dates fall in the income year.
    if (c.Tag() == kBirthDate) return "15/05/1960";
    const TaxEditProps& p = c.taxEdit;
    const bool ranged = p.validate && p.maxVal > p.minVal;
    switch (c.numericType) {
      case TNumericType::ntCurrency:
      case TNumericType::ntNumeric:
        if (ranged) return std::to_string(static_cast<long long>(p.minVal) + 1);
        // Three digits are mostly a count of days, which a year bounds.
        if (c.maxLength == 3) return "123";
        return Clip("4321", c.maxLength);
      case TNumericType::ntCurrencyCnt:
        return c.maxLength >= 7 || c.maxLength == 0 ? "4321.25" : "1.25";
      case TNumericType::ntPercentage:
      case TNumericType::ntDec2:
        return "12.5";
      case TNumericType::ntDate:
        return "01/01/2002";
      case TNumericType::ntTFN:
        return kTfn;
      case TNumericType::ntABN:
        return "53004085616";
      case TNumericType::ntPCode:
        return "2600";
      case TNumericType::ntPhone:
        return Clip("62161111", c.maxLength);
      default:
        break;
    }
    // Text as the edit lets it be typed.
    std::string text = "ROUND TRIP";
    CharSet allowed;
    if (p.validChars && BuildCharSet(*p.validChars, allowed))
      std::erase_if(text, [&allowed](char ch) { return !InSet(allowed, ch); });
    if (text.empty()) text = "062000";
    return Clip(text, c.maxLength);
  }
  void FillEdit(ScreenControl& c, QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Typed over whatever the edit held, as a user retypes an answer.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    Keys(w, EditValue(c));
    FocusAway();
  }
  static std::string CellValue(const ColumnDef& col) {
    switch (col.kind) {
      case ColumnKind::Amount:
        return col.decimals > 0 ? "2500.50" : "2500";
      case ColumnKind::Date:
        return "01/01/2002";
      case ColumnKind::ABN:
        return "53004085616";
      case ColumnKind::TFN:
        return kTfn;
      case ColumnKind::Text:
        break;
    }
    return Clip("FIRST ROW", col.maxLength);
  }
  void FillGrid(TXGrid& grid) {
    const GridCore& core = grid.Core();
    for (int col = 0; col < core.ColCount(); ++col) {
      const ColumnDef& def = core.Column(col);
      if (def.readOnly || grid.isColumnHidden(col) || grid.columnWidth(col) <= 0) continue;
      // Into the first cell, then on as Tab would: each cell left is checked and formatted.
      if (grid.Editor() == nullptr)
        grid.FocusCell(col, 1);
      else
        ASSERT_TRUE(grid.RequestMove(col, 1)) << "column " << col << Boxes();
      QCoreApplication::processEvents();
      TXGridInplaceEdit* editor = grid.Editor();
      ASSERT_NE(editor, nullptr) << "column " << col;
      if (def.HasPicklist() && !grid.Core().Picklist(col, 1).empty()) {
        editor->OpenList();
        ASSERT_NE(editor->List(), nullptr);
        editor->List()->setCurrentRow(0);
        editor->CloseList(true);
      } else {
        Keys(editor, CellValue(def));
      }
      QCoreApplication::processEvents();
    }
    FocusAway();
  }
  // Two lines typed into a memo, the second after Return.
  void FillMemo(QPlainTextEdit* memo) {
    memo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    memo->selectAll();
    Keys(memo, "ROUND TRIP");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(memo, &enter);
    Keys(memo, "SECOND LINE");
    FocusAway();
  }
  // What a user can type into, tick or choose, bound or read by the screen itself.
  static bool Input(const ScreenControl& c) {
    switch (c.Kind()) {
      case ControlKind::Edit:
      case ControlKind::TaxEdit:
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
      case ControlKind::ComboBox:
      case ControlKind::Grid:
      case ControlKind::Memo:
        return true;
      default:
        return c.Bound();
    }
  }
  static bool Fillable(const ScreenControl& c) {
    return Input(c) && c.Visible() && c.Enabled() && !c.readOnly;
  }
  void Fill(ScreenView& view, TChildForm& form) {
    // Ticks first: a tick may enable the edits it governs.
    for (const auto& c : form.Controls()) {
      if (!Fillable(*c)) continue;
      QWidget* w = view.WidgetFor(c->Name());
      if (auto* box = qobject_cast<QCheckBox*>(w); box && !box->isChecked()) box->click();
      if (auto* radio = qobject_cast<QRadioButton*>(w); radio && !c->Checked()) radio->click();
      Settle();
    }
    for (const auto& c : form.Controls()) {
      if (!Fillable(*c)) continue;
      QWidget* w = view.WidgetFor(c->Name());
      if (auto* grid = dynamic_cast<TXGrid*>(w)) {
        FillGrid(*grid);
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (!edit->isReadOnly()) FillEdit(*c, w);
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (!memo->isReadOnly()) FillMemo(memo);
      } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
        const int index = combo->count() > 1 ? 1 : 0;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
      }
      Settle();
    }
  }

  // --- reading what the user sees and what the store holds ---------------------

  static Shown Read(ScreenView& view, TChildForm& form) {
    Shown shown;
    for (const auto& c : form.Controls()) {
      if (!Input(*c)) continue;
      QWidget* w = view.WidgetFor(c->Name());
      std::string& out = shown[c->Name()];
      if (auto* grid = dynamic_cast<TXGrid*>(w)) {
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
          for (int col = 0; col < model->columnCount(); ++col)
            out += Q(model->data(model->index(r, col), Qt::DisplayRole).toString()) + "|";
        if (TXGridTotals* totals = grid->Totals())
          for (const auto& cell : totals->Layout()) out += "total " + Q(cell.total) + "|";
      } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        out = Q(edit->text());
      } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        out = Q(memo->toPlainText());
      } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        out = box->isChecked() ? "ticked" : "";
      } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        out = radio->isChecked() ? "chosen" : "";
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        out = Q(combo->currentText());
      } else if (auto* label = qobject_cast<QLabel*>(w)) {
        out = Q(label->text());
      }
    }
    return shown;
  }
  static Held Store(TChildForm& form) {
    Held held;
    for (const auto& c : form.Controls()) {
      if (!c->Bound()) continue;
      std::string& out = held[c->Tag()];
      if (const TextList* list = GetFieldLst(c->Tag())) {
        for (const std::string& cell : *list) out += cell + "|";
      } else {
        out = FieldText(c->Tag());
      }
    }
    return held;
  }
  static std::string Differences(const Shown& before, const Shown& after) {
    std::ostringstream out;
    for (const auto& [name, value] : before) {
      auto it = after.find(name);
      const std::string now = it == after.end() ? "(gone)" : it->second;
      if (now != value) out << "\n  " << name << ": was [" << value << "] now [" << now << "]";
    }
    return out.str();
  }
  static std::string Differences(const Held& before, const Held& after) {
    std::ostringstream out;
    for (const auto& [tag, value] : before) {
      auto it = after.find(tag);
      const std::string now = it == after.end() ? "(gone)" : it->second;
      if (now != value) out << "\n  field " << tag << ": was [" << value << "] now [" << now << "]";
    }
    return out.str();
  }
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
    if (forward) {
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

  test::TempDir dir;
  ScopedScriptedPlatform platform;
  std::unique_ptr<TMainForm> window;

 private:
  std::string path_;
  std::filesystem::path previousDir_;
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
