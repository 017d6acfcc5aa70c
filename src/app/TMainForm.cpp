#include "app/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "app/EditMenu.h"
#include "app/HelpMenu.h"
#include "app/PrintDesk.h"
#include "app/ReturnUndo.h"
#include "app/ShownReturn.h"
#include "app/TAboutForm.h"
#include "app/TExplainPanel.h"
#include "app/TFormView.h"
#include "app/TResultLine.h"
#include "app/TWhatChangedForm.h"
#include "app/TfrmSaveBox.h"
#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "controls/TTextLbl.h"
#include "engine/ReturnDiff.h"
#include "engine/TaxReturn.h"
#include "interview/Navigation.h"
#include "interview/TChildForm.h"
#include "interview/TFrameWnd.h"
#include "platform/DesktopSettings.h"
#include "platform/Dialogs.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "print/FieldTypes.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// Buttons hidden until a new return has been named.
constexpr const char* kFileAndTools[] = {"NewBtn",       "OpenBtn",   "SaveBtn",
                                         "InterviewBtn", "CalculBtn", "NotesBtn"};

// The signing password screen is left without its check.
constexpr int kPasswordScreenNumber = 8205;

constexpr const char* kResultLineKey = "view/resultLine";

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  // A help page's link to a screen takes the interview there.
  if (auto* qt = dynamic_cast<QtPlatform*>(&CurrentPlatform()))
    qt->SetScreenOpener([this](int number) { JumpToScreen(number); });
  auto* speedPanel = new QToolBar(this);
  speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
  speedPanel->setMovable(false);
  addToolBar(Qt::TopToolBarArea, speedPanel);

  AddButton("InterviewBtn", "View Tax Return",
            "Click on this button to switch between the 'interview' and 'form' views.");
  AddButton("HelpBtn", "Help", "Click on this button to display Qelt's Table of Contents (Help).");
  AddButton("AboutBtn", "About", "");
  AddButton("NewBtn", "New",
            "Click on this button if you wish to start a new Tax Return. You will be asked if you want to "
            "disregard the one you are working on right now.");
  AddButton("CalculBtn", "Calculator", "Click on this button to use the standard Windows Calculator.");
  AddButton("NotesBtn", "Notes",
            "Clicking on this button will allow you to compose your own notes for your tax return (use this "
            "feature as a handy jotter).");
  AddButton("OpenBtn", "Open", "Open an existing tax return");
  AddButton("SaveBtn", "Save", "Save your tax return");
  AddButton("Infobtn", "Additional Information", "");
  // Left to right in the order made.
  for (const std::string& name : buttonOrder_) {
    actions_[name] = speedPanel->addWidget(buttons_[name]);
    actions_[name]->setVisible(name == "HelpBtn" || name == "AboutBtn");
  }

  auto* client = new QWidget(this);
  auto* clientLayout = new QVBoxLayout(client);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  frame_ = new TFrameWnd(client);
  clientLayout->addWidget(frame_);
  resultLine_ = new TResultLine(client);
  resultLine_->hide();
  resultLine_->OnExplain = [this] { ExplainResult(); };
  clientLayout->addWidget(resultLine_);
  resultLineWanted_ =
      QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsProgram))
          .value(QString::fromLatin1(kResultLineKey), true)
          .toBool();
  // A box left, a screen shown (each Next), a return opened: the focus moves.
  focusFollower_ = connect(qApp, &QApplication::focusChanged, this, [this] { ScheduleResultLine(); });
  setCentralWidget(client);
  frame_->SetMainWindowHooks(this);
  navigation_ = std::make_unique<InterviewNavigation>(*frame_, this);
  frame_->SetController(navigation_.get());
  commands_ = std::make_unique<ReturnFileCommands>(*frame_, *navigation_, *this);

  connect(Button("NewBtn"), &QToolButton::clicked, this, [this] { commands_->New(); });
  connect(Button("OpenBtn"), &QToolButton::clicked, this, [this] { commands_->Open(); });
  connect(Button("SaveBtn"), &QToolButton::clicked, this, [this] { commands_->Save(); });
  connect(Button("InterviewBtn"), &QToolButton::clicked, this, [this] { ToggleView(); });
  connect(Button("NotesBtn"), &QToolButton::clicked, this, [this] { OpenPad(PadKind::Notes); });
  connect(Button("Infobtn"), &QToolButton::clicked, this, [this] { OpenPad(PadKind::AdditionalInfo); });
  connect(Button("CalculBtn"), &QToolButton::clicked, this, [this] { RunCalculator(); });
  connect(Button("AboutBtn"), &QToolButton::clicked, this, [this] {
    TAboutForm about(false, this);
    about.exec();
  });
  connect(Button("HelpBtn"), &QToolButton::clicked, this, [] { CurrentPlatform().ShowHelp(0); });
  auto* explain = new QAction(QStringLiteral("Explain"), this);
  explain->setObjectName(QStringLiteral("ExplainAction"));
  explain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  explain->setShortcutContext(Qt::WindowShortcut);
  connect(explain, &QAction::triggered, this, [this] { ExplainKey(); });
  addAction(explain);
  BuildFileMenu();
  undo_ = new ReturnUndo(*this);

  // The title shows the return's file whatever named it: the first screens, Save, Open or New.
  SetReturnFileNameListener([this] { CaptionChanged(); });
  CaptionChanged();

  printDesk_ = std::make_unique<DesktopPrintDesk>(this);
  SetRequestHandler(PostedRequest::Open, [this] { commands_->Open(); });
  SetRequestHandler(PostedRequest::Exit, [this] {
    frame_->StoreShownScreen();
    if (WorksheetKind() != 0) SaveCurrentWorksheet();
    close();
  });
}

