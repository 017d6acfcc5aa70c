// D3: work-related uniform, occupation-specific or protective clothing,
// laundry and dry cleaning, with the claim code of the item.

#include <array>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// The help number every screen in this file passes to its base constructor.
constexpr int kHelp = 263;

class TQ23_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ23_01";
  TQ23_01() : DeductionQuestion(kName, kHelp) {
    // The item's claim, its claim code and its expense table are the fields this question hands to
    // the base class for a No answer, as the help box below tells the user.
    clearOnNo = {kClothingClaim, kClothingCode, kClothingList};
    ScreenLayout layout(*this);
    layout.Heading("Did you have work-related uniform, occupation-specific or protective clothing expenses?");
    LinkOccupationSummary(layout.Text(
        {"You can claim buying, hiring, repairing and cleaning clothing that is part of a compulsory "
         "uniform, is specific to your occupation, or protects you at work. Ordinary clothes cannot be "
         "claimed, even when you wear them only at work.",
         "", kOccupationSummaryLine}));
    layout.HelpBox(
        {"<T1>Answer No<.> if you have no clothing expenses to claim. Any entered before are "
         "then removed."});
  }
};

class TQ23_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ23_02";
  TQ23_02() : TQuestionScreen(kName, kHelp) {
    noScreen = 3804;
    ScreenLayout layout(*this);
    layout.Heading("Are you claiming more than $150 for laundry?");
    layout.Text({"Laundry means washing, drying and ironing the clothing at home."});
  }
};

class TQ23_02a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ23_02a";
  TQ23_02a() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Laundry expenses over $150");
    layout.Text(
        {"When your laundry claim is more than $150 and your work expenses come to more than $300, "
         "you need written evidence such as a diary of the loads you washed.",
         "",
         "A reasonable rate is $1 a load of work clothing, or 50 cents a load when it is mixed "
         "with other washing.",
         "", "Press <T1>Next<.> to enter your expenses."});
  }
};

// The claim code of the item and what each means, in the order shown.
struct ClothingCode {
  const char* code;
  const char* caption;
};
// The check boxes in TQ23_03 and the slots of codes_ follow this order, so Shown and OnNext match
// a box to its code by the same index i. The first entry, S, is also the code stored when no box
// is ticked.
constexpr std::array<ClothingCode, 4> kCodes = {{
    {"S", "Occupation-specific clothing"},
    {"P", "Protective clothing"},
    {"C", "Compulsory work uniform"},
    {"N", "Non-compulsory work uniform registered with AusIndustry"},
}};

class TQ23_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ23_03";
  TQ23_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your clothing expenses");
    // The table's own category column offers seven letters (D, L, S, C, N, P and O). The single
    // code kept for the item can only be one of the four in kCodes.
    ScreenControl& table = layout.Table(
        kClothingList,
        WorkExpenseColumns({"D - Dry cleaning", "L - Laundry", "S - Occupation-specific clothing",
                            "C - Compulsory uniform", "N - Non-compulsory uniform", "P - Protective clothing",
                            "O - Other"}),
        5);
    RequireDescriptionFirst(table);
    layout.Text({"Which kind of clothing is most of your claim for?"});
    std::vector<ScreenControl*> group;
    // One box is made for each kCodes entry, in kCodes order, and MakeExclusive then links them as
    // one group.
    for (const ClothingCode& c : kCodes) group.push_back(&layout.Check(c.caption, 0));
    MakeExclusive(group);
    // group holds kCodes.size() pointers, four, which is exactly the size of codes_.
    for (size_t i = 0; i < group.size(); ++i) codes_[i] = group[i];
  }

 protected:
  void Shown() override {
    // A stored code that matches no entry, an empty one included, leaves every box unticked.
    const std::string code = GetFieldStr(kClothingCode);
    for (size_t i = 0; i < kCodes.size(); ++i) codes_[i]->SetChecked(code == kCodes[i].code);
  }
  void OnNext() override {
    // Starting from S means the field is never left empty. With no box ticked S is stored, and
    // with P ticked P is stored. If two were ticked, the later one in kCodes order would win.
    std::string code = kCodes[0].code;
    for (size_t i = 0; i < kCodes.size(); ++i)
      if (codes_[i]->Checked()) code = kCodes[i].code;
    SetFieldStr(kClothingCode, code);
    // Totals are recalculated after the code is stored and before the next screen is reached.
    RecalculateAllTotals();
    GoForward();
  }

 private:
  // Pointers to the four boxes, indexed like kCodes; they are null until the constructor fills
  // them.
  std::array<ScreenControl*, 4> codes_{};
};

}  // namespace

std::vector<ScreenClass> DeductionsD03Screens() {
  // The screens are registered in this order: the question, the laundry question, the laundry
  // note, then the table.
  return ScreenClasses<TQ23_01, TQ23_02, TQ23_02a, TQ23_03>();
}

}  // namespace qelt
