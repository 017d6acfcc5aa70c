/*
 * Drives a TFrameWnd through its button strip, keys, navigator tree, worksheet panel, bound screen
 * controls and resizing, and records what reaches the navigation and the main window.
 * RecordingController and RecordingMainWindow note each call the frame makes, so each test
 * compares a log or a flag with what it expects. FrameTest::SetUp builds a fresh frame once the
 * store fixture and test application exist, and hands it both recorders. TearDown destroys the
 * frame before it clears the global widget factories and the ShowScreen handler. Posted requests
 * are run by calling platform.DeliverPosted, so a test can check that a request was posted and has
 * not yet run.
 */
#include "interview/TFrameWnd.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "controls/TXGrid.h"
#include "interview/BoundControls.h"
#include "interview/ScreenView.h"
#include "platform/QtPlatform.h"
#include "platform/ScriptedPlatform.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"

namespace qelt {
namespace {

// Each navigation callback appends a word to log in call order, so a test can compare the whole
// sequence at once. mayLeave is what ShownScreenMayBeLeft answers, which lets a test make the
// shown screen refuse to be left.
class RecordingController : public FrameController {
 public:
  std::vector<std::string> log;
  // Defaults to true, so screens may be left unless a test sets it to false, as the worksheet test
  // does.
  bool mayLeave = true;
  void NextClicked() override { log.push_back("next"); }
  void PrevClicked() override { log.push_back("prev"); }
  void YesNoClicked(bool yes) override { log.push_back(yes ? "yes" : "no"); }
  // Carries the number it was given, e.g. "navigator 701" for the navigator node clicked in the
  // navigator test.
  void NavigatorClicked(int n) override { log.push_back("navigator " + std::to_string(n)); }
  bool ShownScreenMayBeLeft() override { return mayLeave; }
  // Logged rather than acted on, so the resize test can check that a rescale asks to skip the
  // leave check once.
  void SkipLeaveCheckOnce() override { log.push_back("skip leave check"); }
};

// Keeps the last file-command and Interview-button states the frame set, and always reports the
// main window as visible.
class RecordingMainWindow : public MainWindowHooks {
 public:
  bool fileCommands = false;
  // Starts as Unchanged; a test that must see the frame leave the button alone sets another value
  // first and checks that it survives.
  InterviewButton interview = InterviewButton::Unchanged;
  bool MainWindowVisible() const override { return true; }
  void SetFileCommandsEnabled(bool enabled) override { fileCommands = enabled; }
  void SetInterviewButton(InterviewButton state) override { interview = state; }
};

// An edit that refuses to be left while it holds an "x".
class PickyEdit : public QLineEdit, public LeaveCheckedControl {
 public:
  explicit PickyEdit(QWidget* parent) : QLineEdit(parent) {}
  // Typing "12x" into it makes it refuse, and that blocks both button and navigator navigation in
  // the button test.
  bool MayLeaveControl() override { return !text().contains(QLatin1Char('x')); }
};

class FrameTest : public test::StoreTest {
 protected:
  // The store fixture and application come first because the frame needs them. The frame is given
  // pointers to fixture members that outlive it.
  void SetUp() override {
    test::StoreTest::SetUp();
    test::TestApplication();
    frame = std::make_unique<TFrameWnd>();
    frame->SetController(&controller);
    frame->SetMainWindowHooks(&mainWindow);
  }
  void TearDown() override {
    // The frame goes first, while the store and the recorders it points at still exist.
    frame.reset();
    // The factories and request handlers are not per-frame, so resetting them keeps a PickyEdit
    // factory or a rebuild handler from reaching the next test.
    ScreenView::SetWidgetFactory(ControlKind::TaxEdit, nullptr);
    ScreenView::SetWidgetFactory(ControlKind::Grid, nullptr);
    SetRequestHandler(PostedRequest::ShowScreen, nullptr);
    test::StoreTest::TearDown();
  }

