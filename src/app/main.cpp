// The desktop program.

#include <QApplication>
#include <QMainWindow>

#include "platform/QtDialogs.h"
#include "print/QtCanvas.h"
#include "store/FieldStore.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qelt"));
  // The print scripts name four faces; printed pages only line up when each
  // resolves to its metric-compatible stand-in.
  for (const QString& problem : qelt::CheckPrintFonts()) qWarning("print fonts: %s", qPrintable(problem));
  qelt::SetPrintBeep(&QApplication::beep);

  qelt::InitFieldStore();
  qelt::SetNewReturnDefaults();
  qelt::SetReturnChanged(false);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Qelt 2002"));
  window.resize(1024, 720);
  qelt::QtDialogs dialogs(&window);
  qelt::SetCurrentDialogs(&dialogs);
  window.show();

  const int rc = QApplication::exec();
  qelt::SetCurrentDialogs(nullptr);
  qelt::FreeFieldStore();
  return rc;
}
