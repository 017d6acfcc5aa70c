/*
 * Shows a TXReport one page at a time as an image in a scroll area, and prints chosen pages on the
 * set-up printer or to a PDF file. The constructor builds the button bar and the clickable page
 * image. The first showEvent fits the report's margins and scale to the printer's page layout,
 * picks a zoom and shows page 1. ShowPage clamps the page number, and Repaint draws that page into
 * a QImage at zoom_. Print gathers the pages from the All/Pages choice, picks a target and calls
 * PrintReportPages, which draws through a TFPrinting window. busy_ keeps the dialog open while
 * that runs.
 */
#include "app/TPreviewForm.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/TFPrinting.h"
#include "platform/Dialogs.h"
#include "print/PageFilter.h"
#include "print/QtCanvas.h"
#include "print/Report.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"

namespace qelt {

namespace {

// Bounds for click zooming only. The first zoom is clamped to 0.1–4.0, and FitPage and FitWidth do
// not clamp, so the next click can jump: zoom 3.0 zoomed in gives 3.6, clamped to 2.0.
constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 2.0;
// showEvent centres a form of this many millimetres between the printer's unprintable margins, and
// shrinks it when it does not fit.
constexpr int kFormHeightMM = 275;

// The page image: clicks on it zoom.
class PageView final : public QLabel {
 public:
  using QLabel::QLabel;
  // Gets the click in label pixels and true for the left button (zoom in) or false for the right
  // button (zoom out).
  std::function<void(QPoint, bool)> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (onClick && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
      onClick(event->position().toPoint(), event->button() == Qt::LeftButton);
  }
};

// A magnifying glass, so that the page says it can be clicked to zoom.
QCursor MagnifyCursor() {
  // The lens is the ellipse from 2 to 22, so its centre (12,12) is the cursor's hotspot.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3));
  p.drawLine(QPoint(19, 19), QPoint(29, 29));
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(255, 255, 255, 160));
  p.drawEllipse(QRect(2, 2, 20, 20));
  return QCursor(pixmap, 12, 12);
}

// Every message shows a single Ok button.
void Message(MessageIcon icon, const std::string& text, const char* caption) {
  CurrentDialogs().ShowMessage({caption, text, icon, MessageButtons::Ok, MessageAnswer::Ok});
}

}  // namespace

// A PDF printer needs a file name. Any other printer counts as usable when the system lists at
// least one printer, without checking that this printer is among them.
bool PrinterUsable(const QPrinter* printer) {
  if (!printer) return false;
  if (printer->outputFormat() == QPrinter::PdfFormat) return !printer->outputFileName().isEmpty();
  return !QPrinterInfo::availablePrinters().isEmpty();
}

bool PrintReportPages(TXReport& report, QPrinter& printer, const std::set<int>& pages, QWidget* parent,
                      const std::function<void(TFPrinting&)>& onPrinting, std::string& error) {
  TFPrinting printing(report, parent);
  printing.show();
  if (onPrinting) onPrinting(printing);
  // Cleared here so that only a cancel made during this run is read back after printing.
  report.AbortRequested = false;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // The whole document in memory first: a cancelled or failed print-out
    // leaves the file as it was.
    QByteArray bytes;
    {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter writer(&buffer);
      writer.setResolution(printer.resolution());
      writer.setPageLayout(printer.pageLayout());
      writer.setTitle(printer.docName());
      writer.setCreator(QStringLiteral("Qelt 2002"));
      QtPrintDevice device(&writer);
      report.SetPrinter(&device);
      report.PrintPages(pages);
      // Detached so that the report keeps no pointer to a device that dies at the end of the
      // block.
      report.SetPrinter(nullptr);
    }
    printing.close();
    // An empty document returns false with no error, so the caller reports a cancel.
    if (report.AbortRequested || bytes.isEmpty()) return false;
    const SafeWriteResult written =
        WriteFileSafely(printer.outputFileName().toLocal8Bit().toStdString(),
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!written.ok) error = written.error;
    return written.ok;
  }
  // The callback gives the device a way to abort the printer's job.
  QtPrintDevice device(&printer, [&printer] { printer.abort(); });
  report.SetPrinter(&device);
  report.PrintPages(pages);
  report.SetPrinter(nullptr);
  printing.close();
  if (report.AbortRequested) return false;
  // Printing finished, but the printer's error state turns it into a failure message naming the
  // printer.
  if (printer.printerState() == QPrinter::Error) {
    error = "The printer " + printer.printerName().toLocal8Bit().toStdString() +
            " reported an error: the return may not have been printed.";
    return false;
  }
  return true;
}

