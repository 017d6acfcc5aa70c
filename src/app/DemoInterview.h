#pragma once
// A stand-in interview of two screens that shows the frame at work until the
// screen catalogue and the navigation take over.

#include <memory>

#include "interview/FrameController.h"
#include "interview/TChildForm.h"

namespace qelt {

class TFrameWnd;

std::unique_ptr<TChildForm> CreateDemoScreen(int screenNumber);

class DemoInterview final : public FrameController {
 public:
  explicit DemoInterview(TFrameWnd& frame) : frame_(frame) {}

  // Stores the shown screen and shows the current position.
  void ShowCurrentScreen();

  void NextClicked() override;
  void PrevClicked() override;
  void YesNoClicked(bool yes) override;
  void NavigatorClicked(int screenNumber) override;

 private:
  void MoveTo(int screenNumber);

  TFrameWnd& frame_;
  int position_ = 201;
};

}  // namespace qelt