TMainForm::~TMainForm() {
  // The children going move the focus: no result line for a window half gone.
  disconnect(focusFollower_);
  if (auto* qt = dynamic_cast<QtPlatform*>(&CurrentPlatform())) qt->SetScreenOpener(nullptr);
  // The pads write into the store: they go while it is there.
  ClosePads();
  if (FieldStore* store = CurrentFieldStore()) store->SetOverlay(nullptr);
  SetRequestHandler(PostedRequest::Open, nullptr);
  SetRequestHandler(PostedRequest::Exit, nullptr);
  SetReturnFileNameListener(nullptr);
  if (timerId_ > 0) CurrentPlatform().StopTimer(timerId_);
  // The undo follows the focus in the frame: it goes first.
  delete undo_;
  undo_ = nullptr;
  frame_->SetController(nullptr);
  frame_->SetMainWindowHooks(nullptr);
  delete frame_;  // before the navigation it calls
  frame_ = nullptr;
}

QToolButton* TMainForm::AddButton(const char* name, const char* text, const char* hint) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(QString::fromLatin1(text));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The keys belong to the interview: a tool is clicked, never tabbed to.
  button->setFocusPolicy(Qt::NoFocus);
  if (*hint) button->setToolTip(QString::fromLatin1(hint));
  buttons_[name] = button;
  buttonOrder_.push_back(name);
  return button;
}

void TMainForm::ShowButton(const char* name, bool shown) {
  if (auto it = actions_.find(name); it != actions_.end()) it->second->setVisible(shown);
}

bool TMainForm::ButtonShown(const char* name) const {
  auto it = actions_.find(name);
  return it != actions_.end() && it->second->isVisible();
}

QToolButton* TMainForm::Button(const char* name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

QPoint TMainForm::PlacedTopLeft(QSize frame, QRect available) {
  const int left = frame.width() <= available.width()
                       ? available.left() + (available.width() - frame.width()) / 2
                       : available.left();
  const int top = frame.height() <= available.height()
                      ? available.top() + (available.height() - frame.height()) / 2
                      : available.top();
  return {left, top};
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!started_) Start();
}

void TMainForm::Start() {
  if (started_) return;
  started_ = true;
  if (QScreen* where = screen()) {
    // Larger than the room the taskbar leaves, the window would hide its
    // own Next button: it shrinks as far as it can.
    const QRect room = where->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    resize(size().boundedTo(room.size() - frame));
    move(PlacedTopLeft(frameGeometry().size(), room));
  }
  // Over the main window until it closes. Its picture is already in its
  // backing store: the window system's exposure only copies it again.
  if (splash_) splash_->raise();
  splashClock_.start();
  // One timer: first the splash's time, then the minutes of the timed save.
  timerId_ = CurrentPlatform().StartTimer(kSplashMs, [this] { OpenInterview(); });
}

