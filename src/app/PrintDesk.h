#pragma once
// The desktop side of printing: the printer the user set up, and the
// preview that the selection screen and the non-lodgment advice open.

#include <QPointer>
#include <QPrinter>
#include <memory>
#include <string>

#include "app/TPreviewForm.h"
#include "print/PrintSelection.h"

class QWidget;

namespace qelt {

class TXReport;

class DesktopPrintDesk {
 public:
  // Installs itself for the screens; uninstalls when destroyed.
  explicit DesktopPrintDesk(QWidget* parent);
  ~DesktopPrintDesk();
  DesktopPrintDesk(const DesktopPrintDesk&) = delete;
  DesktopPrintDesk& operator=(const DesktopPrintDesk&) = delete;

  // Made when first asked for: finding the system's printers is slow, and
  // most sessions never print.
  QPrinter& Printer() const;
  // The name the selection screen shows; empty when no printer can be used.
  std::string PrinterName() const;
  void PrinterSetup();
  // Builds the print-out and opens the preview on it (it is not waited for).
  TPreviewForm* Preview(const PrintSelection& selection);
  // One script in the preview, as the non-lodgment advice prints.
  TPreviewForm* PreviewScript(const std::string& script, double unitFactor);
  TPreviewForm* Shown() const { return shown_; }

 private:
  std::unique_ptr<TXReport> NewReport(double unitFactor) const;
  TPreviewForm* Open(std::unique_ptr<TXReport> report);

  QWidget* parent_;
  mutable std::unique_ptr<QPrinter> printer_;
  QPointer<TPreviewForm> shown_;
};

}  // namespace qelt
