// M1: the Medicare levy reduction or exemption. The taxpayer's days in the
// exemption categories decide which of the spouse, dependant and half-levy
// questions follow; the engine works out the full and half exemption days
// (114, 116) and the code 115 from what is stored here.

#include <string>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/SpouseNameAndPeriod.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// One help topic serves every screen of this file.
constexpr int kHelp = 740;

const char* const kChildrenMessage =
    "Dependent children must have a value.\r\rIf you have no dependent children enter a 0";
const char* const kCategoryDaysMessage =
    "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before "
    "continuing";

// Each count is read as a stored field value. FullCategoryDays and HalfCategoryDays add the two
// category counts of each pair, so 100 days in category 1 and 50 in category 2 give 150.
long double Days(int tag) { return GetFieldVal(tag); }
long double FullCategoryDays() { return Days(kFullCategory1Days) + Days(kFullCategory2Days); }
long double HalfCategoryDays() { return Days(kHalfCategory1Days) + Days(kHalfCategory2Days); }
// Above the zero marker: days were given, not just a 0.
bool HoldsDays(long double days) { return days > kZeroMarker; }

// A count of days is at most the days of the year.
ScreenControl& DaysEdit(ScreenLayout& layout, const std::string& caption, int tag) {
  // Validation holds the edit to 0 through kDaysInYear. Anything outside that range is rejected by
  // the edit itself.
  ScreenControl& edit = layout.Whole(caption, tag, 3);
  edit.taxEdit.validate = true;
  edit.taxEdit.minVal = 0.0L;
  edit.taxEdit.maxVal = kDaysInYear;
  return edit;
}

// The family name is trimmed first, so a name of only spaces counts as no spouse.
bool SpouseNamed() { return !TrimText(GetFieldStr(kSpouseFamilyName)).empty(); }

// The first spouse or dependant screen of a pair of categories: the spouse
// for the full year, the spouse for part of it, or straight to the
// dependants when no spouse is named.
int FirstScreenOfPair(int fullYearSpouse, int partYearSpouse, int dependants) {
  // For example, HalfPairStart gives 7409 for a named spouse ticked for the full year, 7410 for a
  // named spouse not ticked, and 7411 when no family name is stored.
  if (!SpouseNamed()) return dependants;
  return FieldChecked(kSpouseFullYear) ? fullYearSpouse : partYearSpouse;
}

// Used both from the category screen, when there are no full days, and from the full-pair
// dependants screen, when half days follow.
int HalfPairStart() { return FirstScreenOfPair(7409, 7410, 7411); }

class TQ48_01 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ48_01";
  // An introduction that leads to screen 7402. Its Shown recalculates all totals before the
  // questions start.
  TQ48_01() : TInfoScreen(kName, kHelp) {
    nextScreen = 7402;
    ScreenLayout layout(*this);
    layout.Heading("Medicare levy reduction or exemption");
    layout.Text(
        {"The next questions work out whether you can pay a reduced Medicare levy, or none, because of "
         "your family or because you were in a Medicare levy exemption category during the year.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  void Shown() override { RecalculateAllTotals(); }
};

class TQ48_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ48_02";
  TQ48_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your dependent children");
    children_ = &layout.Whole("Number of dependent children", kExemptionChildren, 2);
    layout.HelpBox({"Enter 0 if you had no dependent children during the year."});
  }

 protected:
  bool MayLeave() override {
    // The screen can be left only when FieldNotEmpty accepts the children field. Otherwise the
    // refusal focuses that field.
    if (FieldNotEmpty(kExemptionChildren)) return true;
    Refuse(kChildrenMessage, children_);
    return false;
  }

 private:
  ScreenControl* children_ = nullptr;
};

class TQ48_02a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ48_02a";
  TQ48_02a() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse");
    layout.Text({"Leave this screen empty if you had no spouse during the year."});
    spouse_.Add(layout);
    layout.Amount("Spouse's taxable income", kSpouseTaxableIncome);
    layout.Check("Your spouse died during the year", kSpouseDied);
  }

 protected:
  // The spouse's dates are re-enabled on each showing. MayLeave lets the spouse block judge its
  // fields, knowing whether a family name is stored.
  void Shown() override { spouse_.EnableDates(); }
  bool MayLeave() override { return spouse_.Acceptable(SpouseNamed()); }
  void OnNext() override {
    // The spouse is stored and the totals recalculated before moving on, so later screens see the
    // new spouse.
    SpouseNameAndPeriod::Store();
    RecalculateAllTotals();
    GoForward();
  }

 private:
  SpouseNameAndPeriod spouse_;
};

