#pragma once
// The preview of a print-out: one page at a time, zoomed by clicking on it,
// fitted to the window, paged with the buttons or the keys, and printed in
// full or by a typed list of pages. It owns the report it shows.

#include <QDialog>
#include <functional>
#include <memory>
#include <set>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace qelt {

class TXReport;
class TFPrinting;

class TPreviewForm final : public QDialog {
 public:
  // `printer` (not owned) is where Print goes; null when none is set up.
  TPreviewForm(std::unique_ptr<TXReport> report, QPrinter* printer, QWidget* parent = nullptr);
  ~TPreviewForm() override;

  TXReport& Report() { return *report_; }
  int CurrentPage() const { return page_; }
  double Zoom() const { return zoom_; }
  // "n of m".
  QString PageLabel() const;
  QScrollArea* ScrollArea() const { return scroll_; }
  QWidget* PageImage() const;
  QPushButton* Button(const QString& name) const;
  QRadioButton* AllPages() const { return all_; }
  QRadioButton* SomePages() const { return some_; }
  QLineEdit* FilterEdit() const { return filter_; }
  bool Busy() const { return busy_; }

  void ShowPage(int page);
  // A click on the page image at `at` (image pixels): in by a fifth, or out.
  void ZoomAt(QPoint at, bool in);
  void FitPage();
  void FitWidth();
  // The Print button.
  void Print();
  // Called once the printing window shows (tests cancel through it).
  std::function<void(TFPrinting&)> OnPrinting;
  // Asked for the PDF file to print to when no printer can be used, with
  // the name suggested; empty when the user cancels. A file dialog unless
  // replaced (tests answer it).
  std::function<QString(const QString& suggested)> AskPdfFile;
  // Where a print-out to a PDF file goes unless the user says otherwise:
  // beside the return, named after it.
  static QString SuggestedPdfName();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Repaint();
  double PixelsPerMM() const;
  static QString PageLabel(int page, int count);

  std::unique_ptr<TXReport> report_;
  QPrinter* printer_;
  QScrollArea* scroll_;
  QLabel* image_;
  QLabel* pageLabel_;
  QRadioButton* all_;
  QRadioButton* some_;
  QLineEdit* filter_;
  int page_ = 1;
  double zoom_ = 1.0;
  bool busy_ = false;
  bool shownOnce_ = false;
};

// Prints the pages of the report on the printer, the printing window
// showing meanwhile. A printer that writes a PDF file gets the whole file at
// once through the safe writer, and nothing at all when cancelled. False
// when nothing was printed (cancelled, or the file could not be written:
// then `error` says why).
bool PrintReportPages(TXReport& report, QPrinter& printer, const std::set<int>& pages, QWidget* parent,
                      const std::function<void(TFPrinting&)>& onPrinting, std::string& error);

// True when the printer can take a print-out: a PDF file is named, or the
// system has a printer.
bool PrinterUsable(const QPrinter* printer);

// What was printed and where, said once it happened: "Printed 3 pages on
// the printer NAME." or "Printed 3 pages to the PDF file PATH.".
std::string PrintedMessage(int pages, const QPrinter& printer);

}  // namespace qelt
