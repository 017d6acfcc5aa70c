// D6 and D7: the project pool and the low-value pool. Their worksheets are
// the business sub-flow's screens; these questions hand over to them and
// take the pools away on No.

#include "calc/ProjectPool.h"
#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/business/BusinessFlow.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr int kProjectPoolHelp = 266;
constexpr int kLowValuePoolHelp = 267;
constexpr int kLowValuePoolKind = 5;

class TQPPD_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQPPD_01";
  TQPPD_01() : DeductionQuestion(kName, kProjectPoolHelp) {
    clearOnNo = {767, 1304, 1375, 1218};
    ScreenLayout layout(*this);
    layout.Heading("Can you claim a deduction for a project pool?");
    layout.Text(
        {"A project pool holds capital spending on a project you carry on for a taxable purpose "
         "that is not part of a depreciating asset, such as the cost of a feasibility study or "
         "environmental assessment. The pool is written off over the life of the project."});
    layout.HelpBox(
        {"<T1>Answer Yes<.> to enter the project on the project pool worksheet. <T1>Answer No<.> "
         "to remove any project pool entered before."});
  }

 protected:
  void OnYes() override {
    // The pool's screens in this section, coming back to none: on to D7.
    InterviewPosition& pos = Interview();
    pos.subflowReturn = 0;
    pos.depreciationContext = project::kDeductionKind;
    StartProjects();
    GoForward();
  }
};

class TQLPD_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQLPD_01";
  TQLPD_01() : TQuestionScreen(kName, kLowValuePoolHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Can you claim a deduction for a low-value pool?");
    layout.Text(
        {"A low-value pool holds depreciating assets costing less than $1,000 (low-cost assets) or "
         "written down below $1,000 (low-value assets). The pool's decline in value is worked out "
         "once for all of them."});
    layout.HelpBox({"<T1>Answer Yes<.> to work out the pool on the low-value pool worksheet."});
  }

 protected:
  void OnNo() override {
    if (WorksheetKindHasItems(kLowValuePoolKind) &&
        AskYesNoWarning(
            "A Low-value pool worksheet exists.\r\n\r\nDeleting this worksheet may impact on Item "
            "14 - Business Income.\r\n\r\nAre you sure you want to delete it? \r\n\r\nIf you "
            "select 'Yes' all low value pool data will be lost.",
            "Warning")) {
      // The worksheet and everything the pool screens set from it.
      for (int tag : {1376, 1377, 1378, 1334, 1388, 1389, WorksheetListTag(kLowValuePoolKind)})
        ClearField(tag);
      RecalculateAllTotals();
    }
    GoToNextSection();
  }
};

}  // namespace

std::vector<ScreenClass> DeductionsPoolScreens() { return ScreenClasses<TQPPD_01, TQLPD_01>(); }

}  // namespace qelt
