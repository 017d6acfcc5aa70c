#include "interview/Navigation.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "calc/DerivedTotals.h"
#include "check/Audit.h"
#include "check/FormatChecks.h"
#include "check/MessageReasons.h"
#include "check/Validation.h"
#include "ftb/FtbData.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "store/ChangeJournal.h"
#include "store/FieldStore.h"
#include "store/FileLookup.h"
#include "store/Predicates.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr std::array<int, 10> kSkippedSections = {3, 10, 14, 19, 21, 24, 29, 32, 43, 57};
constexpr std::array<int, 5> kPrevCheckedScreens = {7701, 2201, 5503, 6319, 7507};
constexpr int kPasswordScreen = 8205;
constexpr int kTestReturnTag = 870;
constexpr int kPrevBarredTag = 1281;

// The worksheet the screen on display is left on, against its history entry;
// notes of entries the history no longer holds go.
void NoteHistorySheet(InterviewPosition& pos, int shownNumber) {
  const auto& history = pos.screenHistory;
  auto& notes = pos.historySheets;
  std::erase_if(notes, [&](const InterviewPosition::SheetNote& n) {
    return n.place >= history.size() || history[n.place] != n.screen;
  });
  if (history.empty() || history.back() != shownNumber) return;
  const std::size_t place = history.size() - 1;
  std::erase_if(notes, [&](const InterviewPosition::SheetNote& n) { return n.place == place; });
  notes.push_back({place, shownNumber, WorksheetKind(), WorksheetNumber()});
}

std::function<void()>& TotalsHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void()>& FtbCheckHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void(int)>& PartLeftHook() {
  static std::function<void(int)> hook;
  return hook;
}

// The frame of the navigation that lives, for the screens' button requests.
MainWindowHooks*& LiveHooks() {
  static MainWindowHooks* hooks = nullptr;
  return hooks;
}

InterviewFrame*& LiveFrame() {
  static InterviewFrame* frame = nullptr;
  return frame;
}

InterviewNavigation*& LiveNavigation() {
  static InterviewNavigation* navigation = nullptr;
  return navigation;
}

}  // namespace

int SectionScreenCount(int section) {
  return section >= 0 && section < kSectionCount ? kSectionScreenCounts[static_cast<size_t>(section)] : 0;
}

bool SkippedSection(int section) {
  return std::find(kSkippedSections.begin(), kSkippedSections.end(), section) != kSkippedSections.end();
}

NavigationState& Navigation() {
  static NavigationState state;
  return state;
}

void SetNextHandler(NextHandler handler) { Navigation().nextHandler = std::move(handler); }
void SetLeaveCheck(LeaveCheck check) { Navigation().leaveCheck = std::move(check); }
void RefuseLeave() { Navigation().mayLeave = false; }
bool GoingBack() { return Navigation().goingBack; }
int ScreenNumber() { return Navigation().screenNumber; }

int PrevBarredScreen() {
  const std::string text = GetFieldStr(kPrevBarredTag);
  if (text.empty()) return -1;
  const long double n = TextToNumber(text, -1.0L);
  return std::isfinite(n) && std::fabs(n) < 1e6L ? static_cast<int>(n) : -1;
}

void SetFrameButtonEnabled(FrameButton button, bool enabled) {
  if (InterviewFrame* frame = LiveFrame()) frame->SetButtonEnabled(button, enabled);
}

void ShowAdditionalInfoButton() {
  if (MainWindowHooks* hooks = LiveHooks()) hooks->SetAdditionalInfoVisible(true);
}

bool PrevChecksLeave(int screenNumber) {
  return std::find(kPrevCheckedScreens.begin(), kPrevCheckedScreens.end(), screenNumber) !=
         kPrevCheckedScreens.end();
}

void SetTotalsRecalculation(std::function<void()> recalculate) { TotalsHook() = std::move(recalculate); }
void SetFtbDataCheck(std::function<void()> check) { FtbCheckHook() = std::move(check); }
void SetPartLeftHandler(std::function<void(int)> handler) { PartLeftHook() = std::move(handler); }

