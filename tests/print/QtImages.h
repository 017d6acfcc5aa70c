#pragma once
// Painting offscreen in the print tests: one application for the program,
// and how far two rendered pages are apart.

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace qelt::test {

inline QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "print_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// Share of pixels that differ by more than a little in some channel.
inline double Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      const int d =
          std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
      if (d > 48) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

}  // namespace qelt::test
