// The main window around the commands: its buttons and hints, the start
// behind the splash, the minute timer that drives the timed save, the switch
// to the form view and back, and closing while a locked screen shows.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/TAboutForm.h"
#include "app/TFormView.h"
#include "app/TMainForm.h"
#include "interview/NavigationFixture.h"
#include "interview/PictureCache.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TFrameWnd.h"
#include "store/ReturnFile.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

// Each test starts at screen 501 (section 5, screen 1) with the return unchanged, and makes its
// own TMainForm. TearDown drops the window before the navigation fixture is torn down, so the
// window never outlives the interview state it shows.
class MainFormTest : public test::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    test::TestApplication();
    Interview().currentSection = 5;
    Interview().currentScreen = 1;
    SetReturnChanged(false);
  }
  void TearDown() override {
    window.reset();
    NavigationTest::TearDown();
  }
  void Open() {
    window = std::make_unique<TMainForm>();
    window->resize(900, 700);
    // The first firing of the window's timer ends the splash and starts the interview, so Open
    // leaves the window past its splash, as the splash test below traces.
    window->show();
    // The splash's time is over.
    platform.FireTimer(window->TimerId());
  }
  // The class of a number as a test screen with the given buttons and show hook.
  static void Declare(int number, bool next, bool yesNo, test::TestScreen::Hook onShow = nullptr) {
    // The factory is registered under the class that the catalogue gives for the number, so
    // showing that number makes this test screen. The lambda captures by value because it runs
    // later, whenever the screen is created.
    const std::string className = FindCatalogueEntry(number)->className;
    RegisterScreen(className, [=] {
      auto screen = std::make_unique<test::TestScreen>(className, onShow);
      screen->ShowNextButton = next;
      screen->ShowYesButton = screen->ShowNoButton = yesNo;
      return screen;
    });
  }
  std::unique_ptr<TMainForm> window;
};

TEST_F(MainFormTest, ButtonsStartHiddenBesideHelpAndAbout) {
  // Position 0/0 is the opening screen, where only Help and About show.
  Interview().currentSection = 0;
  Interview().currentScreen = 0;
  Open();
  for (const char* name :
       {"NewBtn", "OpenBtn", "SaveBtn", "InterviewBtn", "CalculBtn", "NotesBtn", "Infobtn"})
    EXPECT_FALSE(window->ButtonShown(name)) << name;
  EXPECT_TRUE(window->ButtonShown("HelpBtn"));
  EXPECT_TRUE(window->ButtonShown("AboutBtn"));
  // The order is read through each action's widget. Hidden buttons still have their places in the
  // bar, so the order is fixed from the start.
  std::vector<std::string> order;
  auto* panel = window->findChild<QToolBar*>(QStringLiteral("SpeedPanel"));
  for (QAction* action : panel->actions())
    order.push_back(panel->widgetForAction(action)->objectName().toStdString());
  EXPECT_EQ(order, (std::vector<std::string>{"InterviewBtn", "HelpBtn", "AboutBtn", "NewBtn", "CalculBtn",
                                             "NotesBtn", "OpenBtn", "SaveBtn", "Infobtn"}));
  EXPECT_EQ(window->Button("OpenBtn")->toolTip(), QStringLiteral("Open an existing tax return"));
  EXPECT_EQ(window->Button("SaveBtn")->toolTip(), QStringLiteral("Save your tax return"));
  EXPECT_EQ(window->Button("Infobtn")->text(), QStringLiteral("Additional Information"));
  // Past the first screens the file commands appear.
  Interview().currentSection = 5;
  Interview().currentScreen = 1;
  window->NavigationOf().ShowCurrentScreen();
  EXPECT_TRUE(window->ButtonShown("SaveBtn"));
  // On screen 501 Infobtn stays hidden even while the file commands show.
  EXPECT_FALSE(window->ButtonShown("Infobtn"));
}

// The firing inside Open ended the splash and counts as no minute, so ticks 1 to 4 here leave no
// file. The fifth writes the file and clears the changed flag.
TEST_F(MainFormTest, MinuteTimerSavesAChangedReturnOnTheFifthTick) {
  Open();
  ASSERT_TRUE(platform.TimerRunning(window->TimerId()));
  EXPECT_EQ(platform.TimerInterval(window->TimerId()), 60000);
  SetReturnChanged(true);
  for (int tick = 1; tick <= 4; ++tick) platform.FireTimer(window->TimerId());
  EXPECT_FALSE(std::filesystem::exists(ReturnFileName()));
  platform.FireTimer(window->TimerId());
  EXPECT_TRUE(std::filesystem::exists(ReturnFileName()));
  EXPECT_FALSE(ReturnChanged());
}