bool LibraryRunning() { return LiveNavigation() && LiveNavigation()->LibraryActive(); }

void EndHistoryAtLibraryQuestion(LibraryKind kind) {
  auto& history = Interview().screenHistory;
  const int question = LibraryQuestionScreen(kind);
  while (!history.empty() && history.back() > question &&
         (history.back() / 100 == question / 100 || InLibraryRange(kind, history.back())))
    history.pop_back();
  if (history.empty() || history.back() != question) history.push_back(question);
}

bool OpenBackupInstead(const std::string& path, ReturnFileResult& opened) {
  const std::string backup = ReturnCompanionName(path, "BAK");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(backup, ec)) return false;
  if (CurrentDialogs().ShowMessage(
          {"Qelt 2002", opened.message + "\r\rOpen the previous version, " + backup + ", instead?",
           MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::Yes}) != MessageAnswer::Yes) {
    opened.message.clear();
    return false;
  }
  opened = OpenReturnFile(backup);
  return opened.ok;
}

void RecalculateAllTotals() {
  // Tests count the recalculations through the hook; the program uses the real one.
  if (TotalsHook()) {
    TotalsHook()();
  } else {
    RecalculateTotals();
  }
}

// ---------------------------------------------------------------------------

InterviewNavigation::InterviewNavigation(InterviewFrame& frame, MainWindowHooks* hooks)
    : frame_(frame), hooks_(hooks) {
  LiveFrame() = &frame_;
  LiveHooks() = hooks_;
  LiveNavigation() = this;
  SetRequestHandler(PostedRequest::ShowScreen, [this] { ShowCurrentScreen(); });
  SetRequestHandler(PostedRequest::LibraryDone, [this] { LibraryFinished(false); });
  SetRequestHandler(PostedRequest::LibraryDoneExit, [this] { LibraryFinished(true); });
}

InterviewNavigation::~InterviewNavigation() {
  if (LiveFrame() == &frame_) {
    LiveFrame() = nullptr;
    LiveHooks() = nullptr;
  }
  if (LiveNavigation() == this) LiveNavigation() = nullptr;
  SetRequestHandler(PostedRequest::ShowScreen, nullptr);
  SetRequestHandler(PostedRequest::LibraryDone, nullptr);
  SetRequestHandler(PostedRequest::LibraryDoneExit, nullptr);
  NavigationState& nav = Navigation();
  nav.nextHandler = nullptr;
  nav.leaveCheck = nullptr;
}

bool InterviewNavigation::CanLeaveScreen() {
  NavigationState& nav = Navigation();
  if (!nav.leaveCheck) return true;
  std::uint8_t result = 0;
  // A copy: the check may install another one or clear itself.
  LeaveCheck check = nav.leaveCheck;
  check(result);
  if (!nav.mayLeave) {
    nav.mayLeave = true;
    return false;
  }
  nav.leaveCheck = nullptr;
  return true;
}

void InterviewNavigation::RestoreShownPosition() {
  InterviewPosition& pos = Interview();
  if (pos.shownSection >= 0) {
    pos.currentSection = pos.shownSection;
    pos.currentScreen = pos.shownScreen;
  }
  Navigation().screenNumber = pos.ScreenNumber();
  frame_.RemarkNavigator();
}

// Skipped sections and overflow, repeated until neither applies: no route
// lands in a skipped section or past a section's end.
void InterviewNavigation::Normalise() {
  InterviewPosition& pos = Interview();
  pos.currentSection = std::clamp(pos.currentSection, 0, kLastSection);
  if (pos.currentScreen < 0) pos.currentScreen = 0;
  for (;;) {
    while (SkippedSection(pos.currentSection) && pos.currentSection < kLastSection) ++pos.currentSection;
    const int count = SectionScreenCount(pos.currentSection);
    if (pos.currentScreen <= count) return;
    if (pos.currentSection >= kLastSection) {
      pos.currentScreen = count;
      return;
    }
    ++pos.currentSection;
    pos.currentScreen = 1;
  }
}

