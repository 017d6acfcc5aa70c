#pragma once
// New, Open, Save, the silent save, the close question and the timed save:
// the return-file commands of the main window, kept apart from its widgets
// so the whole flow runs under scripted dialogs.

#include <optional>
#include <string>

namespace qelt {

class InterviewFrame;
class InterviewNavigation;

enum class SaveBoxMode { Save, Open };

// What the commands need from the window that hosts them.
class FileCommandHost {
 public:
  virtual ~FileCommandHost() = default;
  // The file-name dialog: the completed full path on OK, nothing on Cancel.
  virtual std::optional<std::string> AskFileName(SaveBoxMode mode, const std::string& prefill) = 0;
  // The caption follows ReturnCaption().
  virtual void CaptionChanged() {}
  // Another return is in the store: the form overlay shows it anew.
  virtual void ReturnReplaced() {}
  // New, Open, Save, the switch and the tools; hidden for a new return until it is named.
  virtual void SetFileButtonsShown(bool) {}
  // Notes and additional information write into the store: stored, then closed.
  virtual void StorePads() {}
  virtual void ClosePads() {}
  virtual void SwitchToInterview() {}
  // A modal dialog is up: the timed save waits.
  virtual bool DialogOpen() const { return false; }
};

class ReturnFileCommands {
 public:
  static constexpr int kTimerIntervalMs = 60000;
  static constexpr int kMinutesBeforeSave = 4;  // saved on the tick after

  ReturnFileCommands(InterviewFrame& frame, InterviewNavigation& navigation, FileCommandHost& host);

  // The Save command: a named return is written to its own file; an unnamed
  // one is named first. True when the return was written.
  bool Save();
  // Save As: always asks for the name (the dialog asks before overwriting).
  bool SaveAs();
  // The timed save's work: to the return's own file, or the Save command for an unnamed return.
  void SilentSave();
  // The Open and New commands, each after the offer to save a changed return.
  void Open();
  void New();
  // Open for a file named before the program started: no file dialog and
  // nothing to save first; the tax file number is asked as Open asks it,
  // unless it was given too. False when the user cancels that question
  // (nothing was read).
  bool OpenNamed(const std::string& path, std::optional<std::string> tfn = std::nullopt);
  // Open for a file a later start of the program handed over: the offer to
  // save a changed return first, as Open makes it, then the file as Open
  // reads it. False when the user cancels either question.
  bool OpenHandedOver(const std::string& path);
  // The close check: false keeps the program running.
  bool MayClose();
  // One minute of the timed save.
  void TimerTick();
  int Minutes() const { return minutes_; }
  bool Busy() const { return busy_; }

 private:
  class BusyScope;
  bool ShownScreenLocked() const;
  // The shown screen, an open worksheet and the pads into the fields.
  void StoreShown();
  // "Do you wish to save ...": false when the user cancels or the save fails.
  bool OfferToSave();
  bool SaveReturn(bool askName);
  // Asks for the tax file number until it opens `path` or the user cancels.
  std::optional<std::string> AskTfnFor(const std::string& path, std::optional<std::string> given);
  bool OpenChosenFile(const std::string& path, std::optional<std::string> givenTfn = std::nullopt);
  // `ask`: a read-only file is replaced only when the user says so; without
  // it (the timed save) such a file is left alone and the return stays changed.
  bool WriteReturn(const std::string& path, bool ask = true);
  void ShowCurrentScreen();

  InterviewFrame& frame_;
  InterviewNavigation& navigation_;
  FileCommandHost& host_;
  bool busy_ = false;
  int minutes_ = 0;
};

// The file-name part of a full path.
std::string FileNamePart(const std::string& path);

}  // namespace qelt
