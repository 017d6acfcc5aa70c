// The navigation behind the real frame window: its buttons and navigator
// reach the navigation, and a resize shows the same screen again without
// asking whether it may be left.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "NavigationFixture.h"
#include "interview/TFrameWnd.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

// Drives a real TFrameWnd instead of the fixture's own navigation; the window is shown at 800 by
// 560 before any test step runs.
class FrameNavigationTest : public test::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    // Dropping the fixture's navigation leaves the one made here as the only one driving screens.
    nav.reset();
    test::TestApplication();
    window = std::make_unique<TFrameWnd>();
    navigation = std::make_unique<InterviewNavigation>(*window, &hooks);
    window->SetController(navigation.get());
    window->resize(800, 560);
    window->show();
    // processEvents runs the show and resize events, and DeliverPosted then runs what the scripted
    // platform was asked to post.
    QCoreApplication::processEvents();
    platform.DeliverPosted();
  }
  void TearDown() override {
    // The controller is cleared before the navigation is destroyed, so the window never calls a
    // freed navigation.
    window->SetController(nullptr);
    navigation.reset();
    window.reset();
    NavigationTest::TearDown();
  }
  void Click(const char* name) { window->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
  QString Shown() const { return window->findChild<QLabel*>(QStringLiteral("Label1"))->text(); }

  std::unique_ptr<TFrameWnd> window;
  std::unique_ptr<InterviewNavigation> navigation;
};

// TQ03_01 counts each leave check and refuses while refuse is set. The resize re-shows 502 without
// asking; Next and the navigator each ask once and stay on 502 while refused. Once allowed, the
// navigator reaches 101 and Prev returns to 502.
TEST_F(FrameNavigationTest, ButtonsNavigatorAndResize) {
  int asked = 0;
  bool refuse = false;
  Behave("TQ03_01", [&](test::TestScreen&) {
    SetLeaveCheck([&](std::uint8_t&) {
      ++asked;
      if (refuse) RefuseLeave();
    });
  });
  Interview().currentSection = 5;
  Interview().currentScreen = 1;
  navigation->ShowCurrentScreen();
  Click("BtnNext");
  EXPECT_EQ(Shown(), QStringLiteral("502"));
  EXPECT_TRUE(window->ButtonEnabled(FrameButton::Next));

  refuse = true;
  window->resize(1200, 900);
  QCoreApplication::processEvents();
  platform.DeliverPosted();
  EXPECT_EQ(Shown(), QStringLiteral("502"));
  EXPECT_EQ(asked, 0) << "a re-show at a new scale does not ask";

  Click("BtnNext");
  EXPECT_EQ(Shown(), QStringLiteral("502"));
  EXPECT_EQ(asked, 1);
  QTreeWidget* tree = window->NavigatorItem(0)->treeWidget();
  emit tree->itemClicked(window->NavigatorItem(3), 0);  // "Getting started"
  EXPECT_EQ(Shown(), QStringLiteral("502"));
  EXPECT_EQ(asked, 2);

  refuse = false;
  emit tree->itemClicked(window->NavigatorItem(3), 0);
  EXPECT_EQ(Shown(), QStringLiteral("101"));
  Click("BtnPrev");
  EXPECT_EQ(Shown(), QStringLiteral("502"));
}

}  // namespace
}  // namespace qelt
