// The main window around the commands: its buttons and hints, the minute
// timer that drives the timed save, and closing while a locked screen shows.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "app/TAboutForm.h"
#include "app/TFormView.h"
#include "app/TMainForm.h"
#include "interview/NavigationFixture.h"
#include "interview/TFrameWnd.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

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
    window->show();
    window->Start();
  }
  std::unique_ptr<TMainForm> window;
};

TEST_F(MainFormTest, ButtonsStartHiddenBesideHelpAndAbout) {
  Interview().currentSection = 0;
  Interview().currentScreen = 0;
  Open();
  for (const char* name :
       {"NewBtn", "OpenBtn", "SaveBtn", "InterviewBtn", "CalculBtn", "NotesBtn", "Infobtn"})
    EXPECT_FALSE(window->ButtonShown(name)) << name;
  EXPECT_TRUE(window->ButtonShown("HelpBtn"));
  EXPECT_TRUE(window->ButtonShown("AboutBtn"));
  EXPECT_EQ(window->Button("OpenBtn")->toolTip(), QStringLiteral("Open an existing tax return"));
  EXPECT_EQ(window->Button("SaveBtn")->toolTip(), QStringLiteral("Save your tax return"));
  EXPECT_EQ(window->Button("Infobtn")->text(), QStringLiteral("Additional Information"));
  // Past the first screens the file commands appear.
  Interview().currentSection = 5;
  Interview().currentScreen = 1;
  window->NavigationOf().ShowCurrentScreen();
  EXPECT_TRUE(window->ButtonShown("SaveBtn"));
  EXPECT_FALSE(window->ButtonShown("Infobtn"));
}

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
  Behave("TQ03_03", [](test::TestScreen& s) { s.Locked = true; });
  Open();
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
  EXPECT_FALSE(window->Frame().Screen());
  EXPECT_EQ(GetFieldStr(7), "Brown");
  EXPECT_EQ(window->Button("InterviewBtn")->text(), QStringLiteral("Return to Interview"));
  window->ToggleView();
  EXPECT_FALSE(window->FormViewShown());
  ASSERT_TRUE(window->Frame().Screen());
  EXPECT_EQ(window->Frame().Screen()->ClassName(), "TQ03_03");
}

TEST_F(MainFormTest, ClosingRemovesTheLodgmentFilesOfTheSitting) {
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
  qputenv("PATH", QByteArray::fromStdString(dir.Path()));
  window->Button("CalculBtn")->click();
  qputenv("PATH", path);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Can't find a calculator program..."});
  EXPECT_TRUE(window->Button("CalculBtn")->isEnabled());
}

TEST_F(MainFormTest, AboutWindowAndSplash) {
  TAboutForm about(false);
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Qelt 2002"));
  EXPECT_FALSE(about.OkButton()->isHidden());
  TAboutForm splash(true);
  EXPECT_TRUE(splash.OkButton()->isHidden());
  const QString memory = MemoryLine();
  EXPECT_TRUE(memory.startsWith(QStringLiteral("Total Physical Memory "))) << memory.toStdString();
  EXPECT_TRUE(memory.endsWith(QStringLiteral("k")));
  EXPECT_NE(memory, QStringLiteral("Total Physical Memory 0k"));
}

}  // namespace
}  // namespace qelt