void TMainForm::OpenInterview() {
  splashWaitMs_ = splashClock_.elapsed();
  CurrentPlatform().StopTimer(timerId_);
  timerId_ =
      CurrentPlatform().StartTimer(ReturnFileCommands::kTimerIntervalMs, [this] { commands_->TimerTick(); });
  interviewOpen_ = true;
  if (QLayout* client = centralWidget()->layout()) client->activate();
  if (!returnToOpen_.empty()) {
    // The question for the tax file number must not sit under the splash.
    if (splash_) splash_->close();
    if (!commands_->OpenNamed(std::exchange(returnToOpen_, {}), std::exchange(returnTfn_, std::nullopt)))
      navigation_->ShowCurrentScreen();
  } else {
    navigation_->ShowCurrentScreen();
  }
  if (splash_) {
    splash_->close();
    activateWindow();  // the keys go to the interview, not to where the splash was
  }
  if (QScreen* where = screen(); where && where->geometry().height() <= kMaximiseAtOrBelowHeight) {
    setGeometry(where->availableGeometry());  // where no window manager maximises
    showMaximized();
  }
  if (onStarted_) onStarted_();
}

void TMainForm::SetFileCommandsEnabled(bool enabled) {
  for (const char* name : {"NewBtn", "OpenBtn", "SaveBtn"}) Button(name)->setEnabled(enabled);
  UpdateFileMenu();
}