TEST_F(MainFormTest, ClosingWhileALockedScreenShowsIsRefused) {
  // TQ03_03 is the class that screen 501 shows, as the switch test below confirms.
  Behave("TQ03_03", [](test::TestScreen& s) { s.Locked = true; });
  Open();
  // close() returns false when the close is refused. The window stays up and one message explains
  // why.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(Messages(), std::vector<std::string>{"You must complete this section before closing."});
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainFormTest, SwitchToTheFormStoresTheScreenAndBackShowsItAgain) {
  Behave("TQ03_03", [](test::TestScreen& s) { s.AddControl(ControlKind::TaxEdit, "Edit1", 7, {}); });
  Open();
  ASSERT_TRUE(window->Frame().Screen());
  window->Frame().Screen()->Find("Edit1")->UserSetText("Brown");
  window->ToggleView();
  EXPECT_TRUE(window->FormViewShown());
  // Switching to the form destroys the screen, but first stores what it holds: the typed text
  // reaches field 7 with no Next pressed.
  EXPECT_FALSE(window->Frame().Screen());
  EXPECT_EQ(GetFieldStr(7), "Brown");
  EXPECT_EQ(window->Button("InterviewBtn")->text(), QStringLiteral("Return to Interview"));
  window->ToggleView();
  EXPECT_FALSE(window->FormViewShown());
  ASSERT_TRUE(window->Frame().Screen());
  EXPECT_EQ(window->Frame().Screen()->ClassName(), "TQ03_03");
}

TEST_F(MainFormTest, TheInterviewOpensWhenTheSplashsTwoSecondsAreOver) {
  QWidget splash;
  splash.show();
  int started = 0;
  window = std::make_unique<TMainForm>();
  window->SetSplash(&splash);
  window->SetStartedHandler([&started] { ++started; });
  window->resize(700, 500);
  window->show();
  const int splashTimer = window->TimerId();
  // Before the splash timer fires, only the 2000 ms splash timer exists and no screen is shown. A
  // second Start call keeps that same timer rather than starting another.
  EXPECT_EQ(platform.TimerInterval(splashTimer), 2000);
  EXPECT_TRUE(window->StartPending());
  EXPECT_FALSE(window->Frame().Screen());
  EXPECT_TRUE(splash.isVisible());
  window->Start();
  EXPECT_EQ(window->TimerId(), splashTimer) << "started once";

  // The splash firing stops its timer and starts the 60000 ms minute timer at zero minutes. It
  // also shows screen 501, hides the splash and calls the started handler exactly once.
  platform.FireTimer(splashTimer);
  EXPECT_FALSE(platform.TimerRunning(splashTimer));
  EXPECT_EQ(platform.TimerInterval(window->TimerId()), 60000);
  EXPECT_EQ(window->Commands().Minutes(), 0) << "the splash's time is no minute of the timed save";
  ASSERT_TRUE(window->Frame().Screen());
  EXPECT_EQ(Interview().ScreenNumber(), 501);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(window->StartPending());
  const int screenHeight = window->screen()->geometry().height();
  // The window is maximised only on a screen 600 pixels tall or less.
  EXPECT_EQ(window->isMaximized(), screenHeight <= 600) << screenHeight;
}

