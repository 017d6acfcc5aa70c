// The preview through its real widgets: paging, zooming, the typed page
// filter, printing to a PDF file with the printing window, Cancel between
// pages, and the refusals when there is nothing to print on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app/PrintDesk.h"
#include "app/TFPrinting.h"
#include "app/TPreviewForm.h"
#include "print/FieldPainter.h"
#include "print/FieldTypes.h"
#include "print/PrintSelection.h"
#include "print/Report.h"
#include "screens/PrintPreviewHook.h"
#include "store/ReturnFile.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

class PreviewFormTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    test::TestApplication();
    DeclareFieldTypes();
    SetFieldStr(7, "CITIZEN");
    printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
  }
  // The return's eight pages in a shown preview.
  TPreviewForm& Open(QPrinter* target) {
    auto report = std::make_unique<TXReport>(store);
    report->UnitFactor = 0.1;
    report->EditableFields = false;
    report->OnDrawField = [painter = FieldPainter(store)](char kind, const TPageRec& rec, Canvas& c,
                                                          const Rect& r, double fs, double xs, double ys) {
      painter(kind, rec, c, r, fs, xs, ys);
    };
    BuildPrintOut(*report, PrintSelection::ReturnPages());
    preview = std::make_unique<TPreviewForm>(std::move(report), target);
    preview->resize(800, 600);
    preview->show();
    return *preview;
  }
  void Click(const char* button) {
    QTest::mouseClick(preview->Button(QString::fromLatin1(button)), Qt::LeftButton);
  }
  static int PdfPages(const std::string& path) {
    std::string out;
    if (FILE* pipe = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
      pclose(pipe);
    }
    const size_t at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
  }
  void Filter(const char* text) {
    preview->FilterEdit()->clear();
    QTest::keyClicks(preview->FilterEdit(), QString::fromLatin1(text));
  }

  test::TempDir dir;
  std::string pdf = dir.File("return.pdf");
  std::unique_ptr<QPrinter> printer;  // made once the application exists
  std::unique_ptr<TPreviewForm> preview;
};

TEST_F(PreviewFormTest, PagesThroughTheButtonsAndKeys) {
  TPreviewForm& p = Open(printer.get());
  EXPECT_EQ(p.PageLabel().toStdString(), "1 of 8");
  EXPECT_EQ(p.Button(QStringLiteral("NextBtn"))->toolTip().toStdString(), "Display the next page");
  Click("NextBtn");
  Click("NextBtn");
  EXPECT_EQ(p.PageLabel().toStdString(), "3 of 8");
  Click("PrevBtn");
  EXPECT_EQ(p.CurrentPage(), 2);
  Click("LastBtn");
  EXPECT_EQ(p.PageLabel().toStdString(), "8 of 8");
  Click("NextBtn");
  EXPECT_EQ(p.CurrentPage(), 8) << "no page past the last";
  Click("FirstBtn");
  EXPECT_EQ(p.CurrentPage(), 1);

  // Page Down runs down the page, then on to the next one at its top.
  QScrollBar* bar = p.ScrollArea()->verticalScrollBar();
  for (int i = 0; i < 50 && p.CurrentPage() == 1; ++i) QTest::keyClick(&p, Qt::Key_PageDown);
  EXPECT_EQ(p.CurrentPage(), 2);
  EXPECT_EQ(bar->value(), bar->minimum());
  QTest::keyClick(&p, Qt::Key_PageUp);
  EXPECT_EQ(p.CurrentPage(), 1) << "Page Up at the top goes back a page";
  EXPECT_EQ(bar->value(), bar->maximum()) << "shown from its end";
}

