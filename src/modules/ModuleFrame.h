#pragma once
// The window a calculation library runs its part of the interview in: the
// interview's own frame (navigator of the part, Back/Next, help, tax edits,
// grids) and navigation over the library's own copy of the engine. It opens
// the return it is handed, and when the user leaves the part it works the
// totals out, writes the file back and posts done (1131) or done and exit
// (1132) to the program.

#include <memory>
#include <string>

#include "interview/FrameController.h"
#include "interview/LibraryEntryPoints.h"
#include "modules/ModuleScreens.h"

class QObject;

namespace qelt {

class InterviewNavigation;
class QtDialogs;
class QtPlatform;
class TFrameWnd;

struct ModuleRun {
  std::string fileName;
  std::string tfn;
  int screen = 0;
  WindowPlacement placement;
  // The library's own Qt platform and message boxes; tests keep their scripted ones.
  bool ownPlatform = true;
};

class ModuleFrame {
 public:
  ModuleFrame(ModulePart part, QeltLibraryHost* host, ModuleRun run);
  ~ModuleFrame();
  ModuleFrame(const ModuleFrame&) = delete;
  ModuleFrame& operator=(const ModuleFrame&) = delete;

  // Where the user left the part; the screen asked for until then.
  int FailedScreenIndex() const { return failedIndex_; }
  LibraryWindowState WindowState() const;
  TFrameWnd& Frame() const { return *frame_; }
  InterviewNavigation& Navigation() const { return *navigation_; }
  bool Finished() const { return finished_; }

 private:
  class ModuleHooks;
  class CloseWatcher;
  // Stores the shown screen (if any), works the totals out, writes the file
  // back and tells the program.
  void Finish(int index, bool exit);

  ModulePart part_;
  QeltLibraryHost* host_;
  ModuleRun run_;
  int failedIndex_;
  bool finished_ = false;
  std::unique_ptr<QtPlatform> platform_;
  std::unique_ptr<TFrameWnd> frame_;
  std::unique_ptr<QtDialogs> dialogs_;
  std::unique_ptr<ModuleHooks> hooks_;
  std::unique_ptr<InterviewNavigation> navigation_;
  std::unique_ptr<CloseWatcher> closeWatcher_;
};

}  // namespace qelt