// qelt FILE.TAX: once the splash is over the return opens as Open opens it,
// its tax file number asked first, and the interview resumes where it was
// left. Cancelling the question starts the interview as usual.
TEST_F(MainFormTest, AReturnNamedAtStartOpensAtItsResumeScreen) {
  const std::string path = dir.File("JONES.TAX");
  SetFieldStr(7, "Jones");
  Interview().currentSection = 12;
  Interview().currentScreen = 3;
  // The saved position, section 12 screen 3, is screen 1203, where a successful open resumes.
  ASSERT_TRUE(SaveReturnFile(path).ok);
  struct Case {
    std::optional<std::string> given, answer;  // with --tfn, or typed at the question
    int screen;
    const char* family;
    std::string file;
  };
  // In the first case the right number is typed, so the return resumes at 1203 with the name and
  // file name loaded. In the second the question is cancelled (no answer), so a new interview
  // starts at 501 with nothing loaded and no file name. In the third the number is given at start,
  // so no question is asked.
  for (const Case& c :
       {Case{std::nullopt, "123 456 782", 1203, "Jones", path}, Case{std::nullopt, std::nullopt, 501, "", ""},
        Case{"123456782", std::nullopt, 1203, "Jones", path}}) {
    // Each case starts from a blank, unnamed return at 501, so whatever is found afterwards can
    // only have come from the file.
    StartNewReturn();
    SetReturnFileName("");
    Interview().currentSection = 5;
    Interview().currentScreen = 1;
    // An answer is queued only when no number is given. The prompt count, 0 or 1, checks that a
    // given number skips the question.
    if (!c.given) dialogs.QueuePromptAnswer(c.answer);
    window = std::make_unique<TMainForm>();
    window->SetReturnToOpen(path, c.given);
    window->resize(900, 700);
    window->show();
    EXPECT_FALSE(window->Frame().Screen()) << "nothing opens behind the splash";
    platform.FireTimer(window->TimerId());
    ASSERT_EQ(dialogs.Prompted().size(), c.given ? 0u : 1u);
    if (!c.given) {
      EXPECT_EQ(dialogs.Prompted()[0].prompt, "Enter the tax file number for this file:");
    }
    ASSERT_TRUE(window->Frame().Screen());
    EXPECT_EQ(Interview().ScreenNumber(), c.screen);
    EXPECT_EQ(GetFieldStr(7), c.family);
    EXPECT_EQ(ReturnFileName(), c.file);
    dialogs.ClearShown();
    // The window is dropped after each case so the next one starts with its own splash timer.
    window.reset();
  }
}

TEST_F(MainFormTest, WindowIsCentredWhenItFitsAboveTheTaskbarElseAtTheTop) {
  struct Case {
    const char* what;
    QSize frame;
    QRect available;
    QPoint expected;
  };
  const Case cases[] = {
      {"fits", {800, 600}, {0, 0, 1024, 738}, {112, 69}},
      {"exactly fits", {1024, 738}, {0, 0, 1024, 738}, {0, 0}},
      {"taller than the space", {800, 760}, {0, 0, 1024, 738}, {112, 0}},
      {"taskbar at the top", {800, 600}, {0, 30, 1024, 738}, {112, 99}},
      {"wider than the screen", {1100, 600}, {0, 0, 1024, 738}, {0, 69}},
  };
  // PlacedTopLeft centres the frame horizontally, (1024 - 800) / 2 = 112, and vertically, (738 -
  // 600) / 2 = 69 below the available top. With the taskbar at the top the available area starts
  // at 30, so y is 30 + 69 = 99. A frame taller than the space goes to y 0, and one wider than the
  // screen goes to x 0.
  for (const Case& c : cases) EXPECT_EQ(TMainForm::PlacedTopLeft(c.frame, c.available), c.expected) << c.what;

  // Too large for the screen, the window shrinks so its buttons stay in reach.
  window = std::make_unique<TMainForm>();
  window->resize(2000, 1500);
  window->show();
  const QRect room = window->screen()->availableGeometry();
  const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
  // A 2000x1500 window is cut to the available height unless its minimum size is larger. Its top
  // edge sits at the top of the available area.
  EXPECT_EQ(window->frameGeometry().height(), std::max(room.height(), least.height()));
  EXPECT_EQ(window->frameGeometry().top(), room.top());
}

