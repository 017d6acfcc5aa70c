#include "controls/TTextLbl.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "platform/Latin1.h"
namespace qelt {

namespace {

// The client height of a standard interview screen; labels anchored to the
// bottom of a screen use it on displays large enough to show one unscaled.
constexpr int kStandardScreenHeight = 482;
constexpr int kLargeDisplayHeight = 600;

void DrawBevel(QPainter& p, QRect& r, Bevel bevel, int width, const QPalette& palette) {
  if (bevel == Bevel::None) return;
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor light = palette.color(QPalette::Light);
  const QColor topLeft = bevel == Bevel::Lowered ? shadow : light;
  const QColor bottomRight = bevel == Bevel::Lowered ? light : shadow;
  for (int i = 0; i < width; ++i) {
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    r.adjust(1, 1, -1, -1);
  }
}

}  // namespace

QFont ScreenFont(const QString& face) {
  static QHash<QString, QString> installed;
  auto it = installed.constFind(face);
  if (it == installed.constEnd()) {
    // One list of the installed families serves the face and its stand-ins.
    const QStringList families = QFontDatabase::families();
    auto named = [&families](const QString& name) {
      const auto found = std::find_if(families.begin(), families.end(), [&name](const QString& family) {
        return family.compare(name, Qt::CaseInsensitive) == 0;
      });
      return found == families.end() ? QString() : *found;
    };
    QString family = named(face);
    for (const QString& substitute : QFont::substitutes(face)) {
      if (!family.isEmpty()) break;
      family = named(substitute);
    }
    it = installed.insert(face, family.isEmpty() ? face : family);
  }
  QFont f(*it);
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

QFont ToQFont(const TextFont& font) {
  QFont f = ScreenFont(ToQString(font.face));
  f.setPointSize(font.size > 0 ? font.size : 1);
  f.setBold((font.style & kStyleBold) != 0);
  f.setItalic((font.style & kStyleItalic) != 0);
  f.setUnderline((font.style & kStyleUnderline) != 0);
  return f;
}

QColor ToQColor(TextColor color, const QPalette& palette) {
  if (color == kColorButtonFace) return palette.color(QPalette::Button);
  if (color == kColorWindow) return palette.color(QPalette::Base);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TextExtent QtTextMeasurer::Measure(const TextFont& font, std::string_view text) {
  const QFontMetrics metrics = device_ ? QFontMetrics(ToQFont(font), device_) : QFontMetrics(ToQFont(font));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

TTextLbl::TTextLbl(QWidget* parent)
    : QWidget(parent), own_(std::make_unique<TaggedText>()), model_(own_.get()) {
  Init();
  resize(80, 40);
}

TTextLbl::TTextLbl(TaggedText* model, QWidget* parent) : QWidget(parent), model_(model) { Init(); }

TTextLbl::~TTextLbl() = default;

void TTextLbl::Init() {
  setMouseTracking(true);
  model_->OnBadItem = [] { QApplication::beep(); };
}

void TTextLbl::SetText(std::vector<std::string> lines) {
  model_->text = std::move(lines);
  repaint();
}

void TTextLbl::SetLineSpacing(int spacing) {
  if (spacing == model_->lineSpacing) return;
  model_->lineSpacing = spacing;
  repaint();
}

void TTextLbl::SetCurrentSection(int section) {
  if (section == model_->currentSection) return;
  model_->currentSection = section;
  update();
}

void TTextLbl::SetTransparent(bool transparent) {
  model_->transparent = transparent;
  update();
}

void TTextLbl::SetCalculateHeight(bool on) {
  model_->calculateHeight = on;
  update();
}

void TTextLbl::SetBottomMargin(int margin) {
  if (margin == model_->bottomMargin) return;
  model_->bottomMargin = margin;
  update();
}

void TTextLbl::SetParentBottomMargin(int margin) {
  if (margin == model_->parentBottomMargin) return;
  model_->parentBottomMargin = margin;
  update();
}

void TTextLbl::SetBevels(Bevel inner, Bevel outer, int width) {
  model_->bevelInner = inner;
  model_->bevelOuter = outer;
  model_->bevelWidth = width;
  update();
}

void TTextLbl::SetBaseFont(const TextFont& font) {
  model_->font = font;
  model_->Loaded();
  update();
}

void TTextLbl::Scale(int m, int d) {
  model_->Scale(m, d);
  update();
}

LabelPlacement TTextLbl::Placement() const {
  LabelPlacement placement;
  placement.height = height();
  if (QWidget* parent = parentWidget()) {
    placement.hasParent = true;
    placement.parentClientHeight = parent->height();
    placement.referenceHeight = parent->height();
    const QScreen* screen = QApplication::primaryScreen();
    if (screen && screen->size().height() > kLargeDisplayHeight)
      placement.referenceHeight = kStandardScreenHeight;
  }
  return placement;
}

void TTextLbl::ApplyGeometry(const TextPaint& paint) {
  // Only real changes, so that a new geometry's repaint ends the cycle.
  if (paint.newHeight && *paint.newHeight != height() && *paint.newHeight >= 0)
    resize(width(), *paint.newHeight);
  if (paint.newTop && *paint.newTop != y()) move(x(), *paint.newTop);
}

void TTextLbl::Relayout() {
  QtTextMeasurer measurer(this);
  // The layout events may run; nothing is drawn.
  const TextPaint paint = model_->Paint({0, 0, width(), height()}, measurer, Placement());
  ApplyGeometry(paint);
}

void TTextLbl::paintEvent(QPaintEvent*) {
  QtTextMeasurer measurer(this);
  const TextPaint paint = model_->Paint({0, 0, width(), height()}, measurer, Placement());
  {
    QPainter p(this);
    if (!model_->transparent) p.fillRect(rect(), ToQColor(model_->color, palette()));
    if (paint.showName) {
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(rect(), Qt::TextWordWrap, ToQString(model_->name));
    }
    for (const TextRun& run : paint.runs) {
      p.setFont(ToQFont(run.font));
      p.setPen(ToQColor(run.font.color, palette()));
      p.drawText(QRect(run.x, run.y, run.width + 1, run.height),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(run.text));
    }
    QRect r = rect();
    DrawBevel(p, r, model_->bevelOuter, model_->bevelWidth, palette());
    DrawBevel(p, r, model_->bevelInner, model_->bevelWidth, palette());
  }
  ApplyGeometry(paint);
}

void TTextLbl::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  if (model_->MouseMove(pos.x(), pos.y()))
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void TTextLbl::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  if (!model_->MouseMove(pos.x(), pos.y())) return;
  const int jump = model_->CurrentJumpId();
  const int screen = model_->CurrentScreenId();
  // The click's handler may take the screen, and this label with it, away.
  QPointer<TTextLbl> self(this);
  model_->MouseDown(pos.x(), pos.y());
  if (!self) return;
  if (jump > 0) emit jumpClicked(jump);
  if (screen > 0) emit screenClicked(screen);
}

}  // namespace qelt
