#pragma once
// The interview frame's fixed rules, without a window: the picture and title
// colour of each section, the navigator's nodes and which of them is marked,
// and the scale of a screen in a resized frame.

#include <string>
#include <vector>

#include "controls/TaggedText.h"

namespace qelt {

// Title colours (0x00BBGGRR).
constexpr TextColor kTitleRed = 0x0000FF;
constexpr TextColor kTitleNavy = 0x800000;
constexpr TextColor kTitleOrange = 0x0080FF;
constexpr TextColor kTitleGreen = 0x008000;
constexpr TextColor kTitleLightBlue = 0xFF8000;
constexpr TextColor kTitleBlue = 0xFF0000;
constexpr TextColor kTitlePurple = 0x800080;
constexpr TextColor kTitleTeal = 0x808000;

// The main window's Interview button while a screen is shown.
enum class InterviewButton { Unchanged, Enabled, Disabled, EnabledWhenVisible };

struct SectionLook {
  int pictureKind = 0;
  TextColor titleColor = kTitleOrange;
  InterviewButton interview = InterviewButton::Unchanged;
  bool operator==(const SectionLook&) const = default;
};

SectionLook LookFor(int section, int screen);

// Kinds 0 to 2 show a picture (1 the welcome portrait); the others the navigator.
constexpr bool PictureKindShowsPicture(int kind) { return kind >= 0 && kind <= 2; }

struct NavigatorNode {
  const char* caption;
  int screen;  // the screen number the node leads to; 8 opens help topic 8
  int depth;   // 0 top level
};

// The nodes in tree order.
const std::vector<NavigatorNode>& NavigatorNodes();
// A calculation library's navigator shows its own part only; empty restores
// the interview's nodes. Set before the frame is built.
void SetNavigatorNodes(std::vector<NavigatorNode> nodes);
// Index of the node's parent, -1 for a top-level node.
int NavigatorParent(int index);

// The node to mark for the shown screen: the largest number not beyond it,
// the previously marked node winning a tie, and only inside the current
// section; -1 for none.
int NavigatorNodeFor(int screenNumber, int section, int previous);

// A screen's scale as the client size over the design size, taken from the
// direction that limits it.
struct ScaleFraction {
  int num = 1;
  int den = 1;
  bool operator==(const ScaleFraction&) const = default;
  bool IsOne() const { return num == den; }
  bool LargerThan(const ScaleFraction& o) const {
    return static_cast<long long>(num) * o.den > static_cast<long long>(o.num) * den;
  }
  int Scale(int value) const;  // rounded
};

ScaleFraction FractionFor(int clientWidth, int clientHeight, int designWidth, int designHeight);

}  // namespace qelt