void InterviewNavigation::EnterLodgmentSection() {
  InterviewPosition& pos = Interview();
  RecalculateAllTotals();
  if (IsTestTFN(GetFieldStr(1)))
    SetFieldChecked(kTestReturnTag);
  else
    SetFieldUnchecked(kTestReturnTag);
  BusyCursor busy;
  if (FtbCheckHook())
    FtbCheckHook()();
  else
    FtbDataCheck();
  ClearValidationMessages();
  // The result screens can say why each message fired.
  const ReasonRecording reasons;
  // No route reaches the review, checklist, declaration or password screens
  // with a return that fails validation.
  if (pos.currentScreen >= 1 && pos.currentScreen <= 5) {
    if (!ValidateReturn()) {
      pos.currentScreen = 1;
      return;
    }
    if (pos.currentScreen == 1) pos.currentScreen = 2;
  }
  if (pos.currentScreen == 2) {
    ClearValidationMessages();
    if (AuditReturn()) pos.currentScreen = 3;
  }
}

void InterviewNavigation::ShowCurrentScreen() {
  InterviewPosition& pos = Interview();
  NavigationState& nav = Navigation();
  TChildForm* shown = frame_.Screen();
  const bool moving = pos.currentSection != pos.shownSection || pos.currentScreen != pos.shownScreen;

  // 1. The screen on display may refuse to be left.
  if (nav.skipLeaveCheckOnce) {
    nav.skipLeaveCheckOnce = false;
  } else if (shown && moving && !CanLeaveScreen()) {
    RestoreShownPosition();
    return;
  }

  // 2. Store and destroy the screen on display.
  nav.nextHandler = nullptr;
  if (shown) {
    StoreScreenControls(*shown);
    // What the screen left changed is one action of the taxpayer's, with the
    // worksheet it was made on.
    const JournalPlace leftPlace = PlaceHere(nav.screenNumber);
    if (WorksheetKind() != 0) {
      NoteHistorySheet(pos, nav.screenNumber);
      CloseWorksheetKind();
    }
    if (ChangeJournal* journal = CurrentJournal()) journal->Mark(leftPlace);
    frame_.DiscardScreen();
    nav.leaveCheck = nullptr;
    nav.mayLeave = true;
    frame_.HideWorksheetPanel();
    nav.recordHistory = true;
  }

  // 3. Choosing or starting a return is not history.
  if (pos.currentSection == 0 && (pos.currentScreen == 1 || pos.currentScreen == 2))
    nav.recordHistory = false;

  // 4.
  nav.neither1078Nor1079 = !FieldChecked(1078) && !FieldChecked(1079);
  nav.checked1083 = FieldChecked(1083);

  // 5, 6.
  Normalise();

  // 7.
  if (hooks_) hooks_->SetAdditionalInfoVisible(pos.currentSection == 77 || pos.currentSection == 80);
  if (pos.currentSection == kLastSection) EnterLodgmentSection();

  // 8. Reaching another section changes the return.
  if (pos.shownSection > 0 && pos.shownSection != pos.currentSection) SetReturnChanged(true);

  // 9.
  if (pos.currentSection == 0 && pos.currentScreen == 0 && !HasReturnFile(CurrentDirectory().string())) {
    pos.currentScreen = 1;
    nav.recordHistory = false;
  }
  nav.screenNumber = pos.ScreenNumber();
  if (PartLeftHook() && HostedLibrary() != LibraryKind::None &&
      !InLibraryRange(HostedLibrary(), nav.screenNumber)) {
    // A copy: the handler may end the hosting.
    auto left = PartLeftHook();
    left(nav.screenNumber);
    return;
  }

  // 10.
  if (nav.screenNumber > 3 && hooks_) hooks_->RevealFileAndToolButtons();

  // 11. The catalogue.
  CreatedScreen created = CreateScreen(nav.screenNumber);
  if (!created.screen) {
    ShowInformation("Page Index " + std::to_string(nav.screenNumber) + " out of range !");
    // Back to the screen that was on display rather than an empty frame.
    const bool canRestore = pos.shownSection >= 0 && depth_ == 0 &&
                            (pos.currentSection != pos.shownSection || pos.currentScreen != pos.shownScreen);
    nav.goingBack = false;
    if (canRestore) {
      pos.currentSection = pos.shownSection;
      pos.currentScreen = pos.shownScreen;
      ++depth_;
      ShowCurrentScreen();
      --depth_;
    } else {
      nav.screenNumber = pos.ScreenNumber();
    }
    return;
  }
  nav.screenNumber = created.number;

  // 12. A button the screen before disabled does not stay so.
  frame_.SetButtonEnabled(FrameButton::Yes, true);
  frame_.SetButtonEnabled(FrameButton::No, true);
  handingOver_ = created.handOver;
  frame_.ShowScreen(std::move(created.screen), {pos.currentSection, pos.currentScreen, created.number});
  // What reaching the screen wrote (its figures, its lists) is no change of
  // the taxpayer's.
  if (FieldStore* store = CurrentFieldStore()) store->ForgetChanges();

  // 13. History.
  const bool differs = pos.currentSection != pos.shownSection || pos.currentScreen != pos.shownScreen;
  // The STS questions visited as a detour from an item are not history:
  // Prev from the item goes back past them.
  const bool stsDetour = pos.stsReturnPoint >= 0 && nav.screenNumber >= 219 && nav.screenNumber <= 222;
  if (!nav.goingBack && differs && nav.recordHistory && !stsDetour)
    pos.screenHistory.push_back(nav.screenNumber);
  nav.goingBack = false;
  pos.shownSection = pos.currentSection;
  pos.shownScreen = pos.currentScreen;

  // 14.
  if (created.handOver != LibraryKind::None) HandOver(created.handOver);
}

