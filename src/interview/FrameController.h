#pragma once
// What the interview frame hands on: the navigation decides what its buttons
// and navigator lead to, and the main window owns the commands beside it.

#include "interview/FrameRules.h"

namespace qelt {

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

class MainWindowHooks {
 public:
  virtual ~MainWindowHooks() = default;
  virtual bool MainWindowVisible() const = 0;
  // Save, Open and New.
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  virtual void SetInterviewButton(InterviewButton state) = 0;
};

// Where the interview runs: the screen's place and the number it was shown for.
struct ScreenPosition {
  int section = 0;
  int screen = 0;
  int number = 0;  // usually section x 100 + screen; the catalogue may substitute another
};

}  // namespace qelt