TEST_F(PreviewFormTest, ZoomsByClickWithinItsLimitsAndFits) {
  TPreviewForm& p = Open(printer.get());
  const double start = p.Zoom();
  QTest::mouseClick(p.PageImage(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_NEAR(p.Zoom(), start * 1.2, 1e-9);
  QTest::mouseClick(p.PageImage(), Qt::RightButton, {}, QPoint(100, 100));
  EXPECT_NEAR(p.Zoom(), start, 1e-9);
  for (int i = 0; i < 20; ++i) QTest::mouseClick(p.PageImage(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_DOUBLE_EQ(p.Zoom(), 2.0);
  for (int i = 0; i < 20; ++i) QTest::mouseClick(p.PageImage(), Qt::RightButton, {}, QPoint(50, 50));
  EXPECT_DOUBLE_EQ(p.Zoom(), 0.5);

  Click("FitWidthBtn");
  const int viewWidth = p.ScrollArea()->viewport()->width();
  EXPECT_NEAR(p.PageImage()->width(), viewWidth - 30, 2);
  Click("FitPageBtn");
  EXPECT_LE(p.PageImage()->width(), p.ScrollArea()->viewport()->width() - 12 + 1);
  EXPECT_LE(p.PageImage()->height(), p.ScrollArea()->viewport()->height() - 12 + 1);
}

TEST_F(PreviewFormTest, PrintsAllPagesOrTheTypedOnesToTheFile) {
  TPreviewForm& p = Open(printer.get());
  Filter("3-1,5");
  EXPECT_TRUE(p.SomePages()->isChecked()) << "typing a filter ticks Pages";
  Click("PrintBtn");
  EXPECT_EQ(PdfPages(pdf), 4);
  // Said once the file is there: what was printed and where.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Printed 4 pages to the PDF file " + pdf + ".");
  dialogs.ClearShown();

  // A bad filter prints nothing and says so with the text inside.
  std::filesystem::remove(pdf);
  Filter("2-");
  Click("PrintBtn");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Bad filter \"2-\" !");
  EXPECT_EQ(dialogs.Shown()[0].icon, MessageIcon::Error);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  QTest::mouseClick(p.AllPages(), Qt::LeftButton);
  EXPECT_TRUE(p.FilterEdit()->text().isEmpty()) << "All empties the filter";
  Click("PrintBtn");
  EXPECT_EQ(PdfPages(pdf), 8);
}

TEST_F(PreviewFormTest, CancelStopsBetweenPagesAndWritesNothing) {
  TPreviewForm& p = Open(printer.get());
  bool refusedToClose = false;
  QString firstLabel;
  p.OnPrinting = [&](TFPrinting& printing) {
    firstLabel = printing.LabelText();
    // Clicked while the first page is out: the loop lets the click through.
    QTimer::singleShot(0, printing.CancelButton(), [&printing, &p, &refusedToClose] {
      refusedToClose = !p.close() && p.Busy();
      QTest::mouseClick(printing.CancelButton(), Qt::LeftButton);
    });
  };
  Click("PrintBtn");
  EXPECT_EQ(firstLabel.toStdString(), "Printing page 1");
  EXPECT_TRUE(refusedToClose) << "the preview stays while it prints";
  EXPECT_EQ(p.Report().PrintingPage(), 1);
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "nothing half-written";
  EXPECT_FALSE(p.Busy());
}

// Print and Close answer the keyboard as the interview's buttons do: their
// Alt keys, and Return on the button that has the focus.
TEST_F(PreviewFormTest, PrintAndCloseAnswerTheKeyboard) {
  struct Case {
    const char* name;
    const char* button;
    Qt::Key alt;
    bool returnKey;  // Return on the button, else its Alt key
  };
  const Case cases[] = {
      {"Alt+P", "PrintBtn", Qt::Key_P, false},
      {"Return on Print", "PrintBtn", Qt::Key_P, true},
      {"Alt+C", "CloseBtn", Qt::Key_C, false},
      {"Return on Close", "CloseBtn", Qt::Key_C, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(pdf);
    TPreviewForm& p = Open(printer.get());
    p.activateWindow();
    QCoreApplication::processEvents();
    QPushButton* button = p.Button(QString::fromLatin1(c.button));
    if (c.returnKey) {
      button->setFocus();
      QTest::keyClick(button, Qt::Key_Return);
    } else {
      // Sent to the active window, as the keyboard sends it.
      QTest::keyClick(static_cast<QWidget*>(nullptr), c.alt, Qt::AltModifier);
    }
    // A button's Alt key clicks it a moment later, as it shows it pressed.
    const bool print = std::string_view(c.button) == "PrintBtn";
    EXPECT_TRUE(QTest::qWaitFor([&] { return print ? std::filesystem::exists(pdf) : !p.isVisible(); }));
    EXPECT_EQ(PdfPages(pdf), print ? 8 : -1);
  }
}

// With no printer set up and none on the system, Print asks where to put a
// PDF file, suggesting one beside the return named after it; a cancelled
// question prints nothing and says nothing was printed by saying nothing.
TEST_F(PreviewFormTest, WithoutAPrinterItPrintsToThePdfFileTheUserNames) {
  const std::string named = dir.File("Smith 2002");
  SetReturnFileName(dir.File("SMITH.TAX"));
  struct Case {
    const char* name;
    QString answer;
    int pages;  // in the file, -1 when none is written
  };
  const Case cases[] = {{"cancelled", QString(), -1}, {"named", QString::fromStdString(named), 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.ClearShown();
    TPreviewForm& p = Open(nullptr);
    QString suggested;
    p.AskPdfFile = [&](const QString& s) {
      suggested = s;
      return c.answer;
    };
    Click("PrintBtn");
    EXPECT_EQ(suggested.toStdString(), dir.File("SMITH.pdf"));
    EXPECT_EQ(PdfPages(named + ".pdf"), c.pages) << "the file gets its .pdf";
    if (c.pages < 0) {
      EXPECT_TRUE(dialogs.Shown().empty());
    } else {
      ASSERT_EQ(dialogs.Shown().size(), 1u);
      EXPECT_EQ(dialogs.Shown()[0].text, "Printed 8 pages to the PDF file " + named + ".pdf.");
    }
  }
  SetReturnFileName({});
}

// A file that cannot be written is said, and no success is announced.
TEST_F(PreviewFormTest, APdfFileThatCannotBeWrittenIsNoSuccess) {
  TPreviewForm& p = Open(nullptr);
  p.AskPdfFile = [&](const QString&) {
    return QString::fromStdString(dir.File("no such folder/return.pdf"));
  };
  Click("PrintBtn");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.Shown()[0].text.find("Printed"), std::string::npos);
}

// The screens reach the preview through the desk the main window installs:
// the selection screen's parts, and one script as the non-lodgment advice
// prints it.
TEST_F(PreviewFormTest, TheDeskOpensThePreviewForTheScreens) {
  {
    DesktopPrintDesk desk(nullptr);
    ASSERT_TRUE(CurrentPrintDesk().preview);
    CurrentPrintDesk().preview(PrintSelection::ReturnPages());
    ASSERT_NE(desk.Shown(), nullptr);
    EXPECT_EQ(desk.Shown()->PageLabel().toStdString(), "1 of 8");

    EXPECT_TRUE(PrintPreview("SUPPLEMENT", 0.1));
    ASSERT_NE(desk.Shown(), nullptr);
    EXPECT_EQ(desk.Shown()->Report().PageCount(), 4);
    EXPECT_FALSE(PrintPreview("NOSUCHSCRIPT", 0.1)) << "the screen then says it in words";
  }
  EXPECT_FALSE(CurrentPrintDesk().preview) << "gone with the desk";
  EXPECT_FALSE(PrintPreview("SUPPLEMENT", 0.1));
}

TEST(PrintingWindowTest, ShowsThePageBeingPrinted) {
  test::TestApplication();
  TXReport report(nullptr);
  TFPrinting printing(report);
  printing.Tick();
  EXPECT_EQ(printing.LabelText().toStdString(), "Printing page 1");
  QTest::mouseClick(printing.CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(report.AbortRequested);
}

}  // namespace
}  // namespace qelt