TEST_F(MainFormTest, SwitchToTheFormAsksTheScreensHandlerAndLeaveCheck) {
  struct Case {
    const char* what;
    int number;
    bool nextShown;
    bool refuse;
    bool switched;
  };
  // A screen with Next has its Next handler called once, with None, before the switch. A refusing
  // leave check keeps the screen, except on the password screen 8205, which switches even though
  // its check refuses.
  const Case cases[] = {
      {"entry screen", 501, true, false, true},
      {"refusing screen", 501, true, true, false},
      {"without Next", 501, false, false, true},
      {"password screen", 8205, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PressedControl> pressed;
    Declare(c.number, c.nextShown, false, [&pressed, &c](test::TestScreen&) {
      SetNextHandler([&pressed](PressedControl control) {
        pressed.push_back(control);
        ++Interview().currentScreen;  // an entry screen's default advance
      });
      SetLeaveCheck([&c](std::uint8_t&) {
        if (c.refuse) RefuseLeave();
      });
    });
    // The position is cleared, then set from the number: 501 gives section 5 screen 1, and 8205
    // gives section 82 screen 5.
    Interview() = InterviewPosition{};
    Interview().currentSection = c.number / 100;
    Interview().currentScreen = c.number % 100;
    Open();
    ASSERT_EQ(Interview().ScreenNumber(), c.number);
    window->ToggleView();
    EXPECT_EQ(pressed, c.nextShown ? std::vector<PressedControl>{PressedControl::None}
                                   : std::vector<PressedControl>{});
    EXPECT_EQ(Interview().ScreenNumber(), c.number) << "the form view keeps the position";
    EXPECT_EQ(window->FormViewShown(), c.switched);
    if (c.switched) {
      EXPECT_FALSE(window->Frame().Screen());
      window->ToggleView();
      ASSERT_TRUE(window->Frame().Screen());
      EXPECT_EQ(Interview().ScreenNumber(), c.number) << "back at the same screen";
    } else {
      ASSERT_TRUE(window->Frame().Screen());
      // A refused switch leaves the screen's Next handler in place, so the screen carries on as
      // before.
      EXPECT_TRUE(Navigation().nextHandler) << "the screen still answers Next";
    }
    window.reset();
  }
}

TEST_F(MainFormTest, DoubleClickOnAFormValueOpensTheScreenThatAsksForIt) {
  SetFieldStr(1, "123456782");
  Declare(501, false, true);  // Yes and No on the screen the switch leaves
  Open();
  window->ToggleView();
  ASSERT_TRUE(window->FormViewShown());
  FormOverlayLayer& overlay = *window->FormView().Overlay();
  int tfn = -1;
  for (int e = 0; e < FormOverlay::kEntryCount; ++e)
    if (overlay.Entry(e).tag == 1) tfn = e;
  ASSERT_GE(tfn, 0);
  const int number = overlay.Entry(tfn).screen;
  ASSERT_GT(number, 0);
  // The double-click is sent straight to the overlay with both its local and its global position,
  // so no window-system event is needed.
  auto doubleClick = [&overlay](QPoint at) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), overlay.mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&overlay, &event);
  };

  // Outside every field box nothing happens.
  QPoint blank(1, 1);
  // EntryAt returns a negative index where there is no box. The assertion makes sure the chosen
  // point is really blank.
  ASSERT_LT(overlay.EntryAt(blank), 0);
  doubleClick(blank);
  EXPECT_TRUE(window->FormViewShown());

  // The asking screen is redeclared with Next only. Opened from the form, it shows its own
  // buttons, not the Yes and No of the screen the switch left.
  Declare(number, true, false);
  doubleClick(overlay.Entry(tfn).box.center());
  EXPECT_FALSE(window->FormViewShown());
  ASSERT_TRUE(window->Frame().Screen());
  EXPECT_EQ(Interview().ScreenNumber(), number);
  EXPECT_FALSE(window->Frame().ButtonVisible(FrameButton::Yes));
  EXPECT_FALSE(window->Frame().ButtonVisible(FrameButton::No));
  EXPECT_TRUE(window->Frame().ButtonVisible(FrameButton::Next));

  // A question still gets its answer buttons.
  window->ToggleView();
  Declare(number, false, true);
  doubleClick(overlay.Entry(tfn).box.center());
  ASSERT_TRUE(window->Frame().Screen());
  EXPECT_TRUE(window->Frame().ButtonVisible(FrameButton::Yes));
  EXPECT_TRUE(window->Frame().ButtonVisible(FrameButton::No));
}

