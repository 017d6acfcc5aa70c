// Section 2, screens 226 and 227: consent to use the refund for a spouse's
// family tax benefit debt, and the spouse's details for it.

#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

namespace {

constexpr int kHelpConsent = 115;
constexpr const char* kCaption = "Consent to pay FTB debt";

constexpr int kReference = 249;
constexpr int kMale = 250;
constexpr int kFemale = 251;
constexpr int kFamilyName = 252;
constexpr int kFirstName = 253;
constexpr int kOtherNames = 254;
constexpr int kGivenNames = 255;
constexpr int kBirthDate = 256;

constexpr Date kEarliestBirth{1880, 1, 1};

class TWelcome07 final : public TQuestionScreen {
 public:
  TWelcome07() : TQuestionScreen("TWelcome07", "Consent to pay FTB debt?", kHelpConsent) {
    ShowMoreButton = false;
    clearOnNo = {kReference, kMale, kFemale, kFamilyName, kFirstName, kOtherNames, kGivenNames, kBirthDate};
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
  TWelcome08() : TEntryScreen("TWelcome08", kCaption, kHelpConsent) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse's details");
    layout.TextEdit("Spouse's customer reference number", kReference, 10, 110);
    layout.CheckPair("Spouse's sex", kMale, "Male", kFemale, "Female");
    layout.TextEdit("Spouse's family name", kFamilyName, 30);
    layout.TextEdit("Spouse's first given name", kFirstName, 30);
    layout.TextEdit("Spouse's other given names", kOtherNames, 30);
    birth_ = &layout.Date("Spouse's date of birth", kBirthDate);
    ScreenControl* birth = birth_;
    birth_->OnExit = [birth] {
      SetFieldStr(kBirthDate, birth->Text());
      birth->SetText(GetFieldStr(kBirthDate));
    };
    layout.HelpBox(
        {"The customer reference number is on the letters your spouse receives about family "
         "tax benefit."});
  }

 protected:
  void Shown() override { ShowAdditionalInfoButton(); }

  bool MayLeave() override {
    const std::string text = birth_->Text();
    if (DateTextBlank(text)) return true;
    const auto date = ParseDate(text);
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
    SetFieldStr(kGivenNames, JoinNames(std::string(TrimText(GetFieldStr(kFirstName))),
                                       std::string(TrimText(GetFieldStr(kOtherNames)))));
    GoToNextSection();
  }

 private:
  ScreenControl* birth_ = nullptr;
};

}  // namespace

void RegisterFtbDebtConsentScreens() {
  RegisterScreenClass<TWelcome07>("TWelcome07");
  RegisterScreenClass<TWelcome08>("TWelcome08");
}

}  // namespace qelt
