#pragma once
// The platform services on Qt.

#include <QPointer>
#include <QString>
#include <map>

#include "platform/Platform.h"

class QTimer;
class QWidget;

namespace qelt {

class HelpWindow;

class QtPlatform final : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  void Post(std::function<void()> call) override;
  int StartTimer(int intervalMs, std::function<void()> tick) override;
  void StopTimer(int id) override;
  void BeginBusy() override;
  void EndBusy() override;
  void Beep() override;
  void ShowHelp(int topic) override;
  // A page of the help by its file name.
  void ShowHelpPage(const QString& name);
  bool OpenDocument(const std::string& target) override;
  // The send page handed to a browser (installed with SetWebPageOpener).
  bool OpenWebPage(const std::string& address, std::string& reason);

  // Where the help pages are; by default the first of the program's own
  // help folder, the installed one and the source tree's.
  void SetHelpDirectory(const QString& dir) { helpDir_ = dir; }
  QString HelpDirectory() const;
  HelpWindow* Help() const;
  // Where the help's links to interview screens lead.
  void SetScreenOpener(std::function<void(int)> open);

 private:
  void MakeHelp();

  std::map<int, QTimer*> timers_;
  int lastTimer_ = 0;
  int busyDepth_ = 0;
  QString helpDir_;
  QPointer<HelpWindow> help_;
  std::function<void(int)> openScreen_;
};

// A control that may refuse to be left (an edit holding a value it cannot
// accept). Qt widgets cannot refuse losing the focus, and the frame's buttons
// take no focus, so the frame asks the focused control before it moves on.
class LeaveCheckedControl {
 public:
  virtual ~LeaveCheckedControl() = default;
  // May show its own message; false keeps the user in the control.
  virtual bool MayLeaveControl() = 0;
};

// True unless the focused widget (or the one `within` holds focus on, when
// given) is a LeaveCheckedControl that refuses.
bool FocusedControlMayBeLeft(QWidget* within = nullptr);

}  // namespace qelt
