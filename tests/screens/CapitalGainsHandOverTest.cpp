// Item 17 handed to the capital gains calculator (the stand-in library
// built beside the program) and taken back: the calculator's amounts come
// back in the return and the interview goes on after the item, or, when the
// user goes back out of the calculator, on the options screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "interview/QtExternalLibraries.h"
#include "screens/ScreenWalk.h"
#include "store/ReturnFile.h"
#include "support/QtApp.h"

namespace qelt::test {
namespace {

class CapitalGainsHandOver : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    TestApplication();
    SetFieldStr(1, "123456782");
    SetFieldStr(7, "Smith");
    ASSERT_TRUE(SaveReturnFile(ReturnFileName()).ok);
    libraries_ = std::make_unique<QtExternalLibraries>(QString::fromLatin1(QELT_MODULE_DIR));
    SetCurrentLibraries(libraries_.get());
  }
  void TearDown() override {
    SetCurrentLibraries(nullptr);
    libraries_.reset();
    ScreenWalk::TearDown();
  }
  static QWidget* Calculator() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("ModuleFrame") && w->isVisible()) return w;
    return nullptr;
  }
  // From the options screen into the calculator.
  QWidget* OpenCalculator() {
    Start(2201);
    Click(Named("Option3"));  // the calculator
    Next();
    EXPECT_EQ(At(), 2204);
    EXPECT_EQ(Shown().ClassName(), "TQCGT_01") << "the options stay behind the calculator";
    EXPECT_FALSE(hooks.windowsVisible);
    return Calculator();
  }

 private:
  std::unique_ptr<QtExternalLibraries> libraries_;
};

TEST_F(CapitalGainsHandOver, TheCalculatorsAmountsComeBackAndTheInterviewGoesOnAfterTheItem) {
  QWidget* calculator = OpenCalculator();
  ASSERT_NE(calculator, nullptr);
  // Through the calculator's screens; the last one's Next hands the return back.
  for (int press = 0; press < 30 && calculator->isVisible(); ++press)
    calculator->findChild<QPushButton*>(QStringLiteral("BtnNext"))->click();
  platform.DeliverPosted();

  EXPECT_TRUE(hooks.windowsVisible);
  EXPECT_TRUE(TakeMessages().empty()) << "the options screen lets the interview go on";
  EXPECT_EQ(At(), 2501);
  EXPECT_EQ(GetFieldVal(1071), 3.0L);
}

TEST_F(CapitalGainsHandOver, BackOutOfTheCalculatorLeavesTheUserOnTheOptions) {
  QWidget* calculator = OpenCalculator();
  ASSERT_NE(calculator, nullptr);
  calculator->findChild<QPushButton*>(QStringLiteral("BtnPrev"))->click();
  platform.DeliverPosted();
  EXPECT_TRUE(hooks.windowsVisible);
  EXPECT_EQ(Shown().ClassName(), "TQCGT_01");
  // Another way through the item from here.
  Click(Named("Option2"));
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 2323);
}

}  // namespace
}  // namespace qelt::test
