#pragma once
// The report engine's canvas and printer on Qt: a QPainter canvas for screen
// images, printers and PDF files, print devices for PDF, the printer and page
// images, and the start-up check that the script fonts resolve.

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "print/Canvas.h"

class QPagedPaintDevice;
namespace qelt {
class TXReport;
}

namespace qelt {

// The system beep for bad inline tags; the desktop installs one (the
// command line has none).
void SetPrintBeep(void (*beep)());

// The installed family that stands in for a script face ("Arial" → "Liberation Sans").
QString PrintFontFamily(const std::string& face);
// Registers the substitutes with Qt, so that every "Arial" of the program
// finds its stand-in. Cheap: nothing is resolved yet.
void InstallPrintFontSubstitutes();
// Registers the substitutes with Qt and answers the faces that do not resolve
// to their metric-compatible family (empty when all is well).
QStringList CheckPrintFonts();
// Where the problems go that the first canvas of the run finds: resolving the
// four faces costs font matching the program's start need not pay, so the
// check waits until printing or the form view first paints. Warns through
// Qt's log unless set.
void SetPrintFontWarning(void (*warn)(const QString& problem));
// The check above, once a run.
void CheckPrintFontsOnce();

class QtCanvas final : public Canvas {
 public:
  // The painter is not owned and must be active while the canvas is used.
  QtCanvas(QPainter* painter, double dpiX, double dpiY, bool printer)
      : painter_(painter), dpiX_(dpiX), dpiY_(dpiY), printer_(printer) {
    CheckPrintFontsOnce();
  }

  double PixelsPerInchX() const override { return dpiX_; }
  double PixelsPerInchY() const override { return dpiY_; }
  bool IsPrinter() const override { return printer_; }
  int TextWidth(std::string_view text) override;
  FontMetrics Metrics() override;
  void FillRect(const Rect& r) override;
  void Rectangle(const Rect& r) override;
  void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) override;
  void Ellipse(const Rect& r) override;
  void Polygon(std::span<const Point> points) override;
  void Line(Point from, Point to) override;
  void Text(int x, int y, std::string_view text) override;
  void TextClipped(const Rect& clip, int x, int y, std::string_view text) override;
  void TextWrapped(const Rect& r, std::string_view text, TextAlign align) override;
  void Beep() override;

 private:
  QFont CurrentFont() const;
  void ApplyPenAndBrush();
  QPainter* painter_;
  double dpiX_, dpiY_;
  bool printer_;
};

// Prints to a paged device (a PDF writer or a printer) through one painter.
class QtPrintDevice : public PrintDevice {
 public:
  // The device is not owned. `abortJob` cancels a printer's job (a PDF file
  // has nothing to cancel), so that this file needs Qt GUI only.
  explicit QtPrintDevice(QPagedPaintDevice* device, std::function<void()> abortJob = {});
  ~QtPrintDevice() override;
  DeviceMetrics Metrics() const override;
  void SetOrientation(int orientation) override;
  bool Printing() const override { return painter_.isActive(); }
  bool BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  Canvas& PageCanvas() override { return *canvas_; }
  void ProcessEvents() override;

 private:
  QPagedPaintDevice* device_;
  std::function<void()> abortJob_;
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
};

// One white A4 image per printed page, at a given resolution.
class QtImageDevice : public PrintDevice {
 public:
  explicit QtImageDevice(double dpi) : dpi_(dpi) {}
  ~QtImageDevice() override;
  DeviceMetrics Metrics() const override;
  void SetOrientation(int) override {}
  bool Printing() const override { return painter_.isActive(); }
  bool BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  void Abort() override;
  Canvas& PageCanvas() override { return *canvas_; }
  void ProcessEvents() override;
  const std::vector<QImage>& Pages() const { return pages_; }

 private:
  void StartPage();
  void EndPage();
  double dpi_;
  std::vector<QImage> pages_;
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
};

// Every page of the report as an A4 PDF document at `dpi`, in memory, so that
// the caller writes it the safe way (returns are personal data).
QByteArray ReportPdf(TXReport& report, const QString& title, int dpi);
// Every page of the report as an A4 image at `dpi`.
std::vector<QImage> RenderReportImages(TXReport& report, double dpi);

}  // namespace qelt
