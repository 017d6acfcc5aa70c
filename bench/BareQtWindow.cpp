// A Qt Widgets program that opens one window, paints it and ends: what any
// desktop program of this kind costs to start, for comparison with qelt.

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel window(QStringLiteral("Ready"));
  window.resize(1024, 720);
  window.show();
  window.repaint();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return QApplication::exec();
}