class TQ48_03a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ48_03a";
  TQ48_03a() : TQuestionScreen(kName, kHelp) {
    // Yes moves on to 7405. No clears the family, dependant and half-levy fields and every tag in
    // the two ranges below.
    yesScreen = 7405;
    clearOnNo = {kFamilyDependantNames, kFamilyDependants, kDependantFullDays, kHalfLevyDays};
    // The ranges are walked by tag number, so they rely on the tags from kExemptOtherDaysA to
    // kHalfCategory2Days, and from kSpouseFullCategoryDays to kHalfLevyDaysB, being numbered one
    // after another.
    for (int tag = kExemptOtherDaysA; tag <= kHalfCategory2Days; ++tag) clearOnNo.push_back(tag);
    for (int tag = kSpouseFullCategoryDays; tag <= kHalfLevyDaysB; ++tag) clearOnNo.push_back(tag);
    ScreenLayout layout(*this);
    layout.Heading("Were you in a Medicare levy exemption category at any time during the year?");
    layout.Text(
        {"For example, you were entitled to full free medical treatment, were not an Australian "
         "resident, or were not entitled to Medicare benefits."});
  }

 protected:
  // Totals are recalculated whether or not anything was cleared.
  void AfterClear(bool /*cleared*/) override { RecalculateAllTotals(); }
};

class TQ48_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ48_03";
  TQ48_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your days in the exemption categories");
    layout.Text(
        {"Enter the number of days you were in each category. Leave a category empty if it "
         "did not apply to you."});
    layout.Text({"<T1>Full exemption<.>"});
    days_.push_back(&DaysEdit(layout, "Category 1", kFullCategory1Days));
    days_.push_back(&DaysEdit(layout, "Category 2", kFullCategory2Days));
    layout.Text({"<T1>Half exemption<.>"});
    days_.push_back(&DaysEdit(layout, "Category 1", kHalfCategory1Days));
    days_.push_back(&DaysEdit(layout, "Category 2", kHalfCategory2Days));
    layout.Text({"<T1>Other days<.>"});
    days_.push_back(&DaysEdit(layout, "Days in another category", kExemptOtherDaysA));
    days_.push_back(&DaysEdit(layout, "Days in a further category", kExemptOtherDaysB));
  }

 protected:
  bool MayLeave() override {
    long double total = 0;
    // All tags from kExemptOtherDaysA to kHalfCategory2Days are added together. For example, 200
    // full days and 200 half days are refused whenever kDaysInYear is below 400, and the refusal
    // focuses the first edit.
    for (int tag = kExemptOtherDaysA; tag <= kHalfCategory2Days; ++tag) total += Days(tag);
    if (total <= kDaysInYear) return true;
    Refuse(
        "Total Days are greater than " + std::to_string(kDaysInYear) + ". Please correct before continuing",
        days_.front());
    return false;
  }
  void OnNext() override {
    // With neither full nor half days above the zero marker, the family and half-levy answers are
    // cleared and the rest of M1 is skipped.
    if (!HoldsDays(FullCategoryDays() + HalfCategoryDays())) {
      DeleteItemData(
          {kFamilyDependantNames, kFamilyDependants, kHalfLevyDaysA, kHalfLevyDaysB, kHalfLevyDays}, false);
      RecalculateAllTotals();
      GoToNextSection();
      return;
    }
    // The family answers are cleared before recalculating, so the totals never count stale
    // dependants.
    DeleteItemData({kFamilyDependantNames, kFamilyDependants}, false);
    RecalculateAllTotals();
    // Full days lead to the full pair: screen 7406 for a full-year spouse, 7407 for a part-year
    // spouse, or 7408 for no spouse. With only half days, for example 0 full and 30 half, the flow
    // goes to HalfPairStart.
    GoToScreen(HoldsDays(FullCategoryDays()) ? FirstScreenOfPair(7406, 7407, 7408) : HalfPairStart());
  }

 private:
  std::vector<ScreenControl*> days_;
};

