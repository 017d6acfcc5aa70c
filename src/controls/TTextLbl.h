#pragma once
// The tagged-text label: paints what TaggedText lays out, follows the mouse
// over its links and raises their clicks.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/TaggedText.h"

namespace qelt {

// Text metrics of Qt fonts for the layout.
class QtTextMeasurer final : public TextMeasurer {
 public:
  explicit QtTextMeasurer(QPaintDevice* device = nullptr) : device_(device) {}
  TextExtent Measure(const TextFont& font, std::string_view text) override;

 private:
  QPaintDevice* device_;
};

// A font of the program's own texts in the face named: the installed family
// the face stands for is looked up once (a face that is not installed sends
// every new font through the font system's search for a stand-in), and the
// texts, all Latin-1, need no other face to borrow glyphs from.
QFont ScreenFont(const QString& face);
QFont ToQFont(const TextFont& font);
QColor ToQColor(TextColor color, const QPalette& palette);

// Text drawn on a colour of the screen's design must stay readable under
// any palette (a high-contrast one makes the text white): a colour too
// close to its background gives way to black or white, whichever reads.
inline constexpr double kReadableContrast = 3.0;
double ContrastRatio(const QColor& a, const QColor& b);
QColor ReadableOn(const QColor& colour, const QColor& background);

class TTextLbl : public QWidget {
  Q_OBJECT
 public:
  // With its own text model.
  explicit TTextLbl(QWidget* parent = nullptr);
  // Showing a model that belongs to a screen description; it must outlive the label.
  explicit TTextLbl(TaggedText* model, QWidget* parent = nullptr);
  ~TTextLbl() override;

  TaggedText& Model() { return *model_; }
  const TaggedText& Model() const { return *model_; }

  // Property setters that repaint at once or later, as the property asks.
  void SetText(std::vector<std::string> lines);
  void SetLineSpacing(int spacing);
  void SetCurrentSection(int section);
  void SetTransparent(bool transparent);
  void SetCalculateHeight(bool on);
  void SetBottomMargin(int margin);
  void SetParentBottomMargin(int margin);
  void SetBevels(Bevel inner, Bevel outer, int width);
  // The base font as designed; also records it as loaded.
  void SetBaseFont(const TextFont& font);
  void Scale(int m, int d);

  // Lays the text out and applies the height and bottom rules without painting.
  void Relayout();

  // Opens a link as a click on it would (assistive technology presses
  // links without a pointer).
  void OpenLink(const ShownLink& link);

  // Assistive technology reads the label's words and its links.
  static void InstallAccessibility();

 signals:
  void jumpClicked(int jumpId);
  void screenClicked(int screenId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Init();
  LabelPlacement Placement() const;
  void ApplyGeometry(const TextPaint& paint);

  std::unique_ptr<TaggedText> own_;
  TaggedText* model_;
};

}  // namespace qelt