  // Looks a widget up by object name anywhere under the frame. It defaults to QPushButton because
  // most lookups are strip buttons, and it yields null when the name or type does not match.
  template <typename T = QPushButton>
  T* Find(const char* name) const {
    return frame->findChild<T*>(QString::fromLatin1(name));
  }
  // Asks the view for the widget built for a named screen control, unlike Find, which searches the
  // frame's own children.
  QWidget* Widget(const char* name) const { return frame->View()->WidgetFor(name); }
  void Show(std::unique_ptr<TChildForm> form, int number) {
    // Splits the full number into section and screen, e.g. 1701 gives {17, 1, 1701} and 5901 gives
    // {59, 1, 5901}.
    frame->ShowScreen(std::move(form), {number / 100, number % 100, number});
  }
  // Every declared form has the same caption and help context 1234, which the help-button and F1
  // checks expect.
  static std::unique_ptr<TChildForm> Declared(bool next, bool prev, bool yes, bool no, bool close) {
    auto form = std::make_unique<TChildForm>("TQTest");
    form->ShowNextButton = next;
    form->ShowPrevButton = prev;
    form->ShowYesButton = yes;
    form->ShowNoButton = no;
    form->ShowCloseButton = close;
    form->Caption = "A test screen";
    form->HelpContext = 1234;
    return form;
  }
  // The bound screen of these tests.
  static std::unique_ptr<TChildForm> DetailsScreen() {
    // Four controls are bound to fields 710, 40, 10 and 101 with tab orders 0 to 3. The label
    // shares field 101 and has no tab order.
    auto form = Declared(true, true, false, false, true);
    ScreenControl& name = form->AddControl(ControlKind::TaxEdit, "TaxEdit1", 710, {10, 10, 200, 24});
    name.tabOrder = 0;
    ScreenControl& state = form->AddControl(ControlKind::ComboBox, "ComboBox1", 40, {10, 40, 80, 24});
    state.maxLength = 3;
    // Index 1 is "NSW", the entry the store test picks.
    state.SetItems({"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"});
    state.tabOrder = 1;
    ScreenControl& changed = form->AddControl(ControlKind::CheckBox, "CheckBox1", 10, {10, 70, 200, 24});
    changed.tabOrder = 2;
    ScreenControl& salary = form->AddControl(ControlKind::TaxEdit, "TaxEdit2", 101, {10, 100, 100, 24});
    // Currency type: with 1234 stored, the edit shows "1234" and Label1 on the same field shows
    // "$1,234".
    salary.numericType = TNumericType::ntCurrency;
    salary.tabOrder = 3;
    form->AddControl(ControlKind::Label, "Label1", 101, {120, 100, 100, 24});
    return form;
  }
  static void Type(QWidget* w, const QString& text) {
    // Selecting all first makes typed text replace the old value instead of appending to it.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    for (QChar ch : text) {
      // The key code is 0 and the character travels as event text. Events go straight to the
      // widget, so it needs neither focus nor visibility.
      QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(w, &key);
    }
  }

  // The frame on the screen, with the keys going to it.
  void ShowFrame() {
    frame->show();
    frame->activateWindow();
    // Lets the show and the activation settle, so the frame holds the keyboard focus that Press
    // relies on.
    QCoreApplication::processEvents();
  }
  // A key as the window system delivers it: to the widget holding the focus.
  static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, mods);
    // Lets focus changes and any work queued by the key finish before the test reads the focus.
    QCoreApplication::processEvents();
  }
  static QString FocusName() {
    const QWidget* w = QApplication::focusWidget();
    // A lost focus shows as "(none)" in failure output instead of an empty name.
    return w ? w->objectName() : QStringLiteral("(none)");
  }

  ScopedScriptedPlatform platform;
  RecordingController controller;
  RecordingMainWindow mainWindow;
  std::unique_ptr<TFrameWnd> frame;
};

TEST_F(FrameTest, ButtonsFollowTheScreensDeclarations) {
  struct Case {
    bool next, prev, yes, no, close;
  };
  const Case cases[] = {{true, false, false, false, true},
                        {false, true, true, true, false},
                        {true, true, false, false, false},
                        {false, false, false, false, false}};
  for (const Case& c : cases) {
    // Each pass replaces the previous screen on the same frame, so every flag must be reset from
    // the new declarations and not left over.
    Show(Declared(c.next, c.prev, c.yes, c.no, c.close), 501);
    EXPECT_EQ(!Find("BtnNext")->isHidden(), c.next);
    EXPECT_EQ(!Find("BtnPrev")->isHidden(), c.prev);
    EXPECT_EQ(!Find("BtnYes")->isHidden(), c.yes);
    EXPECT_EQ(!Find("BtnNo")->isHidden(), c.no);
    EXPECT_EQ(!Find("BtnCancel")->isHidden(), c.close);
    EXPECT_FALSE(Find("BtnIntHelp")->isHidden());
    // File commands follow the Close button's declaration on an unlocked screen.
    EXPECT_EQ(mainWindow.fileCommands, c.close);
  }
  // Tab reaches the buttons; a click leaves the focus in the screen.
  for (const char* name : {"BtnNext", "BtnPrev", "BtnYes", "BtnNo", "BtnCancel", "BtnIntHelp"})
    EXPECT_EQ(Find(name)->focusPolicy(), Qt::TabFocus) << name;
  EXPECT_EQ(Find<QLabel>("TitleLabel")->text(), QStringLiteral("A test screen"));
  // After the last loop pass, this label shows the full screen number 501.
  EXPECT_EQ(Find<QLabel>("Label1")->text(), QStringLiteral("501"));

  // A section screen hides More from its show handler.
  struct SectionScreen : TChildForm {
    SectionScreen() : TChildForm("TQIncOvr_01") { ShowNextButton = true; }
    // The change is made inside the show handler, yet the strip reflects it, so the frame reads
    // the flag after calling the handler.
    void ChildFormShow() override { ShowMoreButton = false; }
  };
  Show(std::make_unique<SectionScreen>(), 401);
  EXPECT_FALSE(frame->ButtonVisible(FrameButton::More));
  frame->SetButtonEnabled(FrameButton::Next, false);
  EXPECT_FALSE(Find("BtnNext")->isEnabled());

  // A locked screen keeps Save, Open and New off.
  auto locked = Declared(true, false, false, false, true);
  // Close is declared true here, which turned file commands on in the first loop case, yet locking
  // keeps them off.
  locked->Locked = true;
  Show(std::move(locked), 501);
  EXPECT_FALSE(mainWindow.fileCommands);
}

