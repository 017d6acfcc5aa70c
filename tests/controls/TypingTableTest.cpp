// Typing as people type, through the real widgets: each row is a sequence of
// keys (and clicks, pastes, picks and undos) into one kind of box or table
// column, checked against what the box shows after it is left, what the
// return then holds, and what the box said on the way.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <set>
#include <string>

#include "controls/EditCommands.h"
#include "controls/LineTyping.h"
#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"
#include "platform/Latin1.h"
#include "support/BoundScreenFixture.h"

namespace qelt {
namespace {

using NT = TNumericType;

constexpr int kTag = 300;
constexpr int kListTag = 1300;
const char* const kCents = "Whole dollars: the cents are left out";
const char* const kFraction = "Whole numbers only: the part after the point is left out";

enum class Entry { Tab, Click };

// What a sequence did besides changing the text.
struct Seen {
  std::set<std::string> notes;
  int beeps = 0;
};

class TypingFixture : public test::BoundScreenTest {
 protected:
  static void Press(QWidget* to, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(to, &press);
    QCoreApplication::processEvents();
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  // The note a box shows beside it while the keys go on.
  static void NoteTooltip(Seen& seen) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromLatin1(kTypingNoteName) && w->isVisible())
        seen.notes.insert(ToLatin1(static_cast<QLabel*>(w)->text()));
  }

