#pragma once
// The tagged text of the interview's labels, without a window: the markup is
// read and laid out against a text-measuring interface into positioned runs
// of text and the hot areas of its links. TTextLbl paints what this lays out.
//
// Markup: text between "<" and ">" is a tag of ";"-separated items, such as
// "<C12;J95>" (blue, link to help topic 95) or "<.>" (back to the base font).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextAlign.h"

namespace qelt {

// Colours are 0x00BBGGRR values; the two system colours are marked in the top byte.
using TextColor = std::uint32_t;
constexpr TextColor kColorButtonFace = 0x8000000F;
constexpr TextColor kColorWindow = 0x80000005;
constexpr bool IsSystemColor(TextColor c) { return (c & 0xFF000000u) != 0; }

enum TextStyleBits : int { kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4 };

struct TextFont {
  std::string face = "Arial";
  int size = 10;  // points
  int style = 0;  // TextStyleBits
  TextColor color = 0;
  bool operator==(const TextFont&) const = default;
};

struct TextExtent {
  int width = 0;
  int height = 0;
};

// Text metrics in pixels are the platform's.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextExtent Measure(const TextFont& font, std::string_view text) = 0;
};

enum class Bevel { None, Lowered, Raised, Space };

struct TextRect {
  int left = 0;
  int top = 0;
  int right = 0;  // exclusive
  int bottom = 0;
};

// A link's area in client pixels, edges included.
struct HotSpot {
  int id = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const HotSpot&) const = default;
};

// One piece of text to draw with its top-left corner at (x, y).
struct TextRun {
  TextFont font;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string text;
};

// Where the label sits, for the height and bottom-anchoring rules.
struct LabelPlacement {
  int height = 0;
  bool hasParent = false;
  int parentClientHeight = 0;
  // The parent's client height, or the standard screen's when the display is large.
  int referenceHeight = 0;
};

struct TextPaint {
  std::vector<TextRun> runs;
  bool showName = false;  // no text: the control shows its name instead
  int finalPenY = 0;
  std::optional<int> newHeight;
  std::optional<int> newTop;
};

// Colour n (1..18) of the "C" item.
std::optional<TextColor> TagColor(int n);

class TaggedText {
 public:
  static constexpr int kAlwaysShownSection = 999;
  // A value may contain tags, even its own; this many insertions per line at most.
  static constexpr int kMaxValueInsertions = 16;

  // Properties.
  std::vector<std::string> text;  // Latin-1, one entry per line
  int lineSpacing = 10;           // tenths of the height of "H"
  TextFont font;
  TextColor color = kColorWindow;
  bool transparent = false;
  Bevel bevelInner = Bevel::None;
  Bevel bevelOuter = Bevel::None;
  int bevelWidth = 1;
  int section = 1;  // set by "s" items while laying out
  int currentSection = 1;
  bool calculateHeight = false;
  int bottomMargin = 3;
  int parentBottomMargin = -1;
  std::string name;  // shown when there is no text

  // Events. Value, check and colour events run in both passes of every paint
  // and must answer the same each time.
  std::function<void(int screenTagId, std::string& tag)> OnScreenTag;
  std::function<void(int checkTagId, bool& pass)> OnCheckTag;
  std::function<void(int colorTagId, TextColor& tagColor)> OnColorTag;
  std::function<void(int jumpId)> OnJumpClick;
  std::function<void(int screenId)> OnScreenClick;
  // A malformed item; the desktop beeps.
  std::function<void()> OnBadItem;

  // Records the base font's size and colour as designed.
  void Loaded();
  // The screen is shown at m/d of its design size.
  void Scale(int m, int d);
  double PositionScale() const { return positionScale_; }
  double FontScale() const { return fontScale_; }
  int Inset() const;

  // Lays the text out twice (measuring, then drawing) as a paint does and
  // rebuilds the hot areas.
  TextPaint Paint(const TextRect& client, TextMeasurer& measurer, const LabelPlacement& placement);

  // Hover: true when the pointer is over a link.
  bool MouseMove(int x, int y);
  // A press opens the link under the pointer at that moment; true when one was opened.
  bool MouseDown(int x, int y);

  const std::vector<HotSpot>& JumpSpots() const { return jumpSpots_; }
  const std::vector<HotSpot>& ScreenSpots() const { return screenSpots_; }
  // The lines that show a value, each across the whole label with the id of
  // its value tag, as last painted.
  const std::vector<HotSpot>& ValueSpots() const { return valueSpots_; }
  // The value tag of the line at a point (the last one on that line), 0 when none.
  int ValueAt(int x, int y) const;
  int CurrentJumpId() const { return jumpId_; }
  int CurrentScreenId() const { return screenId_; }

 private:
  struct Pass;
  void LayOut(Pass& pass);
  void LayOutLine(Pass& pass, const std::string& line);
  void ProcessTag(Pass& pass, std::string_view tag, std::string& rest);
  void ProcessItem(Pass& pass, std::string_view item, std::string& rest);
  void DrawRun(Pass& pass, const std::string& run);
  int LinePitch(Pass& pass) const;
  int Scaled(int value) const;
  bool SectionShown() const { return section == currentSection || section == kAlwaysShownSection; }
  void BadItem() const {
    if (OnBadItem) OnBadItem();
  }

  double positionScale_ = 1.0;
  double fontScale_ = 1.0;
  int loadedFontSize_ = 10;
  TextColor loadedFontColor_ = 0;
  int jumpId_ = 0;
  int screenId_ = 0;
  std::vector<HotSpot> jumpSpots_;
  std::vector<HotSpot> screenSpots_;
  std::vector<HotSpot> valueSpots_;
};

// What a label shows, as words for assistive technology: the lines of the
// shown section with their values put in, and each link with its words.
struct ShownLink {
  int id = 0;
  bool screen = false;  // a screen link; otherwise a help topic
  std::string text;
};
struct ShownWords {
  std::string text;  // the lines joined by blanks
  std::vector<ShownLink> links;
};
// Laid out apart from the label, whose hot areas stay as last painted.
ShownWords ShownTextOf(const TaggedText& label);

}  // namespace qelt
