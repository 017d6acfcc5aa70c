// The QPainter canvas: fonts, golden page images and a PDF read back as text.
//
// The golden images in tests/data/print/ are rebuilt, after an intended
// change to the drawing, with
//   QELT_UPDATE_GOLDEN=1 build/tests/print/print_tests --gtest_filter='QtRender*'
// (the return form's pages are made by the same command).

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "GoldenImages.h"
#include "PrintFixture.h"
#include "calc/DerivedTotals.h"
#include "print/FieldPainter.h"
#include "print/FieldTypes.h"
#include "print/QtCanvas.h"

namespace qelt {
namespace {

using test::OffscreenApp;
using test::PixelDifference;

// Fixture for the Qt painting tests, layered on PrintTest: it makes sure an offscreen application
// exists, binds a painter to the fixture's store and loads SAMPLE bands 1 to 4 with one value for
// each kind of box, so every test starts from the same three laid-out pages.
class QtRender : public test::PrintTest {
 protected:
  // PrintTest::SetUp has to run first, because it creates the store and report that every later
  // step reads or writes.
  void SetUp() override {
    PrintTest::SetUp();
    // Qt font and painting calls need a QGuiApplication, so one is made before anything is
    // measured or drawn.
    OffscreenApp();
    painter = FieldPainter(store);
    test::PaintAsTheGoldenImages(*report, painter);
    SetFieldStr(1, "123456782");
    SetFieldStr(397, "CITIZEN Jane Mary");
    SetFieldType(42, kTypeDollars);
    SetFieldVal(42, 52000);
    SetFieldType(41, kTypeCents);
    SetFieldVal(41, 123.45L);
    SetFieldType(1981, kTypeCheck);
    SetFieldChecked(1981);
    SetFieldType(1982, kTypeCheck);
    SetFieldType(1983, kTypeCheck);
    SetFieldChecked(1983);
    SetFieldStr(1984, "30/06/2002");
    SetFieldType(61, kTypeDollars);
    SetFieldVal(61, 800);
    // 70 payers of three items each put 210 items in list 404. The amount columns add up to 100 ×
    // 2485 = 248500.00 and 1000 × 2485 + 70 × 0.50 = 2485035.00, which the PDF test looks for.
    TextList payers;
    for (int i = 1; i <= 70; ++i) {
      payers.push_back("Payer number " + std::to_string(i));
      payers.push_back(std::to_string(i * 100) + ".00");
      payers.push_back(std::to_string(i * 1000) + ".50");
    }
    SetFieldLst(404, payers);
    // Bands 1 to 4 are loaded only after every field above is set, so the layout sees the filled
    // list. ASSERT stops the test here, because every check that follows needs these pages.
    ASSERT_EQ(report->LoadScript("SAMPLE", 1, 4), LoadResult::Loaded);
  }
  // The painter starts without a store so the fixture can be constructed. SetUp replaces it once
  // the store exists.
  FieldPainter painter{nullptr};
};

TEST_F(QtRender, ScriptFacesResolveToMetricCompatibleFonts) {
  const QStringList problems = CheckPrintFonts();
  // On failure, the problems are joined with "; " into a single message.
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(PrintFontFamily("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
}

// Only pages 1 and 2 are compared with golden images. The third page is checked only through the
// page count.
TEST_F(QtRender, PagesMatchTheirGoldenImages) {
  ASSERT_EQ(report->PageCount(), 3);  // the form page and two schedule pages of 70 payers
  const std::vector<QImage> pages = RenderReportImages(*report, 60);
  ASSERT_EQ(pages.size(), 3u);
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    const QImage& image = pages[static_cast<size_t>(page - 1)];
    // 496 pixels matches an A4 width of 210 mm at 60 pixels per inch: 210 ÷ 25.4 × 60 = 496.06.
    EXPECT_EQ(image.width(), 496);
    test::ExpectMatchesGolden(image, QStringLiteral("sample-page%1").arg(page));
  }
  // Something was drawn: a blank page would match nothing but white.
  QImage blank(pages[0].size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  // A page counts as drawn when more than 1% of its pixels differ from plain white.
  EXPECT_GT(PixelDifference(pages[0], blank), 0.01);
}

// Three pages of the printed return, filled through every kind of box: the
// personal details, the deductions with their totals, the business expenses
// (each a sum of its primary and non-primary production amounts).
TEST(QtRenderReturnForm, PagesMatchTheirGoldenImages) {
  // The application, engine, defaults and field types are set up before any field is written, and
  // the values below go into that store.
  OffscreenApp();
  InitEngine();
  SetNewReturnDefaults();
  DeclareFieldTypes();
  const std::vector<std::pair<int, const char*>> texts = {{1, "123456782"},
                                                          {6, "MR"},
                                                          {7, "CITIZEN"},
                                                          {576, "John"},
                                                          {577, "Andrew"},
                                                          {27, "14/03/1961"},
                                                          {11, "12 Harbour Street"},
                                                          {13, "NORTH SHORE"},
                                                          {14, "NSW"},
                                                          {15, "2060"},
                                                          {28, "02"},
                                                          {29, "99551234"},
                                                          {82, "B"},
                                                          {85, "C"},
                                                          {342, "O"},
                                                          {311, "S"}};
  for (const auto& [tag, text] : texts) SetFieldStr(tag, text);
  const std::vector<std::pair<int, long double>> amounts = {
      {41, 14820.55L}, {42, 61250}, {56, 1200},  {55, 310},    {73, 845},    {76, 1400},
      {77, 600},       {81, 1450},  {83, 320},   {84, 180},    {86, 950},    {88, 410},
      {90, 150},       {93, 220},   {209, 1200}, {151, -2300}, {293, 18200}, {305, 1200},
      {315, 5400},     {324, 2400}, {333, 1850}, {339, 3100}};
  for (const auto& [tag, value] : amounts) SetFieldVal(tag, value);
  for (int tag : {2, 4, 9, 17, 19, 30}) SetFieldChecked(tag);
  // The derived totals are worked out only after every input is set. Run earlier, the pages would
  // print totals that leave out later inputs.
  RecalculateTotals();

  // The painter and the report both read the same current store. This test builds its own report
  // instead of using a fixture.
  FieldPainter painter(CurrentFieldStore());
  TXReport report(CurrentFieldStore());
  // Like the paint tests, this uses a tenth of a millimetre per unit.
  report.UnitFactor = 0.1;
  // With edit boxes switched off, edit records are drawn through OnDrawField like any other field.
  report.EditableFields = false;
  // The handler captures the painter by reference, so the painter must stay alive for as long as
  // the report paints.
  report.OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                  double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  // Each load adds pages, so the three loads give MAINFORM page 1, MAINFORM page 4 and BUSINESS
  // page 2, in the same order as the names below.
  ASSERT_EQ(report.LoadScript("MAINFORM", 1, 1), LoadResult::Loaded);
  ASSERT_EQ(report.LoadScript("MAINFORM", 4, 4), LoadResult::Loaded);
  ASSERT_EQ(report.LoadScript("BUSINESS", 2, 2), LoadResult::Loaded);
  const std::vector<QImage> pages = RenderReportImages(report, 60);
  ASSERT_EQ(pages.size(), 3u);
  const char* names[] = {"mainform-page1", "mainform-page4", "business-page2"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    test::ExpectMatchesGolden(pages[i], QString::fromLatin1(names[i]));
  }
  FreeFieldStore();
}

// Runs a shell command and returns everything it wrote to standard output. The exit status is
// ignored, and if popen fails the result is empty.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

// Writes the PDF to a temporary directory and reads it back with the pdfinfo and pdftotext tools.
// If they cannot be run, the output has no "Pages:" and the ASSERT prints what came back.
TEST_F(QtRender, PdfReadsBackAsText) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sample.pdf"));
  const QByteArray pdf = ReportPdf(*report, QStringLiteral("Sample"), 300);
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  const std::string name = path.toStdString();
  // The path is single-quoted for the shell.
  const std::string info = RunCommand("pdfinfo '" + name + "'");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // atoi skips the spaces after the 6 characters of "Pages:" and reads the count.
  EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 3);
  EXPECT_NE(info.find("A4"), std::string::npos);
  // -layout keeps the columns on their lines, and "-" sends the text to standard output.
  const std::string text = RunCommand("pdftotext -layout '" + name + "' -");
  for (const char* expected :
       {"Sample return page", "Tax file number", "123456782", "CITIZEN Jane Mary", "52000", "123.45", "FINAL",
        "Taxpayer Name", "Payer number 1 ", "Payer number 70", "Retain this page for your records",
        "Schedule of payers", "248500.00", "2485035", "see attachments"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace qelt
