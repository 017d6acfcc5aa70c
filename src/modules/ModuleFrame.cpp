/*
 * Hosts one run of a calculation library's part in a window of its own. The constructor sets up
 * the library's engine, field types and, unless told not to, its own platform and message boxes.
 * It then wires navigation, the main-window hooks, a close watcher and the part-left and Exit
 * handlers, all leading to Finish, and opens the return at the start screen. Finish runs at most
 * once, guarded by finished_. It stores the shown screen, recalculates, saves the file and posts
 * the done message to the host. failedIndex_ starts as the requested screen and becomes wherever
 * the user left.
 */
#include "modules/ModuleFrame.h"

#include <QEvent>
#include <QObject>

#include "calc/DerivedTotals.h"
#include "interview/BoundControls.h"
#include "interview/ExternalLibraries.h"
#include "interview/Navigation.h"
#include "interview/TFrameWnd.h"
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "platform/QtPlatform.h"
#include "print/FieldTypes.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt {

// The library's window is the only one: it stands for the main window too.
class ModuleFrame::ModuleHooks final : public MainWindowHooks {
 public:
  // No main window exists here, so visibility is the frame's own and file commands and the
  // interview button have nothing to act on.
  explicit ModuleHooks(TFrameWnd& frame) : frame_(frame) {}
  bool MainWindowVisible() const override { return frame_.isVisible(); }
  void SetFileCommandsEnabled(bool) override {}
  void SetInterviewButton(InterviewButton) override {}

 private:
  TFrameWnd& frame_;
};

// Closing the window is leaving the part where the user is.
class ModuleFrame::CloseWatcher final : public QObject {
 public:
  explicit CloseWatcher(ModuleFrame& module) : module_(module) {}
  // The close is still passed on, not swallowed; a finished module ignores it, so a close after
  // Exit saves nothing twice.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && !module_.finished_) module_.Finish(ScreenNumber(), false);
    return QObject::eventFilter(watched, event);
  }

 private:
  ModuleFrame& module_;
};

ModuleFrame::ModuleFrame(ModulePart part, QeltLibraryHost* host, ModuleRun run)
    : part_(std::move(part)), host_(host), run_(std::move(run)), failedIndex_(run_.screen) {
  // Engine and field types come before any control, screen or file is touched.
  InitEngine();
  DeclareFieldTypes();
  if (run_.ownPlatform) {
    platform_ = std::make_unique<QtPlatform>();
    SetCurrentPlatform(platform_.get());
  }
  RegisterControlWidgets();
  HostModulePart(part_);

  frame_ = std::make_unique<TFrameWnd>();
  frame_->setObjectName(QStringLiteral("ModuleFrame"));
  if (run_.ownPlatform) {
    dialogs_ = std::make_unique<QtDialogs>(frame_.get());
    SetCurrentDialogs(dialogs_.get());
  }
  hooks_ = std::make_unique<ModuleHooks>(*frame_);
  ::qelt::Navigation() = NavigationState{};
  navigation_ = std::make_unique<InterviewNavigation>(*frame_, hooks_.get());
  frame_->SetController(navigation_.get());
  frame_->SetMainWindowHooks(hooks_.get());
  closeWatcher_ = std::make_unique<CloseWatcher>(*this);
  frame_->installEventFilter(closeWatcher_.get());
  // Leaving the part ends it at the screen left from; Exit ends it at the current screen and asks
  // the program to exit as well.
  SetPartLeftHandler([this](int number) { Finish(number, false); });
  SetRequestHandler(PostedRequest::Exit, [this] { Finish(ScreenNumber(), true); });

  const WindowPlacement& p = run_.placement;
  // The placement is used only when both sizes are positive; otherwise the window keeps its
  // position at 1024 by 720.
  if (p.width > 0 && p.height > 0)
    frame_->setGeometry(p.left, p.top, p.width, p.height);
  else
    frame_->resize(1024, 720);

  SetEnteredTfn(run_.tfn);
  const ReturnFileResult opened = OpenReturnFile(run_.fileName);
  if (!opened.ok) {
    ShowInformation("The return could not be read: " + opened.message);
    // Nothing was changed: the program stays at the question that led here
    // (handing back the screen it asked for would move it on as if done).
    failedIndex_ = LibraryQuestionScreen(part_.kind);
    // Marked finished so a later close or request cannot reach Finish and save over the return
    // that failed to open.
    finished_ = true;
    if (host_ && host_->post) host_->post(host_->context, kLibraryDoneMessage);
    return;
  }
  SetReturnChanged(false);
  // Screens are numbered section times 100 plus screen: 1203 gives section 12, screen 3; -1 marks
  // that nothing is shown yet.
  const int start = ModuleStartScreen(part_, run_.screen);
  InterviewPosition& pos = Interview();
  pos.currentSection = start / 100;
  pos.currentScreen = start % 100;
  pos.shownSection = pos.shownScreen = -1;
  // The program's history may not lead through its question (a navigator
  // jump, an older file): Prev out of the first screen goes back there all the same.
  EndHistoryAtLibraryQuestion(part_.kind);
  frame_->show();
  navigation_->ShowCurrentScreen();
}

ModuleFrame::~ModuleFrame() {
  // Handlers and the filter are removed first so nothing can call Finish while members are being
  // destroyed; dialogs and platform are unregistered before they are freed.
  SetPartLeftHandler(nullptr);
  SetRequestHandler(PostedRequest::Exit, nullptr);
  if (frame_) frame_->removeEventFilter(closeWatcher_.get());
  frame_->DiscardScreen();
  navigation_.reset();
  if (dialogs_) SetCurrentDialogs(nullptr);
  dialogs_.reset();
  frame_.reset();
  EndModulePart(part_);
  if (platform_) SetCurrentPlatform(nullptr);
  platform_.reset();
  FreeFieldStore();
}

LibraryWindowState ModuleFrame::WindowState() const {
  const QRect g = frame_->geometry();
  // Only left, width and height are taken from the frame; the zoom is always 0.
  return {g.left(), 0, g.width(), g.height()};
}

void ModuleFrame::Finish(int index, bool exit) {
  if (finished_) return;
  finished_ = true;
  failedIndex_ = index;
  // The shown screen's controls are stored before it is discarded so the last edits reach the
  // field store before the totals and the save.
  if (TChildForm* shown = frame_->Screen()) {
    StoreScreenControls(*shown);
    frame_->DiscardScreen();
  }
  if (WorksheetKind() != 0) CloseWorksheetKind();
  RecalculateTotals();
  const ReturnFileResult saved = SaveReturnFile(run_.fileName);
  // A failed save is reported only when it carries a message; the host is told either way.
  if (!saved.ok && !saved.message.empty()) ShowInformation(saved.message);
  frame_->hide();
  if (host_ && host_->post) host_->post(host_->context, exit ? kLibraryDoneExitMessage : kLibraryDoneMessage);
}

}  // namespace qelt
