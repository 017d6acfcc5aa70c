/*
 * Draws report pages with Qt. QtCanvas turns the report's pen, brush and font fields into QPainter
 * calls on whatever device its painter is bound to, and two print devices own that painter:
 * QtPrintDevice drives a paged device such as a PDF writer, and QtImageDevice paints one fresh A4
 * image per page. ReportPdf and RenderReportImages attach one of these devices to a TXReport,
 * print every page and detach it again. Script font faces are mapped to installed families, and
 * the first canvas built in a run checks once that those families resolve, warning through an
 * installable callback.
 */
#include "print/QtCanvas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPolygon>
#include <cmath>
#include <set>

#include "platform/Latin1.h"
#include "print/Report.h"

namespace qelt {
namespace {

// The value keeps red in its lowest byte, green in the next and blue in the third; the top byte is
// ignored. For example, 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor ToQColor(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

Qt::BrushStyle ToQt(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid:
      return Qt::SolidPattern;
    case BrushStyle::Clear:
      return Qt::NoBrush;
    case BrushStyle::Horizontal:
      return Qt::HorPattern;
    case BrushStyle::Vertical:
      return Qt::VerPattern;
    case BrushStyle::FDiagonal:
      return Qt::BDiagPattern;  // Qt names the slant the other way round
    case BrushStyle::BDiagonal:
      return Qt::FDiagPattern;
    case BrushStyle::Cross:
      return Qt::CrossPattern;
    case BrushStyle::DiagCross:
      return Qt::DiagCrossPattern;
  }
  // Reached only for values outside the enumeration, which then paint as a solid fill.
  return Qt::SolidPattern;
}

Qt::PenStyle ToQt(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
    // InsideFrame has no Qt counterpart and strokes like an ordinary solid line.
    case PenStyle::InsideFrame:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::Clear:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

struct Substitute {
  const char* face;
  const char* family;
};
// Each script face is paired with the family that stands in for it. PrintFontFamily,
// InstallPrintFontSubstitutes and CheckPrintFonts all walk this one table, so a face added here is
// mapped, registered and checked alike.
constexpr Substitute kSubstitutes[] = {{"Arial", "Liberation Sans"},
                                       {"Arial Narrow", "Liberation Sans Narrow"},
                                       {"Courier New", "Liberation Mono"},
                                       {"Times New Roman", "Liberation Serif"}};

}  // namespace

QString PrintFontFamily(const std::string& face) {
  // The comparison is exact and case-sensitive, and a face not in the table is passed through
  // unchanged.
  for (const auto& s : kSubstitutes)
    if (face == s.face) return QString::fromLatin1(s.family);
  return QString::fromLatin1(face.c_str());
}

void InstallPrintFontSubstitutes() {
  for (const auto& s : kSubstitutes)
    QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.family));
}

namespace {
void (*gFontWarning)(const QString&) = nullptr;
}

void SetPrintFontWarning(void (*warn)(const QString& problem)) { gFontWarning = warn; }

void CheckPrintFontsOnce() {
  // The flag is set before the check runs, so each run checks at most once even if the check
  // itself builds another canvas.
  static bool checked = false;
  if (checked) return;
  checked = true;
  for (const QString& problem : CheckPrintFonts()) {
    // Without a callback, every problem goes to Qt's warning log, one line each.
    if (gFontWarning) {
      gFontWarning(problem);
    } else {
      qWarning("print fonts: %s", qPrintable(problem));
    }
  }
}

QStringList CheckPrintFonts() {
  // The substitutions are registered first, so that resolving each family below goes through the
  // same table the painting uses.
  InstallPrintFontSubstitutes();
  QStringList problems;
  for (const auto& s : kSubstitutes) {
    QFont font(QString::fromLatin1(s.family));
    // The size only gives QFontInfo a concrete font to match; any size would do.
    font.setPixelSize(20);
    const QString resolved = QFontInfo(font).family();
    // Case is ignored because the matcher may report a family name with different capitalisation.
    // A face whose family resolves to anything else yields a message naming the face, what it
    // resolves to, and the expected family.
    if (resolved.compare(QString::fromLatin1(s.family), Qt::CaseInsensitive) != 0)
      problems << QString::fromLatin1(s.face) + QStringLiteral(" resolves to ") + resolved +
                      QStringLiteral(", not ") + QString::fromLatin1(s.family);
  }
  return problems;
}

QFont QtCanvas::CurrentFont() const {
  QFont f(PrintFontFamily(font.face));
  // A script's point size is meant at the device's own resolution.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * dpiY_ / 72.0))));
  f.setBold(font.style & kBold);
  f.setItalic(font.style & kItalic);
  f.setUnderline(font.style & kUnderline);
  // Kerning is off and spacing is absolute pixels, so that a run's width does not depend on its
  // neighbours and measured runs can be placed end to end.
  f.setKerning(false);
  if (font.spacing) f.setLetterSpacing(QFont::AbsoluteSpacing, font.spacing);
  return f;
}