std::string PrintedMessage(int pages, const QPrinter& printer) {
  // Print passes pages times copies, so 3 pages and 2 copies say "Printed 6 pages"; 1 says "1
  // page".
  const std::string count = std::to_string(pages) + (pages == 1 ? " page" : " pages");
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return "Printed " + count + " to the PDF file " +
           QDir::toNativeSeparators(printer.outputFileName()).toLocal8Bit().toStdString() + ".";
  return "Printed " + count + " on the printer " + printer.printerName().toLocal8Bit().toStdString() + ".";
}

TPreviewForm::TPreviewForm(std::unique_ptr<TXReport> report, QPrinter* printer, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), printer_(printer) {
  setWindowTitle(QStringLiteral("Preview"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint);
  // The report is positioned on page 1 before anything is painted.
  report_->GotoPage(1);

  auto* bar = new QHBoxLayout;
  auto button = [&](const char* name, const char* caption, const char* hint, auto&& action) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(hint));
    // Return presses the button that has the focus, as Space does.
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, action);
    bar->addWidget(b);
    return b;
  };
  button("PrintBtn", "&Print", "Click this button to print your return", [this] { Print(); });
  button("CloseBtn", "&Close", "Close preview", [this] { close(); });
  button("FirstBtn", "|<", "Display the first page", [this] { ShowPage(1); });
  // Prev and Next may pass 0 or PageCount()+1; ShowPage clamps them, so at either end the page
  // stays.
  button("PrevBtn", "<", "Display the previous page", [this] { ShowPage(page_ - 1); });
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("PageLabel"));
  pageLabel_->setMinimumWidth(70);
  pageLabel_->setAlignment(Qt::AlignCenter);
  bar->addWidget(pageLabel_);
  button("NextBtn", ">", "Display the next page", [this] { ShowPage(page_ + 1); });
  button("LastBtn", ">|", "Display the last page", [this] { ShowPage(report_->PageCount()); });
  button("FitPageBtn", "Whole page", "Makes the current page fit inside the window", [this] { FitPage(); });
  button("FitWidthBtn", "Page width", "Makes the visible width of the current page fit inside the window",
         [this] { FitWidth(); });
  all_ = new QRadioButton(QStringLiteral("All"), this);
  some_ = new QRadioButton(QStringLiteral("Pages"), this);
  filter_ = new QLineEdit(this);
  filter_->setMinimumWidth(90);
  filter_->setMaximumWidth(140);
  all_->setChecked(true);
  // Clicking All empties the typed list. textEdited fires only on user typing, so this clear()
  // does not switch the choice back to Pages.
  connect(all_, &QRadioButton::clicked, this, [this] { filter_->clear(); });
  connect(filter_, &QLineEdit::textEdited, this, [this] { some_->setChecked(true); });
  bar->addSpacing(12);
  bar->addWidget(all_);
  bar->addWidget(some_);
  bar->addWidget(filter_);
  bar->addStretch(1);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* view = new PageView(scroll_);
  view->setObjectName(QStringLiteral("PageImage"));
  view->onClick = [this](QPoint at, bool in) { ZoomAt(at, in); };
  view->setCursor(MagnifyCursor());
  image_ = view;
  scroll_->setWidget(image_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);
  resize(900, 700);
}

TPreviewForm::~TPreviewForm() = default;

QWidget* TPreviewForm::PageImage() const { return image_; }

QPushButton* TPreviewForm::Button(const QString& name) const { return findChild<QPushButton*>(name); }

QString TPreviewForm::PageLabel() const { return pageLabel_->text(); }

// Logical dots per inch over 25.4 mm per inch; 96 dpi gives about 3.78 pixels per millimetre.
double TPreviewForm::PixelsPerMM() const { return logicalDpiX() / 25.4; }

void TPreviewForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Margins and the first zoom are set only once, so showing the dialog again keeps the user's
  // zoom and page.
  if (shownOnce_) return;
  shownOnce_ = true;
  // The 275 mm form in the middle of what the printer can print.
  report_->SetLeftMargin(report_->Orientation() == 1 ? 10 : 15);
  // Without a usable printer a 297 mm page with no unprintable margins is assumed, so top stays 0.
  double pageHeight = 297, unprintableTop = 0, unprintableBottom = 0;
  if (PrinterUsable(printer_)) {
    const QPageLayout layout = printer_->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    pageHeight = full.height();
    unprintableTop = paint.top();
    unprintableBottom = full.height() - paint.bottom();
  }
  int top = 0;
  // With a 297 mm page and 5 mm unprintable at top and bottom, d = (297−5−5−275)/2 = 6 and top =
  // 11. With 12 mm at each, d = −1, top = 12 and FitScale = (297−12−12)/275 ≈ 0.99. d = 0 also
  // sets FitScale, here to 1.0.
  if (unprintableTop >= 1) {
    const int d = static_cast<int>((pageHeight - unprintableTop - unprintableBottom - kFormHeightMM) / 2);
    top = static_cast<int>(unprintableTop) + std::max(d, 0);
    if (d < 1) report_->FitScale = (pageHeight - top - unprintableBottom) / kFormHeightMM;
  }
  report_->SetTopMargin(top);
  zoom_ =
      std::clamp((scroll_->viewport()->width() - 30) / (report_->PageWidthMM() * PixelsPerMM()), 0.1, 4.0);
  ShowPage(1);
}

void TPreviewForm::ShowPage(int page) {
  // A report with no pages still shows page 1.
  page_ = std::clamp(page, 1, std::max(report_->PageCount(), 1));
  Repaint();
}

void TPreviewForm::Repaint() {
  const double ppm = PixelsPerMM();
  // The image is in screen pixels: a 210 mm wide page at 3.78 px/mm and zoom 1 is about 793 pixels
  // wide.
  const QSize size(static_cast<int>(report_->PageWidthMM() * ppm * zoom_),
                   static_cast<int>(report_->PageHeightMM() * ppm * zoom_));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // The canvas works at the screen's logical DPI, and the zoom is passed to PaintPage
    // separately.
    QtCanvas canvas(&painter, logicalDpiX(), logicalDpiY(), false);
    report_->PaintPage(page_, canvas, false, zoom_);
  }
  image_->setPixmap(QPixmap::fromImage(image));
  // The label takes the image's size so the scroll bars span the whole page.
  image_->resize(size);
  pageLabel_->setText(PageLabel(page_, report_->PageCount()));
}

QString TPreviewForm::PageLabel(int page, int count) {
  // An empty report reads "0 of 0" rather than "1 of 0".
  return QString::number(count == 0 ? 0 : page) + QStringLiteral(" of ") + QString::number(count);
}

void TPreviewForm::ZoomAt(QPoint at, bool in) {
  const double old = zoom_;
  zoom_ = std::clamp(in ? zoom_ * 1.2 : zoom_ / 1.2, kMinZoom, kMaxZoom);
  Repaint();
  // k carries the clicked point to its place in the new image, and the scroll bars then put it at
  // the viewport centre. At zoom 1 to 1.2, a click at (400,300) lands at (480,360). When the clamp
  // leaves the zoom unchanged, k is 1 and the click only re-centres.
  const double k = zoom_ / old;
  scroll_->horizontalScrollBar()->setValue(static_cast<int>(at.x() * k) - scroll_->viewport()->width() / 2);
  scroll_->verticalScrollBar()->setValue(static_cast<int>(at.y() * k) - scroll_->viewport()->height() / 2);
}

void TPreviewForm::FitPage() {
  const double ppm = PixelsPerMM();
  // The smaller of the height and width ratios, with 12 pixels spare, so the whole page fits; it
  // is not clamped to kMinZoom or kMaxZoom.
  zoom_ = std::min((scroll_->viewport()->height() - 12) / (report_->PageHeightMM() * ppm),
                   (scroll_->viewport()->width() - 12) / (report_->PageWidthMM() * ppm));
  Repaint();
  scroll_->horizontalScrollBar()->setValue(0);
  scroll_->verticalScrollBar()->setValue(0);
}

void TPreviewForm::FitWidth() {
  // Not clamped either, so a wide window can zoom beyond kMaxZoom.
  zoom_ = (scroll_->viewport()->width() - 30) / (report_->PageWidthMM() * PixelsPerMM());
  Repaint();
  scroll_->horizontalScrollBar()->setValue(0);
  scroll_->verticalScrollBar()->setValue(0);
}

