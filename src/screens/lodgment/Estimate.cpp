// The two pages of the tax estimate: the calculation, and the tax offsets
// behind its "Tax Offsets used" line. Both are one tagged text whose value
// tags read the assessment's output fields; page 1 works the estimate out
// afresh each time it is made.

#include <string>
#include <vector>

#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "platform/Platform.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Text.h"

namespace qelt {

namespace {

constexpr int kHelpEstimate = 116;
constexpr int kHelpStop = 1064;
constexpr int kResultText = 699;
constexpr int kOffsetsAvailable = 692;
constexpr int kOffsetsPage = 8102;
constexpr int kValueColumn = 560;
// Every figure of both pages is worked out, and each can say how.
constexpr const char* kExplainHint =
    "<AL;X10;C8>Right-click a figure, or press Ctrl+E, to see how Qelt worked it out.<.>";

// An amount of page 1: its absolute value grouped, then four blanks, or " /L"
// for a loss, so that the digits of both kinds line up at the right edge.
std::string EstimateAmount(long double value) {
  const std::string text = FormatCentsGrouped(value < 0.0L ? -value : value);
  if (text == "0.00") return {};
  return text + (value < 0.0L ? " /L" : "    ");
}

// One line of page 1: a caption and the value of `tag` right-aligned;
// `optional` lines are left out while their field holds nothing.
std::string AmountLine(const std::string& caption, int tag, bool optional = true, int indent = 30) {
  const std::string check = optional ? "v" + std::to_string(tag) + ";" : "";
  return "<" + check + "AL;X" + std::to_string(indent) + ">" + caption + "<X" + std::to_string(kValueColumn) +
         ";AR;V" + std::to_string(tag) + ">";
}

// The stop sign and the line beside it both open the help page on what the
// estimate does not take into account.
void AddStopSign(TChildForm& form, int top) {
  ScreenControl& sign = form.AddControl(ControlKind::ColorButton, "Image1", 0, {20, top, 56, 40});
  sign.SetText("STOP");
  sign.color = 0x0000C0;
  sign.downColor = 0x000080;
  sign.OnClick = [] { CurrentPlatform().ShowHelp(kHelpStop); };
  form.AddTextLabel("TextLbl3", {90, top + 10, 520, 24},
                    {"<C12;J" + std::to_string(kHelpStop) +
                     ">Click the stop sign for important information about this estimate.<J;.>"});
}

class TAssessScr1 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TAssessScr1";
  TAssessScr1() : TInfoScreen(kName, kHelpEstimate) {
    const std::vector<std::string> lines = {
        "<T1;S11>Tax Estimate for the year ended 30 June <V99999><.>",
        "",
        "<T1;AL;X10>Taxable Income<X" + std::to_string(kValueColumn) + ";AR;V695><.>",
        "",
        "<T1;AL;X10>Tax Calculation<.>",
        AmountLine("Tax on Taxable Income", 661, false),
        AmountLine("Medicare Levy", 662, false),
        AmountLine("Medicare Levy Surcharge", 666),
        AmountLine("SFSS Debt Repayment", 663),
        AmountLine("HECS Debt Repayment", 1402),
        "<T1>" + AmountLine("Sub-Total: Gross Tax Payable", 664, false, 10) + "<.>",
        "",
        "<T1;AL;X10>Less credits and offsets<.>",
        AmountLine("Tax withheld from salary, wages and similar payments", 665),
        AmountLine("Tax withheld under voluntary agreements", 668),
        AmountLine("Tax withheld because no ABN was quoted", 672),
        AmountLine("Tax withheld from labour hire or other specified payments", 677),
        AmountLine("Tax withheld because no tax file number was quoted", 667),
        AmountLine("Imputation Credits", 685),
        AmountLine("Share of credit for tax paid by trustee - non-resident beneficiary", 669),
        "<AL;X30>Tax Offsets used (<C12;G" + std::to_string(kOffsetsPage) +
            ">Tax Offsets Available<G;.> <V692>)<X" + std::to_string(kValueColumn) + ";AR;V670>",
        AmountLine("Early payment interest credit", 673),
        "<T1>" + AmountLine("Sub-Total: Total tax offsets & credits subtracted", 671, false, 10) + "<.>",
        "",
        "<T1;S11;AL;X10><V699> for 2001-2002<X" + std::to_string(kValueColumn) + ";AR;V675><.>",
        "",
        kExplainHint,
    };
    TextLbl1_ = &AddTextLabel("TextLbl1", {10, 8, 610, 400}, lines);
    TaggedText& text = *TextLbl1_->Label();
    text.OnScreenTag = [](int id, std::string& tag) { TextLbl1ScreenTag(id, tag); };
    text.OnCheckTag = [](int id, bool& pass) { pass = !FieldText(id).empty(); };
    text.OnScreenClick = [](int number) {
      GoToScreen(number);
      ShowPosition();
    };
    AddStopSign(*this, 420);
  }

