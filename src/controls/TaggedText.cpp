#include "controls/TaggedText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qelt {

namespace {

// An optional sign and digits, nothing else.
std::optional<int> ParseInt(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  long value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    value = value * 10 + (s[i] - '0');  // at most 5 characters are ever read
  }
  return static_cast<int>(negative ? -value : value);
}

// The item's argument: at most `n` characters after the code.
std::string_view Arg(std::string_view item, size_t n) { return item.substr(1, n); }

int IntOr(std::string_view item, size_t n, int fallback) { return ParseInt(Arg(item, n)).value_or(fallback); }

// Nearest integer, halves to even (the default rounding mode).
int RoundEven(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

std::optional<TextColor> TagColor(int n) {
  static constexpr TextColor kTable[] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,         0xC0C0C0,
      0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x00FFFF, kColorButtonFace, kColorWindow};
  if (n < 1 || n > 18) return std::nullopt;
  return kTable[n - 1];
}

struct TaggedText::Pass {
  Pass(TextMeasurer& m, const TextRect& r) : measurer(m), client(r) {}
  TextMeasurer& measurer;
  TextRect client;
  bool drawing = false;
  TextFont canvas;
  int spacing = 10;
  TextAlign align = TextAlign::Left;
  int penX = 0;
  int penY = 0;
  int indent = 0;
  bool lineVisible = true;
  int insertions = 0;
  std::vector<TextRun>* runs = nullptr;
};

void TaggedText::Loaded() {
  loadedFontSize_ = font.size;
  loadedFontColor_ = font.color;
}

void TaggedText::Scale(int m, int d) {
  if (m <= 0 || d <= 0) return;
  positionScale_ = static_cast<double>(m) / d;
  fontScale_ = std::trunc(positionScale_ * 100.0) / 100.0;
  // The label's own font is the one "<.>" returns to, so it is sized by the
  // font scale as that is: a paragraph keeps one size on both sides of a
  // bold word.
  font.size = static_cast<int>(std::trunc(loadedFontSize_ * fontScale_));
}

int TaggedText::Inset() const {
  return bevelWidth * ((bevelInner != Bevel::None ? 1 : 0) + (bevelOuter != Bevel::None ? 1 : 0));
}

int TaggedText::Scaled(int value) const { return RoundEven(value * positionScale_); }

int TaggedText::LinePitch(Pass& pass) const {
  const int h = pass.measurer.Measure(pass.canvas, "H").height;
  return RoundEven(h * pass.spacing / 10.0);
}

TextPaint TaggedText::Paint(const TextRect& client, TextMeasurer& measurer, const LabelPlacement& placement) {
  TextPaint result;
  for (bool drawing : {false, true}) {
    jumpId_ = 0;
    screenId_ = 0;
    jumpSpots_.clear();
    screenSpots_.clear();
    valueSpots_.clear();
    Pass pass(measurer, client);
    pass.drawing = drawing;
    pass.runs = &result.runs;
    if (text.empty()) {
      result.showName = drawing;
      continue;
    }
    LayOut(pass);
    result.finalPenY = pass.penY;
  }
  if (text.empty()) return result;

  int height = placement.height;
  if (calculateHeight) {
    height = result.finalPenY + bottomMargin;
    result.newHeight = height;
  }
  if (parentBottomMargin != -1 && placement.hasParent) {
    const int base = positionScale_ == 1.0 ? placement.referenceHeight : placement.parentClientHeight;
    result.newTop = base - height - parentBottomMargin;
  }
  return result;
}

void TaggedText::LayOut(Pass& pass) {
  pass.canvas = font;
  pass.spacing = lineSpacing;
  pass.align = TextAlign::Left;
  const int inset = Inset();
  pass.penY = pass.client.top + inset;
  pass.penX = pass.client.left + inset;
  pass.indent = 0;
  for (const std::string& line : text) LayOutLine(pass, line);
}

void TaggedText::LayOutLine(Pass& pass, const std::string& line) {
  pass.lineVisible = true;
  pass.insertions = 0;
  if (!line.empty() && line[0] == ';') return;  // a comment takes no space

  std::string rest = line;
  while (!rest.empty() && pass.lineVisible) {
    const size_t open = rest.find('<');
    // No tag, or one that is never closed: the rest is plain text.
    const size_t close = open == std::string::npos ? std::string::npos : rest.find('>', open + 1);
    if (close == std::string::npos) {
      DrawRun(pass, rest);
      break;
    }
    if (open > 0) DrawRun(pass, rest.substr(0, open));
    const std::string tag = rest.substr(open + 1, close - open - 1);
    rest.erase(0, close + 1);
    ProcessTag(pass, tag, rest);
  }

  if (pass.lineVisible && SectionShown()) {
    pass.penY += LinePitch(pass);
    pass.penX = pass.client.left + Inset() + pass.indent;
  }
}

