// T3: the offsets for personal superannuation contributions and for
// Australian superannuation pensions and annuities. The engine works both
// out: the contributions offset against the income test, the pension offset
// from each pension's deductible proportion, kept in the annuities table
// beside what item 7 and the deduction screens keep there.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Every screen of this item passes kHelp to its base class, so they all share the same help
// number.
constexpr int kHelp = 590;
// IncomeWithFringeSum() is compared with this limit in TQ39_01a. Only a sum strictly above it
// refuses the offset, so a sum of exactly 31,000 still goes on to screen 5904.
constexpr long double kIncomeTestLimit = 31000.0L;
// The annuities table: payer, amount received, tax withheld, then columns of
// the deduction screens (4: the deductible amount); the offset's own are the
// death-or-disability answer and the deductible proportion.
constexpr int kAnnuityColumns = 10;
// These are column indexes within each row of kAnnuityList. They are the only cells the clearing
// functions below touch; columns 0 to 4 and 7 to 9 are left to the other screens that share the
// list.
constexpr int kDeathOrDisabilityColumn = 5;
constexpr int kProportionColumn = 6;
// The \r splits the heading over two lines. TQ39_04a's MayLeave turns it into a space when it
// quotes the title in its refusal.
const char* const kProportionTitle = "Proportion of\rpension taxed";

class TQ39_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ39_01";
  TQ39_01() : TQuestionScreen(kName, kHelp) {
    // Answering No clears these three fields. One of them is 484, the offset TQ39_02a displays.
    // noScreen then sends the flow to screen 5906, where TQ39_02a and TQ39_02b also lead.
    clearOnNo = {108, kSuperContributions, 484};
    noScreen = 5906;
    ScreenLayout layout(*this);
    layout.Heading("Did you make personal superannuation contributions that you cannot deduct?");
    layout.Text(
        {"If you paid into a complying superannuation fund from your own money and could not claim "
         "a deduction for it, you may be entitled to a tax offset of up to $100."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you made no such contributions. The contributions entered before are then "
         "removed."});
  }
};

class TQ39_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ39_02";
  TQ39_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your personal superannuation contributions");
    layout.Amount("Contributions you cannot deduct", kSuperContributions);
    layout.HelpBox({"Enter the contributions you made during the year for which you claim no deduction."});
  }
};

class TQ39_01a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ39_01a";
  TQ39_01a() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The income test");
    ScreenControl& text = layout.Text(
        {"The offset is allowed when your assessable income and reportable fringe benefits together "
         "are less than $31,000. From your answers they come to: <T1><V1><.>",
         "", "Press <T1>Next<.> to see whether you are entitled."});
    // Tag 1 is filled when the text is displayed, with the income test sum in whole dollars. The
    // figure therefore follows the latest answers rather than those at construction.
    UseYearTags(text, [](int id, std::string& shown) {
      if (id == 1) shown = "$" + FormatWhole(IncomeWithFringeSum());
    });
  }

 protected:
  // Totals are recalculated each time the screen appears, so IncomeWithFringeSum reads current
  // figures both for the text and for OnNext.
  void Shown() override { RecalculateAllTotals(); }
  // A sum of 31,000.50 goes to screen 5905, and a sum of 31,000 or less goes to screen 5904.
  void OnNext() override { GoToScreen(IncomeWithFringeSum() > kIncomeTestLimit ? 5905 : 5904); }
};

class TQ39_02a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ39_02a";
  TQ39_02a() : TInfoScreen(kName, kHelp) {
    nextScreen = 5906;
    ScreenLayout layout(*this);
    layout.Heading("Your superannuation contributions tax offset");
    ScreenControl& text =
        layout.Text({"From your contributions and your income Qelt works out this tax offset: <T1><V484><.>",
                     "", "Press <T1>Next<.> to go on."});
    // The <V484> tag is replaced by the offset field as the engine last worked it out; Shown
    // recalculates it on each display.
    ShowFieldValues(text);
  }

 protected:
  void Shown() override { RecalculateAllTotals(); }
};

class TQ39_02b final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ39_02b";
  TQ39_02b() : TInfoScreen(kName, kHelp) {
    nextScreen = 5906;
    ScreenLayout layout(*this);
    layout.Heading("You cannot claim the superannuation contributions tax offset");
    layout.Text({"Your assessable income and reportable fringe benefits came to more than $31,000.", "",
                 "Press <T1>Next<.> to go on."});
  }
};

// Whether a row of the annuities table holds anything of the offset's own.
bool OffsetColumnsHoldData() {
  bool any = false;
  // Rows are read kAnnuityColumns cells at a time. A cell holding only spaces counts as empty, so
  // blank answers alone never bring up the deletion prompt.
  ForEachListRow(kAnnuityList, kAnnuityColumns, [&](const ListRow& row) {
    for (size_t col : {kDeathOrDisabilityColumn, kProportionColumn})
      if (!TrimText(row.Text(col)).empty()) any = true;
  });
  // The loop does not stop early; it returns true as soon as any row has a non-blank cell in
  // either column.
  return any;
}

