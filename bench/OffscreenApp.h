#pragma once
// The one application a widget benchmark needs, on the offscreen platform so
// that it runs without a display.

#include <QApplication>

#include <cstdlib>

namespace qelt::bench {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "qelt_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace qelt::bench