// The steps run in order on one window, each on the state the last one left. The title is the
// caption alone when the return is unnamed or new, and the caption, " - " and the full path once
// it is named.
TEST_F(MainFormTest, TheTitleNamesTheReturnsFileWhateverGaveItTheName) {
  SetReturnFileName("");
  Open();
  std::string chosen;
  // The asker returns whatever chosen holds when it is called, so each step sets chosen before its
  // command.
  window->SetFileNameAsker([&chosen](SaveBoxMode, const std::string&) { return std::optional(chosen); });
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string title;
  };
  const Step steps[] = {
      {"unnamed", [] {}, "Qelt 2002"},
      {"named on the first screens",
       [this] { ASSERT_TRUE(CreateNewReturnFile(dir.File("SMITH.TAX"), "smith", "123 456 782").ok); },
       "Qelt 2002 - " + dir.File("SMITH.TAX")},
      {"saved under another name",
       [&] {
         chosen = dir.File("JONES.TAX");
         ASSERT_TRUE(window->Commands().SaveAs());
       },
       "Qelt 2002 - " + dir.File("JONES.TAX")},
      {"new", [this] { window->Commands().New(); }, "Qelt 2002"},
      {"opened",
       [&] {
         chosen = dir.File("SMITH.TAX");
         dialogs.QueuePromptAnswer("123 456 782");
         window->Commands().Open();
       },
       "Qelt 2002 - " + dir.File("SMITH.TAX")},
      {"opened with a wrong number, then cancelled",
       [&] {
         // The asker still gives the SMITH path, but with a wrong number at the question the file
         // is not opened, so the title keeps the file that was already open.
         dialogs.QueuePromptAnswer("111 111 111");
         window->Commands().Open();
       },
       "Qelt 2002 - " + dir.File("SMITH.TAX")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(window->windowTitle().toStdString(), step.title);
  }
}

TEST_F(MainFormTest, TheKeysStayWithTheInterview) {
  Open();
  window->activateWindow();
  QCoreApplication::processEvents();
  const auto* tools = window->findChild<QToolBar*>(QStringLiteral("SpeedPanel"));
  for (const QToolButton* tool : tools->findChildren<QToolButton*>()) {
    // Toolbar buttons take no focus, so clicking one leaves the focus in the interview's frame.
    EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus) << tool->objectName().toStdString();
  }
  // However often Tab is pressed, the focus goes round the frame.
  for (int i = 0; i < 12; ++i) {
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << i;
    EXPECT_TRUE(window->Frame().isAncestorOf(focus)) << i << " " << focus->objectName().toStdString();
    // A key click with a null widget goes to whichever widget has the focus, as a real key press
    // would.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
  }
}

// The usual keys of the file commands, pressed while a screen's box has the
// focus, and the File menu that shows them.
TEST_F(MainFormTest, FileCommandKeysWorkFromTheInterview) {
  Behave("TQ03_03", [](test::TestScreen& s) {
    s.ShowCloseButton = true;  // where Close is, the file commands are
    s.AddControl(ControlKind::TaxEdit, "Edit1", 7, {});
  });
  Open();
  window->RevealFileAndToolButtons();
  std::vector<std::string> asked;
  // The asker records which kind of dialog was asked for and returns no name, as a cancel would,
  // so Save As and Open end without touching files.
  window->SetFileNameAsker([&](SaveBoxMode mode, const std::string&) {
    asked.push_back(mode == SaveBoxMode::Save ? "save" : "open");
    return std::optional<std::string>();
  });
  // The path is taken once from the return's current name. Each case removes the file first so the
  // Save case can show that it was written.
  const std::string path = ReturnFileName();
  struct Case {
    const char* what;
    const char* action;
    QKeySequence key;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"Ctrl+S saves to the return's own file", "Save", QKeySequence(Qt::CTRL | Qt::Key_S),
       [&] {
         // Save is shown by four things together: the file exists, no name was asked, the changed
         // flag is cleared, and field 7 holds this case's typed text, which shows the box was
         // stored before the save.
         return std::filesystem::exists(path) && asked.empty() && !ReturnChanged() &&
                GetFieldStr(7) == "Ctrl+S saves to the return's own file";
       }},
      {"Ctrl+Shift+S asks for a name", "SaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       [&] { return asked == std::vector<std::string>{"save"}; }},
      {"Ctrl+O asks for a file", "Open", QKeySequence(Qt::CTRL | Qt::Key_O),
       [&] { return asked == std::vector<std::string>{"open"}; }},
      {"Ctrl+P goes to the print selection", "Print", QKeySequence(Qt::CTRL | Qt::Key_P),
       [&] { return Interview().ScreenNumber() == 8103 && window->Frame().Screen(); }},
      {"Ctrl+Q quits, asking first", "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q),
       [&] {
         // The quit question is answered with Cancel, queued for this case only, so the window is
         // still there afterwards.
         return Messages() == std::vector<std::string>{"Do you wish to save your current Tax Return?"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    asked.clear();
    dialogs.ClearShown();
    if (std::string_view(c.action) == "Quit") dialogs.QueueAnswer(MessageAnswer::Cancel);
    Interview().currentSection = 5;
    Interview().currentScreen = 1;
    window->NavigationOf().ShowCurrentScreen();
    ASSERT_EQ(Interview().ScreenNumber(), 501);
    ASSERT_TRUE(window->Frame().Screen());
    // Each case types its own description into the box and marks the return changed, so every
    // command meets unsaved work.
    window->Frame().Screen()->Find("Edit1")->UserSetText(c.what);
    SetReturnChanged(true);
    QAction* action = window->FileMenuAction(c.action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), c.key) << "shown in the menu";
    EXPECT_TRUE(action->isEnabled());
    window->activateWindow();
    QCoreApplication::processEvents();
    QWidget* box = QApplication::focusWidget();
    ASSERT_TRUE(box && window->Frame().isAncestorOf(box));
    // The keys go to the focused box inside the frame, so each shortcut must work with a child of
    // the frame focused, not only the window.
    QTest::keySequence(box, c.key);
    EXPECT_TRUE(c.done());
  }
  EXPECT_TRUE(window->isVisible()) << "the question was cancelled";

  // Before a new return is named the file commands are not there.
  window->SetFileButtonsShown(false);
  // With the file buttons hidden, New, Open, Save, Save As and Print are disabled in the menu,
  // while Quit stays enabled.
  for (const char* name : {"New", "Open", "Save", "SaveAs", "Print"})
    EXPECT_FALSE(window->FileMenuAction(name)->isEnabled()) << name;
  EXPECT_TRUE(window->FileMenuAction("Quit")->isEnabled());
}

// The Edit menu follows File in the bar, with the keys of its commands
// (what they do to a box is the typing tests' part).
TEST_F(MainFormTest, TheHelpMenuComesLastWithTheGuide) {
  Open();
  const QList<QAction*> menus = window->menuBar()->actions();
  ASSERT_GE(menus.size(), 3);
  // Help must be the bar's last menu, with exactly these three entries in this order.
  ASSERT_EQ(menus.last()->text(), QStringLiteral("&Help"));
  ASSERT_NE(menus.last()->menu(), nullptr);
  QStringList shown;
  for (QAction* a : menus.last()->menu()->actions()) shown << a->text();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("&Contents"), QStringLiteral("&User's guide"),
                                QStringLiteral("&Messages of the checks")}));
}

