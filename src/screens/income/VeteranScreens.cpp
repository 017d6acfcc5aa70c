// The veteran question and the veteran code. They follow the pension offset
// code of item 6 and are asked again with the senior Australians tax offset;
// in item 6 (1205, 1206) each takes that item's caption and help.

#include <string>

#include "screens/Families.h"
#include "screens/OpenFile.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Predicates.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kPensionItem = 1201;
constexpr int kPensionHelp = 44;
constexpr int kSeniorHelp = 282;
constexpr int kVeteransSiteLink = 99999;
constexpr const char* kVeteransSite = "http://www.dva.gov.au";

// Shown at `number` in item 6: that item's caption and help.
ShownAt InPensionItem(int number) {
  return {.number = number, .caption = CatalogueCaption(kPensionItem), .helpContext = kPensionHelp};
}

// Completed years at the end of the income year of the date in `tag`; -1
// when the field holds no date (or one after the year end).
int YearsAtYearEnd(int tag) {
  const std::optional<Date> birth = ParseDate(GetFieldStr(tag));
  if (!birth) return -1;
  const int years = WholeYearsBetween(kYearEnd, *birth);
  return years < 0 ? -1 : years;
}

class TQ41_07 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ41_07";
  TQ41_07() : TQuestionScreen(kName, kSeniorHelp) {
    ShowsAt({InPensionItem(1205)});
    ScreenLayout layout(*this);
    layout.Heading("Are you or your spouse a veteran with qualifying service?");
    ScreenControl& text =
        layout.Text({"Veterans with qualifying service, and their spouses, can receive the tax offset for "
                     "senior Australians at a younger age than other people. The "
                     "<C12;G99999>veterans' affairs department<.> can tell you whether you have qualifying "
                     "service."});
    text.Label()->OnScreenClick = [](int number) {
      if (number == kVeteransSiteLink) OpenFile(kVeteransSite);
    };
    help_ = &layout.HelpBox({
        "<s1>You had not reached 60 (for a man) or 57 (for a woman) by 30 June <V99999> and had no "
        "spouse, so being a veteran does not change your tax offset this year. <T1>Answer No.<.>",
        "<s2>Neither you nor your spouse had reached the age at which a veteran can receive the "
        "offset (60 for a man, 57 for a woman) by 30 June <V99999>. <T1>Answer No.<.>",
        "<s3>You had reached 65 (for a man) or 62 (for a woman) by 30 June <V99999> and had no "
        "spouse: your age alone is enough, so you need no veteran code. <T1>Answer No.<.>",
        "<s4>You and your spouse had both reached the age pension age by 30 June <V99999>: your "
        "ages alone are enough, so you need no veteran code. <T1>Answer No.<.>",
        "<s5>If you or your spouse is a veteran with qualifying service, <T1>answer Yes<.> and "
        "choose your veteran code on the next screen. Otherwise answer No.",
    });
    UseYearTags(*help_);
  }

  // The help section for the taxpayer's sex and age and the spouse's age
  // (-1: no spouse); only section 5 lets a veteran code matter.
  static int SectionFor(bool male, bool female, long double age, int spouseAge) {
    const bool spouse = spouseAge >= 0;
    const bool young = (male && age < 60) || (female && age < 57);
    const bool old = (male && age >= 65) || (female && age >= 62);
    if (young && !spouse) return 1;
    if (spouse && ((male && age < 60 && spouseAge < 57) || (female && age < 57 && spouseAge < 60))) return 2;
    if (old && !spouse) return 3;
    if (spouse && ((male && age >= 65 && spouseAge >= 62) || (female && age >= 62 && spouseAge >= 65)))
      return 4;
    return 5;
  }

 protected:
  void Shown() override {
    const long double age = DateTextInvalid(GetFieldStr(kDateOfBirth)) ? -1.0L : AgeAt(kYearEnd);
    section_ =
        SectionFor(FieldChecked(kMale), FieldChecked(kFemale), age, YearsAtYearEnd(kSpouseDateOfBirth));
    help_->SetLabelSection(section_);
    SetFrameButtonEnabled(FrameButton::Yes, section_ == 5);
  }

  void OnYes() override {
    // Yes is offered only where a veteran code can matter.
    if (section_ != 5) return;
    GoForward();
  }

  void OnNo() override {
    ClearField(kVeteranCode);
    GoForward(2);
  }

 private:
  ScreenControl* help_ = nullptr;
  int section_ = 5;
};

class TQSen_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQSen_02";
  TQSen_02() : TEntryScreen(kName, kSeniorHelp) {
    ShowsAt({InPensionItem(1206)});
    ScreenLayout layout(*this);
    layout.Heading("Your veteran code");
    layout.Text(
        {"Choose the code that describes who in your household is a veteran with qualifying service."});
    layout.DropDown(
        "Veteran code", kVeteranCode,
        {"V - You are a veteran", "W - Your spouse is a veteran", "X - You and your spouse are veterans"}, 1);
    layout.HelpBox(
        {"Only the code letter is kept with your return. If you are not sure whether your service "
         "counts, ask the veterans' affairs department before you lodge."});
  }
};

}  // namespace

std::vector<ScreenClass> IncomeVeteranScreens() { return ScreenClasses<TQ41_07, TQSen_02>(); }

}  // namespace qelt
