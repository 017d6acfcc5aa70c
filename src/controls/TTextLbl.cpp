/*
 * Draws the tagged-text label and supplies the font, colour and text-measuring helpers it uses.
 * Each paint or relayout asks the TaggedText model to lay out its text, using a QtTextMeasurer
 * bound to the widget and the label's placement against its parent. It then draws the returned
 * runs, the name and the bevels, and applies any new height or top the layout asked for; a label
 * that was moved or resized paints again until its geometry stops changing. Mouse moves and
 * presses go to the model, which reports whether a link is under the pointer and which jump or
 * screen id it holds. An accessibility factory, installed once, gives each label an interface
 * whose children are its current links.
 */
#include "controls/TTextLbl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/Latin1.h"
namespace qelt {

namespace {

// The client height of a standard interview screen; labels anchored to the
// bottom of a screen use it on displays large enough to show one unscaled.
constexpr int kStandardScreenHeight = 482;
// Displays taller than this many pixels count as large; there, labels measure against
// kStandardScreenHeight instead of their parent's own height.
constexpr int kLargeDisplayHeight = 600;

// Draws width rings of one-pixel lines, each ring inside the last, and shrinks r in place so that
// the caller's next bevel starts inside this one. With width 2 and r from 0,0 to 99,49, the second
// ring runs from 1,1 to 98,48 and r ends at 2,2 to 97,47. Lowered puts the dark colour top-left
// and the light one bottom-right; any other bevel swaps them.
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

// Families are cached per face in a function-local hash for the life of the program. The first
// call for a face scans the installed families once, comparing case-insensitively; later calls
// reuse the stored family.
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
    // The face is tried first, then each of its font substitutes in order; the first installed
    // match wins.
    for (const QString& substitute : QFont::substitutes(face)) {
      if (!family.isEmpty()) break;
      family = named(substitute);
    }
    // If neither the face nor any substitute is installed, the face name itself is stored, so
    // later calls skip the scan.
    it = installed.insert(face, family.isEmpty() ? face : family);
  }
  QFont f(*it);
  // With merging off, glyphs missing from the family are not borrowed from other fonts.
  f.setStyleStrategy(QFont::NoFontMerging);
  return f;
}

