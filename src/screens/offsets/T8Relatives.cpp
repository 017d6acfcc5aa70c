// T8: the tax offset for maintaining a parent, a spouse's parent or an
// invalid relative. The taxpayer lists each person maintained and, when
// others helped, the shares; the engine works the offset out.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Collects the taxpayer's answers for the relatives offset across five screens. A yes/no question
// wipes the relative list, the share list and related fields on No. A table takes the people
// maintained, and a second question sets or clears kOthersHelped and wipes the share table on No.
// A further table takes each person's contributions, and a final screen shows the computed offset.
// Both table screens refuse to be left while a named row lacks a required column, using
// DescribedRowWithout to find that row.
constexpr int kHelp = 560;

// The first described row of the table without a value in `column`, or 0.
int DescribedRowWithout(const GridCore& grid, int column) {
  // Row 0 is never examined, so 0 is free to mean no match. A row counts as described when its
  // first column is non-blank after trimming, so whitespace-only names are skipped. Example: "Ann"
  // with type "P" in row 1 and "Bob" with a blank type in row 2 gives 2 for column 1.
  for (int row = 1; row < grid.RowCount(); ++row)
    if (!TrimText(grid.Cell(0, row)).empty() && TrimText(grid.Cell(column, row)).empty()) return row;
  return 0;
}

class TQ42_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ42_01";
  TQ42_01() : TQuestionScreen(kName, kHelp) {
    // Answering No clears these fields, including both tables and the others-helped flag.
    clearOnNo = {kRelativesOffset, kRelativeList, kRelativeShareList, kOthersHelped, 483};
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a parent, your spouse's parent or an invalid relative?");
    layout.Text(
        {"An invalid relative is your child, brother or sister, 16 or older, who received a "
         "disability support pension or had a certificate of their incapacity."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you maintained none of them. What you entered for them is then removed."});
  }

 protected:
  // Runs whether or not anything was cleared, so the totals follow any removal.
  void AfterClear(bool /*cleared*/) override { RecalculateAllTotals(); }
};

class TQ42_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ42_02";
  TQ42_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The people you maintained");
    layout.Text(
        {"Enter one row for each person: their name, whether they were a parent (P) or an invalid "
         "relative (I), their separate net income and the days you maintained them."});
    // clang-format off
    table_ = &layout.Table(kRelativeList, {
        {.title = "Name of the person\ryou maintained", .length = 30, .width = 250},
        {.title = "Type", .length = 1, .pickList = {"P - Parent or spouse's parent", "I - Invalid relative"},
         .textCase = TextCase::Upper, .width = 70},
        {.title = "Separate net\rincome (SNI)", .kind = ColumnKind::Amount, .length = 8, .noTotal = true, .width = 130},
        {.title = "Days\rmaintained", .kind = ColumnKind::Amount, .length = 3, .max = 365, .noTotal = true,
         .width = 110},
    });
    // clang-format on
  }

 protected:
  bool MayLeave() override {
    const GridCore& grid = table_->Table();
    // Type is checked before SNI, so a row missing both is reported for Type first; the days
    // column is not required.
    if (const int row = DescribedRowWithout(grid, 1)) return Fail("Type column must be completed.", 1, row);
    if (const int row = DescribedRowWithout(grid, 2)) return Fail("SNI columne must be completed", 2, row);
    return true;
  }

 private:
  // Shows the message, puts the cursor on the offending cell and returns false so MayLeave can
  // hand the refusal straight back.
  bool Fail(const std::string& message, int column, int row) {
    Refuse(message);
    table_->FocusCell(column, row);
    return false;
  }
  // Set from the layout in the constructor; MayLeave and Fail both dereference it.
  ScreenControl* table_ = nullptr;
};

class TQ42_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ42_03";
  TQ42_03() : TQuestionScreen(kName, kHelp) {
    // Answering No removes only the share table; the list of people entered on the earlier table
    // is kept.
    clearOnNo = {kRelativeShareList};
    noScreen = 5605;
    ScreenLayout layout(*this);
    layout.Heading("Did anyone else help to maintain them?");
    layout.Text({"When others contributed, you can claim only your share of the offset."});
  }

 protected:
  void OnYes() override {
    // Yes records the others-helped flag, then moves to screen 5604.
    SetFieldChecked(kOthersHelped);
    GoToScreen(5604);
  }
  // Unchecks the flag after a No even when the share table was already empty.
  void AfterClear(bool /*cleared*/) override { SetFieldUnchecked(kOthersHelped); }
};

class TQ42_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ42_04";
  TQ42_04() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your share of maintaining them");
    layout.Text(
        {"For each person others helped to maintain, enter what you and what the others contributed."});
    // clang-format off
    table_ = &layout.Table(kRelativeShareList, {
        {.title = "Name of the person\ryou maintained", .length = 30, .width = 250},
        {.title = "Yours", .kind = ColumnKind::Amount, .length = 8, .noTotal = true, .width = 150},
        {.title = "Others'", .kind = ColumnKind::Amount, .length = 8, .noTotal = true, .width = 150},
    });
    // clang-format on
  }

 protected:
  bool MayLeave() override {
    // Only the Yours column is required; an Others' amount may be left blank.
    if (const int row = DescribedRowWithout(table_->Table(), 1)) {
      Refuse("Yours column must be completed.");
      table_->FocusCell(1, row);
      return false;
    }
    return true;
  }

 private:
  ScreenControl* table_ = nullptr;
};

class TQ42_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ42_05";
  TQ42_05() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your tax offset for parents and invalid relatives");
    ShowFieldValues(layout.Text({"From your answers Qelt works out this tax offset: <T1><V222><.>", "",
                                 "Press <T1>Next<.> to go on."}));
  }

 protected:
  // Recalculating each time the screen appears keeps the value in the text in step with answers
  // changed on earlier screens.
  void Shown() override { RecalculateAllTotals(); }
};

}  // namespace

std::vector<ScreenClass> OffsetRelativeScreens() {
  return ScreenClasses<TQ42_01, TQ42_02, TQ42_03, TQ42_04, TQ42_05>();
}

}  // namespace qelt
