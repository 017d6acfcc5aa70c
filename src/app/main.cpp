// The desktop program.

#include <QApplication>
#include <QMainWindow>

#include "app/DemoInterview.h"
#include "calc/DerivedTotals.h"
#include "interview/TFrameWnd.h"
#include "platform/Platform.h"
#include "platform/QtDialogs.h"
#include "platform/QtPlatform.h"
#include "print/FieldTypes.h"
#include "print/QtCanvas.h"
#include "store/FieldStore.h"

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

  {
    auto* frame = new qelt::TFrameWnd(&window);
    window.setCentralWidget(frame);
    // Until the screen catalogue exists the frame shows a demonstration interview.
    qelt::DemoInterview interview(*frame);
    frame->SetController(&interview);
    qelt::SetRequestHandler(qelt::PostedRequest::ShowScreen, [&interview] { interview.ShowCurrentScreen(); });
    qelt::SetRequestHandler(qelt::PostedRequest::Exit, [&window, frame] {
      frame->StoreShownScreen();
      window.close();
    });
    window.show();
    interview.ShowCurrentScreen();

    const int rc = QApplication::exec();
    frame->SetController(nullptr);
    qelt::SetRequestHandler(qelt::PostedRequest::ShowScreen, nullptr);
    qelt::SetRequestHandler(qelt::PostedRequest::Exit, nullptr);
    delete frame;
    qelt::SetCurrentPlatform(nullptr);
    qelt::SetCurrentDialogs(nullptr);
    qelt::FreeFieldStore();
    return rc;
  }
}
