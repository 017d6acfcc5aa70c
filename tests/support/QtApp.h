#pragma once
// One QApplication for a whole widget test program, created on first use
// (GoogleTest's own main does not make one).

#include <QApplication>

namespace qelt::test {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "qelt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace qelt::test