  // Made afresh on every visit, so the page shows the return as it now is.
  void ChildFormCreate() override {
    RecalculateTotals();
    CalculateAssessment();
  }

  static void TextLbl1ScreenTag(int id, std::string& tag) {
    if (YearValueTag(id, tag)) return;
    if (id == kResultText) {
      tag = GetFieldStr(kResultText);
    } else if (id == kOffsetsAvailable) {
      tag = FormatCentsGrouped(GetFieldVal(id));
      if (tag == "0.00") tag.clear();
    } else {
      tag = EstimateAmount(GetFieldVal(id));
    }
  }

 protected:
  // Page 2 is reached only through its link; Next passes over it.
  void OnNext() override { GoForward(2); }

 private:
  ScreenControl* TextLbl1_ = nullptr;
};

// The offsets in the order the estimate lists them, with their captions.
struct OffsetLine {
  const char* caption;
  int tag;
};
constexpr OffsetLine kOffsetLines[] = {
    {"Spouse, child-housekeeper or housekeeper", 676},
    {"Senior Australians", 684},
    {"Superannuation contributions", 681},
    {"30% private health insurance", 674},
    {"Zone or overseas forces", 689},
    {"Medical expenses", 680},
    {"Parent, parent-in-law or invalid relative", 678},
    {"Landcare and water facility", 694},
    {"Interest on government loans", 682},
    {"Heritage conservation", 690},
    {"Beneficiary or pensioner", 683},
    {"Short-term life assurance bonuses", 686},
    {"Lump sum A and eligible termination payments", 688},
    {"Foreign tax credits (Available <V440>)", 691},
    {"Low income", 679},
    {"Share of credit for tax paid by trustee - legal disability", 1401},
    {"Baby bonus claim", 693},
};

class TAssessScr2 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TAssessScr2";
  TAssessScr2() : TInfoScreen(kName, kHelpEstimate) {
    std::vector<std::string> lines = {"<T1;S11>Tax Estimate for the year ended 30 June <V99999><.>", "",
                                      "<T1>Tax Offsets included in tax calculation are as follows:<.>", ""};
    for (const OffsetLine& line : kOffsetLines)
      lines.push_back("<AL;X30>" + std::string(line.caption) + "<X" + std::to_string(kValueColumn) + ";AR;V" +
                      std::to_string(line.tag) + ">");
    lines.push_back("");
    lines.push_back("<T1;AL;X10>Total available tax offsets<X" + std::to_string(kValueColumn) +
                    ";AR;V692><.>");
    lines.push_back("");
    lines.push_back("<AL;X10>Tax offsets cannot be used to produce a refund, except the 30% private health");
    lines.push_back("<X10>insurance offset and the baby bonus claim.");
    lines.push_back("");
    lines.push_back(kExplainHint);
    TextLbl1_ = &AddTextLabel("TextLbl1", {10, 8, 610, 440}, lines);
    TextLbl1_->Label()->OnScreenTag = [](int id, std::string& tag) { TextLbl1ScreenTag(id, tag); };
  }

  static void TextLbl1ScreenTag(int id, std::string& tag) {
    if (YearValueTag(id, tag)) return;
    tag = FormatCents(GetFieldVal(id));
    if (tag == "0.00") tag.clear();
  }

 protected:
  // Back to the calculation the link came from.
  void OnNext() override { GoForward(-1); }

 private:
  ScreenControl* TextLbl1_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> EstimateScreens() { return ScreenClasses<TAssessScr1, TAssessScr2>(); }

}  // namespace qelt