void InterviewNavigation::NextClicked() {
  InterviewPosition& pos = Interview();
  NavigationState& nav = Navigation();
  if (nav.nextHandler) {
    NextHandler handler = nav.nextHandler;
    handler(PressedControl::Next);
  } else {
    ++pos.currentScreen;
  }
  if (pos.currentScreen > SectionScreenCount(pos.currentSection)) {
    if (pos.currentSection >= kLastSection) {
      pos.currentScreen = SectionScreenCount(pos.currentSection);
    } else if (pos.currentSection == 22 || pos.currentSection == 23) {
      // Section 23 continues section 22's numbering: 2200 + n is 2300 + n - 100.
      pos.currentScreen = std::max(1, pos.currentScreen - 99);
      ++pos.currentSection;
    } else {
      ++pos.currentSection;
      pos.currentScreen = 1;
    }
  }
  frame_.SetButtonEnabled(FrameButton::Next, false);
  ShowCurrentScreen();
  frame_.SetButtonEnabled(FrameButton::Next, true);
  frame_.SetButtonEnabled(FrameButton::Prev, true);
}

void InterviewNavigation::YesNoClicked(bool yes) {
  if (NextHandler handler = Navigation().nextHandler) handler(yes ? PressedControl::Yes : PressedControl::No);
  frame_.SetButtonEnabled(FrameButton::Next, true);
}

void InterviewNavigation::PrevClicked() {
  InterviewPosition& pos = Interview();
  NavigationState& nav = Navigation();
  auto go = [&] {
    nav.goingBack = true;
    ShowCurrentScreen();
  };
  if (pos.currentSection == 0 && (pos.currentScreen == 1 || pos.currentScreen == 2)) {
    pos.currentScreen = 0;
    go();
    return;
  }
  const int barred = PrevBarredScreen();
  // The family tax benefit library bars going back into its own screens.
  const bool barredHere = pos.currentSection == 78 && pos.currentScreen == barred;
  if (barredHere)
    ShowInformation(
        "For data integrity reasons the previous button has been disabled.\r\r"
        "Please work forward through the screens until you reach navigation screen.");
  auto& history = pos.screenHistory;
  if (history.size() <= 1 || barredHere) {
    if (pos.currentSection == 0 && pos.currentScreen == 2) pos.currentScreen = 0;
    go();
    return;
  }
  int number = nav.screenNumber;
  for (;;) {
    if (PrevChecksLeave(number) && !CanLeaveScreen()) return;
    if (!history.empty() && history.back() == number) history.pop_back();
    if (history.empty()) break;
    number = history.back();
    pos.currentSection = number / 100;
    pos.currentScreen = number % 100;
    if (pos.currentSection != pos.shownSection || pos.currentScreen != pos.shownScreen) break;
  }
  // The screen gone back to opens on the worksheet it was left on. The
  // screen left notes its own worksheet first, as it is closed.
  const InterviewPosition::SheetNote* note = nullptr;
  for (const auto& n : pos.historySheets)
    if (!history.empty() && n.place == history.size() - 1 && n.screen == history.back()) note = &n;
  if (note) GoBackToWorksheet(note->kind, note->number);
  go();
  GoBackToWorksheet(0, 0);
}

