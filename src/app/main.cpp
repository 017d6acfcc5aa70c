// The desktop program.

#include <QApplication>
#include <QMainWindow>

#include "app/DemoScreens.h"
#include "calc/DerivedTotals.h"
#include "controls/BoundControls.h"
#include "interview/LibraryScreens.h"
#include "interview/Navigation.h"
#include "interview/QtExternalLibraries.h"
#include "interview/TFrameWnd.h"
#include "platform/Platform.h"
#include "platform/QtDialogs.h"
#include "platform/QtPlatform.h"
#include "print/FieldTypes.h"
#include "print/QtCanvas.h"
#include "store/FieldStore.h"

namespace {

// What the interview asks of the main window, until the main window proper exists.
class MainWindowShell final : public qelt::MainWindowHooks {
 public:
  explicit MainWindowShell(QMainWindow& window) : window_(window) {}
  bool MainWindowVisible() const override { return window_.isVisible(); }
  void SetFileCommandsEnabled(bool) override {}
  void SetInterviewButton(qelt::InterviewButton) override {}
  void SetWindowsVisible(bool visible) override { window_.setVisible(visible); }
  qelt::WindowPlacement Placement() const override {
    const QRect g = window_.geometry();
    return {g.left(), g.top(), g.width(), g.height(), window_.isMaximized(), window_.isMinimized()};
  }
  void ApplyLibraryWindowState(const qelt::LibraryWindowState& state) override {
    window_.showNormal();
    if (state.width > 0 && state.height > 0)
      window_.setGeometry(state.left, window_.geometry().top(), state.width, state.height);
  }

 private:
  QMainWindow& window_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qelt"));
  // The print scripts name four faces; printed pages only line up when each
  // resolves to its metric-compatible stand-in.
  for (const QString& problem : qelt::CheckPrintFonts()) qWarning("print fonts: %s", qPrintable(problem));
  qelt::SetPrintBeep(&QApplication::beep);

  qelt::InitEngine();
  qelt::SetNewReturnDefaults();
  // The printed form declares every field's type before any answer arrives.
  qelt::DeclareFieldTypes();
  qelt::SetReturnChanged(false);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Qelt 2002"));
  window.resize(1024, 720);
  qelt::QtDialogs dialogs(&window);
  qelt::SetCurrentDialogs(&dialogs);
  qelt::QtPlatform platform;
  qelt::SetCurrentPlatform(&platform);
  // The calculation libraries sit beside the program.
  qelt::QtExternalLibraries libraries(QCoreApplication::applicationDirPath());
  qelt::SetCurrentLibraries(&libraries);
  qelt::RegisterControlWidgets();

  qelt::RegisterLibraryScreens();
  qelt::RegisterDemoScreens();

  int rc = 0;
  {
    auto* frame = new qelt::TFrameWnd(&window);
    window.setCentralWidget(frame);
    MainWindowShell shell(window);
    frame->SetMainWindowHooks(&shell);
    qelt::InterviewNavigation interview(*frame, &shell);
    frame->SetController(&interview);
    qelt::SetRequestHandler(qelt::PostedRequest::Exit, [&window, frame] {
      frame->StoreShownScreen();
      window.close();
    });
    window.show();
    interview.ShowCurrentScreen();

    rc = QApplication::exec();
    frame->SetController(nullptr);
    frame->SetMainWindowHooks(nullptr);
    qelt::SetRequestHandler(qelt::PostedRequest::Exit, nullptr);
    delete frame;
  }
  qelt::SetCurrentLibraries(nullptr);
  qelt::SetCurrentPlatform(nullptr);
  qelt::SetCurrentDialogs(nullptr);
  qelt::FreeFieldStore();
  return rc;
}
