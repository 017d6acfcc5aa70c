/*
 * Connects the print screens to one Qt printer and a preview window. The constructor installs
 * callbacks for the printer's name, printer setup and previews, plus a hook that previews one
 * script; the destructor removes them all. Each preview builds a TXReport over the current field
 * store, fills it from a selection or a script, and opens it in a TPreviewForm. That form replaces
 * any preview still open. The printer is made on first use and shared by setup, naming and every
 * preview.
 */
#include "app/PrintDesk.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "app/TPreviewForm.h"
#include "print/FieldPainter.h"
#include "print/Report.h"
#include "print/Scripts.h"
#include "screens/PrintPreviewHook.h"
#include "store/FieldStore.h"

namespace qelt {

DesktopPrintDesk::DesktopPrintDesk(QWidget* parent) : parent_(parent) {
  // The callbacks capture this, which is why the destructor clears them before the object goes.
  SetPrintDesk({.printerName = [this] { return PrinterName(); },
                .printerSetup = [this] { PrinterSetup(); },
                .preview = [this](const PrintSelection& s) { Preview(s); }});
  SetPrintPreviewHook([this](const std::string& script, double unitFactor) {
    // Reports success only when the script exists and a preview window was opened on it.
    return ScriptExists(script) && PreviewScript(script, unitFactor) != nullptr;
  });
}

DesktopPrintDesk::~DesktopPrintDesk() {
  SetPrintDesk({});
  SetPrintPreviewHook(nullptr);
  // shown_ is a QPointer, so it is already null once the preview has closed and deleted itself,
  // and deleting null does nothing.
  delete shown_.data();
}

QPrinter& DesktopPrintDesk::Printer() const {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The system's default printer, or its first when none is the default,
    // without the user having to open Printer Setup first.
    if (printer_->printerName().isEmpty()) {
      QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
      if (chosen.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        chosen = QPrinterInfo::availablePrinters().front();
      if (!chosen.isNull()) printer_->setPrinterName(chosen.printerName());
    }
  }
  return *printer_;
}

std::string DesktopPrintDesk::PrinterName() const {
  QPrinter& printer = Printer();
  if (!PrinterUsable(&printer)) return {};
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return "PDF file " + printer.outputFileName().toLocal8Bit().toStdString();
  return printer.printerName().toLocal8Bit().toStdString();
}

void DesktopPrintDesk::PrinterSetup() {
  QPrintDialog dialog(&Printer(), parent_);
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.exec();
}

std::unique_ptr<TXReport> DesktopPrintDesk::NewReport(double unitFactor) const {
  auto report = std::make_unique<TXReport>(CurrentFieldStore());
  report->UnitFactor = unitFactor;
  report->EditableFields = false;
  report->OnDrawField = [painter = FieldPainter(CurrentFieldStore())](
                            char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs, double xs,
                            double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  return report;
}

TPreviewForm* DesktopPrintDesk::Open(std::unique_ptr<TXReport> report) {
  // Only one preview exists at a time: one still open is deleted before the next is made.
  delete shown_.data();
  auto* preview = new TPreviewForm(std::move(report), &Printer(), parent_);
  // The form deletes itself on closing, which turns shown_ null.
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->setWindowModality(Qt::ApplicationModal);
  preview->showMaximized();
  shown_ = preview;
  return preview;
}

TPreviewForm* DesktopPrintDesk::Preview(const PrintSelection& selection) {
  auto report = NewReport(0.1);
  // The wait cursor covers only the building of the print-out; the preview opens with the normal
  // cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  BuildPrintOut(*report, selection);
  QApplication::restoreOverrideCursor();
  return Open(std::move(report));
}

TPreviewForm* DesktopPrintDesk::PreviewScript(const std::string& script, double unitFactor) {
  auto report = NewReport(unitFactor);
  BuildScriptPrintOut(*report, script);
  return Open(std::move(report));
}

}  // namespace qelt
