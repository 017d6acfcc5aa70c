// Section 78's question whether the return carries a family tax benefit
// claim: Yes hands over to the family tax benefit module, No removes a
// claim entered before only when the user agrees.

#include <gtest/gtest.h>

#include "ftb/FtbData.h"
#include "screens/ScreenWalk.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

class FamilyBenefitClaim : public ScreenWalk {
 protected:
  // A claim with one child, as the module leaves it.
  static void ClaimWithAChild() {
    SetFieldChecked(ftb::kClaimYes);
    SetFieldStr(ftb::kDependantGivenName, "Tom");
    StoreWorksheet(kFtbDependantKind, 1);
  }
};

TEST_F(FamilyBenefitClaim, YesHandsTheClaimToTheModuleAndNoGoesOnWithoutOne) {
  Start(7801);
  Yes();
  EXPECT_EQ(Shown().ClassName(), "TQFTBNoDLL") << "no module in the test: its explanation";
  EXPECT_TRUE(FieldChecked(ftb::kClaimYes));
  ClearField(ftb::kClaimYes);
  ExpectSteps({{7801, 'N', 7901}});
  EXPECT_TRUE(FieldChecked(ftb::kClaimNo));
}

TEST_F(FamilyBenefitClaim, NoRemovesAnEarlierClaimOnlyWhenTheUserAgrees) {
  ClaimWithAChild();
  Start(7801);
  dialogs.QueueAnswer(MessageAnswer::No);
  No();
  EXPECT_EQ(At(), 7801) << "the claim is kept, and the question stays";
  ASSERT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(LastWorksheetNumber(kFtbDependantKind), 1);
  EXPECT_TRUE(FieldChecked(ftb::kClaimYes));

  dialogs.QueueAnswer(MessageAnswer::Yes);
  No();
  EXPECT_EQ(At(), 7901);
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_TRUE(WorksheetKindEmpty(kFtbDependantKind));
  EXPECT_TRUE(FieldChecked(ftb::kClaimNo)) << "the answer itself is kept after the clearing";
}

}  // namespace
}  // namespace qelt::test