int QtCanvas::TextWidth(std::string_view text) {
  // The metrics are taken against the painter's device, so widths match what is drawn at that
  // resolution.
  return QFontMetrics(CurrentFont(), painter_->device()).horizontalAdvance(ToQString(text));
}

FontMetrics QtCanvas::Metrics() {
  const QFont f = CurrentFont();
  const QFontMetrics m(f, painter_->device());
  FontMetrics out;
  out.ascent = m.ascent();
  out.descent = m.descent();
  out.externalLeading = std::max(0, m.leading());
  // Internal leading is the part of the line height above the requested pixel size, clamped so it
  // is never negative.
  out.internalLeading = std::max(0, m.height() - f.pixelSize());
  return out;
}

// Shape calls re-read pen and brush here each time, because Text and TextWrapped overwrite the
// painter's pen with the font colour.
void QtCanvas::ApplyPenAndBrush() {
  QPen p(ToQColor(pen.colour));
  p.setStyle(ToQt(pen.style));
  p.setWidth(pen.width);
  p.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(p);
  painter_->setBrush(QBrush(ToQColor(brush.colour), ToQt(brush.style)));
}

void QtCanvas::FillRect(const Rect& r) {
  // A clear brush fills nothing. The fill uses the full width and height and ignores the pen.
  if (brush.style == BrushStyle::Clear) return;
  painter_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()),
                     QBrush(ToQColor(brush.colour), ToQt(brush.style)));
}

void QtCanvas::Rectangle(const Rect& r) {
  ApplyPenAndBrush();
  // QPainter outlines a QRect one pixel past its width and height, so shrinking both by one keeps
  // the outline within the Width by Height area the caller gave.
  painter_->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtCanvas::RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) {
  ApplyPenAndBrush();
  // Qt takes corner radii, so the given ellipse sizes are halved.
  painter_->drawRoundedRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1), ellipseWidth / 2.0,
                            ellipseHeight / 2.0);
}

void QtCanvas::Ellipse(const Rect& r) {
  ApplyPenAndBrush();
  painter_->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtCanvas::Polygon(std::span<const Point> points) {
  ApplyPenAndBrush();
  QPolygon poly;
  for (const auto& p : points) poly << QPoint(p.x, p.y);
  painter_->drawPolygon(poly);
}

void QtCanvas::Line(Point from, Point to) {
  ApplyPenAndBrush();
  painter_->drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::Text(int x, int y, std::string_view text) {
  const QFont f = CurrentFont();
  painter_->setFont(f);
  painter_->setPen(ToQColor(font.colour));
  // The caller's y is the top of the text, and QPainter places a point-drawn string on its
  // baseline, so the ascent is added.
  painter_->drawText(QPoint(x, y + QFontMetrics(f, painter_->device()).ascent()), ToQString(text));
}

void QtCanvas::TextClipped(const Rect& clip, int x, int y, std::string_view text) {
  painter_->save();
  // Intersecting keeps any clip already set, and save and restore keep the narrower clip from
  // outliving this one text.
  painter_->setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()), Qt::IntersectClip);
  Text(x, y, text);
  painter_->restore();
}

void QtCanvas::TextWrapped(const Rect& r, std::string_view text, TextAlign align) {
  // Font and pen are set before the save, so they stay in force after this call returns.
  painter_->setFont(CurrentFont());
  painter_->setPen(ToQColor(font.colour));
  const int h = align == TextAlign::Left    ? Qt::AlignLeft
                : align == TextAlign::Right ? Qt::AlignRight
                                            : Qt::AlignHCenter;
  QString s = ToQString(text);
  // Windows line endings are normalised to a single newline before Qt lays out the wrapped lines.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  painter_->save();
  painter_->setClipRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::IntersectClip);
  painter_->drawText(QRect(r.left, r.top, r.Width(), r.Height()), h | Qt::AlignTop | Qt::TextWordWrap, s);
  painter_->restore();
}

namespace {
void (*printBeep)() = nullptr;
}  // namespace

void SetPrintBeep(void (*beep)()) { printBeep = beep; }

void QtCanvas::Beep() {
  if (printBeep) printBeep();
}

// ---------------------------------------------------------------------------

QtPrintDevice::QtPrintDevice(QPagedPaintDevice* device, std::function<void()> abortJob)
    : device_(device), abortJob_(std::move(abortJob)) {}
QtPrintDevice::~QtPrintDevice() {
  if (painter_.isActive()) painter_.end();
}

DeviceMetrics QtPrintDevice::Metrics() const {
  DeviceMetrics m;
  const QPageLayout layout = device_->pageLayout();
  // Both layout rectangles are taken in pixels at the horizontal resolution.
  const int dpi = device_->logicalDpiX();
  m.pixelsPerInchX = dpi;
  m.pixelsPerInchY = device_->logicalDpiY();
  const QRect full = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  m.physicalWidth = full.width();
  m.physicalHeight = full.height();
  m.printableWidth = paint.width();
  m.printableHeight = paint.height();
  // The paint rectangle's top-left corner within the full page is the unprintable margin on the
  // left and top.
  m.offsetX = paint.left();
  m.offsetY = paint.top();
  return m;
}

