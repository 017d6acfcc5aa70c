/*
 * Answers the frame's layout questions: which picture, title colour and interview-button state
 * each section and screen gets, and which navigator node goes with a screen. It also works out the
 * scale that fits a screen's design size into the window. The navigator list is the built-in one
 * unless SetNavigatorNodes has installed a non-empty list, and NavigatorParent and
 * NavigatorNodeFor both read whichever list is current.
 */
#include "interview/FrameRules.h"

#include <cmath>

namespace qelt {

// Explicit sections are matched first, then section ranges, then a fallback on the screen alone;
// for example, section 40 screen 1 gives picture 7, green and Enabled, and its screen 2 gives
// picture 0, green and Disabled.
SectionLook LookFor(int section, int s) {
  using IB = InterviewButton;
  // Sections whose first screen introduces them: navigator there, picture after.
  auto firstScreen = [s](int kind, TextColor color) {
    return s == 1 ? SectionLook{kind, color, IB::Enabled} : SectionLook{0, color, IB::Disabled};
  };
  switch (section) {
    // Screens 0, 5, 6 and 7 show no picture; for example, screen 3 gives picture 1 and screen 8
    // gives picture 3.
    case 0: {
      const int kind = (s == 0 || s == 5 || s == 6 || s == 7) ? 0
                       : (s == 1 || s == 2)                   ? 2
                       : (s == 3 || s == 4)                   ? 1
                                                              : 3;
      return {kind, kTitleRed, IB::EnabledWhenVisible};
    }
    case 1:
      return {s == 1 ? 0 : 4, kTitleNavy, IB::Enabled};
    case 2:
      // Screens 6 to 16 show no picture, and every other screen shows picture 5.
      return {s >= 6 && s <= 16 ? 0 : 5, kTitleNavy, IB::Enabled};
    case 3:
      return {4, kTitleNavy, IB::Enabled};
    case 23:
      return {0, kTitleOrange, IB::Disabled};
    case 52:
      return firstScreen(7, kTitleLightBlue);
    // This section sits between the purple ranges below but is handled here, because its button
    // follows the picture: it is enabled only on screens 1, 3 and 4.
    case 73: {
      const int kind = (s == 1 || s == 3 || s == 4) ? 9 : 0;
      return {kind, kTitlePurple, kind == 9 ? IB::Enabled : IB::Disabled};
    }
    // The button state is left Unchanged here, unlike in the other purple sections.
    case 78:
      return {s == 0 || s == 2 ? 0 : 9, kTitlePurple, IB::Unchanged};
    case 81:
      return {10, kTitleTeal, IB::Enabled};
    case 82:
      return {11, kTitleTeal, IB::Enabled};
    default:
      break;
  }
  // Section 52 never reaches this range check, because the switch gives it light blue; section 53
  // lands in green.
  if ((section >= 35 && section <= 51) || section == 53) return firstScreen(7, kTitleGreen);
  if (section >= 54 && section <= 67) return firstScreen(8, kTitleBlue);
  if ((section >= 68 && section <= 72) || (section >= 74 && section <= 77) || section == 79 ||
      section == 80) {
    SectionLook look = firstScreen(9, kTitlePurple);
    // Section 79 screen 10 keeps the range's colour and button but swaps in picture 3.
    if (section == 79 && s == 10) look.pictureKind = 3;
    return look;
  }
  if (s == 1) return {6, kTitleOrange, IB::Enabled};
  if (s > 1) return {0, kTitleOrange, IB::Disabled};
  return {0, kTitleOrange, IB::Unchanged};  // screen 0 of a section (22: the missing-library screen)
}

namespace {

// Holds the installed list in a function-local static; while it is empty, NavigatorNodes falls
// back to the built-in list.
std::vector<NavigatorNode>& OwnNavigatorNodes() {
  static std::vector<NavigatorNode> nodes;
  return nodes;
}

const std::vector<NavigatorNode>& InterviewNavigatorNodes();

}  // namespace

void SetNavigatorNodes(std::vector<NavigatorNode> nodes) { OwnNavigatorNodes() = std::move(nodes); }

// Installing an empty vector therefore brings back the built-in list.
const std::vector<NavigatorNode>& NavigatorNodes() {
  return OwnNavigatorNodes().empty() ? InterviewNavigatorNodes() : OwnNavigatorNodes();
}

namespace {

// Each entry holds the caption, the first screen number it leads to and its depth. The screen
// number divided by 100 gives the section that NavigatorNodeFor checks. Some entries share a
// screen number, 501 for instance.
const std::vector<NavigatorNode>& InterviewNavigatorNodes() {
  static const std::vector<NavigatorNode> nodes = {
      {"Welcome", 3, 0},
      {"Commissioner's guarantee", 3, 1},
      {"Qelt 2002 Overview", 5, 1},
      {"Getting started", 101, 0},
      {"Messages", 8, 1},
      {"Personal details", 201, 0},
      {"Change of name", 202, 1},
      {"Current postal address", 203, 1},
      {"Different home address", 204, 1},
      {"Do you have to lodge a tax return this year", 205, 1},
      {"Will you need to lodge an Australian tax return in the future", 218, 1},
      {"Simplified tax system", 219, 1},
      {"Spouse Name", 223, 1},
      {"Electronic Funds Transfer", 224, 1},
      {"Consent to repay FTB debt", 226, 1},
      {"Income", 401, 0},
      {"1   - Salary and wages", 501, 1},
      {"2   - Allowances, earnings, tips, director's fees etc.", 601, 1},
      {"3   - Lump sum payments", 501, 1},
      {"4   - Eligible termination payments", 701, 1},
      {"5   - Commonwealth government allowances & payments", 1101, 1},
      {"6   - Commonwealth government pensions & allowances", 1201, 1},
      {"7   - Other Australian pensions or annuities", 1301, 1},
      {"8   - Attributed personal services income", 801, 1},
      {"9   - Total reportable fringe benefits amounts", 901, 1},
      {"10 - Gross interest", 1501, 1},
      {"11 - Dividends", 1601, 1},
      {"12 - Partnerships and trusts", 2001, 1},
      {"13 - Personal services income", 2501, 1},
      {"14 - Net income or loss from business", 2601, 1},
      {"15 - Deferred non-commercial business losses", 2701, 1},
      {"16 - Net farm management deposits or withdrawals", 2801, 1},
      {"17 - Capital gains", 2201, 1},
      {"18 - Foreign entities", 3001, 1},
      {"19 - Foreign source income & foreign assets", 3101, 1},
      {"20 - Rent", 1701, 1},
      {"21 - Bonuses from life insurance companies", 1801, 1},
      {"22 - Special professional income", 3301, 1},
      {"22 - Other income", 3303, 1},
      {"Income Summary", 3401, 1},
      {"Deductions", 3501, 0},
      {"D1   - Work related car expenses", 3601, 1},
      {"D2   - Work related travel expenses", 3701, 1},
      {"D3   - Work related uniform or clothing expenses", 3801, 1},
      {"D4   - Work related self-education expenses", 3901, 1},
      {"D5   - Other work related expenses", 4001, 1},
      {"D6  - Deduction for project pool", 4101, 1},
      {"D7  - Low value pool deduction", 4201, 1},
      {"D8   - Interest and dividend deductions", 4401, 1},
      {"D9   - Gifts or donations", 4501, 1},
      {"D10 - Deductible amount of UPP of Australian pension or annuity", 4601, 1},
      {"D11 - Cost of managing tax affairs", 4701, 1},
      {"D12 - Australian film industry incentives", 4801, 1},
      {"D13 - Deductible amount of UPP of foreign pension or annuity", 4901, 1},
      {"D14 - Non-employer sponsored superannuation contributions", 5001, 1},
      {"D15 - Other deductions", 5101, 1},
      {"L1    - Total allowable earlier year losses", 5201, 1},
      {"Deduction Summary", 5301, 1},
      {"Tax offsets", 5401, 0},
      {"T1   - Spouse / Child-housekeeper / Housekeeper", 5501, 1},
      {"T2   - Senior Australians", 5801, 1},
      {"T3   - Superannuation Contributions", 5901, 1},
      {" - Annuity or Pension", 5906, 2},
      {"T4   - 30% private health insurance rebate", 6001, 1},
      {" - Other tax offsets", 6101, 1},
      {"T5   - Superannuation contributions on behalf of spouse", 6201, 1},
      {"T6   - Zone", 6301, 1},
      {" - Overseas forces", 6312, 2},
      {"T7   - Medical expenses", 6401, 1},
      {"T8   - Parent, parent-in-law and invalid relative", 5601, 1},
      {"T9   - Landcare and/or water facility", 6501, 1},
      {"T10 - Heritage conservation", 6601, 1},
      {" - Interest from Government securities", 6602, 2},
      {" - Interest from the land transport facilities tax rebate scheme or infrastructure borrowings", 6603,
       2},
      {"Tax Offset Summary", 6701, 1},
      {"Other Items", 6801, 0},
      {"C1 - Credit for interest on early payments", 6901, 1},
      {"A1 - Under 18 excepted net income", 7001, 1},
      {"A2 - Part-year tax-free threshold", 7101, 1},
      {"A3 - Family Trust Distribution Tax", 7201, 1},
      {"A4 - Amount on which ultimate beneficiary non-disclosure tax imposed", 7301, 1},
      {"Other Items Summary", 7303, 1},
      {"Medicare items", 7304, 0},
      {"M1 - Medicare levy reduction or exemption", 7401, 1},
      {"M2 - Medicare levy surcharge", 7501, 1},
      {"Medicare Items Summary", 7601, 1},
      {"Spouse Details", 7701, 0},
      {"Family tax benefit - tax claim", 7801, 0},
      {"HECS / SFSS", 7901, 0},
      {"Baby Bonus", 7910, 0},
      {"Tax Estimate", 8101, 0},
      {"Printing", 8103, 0},
      {"Lodgment", 8201, 0},
  };
  return nodes;
}

}  // namespace

// The parent is the nearest earlier node with a smaller depth. For example, "- Annuity or Pension"
// at depth 2 gets "T3" at depth 1, while a depth-0 node or an out-of-range index gives -1.
int NavigatorParent(int index) {
  const auto& nodes = NavigatorNodes();
  if (index < 0 || index >= static_cast<int>(nodes.size())) return -1;
  const int depth = nodes[static_cast<size_t>(index)].depth;
  for (int i = index - 1; i >= 0; --i)
    if (nodes[static_cast<size_t>(i)].depth < depth) return i;
  return -1;
}

// Picks the node with the largest screen number not above screenNumber. Among nodes with equal
// numbers, `previous` wins if it is one of them, else the first wins. For example, with screen 520
// both index 16 and index 18 start at 501, so previous 18 gives 18 and otherwise 16 is chosen.
int NavigatorNodeFor(int screenNumber, int section, int previous) {
  const auto& nodes = NavigatorNodes();
  int best = -1;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    const int n = nodes[static_cast<size_t>(i)].screen;
    if (n > screenNumber) continue;
    if (best < 0 || n > nodes[static_cast<size_t>(best)].screen ||
        (n == nodes[static_cast<size_t>(best)].screen && i == previous))
      best = i;
  }
  // The chosen node must belong to the current section. For example, screen 399 in section 3 finds
  // 226, whose section is 2, so the result is -1.
  if (best < 0 || nodes[static_cast<size_t>(best)].screen / 100 != section) return -1;
  return best;
}

// A zero denominator leaves the value unscaled. Otherwise the value is rounded to nearest, so a
// value of 100 with 3/4 gives 75.
int ScaleFraction::Scale(int value) const {
  if (den == 0) return value;
  return static_cast<int>(std::nearbyint(static_cast<double>(value) * num / den));
}

// Any non-positive size gives the default fraction. Otherwise the smaller of the two ratios is
// chosen so the design fits both ways. The ratios are compared by cross-multiplying in long long,
// with no division. For example, client 800x500 against design 640x480 gives 500*640=320000 <
// 800*480=384000, so the result is {500, 480}.
ScaleFraction FractionFor(int clientWidth, int clientHeight, int designWidth, int designHeight) {
  if (designWidth <= 0 || designHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return {};
  // Height limits when clientHeight / designHeight < clientWidth / designWidth.
  if (static_cast<long long>(clientHeight) * designWidth < static_cast<long long>(clientWidth) * designHeight)
    return {clientHeight, designHeight};
  return {clientWidth, designWidth};
}

}  // namespace qelt