// One count of days of the spouse or the dependants, at most the taxpayer's
// own days in the pair of categories the screen is about.
class CategoryDaysScreen : public TEntryScreen {
 public:
  CategoryDaysScreen(std::string_view name, int tag, bool fullPair, const std::string& heading,
                     const std::string& caption)
      : TEntryScreen(name, kHelp), fullPair_(fullPair) {
    ScreenLayout layout(*this);
    layout.SetFieldLeft(376);  // room for the longest of the day counts' captions
    layout.Heading(heading);
    days_ = &DaysEdit(layout, caption, tag);
    layout.HelpBox({"Leave the count empty or enter 0 if there were no such days."});
  }

 protected:
  bool MayLeave() override {
    // The limit is the taxpayer's own days in the screen's pair. With 100 plus 50 full days, a
    // spouse count of 160 is refused and 150 passes.
    const long double limit = fullPair_ ? FullCategoryDays() : HalfCategoryDays();
    if (Days(days_->Tag()) <= limit) return true;
    Refuse(kCategoryDaysMessage, days_);
    return false;
  }
  void OnNext() override {
    // Totals are recalculated before Following reads the days, so the next screen is chosen from
    // stored values.
    RecalculateAllTotals();
    GoToScreen(Following());
  }
  // Each screen names the screen number that follows it.
  virtual int Following() const = 0;
  ScreenControl* days_ = nullptr;

 private:
  // True measures against the full-exemption days, false against the half-exemption days.
  bool fullPair_;
};

// The full-exemption pair: the spouse's days lead on to the dependants'.
class FullPairSpouseScreen : public CategoryDaysScreen {
 public:
  FullPairSpouseScreen(std::string_view name, int tag, const std::string& heading)
      : CategoryDaysScreen(name, tag, true, heading, "Days your spouse was also in category 1 or 2") {}

 protected:
  // Both spouse screens lead to 7408, the same number FirstScreenOfPair gives for dependants.
  int Following() const override { return 7408; }
};

class TQ48_04 final : public FullPairSpouseScreen {
 public:
  static constexpr std::string_view kName = "TQ48_04";
  TQ48_04() : FullPairSpouseScreen(kName, 871, "Your spouse for the whole year: full exemption") {}
};

class TQ48_04a final : public FullPairSpouseScreen {
 public:
  static constexpr std::string_view kName = "TQ48_04a";
  TQ48_04a() : FullPairSpouseScreen(kName, 872, "Your spouse for part of the year: full exemption") {}
};

// The dependants' days in the full-exemption categories, which the
// recalculation counts with the taxpayer's own full exemption days.
class TQ48_04b final : public CategoryDaysScreen {
 public:
  static constexpr std::string_view kName = "TQ48_04b";
  TQ48_04b()
      : CategoryDaysScreen(kName, 873, true, "Your dependants: full exemption",
                           "Days all your dependants were also in category 1 or 2") {}

 protected:
  // Half days still to ask about lead to the half pair; otherwise the flow goes to 7414.
  int Following() const override { return HoldsDays(HalfCategoryDays()) ? HalfPairStart() : 7414; }
};

// The half-exemption pair: spouse (7409, 7410), then three dependant counts.
class HalfPairScreen : public CategoryDaysScreen {
 public:
  HalfPairScreen(std::string_view name, int tag, const std::string& heading, const std::string& caption,
                 int following)
      : CategoryDaysScreen(name, tag, false, heading, caption), following_(following) {}

 protected:
  // The next screen is fixed at construction and never depends on the answers.
  int Following() const override { return following_; }

 private:
  int following_;
};

class TQ48_06 final : public HalfPairScreen {
 public:
  static constexpr std::string_view kName = "TQ48_06";
  TQ48_06()
      : HalfPairScreen(kName, 874, "Your spouse for the whole year: half exemption",
                       "Days your spouse was also in category 1 or 2", 7411) {}
};

class TQ48_06a final : public HalfPairScreen {
 public:
  static constexpr std::string_view kName = "TQ48_06a";
  TQ48_06a()
      : HalfPairScreen(kName, 875, "Your spouse for part of the year: half exemption",
                       "Days your spouse was also in category 1 or 2", 7411) {}
};

class TQ48_06b final : public HalfPairScreen {
 public:
  static constexpr std::string_view kName = "TQ48_06b";
  TQ48_06b()
      : HalfPairScreen(kName, 876, "Your dependants: half exemption",
                       "Days all your dependants were in category 1", 7412) {}
};