void QtPrintDevice::SetOrientation(int orientation) {
  // The value 1 selects landscape; every other value selects portrait.
  device_->setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrintDevice::BeginDoc() {
  if (!painter_.begin(device_)) return false;
  // The canvas is built only once the painter is active, as QtCanvas requires, and it uses the
  // device's logical resolution for font sizes.
  canvas_ = std::make_unique<QtCanvas>(&painter_, device_->logicalDpiX(), device_->logicalDpiY(), true);
  return true;
}

void QtPrintDevice::NewPage() { device_->newPage(); }
void QtPrintDevice::EndDoc() {
  if (painter_.isActive()) painter_.end();
}
void QtPrintDevice::Abort() {
  // The job is cancelled before the painter ends, so ending the painter does not complete a job
  // that was meant to be dropped.
  if (abortJob_) abortJob_();
  if (painter_.isActive()) painter_.end();
}
void QtPrintDevice::ProcessEvents() { QCoreApplication::processEvents(); }

// ---------------------------------------------------------------------------

QtImageDevice::~QtImageDevice() { EndPage(); }

DeviceMetrics QtImageDevice::Metrics() const {
  DeviceMetrics m;
  m.pixelsPerInchX = m.pixelsPerInchY = dpi_;
  // A fixed A4 page with no unprintable margin. At 96 dpi, 210 mm is 793.7 pixels, rounded to 794,
  // and 297 mm is 1122.5 pixels, rounded to 1123.
  m.physicalWidth = m.printableWidth = static_cast<int>(std::lround(210 / 25.4 * dpi_));
  m.physicalHeight = m.printableHeight = static_cast<int>(std::lround(297 / 25.4 * dpi_));
  return m;
}

void QtImageDevice::StartPage() {
  const DeviceMetrics m = Metrics();
  QImage image(m.physicalWidth, m.physicalHeight, QImage::Format_RGB32);
  // Dots per metre is the dpi divided by 0.0254 m. For example, 96 dpi gives 3779.5, rounded to
  // 3780, so saved images carry their resolution.
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi_ / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi_ / 0.0254)));
  image.fill(Qt::white);
  pages_.push_back(std::move(image));
  // The painter is bound to the image inside the vector, so that image must not move while the
  // painter is active.
  painter_.begin(&pages_.back());
  // Antialiasing is off, so thin rules and box edges stay on whole pixels.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  canvas_ = std::make_unique<QtCanvas>(&painter_, dpi_, dpi_, true);
}

void QtImageDevice::EndPage() {
  if (painter_.isActive()) painter_.end();
}

bool QtImageDevice::BeginDoc() {
  // Images from an earlier print are dropped, and the first page is created at once, since no
  // NewPage comes before the first page.
  pages_.clear();
  StartPage();
  return true;
}
void QtImageDevice::NewPage() {
  EndPage();  // the painter lets go of the last image before the vector may grow
  StartPage();
}
void QtImageDevice::EndDoc() { EndPage(); }
void QtImageDevice::Abort() { EndPage(); }
void QtImageDevice::ProcessEvents() { QCoreApplication::processEvents(); }

// ---------------------------------------------------------------------------

namespace {

std::set<int> AllPages(const TXReport& report) {
  std::set<int> pages;
  // Pages are numbered from 1, and the set is empty when the report has no pages.
  for (int p = 1; p <= report.PageCount(); ++p) pages.insert(p);
  return pages;
}

}  // namespace

QByteArray ReportPdf(TXReport& report, const QString& title, int dpi) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With no margins the paint rectangle equals the full A4 page, so the report's own margins
    // alone place the content.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Qelt 2002"));
    QtPrintDevice device(&writer);
    // Attaching the device makes the report re-measure its margins and resolution from the writer.
    report.SetPrinter(&device);
    const std::set<int> pages = AllPages(report);
    // An empty set means the report has no pages; PrintPages would return at once and leave no
    // page in the file.
    if (pages.empty()) {
      QPainter blank(&writer);  // an empty print-out is still a valid document of one blank page
    } else {
      report.PrintPages(pages);
    }
    // The report is detached before the device leaves scope, so it never keeps a pointer to a
    // destroyed device.
    report.SetPrinter(nullptr);
  }
  return bytes;
}

std::vector<QImage> RenderReportImages(TXReport& report, double dpi) {
  QtImageDevice device(dpi);
  report.SetPrinter(&device);
  report.PrintPages(AllPages(report));
  report.SetPrinter(nullptr);
  // The image list is copied out before the device is destroyed.
  return device.Pages();
}

}  // namespace qelt