void TMainForm::BuildFileMenu() {
  auto* menu = new QMenu(QStringLiteral("&File"), this);
  menu->setObjectName(QStringLiteral("FileMenu"));
  struct Command {
    const char* name;
    const char* text;
    QKeySequence key;
    std::function<void()> run;
  };
  const Command commands[] = {
      {"New", "&New", QKeySequence::New, [this] { commands_->New(); }},
      {"Open", "&Open...", QKeySequence::Open, [this] { commands_->Open(); }},
      {"Save", "&Save", QKeySequence::Save, [this] { commands_->Save(); }},
      {"SaveAs", "Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       [this] { commands_->SaveAs(); }},
      {"Print", "&Print...", QKeySequence::Print, [this] { GoToPrinting(); }},
      {"Quit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); }},
  };
  for (const Command& c : commands) {
    if (std::string_view(c.name) == "Print" || std::string_view(c.name) == "Quit") menu->addSeparator();
    QAction* action = menu->addAction(QString::fromLatin1(c.text));
    action->setObjectName(QString::fromLatin1(c.name) + QStringLiteral("Action"));
    action->setShortcut(c.key);
    // The keys work wherever the focus is in the window, a screen's box included.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, c.run);
    fileMenu_[c.name] = action;
  }
  // First in the bar, the Edit menu after it.
  QMenuBar* bar = menuBar();
  const QList<QAction*> existing = bar->actions();
  bar->insertMenu(existing.isEmpty() ? nullptr : existing.first(), menu);
  bar->insertMenu(existing.isEmpty() ? nullptr : existing.first(), BuildEditMenu(*this));
  bar->insertMenu(existing.isEmpty() ? nullptr : existing.first(), BuildViewMenu());
  bar->addMenu(BuildHelpMenu(*this));
  UpdateFileMenu();
}

void TMainForm::UpdateFileMenu() {
  if (fileMenu_.empty()) return;
  const auto available = [this](const char* button) {
    return ButtonShown(button) && Button(button)->isEnabled();
  };
  fileMenu_["New"]->setEnabled(available("NewBtn"));
  fileMenu_["Open"]->setEnabled(available("OpenBtn"));
  fileMenu_["Save"]->setEnabled(available("SaveBtn"));
  fileMenu_["SaveAs"]->setEnabled(available("SaveBtn"));
  // The print selection is a screen of the interview: there once the return is named.
  fileMenu_["Print"]->setEnabled(available("SaveBtn"));
}

QAction* TMainForm::FileMenuAction(const char* name) const {
  auto it = fileMenu_.find(name);
  return it == fileMenu_.end() ? nullptr : it->second;
}

void TMainForm::GoToPrinting() {
  constexpr int kPrintSelection = 8103;
  if (FormViewShown()) {
    JumpToScreen(kPrintSelection);
    return;
  }
  // As a click on the navigator: the box being typed and the screen's checks come first.
  if (!FocusedControlMayBeLeft(frame_)) return;
  navigation_->NavigatorClicked(kPrintSelection);
}

void TMainForm::SetInterviewButton(InterviewButton state) {
  QToolButton* button = Button("InterviewBtn");
  switch (state) {
    case InterviewButton::Unchanged:
      break;
    case InterviewButton::Enabled:
      button->setEnabled(true);
      break;
    case InterviewButton::Disabled:
      button->setEnabled(false);
      break;
    case InterviewButton::EnabledWhenVisible:
      button->setEnabled(ButtonShown("InterviewBtn"));
      break;
  }
}

void TMainForm::SetAdditionalInfoVisible(bool visible) { ShowButton("Infobtn", visible); }

void TMainForm::RevealFileAndToolButtons() { SetFileButtonsShown(true); }

void TMainForm::SetFileButtonsShown(bool shown) {
  for (const char* name : kFileAndTools) ShowButton(name, shown);
  if (!shown) ShowButton("Infobtn", false);
  UpdateFileMenu();
  ShowResultLineIfWanted();
}

WindowPlacement TMainForm::Placement() const {
  const QRect g = geometry();
  return {g.left(), g.top(), g.width(), g.height(), isMaximized(), isMinimized()};
}

void TMainForm::ApplyLibraryWindowState(const LibraryWindowState& state) {
  showNormal();
  if (state.width > 0 && state.height > 0)
    setGeometry(state.left, geometry().top(), state.width, state.height);
}

std::optional<std::string> TMainForm::AskFileName(SaveBoxMode mode, const std::string& prefill) {
  if (asker_) return asker_(mode, prefill);
  TfrmSaveBox box(mode, prefill, this);
  const int result = box.exec();
  activateWindow();  // the keys come back to the interview
  if (result != QDialog::Accepted) return std::nullopt;
  return box.Path();
}

TFormView& TMainForm::FormView() {
  if (formView_) return *formView_;
  // Made when first asked for: most sittings never leave the interview, and
  // its page tabs are a good part of the start otherwise.
  formView_ = new TFormView(centralWidget());
  formView_->hide();
  static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(0, formView_);
  // The store shows every value it is given in the overlay entry bound to it;
  // until a page is drawn no entry is bound, so nothing is missed before.
  if (FieldStore* store = CurrentFieldStore()) store->SetOverlay(formView_->Overlay());
  formView_->Overlay()->OnJump = [this](int number) { JumpToScreen(number); };
  formView_->Overlay()->OnExplain = [this](int tag) { ExplainPanel().Explain(tag); };
  formView_->Overlay()->OnChoose = [this](const std::vector<int>& tags) {
    ExplainPanel().Choose(QStringLiteral("Worked-out figures on this page"), tags);
  };
  return *formView_;
}

TExplainPanel& TMainForm::ExplainPanel() {
  if (!explain_) {
    explain_ = new TExplainPanel(this);
    explain_->OnJump = [this](int number) { JumpToScreen(number); };
  }
  return *explain_;
}

namespace {

// The labels of the shown screen that show values, laid out afresh so that
// their lines are where the taxpayer sees them.
QList<TTextLbl*> ValueLabels(QWidget* frame) {
  QList<TTextLbl*> labels;
  for (TTextLbl* label : frame->findChildren<TTextLbl*>()) {
    if (!label->isVisible()) continue;
    label->Relayout();
    if (!label->Model().ValueSpots().empty()) labels.append(label);
  }
  return labels;
}

}  // namespace

int TMainForm::WorkedOutFigureAt(QPoint pos) {
  if (FormViewShown() || !frame_->Screen()) return 0;
  for (TTextLbl* label : ValueLabels(frame_)) {
    const QPoint at = label->mapFrom(this, pos);
    if (!label->rect().contains(at)) continue;
    const int tag = label->Model().ValueAt(at.x(), at.y());
    return tag > 0 && ExplainableFigure(tag) ? tag : 0;
  }
  return 0;
}

void TMainForm::ExplainKey() {
  if (FormViewShown()) {
    formView_->Overlay()->ExplainSelected();
    return;
  }
  if (!frame_->Screen()) return;
  std::vector<int> tags;
  auto offer = [&tags](int tag) {
    if (ExplainableFigure(tag) && std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
  };
  for (TTextLbl* label : ValueLabels(frame_))
    for (const HotSpot& spot : label->Model().ValueSpots()) offer(spot.id);
  // A screen that shows worked-out figures in its own boxes.
  for (const auto& control : frame_->Screen()->Controls())
    if (control->Bound() && control->Visible()) offer(control->Tag());
  // The result line is always among them; alone, it is explained at once.
  if (!resultLine_->isHidden()) {
    if (tags.empty()) {
      ExplainResult();
      return;
    }
    offer(kResultAmountTag);
  }
  ExplainPanel().Choose(QStringLiteral("Worked-out figures on this screen"), tags);
}

void TMainForm::contextMenuEvent(QContextMenuEvent* event) {
  const int tag = WorkedOutFigureAt(event->pos());
  if (tag <= 0) {
    QMainWindow::contextMenuEvent(event);
    return;
  }
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("ExplainMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(QString::fromLatin1(kExplainMenuText), this, [this, tag] { ExplainPanel().Explain(tag); });
  PopUpWithFirstChosen(*menu, event->globalPos());
}

bool TMainForm::FormViewShown() const { return formView_ && !formView_->isHidden(); }

void TMainForm::ToggleView() {
  if (FormViewShown()) {
    SwitchToInterview();
    return;
  }
  if (TChildForm* screen = frame_->Screen()) {
    if (!FocusedControlMayBeLeft(frame_)) return;
    InterviewPosition& pos = Interview();
    NavigationState& nav = Navigation();
    // An entry screen's handler stores what the frame does not store itself;
    // it also moves the position on, which the form view does not want.
    if (frame_->ButtonVisible(FrameButton::Next) && nav.nextHandler) {
      NextHandler handler = nav.nextHandler;
      handler(PressedControl::None);
    }
    const bool refused = nav.screenNumber != kPasswordScreenNumber && !navigation_->CanLeaveScreen();
    if (pos.shownSection >= 0) {
      pos.currentSection = pos.shownSection;
      pos.currentScreen = pos.shownScreen;
    }
    if (refused) {
      // The screen stays, with its handler for the user's next move.
      frame_->RemarkNavigator();
      return;
    }
    nav.nextHandler = nullptr;
    nav.leaveCheck = nullptr;
    nav.mayLeave = true;
    StoreScreenControls(*screen);
    if (WorksheetKind() != 0) CloseWorksheetKind();
    frame_->DiscardScreen();
  }
  Button("InterviewBtn")->setText(QStringLiteral("Return to Interview"));
  RecalculateTotals();
  frame_->hide();
  TFormView& view = FormView();
  view.show();
  view.Redraw();
  view.setFocus();
}

void TMainForm::JumpToScreen(int screenNumber) {
  if (screenNumber <= 0) return;
  const bool fromForm = FormViewShown();
  Interview().currentSection = screenNumber / 100;
  Interview().currentScreen = screenNumber % 100;
  // The screen shows the answer buttons it asks for, none left from before.
  frame_->SetButtonVisible(FrameButton::Yes, false);
  frame_->SetButtonVisible(FrameButton::No, false);
  if (fromForm)
    SwitchToInterview();
  else
    navigation_->ShowCurrentScreen();
  activateWindow();
}

void TMainForm::SwitchToInterview() {
  if (!FormViewShown()) return;
  Button("InterviewBtn")->setText(QStringLiteral("View Tax Return"));
  Navigation().mayLeave = true;
  formView_->hide();
  frame_->show();
  if (!frame_->Screen()) navigation_->ShowCurrentScreen();
}

void TMainForm::ReturnReplaced() {
  // An explanation or a comparison of the return before would mislead.
  if (explain_) explain_->hide();
  if (whatChanged_) whatChanged_->hide();
  ScheduleResultLine();
  if (FormViewShown()) formView_->Redraw();
  // The journal of the return before has gone with it.
  if (undo_) undo_->History().Refresh();
}

QMenu* TMainForm::BuildViewMenu() {
  auto* menu = new QMenu(QStringLiteral("&View"), this);
  menu->setObjectName(QStringLiteral("ViewMenu"));
  QAction* line = menu->addAction(QStringLiteral("&Result line"));
  line->setObjectName(QStringLiteral("ViewResultLine"));
  line->setCheckable(true);
  line->setChecked(resultLineWanted_);
  connect(line, &QAction::toggled, this, [this](bool wanted) { SetResultLineWanted(wanted); });
  QAction* changed = menu->addAction(QStringLiteral("&What changed since the last save"));
  changed->setObjectName(QStringLiteral("ViewWhatChanged"));
  connect(changed, &QAction::triggered, this, [this] { ShowWhatChanged(); });
  // Only a return under way has changes.
  connect(menu, &QMenu::aboutToShow, menu, [this, changed] { changed->setEnabled(ButtonShown("SaveBtn")); });
  return menu;
}

void TMainForm::SetResultLineWanted(bool wanted) {
  resultLineWanted_ = wanted;
  QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsProgram))
      .setValue(QString::fromLatin1(kResultLineKey), wanted);
  if (auto* line = findChild<QAction*>(QStringLiteral("ViewResultLine"))) line->setChecked(wanted);
  ShowResultLineIfWanted();
}

void TMainForm::ShowResultLineIfWanted() {
  resultLine_->setVisible(resultLineWanted_ && ButtonShown("SaveBtn"));
  ScheduleResultLine();
}

void TMainForm::ScheduleResultLine() {
  if (resultLinePending_ || resultLine_->isHidden()) return;
  resultLinePending_ = true;
  QTimer::singleShot(0, this, [this] {
    resultLinePending_ = false;
    // Under a question the screen may be half way through a move: the
    // focus comes back when it is answered, and the line follows then.
    if (closing_ || resultLine_->isHidden() || QApplication::activeModalWidget()) return;
    resultLine_->Update(frame_->Screen());
  });
}

void TMainForm::ExplainResult() {
  // The explanation reads the return itself: what the boxes hold goes in first.
  if (TChildForm* screen = frame_->Screen(); screen && !FormViewShown()) StoreScreenControls(*screen);
  ExplainPanel().Explain(kResultAmountTag);
}

void TMainForm::ShowWhatChanged() {
  TaxReturn now;
  CopyShownReturn(now, FormViewShown() ? nullptr : frame_->Screen());
  TaxReturn saved;
  saved.With([] { DeclareFieldTypes(); });
  const std::string path = ReturnFileName();
  std::error_code ec;
  QString against;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    saved.Store().SetNewReturnDefaults();
    against = QStringLiteral("This return has not been saved yet: it is compared with an empty return.");
  } else {
    // Saved under the tax file number the return had then: the one typed
    // now, or the one it was opened with.
    const std::string tfns[] = {now.With([] { return GetFieldStr(1); }), EnteredTfn()};
    ReturnFileResult opened;
    for (const std::string& tfn : tfns)
      if (!tfn.empty() && (opened = saved.Open(path, tfn)).ok) break;
    if (!opened.ok) {
      ShowError("Unable to compare with the saved file - " + path + "\r" +
                (opened.message.empty() ? std::string("It could not be read.") : opened.message));
      return;
    }
    against = QStringLiteral("Compared with %1 as last saved.").arg(ToQString(path));
  }
  if (!whatChanged_) {
    whatChanged_ = new TWhatChangedForm(this);
    // Out of the way of the box it leads to; View brings it back.
    whatChanged_->OnGo = [this](const ReturnDifference& d) {
      if (d.screen <= 0) return;
      whatChanged_->hide();
      GoToField(d.screen, d.tag);
    };
  }
  whatChanged_->Present(CompareReturns(saved, now), against);
}

void TMainForm::GoToField(int screenNumber, int tag) {
  if (screenNumber <= 0) return;
  JumpToScreen(screenNumber);
  if (Interview().ScreenNumber() == screenNumber) FrameShownBox(*frame_, tag);
}

TNotesForm* TMainForm::OpenPad(PadKind kind) {
  QPointer<TNotesForm>& pad = kind == PadKind::Notes ? notes_ : info_;
  if (!pad) {
    pad = new TNotesForm(kind, this);
    pad->setAttribute(Qt::WA_DeleteOnClose);
  }
  pad->show();
  pad->raise();
  pad->activateWindow();
  return pad;
}

void TMainForm::StorePads() {
  for (TNotesForm* pad : {notes_.data(), info_.data()})
    if (pad && pad->isVisible()) pad->Store();
}

void TMainForm::ClosePads() {
  for (TNotesForm* pad : {notes_.data(), info_.data()})
    if (pad) pad->close();
}

void TMainForm::RunCalculator() {
  QToolButton* button = Button("CalculBtn");
  button->setEnabled(false);
  QString program;
  for (const char* name :
       {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
    program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!program.isEmpty()) break;
  }
  if (program.isEmpty())
    ShowInformation("Can't find a calculator program...");
  else
    QProcess::startDetached(program, {}, QDir::homePath());
  button->setEnabled(true);
}

void TMainForm::CaptionChanged() { setWindowTitle(ToQString(ReturnCaption())); }

bool TMainForm::DialogOpen() const { return QApplication::activeModalWidget() != nullptr; }

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!closing_ && !commands_->MayClose()) {
    event->ignore();
    frame_->update();
    return;
  }
  closing_ = true;
  ClosePads();
  // The lodgment file and its signature are made for one sitting only.
  for (const char* name : {"QELT2002.VEL", "Lodge.p7m"}) {
    std::error_code ec;
    std::filesystem::remove(CurrentDirectory() / name, ec);
  }
  QMainWindow::closeEvent(event);
}

}  // namespace qelt
