#include "interview/AccessibleNames.h"

#include <climits>
#include <cstdlib>

namespace qelt {

namespace {

const ScreenControl* ColumnHeadingOf(const ScreenControl& control);
std::string ContinuedName(const ScreenControl& control);

bool Captions(const ScreenControl& c) {
  return c.Kind() == ControlKind::Label || c.Kind() == ControlKind::TextLabel;
}

// A control that says what it is in its own text.
bool OwnText(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::RadioButton || kind == ControlKind::Button ||
         kind == ControlKind::ColorButton || kind == ControlKind::GroupBox;
}

// A control over several rows, captioned from above.
bool Tall(ControlKind kind) {
  return kind == ControlKind::Grid || kind == ControlKind::ListBox || kind == ControlKind::Memo;
}

std::string WithoutMnemonic(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

}  // namespace

const ScreenControl* HelpBoxIn(const TChildForm& form) {
  const ScreenControl* found = nullptr;
  for (const auto& c : form.Controls())
    if (c->Kind() == ControlKind::TextLabel && c->Label()->parentBottomMargin >= 0) found = c.get();
  return found;
}

std::string CaptionWords(const ScreenControl& control) {
  if (control.Kind() == ControlKind::TextLabel) {
    const TaggedText* label = control.Label();
    return label ? ShownTextOf(*label).text : std::string();
  }
  return WithoutMnemonic(control.Text());
}

const ScreenControl* CaptionOf(const ScreenControl& control) {
  if (control.caption) return control.caption;
  if (OwnText(control.Kind()) && !control.Text().empty()) return nullptr;
  const ControlBounds& b = control.Bounds();
  const ScreenControl* help = HelpBoxIn(control.Form());
  const ScreenControl* best = nullptr;
  int bestDistance = INT_MAX;
  for (const auto& other : control.Form().Controls()) {
    const ScreenControl& c = *other;
    if (&c == &control || &c == help || !Captions(c) || !c.Visible() || c.Bound()) continue;
    const ControlBounds& o = c.Bounds();
    int distance = INT_MAX;
    if (Tall(control.Kind())) {
      // Just above, and across some of the same width; a caption of one line.
      const bool oneLine = c.Kind() == ControlKind::Label || c.Label()->text.size() == 1;
      const int gap = b.top - (o.top + o.height);
      if (oneLine && gap >= -4 && gap <= 24 && o.left < b.left + b.width && b.left < o.left + o.width)
        distance = gap + 4;
    } else {
      // On its row, to its left.
      const int middle = o.top + o.height / 2;
      if (middle >= b.top - 4 && middle <= b.top + b.height + 4 && o.left + o.width <= b.left + 8)
        distance = b.left - (o.left + o.width) + 8;
    }
    if (distance < bestDistance && !CaptionWords(c).empty()) {
      best = &c;
      bestDistance = distance;
    }
  }
  return best;
}

namespace {

// A caption above the box's column, nearest to it.
const ScreenControl* ColumnHeadingOf(const ScreenControl& control) {
  const ControlBounds& b = control.Bounds();
  const int centre = b.left + b.width / 2;
  const ScreenControl* best = nullptr;
  for (const auto& other : control.Form().Controls()) {
    const ScreenControl& c = *other;
    const ControlBounds& o = c.Bounds();
    if (c.Kind() != ControlKind::Label || !c.Visible() || c.Bound() || o.top + o.height > b.top + 2) continue;
    if (centre < o.left || centre > o.left + o.width || CaptionWords(c).empty()) continue;
    if (!best || o.top > best->Bounds().top) best = &c;
  }
  return best;
}

// A box with no caption of its own under another in the same column goes
// on with its answer (a second line of an address): it is read as that
// box's next line.
std::string ContinuedName(const ScreenControl& control) {
  const ControlBounds& b = control.Bounds();
  for (const auto& other : control.Form().Controls()) {
    const ScreenControl& c = *other;
    const ControlBounds& o = c.Bounds();
    if (&c == &control || c.Kind() != control.Kind() || o.left != b.left) continue;
    const int gap = b.top - (o.top + o.height);
    if (gap < 0 || gap > 12) continue;
    std::string above = AccessibleName(c);
    if (above.empty()) return {};
    // "Reason" then "Reason line 2", "Reason line 3".
    int line = 2;
    if (const size_t at = above.rfind(" line "); at != std::string::npos && c.caption == nullptr) {
      line = std::atoi(above.c_str() + at + 6) + 1;
      above.erase(at);
    }
    return above + " line " + std::to_string(line);
  }
  return {};
}

}  // namespace

std::string AccessibleName(const ScreenControl& control) {
  // A caption is read by its own words.
  if (Captions(control)) return {};
  std::string name;
  const ScreenControl* caption = CaptionOf(control);
  if (caption) name = CaptionWords(*caption);
  // A box in a grid of boxes: its row's caption and its column's heading.
  if (!control.caption && !OwnText(control.Kind()) && !Tall(control.Kind())) {
    if (const ScreenControl* heading = ColumnHeadingOf(control); heading && heading != caption)
      name = name.empty() ? CaptionWords(*heading) : name + ", " + CaptionWords(*heading);
    if (name.empty()) name = ContinuedName(control);
  }
  if (OwnText(control.Kind())) {
    const std::string own = WithoutMnemonic(control.Text());
    if (!own.empty()) name = name.empty() ? own : name + " " + own;
  }
  if (name.empty() && Tall(control.Kind())) name = control.Form().Caption;
  return name;
}

std::string AccessibleDescription(const ScreenControl& control) {
  if (control.tabOrder < 0 || Captions(control)) return {};
  const ScreenControl* help = HelpBoxIn(control.Form());
  return help && help->Visible() ? CaptionWords(*help) : std::string();
}

std::string ScreenWords(const TChildForm& form) {
  std::string words;
  for (const auto& c : form.Controls()) {
    if (c->Kind() != ControlKind::TextLabel || !c->Visible()) continue;
    const std::string shown = CaptionWords(*c);
    if (shown.empty()) continue;
    if (!words.empty()) words += ' ';
    words += shown;
  }
  return words;
}

}  // namespace qelt
