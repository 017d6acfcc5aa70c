// Section 78, screen 7801: whether the return carries a family tax benefit
// claim. Yes hands the claim screens to the family tax benefit module; No
// removes a claim made before, once the user agrees.

#include "ftb/FtbData.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/ftb/FtbScreens.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

class TQFTB_50 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_50";
  TQFTB_50() : TQuestionScreen(kName, kFtbClaimHelp) {
    yesField = ftb::kClaimYes;
    noField = ftb::kClaimNo;
    yesScreen = kFtbFirstModuleScreen;
    ScreenLayout layout(*this);
    layout.Heading("Do you want to claim family tax benefit with your tax return?");
    ScreenControl& text = layout.Text(
        {"You can claim family tax benefit for the year 1 July <V99998> to 30 June <V99999> with your tax "
         "return instead of from the paying agency during the year.",
         "",
         "Answer <T1>Yes<.> to enter your claim: your details, your spouse or former spouse, each child "
         "you cared for and the periods your family was made up in different ways.",
         "", "Answer <T1>No<.> if you do not claim family tax benefit with this return."});
    layout.HelpBox(
        {"The amount of family tax benefit is assessed by the paying agency from the details of your claim. "
         "Answering <T1>No<.> removes a claim entered before, once you agree."});
    UseYearTags(text);
  }

 protected:
  void OnNo() override {
    // A claim the user chose to keep keeps the screen too.
    if (!DeleteFtbData()) return;
    RecordAnswer(false);
    GoToNextSection();
  }
};

}  // namespace

std::vector<ScreenClass> FamilyBenefitClaimScreens() { return ScreenClasses<TQFTB_50>(); }

}  // namespace qelt
