// D14 personal superannuation contributions and D15 other deductions.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"

namespace qelt {

using namespace fields;

namespace {

// Help topics for the two items: every D14 screen passes kSuperHelp and every D15 screen passes
// kOtherHelp.
constexpr int kSuperHelp = 274;
constexpr int kOtherHelp = 275;

// Ends a D14 claim. It clears the eligibility mark, the contributions table and fields 212 to 214,
// then recalculates the totals so they no longer include the claim, and only then jumps to screen
// 5005. Both eligibility questions call this on No.
void NotEligible() {
  for (int tag : {kSuperEligible, kSuperContributionList, 212, 213, 214}) ClearField(tag);
  RecalculateAllTotals();
  GoToScreen(5005);
}

class TQ28_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ28_01";
  TQ28_01() : DeductionQuestion(kName, kSuperHelp) {
    // No clears the same five fields that NotEligible clears, and DeductionQuestion recalculates
    // the totals only if the clearing went ahead.
    clearOnNo = {212, 213, 214, kSuperContributionList, kSuperEligible};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you make personal contributions to a superannuation fund or retirement savings "
        "account?");
    layout.Text(
        {"Contributions your employer made for you, or that you made through your employer, cannot "
         "be claimed."});
  }

 protected:
  // The eligible mark is stored before DeductionQuestion::OnYes runs, so it is already set by the
  // time the base class moves on.
  void OnYes() override {
    SetFieldChecked(kSuperEligible);
    DeductionQuestion::OnYes();
  }
};

// The two eligibility questions: Yes goes on, No ends the claim.
class EligibilityQuestion : public TQuestionScreen {
 public:
  // Used by TQ28_04 and TQ28_02, which differ only in the question and the single line of text
  // under it.
  EligibilityQuestion(std::string_view className, const std::string& question, const std::string& more)
      : TQuestionScreen(className, kSuperHelp) {
    ScreenLayout layout(*this);
    layout.Heading(question);
    layout.Text({more});
  }

 protected:
  // Each Yes sets kSuperEligible again, although TQ28_01 has already set it. A No at either
  // question undoes the whole item through NotEligible, including the Yes given at TQ28_01.
  void OnYes() override {
    SetFieldChecked(kSuperEligible);
    GoForward();
  }
  void OnNo() override { NotEligible(); }
};

class TQ28_04 final : public EligibilityQuestion {
 public:
  static constexpr std::string_view kName = "TQ28_04";
  TQ28_04()
      : EligibilityQuestion(kName,
                            "Was less than 10% of your income from being an employee (including reportable "
                            "fringe benefits)?",
                            "You can claim personal contributions only when your employment income is less "
                            "than 10% of your total income, or you had no employer support at all.") {}
};

class TQ28_02 final : public EligibilityQuestion {
 public:
  static constexpr std::string_view kName = "TQ28_02";
  TQ28_02()
      : EligibilityQuestion(kName,
                            "Did you give your fund notice of your intention to claim the contributions?",
                            "The fund must have acknowledged your notice before you lodge your return.") {}
};

class TQ28_05 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ28_05";
  // One table row per fund, with a figure below the table that shows field 214 in whole dollars.
  TQ28_05() : TEntryScreen(kName, kSuperHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your personal superannuation contributions");
    // clang-format off
    table_ = &layout.Table(kSuperContributionList, {
        {.title = "Date of last\rcontribution", .kind = ColumnKind::Date, .width = 100},
        {.title = "Name of fund or RSA\rSent to the Orn", .length = 44, .width = 190},
        {.title = "Policy\rnumber", .length = 22, .width = 100},
        {.title = "Amount\rpaid", .kind = ColumnKind::Amount, .length = 8, .width = 90},
        {.title = "Deduction\rclaimed", .kind = ColumnKind::Amount, .length = 8, .width = 90},
    });
    // clang-format on
    ShowsFigure(layout.Label(""), [] { return "Deduction: $" + FormatWhole(GetFieldVal(214)); });
    layout.HelpBox(
        {"Enter against each fund the part of the deduction you claim for it. The first $3,000 is deductible "
         "in full, and 75% of the rest, up to a limit that depends "
         "on your age: $11,912 under 35, $33,087 from 35 to 49 and $82,054 from 50."});
  }

 protected:
  // Rows are checked from row 1 on, and a blank or unparsable date is let through. The first date
  // outside kYearStart to kYearEnd is refused, replaced by the nearer bound and given focus, so
  // the user sees the corrected date and must press again. For example, a date before kYearStart
  // comes back as kYearStart. Later rows are checked on the next attempt.
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    for (int row = 1; row < grid.RowCount(); ++row) {
      const std::optional<Date> date = ParseDate(grid.Cell(0, row));
      if (!date || (*date >= kYearStart && *date <= kYearEnd)) continue;
      Refuse("Date of Last Contribution must be within current year.", table_);
      grid.SetCell(0, row, FormatDate(*date < kYearStart ? kYearStart : kYearEnd));
      table_->FocusCell(0, row);
      return false;
    }
    return true;
  }
  // Totals are recalculated before leaving so that later sections see this table's deduction. Next
  // goes to the next section, not on to TQ28_06.
  void OnNext() override {
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  // Set in the constructor to the contributions table; MayLeave reads and edits its grid.
  ScreenControl* table_ = nullptr;
};

