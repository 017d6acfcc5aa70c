#pragma once
// The real main window over every registered screen (offscreen, scripted
// platform and dialogs), a new return named in a scratch folder: shared by
// the tests that drive the interview through its widgets.

#include <QApplication>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/TMainForm.h"
#include "calc/DerivedTotals.h"
#include "interview/BoundControls.h"
#include "interview/LibraryScreens.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TFrameWnd.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "store/ReturnFile.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt::test {

// A screen the interview can always go to and leave: the income section's own.
constexpr int kElsewhere = 401;

class MainWindowTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    TestApplication();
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

  TFrameWnd& MainFrame() const { return window->Frame(); }
  int ShownNumber() const { return Interview().ScreenNumber(); }
  // Delivers what the program posted.
  void DeliverAll() {
    platform.DeliverPosted();
    QCoreApplication::processEvents();
    platform.DeliverPosted();
  }
  std::string MessageBoxes() const {
    std::string all;
    for (const auto& box : dialogs.Shown()) all += "\n  [" + box.text + "]";
    return all;
  }
  void Navigate(int number) {
    window->NavigationOf().NavigatorClicked(number);
    DeliverAll();
  }
  // A new return with a tax file number, named, at the given screen, with
  // `kElsewhere` before it in the history.
  void StartAt(int number) {
    MainFrame().DiscardScreen();
    Navigation() = NavigationState{};
    StartNewReturn();
    SetFieldStr(1, kReturnTfn);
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

  // The return's tax file number, which Open asks for.
  static constexpr const char* kReturnTfn = "123456782";

  TempDir dir;
  ScopedScriptedPlatform platform;
  std::unique_ptr<TMainForm> window;

 private:
  std::string path_;
  std::filesystem::path previousDir_;
};

}  // namespace qelt::test
