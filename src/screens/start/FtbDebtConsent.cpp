// Section 2, screens 226 and 227: consent to use the refund for a spouse's
// family tax benefit debt, and the spouse's details for it.

#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether the taxpayer consents to a spouse's family tax benefit debt being paid from the
// refund, then takes the spouse's details. A No clears every consent spouse field, including the
// joined given names. The details screen stores the date of birth as the user leaves its box and
// accepts it blank. Otherwise it refuses a date after the year's end, a text that is not a date,
// or a date before kEarliestBirth. On Next it joins the trimmed first and other names into
// kConsentSpouseGivenNames and moves to the next section.
constexpr int kHelpConsent = 115;

constexpr Date kEarliestBirth{1880, 1, 1};

class TWelcome07 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TWelcome07";
  TWelcome07() : TQuestionScreen(kName, kHelpConsent) {
    ShowMoreButton = false;
    clearOnNo = {kConsentSpouseReference,  kConsentSpouseMale,       kConsentSpouseFemale,
                 kConsentSpouseFamilyName, kConsentSpouseFirstName,  kConsentSpouseOtherNames,
                 kConsentSpouseGivenNames, kConsentSpouseDateOfBirth};
    ScreenLayout layout(*this);
    layout.Heading("Consent to pay FTB debt?");
    layout.Text(
        {"Does your spouse owe a family tax benefit debt, and do you agree that your refund may be "
         "used to pay it?",
         "", "Answer <T1>Yes<.> to give your consent and enter your spouse's details."});
    layout.HelpBox(
        {"A family tax benefit debt arises when more benefit was paid than your spouse was "
         "entitled to. Your consent lets the tax office pay it from your refund."});
  }
};

class TWelcome08 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome08";
  TWelcome08() : TEntryScreen(kName, kHelpConsent) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse's details");
    layout.TextEdit("Spouse's customer reference number", kConsentSpouseReference, 10, 110);
    layout.CheckPair("Spouse's sex", kConsentSpouseMale, "Male", kConsentSpouseFemale, "Female");
    layout.TextEdit("Spouse's family name", kConsentSpouseFamilyName, 30);
    layout.TextEdit("Spouse's first given name", kConsentSpouseFirstName, 30);
    layout.TextEdit("Spouse's other given names", kConsentSpouseOtherNames, 30);
    birth_ = &layout.Date("Spouse's date of birth", kConsentSpouseDateOfBirth);
    ScreenControl* birth = birth_;
    // The text goes into the field and the field's text is then put back into the edit, so the box
    // shows what the store kept.
    birth_->OnExit = [birth] {
      SetFieldStr(kConsentSpouseDateOfBirth, birth->Text());
      birth->SetText(GetFieldStr(kConsentSpouseDateOfBirth));
    };
    layout.HelpBox(
        {"The customer reference number is on the letters your spouse receives about family "
         "tax benefit."});
  }

 protected:
  // The additional info button is shown each time this screen appears.
  void Shown() override { ShowAdditionalInfoButton(); }

  bool MayLeave() override {
    const std::string text = birth_->Text();
    if (DateTextBlank(text)) return true;
    const auto date = ParseDate(text);
    // The later-than-year-end check comes first, so a real but future date gets its own message.
    if (date && *date > kYearEnd) {
      Refuse("Date of Birth cannot be later than end of year", birth_);
      return false;
    }
    // A text that is no date at all is refused like one before 1880.
    if (!date || *date < kEarliestBirth) {
      Refuse("Check Date of Birth. Date of Birth entered is invalid.", birth_);
      return false;
    }
    return true;
  }

  void OnNext() override {
    SetFieldStr(kConsentSpouseGivenNames,
                JoinNames(std::string(TrimText(GetFieldStr(kConsentSpouseFirstName))),
                          std::string(TrimText(GetFieldStr(kConsentSpouseOtherNames)))));
    GoToNextSection();
  }

 private:
  ScreenControl* birth_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> FtbDebtConsentScreens() { return ScreenClasses<TWelcome07, TWelcome08>(); }

}  // namespace qelt
