/*
 * Runs the interview navigation against fakes in place of a window. FakeFrame takes each screen
 * InterviewNavigation hands it and keeps it. It records the number in shown and a line in log,
 * copies the screen's button flags into visible, loads its controls and calls ChildFormShow, which
 * runs a TestScreen's hook if it has one. RecordingHooks stands in for the main window and logs
 * window changes. NavigationTest::SetUp first resets the shared interview and navigation state,
 * then registers the screens, and builds the navigation last. TearDown undoes each step in the
 * reverse order.
 */
#pragma once
// The interview without a window: a frame that records what it was asked to
// show, every catalogue class registered as a plain test screen, and hooks
// for the screens a test gives its own behaviour. Starts from a clean return
// (one that passes validation and audit) in a directory of its own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "check/CheckFixture.h"
#include "interview/LibraryScreens.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "platform/ScriptedPlatform.h"
#include "store/ReturnFile.h"
#include "support/TempDir.h"

namespace qelt::test {

// A screen whose show handler a test supplies.
class TestScreen : public TChildForm {
 public:
  using Hook = std::function<void(TestScreen&)>;
  TestScreen(std::string className, Hook onShow)
      : TChildForm(std::move(className)), onShow_(std::move(onShow)) {
    // Both navigation buttons start visible on every test screen; a hook may change them before
    // the frame reads them.
    ShowNextButton = ShowPrevButton = true;
    Caption = ClassName();
  }
  void ChildFormShow() override {
    // With no hook, showing does nothing, so the screen acts as a plain pass-through page.
    if (onShow_) onShow_(*this);
  }

 private:
  Hook onShow_;
};

class FakeFrame : public InterviewFrame {
 public:
  // Owns the screen now shown; each ShowScreen replaces it and destroys the previous one.
  std::unique_ptr<TChildForm> screen;
  ScreenPosition position;
  std::vector<int> shown;  // numbers, in the order shown
  // Gets "show N" lines, with " next-off" when Next was not enabled at that moment, and "remark"
  // lines.
  std::vector<std::string> log;
  std::map<FrameButton, bool> visible;
  std::map<FrameButton, bool> enabled;

  void ShowScreen(std::unique_ptr<TChildForm> s, const ScreenPosition& p) override {
    screen = std::move(s);
    position = p;
    shown.push_back(p.number);
    // Visibility is copied from the new screen's flags on every show, overriding earlier
    // SetButtonVisible calls.
    visible[FrameButton::Next] = screen->ShowNextButton;
    visible[FrameButton::Prev] = screen->ShowPrevButton;
    visible[FrameButton::Yes] = screen->ShowYesButton;
    visible[FrameButton::No] = screen->ShowNoButton;
    // Reads Next's state before the screen loads; operator[] inserts false for a button never set,
    // so one never enabled logs as off, e.g. "show 502 next-off".
    log.push_back("show " + std::to_string(p.number) + (enabled[FrameButton::Next] ? "" : " next-off"));
    // Controls are loaded before the show handler runs, so a hook runs against the screen's loaded
    // controls.
    LoadScreenControls(*screen);
    screen->ChildFormShow();
  }
  void DiscardScreen() override { screen.reset(); }
  TChildForm* Screen() const override { return screen.get(); }
  void HideWorksheetPanel() override {}
  void RemarkNavigator() override { log.push_back("remark"); }
  void SetButtonVisible(FrameButton b, bool v) override { visible[b] = v; }
  void SetButtonEnabled(FrameButton b, bool e) override { enabled[b] = e; }
  bool ButtonVisible(FrameButton b) const override {
    auto it = visible.find(b);
    // A button never set counts as hidden.
    return it != visible.end() && it->second;
  }
  std::string ShownClass() const { return screen ? screen->ClassName() : std::string("none"); }
};

class RecordingHooks : public MainWindowHooks {
 public:
  std::vector<std::string> log;
  bool windowsVisible = true;
  bool MainWindowVisible() const override { return windowsVisible; }
  void SetFileCommandsEnabled(bool) override {}
  void SetInterviewButton(InterviewButton) override {}
  void SetAdditionalInfoVisible(bool v) override { additionalInfo = v; }
  void SetWindowsVisible(bool v) override {
    windowsVisible = v;
    log.push_back(v ? "windows shown" : "windows hidden");
  }
  // A fixed placement, so tests see the same window geometry every time.
  WindowPlacement Placement() const override { return {10, 20, 800, 600, false, false}; }
  void ApplyLibraryWindowState(const LibraryWindowState& s) override {
    log.push_back("window state " + std::to_string(s.left) + " " + std::to_string(s.zoom));
  }
  bool additionalInfo = false;
};

class NavigationTest : public CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    previousDir_ = CurrentDirectory();
    // Return files are looked up in the temporary directory; TearDown restores the old directory.
    SetCurrentDirectory(dir.Path());
    // The position and navigation state are shared between tests, so each test starts from
    // defaults.
    Interview() = InterviewPosition{};
    Navigation() = NavigationState{};
    for (const CatalogueEntry& e : ScreenCatalogueEntries()) Behave(e.className);
    // An empty alternative name is skipped.
    for (const CatalogueEntry& e : ScreenCatalogueEntries())
      if (*e.alternative) Behave(e.alternative);
    RegisterLibraryScreens();
    FillCleanReturn();
    SetReturnFileName(dir.File("TEST.TAX"));
    // Created last, once screens, the clean return and the file name are in place.
    nav = std::make_unique<InterviewNavigation>(frame, &hooks);
  }
  void TearDown() override {
    // The navigation goes first, before the frame drops its screen and the screens are
    // unregistered.
    nav.reset();
    frame.DiscardScreen();
    for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
    SetTotalsRecalculation(nullptr);
    SetFtbDataCheck(nullptr);
    SetCurrentLibraries(nullptr);
    SetReturnFileName("");
    SetCurrentDirectory(previousDir_);
    CheckTest::TearDown();
  }

  // Registers (or replaces) a class as a test screen with a show handler.
  static void Behave(const std::string& className, TestScreen::Hook onShow = nullptr) {
    // The factory captures name and hook by value, so every show builds a fresh screen running the
    // same hook.
    RegisterScreen(className,
                   [className, onShow] { return std::make_unique<TestScreen>(className, onShow); });
  }
  // Jumps straight to a number as if the screen had been shown from there.
  void ShowAt(int number) {
    // Splits a number into section and screen, e.g. 2201 gives section 22, screen 1; this form
    // reaches only screens 0 to 99.
    Interview().currentSection = number / 100;
    Interview().currentScreen = number % 100;
    nav->ShowCurrentScreen();
  }
  static int Position() { return Interview().ScreenNumber(); }
  static const std::vector<int>& History() { return Interview().screenHistory; }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs.Shown()) out.push_back(m.text);
    return out;
  }

  TempDir dir;
  ScopedScriptedPlatform platform;
  FakeFrame frame;
  RecordingHooks hooks;
  std::unique_ptr<InterviewNavigation> nav;

 private:
  std::filesystem::path previousDir_;
};

}  // namespace qelt::test