TEST_F(MainFormTest, TheEditMenuFollowsFile) {
  Open();
  const QList<QAction*> menus = window->menuBar()->actions();
  ASSERT_GE(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
  ASSERT_EQ(menus[1]->text(), QStringLiteral("&Edit"));
  ASSERT_NE(menus[1]->menu(), nullptr);
  QStringList shown;
  for (QAction* a : menus[1]->menu()->actions())
    shown << a->text() + QLatin1Char(' ') + a->shortcut().toString(QKeySequence::PortableText);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Undo Ctrl+Z"), QStringLiteral("Redo Ctrl+Y"),
                                QStringLiteral("Cut Ctrl+X"), QStringLiteral("Copy Ctrl+C"),
                                QStringLiteral("Paste Ctrl+V")}));
}

TEST_F(MainFormTest, ClosingRemovesTheLodgmentFilesOfTheSitting) {
  // Both files are written into the test directory before the window opens, and a successful close
  // must remove them.
  test::WriteBytes(dir.File("QELT2002.VEL"), "x");
  test::WriteBytes(dir.File("Lodge.p7m"), "x");
  Open();
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(std::filesystem::exists(dir.File("QELT2002.VEL")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("Lodge.p7m")));
}

TEST_F(MainFormTest, CalculatorMissingIsSaidAndTheButtonComesBack) {
  Open();
  const QByteArray path = qgetenv("PATH");
  // PATH is pointed at the test directory so no calculator can be found. It is restored right
  // after the click, before any assertion can stop the test, so later tests see the usual PATH.
  qputenv("PATH", QByteArray::fromStdString(dir.Path()));
  window->Button("CalculBtn")->click();
  qputenv("PATH", path);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Can't find a calculator program..."});
  // After the failed start the button is enabled again, so the user can try once more.
  EXPECT_TRUE(window->Button("CalculBtn")->isEnabled());
}