TEST_F(FrameTest, ButtonsReachTheNavigationUnlessTheFocusedControlRefuses) {
  // Every TaxEdit becomes a PickyEdit, so the frame sees a control that implements
  // LeaveCheckedControl.
  ScreenView::SetWidgetFactory(ControlKind::TaxEdit,
                               [](ScreenControl&, QWidget* parent) { return new PickyEdit(parent); });
  auto form = Declared(true, true, true, true, true);
  form->AddControl(ControlKind::TaxEdit, "TaxEdit1", 0, {10, 10, 100, 24}).tabOrder = 0;
  Show(std::move(form), 5501);
  frame->show();
  frame->activateWindow();
  // The frame must be shown and active for setFocus to take effect and for the focus check below
  // to mean anything.
  QCoreApplication::processEvents();
  auto* edit = static_cast<QLineEdit*>(Widget("TaxEdit1"));
  edit->setFocus();
  controller.log.clear();  // showing resized the client area
  // With the edit empty it lets the focus go, so all four clicks reach the controller in order.
  for (const char* name : {"BtnNext", "BtnPrev", "BtnYes", "BtnNo"}) Find(name)->click();
  EXPECT_EQ(controller.log, (std::vector<std::string>{"next", "prev", "yes", "no"}));
  EXPECT_EQ(QApplication::focusWidget(), edit);  // pressing a button left the focus where it was

  controller.log.clear();
  // The "x" makes MayLeaveControl false.
  edit->setText(QStringLiteral("12x"));
  Find("BtnNext")->click();
  // Emits the tree's itemClicked signal directly with navigator item 5, just as a user click
  // would.
  frame->NavigatorItem(0)->treeWidget()->itemClicked(frame->NavigatorItem(5), 0);
  // Neither Next nor the navigator click reached the controller while the edit refused.
  EXPECT_TRUE(controller.log.empty());

  Find("BtnIntHelp")->click();
  // Help still works while the edit refuses, and it passes the form's HelpContext to the platform.
  EXPECT_EQ(platform.HelpTopics(), std::vector<int>{1234});
  int exits = 0;
  // Cancel posts an Exit request, and this handler counts its deliveries.
  SetRequestHandler(PostedRequest::Exit, [&] { ++exits; });
  Find("BtnCancel")->click();
  EXPECT_EQ(exits, 0);  // posted, not run inside the click
  platform.DeliverPosted();
  EXPECT_EQ(exits, 1);
  // Cleared because the handler captures a local that dies with the test.
  SetRequestHandler(PostedRequest::Exit, nullptr);
}

