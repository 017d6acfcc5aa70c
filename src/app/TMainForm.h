#pragma once
// The program's one top-level window: the tool buttons, the interview frame,
// the return-file commands and the timed save.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FileCommands.h"
#include "app/TNotesForm.h"
#include "interview/FrameController.h"

class QMenu;
class QToolButton;

namespace qelt {

class DesktopPrintDesk;
class InterviewNavigation;
class ReturnUndo;
class TExplainPanel;
class TFormView;
class TFrameWnd;
class TResultLine;
class TWhatChangedForm;

class TMainForm final : public QMainWindow, public MainWindowHooks, public FileCommandHost {
 public:
  // Asks for a file name; tests put a script in place of the dialog.
  using FileNameAsker = std::function<std::optional<std::string>(SaveBoxMode, const std::string&)>;

  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  TFrameWnd& Frame() const { return *frame_; }
  // The form view, made on first use.
  TFormView& FormView();
  bool FormViewShown() const;
  // The interview / form switch.
  void ToggleView();
  InterviewNavigation& NavigationOf() const { return *navigation_; }
  ReturnFileCommands& Commands() const { return *commands_; }
  // Undo and redo across the return, and the History panel.
  ReturnUndo& Undo() const { return *undo_; }
  QToolButton* Button(const char* name) const;
  // A command of the File menu by name: "New", "Open", "Save", "SaveAs", "Print", "Quit".
  QAction* FileMenuAction(const char* name) const;
  // In the tool panel a button shows and hides through its action.
  bool ButtonShown(const char* name) const;
  int TimerId() const { return timerId_; }
  void SetFileNameAsker(FileNameAsker asker) { asker_ = std::move(asker); }

  // The calculator button: a calculator program of the desktop, or a message.
  void RunCalculator();
  // The splash the window closes once the interview is open (not owned).
  void SetSplash(QWidget* splash) { splash_ = splash; }
  // A return file named on the command line: the interview opens with it
  // (its tax file number asked as Open asks, unless given) instead of at its
  // first screen.
  void SetReturnToOpen(std::string path, std::optional<std::string> tfn = std::nullopt) {
    returnToOpen_ = std::move(path);
    returnTfn_ = std::move(tfn);
  }
  // Runs once the first interview screen is shown.
  void SetStartedHandler(std::function<void()> handler) { onStarted_ = std::move(handler); }
  // Places the window and sets the timer to end the splash; the first
  // showing does this by itself. The timer's first tick opens the interview
  // and then keeps the minutes of the timed save.
  void Start();
  bool StartPending() const { return started_ && !interviewOpen_; }
  // How long the splash was up before the interview opened (timers may run early or late).
  qint64 SplashWaitMs() const { return splashWaitMs_; }
  // A value of the form view, or a figure the explanation names, leads to the screen that asks for it.
  void JumpToScreen(int screenNumber);
  // The explanation window, made on first use (its Explain and Choose show it).
  TExplainPanel& ExplainPanel();
  // The explain key: the figure chosen on the form view, else a choice among
  // the worked-out figures on show.
  void ExplainKey();
  // The worked-out figure the interview shows at a point of the window, 0 when none.
  int WorkedOutFigureAt(QPoint pos);

  // The estimated result under the interview, and whether the taxpayer keeps
  // it in view (remembered between runs).
  TResultLine& ResultLine() const { return *resultLine_; }
  bool ResultLineWanted() const { return resultLineWanted_; }
  void SetResultLineWanted(bool wanted);
  // Works the line out again once the events in hand are done (many calls, one update).
  void ScheduleResultLine();
  // How the result was worked out, from the return as the screen shows it.
  void ExplainResult();
  // The differences from the saved file (from an empty return when there is none).
  void ShowWhatChanged();
  TWhatChangedForm* WhatChanged() const { return whatChanged_; }
  // The screen that asks for `tag`, with its box framed.
  void GoToField(int screenNumber, int tag);

  static constexpr int kSplashMs = 2000;
  // Small screens get the whole of it.
  static constexpr int kMaximiseAtOrBelowHeight = 600;
  // Where the window goes: centred when its frame fits the area the taskbar
  // leaves, else at the top.
  static QPoint PlacedTopLeft(QSize frame, QRect available);

  // MainWindowHooks
  bool MainWindowVisible() const override { return isVisible(); }
  void SetFileCommandsEnabled(bool enabled) override;
  void SetInterviewButton(InterviewButton state) override;
  void SetAdditionalInfoVisible(bool visible) override;
  void RevealFileAndToolButtons() override;
  void SetWindowsVisible(bool visible) override { setVisible(visible); }
  WindowPlacement Placement() const override;
  void ApplyLibraryWindowState(const LibraryWindowState& state) override;

  // FileCommandHost
  std::optional<std::string> AskFileName(SaveBoxMode mode, const std::string& prefill) override;
  void CaptionChanged() override;
  void SetFileButtonsShown(bool shown) override;
  void SwitchToInterview() override;
  void StorePads() override;
  void ClosePads() override;
  // Opens the pad, or brings it to the front when it is open.
  TNotesForm* OpenPad(PadKind kind);
  TNotesForm* Pad(PadKind kind) const { return kind == PadKind::Notes ? notes_ : info_; }
  void ReturnReplaced() override;
  bool DialogOpen() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Right clicks on the interview that nothing below took: a worked-out figure offers its explanation.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QToolButton* AddButton(const char* name, const char* text, const char* hint);
  void ShowButton(const char* name, bool shown);
  void OpenInterview();
  // The File menu: the file commands with their usual keys.
  void BuildFileMenu();
  // Its commands are there when their buttons are.
  void UpdateFileMenu();
  // The print selection, reached as the navigator reaches it.
  void GoToPrinting();
  // The View menu: the result line and what changed.
  QMenu* BuildViewMenu();
  // Shown while wanted, once a return is under way.
  void ShowResultLineIfWanted();

  TFrameWnd* frame_ = nullptr;
  TFormView* formView_ = nullptr;
  TExplainPanel* explain_ = nullptr;
  TResultLine* resultLine_ = nullptr;
  TWhatChangedForm* whatChanged_ = nullptr;
  bool resultLineWanted_ = true;
  bool resultLinePending_ = false;
  QMetaObject::Connection focusFollower_;
  ReturnUndo* undo_ = nullptr;
  QPointer<TNotesForm> notes_;
  QPointer<TNotesForm> info_;
  std::unique_ptr<InterviewNavigation> navigation_;
  std::unique_ptr<ReturnFileCommands> commands_;
  std::unique_ptr<DesktopPrintDesk> printDesk_;
  std::map<std::string, QToolButton*> buttons_;
  std::vector<std::string> buttonOrder_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QAction*> fileMenu_;
  FileNameAsker asker_;
  QPointer<QWidget> splash_;
  std::function<void()> onStarted_;
  std::string returnToOpen_;
  std::optional<std::string> returnTfn_;
  int timerId_ = 0;
  QElapsedTimer splashClock_;
  qint64 splashWaitMs_ = 0;
  bool started_ = false;
  bool interviewOpen_ = false;
  bool closing_ = false;
};

}  // namespace qelt