// Empties the offset's own columns; the deductible amounts of the
// deduction screens stay.
void ClearOffsetColumns() {
  TextList* list = GetFieldLst(kAnnuityList);
  // With no list in the store there is nothing to clear.
  if (!list) return;
  // The list is changed on a copy, which is then written back whole through SetFieldLst.
  TextList lines = *list;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The list is flat, with kAnnuityColumns cells per row. Cell 15 is column 5 of the second row
    // and is cleared; cell 14 is that row's deductible amount and is kept.
    const size_t col = i % kAnnuityColumns;
    if (col == kDeathOrDisabilityColumn || col == kProportionColumn) lines[i].clear();
  }
  SetFieldLst(kAnnuityList, std::move(lines));
}

class TQ39_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ39_03";
  TQ39_03() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Did you receive income from an Australian superannuation pension or annuity?");
    layout.Text(
        {"The pension or annuity must be shown at item 7. A tax offset of 15% of its taxed part "
         "may be allowed."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received no such pension or annuity. What you entered for this "
         "offset is then removed; the pensions themselves and their deductible amounts stay."});
  }

 protected:
  void OnYes() override {
    // Only a positive total from item 7 leads to the pension table at screen 5907. With none,
    // whatever was entered for the offset is cleared and the flow goes to screen 5908.
    if (GetFieldVal(kAnnuitiesReceived) > 0.0L) {
      GoToScreen(5907);
      return;
    }
    ClearOffset();
    GoToScreen(5908);
  }
  void OnNo() override {
    ClearOffset();
    GoToNextSection();
  }

 private:
  static void ClearOffset() {
    // Confirmation is asked only when something would be lost. If the taxpayer declines, the
    // function returns with every field as it was, and the caller still moves on to its next
    // screen.
    const bool data = FieldNotEmpty(kAnnuityOffset) || OffsetColumnsHoldData();
    if (data && !ConfirmItemDeletion()) return;
    ClearField(kAnnuityOffset);
    ClearOffsetColumns();
    // Totals are recalculated after clearing, so the offset no longer counts the removed
    // proportions.
    RecalculateAllTotals();
  }
};

class TQ39_04a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ39_04a";
  TQ39_04a() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your superannuation pensions and annuities");
    layout.Text(
        {"For each pension or annuity from item 7, say whether it was paid because of death or "
         "disability, and enter the proportion of it that is taxed (between 0 and 1)."});
    // clang-format off
    std::vector<Column> columns = {
        {.title = "Payer or description\rof pension or annuity", .length = 36, .readOnly = true, .width = 220},
        {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 100},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .readOnly = true,
         .hidden = true},
        {.title = "Unused", .length = 30, .hidden = true},
        {.title = "Deductible\ramount", .kind = ColumnKind::Amount, .length = 8, .hidden = true},
        {.title = "Death or\rdisability", .length = 1, .pickList = {"Y", "N"}, .textCase = TextCase::Upper,
         .width = 100},
        {.title = kProportionTitle, .kind = ColumnKind::Amount, .length = 6, .decimals = 4, .max = 1,
         .noTotal = true, .width = 130},
    };
    // clang-format on
    for (int col = 7; col < kAnnuityColumns; ++col)
      columns.push_back({.title = "Unused", .length = 30, .hidden = true});
    // Columns 0 to 6 are declared above, and hidden Unused columns 7 to 9 are appended. The table
    // then has kAnnuityColumns columns, matching the flat layout ClearOffsetColumns indexes. The
    // payer and the amount are read-only because they come from item 7.
    table_ = &layout.Table(kAnnuityList, columns);
    layout.HelpBox(
        {"The proportion taxed is the part of the pension that is not tax free: 1 when all of it is "
         "taxed. The deductible amount you claim for the annuity is left out by Qelt."});
  }

 protected:
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    // Every row from 1 onward whose payer cell is not blank is checked. The proportion must parse
    // as an amount between 0 and 1 inclusive. 0.25 and 1 pass; a blank cell, 1.5 or -0.1 stops the
    // screen.
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (TrimText(grid.Cell(0, row)).empty()) continue;
      long double proportion = 0.0L;
      const std::string cell(TrimText(grid.Cell(kProportionColumn, row)));
      if (cell.empty() || !ParseAmount(cell, proportion) || proportion < 0.0L || proportion > 1.0L) {
        // Each \r becomes a space, so the message quotes the heading as "Proportion of pension
        // taxed".
        std::string title = kProportionTitle;
        for (char& ch : title)
          if (ch == '\r') ch = ' ';
        Refuse("You must enter a value between 0 and 1 in the column headed \"" + title + "\"");
        // The focus goes to the first bad proportion cell, so the taxpayer corrects rows in table
        // order.
        table_->FocusCell(kProportionColumn, row);
        return false;
      }
    }
    return true;
  }
  void OnNext() override {
    // The recalculation runs before leaving, so the pension offset is worked out from the
    // proportions just entered.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

class TQ39_04b final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ39_04b";
  TQ39_04b() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No pension or annuity income is shown");
    layout.Text(
        {"You have not entered a pension or annuity at item 7, so there is nothing for this offset. "
         "If you received one, enter it at item 7 first.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // Totals are recalculated on display, so they match the offset fields that TQ39_03 may just have
  // cleared.
  void Shown() override { RecalculateAllTotals(); }
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

std::vector<ScreenClass> OffsetSuperannuationScreens() {
  // Registers the eight screen classes of this item with the caller.
  return ScreenClasses<TQ39_01, TQ39_02, TQ39_01a, TQ39_02a, TQ39_02b, TQ39_03, TQ39_04a, TQ39_04b>();
}

}  // namespace qelt