class TQ28_06 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ28_06";
  TQ28_06() : TInfoScreen(kName, kSuperHelp) {
    ScreenLayout layout(*this);
    layout.Heading("You cannot claim your contributions");
    layout.Text(
        {"From your answers you are not eligible to claim a deduction for personal superannuation "
         "contributions this year. You may be entitled to the superannuation contributions tax "
         "offset instead.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // Next leaves the item and stores or clears nothing further.
  void OnNext() override { GoToNextSection(); }
};

// --- D15 ------------------------------------------------------------------------------

class TQ33_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ33_01";
  TQ33_01() : DeductionQuestion(kName, kOtherHelp) {
    // No clears the table of other deductions and fields 215 to 217, among them the election
    // expenses that TQ33_02 enters at field 216.
    clearOnNo = {kOtherDeductionList, 215, 216, 217};
    ScreenLayout layout(*this);
    layout.Heading("Do you have other deductions, such as election expenses or income protection insurance?");
    layout.Text(
        {"Other deductions are those not claimed at any other item: for example premiums for income "
         "protection insurance, and election expenses of a candidate."});
  }
};

class TQ33_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ33_02";
  TQ33_02() : TEntryScreen(kName, kOtherHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your other deductions");
    // clang-format off
    table_ = &layout.Table(kOtherDeductionList, {
        {.title = "Description of claim\rSent to the Orn", .length = 35, .width = 330},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 150},
    }, 5);
    // clang-format on
    layout.Amount("Election expenses", 216);
    layout.HelpBox(
        {"With more than one claim, your return shows \"See Attachments\" as the description and the "
         "claims are listed on a schedule."});
  }

 protected:
  // Every row from row 1 on must have both a description and an amount, or neither, so a fully
  // blank row passes. The first half-filled row stops the user, with focus on its empty cell.
  // Cells are not trimmed here, so a cell holding only spaces counts as filled.
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    for (int row = 1; row < grid.RowCount(); ++row) {
      const bool described = !grid.Cell(0, row).empty();
      const bool amount = !grid.Cell(1, row).empty();
      if (amount && !described) return RefuseAt(0, row, "Description of claim for other deductions required");
      if (described && !amount) return RefuseAt(1, row, "Amount of other deductions required");
    }
    return true;
  }
  // Totals are recalculated from the table and the election expenses before moving forward.
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }

 private:
  // Shows the refusal against the table, moves focus to the cell at fault and returns false, so
  // MayLeave can return the call's result directly.
  bool RefuseAt(int col, int row, const std::string& message) {
    Refuse(message, table_);
    table_->FocusCell(col, row);
    return false;
  }
  ScreenControl* table_ = nullptr;
};

}  // namespace

// The D14 screen classes, in the order they are handed to ScreenClasses: the opening question, the
// two eligibility questions, the entry table and the not-eligible screen.
std::vector<ScreenClass> DeductionsD14Screens() {
  return ScreenClasses<TQ28_01, TQ28_04, TQ28_02, TQ28_05, TQ28_06>();
}
std::vector<ScreenClass> DeductionsD15Screens() { return ScreenClasses<TQ33_01, TQ33_02>(); }

}  // namespace qelt
