#include "app/FileCommands.h"

#include <filesystem>

#include "calc/DerivedTotals.h"
#include "interview/Navigation.h"
#include "interview/TChildForm.h"
#include "platform/Dialogs.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr const char* kCaption = "Qelt 2002";

MessageAnswer Box(const std::string& text, MessageIcon icon, MessageButtons buttons, MessageAnswer preset) {
  return CurrentDialogs().ShowMessage({kCaption, text, icon, buttons, preset});
}

void Warn(const std::string& text) { Box(text, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok); }
void Fail(const std::string& text) { Box(text, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok); }

// A read-only return is replaced only when the user says so. No leaves the
// file as it is (readOnly stays set, with nothing more to show).
ReturnFileResult SaveAskingBeforeReplacingReadOnly(const std::string& path) {
  ReturnFileResult result = SaveReturnFile(path);
  if (result.ok || !result.readOnly) return result;
  if (Box(path + " is read-only.\rDo you want to replace it?", MessageIcon::Warning, MessageButtons::YesNo,
          MessageAnswer::No) == MessageAnswer::Yes)
    return SaveReturnFile(path, true);
  result.message.clear();
  return result;
}

std::string Digits(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

std::string FileNamePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Marks a command in progress so the timed save keeps out of it.
class ReturnFileCommands::BusyScope {
 public:
  explicit BusyScope(bool& busy) : busy_(busy), was_(busy) { busy_ = true; }
  ~BusyScope() { busy_ = was_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& busy_;
  bool was_;
};

ReturnFileCommands::ReturnFileCommands(InterviewFrame& frame, InterviewNavigation& navigation,
                                       FileCommandHost& host)
    : frame_(frame), navigation_(navigation), host_(host) {}

void ReturnFileCommands::StoreShown() {
  if (TChildForm* screen = frame_.Screen()) StoreScreenControls(*screen);
  if (WorksheetKind() != 0) SaveCurrentWorksheet();
  host_.StorePads();
}

void ReturnFileCommands::ShowCurrentScreen() {
  if (!frame_.Screen()) navigation_.ShowCurrentScreen();
}

bool ReturnFileCommands::WriteReturn(const std::string& path, bool ask) {
  const ReturnFileResult result = ask ? SaveAskingBeforeReplacingReadOnly(path) : SaveReturnFile(path);
  if (!result.ok) {
    // The return stays changed: nothing the user typed is counted as kept.
    if (result.readOnly) return false;  // the user chose to keep the file
    std::string text = "Unable to save file - " + path;
    if (!result.message.empty()) text += "\r" + result.message;
    Fail(text);
    return false;
  }
  if (!result.warning.empty()) Warn(result.warning);
  SetReturnChanged(false);
  return true;
}

bool ReturnFileCommands::Save() { return SaveReturn(false); }

bool ReturnFileCommands::SaveAs() { return SaveReturn(true); }

bool ReturnFileCommands::SaveReturn(bool askName) {
  BusyScope busy(busy_);
  if (TChildForm* screen = frame_.Screen()) {
    if (screen->Locked) {
      Warn("You must complete this section before saving.");
      return false;
    }
    if (!navigation_.CanLeaveScreen()) return false;
  }
  StoreShown();
  if (!GetFieldStr(1).empty()) {
    std::string path = ReturnFileName();
    if (askName || path.empty()) {
      const std::optional<std::string> chosen = host_.AskFileName(SaveBoxMode::Save, FileNamePart(path));
      if (!chosen) return false;
      path = *chosen;
    }
    // A name that could not be written to is not the return's name.
    const bool saved = WriteReturn(path);
    if (saved) SetReturnFileName(path);
    host_.CaptionChanged();
    return saved;
  }
  if (!ReturnFileName().empty()) {
    // No tax file number yet: the personal details ask for it.
    host_.SwitchToInterview();
    frame_.DiscardScreen();
    Interview().currentSection = 1;
    Interview().currentScreen = 2;
    navigation_.ShowCurrentScreen();
  }
  return false;
}

void ReturnFileCommands::SilentSave() {
  if (ReturnFileName().empty()) {
    Save();
    return;
  }
  BusyScope busy(busy_);
  // Every interview screen has a leave check, so one is no reason to wait:
  // the save keeps what is typed and leaves the user where they are. A
  // worksheet being edited is finished first.
  if (ShownScreenLocked()) return;
  StoreShown();
  // Asking every five minutes whether a read-only file may go would nag:
  // the timed save leaves it, and Save or Close ask.
  WriteReturn(ReturnFileName(), false);
}

bool ReturnFileCommands::ShownScreenLocked() const {
  const TChildForm* screen = frame_.Screen();
  return screen && screen->Locked;
}

bool ReturnFileCommands::OfferToSave() {
  StoreShown();
  if (!ReturnChanged()) return true;
  switch (Box("Do you wish to save your current Tax Return?", MessageIcon::Confirmation,
              MessageButtons::YesNoCancel, MessageAnswer::Yes)) {
    case MessageAnswer::Cancel:
    case MessageAnswer::Ok:
      return false;
    case MessageAnswer::Yes:
      return Save();
    case MessageAnswer::No:
      return true;
  }
  return false;
}

void ReturnFileCommands::New() {
  BusyScope busy(busy_);
  if (!OfferToSave()) return;
  host_.ClosePads();
  if (WorksheetKind() != 0) CloseWorksheetKind();
  frame_.DiscardScreen();
  Navigation().nextHandler = nullptr;
  Navigation().leaveCheck = nullptr;
  StartNewReturn();
  host_.CaptionChanged();
  Interview().currentSection = 0;
  Interview().currentScreen = 2;
  minutes_ = 0;
  host_.SetFileButtonsShown(false);
  frame_.HideWorksheetPanel();
  host_.ReturnReplaced();
  host_.SwitchToInterview();
  ShowCurrentScreen();
  SetReturnChanged(false);
}

void ReturnFileCommands::Open() {
  BusyScope busy(busy_);
  if (!OfferToSave()) return;
  const std::optional<std::string> path =
      host_.AskFileName(SaveBoxMode::Open, FileNamePart(ReturnFileName()));
  if (!path) return;
  OpenChosenFile(*path);
}

bool ReturnFileCommands::OpenNamed(const std::string& path, std::optional<std::string> tfn) {
  BusyScope busy(busy_);
  return OpenChosenFile(path, std::move(tfn));
}

std::optional<std::string> ReturnFileCommands::AskTfnFor(const std::string& path,
                                                         std::optional<std::string> given) {
  std::optional<std::string> typed = std::move(given);
  for (;;) {
    if (!typed)
      typed = CurrentDialogs().PromptText(
          {"Tax File Number", "Enter the tax file number for this file:", "", false});
    if (!typed || ReturnFileTakesTfn(path, *typed)) return typed;
    // A mistyped number is the usual reason: the taxpayer tries again, or
    // cancels and keeps the return they have.
    Fail(UnableToOpenMessage(path));
    typed.reset();
  }
}

bool ReturnFileCommands::OpenHandedOver(const std::string& path) {
  BusyScope busy(busy_);
  if (!OfferToSave()) return false;
  return OpenChosenFile(path);
}

bool ReturnFileCommands::OpenChosenFile(const std::string& path, std::optional<std::string> givenTfn) {
  const std::optional<std::string> typed = AskTfnFor(path, std::move(givenTfn));
  // Nothing was read yet: cancelling keeps the return the user has.
  if (!typed) return false;
  host_.ClosePads();
  // A worksheet still open is the return before's: finished into it before
  // the file is read, never into the worksheets of the return opened.
  if (WorksheetKind() != 0) CloseWorksheetKind();
  SetEnteredTfn(*typed);
  const std::string tfn = Digits(*typed);

  ReturnFileResult opened;
  if (!tfn.empty()) {
    opened = OpenReturnFile(path);
  } else {
    opened.message = UnableToOpenMessage(path);
  }
  const bool fromBackup = opened.damaged && OpenBackupInstead(path, opened);
  frame_.DiscardScreen();
  Navigation().nextHandler = nullptr;
  Navigation().leaveCheck = nullptr;

  if (!opened.ok) {
    if (!opened.message.empty()) Fail(opened.message);
    StartNewReturn();
    Interview().currentSection = 0;
    Interview().currentScreen = 0;
    RecalculateTotals();
    SetReturnChanged(false);
    host_.ReturnReplaced();
    host_.CaptionChanged();
    host_.SetFileButtonsShown(false);
  } else {
    if (!opened.warning.empty()) Warn(opened.warning);
    RecalculateTotals();
    SetReturnFileName(path);
    SetFieldStr(1300, "EI");
    // Opened from the backup, the return still has to be saved over the damaged file.
    SetReturnChanged(fromBackup);
    frame_.HideWorksheetPanel();
    InterviewPosition& pos = Interview();
    NormaliseResumePoint(pos.currentSection, pos.currentScreen);
    pos.shownSection = pos.currentSection;
    host_.ReturnReplaced();
    host_.SwitchToInterview();
    host_.SetFileButtonsShown(true);
    host_.CaptionChanged();
  }
  SetEnteredTfn("");
  ShowCurrentScreen();
  return true;
}

bool ReturnFileCommands::MayClose() {
  BusyScope busy(busy_);
  TChildForm* screen = frame_.Screen();
  // A worksheet locks its screen so that it is finished before the return is
  // written elsewhere; leaving the program finishes it as it stands.
  const bool inWorksheet = screen && screen->Locked && WorksheetKind() != 0;
  if (screen && screen->Locked && !inWorksheet) {
    Warn("You must complete this section before closing.");
    return false;
  }
  StoreShown();
  // An unnamed return has nowhere to go without the naming screens.
  if (!ReturnChanged() || ReturnFileName().empty()) return true;
  if (inWorksheet) {
    // Its totals are worked out as it closes, before the return is written.
    CloseWorksheetKind();
    frame_.DiscardScreen();
  }
  bool closes = false;
  switch (Box("Do you wish to save your current Tax Return?", MessageIcon::Confirmation,
              MessageButtons::YesNoCancel, MessageAnswer::Yes)) {
    case MessageAnswer::Yes:
      closes = GetFieldStr(1).empty() ? Save() : WriteReturn(ReturnFileName());
      break;
    case MessageAnswer::No:
      closes = true;
      break;
    default:
      break;
  }
  if (!closes && inWorksheet) {
    // Staying: the same screen again, its worksheet open as before.
    NavigationState& nav = Navigation();
    nav.nextHandler = nullptr;
    nav.leaveCheck = nullptr;
    nav.recordHistory = false;
    navigation_.ShowCurrentScreen();
  }
  return closes;
}

void ReturnFileCommands::TimerTick() {
  ++minutes_;
  // A library works on the return file until the program has read it back:
  // a save meanwhile would write this older copy over the library's.
  if (LibraryRunning()) return;
  if (minutes_ <= kMinutesBeforeSave) return;
  // What is typed on the shown screen is a change too, before it is stored.
  if (!ReturnChanged() && !busy_ && !host_.DialogOpen() && !ShownScreenLocked()) StoreShown();
  if (!ReturnChanged()) return;
  // Kept counting: the save runs on the first tick with nothing else going on.
  // Tried again on the next tick: a worksheet being edited is finished first.
  if (busy_ || host_.DialogOpen() || (ShownScreenLocked() && !ReturnFileName().empty())) return;
  SilentSave();
  minutes_ = 0;
}

}  // namespace qelt
