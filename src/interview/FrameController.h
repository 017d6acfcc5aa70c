#pragma once
// What the interview frame hands on: the navigation decides what its buttons
// and navigator lead to, and the main window owns the commands beside it.

#include <memory>

#include "interview/FrameRules.h"
#include "interview/TChildForm.h"

namespace qelt {

enum class FrameButton { Next, Prev, Yes, No, Close, More };

class FrameController {
 public:
  virtual ~FrameController() = default;
  virtual void NextClicked() = 0;
  virtual void PrevClicked() = 0;
  virtual void YesNoClicked(bool yes) = 0;
  virtual void NavigatorClicked(int screenNumber) = 0;
  // The shown screen's leave check.
  virtual bool ShownScreenMayBeLeft() { return true; }
  // The frame rebuilds the same screen at a new scale: its leave check must not be asked.
  virtual void SkipLeaveCheckOnce() {}
};

// The main window's place, handed to a library so its window can cover it.
struct WindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximised = false;
  bool minimised = false;
};

// What a library leaves for the main window when it is done.
struct LibraryWindowState {
  int left = 0;
  int zoom = 0;  // the second value: the main window's zoom byte
  int width = 0;
  int height = 0;
};

class MainWindowHooks {
 public:
  virtual ~MainWindowHooks() = default;
  virtual bool MainWindowVisible() const = 0;
  // Save, Open and New.
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  virtual void SetInterviewButton(InterviewButton state) = 0;
  // The "Additional Information" button, shown in a few sections only.
  virtual void SetAdditionalInfoVisible(bool) {}
  // Past the first screens: the file and tool buttons appear when still hidden.
  virtual void RevealFileAndToolButtons() {}
  // The main and frame windows, hidden while an external library runs.
  virtual void SetWindowsVisible(bool) {}
  // The main window's place for a library, and what the library leaves for it.
  virtual WindowPlacement Placement() const { return {}; }
  virtual void ApplyLibraryWindowState(const LibraryWindowState&) {}
};

// Where the interview runs: the screen's place and the number it was shown for.
struct ScreenPosition {
  int section = 0;
  int screen = 0;
  int number = 0;  // usually section x 100 + screen; the catalogue may substitute another
};

// The interview window as the navigation drives it.
class InterviewFrame {
 public:
  virtual ~InterviewFrame() = default;
  // Shows a screen the catalogue created; the one shown before is destroyed
  // (the caller stored it first).
  virtual void ShowScreen(std::unique_ptr<TChildForm> screen, const ScreenPosition& position) = 0;
  // Destroys the shown screen without storing it.
  virtual void DiscardScreen() = 0;
  virtual TChildForm* Screen() const = 0;
  virtual void HideWorksheetPanel() = 0;
  // Marks the navigator node of the shown position and collapses the other branches.
  virtual void RemarkNavigator() = 0;
  virtual void SetButtonVisible(FrameButton button, bool visible) = 0;
  virtual void SetButtonEnabled(FrameButton button, bool enabled) = 0;
  virtual bool ButtonVisible(FrameButton button) const = 0;
};

}  // namespace qelt
