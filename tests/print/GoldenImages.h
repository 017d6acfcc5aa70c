#pragma once
// What the offscreen render tests share: the Qt application they paint
// under, the report settings the golden images were painted with, and how far
// a rendered page may stray from its golden image.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "print/FieldPainter.h"
#include "print/Report.h"

namespace qelt::test {

inline QGuiApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "print_tests";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// Share of pixels that differ by more than a little in some channel: fonts
// rasterise a shade differently from one machine to the next.
inline double PixelDifference(const QImage& a, const QImage& b) {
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

// Tenth-millimetre units at the golden images' margins, each field drawn by
// `painter` (which must outlive the report).
inline void PaintAsTheGoldenImages(TXReport& report, FieldPainter& painter) {
  report.UnitFactor = 0.1;
  report.SetLeftMargin(12);
  report.SetTopMargin(11);
  report.OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                  double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
}

// Compares a rendered page with tests/data/print/NAME.png, which
// QELT_UPDATE_GOLDEN=1 rewrites from the page first.
inline void ExpectMatchesGolden(const QImage& image, const QString& name) {
  const QString path =
      QString::fromLatin1(QELT_TEST_DATA) + QStringLiteral("/print/") + name + QStringLiteral(".png");
  if (std::getenv("QELT_UPDATE_GOLDEN")) {
    ASSERT_TRUE(image.save(path));
  }
  const QImage golden(path);
  ASSERT_FALSE(golden.isNull()) << path.toStdString();
  EXPECT_LT(PixelDifference(image, golden), 0.005);
}

}  // namespace qelt::test