void TPreviewForm::keyPressEvent(QKeyEvent* event) {
  QScrollBar* v = scroll_->verticalScrollBar();
  QScrollBar* h = scroll_->horizontalScrollBar();
  const int height = scroll_->viewport()->height();
  switch (event->key()) {
    case Qt::Key_PageUp:
      // Page Up at the top goes to the previous page's bottom. ShowPage runs first because Repaint
      // resizes the image and so changes the scroll bar's maximum.
      if (v->value() == v->minimum() && page_ > 1) {
        ShowPage(page_ - 1);
        v->setValue(v->maximum());
      } else {
        v->setValue(v->value() - height);
      }
      break;
    case Qt::Key_PageDown:
      if (v->value() == v->maximum() && page_ < report_->PageCount()) {
        ShowPage(page_ + 1);
        v->setValue(v->minimum());
      } else {
        // A page less one single step, so one step of the old view stays in sight.
        v->setValue(v->value() + height - v->singleStep());
      }
      break;
    case Qt::Key_Home:
      h->setValue(h->minimum());
      break;
    case Qt::Key_End:
      h->setValue(h->maximum());
      break;
    case Qt::Key_Up:
      v->setValue(v->value() - v->singleStep());
      break;
    case Qt::Key_Down:
      v->setValue(v->value() + v->singleStep());
      break;
    default:
      // Other keys, Escape among them, go to QDialog.
      QDialog::keyPressEvent(event);
      return;
  }
  event->accept();
}

QString TPreviewForm::SuggestedPdfName() {
  const QString file = QString::fromLocal8Bit(ReturnFileName().c_str());
  // With no return file, the name goes in the home folder.
  if (file.isEmpty()) return QDir::home().filePath(QStringLiteral("Qelt 2002 return.pdf"));
  const QFileInfo info(file);
  // completeBaseName drops only the last suffix, so "/a/my.return.qlt" suggests
  // "/a/my.return.pdf".
  return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

void TPreviewForm::Print() {
  std::set<int> pages;
  if (some_->isChecked()) {
    const std::string text = filter_->text().toLatin1().toStdString();
    // Text the parser rejects gives an error and prints nothing.
    const auto chosen = ParsePageFilter(text, report_->PageCount());
    if (!chosen) {
      Message(MessageIcon::Error, BadFilterMessage(text), "Error");
      return;
    }
    pages = *chosen;
  } else {
    for (int p = 1; p <= report_->PageCount(); ++p) pages.insert(p);
  }
  // Numbers outside 1..PageCount are dropped from either choice.
  std::erase_if(pages, [this](int p) { return p < 1 || p > report_->PageCount(); });
  if (pages.empty()) {
    Message(MessageIcon::Information, "The print-out has none of those pages: nothing was printed.",
            "Information");
    return;
  }
  // The printer set up, else the system's default one; with none at all the
  // print-out goes to a PDF file the user names.
  QPrinter* target = printer_;
  std::unique_ptr<QPrinter> toFile;
  if (!PrinterUsable(printer_)) {
    const QString suggested = SuggestedPdfName();
    QString file = AskPdfFile ? AskPdfFile(suggested)
                              : QFileDialog::getSaveFileName(this, QStringLiteral("Print to a PDF file"),
                                                             suggested, QStringLiteral("PDF files (*.pdf)"),
                                                             nullptr, QFileDialog::DontUseNativeDialog);
    if (file.isEmpty()) return;  // cancelled: nothing to print on, nothing printed
    // "return" becomes "return.pdf", but "return.txt" is kept as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".pdf");
    toFile = std::make_unique<QPrinter>(QPrinter::HighResolution);
    toFile->setOutputFormat(QPrinter::PdfFormat);
    toFile->setOutputFileName(file);
    target = toFile.get();
  }
  target->setDocName(QStringLiteral("Qelt 2002 workpapers"));
  // Set while printing runs, so closeEvent and reject keep the dialog open.
  busy_ = true;
  std::string error;
  const bool printed = PrintReportPages(*report_, *target, pages, this, OnPrinting, error);
  busy_ = false;
  if (printed)
    Message(MessageIcon::Information,
            PrintedMessage(static_cast<int>(pages.size()) * std::max(1, int{report_->NumbOfCopies}), *target),
            "Printed");
  else if (!error.empty())
    Message(MessageIcon::Error, error, "Error");
  else
    Message(MessageIcon::Information, "Printing was cancelled.", "Information");
  // The current page is drawn again from the report once printing has detached the printer from
  // it.
  Repaint();
}

void TPreviewForm::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // Ignoring the event keeps the window open; reject below does the same for Escape.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TPreviewForm::reject() {
  if (!busy_) QDialog::reject();
}

}  // namespace qelt