TEST_F(FrameTest, TabRunsThroughTheControlsThenTheButtonsAndRoundAgain) {
  ShowFrame();
  struct Case {
    const char* what;
    std::unique_ptr<TChildForm> (*make)();
    QStringList chain;  // from the first focus, Tab after Tab, back to it
  };
  const Case cases[] = {
      {"entry screen",
       [] { return DetailsScreen(); },
       {QStringLiteral("TaxEdit1"), QStringLiteral("ComboBox1"), QStringLiteral("CheckBox1"),
        QStringLiteral("TaxEdit2"), QStringLiteral("BtnNext"), QStringLiteral("BtnPrev"),
        QStringLiteral("BtnIntHelp"), QStringLiteral("BtnCancel")}},
      {"question without controls",
       [] { return Declared(false, true, true, true, true); },
       {QStringLiteral("BtnYes"), QStringLiteral("BtnNo"), QStringLiteral("BtnPrev"),
        QStringLiteral("BtnIntHelp"), QStringLiteral("BtnCancel")}},
      {"disabled and hidden controls are passed over",
       [] {
         auto form = DetailsScreen();
         // Disabling and hiding are set in the declaration before the screen is built.
         form->Find("ComboBox1")->SetEnabled(false);
         form->Find("CheckBox1")->SetVisible(false);
         form->ShowPrevButton = false;
         return form;
       },
       {QStringLiteral("TaxEdit1"), QStringLiteral("TaxEdit2"), QStringLiteral("BtnNext"),
        QStringLiteral("BtnIntHelp"), QStringLiteral("BtnCancel")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.make(), 501);
    // Lets the screen's initial focus settle before it is read as the first name.
    QCoreApplication::processEvents();
    QStringList forward{FocusName()};
    for (qsizetype i = 0; i < c.chain.size(); ++i) {
      Press(Qt::Key_Tab);
      // After N presses, forward has N+1 names. For the entry screen that is 9 names, the last
      // being TaxEdit1 again.
      forward << FocusName();
    }
    EXPECT_EQ(forward, c.chain + QStringList{c.chain.front()});
    QStringList backward{FocusName()};
    for (qsizetype i = 0; i < c.chain.size(); ++i) {
      // Starts from the same first focus, because the forward run wrapped back to it.
      Press(Qt::Key_Tab, Qt::ShiftModifier);
      backward << FocusName();
    }
    QStringList reversed(c.chain.rbegin(), c.chain.rend());
    // Backward order for the entry screen: TaxEdit1, BtnCancel, BtnIntHelp, BtnPrev, BtnNext,
    // TaxEdit2, and so on back to TaxEdit1.
    EXPECT_EQ(backward, QStringList{c.chain.front()} + reversed);
  }
  // Moving the focus by Tab must never navigate. The skip request is the one entry tolerated.
  EXPECT_TRUE(controller.log.empty() || controller.log == std::vector<std::string>{"skip leave check"});
}

TEST_F(FrameTest, ReturnPressesTheDefaultButtonAndF1OpensTheScreensHelp) {
  // Registers the control widget factories, including the Grid one that TearDown clears again.
  RegisterControlWidgets();
  ShowFrame();
  auto form = DetailsScreen();
  ScreenControl& grid = form->AddControl(ControlKind::Grid, "XGrid1", 401, {10, 140, 300, 100});
  grid.gridProps.display = {"Payer|0|0|20|0|F|F|0||", "Amount|1|1|8|0|F|F|0|F|"};
  // Two columns 150 and 100 wide and three rows. tabOrder 4 places the table after TaxEdit2.
  grid.gridProps.colWidths = {150, 100};
  grid.gridProps.rowCount = 3;
  grid.tabOrder = 4;
  Show(std::move(form), 501);
  ASSERT_EQ(FocusName(), QStringLiteral("TaxEdit1"));
  controller.log.clear();

  Press(Qt::Key_F1);
  // F1 pressed in TaxEdit1 opens the form's help context 1234.
  EXPECT_EQ(platform.HelpTopics(), std::vector<int>{1234});
  EXPECT_EQ(FocusName(), QStringLiteral("TaxEdit1")) << "the help leaves the keys with the screen";

  struct Case {
    const char* focus;  // a control of the screen or a button of the strip
    Qt::Key key;
    std::vector<std::string> pressed;
  };
  const Case cases[] = {
      {"TaxEdit1", Qt::Key_Return, {"next"}},  {"TaxEdit2", Qt::Key_Enter, {"next"}},
      {"CheckBox1", Qt::Key_Return, {"next"}}, {"XGrid1", Qt::Key_Return, {}},  // the cell keeps it
      {"BtnPrev", Qt::Key_Return, {"prev"}},   {"BtnPrev", Qt::Key_Space, {"prev"}},
      {"BtnNext", Qt::Key_Return, {"next"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    // A name is either a screen control, found through the view, or a strip button, found among
    // the frame's children.
    QWidget* target = Widget(c.focus) ? Widget(c.focus) : Find<QWidget>(c.focus);
    ASSERT_NE(target, nullptr);
    target->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // A table may pass its focus to an inner widget, so a descendant holding the focus counts as
    // well.
    ASSERT_TRUE(target == QApplication::focusWidget() || target->isAncestorOf(QApplication::focusWidget()));
    controller.log.clear();
    // Return and Enter press the default button Next from edits and check boxes. Space clicks a
    // focused button as Qt buttons do.
    Press(c.key);
    EXPECT_EQ(controller.log, c.pressed);
  }

  // Tab moves between a table's cells (and adds rows at its end): Ctrl+Tab leaves it.
  Widget("XGrid1")->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  // Tab stays inside the table, moving between its cells.
  Press(Qt::Key_Tab);
  ASSERT_TRUE(Widget("XGrid1")->isAncestorOf(QApplication::focusWidget()));
  Press(Qt::Key_Tab, Qt::ControlModifier);
  // The table is the last control, so leaving it reaches the first button, BtnNext.
  EXPECT_EQ(FocusName(), QStringLiteral("BtnNext"));

  // On a question Return answers Yes, unless the focus is on No.
  Show(Declared(false, true, true, true, true), 205);
  // A screen without controls puts its first focus on Yes.
  EXPECT_EQ(FocusName(), QStringLiteral("BtnYes"));
  controller.log.clear();
  Press(Qt::Key_Return);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Return);
  // The first Return answers yes. Tab then moves to No, whose Return answers no.
  EXPECT_EQ(controller.log, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(FrameTest, TitleColourPictureAndInterviewButtonFollowTheSection) {
  struct Case {
    int number;
    QColor title;
    bool navigator;
    InterviewButton interview;
  };
  // The section (number / 100) chooses the title colour. The screen within the section can change
  // whether the navigator shows and the Interview state, as 5401 and 5402 do within section 54.
  const Case cases[] = {{2, QColor(255, 0, 0), false, InterviewButton::EnabledWhenVisible},
                        {201, QColor(0, 0, 128), true, InterviewButton::Enabled},
                        {5401, QColor(0, 0, 255), true, InterviewButton::Enabled},
                        {5402, QColor(0, 0, 255), false, InterviewButton::Disabled},
                        {3501, QColor(0, 128, 0), true, InterviewButton::Enabled},
                        {8101, QColor(0, 128, 128), true, InterviewButton::Enabled},
                        {2324, QColor(255, 128, 0), false, InterviewButton::Disabled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    Show(Declared(true, false, false, false, false), c.number);
    EXPECT_EQ(frame->TitleColor(), c.title);
    EXPECT_EQ(Find<QLabel>("TitleLabel")->palette().color(QPalette::WindowText), c.title);
    EXPECT_EQ(frame->NavigatorShown(), c.navigator);
    // The picture Image1 is shown exactly when the navigator is hidden.
    EXPECT_EQ(!Find<QWidget>("Image1")->isHidden(), !c.navigator);
    EXPECT_EQ(mainWindow.interview, c.interview);
  }
  // Section 78 leaves the Interview button as it was.
  mainWindow.interview = InterviewButton::Disabled;
  // Preset to Disabled so that any change made by the frame would show.
  Show(Declared(true, false, false, false, false), 7801);
  EXPECT_EQ(mainWindow.interview, InterviewButton::Disabled);
}

TEST_F(FrameTest, NavigatorMarksTheShownScreensNodeAndOpensOnlyItsBranch) {
  Show(Declared(true, false, false, false, false), 5906);  // picture kind 0: navigator hidden, nothing marked
  EXPECT_FALSE(frame->NavigatorShown());
  // -1 means no node is marked.
  EXPECT_EQ(frame->MarkedNavigatorNode(), -1);

  Show(Declared(true, false, false, false, false), 5901);
  ASSERT_TRUE(frame->NavigatorShown());
  auto* tree = Find<QTreeWidget>("fcTreeView1");
  ASSERT_NE(tree, nullptr);
  // The tree has 15 top-level branches.
  EXPECT_EQ(tree->topLevelItemCount(), 15);
  QTreeWidgetItem* marked = tree->currentItem();
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->text(0), QStringLiteral("T3   - Superannuation Contributions"));
  EXPECT_TRUE(marked->parent()->isExpanded());  // "Tax offsets"
  // Every top-level branch other than the marked node's own is closed.
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i) != marked->parent()) {
      EXPECT_FALSE(tree->topLevelItem(i)->isExpanded()) << i;
    }

  Show(Declared(true, false, false, false, false), 1201);
  EXPECT_EQ(tree->currentItem()->text(0),
            QStringLiteral("6   - Commonwealth government pensions & allowances"));
  EXPECT_FALSE(tree->topLevelItem(5)->isExpanded());  // "Tax offsets" closed again

  // A click hands the node's number to the navigation.
  tree->itemClicked(frame->NavigatorItem(19), 0);
  EXPECT_EQ(controller.log, std::vector<std::string>{"navigator 701"});
}

// The navigator is narrow and many of its entries long: each shows its whole
// text, over as many lines as it needs, and names it in its tooltip.
TEST_F(FrameTest, NavigatorEntriesShowTheirWholeText) {
  // The size at which the resize test finds the scale fraction to be one.
  frame->resize(TFrameWnd::kImagePanelWidth + 625, 24 + 477 + 36);
  ShowFrame();
  Show(Declared(true, false, false, false, false), 201);
  ASSERT_TRUE(frame->NavigatorShown());
  auto* tree = Find<QTreeWidget>("fcTreeView1");
  // Opens every branch so that each entry has a visual rectangle to measure.
  tree->expandAll();
  QCoreApplication::processEvents();
  const QFontMetrics metrics(tree->font());
  // The item view's text sits this far inside the item on either side.
  const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
  int wrapped = 0;
  // NavigatorItem returns null past the last entry, and that ends the loop.
  for (int i = 0; frame->NavigatorItem(i); ++i) {
    QTreeWidgetItem* item = frame->NavigatorItem(i);
    const QString text = item->text(0);
    EXPECT_EQ(item->toolTip(0), text);
    const QRect shown = tree->visualItemRect(item);
    EXPECT_LE(shown.right(), tree->viewport()->width()) << text.toStdString();
    // The height the text needs at the width it is given.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, shown.width() - 2 * margin, 10000), Qt::TextWordWrap, text);
    EXPECT_GE(shown.height(), needed.height()) << text.toStdString();
    // Counts entries needing more than one line, so the test cannot pass on short texts alone.
    if (needed.height() > metrics.height()) ++wrapped;
  }
  EXPECT_GT(wrapped, 0) << "some entries need more than one line";
}

// However far down its branch, the marked entry is in sight whole, in the
// window's design size and in a smaller one, reached from the top or from
// the foot of the list.
TEST_F(FrameTest, TheNavigatorScrollsTheMarkedEntryIntoSight) {
  // The design size, then a smaller one that forces the tree to scroll.
  for (const QSize size : {QSize(TFrameWnd::kImagePanelWidth + 625, 24 + 477 + 36), QSize(640, 420)}) {
    frame->resize(size);
    ShowFrame();
    // The numbers jump forward and back across sections, so the marked entry is reached from
    // either end of the list.
    for (const int number : {201, 1501, 2201, 3401, 3601, 5301, 7601, 8201, 1101, 501, 6701}) {
      SCOPED_TRACE(std::to_string(size.height()) + " " + std::to_string(number));
      Show(Declared(true, false, false, false, false), number);
      QCoreApplication::processEvents();
      ASSERT_TRUE(frame->NavigatorShown());
      auto* tree = Find<QTreeWidget>("fcTreeView1");
      QTreeWidgetItem* marked = tree->currentItem();
      ASSERT_NE(marked, nullptr);
      const QRect shown = tree->visualItemRect(marked);
      // The whole rectangle of the entry must lie inside the viewport, not just part of it.
      EXPECT_TRUE(tree->viewport()->rect().contains(shown))
          << marked->text(0).toStdString() << " at " << shown.top() << ".." << shown.bottom() << " of "
          << tree->viewport()->height();
    }
  }
}

TEST_F(FrameTest, BoundScreenIsLoadedFromTheFieldsAndStoredBack) {
  SetFieldStr(710, "Smith");
  SetFieldStr(40, "VIC");
  SetFieldChecked(10);
  SetFieldVal(101, 1234.0L);
  Show(DetailsScreen(), 201);

  auto* name = static_cast<QLineEdit*>(Widget("TaxEdit1"));
  auto* state = static_cast<QComboBox*>(Widget("ComboBox1"));
  auto* changed = static_cast<QCheckBox*>(Widget("CheckBox1"));
  auto* salary = static_cast<QLineEdit*>(Widget("TaxEdit2"));
  EXPECT_EQ(name->text(), QStringLiteral("Smith"));
  EXPECT_EQ(state->currentText(), QStringLiteral("VIC"));
  EXPECT_TRUE(changed->isChecked());
  EXPECT_EQ(salary->text(), QStringLiteral("1234"));
  // The edit shows the plain value, and the label bound to the same field shows it formatted as
  // currency.
  EXPECT_EQ(static_cast<QLabel*>(Widget("Label1"))->text(), QStringLiteral("$1,234"));

  Type(name, QStringLiteral("Jones"));
  state->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand to stand for a
  // user's choice.
  emit state->activated(1);
  // The field was checked, so the click unchecks it, and the store then holds it as not checked.
  changed->click();
  Type(salary, QStringLiteral("52000"));
  frame->StoreShownScreen();
  EXPECT_EQ(GetFieldStr(710), "Jones");
  EXPECT_EQ(GetFieldStr(40), "NSW");
  EXPECT_TRUE(FieldNotChecked(10));
  EXPECT_EQ(GetFieldVal(101), 52000.0L);

  // The clear request empties the focused drop-down list.
  frame->show();
  // The clear request acts on the focused drop-down list, so the frame must be active and the list
  // focused.
  frame->activateWindow();
  state->setFocus();
  QCoreApplication::processEvents();
  PostRequest(PostedRequest::ClearSelection);
  platform.DeliverPosted();
  EXPECT_EQ(state->currentIndex(), -1);
  // The screen's control model is cleared as well as the widget.
  EXPECT_EQ(frame->Screen()->Find("ComboBox1")->ItemIndex(), -1);

  // The program's own changes reach the widgets.
  SetFieldVal(101, 7.0L);
  // Refreshes the existing widgets from the store after the program's own change.
  frame->ReloadShownScreen(false);
  EXPECT_EQ(salary->text(), QStringLiteral("7"));
  EXPECT_EQ(static_cast<QLabel*>(Widget("Label1"))->text(), QStringLiteral("$7"));
}

// A new kind opens on "create new", already selected: a click on it once the
// first worksheet is typed keeps that worksheet and starts the next.
TEST_F(FrameTest, ClickingTheSelectedCreateNewEntryStartsAnotherWorksheet) {
  Show(DetailsScreen(), 1701);
  frame->show();  // laid out: the entry is clicked where the taxpayer sees it
  auto* name = static_cast<QLineEdit*>(Widget("TaxEdit1"));
  // Opens the worksheet panel for kind 4, whose pick list starts with the create-new entry alone.
  OpenWorksheetKind(4);
  auto* list = Find<QListWidget>("lstPickList");
  Type(name, QStringLiteral("Flat"));
  ASSERT_EQ(list->currentRow(), 0);
  // The row is already current, so selecting it again changes nothing. Only the click itself can
  // start the next worksheet.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  QCoreApplication::processEvents();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Flat"));
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(name->text(), QString());
  // "Flat" is kept as entry 0, create-new moves to row 1, the edit empties and the worksheet
  // number becomes 2.
  EXPECT_EQ(WorksheetNumber(), 2);
}

// The panel is narrow: an entry longer than it wraps rather than losing its
// end ("** Create new worksheet **" among them).
TEST_F(FrameTest, WorksheetPanelShowsLongEntriesWhole) {
  Show(DetailsScreen(), 1701);
  frame->show();
  OpenWorksheetKind(4);
  auto* list = Find<QListWidget>("lstPickList");
  // Added straight to the list to have an entry longer than the panel is wide.
  list->addItem(QStringLiteral("A rental property with a long description"));
  QCoreApplication::processEvents();
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    const QRect rect = list->visualItemRect(item);
    const QRect text =
        list->fontMetrics().boundingRect(QRect(0, 0, rect.width(), 1000), Qt::TextWordWrap, item->text());
    SCOPED_TRACE(item->text().toStdString());
    EXPECT_LE(rect.right(), list->viewport()->width());
    EXPECT_LE(text.width(), rect.width());
    EXPECT_LE(text.height(), rect.height());
  }
}

TEST_F(FrameTest, WorksheetPanelChoosesAndDeletesWorksheets) {
  Show(DetailsScreen(), 1701);
  auto* name = static_cast<QLineEdit*>(Widget("TaxEdit1"));
  EXPECT_FALSE(frame->WorksheetPanelShown());
  OpenWorksheetKind(4);
  auto* list = Find<QListWidget>("lstPickList");
  auto entries = [list] {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  };
  EXPECT_TRUE(frame->WorksheetPanelShown());
  // The worksheet panel takes the navigator's place.
  EXPECT_FALSE(frame->NavigatorShown());
  EXPECT_EQ(entries(), QStringList{QStringLiteral("** Create new worksheet **")});

  // The first worksheet, then a new one from the pick list.
  Type(name, QStringLiteral("Flat"));
  // Store, save, rebuild names, then reopen at worksheet 1: the first worksheet becomes a named
  // entry ahead of create-new.
  frame->StoreShownScreen();
  SaveCurrentWorksheet();
  BuildWorksheetNames();
  OpenWorksheetKind(4, 1);
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("Flat"), QStringLiteral("** Create new worksheet **")}));
  EXPECT_EQ(name->text(), QStringLiteral("Flat"));
  list->setCurrentRow(1);
  QCoreApplication::processEvents();
  // Picking create-new empties the bound edit for a new worksheet.
  EXPECT_EQ(name->text(), QString());
  Type(name, QStringLiteral("House"));
  // Leaving the typed "House" for row 0 saves it as a new entry before create-new and loads
  // "Flat".
  list->setCurrentRow(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("Flat"), QStringLiteral("House"),
                                    QStringLiteral("** Create new worksheet **")}));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(name->text(), QStringLiteral("Flat"));

  // A screen that may not be left keeps its worksheet.
  controller.mayLeave = false;
  // The controller refuses, so the selection goes back to row 0 and "Flat" stays loaded.
  list->setCurrentRow(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(name->text(), QStringLiteral("Flat"));
  controller.mayLeave = true;

  // Delete asks first.
  dialogs.QueueAnswer(MessageAnswer::Yes);
  Find("btnRemove")->click();
  EXPECT_EQ(dialogs.Shown().back().text, "Are you sure you want to delete the selected worksheet?");
  EXPECT_EQ(entries(), (QStringList{QStringLiteral("House"), QStringLiteral("** Create new worksheet **")}));
  // Removing "Flat" leaves "House" first, and it is loaded.
  EXPECT_EQ(name->text(), QStringLiteral("House"));

  CloseWorksheetKind();
  EXPECT_FALSE(frame->WorksheetPanelShown());
  EXPECT_TRUE(frame->NavigatorShown());  // section 17, screen 1
}