void TaggedText::ProcessTag(Pass& pass, std::string_view tag, std::string& rest) {
  size_t start = 0;
  while (true) {
    const size_t sep = tag.find(';', start);
    const std::string_view item =
        tag.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    ProcessItem(pass, item, rest);
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
}

void TaggedText::ProcessItem(Pass& pass, std::string_view item, std::string& rest) {
  if (item.empty()) {
    if (pass.drawing && SectionShown()) BadItem();
    return;
  }
  const char code = item[0];
  if (code == 's') {
    section = IntOr(item, 5, 1);
    return;
  }
  if (!SectionShown()) return;

  // Items whose argument must be a number: a bad one is skipped with a beep.
  auto number = [&](size_t n) -> std::optional<int> {
    auto v = ParseInt(Arg(item, n));
    if (!v && pass.drawing) BadItem();
    return v;
  };
  const int inset = Inset();

  switch (code) {
    case '.':
      pass.canvas = font;
      pass.canvas.size = static_cast<int>(std::trunc(loadedFontSize_ * fontScale_));
      jumpId_ = 0;
      screenId_ = 0;
      break;
    case 'A': {
      const std::string_view a = Arg(item, 1);
      const char c = a.empty() ? 'L' : a[0];
      pass.align = c == 'R' ? TextAlign::Right : c == 'C' ? TextAlign::Centre : TextAlign::Left;
      break;
    }
    case 'C':
      if (auto v = number(2)) {
        if (auto c = TagColor(*v))
          pass.canvas.color = *c;
        else if (pass.drawing)
          BadItem();
      }
      break;
    case 'F':
      pass.canvas.face = std::string(Arg(item, 30));
      break;
    case 'G':
      screenId_ = IntOr(item, 5, 0);
      break;
    case 'J':
      jumpId_ = IntOr(item, 5, 0);
      break;
    case 'L':
      pass.spacing = IntOr(item, 2, 10);
      break;
    case 'S':
      if (auto v = number(3)) pass.canvas.size = static_cast<int>(std::trunc(*v * fontScale_));
      break;
    case 'T':
      if (auto v = number(3)) pass.canvas.style = *v & (kStyleBold | kStyleItalic | kStyleUnderline);
      break;
    case 'V': {
      const int id = IntOr(item, 5, 0);
      if (id != 0 && OnScreenTag && pass.insertions < kMaxValueInsertions) {
        ++pass.insertions;
        if (pass.drawing && pass.lineVisible && SectionShown())
          valueSpots_.push_back(
              {id, pass.client.left, pass.penY, pass.client.right - 1, pass.penY + LinePitch(pass) - 1});
        std::string value;
        OnScreenTag(id, value);
        rest.insert(0, value);
      }
      break;
    }
    case 'X':
      if (auto v = number(4)) {
        pass.indent = Scaled(*v);
        pass.penX = pass.client.left + inset + pass.indent;
      }
      break;
    case 'Y': {
      const std::string_view a = Arg(item, 4);
      if (auto v = number(4)) {
        if (!a.empty() && a[0] == '-')
          // One line ending the given distance above the bottom edge.
          pass.penY = pass.client.bottom - inset - std::abs(Scaled(*v)) - LinePitch(pass);
        else
          pass.penY = pass.client.top + inset + Scaled(*v);
      }
      break;
    }
    case 'c': {
      const int id = IntOr(item, 5, 0);
      if (id == 0) {
        font.color = loadedFontColor_;
        pass.canvas.color = loadedFontColor_;
      } else if (OnColorTag) {
        TextColor c = pass.canvas.color;
        OnColorTag(id, c);
        pass.canvas.color = c;
      }
      break;
    }
    case 'v': {
      const int id = IntOr(item, 5, 0);
      if (id == 0 || !OnCheckTag) {
        pass.lineVisible = true;
      } else {
        bool passed = false;
        OnCheckTag(id, passed);
        pass.lineVisible = passed;
      }
      break;
    }
    case 'x':
      if (auto v = number(4)) pass.penX += Scaled(*v);
      break;
    case 'y':
      if (auto v = number(4)) pass.penY += Scaled(*v);
      break;
    default:
      break;  // unknown codes are ignored
  }
}

void TaggedText::DrawRun(Pass& pass, const std::string& run) {
  if (!pass.drawing || !pass.lineVisible || !SectionShown() || run.empty()) return;
  const TextExtent e = pass.measurer.Measure(pass.canvas, run);
  if (pass.align == TextAlign::Right)
    pass.penX -= e.width;
  else if (pass.align == TextAlign::Centre)
    pass.penX -= e.width / 2;
  pass.runs->push_back(TextRun{pass.canvas, pass.penX, pass.penY, e.width, e.height, run});
  const HotSpot spot{0, pass.penX, pass.penY, pass.penX + e.width, pass.penY + e.height};
  if (jumpId_ > 0) {
    jumpSpots_.push_back(spot);
    jumpSpots_.back().id = jumpId_;
  }
  if (screenId_ > 0) {
    screenSpots_.push_back(spot);
    screenSpots_.back().id = screenId_;
  }
  pass.penX += e.width;
}

int TaggedText::ValueAt(int x, int y) const {
  int id = 0;
  for (const HotSpot& s : valueSpots_)
    if (s.Contains(x, y)) id = s.id;
  return id;
}

bool TaggedText::MouseMove(int x, int y) {
  bool hit = false;
  for (const HotSpot& s : jumpSpots_) {
    if (s.Contains(x, y)) {
      jumpId_ = s.id;
      screenId_ = 0;
      hit = true;
      break;
    }
  }
  // A screen link wins over a help link at the same point.
  for (const HotSpot& s : screenSpots_) {
    if (s.Contains(x, y)) {
      screenId_ = s.id;
      jumpId_ = 0;
      hit = true;
      break;
    }
  }
  return hit;
}

bool TaggedText::MouseDown(int x, int y) {
  // The link under the pointer now, not the one last hovered: a repaint in
  // between clears the hover state.
  if (!MouseMove(x, y)) return false;
  // At most one of the two is set after a hit; a handler may replace the label.
  if (jumpId_ > 0 && OnJumpClick) {
    auto handler = OnJumpClick;
    handler(jumpId_);
    return true;
  }
  if (screenId_ > 0 && OnScreenClick) {
    auto handler = OnScreenClick;
    handler(screenId_);
    return true;
  }
  return false;
}

}  // namespace qelt