// The result runs from 1 (same luminance) up to 21. Black on white gives (1 + 0.05) / (0 + 0.05) =
// 21. The order of a and b does not matter, because the larger luminance is always the numerator.
double ContrastRatio(const QColor& a, const QColor& b) {
  // Relative luminance of sRGB colours, as contrast guidelines measure it.
  auto luminance = [](const QColor& c) {
    // Each channel in 0..1 is linearised: small values scale linearly and larger ones go through
    // the 2.4 power curve. The weights then count green most and blue least.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Keeps the colour when it reaches kReadableContrast against the background. Otherwise it returns
// whichever of black or white contrasts more, and black wins a tie.
QColor ReadableOn(const QColor& colour, const QColor& background) {
  if (ContrastRatio(colour, background) >= kReadableContrast) return colour;
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QFont ToQFont(const TextFont& font) {
  QFont f = ScreenFont(ToQString(font.face));
  // QFont ignores a point size of zero or less, so such sizes become 1 point.
  f.setPointSize(font.size > 0 ? font.size : 1);
  f.setBold((font.style & kStyleBold) != 0);
  f.setItalic((font.style & kStyleItalic) != 0);
  f.setUnderline((font.style & kStyleUnderline) != 0);
  return f;
}

// The two named system colours follow the widget's palette; every other value is read as packed
// RGB.
QColor ToQColor(TextColor color, const QPalette& palette) {
  if (color == kColorButtonFace) return palette.color(QPalette::Button);
  if (color == kColorWindow) return palette.color(QPalette::Base);
  // Red is taken from the lowest byte, green from the next byte and blue from the third; any
  // higher bits are ignored.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TextExtent QtTextMeasurer::Measure(const TextFont& font, std::string_view text) {
  // Bound to a paint device, the metrics follow that device's resolution; without one,
  // QFontMetrics uses the default screen.
  const QFontMetrics metrics = device_ ? QFontMetrics(ToQFont(font), device_) : QFontMetrics(ToQFont(font));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

// The label owns this model through own_, and model_ points at it.
TTextLbl::TTextLbl(QWidget* parent)
    : QWidget(parent), own_(std::make_unique<TaggedText>()), model_(own_.get()) {
  Init();
  resize(80, 40);
}

// own_ stays empty here, so the borrowed model is never deleted by the label.
TTextLbl::TTextLbl(TaggedText* model, QWidget* parent) : QWidget(parent), model_(model) { Init(); }

TTextLbl::~TTextLbl() = default;

void TTextLbl::Init() {
  InstallAccessibility();
  setMouseTracking(true);
  // Replaces any OnBadItem handler already on the model, including a shared one, with a beep.
  model_->OnBadItem = [] { QApplication::beep(); };
}

// Text and line-spacing changes repaint synchronously, so the layout and any geometry change it
// causes are done before the call returns. The other setters only schedule a paint.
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

// The height rules need the label's height, the parent's client height and a reference height. The
// reference is the parent's height, except on a primary screen taller than kLargeDisplayHeight,
// where it is kStandardScreenHeight. Without a parent, hasParent stays false and the parent fields
// keep their defaults.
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

// resize and move cause another paint, which lands here again. Because only real, non-negative
// changes are applied, the cycle stops once the layout asks for the current height and top.
void TTextLbl::ApplyGeometry(const TextPaint& paint) {
  // Only real changes, so that a new geometry's repaint ends the cycle.
  if (paint.newHeight && *paint.newHeight != height() && *paint.newHeight >= 0)
    resize(width(), *paint.newHeight);
  if (paint.newTop && *paint.newTop != y()) move(x(), *paint.newTop);
}

// Uses the same layout call as paintEvent, but keeps only the height and top it asks for; the runs
// are discarded.
void TTextLbl::Relayout() {
  QtTextMeasurer measurer(this);
  // The layout events may run; nothing is drawn.
  const TextPaint paint = model_->Paint({0, 0, width(), height()}, measurer, Placement());
  ApplyGeometry(paint);
}

// The layout runs before the QPainter opens, and the geometry is applied only after the painter's
// scope closes, so the widget is never resized while the painter is active.
void TTextLbl::paintEvent(QPaintEvent*) {
  QtTextMeasurer measurer(this);
  const TextPaint paint = model_->Paint({0, 0, width(), height()}, measurer, Placement());
  {
    QPainter p(this);
    // A transparent label checks readability against its parent's background role colour and
    // paints no fill. An opaque label fills itself with its model colour.
    const QColor background = model_->transparent && parentWidget()
                                  ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                  : ToQColor(model_->color, palette());
    if (!model_->transparent) p.fillRect(rect(), background);
    if (paint.showName) {
      // The name, when the layout asks for it, is drawn word-wrapped in the window text colour,
      // adjusted for contrast against the background.
      p.setPen(ReadableOn(palette().color(QPalette::WindowText), background));
      p.drawText(rect(), Qt::TextWordWrap, ToQString(model_->name));
    }
    for (const TextRun& run : paint.runs) {
      p.setFont(ToQFont(run.font));
      p.setPen(ReadableOn(ToQColor(run.font.color, palette()), background));
      // The rectangle is one pixel wider than the measured run. It is single-line and top-left
      // aligned, so a run is never wrapped or re-centred.
      p.drawText(QRect(run.x, run.y, run.width + 1, run.height),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(run.text));
    }
    // The outer bevel is drawn first and shrinks r, so the inner bevel sits inside it at the same
    // width.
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

// Nothing happens unless the model reports a link under the pointer.
void TTextLbl::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  if (!model_->MouseMove(pos.x(), pos.y())) return;
  // The ids are read before MouseDown, whose handler may change the model or destroy the label. An
  // id of zero or less sends no signal of that kind.
  const int jump = model_->CurrentJumpId();
  const int screen = model_->CurrentScreenId();
  // The click's handler may take the screen, and this label with it, away.
  QPointer<TTextLbl> self(this);
  model_->MouseDown(pos.x(), pos.y());
  // QPointer becomes null if the label was deleted during MouseDown, and then no signal is
  // emitted.
  if (!self) return;
  if (jump > 0) emit jumpClicked(jump);
  if (screen > 0) emit screenClicked(screen);
}

// A link whose screen flag is set calls OnScreenClick and emits screenClicked; any other link
// calls OnJumpClick and emits jumpClicked. Each signal is emitted only if the label survived the
// handler.
void TTextLbl::OpenLink(const ShownLink& link) {
  // The handler may take the screen, and this label with it, away.
  QPointer<TTextLbl> self(this);
  if (link.screen) {
    if (auto handler = model_->OnScreenClick) handler(link.id);
    if (self) emit screenClicked(link.id);
  } else {
    if (auto handler = model_->OnJumpClick) handler(link.id);
    if (self) emit jumpClicked(link.id);
  }
}

namespace {

// One link of a label: a child of the label's interface, pressed to open it.
class LabelLinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds a copy of one link, refreshed through SetLink on each parent sync, and a guarded label
  // pointer; the interface reports itself invalid once the label is gone.
  LabelLinkAccessible(TTextLbl* label, QAccessibleInterface* parent, ShownLink link)
      : label_(label), parent_(parent), link_(std::move(link)) {}

  void SetLink(ShownLink link) { link_ = std::move(link); }
  bool isValid() const override { return !label_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent_->window(); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return parent_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? ToQString(link_.text) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // A link has no geometry of its own here, so it reports the whole label's rectangle.
  QRect rect() const override { return parent_->rect(); }
  QAccessible::Role role() const override { return QAccessible::Link; }
  QAccessible::State state() const override {
    QAccessible::State st;
    st.linked = true;
    // Reported invisible while the label is hidden or after it has been destroyed.
    st.invisible = label_.isNull() || !label_->isVisible();
    return st;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    // The press action calls OpenLink only while the label exists; other action names do nothing.
    if (action == pressAction() && label_) label_->OpenLink(link_);
  }

 private:
  QPointer<TTextLbl> label_;
  QAccessibleInterface* parent_;
  ShownLink link_;
};

// The label's interface is static text whose children are its links. The links are refreshed from
// the model each time children are counted or fetched.
class TextLabelAccessible final : public QAccessibleWidget {
 public:
  explicit TextLabelAccessible(TTextLbl* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  ~TextLabelAccessible() override { DropLinks(0); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString own = QAccessibleWidget::text(t);
      // When no accessible name is set on the widget, the label's shown words serve as its name.
      return own.isEmpty() ? ToQString(Words().text) : own;
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override {
    Sync();
    return static_cast<int>(links_.size());
  }
  QAccessibleInterface* child(int index) const override {
    Sync();
    if (index < 0 || index >= static_cast<int>(links_.size())) return nullptr;
    return QAccessible::accessibleInterface(links_[static_cast<size_t>(index)]);
  }
  // Searches the ids as of the last sync and does not resync first.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < links_.size(); ++i)
      if (QAccessible::accessibleInterface(links_[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 private:
  ShownWords Words() const { return ShownTextOf(static_cast<TTextLbl*>(widget())->Model()); }
  // The links as the text has them now; their interfaces are kept while they last.
  void Sync() const {
    // Matches kept interfaces to the current links by position. With three kept and two current
    // links, the third is deleted and the first two get the new link data. Links beyond the kept
    // count get new registered interfaces.
    const ShownWords words = Words();
    // The const child queries must update the cache, hence the const_cast.
    auto* self = const_cast<TextLabelAccessible*>(this);
    self->DropLinks(words.links.size());
    for (size_t i = 0; i < words.links.size(); ++i) {
      if (i < links_.size()) {
        static_cast<LabelLinkAccessible*>(QAccessible::accessibleInterface(links_[i]))
            ->SetLink(words.links[i]);
      } else {
        auto* link = new LabelLinkAccessible(static_cast<TTextLbl*>(widget()), self, words.links[i]);
        self->links_.push_back(QAccessible::registerAccessibleInterface(link));
      }
    }
  }
  // Deletes registered interfaces from the end until only keep remain; the destructor passes 0,
  // which removes them all.
  void DropLinks(size_t keep) {
    while (links_.size() > keep) {
      QAccessible::deleteAccessibleInterface(links_.back());
      links_.pop_back();
    }
  }
  std::vector<QAccessible::Id> links_;
};

QAccessibleInterface* TextLabelFactory(const QString& className, QObject* object) {
  // Answers only for TTextLbl widgets, matched by Qt class name; any other object gets nullptr and
  // is left to other factories.
  if (className == QLatin1String("qelt::TTextLbl") && object && object->isWidgetType())
    return new TextLabelAccessible(static_cast<TTextLbl*>(object));
  return nullptr;
}

}  // namespace

void TTextLbl::InstallAccessibility() {
  // The static initialiser runs once, so the factory is installed a single time however many
  // labels call this from Init.
  static const bool installed = [] {
    QAccessible::installFactory(TextLabelFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace qelt