TEST_F(FrameTest, ResizingRebuildsTheScreenAtTheNewScaleKeepingTheFocusedControl) {
  int rebuilt = 0;
  // Each delivered ShowScreen request stores the shown values and rebuilds the screen, counting
  // the rebuilds.
  SetRequestHandler(PostedRequest::ShowScreen, [&] {
    ++rebuilt;
    frame->StoreShownScreen();
    Show(DetailsScreen(), 201);
  });
  Show(DetailsScreen(), 201);
  frame->resize(TFrameWnd::kImagePanelWidth + 625, 24 + 477 + 36);
  frame->show();
  frame->activateWindow();
  QCoreApplication::processEvents();
  // Runs any rebuild posted by the first layout, then rebuilt is reset so that only later rescales
  // count.
  platform.DeliverPosted();
  const int titleDesign = Find<QLabel>("TitleLabel")->font().pointSize();
  EXPECT_TRUE(frame->Fraction().IsOne());
  Widget("CheckBox1")->setFocus();
  controller.log.clear();
  rebuilt = 0;

  // The screen area doubles from 625 by 477 to 1250 by 954, giving the fraction 1250/625.
  frame->resize(TFrameWnd::kImagePanelWidth + 1250, 24 + 954 + 36);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->Fraction(), (ScaleFraction{1250, 625}));
  // The rescale asks the controller to skip the leave check once, so the rebuild cannot be blocked
  // by a refusing control.
  EXPECT_EQ(controller.log, std::vector<std::string>{"skip leave check"});
  EXPECT_EQ(rebuilt, 0);  // posted
  platform.DeliverPosted();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(frame->View()->size(), QSize(1260, 964));
  // Every measure doubles: TaxEdit2 goes from {10, 100, 100, 24} to {20, 200, 200, 48}, and the
  // view from 630 by 482 to 1260 by 964.
  EXPECT_EQ(Widget("TaxEdit2")->geometry(), QRect(20, 200, 200, 48));
  EXPECT_EQ(Find<QLabel>("TitleLabel")->font().pointSize(), 2 * titleDesign);
  // The rebuild gives the focus back to the control that held it.
  EXPECT_EQ(QApplication::focusWidget(), Widget("CheckBox1"));
  // The title strip makes room for the larger title without changing the scale.
  const QLabel* title = Find<QLabel>("TitleLabel");
  EXPECT_GE(title->height(), QFontMetrics(title->font()).height());
  QCoreApplication::processEvents();
  platform.DeliverPosted();
  EXPECT_EQ(frame->Fraction(), (ScaleFraction{1250, 625}));
  // The taller title strip settles without a second rescale or rebuild.
  EXPECT_EQ(rebuilt, 1);

  frame->resize(TFrameWnd::kImagePanelWidth + 625, 24 + 477 + 36);
  QCoreApplication::processEvents();
  platform.DeliverPosted();
  EXPECT_EQ(Find<QLabel>("TitleLabel")->font().pointSize(), titleDesign);
  EXPECT_EQ(frame->View()->size(), QSize(630, 482));
  // Going back to the design size restores the design font and view size, and is the second
  // rebuild.
  EXPECT_EQ(rebuilt, 2);
}