namespace qelt {

namespace {

// Any consistent metrics will do: only the order of the runs and which
// lie inside a link matter.
class CountingMeasurer final : public TextMeasurer {
 public:
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    const int size = std::max(font.size, 1);
    return {static_cast<int>(text.size()) * size, size + size / 2};
  }
};

void AppendWords(std::string& out, const std::string& words) {
  if (words.empty()) return;
  const bool blankBetween = !out.empty() && out.back() != ' ' && words.front() != ' ';
  if (blankBetween) out += ' ';
  out += words;
}

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

ShownWords ShownTextOf(const TaggedText& label) {
  TaggedText copy = label;
  copy.OnBadItem = nullptr;
  CountingMeasurer measurer;
  // Wide and tall enough that nothing is left out for want of room.
  const TextPaint paint = copy.Paint({0, 0, 100000, 100000}, measurer, {100000, false, 0, 0});
  ShownWords out;
  const TextRun* previous = nullptr;
  for (const TextRun& run : paint.runs) {
    // A run on a new line, or moved along to a position, is a word apart.
    const bool apart =
        previous && (run.y >= previous->y + previous->height || run.x > previous->x + previous->width);
    if (apart && !out.text.empty() && out.text.back() != ' ') out.text += ' ';
    out.text += run.text;
    previous = &run;
  }
  out.text = Trimmed(out.text);
  auto linkWords = [&paint](const HotSpot& spot) {
    std::string words;
    for (const TextRun& run : paint.runs)
      if (run.x == spot.left && run.y == spot.top && run.x + run.width == spot.right) words += run.text;
    return Trimmed(words);
  };
  // Each run of a link has its own area, the run's own: the runs of one link make one link.
  auto addLinks = [&](const std::vector<HotSpot>& spots, bool screen) {
    const size_t first = out.links.size();
    for (const HotSpot& spot : spots) {
      if (out.links.size() > first && out.links.back().id == spot.id) {
        AppendWords(out.links.back().text, linkWords(spot));
      } else {
        out.links.push_back({spot.id, screen, linkWords(spot)});
      }
    }
  };
  addLinks(copy.JumpSpots(), false);
  addLinks(copy.ScreenSpots(), true);
  return out;
}

}  // namespace qelt