  // Keys one by one into the focused widget. Braces name the other steps:
  // {tab} {bs} {home} {f2} {ctrl+z} {ctrl+y} {ctrl+shift+z} {alt+y}
  // {dblclick} {paste:TEXT} {pick:N} (the Nth item of the cell's drop-down,
  // with the mouse) {menu-undo} (the Edit menu's Undo).
  void Run(const std::string& keys, Seen& seen) {
    const int beepsBefore = platform.Beeps();
    for (size_t i = 0; i < keys.size(); ++i) {
      QWidget* to = Focused();
      ASSERT_NE(to, nullptr) << keys;
      if (keys[i] != '{') {
        Press(to, 0, Qt::NoModifier, QString(QLatin1Char(keys[i])));
        NoteTooltip(seen);
        continue;
      }
      const size_t close = keys.find('}', i);
      const std::string step = keys.substr(i + 1, close - i - 1);
      i = close;
      if (step == "tab")
        Press(to, Qt::Key_Tab, Qt::NoModifier);
      else if (step == "bs")
        Press(to, Qt::Key_Backspace, Qt::NoModifier);
      else if (step == "home")
        Press(to, Qt::Key_Home, Qt::NoModifier);
      else if (step == "f2")
        Press(to, Qt::Key_F2, Qt::NoModifier);
      else if (step == "ctrl+z")
        Press(to, Qt::Key_Z, Qt::ControlModifier);
      else if (step == "ctrl+y")
        Press(to, Qt::Key_Y, Qt::ControlModifier);
      else if (step == "ctrl+shift+z")
        Press(to, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      else if (step == "alt+y")
        Press(to, Qt::Key_Y, Qt::AltModifier, QStringLiteral("y"));
      else if (step == "menu-undo")
        RunEditCommand(to, EditCommand::Undo);
      else if (step == "dblclick")
        QTest::mouseDClick(to, Qt::LeftButton, {}, to->rect().center());
      else if (step.rfind("paste:", 0) == 0) {
        QGuiApplication::clipboard()->setText(ToQString(step.substr(6)));
        Press(to, Qt::Key_V, Qt::ControlModifier);
      } else if (step.rfind("pick:", 0) == 0) {
        Pick(to, std::stoi(step.substr(5)));
      } else if (step.rfind("keypick:", 0) == 0 || step.rfind("listtab:", 0) == 0) {
        KeyPick(to, std::stoi(step.substr(8)), step[0] == 'k' ? Qt::Key_Return : Qt::Key_Tab);
      } else {
        FAIL() << "unknown step " << step;
      }
      NoteTooltip(seen);
    }
    seen.beeps = platform.Beeps() - beepsBefore;
  }

  // Opens the cell's drop-down with Alt+Down, goes down to an item and
  // presses `key` (Return, or Tab with the list open), all from the keyboard.
  static void KeyPick(QWidget* cell, int item, int key) {
    auto* editor = qobject_cast<TXGridInplaceEdit*>(cell);
    ASSERT_NE(editor, nullptr);
    Press(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListOpen());
    QListWidget* list = editor->List();
    list->setCurrentRow(0);
    for (int i = 0; i < item; ++i) Press(list, Qt::Key_Down, Qt::NoModifier);
    Press(list, key, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Opens the cell's drop-down with its button and clicks an item, as with the mouse.
  static void Pick(QWidget* cell, int item) {
    auto* editor = qobject_cast<TXGridInplaceEdit*>(cell);
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>(QStringLiteral("DropDown"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor->ListOpen());
    QListWidget* list = editor->List();
    const QRect at = list->visualItemRect(list->item(item));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at.center());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
};

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  std::string name;
  for (const char* p = param.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name + std::to_string(param.index);
}

// --- tax edits -----------------------------------------------------------------

struct EditCase {
  const char* what;
  NT type;
  int maxLength;
  const char* before;  // the field before the box is shown; "" empty
  Entry entry;
  const char* keys;
  const char* shown;   // after leaving
  const char* stored;  // the field: a number for the kinds stored as numbers
  const char* note;    // said while typing, or nullptr
  bool beep;
};

const EditCase kEditCases[] = {
    // Whole dollars: the point ends the dollars; what people write around amounts is read.
    {"cents after the point", NT::ntCurrency, 8, "", Entry::Tab, "428.57", "428", "428", kCents, false},
    {"cents of an imputation credit", NT::ntCurrency, 8, "", Entry::Tab, "12.50", "12", "12", kCents, false},
    {"thousands separator", NT::ntCurrency, 8, "", Entry::Tab, "1,000", "1000", "1000", nullptr, false},
    {"dollar sign and blanks", NT::ntCurrency, 8, "", Entry::Tab, "$1 500", "1500", "1500", nullptr, false},
    {"minus typed last", NT::ntCurrency, 8, "", Entry::Tab, "500-", "-500", "-500", nullptr, false},
    {"point typed over the selection", NT::ntCurrency, 8, "42857", Entry::Tab, ".5", "", "0", kCents, false},
    {"keys after the cents count again", NT::ntCurrency, 8, "", Entry::Tab, "12.34{home}9", "912", "912",
     kCents, false},
    {"blanks among the cents", NT::ntCurrency, 8, "", Entry::Tab, "04. 0", "4", "4", kCents, false},
    {"a blank and a separator after the point", NT::ntCurrency, 8, "", Entry::Tab, "12. ,50", "12", "12",
     kCents, false},
    {"pasted with sign, separator and cents", NT::ntCurrency, 8, "", Entry::Tab, "{paste:$1,234.56}", "1234",
     "1234", kCents, false},
    {"pasted past the length", NT::ntCurrency, 8, "", Entry::Tab, "{paste:123456789}", "12345678", "12345678",
     nullptr, true},
    {"an Alt key is no typing", NT::ntCurrency, 8, "", Entry::Tab, "12{alt+y}3", "123", "123", nullptr,
     false},
    // Entering a filled box replaces what it holds; F2 and a double click edit in place.
    {"retyped after Tab", NT::ntCurrency, 8, "42857", Entry::Tab, "428", "428", "428", nullptr, false},
    {"retyped after a click", NT::ntCurrency, 8, "42857", Entry::Click, "428", "428", "428", nullptr, false},
    {"F2 edits in place", NT::ntCurrency, 8, "42857", Entry::Tab, "{f2}1", "428571", "428571", nullptr,
     false},
    {"double click edits in place", NT::ntCurrency, 8, "42857", Entry::Tab, "{dblclick}1", "428571", "428571",
     nullptr, false},
    // Undo and redo of the typing in the box.
    {"undo of retyping", NT::ntCurrency, 8, "42857", Entry::Tab, "428{ctrl+z}", "42857", "42857", nullptr,
     false},
    {"redo by Ctrl+Y", NT::ntCurrency, 8, "42857", Entry::Tab, "428{ctrl+z}{ctrl+y}", "428", "428", nullptr,
     false},
    {"redo by Ctrl+Shift+Z", NT::ntCurrency, 8, "", Entry::Tab, "77{ctrl+z}{ctrl+shift+z}", "77", "77",
     nullptr, false},
    {"undo from the Edit menu", NT::ntCurrency, 8, "42857", Entry::Tab, "9{menu-undo}", "42857", "42857",
     nullptr, false},
    // Dollars and cents keep their cents and never a third decimal.
    {"cents kept", NT::ntCurrencyCnt, 11, "", Entry::Tab, "12.5", "12.50", "12.5", nullptr, false},
    {"third decimal refused", NT::ntCurrencyCnt, 11, "", Entry::Tab, "12.345", "12.34", "12.34",
     "Dollars and cents: two decimal places at most", true},
    {"cents with separator and sign", NT::ntCurrencyCnt, 11, "", Entry::Tab, "$1,234.56", "1234.56",
     "1234.56", nullptr, false},
    {"cents pasted", NT::ntCurrencyCnt, 11, "", Entry::Tab, "{paste:$ 99.95}", "99.95", "99.95", nullptr,
     false},
    {"cents retyped after a click", NT::ntCurrencyCnt, 11, "428.57", Entry::Click, "1.5", "1.50", "1.5",
     nullptr, false},
    // Counts: whole numbers, no minus.
    {"a count has no fraction", NT::ntNumeric, 3, "", Entry::Tab, "12.5", "12", "12", kFraction, false},
    {"a count has no minus", NT::ntNumeric, 3, "", Entry::Tab, "5-", "5", "5", kNoMinusNote, true},
    // Text kinds.
    {"date digits", NT::ntDate, 10, "", Entry::Tab, "01072001", "01/07/2001", "01/07/2001", nullptr, false},
    {"date retyped after a click", NT::ntDate, 10, "01/07/2001", Entry::Click, "02072001", "02/07/2001",
     "02/07/2001", nullptr, false},
    {"name retyped after a click", NT::ntNone, 20, "Smith", Entry::Click, "Jones", "Jones", "Jones", nullptr,
     false},
    {"text undo", NT::ntNone, 20, "Smith", Entry::Tab, "Jo{ctrl+z}", "Smith", "Smith", nullptr, false},
    {"text keeps no Alt key", NT::ntNone, 20, "", Entry::Tab, "Ab{alt+y}c", "Abc", "Abc", nullptr, false},
    {"tax file number", NT::ntTFN, 11, "", Entry::Tab, "123456782", "123 456 782", "123 456 782", nullptr,
     false},
    {"business number", NT::ntABN, 14, "", Entry::Tab, "51824753556", "51 824 753 556", "51 824 753 556",
     nullptr, false},
    {"business number in a box of eleven", NT::ntABN, 11, "", Entry::Tab, "53004085616", "53 004 085 616",
     "53 004 085 616", nullptr, false},
    {"business number retyped in a box of eleven", NT::ntABN, 11, "53 004 085 616", Entry::Click,
     "51824753556", "51 824 753 556", "51 824 753 556", nullptr, false},
    {"business number typed again after F2", NT::ntABN, 11, "53 004 085 616", Entry::Tab,
     "{f2}{bs}{bs}{bs}616", "53 004 085 616", "53 004 085 616", nullptr, false},
    {"postcode", NT::ntPCode, 4, "", Entry::Tab, "2000", "2000", "2000", nullptr, false},
    {"phone", NT::ntPhone, 10, "", Entry::Tab, "0299998888", "0299998888", "0299998888", nullptr, false},
};

class TaxEditTyping : public TypingFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TaxEditTyping, ShowsAndStoresWhatWasTyped) {
  const EditCase& c = GetParam();
  auto add = [this](const char* name, int tag, NT type, int maxLength, int order) -> ScreenControl& {
    ScreenControl& e = form->AddControl(ControlKind::TaxEdit, name, tag, {10, 10 + 30 * order, 140, 24});
    e.tabOrder = order;
    e.numericType = type;
    e.maxLength = maxLength;
    return e;
  };
  add("Before", 0, NT::ntNone, 10, 0);
  add("Box", kTag, c.type, c.maxLength, 1);
  add("After", 0, NT::ntNone, 10, 2);
  const bool number = StoresNumber(c.type);
  if (*c.before && number) {
    long double v = 0.0L;
    ASSERT_TRUE(ParseAmount(c.before, v));
    SetFieldVal(kTag, v);
  } else if (*c.before) {
    SetFieldStr(kTag, c.before);
  }
  Show();
  auto* box = static_cast<TTaxEdit*>(view->WidgetFor("Box"));
  QWidget* before = view->WidgetFor("Before");
  if (c.entry == Entry::Tab) {
    before->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Press(before, Qt::Key_Tab, Qt::NoModifier);
  } else {
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  }
  ASSERT_EQ(Focused(), box);
  Seen seen;
  Run(c.keys, seen);
  ASSERT_EQ(Focused(), box) << "the keys left the box";
  Press(box, Qt::Key_Tab, Qt::NoModifier);
  ASSERT_EQ(Focused(), view->WidgetFor("After"));
  StoreScreenControls(*form);

  EXPECT_EQ(ToLatin1(box->text()), c.shown);
  if (number) {
    long double want = 0.0L;
    ASSERT_TRUE(ParseAmount(c.stored, want));
    EXPECT_EQ(GetFieldVal(kTag), want);
    // Whatever happened, the box shows the number the return holds.
    EXPECT_EQ(GetFieldVal(kTag), ParseEditNumber(ToLatin1(box->text())).value_or(-1.0L));
  } else {
    EXPECT_EQ(GetFieldStr(kTag), c.stored);
  }
  if (c.note)
    EXPECT_TRUE(seen.notes.count(c.note)) << "no note \"" << c.note << "\"";
  else
    EXPECT_TRUE(seen.notes.empty()) << *seen.notes.begin();
  EXPECT_EQ(seen.beeps > 0, c.beep);
  EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown()[0].text;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TaxEditTyping, ::testing::ValuesIn(kEditCases), CaseName<EditCase>);

// --- table cells ---------------------------------------------------------------

// Columns of every kind a screen's table has.
enum Col { kText, kPick, kAfterPick, kDollars, kCentsCol, kLoss, kDate, kAbn, kTfn, kCols };

struct CellCase {
  const char* what;
  int col;
  const char* before;  // the cell before the table is shown
  Entry entry;
  const char* keys;
  const char* shown;  // the cell after the table is left (also what it stores)
  const char* note;
  bool beep;
  int otherCol = -1;  // a second cell to check, on the same row
  const char* other = "";
};

const CellCase kCellCases[] = {
    {"cents in a whole-dollar column", kDollars, "", Entry::Tab, "428.57", "428", kCents, false},
    {"blanks among the cents of a column", kDollars, "", Entry::Tab, "5. 77 5", "5", kCents, false},
    {"imputation credit with cents", kDollars, "", Entry::Tab, "12.50", "12", kCents, false},
    {"thousands separator", kDollars, "", Entry::Tab, "1,000", "1000", nullptr, false},
    {"dollar sign and blanks", kDollars, "", Entry::Tab, "$ 2 500", "2500", nullptr, false},
    {"pasted amount", kDollars, "", Entry::Tab, "{paste:$1,234.56}", "1234", kCents, false},
    {"no minus where there are no losses", kDollars, "", Entry::Tab, "-5", "5", kNoMinusNote, true},
    {"a loss", kLoss, "", Entry::Tab, "-50", "-50", nullptr, false},
    {"an Alt key is no typing", kDollars, "", Entry::Tab, "12{alt+y}3", "123", nullptr, false},
    {"retyped after Tab", kDollars, "42857", Entry::Tab, "428", "428", nullptr, false},
    {"retyped after a click", kDollars, "42857", Entry::Click, "428", "428", nullptr, false},
    {"F2 edits in place", kDollars, "42857", Entry::Click, "{f2}1", "428571", nullptr, false},
    {"double click edits in place", kDollars, "42857", Entry::Tab, "{dblclick}1", "428571", nullptr, false},
    {"undo of retyping", kDollars, "42857", Entry::Tab, "428{ctrl+z}", "42857", nullptr, false},
    {"redo", kDollars, "42857", Entry::Tab, "428{ctrl+z}{ctrl+y}", "428", nullptr, false},
    {"undo from the Edit menu", kDollars, "42857", Entry::Tab, "9{menu-undo}", "42857", nullptr, false},
    {"cents kept", kCentsCol, "", Entry::Tab, "12.5", "12.50", nullptr, false},
    {"third decimal refused", kCentsCol, "", Entry::Tab, "12.505", "12.50",
     "Dollars and cents: two decimal places at most", true},
    {"cents pasted", kCentsCol, "", Entry::Tab, "{paste:$1,000.05}", "1000.05", nullptr, false},
    {"text retyped after a click", kText, "Union", Entry::Click, "Fees", "Fees", nullptr, false},
    {"date digits", kDate, "", Entry::Tab, "01072001", "01/07/2001", nullptr, false},
    {"business number", kAbn, "", Entry::Tab, "51824753556", "51 824 753 556", nullptr, false},
    {"tax file number", kTfn, "", Entry::Tab, "123456782", "123 456 782", nullptr, false},
    // A pick with the mouse stays in its cell: Tab then reaches the next cell
    // of the row, as from any other cell (it used to move on by itself, so
    // a taxpayer tabbing across the row landed one cell too far).
    {"pick then Tab then type", kPick, "", Entry::Tab, "{pick:1}{tab}50{tab}", "U", nullptr, false,
     kAfterPick, "50"},
    {"pick over a filled cell", kPick, "F", Entry::Click, "{pick:1}{tab}7{tab}", "U", nullptr, false,
     kAfterPick, "7"},
    // From the keyboard too: Return takes the item and stays; Tab with the
    // list open takes it and goes on to the next cell only.
    {"Return on a pick then Tab then type", kPick, "", Entry::Tab, "{keypick:1}{tab}50{tab}", "U", nullptr,
     false, kAfterPick, "50"},
    {"Tab on a pick then type", kPick, "", Entry::Tab, "{listtab:1}50{tab}", "U", nullptr, false, kAfterPick,
     "50"},
};

class CellTyping : public TypingFixture, public ::testing::WithParamInterface<CellCase> {
 protected:
  void SetUp() override {
    TypingFixture::SetUp();
    ScreenControl& g = form->AddControl(ControlKind::Grid, "Table", kListTag, {10, 10, 900, 150});
    g.tabOrder = 0;
    g.gridProps.display = {
        "Description|0|0|30|0|F|F|0||||||0|F|F|",
        "Category|0|0|1|0|F|T|1||||2|1|2|F - Fees|U - Subscriptions|F|F|",
        "Other|0|0|20|0|F|F|0||||||0|F|F|",
        "Dollars|1|1|8|0|F|F|0|F|||||0|F|F|",
        "Cents|1|1|10|0|F|F|2|F|||||0|F|F|",
        "Loss|1|1|10|0|F|F|0|T|||||0|F|F|",
        "Date|0|2|10|0|F|F|||||||0|F|F|",
        "ABN|0|3|11|0|F|F|||||||0|F|F|",
        "TFN|0|4|9|0|F|F|||||||0|F|F|",
    };
    g.gridProps.colWidths = std::vector<int>(kCols, 95);
    g.gridProps.rowCount = 4;
    g.gridProps.totals = true;
    ScreenControl& after = form->AddControl(ControlKind::TaxEdit, "After", 0, {10, 200, 100, 24});
    after.tabOrder = 1;
  }
  TXGrid* Grid() const { return static_cast<TXGrid*>(view->WidgetFor("Table")); }
};

TEST_P(CellTyping, ShowsAndStoresWhatWasTyped) {
  const CellCase& c = GetParam();
  if (*c.before) {
    TextList row(kCols);
    row[0] = "Row";
    row[static_cast<size_t>(c.col)] = c.before;
    SetFieldLst(kListTag, row);
  }
  Show();
  TXGrid* grid = Grid();
  if (c.entry == Entry::Tab) {
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->Col(), 0);
    for (int i = 0; i < c.col; ++i) Press(Focused(), Qt::Key_Tab, Qt::NoModifier);
  } else {
    // Clicked from another box, as a taxpayer comes back to the table.
    view->WidgetFor("After")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(grid->model()->index(0, c.col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(grid->Col(), c.col);
  ASSERT_EQ(Focused(), grid->Editor());
  Seen seen;
  Run(c.keys, seen);
  // Leaving the table checks and formats the cell it was in.
  view->WidgetFor("After")->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  StoreScreenControls(*form);

  EXPECT_EQ(grid->Core().Cell(c.col, 1), c.shown);
  EXPECT_EQ(grid->model()->index(0, c.col).data().toString(), ToQString(c.shown));
  const TextList* stored = GetFieldLst(kListTag);
  ASSERT_NE(stored, nullptr);
  ASSERT_GE(stored->size(), static_cast<size_t>(kCols));
  EXPECT_EQ((*stored)[static_cast<size_t>(c.col)], c.shown);
  if (c.otherCol >= 0) {
    EXPECT_EQ((*stored)[static_cast<size_t>(c.otherCol)], c.other);
    // Nothing went into the next row.
    for (size_t i = kCols; i < stored->size(); ++i) EXPECT_EQ((*stored)[i], "") << i;
  }
  if (c.note)
    EXPECT_TRUE(seen.notes.count(c.note)) << "no note \"" << c.note << "\"";
  else
    EXPECT_TRUE(seen.notes.empty()) << *seen.notes.begin();
  EXPECT_EQ(seen.beeps > 0, c.beep);
  EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown()[0].text;
}

INSTANTIATE_TEST_SUITE_P(EveryColumnKind, CellTyping, ::testing::ValuesIn(kCellCases), CaseName<CellCase>);

// A row whose last cell is picked from a list: Tab from it reaches the next
// row's first cell, and what is typed there goes in whole.
TEST_F(TypingFixture, TabAfterAPickInTheLastColumnStartsTheNextRow) {
  ScreenControl& g = form->AddControl(ControlKind::Grid, "Care", kListTag, {10, 10, 600, 150});
  g.tabOrder = 0;
  g.gridProps.display = {
      "Care %|1|1|3|0|F|F|0|F|||||0|F|F|",
      "From|0|2|10|0|F|F|||||||0|F|F|",
      "Care|0|0|2|0|F|T|1||||2|1|2|FC - Full care|SC - Shared care|F|F|",
  };
  g.gridProps.colWidths = {90, 95, 120};
  g.gridProps.rowCount = 4;
  for (const char* keys : {"{keypick:0}{tab}100", "{listtab:0}100", "{pick:0}{tab}100"}) {
    SCOPED_TRACE(keys);
    ClearField(kListTag);
    Show();
    auto* grid = static_cast<TXGrid*>(view->WidgetFor("Care"));
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    grid->FocusCell(2, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(Focused(), grid->Editor());
    Seen seen;
    Run(keys, seen);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Core().Cell(2, 1), "FC");
    EXPECT_EQ(grid->Core().Cell(0, 2), "100");
    EXPECT_EQ(grid->Core().Cell(1, 2), "") << "nothing typed into the next row's second cell";
  }
}

// A row the screen keeps only once it is described: a pick into it before
// then is refused at once, with the reason, as typing is, not taken and then
// dropped when the cell is left.
TEST_F(TypingFixture, APickIntoARowNotDescribedYetIsRefusedAsTypingIs) {
  const std::string why = "Describe the row first";
  ScreenControl& g = form->AddControl(ControlKind::Grid, "Costs", kListTag, {10, 10, 600, 150});
  g.tabOrder = 0;
  g.gridProps.display = {
      "Description|0|0|30|0|F|F|0||||||0|F|F|",
      "Category|0|0|1|0|F|T|1||||2|1|2|F - Fees|U - Subscriptions|F|F|",
  };
  g.gridProps.colWidths = {200, 95};
  g.gridProps.rowCount = 4;
  ScreenControl* table = &g;
  g.gridProps.TypingRefusal = [table, why](int col, int row) {
    return col > 0 && table->Table().Cell(0, row).empty() ? why : std::string();
  };
  Show();
  auto* grid = static_cast<TXGrid*>(view->WidgetFor("Costs"));
  grid->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  grid->FocusCell(1, 1);
  QCoreApplication::processEvents();
  auto* editor = grid->Editor();
  ASSERT_NE(editor, nullptr);
  Seen seen;
  const int beeps = platform.Beeps();
  for (int key : {Qt::Key_Down, Qt::Key_Up}) {
    Press(editor, key, Qt::AltModifier);
    NoteTooltip(seen);
    EXPECT_FALSE(editor->ListOpen());
  }
  auto* button = editor->findChild<QToolButton*>(QStringLiteral("DropDown"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  QCoreApplication::processEvents();
  EXPECT_FALSE(editor->ListOpen());
  EXPECT_EQ(grid->Core().Cell(1, 1), "");
  EXPECT_TRUE(seen.notes.count(why));
  EXPECT_GT(platform.Beeps(), beeps);
  // Described, the row takes the pick.
  grid->FocusCell(0, 1);
  QCoreApplication::processEvents();
  Run("Fees{tab}{keypick:1}", seen);
  EXPECT_EQ(grid->Core().Cell(1, 1), "U");
}

// A deleted row comes back with every cell by Ctrl+Z, and the totals with it.
TEST_F(CellTyping, UndoOfADeletedRowRestoresItsCells) {
  SetFieldLst(kListTag, TextList{"Fees", "F", "", "120", "", "", "", "", "",  //
                                 "Books", "U", "", "80", "", "", "", "", ""});
  Show();
  TXGrid* grid = Grid();
  grid->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  dialogs.QueueAnswer(MessageAnswer::Ok);
  Press(Focused(), Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(grid->Core().Cell(0, 1), "Books");
  EXPECT_EQ(grid->Core().ColumnTotal(kDollars), 80.0L);
  Seen seen;
  Run("{ctrl+z}", seen);
  EXPECT_EQ(grid->Core().Cell(0, 1), "Fees");
  EXPECT_EQ(grid->Core().Cell(kDollars, 1), "120");
  EXPECT_EQ(grid->Core().Cell(0, 2), "Books");
  EXPECT_EQ(grid->Core().ColumnTotal(kDollars), 200.0L);
  EXPECT_EQ(Focused(), grid->Editor());
  view->WidgetFor("After")->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  StoreScreenControls(*form);
  EXPECT_EQ(*GetFieldLst(kListTag), (TextList{"Fees", "F", "", "120", "", "", "", "", "",  //
                                              "Books", "U", "", "80", "", "", "", "", ""}));
}

}  // namespace
}  // namespace qelt