void InterviewNavigation::NavigatorClicked(int n) {
  InterviewPosition& pos = Interview();
  NavigationState& nav = Navigation();
  if (frame_.ButtonVisible(FrameButton::Next) && nav.nextHandler) {
    NextHandler handler = nav.nextHandler;
    handler(PressedControl::None);
  }
  if (frame_.Screen() && nav.screenNumber != kPasswordScreen && !CanLeaveScreen()) {
    RestoreShownPosition();
    return;
  }
  nav.leaveCheck = nullptr;
  RecalculateAllTotals();
  if (n <= 0) {
    ShowInformation("Screen does not exist, navigator will be updated later");
  } else {
    nav.nextHandler = nullptr;
    if (n == 8) CurrentPlatform().ShowHelp(8);
    pos.currentSection = n / 100;
    pos.currentScreen = n % 100;
  }
  frame_.SetButtonVisible(FrameButton::Yes, false);
  frame_.SetButtonVisible(FrameButton::No, false);
  frame_.SetButtonEnabled(FrameButton::Next, true);
  ShowCurrentScreen();
  frame_.RemarkNavigator();
}

// ---------------------------------------------------------------------------
// External libraries

void InterviewNavigation::HandOver(LibraryKind kind) {
  // The screen standing for a running library shown again (the window
  // resized, a screen's request): the library keeps the user. Started again
  // it would read the file afresh and drop what was typed in its window.
  if (running_ != LibraryKind::None) return;
  InterviewPosition& pos = Interview();
  NavigationState& nav = Navigation();
  ExternalLibraries* libraries = CurrentLibraries();
  nav.recordHistory = false;
  const int noLibrary = NoLibraryScreen(kind);
  auto showMissing = [&](int code) {
    SetFieldVal(kLibraryStateTag, LibraryStateCode(kind, code));
    pos.currentSection = noLibrary / 100;
    pos.currentScreen = 0;
    ShowCurrentScreen();
  };
  if (!libraries || !libraries->Load(kind)) {
    showMissing(0);
    return;
  }
  const int code = libraries->CheckVersion(kind);
  if (code != 0) {
    libraries->Unload(kind);
    showMissing(code);
    return;
  }
  const ReturnFileResult saved = SaveReturnFile(ReturnFileName());
  if (!saved.ok) {
    // The library works on the file: without it there is nothing to hand over.
    if (!saved.message.empty()) ShowInformation(saved.message);
    libraries->Unload(kind);
    return;
  }
  SetReturnChanged(false);
  SetEnteredTfn(GetFieldStr(1));
  LibraryRun run;
  run.fileName = ReturnFileName();
  run.tfn = GetFieldStr(1);
  run.screen = pos.ScreenNumber();
  if (hooks_) run.placement = hooks_->Placement();
  std::string error;
  running_ = kind;
  if (!libraries->Run(kind, run, error)) {
    CurrentDialogs().ShowMessage(
        {"DLL Error", error, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
    // The return goes back to how the library found it, and the user stays.
    Reload(kind, false, std::nullopt);
    return;
  }
  if (hooks_) hooks_->SetWindowsVisible(false);
}

void InterviewNavigation::LibraryFinished(bool exit) {
  if (running_ == LibraryKind::None) return;
  ExternalLibraries* libraries = CurrentLibraries();
  std::optional<int> index;
  if (libraries) {
    index = libraries->FailedScreenIndex(running_);
    if (auto state = libraries->WindowState(running_); state && hooks_)
      hooks_->ApplyLibraryWindowState(*state);
  }
  Reload(running_, exit, index);
}

void InterviewNavigation::Reload(LibraryKind kind, bool exit, std::optional<int> index) {
  InterviewPosition& pos = Interview();
  running_ = LibraryKind::None;
  handingOver_ = LibraryKind::None;
  if (ExternalLibraries* libraries = CurrentLibraries()) {
    if (!libraries->FreeResources(kind))
      CurrentDialogs().ShowMessage(
          {"Error", "DLL Error", MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
    libraries->Unload(kind);
  }
  const int section = pos.currentSection;
  const int screen = pos.currentScreen;
  const int shownSection = pos.shownSection;
  const int shownScreen = pos.shownScreen;
  const std::string fileName = ReturnFileName();
  SetReturnLoaded(false);
  // A failed read leaves the store as it is: the return as it was handed over.
  ReturnFileResult opened = OpenReturnFile(fileName);
  bool fromBackup = false;
  if (!opened.ok) {
    // The library left a file that does not read back (damaged while it ran,
    // or its own save failed). Nothing of the return is dropped: the backup
    // is offered as Open offers it (under the number the return was handed
    // over with), or the return stays as it was in memory.
    if (!opened.message.empty())
      opened.message = "The return could not be read back from " + fileName +
                       " after the calculation library ran.\r" + opened.message;
    fromBackup = opened.damaged && OpenBackupInstead(fileName, opened);
    if (!fromBackup) {
      if (!opened.message.empty())
        ShowInformation(opened.message +
                        "\r\rThe return is kept as it was before the library ran; save it to "
                        "write it again.");
    }
    SetReturnFileName(fileName);
    SetReturnLoaded(true);
    // The file on disk is not this return: the user is asked to save it.
    SetReturnChanged(true);
  }
  SetEnteredTfn("");
  // The file's resume point is where the library was; the interview goes on
  // from where it handed over.
  pos.currentSection = section;
  pos.currentScreen = screen;
  pos.shownSection = shownSection;
  pos.shownScreen = shownScreen;
  if (!exit)
    while (!pos.screenHistory.empty() && InLibraryRange(kind, pos.screenHistory.back()))
      pos.screenHistory.pop_back();

  bool show = false;
  const int at = index.value_or(kind == LibraryKind::FamilyBenefit ? 7802 : 2201);
  if (kind == LibraryKind::FamilyBenefit) {
    // The screen on display stood for the running library: the question, or
    // the hand-over screen saying the library is no longer running, replaces it.
    if (at == 7801 || at == 7802) {
      pos.currentSection = 78;
      pos.currentScreen = at % 100;
    } else {
      pos.currentSection = 79;
      pos.currentScreen = 1;
    }
    show = true;
  } else if (at == 2202 || at == 2203 || (at == 2201 && index)) {
    pos.currentSection = 22;
    pos.currentScreen = at % 100;
    show = true;
  } else if (at != 2201) {
    pos.currentSection = 24;
    pos.currentScreen = 1;
    show = true;
  }
  if (show) {
    // Back at a screen the history already ends with: not a second entry.
    Navigation().goingBack = !pos.screenHistory.empty() && pos.screenHistory.back() == pos.ScreenNumber();
    ShowCurrentScreen();
  }
  // A return that did not read back is not written over the file unasked:
  // the backup beside it would give way to the damaged file.
  if (opened.ok && !fromBackup && SaveReturnFile(ReturnFileName()).ok) SetReturnChanged(false);
  if (exit) {
    PostRequest(PostedRequest::Exit);
  } else if (hooks_) {
    hooks_->SetWindowsVisible(true);
  }
}

}  // namespace qelt