TEST_F(MainFormTest, AboutWindowAndSplash) {
  // With false the form is the about box, which shows its OK button. With true it is the splash,
  // where OK is hidden and the panel has a frame.
  TAboutForm about(false);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Qelt 2002"));
  EXPECT_FALSE(about.OkButton()->isHidden());
  EXPECT_FALSE(about.findChild<QLabel*>(QStringLiteral("Picture"))->pixmap().isNull());
  TAboutForm splash(true);
  EXPECT_TRUE(splash.OkButton()->isHidden());
  EXPECT_NE(splash.findChild<QFrame*>(QStringLiteral("Panel"))->frameShape(), QFrame::NoFrame)
      << "the splash has an edge of its own";
  const QString memory = MemoryLine();
  EXPECT_TRUE(memory.startsWith(QStringLiteral("Total Physical Memory "))) << memory.toStdString();
  EXPECT_TRUE(memory.endsWith(QStringLiteral("k")));
  // The memory line must report a non-zero total in kilobytes.
  EXPECT_NE(memory, QStringLiteral("Total Physical Memory 0k"));
}

TEST_F(MainFormTest, TheSplashOfALaterStartIsItsKeptPictureAndLooksTheSame) {
  // Kept pictures go to a folder under the test directory. The folder is cleared at the end so no
  // other test finds a kept picture.
  SetPictureCacheFolder(QString::fromStdString(dir.Path()) + QStringLiteral("/pictures"));
  TAboutForm first(true);
  EXPECT_FALSE(first.ShownFromPicture()) << "nothing kept yet";
  first.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
  // KeepPicture runs only after the window is exposed, so there is a drawn image to keep.
  first.KeepPicture();
  TAboutForm later(true);
  EXPECT_TRUE(later.ShownFromPicture());
  EXPECT_TRUE(later.findChildren<QWidget*>().isEmpty()) << "no widgets to make";
  later.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
  EXPECT_EQ(later.size(), first.size());
  // Both grabs are converted to one format first, so the comparison is pixel by pixel and not of
  // how each image is stored.
  EXPECT_EQ(later.grab().toImage().convertToFormat(QImage::Format_RGB32),
            first.grab().toImage().convertToFormat(QImage::Format_RGB32));
  // The about box is always made of its widgets.
  TAboutForm about(false);
  EXPECT_FALSE(about.ShownFromPicture());
  SetPictureCacheFolder({});
}

// The user's guide lists the keys of the window's commands: each Ctrl key it
// names is a key of one of the window's actions.
TEST_F(MainFormTest, EveryCommandKeyTheGuideNamesIsTheWindows) {
  Open();
  // The guide is read from the help folder two levels above the test data directory.
  std::ifstream in(std::string(QELT_TEST_DATA) + "/../../help/guide.html");
  std::stringstream text;
  text << in.rdbuf();
  const std::string guide = text.str();
  const size_t table = guide.find("<th>Key</th>");
  ASSERT_NE(table, std::string::npos) << "the guide's table of keys is gone";
  // Only the text from the Key header to the end of that table is searched, so Ctrl keys named
  // elsewhere in the guide go unchecked.
  const std::string rows = guide.substr(table, guide.find("</table>", table) - table);
  std::set<std::string> bound;
  // Every action of the window that has a shortcut adds it to the set in portable text, such as
  // "Ctrl+Shift+S".
  for (const QAction* a : window->findChildren<QAction*>())
    if (!a->shortcut().isEmpty())
      bound.insert(a->shortcut().toString(QKeySequence::PortableText).toStdString());
  // The first cell of a row names the keys; a table's Ctrl+Tab, within a
  // row's words, is the interview's own.
  const std::regex key(R"(<tr><td>([^<]*)</td>)");
  // The pattern matches "Ctrl+", an optional "Shift+", then one capital letter at a word boundary.
  // In "Ctrl+Tab" the T is followed by "a", so it does not match and is not counted.
  const std::regex ctrl(R"(Ctrl\+(Shift\+)?[A-Z]\b)");
  size_t named = 0;
  for (auto r = std::sregex_iterator(rows.begin(), rows.end(), key); r != std::sregex_iterator(); ++r) {
    const std::string keys = (*r)[1];
    for (auto k = std::sregex_iterator(keys.begin(), keys.end(), ctrl); k != std::sregex_iterator(); ++k) {
      ++named;
      EXPECT_TRUE(bound.contains(k->str())) << k->str() << " is no key of the window";
    }
  }
  // At least 12 keys must be found, so a table the patterns no longer match fails instead of
  // passing with nothing checked.
  EXPECT_GE(named, 12u);
}
}  // namespace
}  // namespace qelt