// The navigator is hidden behind the picture on the first screens and takes
// its font only when it is shown: at whatever scale the frame then has.
TEST_F(FrameTest, TheNavigatorTakesTheFramesScaledFontWhenShown) {
  struct Case {
    int width, height, title, navigator;
  };
  // Design, double, then design again, so the navigator's font must also shrink back when shown
  // after a return to one.
  for (const Case& c : {Case{625, 477, 14, 8}, Case{1250, 954, 28, 16}, Case{625, 477, 14, 8}}) {
    SCOPED_TRACE(c.width);
    // Screen 2 shows the picture in place of the navigator, so the navigator is still hidden when
    // the frame is resized.
    Show(Declared(true, false, false, false, false), 2);
    ASSERT_FALSE(frame->NavigatorShown());
    frame->resize(TFrameWnd::kImagePanelWidth + c.width, 24 + c.height + 36);
    ShowFrame();
    const QFont title = Find<QLabel>("TitleLabel")->font();
    // Arial, or the face installed in its place.
    EXPECT_EQ(QFontInfo(title).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(title.pointSize(), c.title);

    // Showing 201 reveals the navigator at the scale the frame has now.
    Show(Declared(true, false, false, false, false), 201);
    ASSERT_TRUE(frame->NavigatorShown());
    const QFont nav = Find<QTreeWidget>("fcTreeView1")->font();
    EXPECT_EQ(QFontInfo(nav).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_TRUE(nav.bold());
    EXPECT_EQ(nav.pointSize(), c.navigator);
  }
}

TEST_F(FrameTest, ClosingStoresAnOpenWorksheetAndLeavesNoScreen) {
  Show(DetailsScreen(), 1701);
  OpenWorksheetKind(4);
  Type(static_cast<QLineEdit*>(Widget("TaxEdit1")), QStringLiteral("Shop"));
  // Closing with a worksheet open stores it: kind 4 keeps items while the open kind goes back to
  // 0.
  frame->close();
  EXPECT_EQ(frame->Screen(), nullptr);
  EXPECT_EQ(WorksheetKind(), 0);
  ASSERT_NE(WorksheetItems(4), nullptr);
  EXPECT_FALSE(WorksheetItems(4)->empty());
}

TEST_F(FrameTest, ADiscardedScreensViewGoesLaterWithoutTouchingTheStore) {
  // The view may be deleted from inside one of its own signals, so it goes
  // later; its screen must outlive it and its handlers must be cut off.
  auto form = DetailsScreen();
  int exits = 0;
  // Counts exits from the focused edit. A discarded screen must not run this handler.
  form->Find("TaxEdit1")->OnExit = [&] { ++exits; };
  ScreenControl& grid = form->AddControl(ControlKind::Grid, "XGrid1", 401, {10, 130, 300, 100});
  grid.gridProps.totals = true;
  Show(std::move(form), 1701);
  Widget("TaxEdit1")->setFocus();
  // Discarding while TaxEdit1 holds the focus would, if handlers were still attached, run its exit
  // and store its empty text.
  frame->DiscardScreen();
  // Written after the discard, so a late store by the dying view would overwrite it.
  SetFieldStr(710, "kept");
  // Runs the pending deleteLater now, so the view is gone before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(GetFieldStr(710), "kept");
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(frame->Screen(), nullptr);
}

}  // namespace
}  // namespace qelt
