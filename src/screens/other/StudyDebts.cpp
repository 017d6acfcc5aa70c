// The study debts: the Higher Education Contribution Scheme debt and the
// Financial Supplement debt, from which the estimate works out the
// compulsory repayments. The baby bonus screens follow in the same section.

#include <string>

#include "calc/Assessment.h"
#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Runs the study debt part of the section: an information screen, then a question and an entry
// screen for the HECS debt, and the same pair for the Financial Supplement debt. Each question
// clears its four amounts on No and jumps past its entry screen. The HECS entry screen shows the
// current debt as a figure and refuses an up-front payment entered on its own. Both the Financial
// Supplement No and Next on its entry screen lead to kBabyBonus, so the section goes on to the
// baby bonus screens either way.
constexpr int kHelp = 790;
// Screen number reached from TQHECS_04 on No and from TQHECS_05 on Next.
constexpr int kBabyBonus = 7910;

class TQHECS_01 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQHECS_01";
  TQHECS_01() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Study debts");
    layout.Text(
        {"The next questions ask about a debt under the Higher Education Contribution Scheme (HECS) and "
         "a Financial Supplement debt. Qelt works out the compulsory repayment your income calls for "
         "and includes it in your estimate.",
         "", "Press <T1>Next<.> to go on."});
  }
};

class TQHECS_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQHECS_02";
  TQHECS_02() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kHecsAccumulatedDebt, kHecsNewDebt, kHecsUpFrontPayments, kHecsVoluntaryRepayments};
    noScreen = 7904;
    ScreenLayout layout(*this);
    layout.Heading("Did you have a HECS debt on 1 June 2002?");
    layout.Text({"Your HECS statement from the Orn shows your accumulated debt."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you had no HECS debt. The HECS amounts entered before are then removed."});
  }
};

class TQHECS_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQHECS_03";
  TQHECS_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your HECS debt");
    // Kept so MayLeave can put the focus back on (a).
    first_ = &layout.Cents("(a) Accumulated HECS debt at 1 June 2001", kHecsAccumulatedDebt);
    layout.Cents("(b) HECS debt incurred since then", kHecsNewDebt);
    layout.Cents("(c) Up-front payments made", kHecsUpFrontPayments);
    layout.Cents("(d) Voluntary repayments made", kHecsVoluntaryRepayments);
    // The label's text is built by this lambda: a dollar sign, then the debt HecsDebt() returns,
    // formatted by FormatCents.
    ShowsFigure(layout.Label(""), [] { return "Your HECS debt: $" + FormatCents(HecsDebt()); });
    layout.HelpBox({"Up-front payments reduce the debt by $115 for every $100 paid."});
  }

 protected:
  bool MayLeave() override {
    // True only when (c) holds a nonzero amount while (a), (b) and (d) all read as zero; e.g. (c)
    // = 500 with the rest 0 is refused, while (c) = 500 with (a) = 1000 passes.
    const bool upFrontOnly =
        FieldNotEmpty(kHecsUpFrontPayments) && GetFieldVal(kHecsUpFrontPayments, true) != 0.0L &&
        GetFieldVal(kHecsAccumulatedDebt, true) == 0.0L && GetFieldVal(kHecsNewDebt, true) == 0.0L &&
        GetFieldVal(kHecsVoluntaryRepayments, true) == 0.0L;
    if (!upFrontOnly) return true;
    // The warning offers only an OK button; the screen then stays open with the focus on (a).
    CurrentDialogs().ShowMessage({"Warning", "A figure must be entered at (a) or (b) or (d)",
                                  MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
    first_->Focus();
    return false;
  }

 private:
  ScreenControl* first_ = nullptr;
};

class TQHECS_04 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQHECS_04";
  TQHECS_04() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kSfssAccumulatedDebt, kSfssNewDebt, kSfssRepayments, kSfssOtherReductions};
    noScreen = kBabyBonus;
    ScreenLayout layout(*this);
    layout.Heading("Did you have a Financial Supplement debt on 1 June 2002?");
    layout.Text(
        {"A Financial Supplement is a loan some students took in exchange for part of their allowance."});
    layout.HelpBox({"<T1>Answer No<.> if you had none. The amounts entered before are then removed."});
  }
};

class TQHECS_05 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQHECS_05";
  TQHECS_05() : TEntryScreen(kName, kHelp) {
    // Set explicitly so that Next goes on to the baby bonus screens.
    nextScreen = kBabyBonus;
    ScreenLayout layout(*this);
    layout.Heading("Your Financial Supplement debt");
    layout.Cents("Accumulated debt at 1 June 2001", kSfssAccumulatedDebt);
    layout.Cents("Debt incurred since then", kSfssNewDebt);
    layout.Cents("Repayments made", kSfssRepayments);
    layout.Cents("Other reductions of the debt", kSfssOtherReductions);
  }
};

}  // namespace

std::vector<ScreenClass> StudyDebtScreens() {
  return ScreenClasses<TQHECS_01, TQHECS_02, TQHECS_03, TQHECS_04, TQHECS_05>();
}

}  // namespace qelt
