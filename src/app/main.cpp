// The desktop program.

#include <QApplication>
#include <QMainWindow>

#include "platform/QtDialogs.h"
#include "store/FieldStore.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qelt"));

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
