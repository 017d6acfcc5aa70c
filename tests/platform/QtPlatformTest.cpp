/*
 * Exercises the Qt-backed dialogs, platform and help window in a real QApplication. Modal dialogs
 * are checked through WhenModal, which queues the inspection so that it runs inside the dialog's
 * own event loop and closes the dialog itself. The platform tests cover deferred posts, timers
 * stopped from their own tick, and a nested busy cursor restored when the platform is destroyed.
 * The help tests cover topic and named pages, screen links, keeping focus, placement beside the
 * main window with a remembered position, and the program still ending when its window closes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/HelpWindow.h"
#include "platform/QtDialogs.h"
#include "platform/QtPlatform.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

// Runs `inspect` on the modal dialog as soon as it is up; the dialog must be
// closed by `inspect`.
void WhenModal(std::function<void(QWidget*)> inspect) {
  // A zero-delay single shot only runs once control is back in an event loop, which here is the
  // modal dialog's own loop. An ASSERT failing inside the lambda returns only from the lambda.
  QTimer::singleShot(0, [inspect] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    inspect(modal);
  });
}

class QtPlatformTest : public ::testing::Test {
 protected:
  // Every fixture test gets the shared test application before it makes any widget.
  void SetUp() override { test::TestApplication(); }
};

TEST_F(QtPlatformTest, MessageBoxShowsPlainTextWithItsButtonsAndDefault) {
  QtDialogs dialogs;
  QString text;
  // Each value starts as something the check does not expect, so an inspection that never ran
  // fails the checks instead of passing.
  Qt::TextFormat format = Qt::RichText;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString caption;
  WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->text();
    format = box->textFormat();
    buttons = box->standardButtons();
    defaultButton = box->standardButton(box->defaultButton());
    icon = box->icon();
    caption = box->windowTitle();
    box->button(QMessageBox::Yes)->click();
  });
  // The text holds markup and a carriage return. The checks below show that the markup is shown
  // literally as plain text and that the \r becomes \n. The Confirmation icon maps to Question,
  // and the default answer No becomes the default button.
  const MessageAnswer answer =
      dialogs.ShowMessage({"Confirm", "Delete <b>this</b>?\rSecond line", MessageIcon::Confirmation,
                           MessageButtons::YesNoCancel, MessageAnswer::No});
  // The inspection clicked Yes, so the answer is Yes although the default is No.
  EXPECT_EQ(answer, MessageAnswer::Yes);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(text, QStringLiteral("Delete <b>this</b>?\nSecond line"));
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(defaultButton, QMessageBox::No);
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(caption, QStringLiteral("Confirm"));
}

TEST_F(QtPlatformTest, EscapeOnAYesNoBoxAnswersNo) {
  QtDialogs dialogs;
  // The escape button of a Yes/No box gives No, even when the default answer is Yes.
  WhenModal([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->escapeButton()->click(); });
  EXPECT_EQ(dialogs.ShowMessage(
                {"Warning", "Sure?", MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::Yes}),
            MessageAnswer::No);
}

TEST_F(QtPlatformTest, PromptReturnsTypedTextOrNothingOnCancel) {
  QtDialogs dialogs;
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Enter the tax file number for this file:"));
    EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Normal);
    // The typed text comes back exactly as typed, spaces included.
    dialog->setTextValue(QStringLiteral("123 456 782"));
    dialog->accept();
  });
  EXPECT_EQ(dialogs.PromptText({"Tax File Number", "Enter the tax file number for this file:", "", false}),
            std::optional<std::string>("123 456 782"));

  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QInputDialog*>(modal);
    EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Password);
    dialog->reject();
  });
  // The last field set to true asks for password echo, and rejecting the dialog gives nullopt.
  EXPECT_EQ(dialogs.PromptText({"Password", "Password:", "", true}), std::nullopt);
}

TEST_F(QtPlatformTest, PostedCallRunsOnlyOnceTheEventLoopIsBack) {
  QtPlatform platform;
  int ran = 0;
  platform.Post([&] { ++ran; });
  // Post defers the call until events are processed. The second processEvents shows that it ran
  // only once.
  EXPECT_EQ(ran, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(ran, 1);
}

TEST_F(QtPlatformTest, TimerTicksUntilStoppedFromItsOwnTick) {
  QtPlatform platform;
  QEventLoop loop;
  int ticks = 0;
  int id = 0;
  // With an interval of 0 the timer ticks on each pass of the loop. The third tick stops it and
  // quits the loop, and the processEvents after exec would expose any further tick.
  id = platform.StartTimer(0, [&] {
    if (++ticks == 3) {
      platform.StopTimer(id);
      loop.quit();
    }
  });
  loop.exec();
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 3);
}

TEST_F(QtPlatformTest, BusyCursorIsRestoredEvenWhenLeftNested) {
  {
    QtPlatform platform;
    platform.BeginBusy();
    platform.BeginBusy();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Two begins and one end leave the depth at 1, so the wait cursor stays until the platform is
    // destroyed at the end of this block.
    platform.EndBusy();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtPlatformTest, HelpShowsTopicPagesAndContents) {
  QtPlatform platform;
  platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  // Topic 8 shows its page. Topic 0 shows the contents. An unknown topic shows a page naming the
  // missing topic rather than failing.
  platform.ShowHelp(8);
  ASSERT_NE(platform.Help(), nullptr);
  EXPECT_EQ(platform.Help()->ShownTopic(), 8);
  EXPECT_TRUE(platform.Help()->PageText().contains(QStringLiteral("Messages")));
  platform.ShowHelp(0);
  EXPECT_TRUE(platform.Help()->PageText().contains(QStringLiteral("Qelt 2002 Help")));
  platform.ShowHelp(98765);
  EXPECT_TRUE(platform.Help()->PageText().contains(QStringLiteral("no help page for topic 98765")));
}

// A help page's link to a screen moves the interview there and leaves the
// page as it was; links between pages stay in the help.
TEST_F(QtPlatformTest, HelpLinksToScreensGoThroughTheOpener) {
  QtPlatform platform;
  platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  std::vector<int> opened;
  platform.SetScreenOpener([&opened](int number) { opened.push_back(number); });
  platform.ShowHelp(8);
  ASSERT_NE(platform.Help(), nullptr);
  const QString page = platform.Help()->PageText();
  // A "screen:" link calls the opener with its number and leaves the page unchanged. A link with
  // no number calls nothing, and any other link navigates within the help.
  platform.Help()->FollowLink(QStringLiteral("screen:201"));
  EXPECT_EQ(opened, std::vector<int>{201});
  EXPECT_EQ(platform.Help()->PageText(), page);
  platform.Help()->FollowLink(QStringLiteral("screen:nothing"));
  EXPECT_EQ(opened, std::vector<int>{201}) << "a link that names no screen goes nowhere";
  platform.Help()->FollowLink(QStringLiteral("contents.html"));
  EXPECT_TRUE(platform.Help()->PageText().contains(QStringLiteral("Qelt 2002 Help")));
  // Set after the window was made, the opener still reaches it; cleared, a link does nothing.
  platform.SetScreenOpener(nullptr);
  platform.Help()->FollowLink(QStringLiteral("screen:8201"));
  EXPECT_EQ(opened, std::vector<int>{201});
}

TEST_F(QtPlatformTest, HelpPagesOpenByName) {
  QtPlatform platform;
  platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  platform.ShowHelpPage(QStringLiteral("guide.html"));
  ASSERT_NE(platform.Help(), nullptr);
  EXPECT_TRUE(platform.Help()->PageText().contains(QStringLiteral("User's guide")));
  platform.ShowHelpPage(QStringLiteral("no-such-page.html"));
  EXPECT_TRUE(platform.Help()->PageText().contains(QStringLiteral("Qelt 2002 Help")))
      << "the contents instead";
}

// Help opened from the interview (More, F1, a screen that opens a topic)
// must not take the keys the user is typing with.
TEST_F(QtPlatformTest, HelpOpensBesideTheWindowThatHasTheKeys) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), edit);

  QtPlatform platform;
  platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  // Each check comes after processEvents, so any activation the help window caused would already
  // have happened.
  for (int topic : {8, 156}) {
    platform.ShowHelp(topic);
    QCoreApplication::processEvents();
    ASSERT_NE(platform.Help(), nullptr);
    EXPECT_TRUE(platform.Help()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &window) << topic;
    EXPECT_EQ(QApplication::focusWidget(), edit) << topic;
  }
  // Keys sent to a null widget go to whichever widget has the focus, so text arriving in edit
  // proves the help never took the keys.
  QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("abc"));
  EXPECT_EQ(edit->text(), QStringLiteral("abc"));
}

// Giving the keys back brings the user's window to the front under some
// window managers: the help is brought forward again once that is done, or
// the page just asked for would open hidden behind the screen it explains.
TEST_F(QtPlatformTest, HelpComesForwardAgainAfterTheKeysGoBack) {
  QWidget window;
  window.show();
  window.activateWindow();
  QCoreApplication::processEvents();
  QtPlatform platform;
  platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  platform.ShowHelp(8);
  // Counts z-order changes on the help window. The filter returns false so that every event still
  // reaches the window.
  struct Raises : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange) ++count;
      return false;
    }
  } raises;
  platform.Help()->installEventFilter(&raises);
  // Waits up to 2000 ms for at least one raise of the help window, after which the main window
  // must still be the active one.
  EXPECT_TRUE(QTest::qWaitFor([&] { return raises.count > 0; }, 2000));
  EXPECT_EQ(QApplication::activeWindow(), &window);
}

// Closing the program's window ends the program even while help is open: the
// help window alone must not keep it running with nothing to return to.
TEST_F(QtPlatformTest, AnOpenHelpWindowDoesNotKeepTheProgramRunning) {
  QWidget window;
  window.show();
  QtPlatform platform;
  platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  platform.ShowHelp(8);
  ASSERT_TRUE(platform.Help()->isVisible());
  // Closing the only other window should make exec return 0. The 5000 ms timer exits with 7, so a
  // 7 means the help window kept the program running.
  QTimer::singleShot(0, &window, &QWidget::close);
  // Only a program left running reaches this one.
  QTimer stillRunning;
  stillRunning.setSingleShot(true);
  QObject::connect(&stillRunning, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
  stillRunning.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
}

// Help opens beside the program's window, never over its buttons.
TEST(HelpPlace, BesideTheProgramOnTheSideWithRoom) {
  const QRect screen(0, 0, 1280, 1000);
  const QSize wanted(560, 480);
  struct Case {
    const char* what;
    QRect main;
    QRect expected;
  };
  // The expected rectangles trace PlaceBeside. With main at x 600, width 680, nothing is left on
  // the right of the 1280-wide screen, and 600 is left on the left, so help goes to 600 - 560 =
  // 40. With main ending at 880, only 400 is left on the right, so the width shrinks to 400. With
  // main at y 700, the 480-high help is moved up to 1000 - 480 = 520. With neither side wide
  // enough, help sits against the screen's right edge at 1280 - 560 = 720, and over a 500-high
  // window it is cut to 440.
  const Case cases[] = {
      {"room on the right", {0, 0, 700, 600}, {700, 0, 560, 480}},
      {"room on the left", {600, 100, 680, 600}, {40, 100, 560, 480}},
      {"less room than it wants", {0, 0, 880, 600}, {880, 0, 400, 480}},
      {"low on the screen: kept on it", {0, 700, 600, 300}, {600, 520, 560, 480}},
      {"no room either side", {300, 0, 700, 600}, {720, 0, 560, 480}},
      {"no room, window short: ends above its buttons", {0, 0, 1280, 500}, {720, 0, 560, 440}},
  };
  // PlaceBeside is static and depends only on the three rectangles, so it needs no window or
  // application.
  for (const Case& c : cases)
    EXPECT_EQ(HelpWindow::PlaceBeside(c.main, screen, wanted), c.expected) << c.what;
}

TEST_F(QtPlatformTest, HelpOpensBesideTheWindowThenWhereItWasLastPut) {
  QWidget window;
  window.setGeometry(10, 10, 300, 300);
  window.show();
  window.activateWindow();
  QCoreApplication::processEvents();
  {
    QtPlatform platform;
    platform.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
    platform.ShowHelp(8);
    HelpWindow* help = platform.Help();
    ASSERT_NE(help, nullptr);
    // The window covers 10 to 310, which leaves room on its right, so help must open there without
    // overlapping the window's frame.
    EXPECT_FALSE(help->frameGeometry().intersects(window.frameGeometry()))
        << "at " << help->x() << "," << help->y();
    EXPECT_GE(help->x(), window.frameGeometry().right()) << "on the side with room";

    // Put elsewhere by the taxpayer, it opens there again, in this run and the next.
    QTest::qWait(700);
    help->move(30, 40);
    help->hide();
    platform.ShowHelp(8);
    // Hidden and shown again, the help keeps the position it was moved to.
    EXPECT_EQ(help->pos(), QPoint(30, 40));
  }
  QtPlatform later;
  later.SetHelpDirectory(QStringLiteral(QELT_HELP_DIR));
  later.ShowHelp(8);
  // A new platform made after the first is destroyed still opens the help at the moved position,
  // so the position is kept in settings.
  EXPECT_EQ(later.Help()->pos(), QPoint(30, 40));
  // Removing the "help" group from settings keeps this run's position from reaching later runs.
  QSettings(QStringLiteral("Qelt"), QStringLiteral("Qelt 2002")).remove(QStringLiteral("help"));
}

class RefusingEdit : public QLineEdit, public LeaveCheckedControl {
 public:
  // The edit may be left only while it is empty.
  bool MayLeaveControl() override { return text().isEmpty(); }
};

TEST_F(QtPlatformTest, FocusedControlIsAskedWhetherItMayBeLeft) {
  QWidget window;
  auto* edit = new RefusingEdit;
  edit->setParent(&window);
  auto* plain = new QLineEdit(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  QCoreApplication::processEvents();
  // FocusedControlMayBeLeft asks the window's focused control. The empty edit allows leaving, the
  // edit holding "12x" refuses, and a plain QLineEdit that does not implement the check allows it.
  EXPECT_TRUE(FocusedControlMayBeLeft(&window));
  edit->setText(QStringLiteral("12x"));
  EXPECT_FALSE(FocusedControlMayBeLeft(&window));
  plain->setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(FocusedControlMayBeLeft(&window));
}

}  // namespace
}  // namespace qelt