class TQ48_06c final : public HalfPairScreen {
 public:
  static constexpr std::string_view kName = "TQ48_06c";
  TQ48_06c()
      : HalfPairScreen(kName, 877, "Your dependants: half exemption",
                       "Days all your dependants were in category 2", 7413) {}
};

class TQ48_06d final : public HalfPairScreen {
 public:
  static constexpr std::string_view kName = "TQ48_06d";
  TQ48_06d()
      : HalfPairScreen(kName, 878, "Your dependants: half exemption",
                       "Days some of your dependants were in category 1 or 2", 7414) {}
};

class TQ48_07 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ48_07";
  TQ48_07() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your family");
    layout.TextEdit("Names of the dependants in your family", kFamilyDependantNames, 60, 300);
    layout.Whole("Number of dependants in your family", kFamilyDependants, 2);
  }

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    // Only when half days exist does the family screen go on to 7415. Otherwise the rest of M1 is
    // skipped.
    if (HoldsDays(HalfCategoryDays()))
      GoToScreen(7415);
    else
      GoToNextSection();
  }
};

class TQ48_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ48_05";
  TQ48_05() : TInfoScreen(kName, kHelp) {
    // An information screen that leads on to 7416.
    nextScreen = 7416;
    ScreenLayout layout(*this);
    layout.Heading("Half-levy days");
    layout.Text(
        {"On the days you were in a half exemption category and had a dependant who was not, you pay "
         "half the Medicare levy. The next screen asks for those days.",
         "", "Press <T1>Next<.> to go on."});
  }
};

class TQ48_05a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ48_05a";
  TQ48_05a() : TEntryScreen(kName, kHelp) {
    // After a valid entry the base OnNext moves on to 7417.
    nextScreen = 7417;
    ScreenLayout layout(*this);
    layout.Heading("Your half-levy days");
    first_ = &DaysEdit(layout, "Half-levy days in category 1", kHalfLevyDaysA);
    DaysEdit(layout, "Half-levy days in category 2", kHalfLevyDaysB);
  }

 protected:
  // More half-levy days than days in the half categories cannot be right:
  // both counts go back to 0 to be typed again.
  bool MayLeave() override {
    // The two half-levy counts together may not exceed the half-category days. For example, with
    // 30 half days, 20 plus 15 is refused and both counts go back to 0.
    if (Days(kHalfLevyDaysA) + Days(kHalfLevyDaysB) <= HalfCategoryDays()) return true;
    CurrentPlatform().Beep();
    SetFieldVal(kHalfLevyDaysA, 0);
    SetFieldVal(kHalfLevyDaysB, 0);
    // Both the stored values and the visible edits are set to 0, so the screen matches the store.
    for (int tag : {kHalfLevyDaysA, kHalfLevyDaysB}) ControlFor(tag)->SetValue(0);
    Refuse(
        "Half-levy days are greater than the days entered for the half exemption categories. Please "
        "correct days entered before continuing",
        first_);
    return false;
  }
  void OnNext() override {
    // Totals are recalculated before the base class moves on, so the summary sees the new
    // half-levy days.
    RecalculateAllTotals();
    TEntryScreen::OnNext();
  }

 private:
  ScreenControl* first_ = nullptr;
};

class TQ48_05b final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ48_05b";
  TQ48_05b() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your Medicare levy exemption");
    // The two value tags show stored fields, which Shown recalculates on each showing.
    ShowFieldValues(
        layout.Text({"Days of full exemption: <T1><V114><.>", "Days of half exemption: <T1><V116><.>", "",
                     "Press <T1>Next<.> to go on."}));
  }

 protected:
  void Shown() override { RecalculateAllTotals(); }
  // Next always leaves M1 for the next section.
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

// Registers the seventeen M1 screens. The flow between them comes from their screen numbers, not
// from this order.
std::vector<ScreenClass> MedicareExemptionScreens() {
  return ScreenClasses<TQ48_01, TQ48_02, TQ48_02a, TQ48_03a, TQ48_03, TQ48_04, TQ48_04a, TQ48_04b, TQ48_06,
                       TQ48_06a, TQ48_06b, TQ48_06c, TQ48_06d, TQ48_07, TQ48_05, TQ48_05a, TQ48_05b>();
}

}  // namespace qelt
