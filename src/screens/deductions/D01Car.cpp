// D1: work-related car expenses. The user chooses one or more of the four
// methods, fills each chosen method's table, and says whether a car was
// sold or disposed of. The engine works out each method's claim and D1.

#include <array>
#include <string>

#include "calc/DeductionFigures.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Asks about work-related car expenses in a fixed chain: a yes/no question, a screen of method
// ticks, then each ticked method's screens in kMethods order. Every method screen's Next hands on
// to the first ticked method after it through GoToMethodFrom, so unticked methods are skipped. The
// screens only collect rows, and the claim label each one shows is the engine's figure read back
// after RecalculateAllTotals. Tables and claims of unticked methods are cleared when the ticks are
// confirmed. The disposal figures are cleared too when neither one-third nor log book is ticked,
// or when a disposal question is answered No.
constexpr int kHelp = 261;

// The methods in the order they are asked: their tick, table, amount, and
// the screen that explains them (the table follows it).
struct MethodScreens {
  // Tick field that selects the method.
  int choice;
  // Table of cars entered for the method.
  int list;
  // The method's claim as worked out by the engine; ClaimText reads it.
  int amount;
  // Screen that GoToMethodFrom jumps to when this method is the next one ticked.
  int firstScreen;
};
// Indexed by the constants below, and GoToMethodFrom walks the rows by position, so the rows must
// stay in asking order.
constexpr std::array<MethodScreens, 4> kMethods = {{
    {831, 554, 555, 3603},
    {832, 556, 557, 3604},
    {833, 558, 559, 3606},
    {834, 560, 561, 3608},
}};
// Positions in kMethods, not field tags.
constexpr size_t kCentsPerKm = 0, kTwelvePercent = 1, kOneThird = 2, kLogBook = 3;

bool Chosen(size_t method) { return FieldChecked(kMethods[method].choice); }

// The first chosen method from `from` on leads on; none: the section ends
// (or `otherwise` when given).
void GoToMethodFrom(size_t from, int otherwise = 0) {
  // For example, with cents per kilometre and log book ticked, GoToMethodFrom(kTwelvePercent)
  // skips 12% and one-third and jumps to the log book screen; with only cents ticked, the same
  // call ends the section.
  for (size_t m = from; m < kMethods.size(); ++m)
    if (Chosen(m)) {
      GoToScreen(kMethods[m].firstScreen);
      return;
    }
  if (otherwise != 0)
    GoToScreen(otherwise);
  else
    GoToNextSection();
}

// Clears the two balancing adjustment fields entered on the last screen.
void ClearDisposal() {
  ClearField(kCarBalancingDeduction);
  ClearField(kCarBalancingCharge);
}

class TQ21_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ21_01";
  TQ21_01() : DeductionQuestion(kName, kHelp) {
    // Answering No clears the claim and its code, tags 554 to 563 (the four method tables and
    // claims plus the two tags after them) and each method's tick.
    clearOnNo = {kCarClaim, kCarClaimCode};
    for (int tag = 554; tag <= 563; ++tag) clearOnNo.push_back(tag);
    for (const MethodScreens& m : kMethods) clearOnNo.push_back(m.choice);
    ScreenLayout layout(*this);
    layout.Heading("Did you have work-related car expenses for a car you owned or leased?");
    LinkOccupationSummary(layout.Text(
        {"A car is a motor vehicle designed to carry a load of less than one tonne and fewer than "
         "nine passengers. Trips between home and your usual workplace are private and cannot be "
         "claimed.",
         "", kOccupationSummaryLine}));
    layout.HelpBox(
        {"<T1>Answer No<.> if you have no car expenses to claim. Any car details entered before are "
         "then removed."});
  }
};

class TQ21_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ21_02";
  TQ21_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Which methods do you use to work out your car expenses?");
    layout.Text(
        {"Tick each method you use. You can use a different method for each car, but only one method "
         "for any one car."});
    layout.Check("Cents per kilometre (up to 5,000 business kilometres)", kMethods[kCentsPerKm].choice);
    layout.Check("12% of the original value of the car", kMethods[kTwelvePercent].choice);
    layout.Check("One-third of actual expenses", kMethods[kOneThird].choice);
    layout.Check("Log book", kMethods[kLogBook].choice);
    LinkOccupationSummary(layout.Text({kOccupationSummaryLine}));
    layout.HelpBox(
        {"The 12% and one-third methods need more than 5,000 business kilometres in a full year. The "
         "log book method needs a log book kept for at least 12 continuous weeks."});
  }

 protected:
  void OnNext() override {
    // The claim and its code are cleared on every Next, whichever methods are ticked, before the
    // totals are recalculated.
    ClearField(kCarClaim);
    ClearField(kCarClaimCode);
    for (size_t m = 0; m < kMethods.size(); ++m)
      if (!Chosen(m)) {
        ClearField(kMethods[m].list);
        ClearField(kMethods[m].amount);
      }
    // Balancing adjustments belong only with the one-third and log book methods, so they are
    // cleared when neither is ticked.
    if (!Chosen(kOneThird) && !Chosen(kLogBook)) ClearDisposal();
    RecalculateAllTotals();
    // Searching from the first method lands on the first ticked one or, when none is ticked, ends
    // the section.
    GoToMethodFrom(kCentsPerKm);
  }
};

// The method's claim as the engine works it out, following the typing.
std::string ClaimText(size_t method) {
  // Reads the method's amount field and rounds it to whole dollars.
  return "Claim by this method: $" + FormatWhole(Round(GetFieldVal(kMethods[method].amount)));
}

// Cents per kilometre table: one row per car, with business kilometres held to 5000 by the
// column's maximum and again on Next.
class TQ21_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ21_03";
  TQ21_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Cents per kilometre");
    layout.Text(
        {"Enter one row for each car. Engine type: R for a rotary engine, O for any other. Capacity "
         "class: 1 up to 1600cc (rotary 800cc), 2 from 1601cc to 2600cc (rotary 801cc to 1300cc), 3 "
         "above 2600cc (rotary above 1300cc)."});
    // clang-format off
    table_ = &layout.Table(kMethods[kCentsPerKm].list, {
        {.title = "Car\rdescription", .length = 30, .width = 250},
        {.title = "Business\rkilometres", .kind = ColumnKind::Amount, .length = 4, .max = 5000, .width = 110},
        {.title = "Engine\rtype", .length = 1, .pickList = {"R - Rotary", "O - Other"}, .textCase = TextCase::Upper, .width = 100},
        {.title = "Capacity\rclass", .kind = ColumnKind::Amount, .length = 1, .min = 1, .max = 3, .noTotal = true, .width = 100},
    });
    // clang-format on
    ShowsFigure(layout.Label(""), [] { return ClaimText(kCentsPerKm); });
    layout.HelpBox({"You can claim at most 5,000 business kilometres for each car under this method."});
  }

 protected:
  void OnNext() override {
    // Kilometres above the limit are claimed as the limit.
    GridCore& grid = table_->Table();
    // Rows from 1 on are read as cars; a row typed as 6200 kilometres is rewritten to 5000.
    for (int row = 1; row < grid.RowCount(); ++row)
      if (CellAmount(grid, 1, row) > kCarKilometreLimit) grid.SetCell(1, row, "5000");
    // Storing comes after the capping, so the capped cells are the ones saved.
    StoreScreenControls(*this);
    RecalculateAllTotals();
    // Cents per kilometre is the first method, so the search resumes at 12%.
    GoToMethodFrom(kTwelvePercent);
  }

 private:
  ScreenControl* table_ = nullptr;
};

// The explanation before a method's table.
class MethodExplanation : public TInfoScreen {
 public:
  // Builds a read-only screen from a heading and paragraphs; the method explanations differ only
  // in their text.
  MethodExplanation(std::string_view className, const std::string& heading, std::vector<std::string> lines)
      : TInfoScreen(className, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.Text(std::move(lines));
  }
};

class TQ21_04 final : public MethodExplanation {
 public:
  static constexpr std::string_view kName = "TQ21_04";
  TQ21_04()
      : MethodExplanation(
            kName, "12% of the original value",
            {"You can use this method when the car travelled more than 5,000 business kilometres in the "
             "year, or would have in a full year.",
             "",
             "The claim is 12% of the car's cost when you bought it, reduced for the days you did not "
             "hold it. The cost is limited to the car limit of $55,134.",
             "", "Press <T1>Next<.> to enter your cars."}) {}
};

class TQ21_05 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ21_05";
  TQ21_05() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("12% of the original value");
    layout.Text(
        {"Enter one row for each car: its cost, the days you held it in the year and its business "
         "kilometres."});
    // clang-format off
    table_ = &layout.Table(kMethods[kTwelvePercent].list, {
        {.title = "Car\rdescription", .length = 30, .width = 230},
        {.title = "Cost\rprice", .kind = ColumnKind::Amount, .length = 6, .width = 110},
        {.title = "Number\rof days", .kind = ColumnKind::Amount, .length = 3, .max = 365, .noTotal = true, .width = 100},
        {.title = "Business\rkilometres", .kind = ColumnKind::Amount, .length = 6, .width = 120},
    });
    // clang-format on
    ShowsFigure(layout.Label(""), [] { return ClaimText(kTwelvePercent); });
    layout.HelpBox({"Leave the number of days empty when you held the car for the whole year."});
  }

 protected:
  void OnNext() override {
    GridCore& grid = table_->Table();
    for (int row = 1; row < grid.RowCount(); ++row)
      if (CellAmount(grid, 1, row) > kCarCostLimit) {
        Refuse("Cost price cannot be more than $" + FormatWhole(kCarCostLimit));
        grid.SetCell(1, row, FormatWhole(kCarCostLimit));
      }
    StoreScreenControls(*this);
    RecalculateAllTotals();
    // Then on to the next ticked method from one-third onward.
    GoToMethodFrom(kOneThird);
  }

 private:
  ScreenControl* table_ = nullptr;
};

class TQ21_06 final : public MethodExplanation {
 public:
  static constexpr std::string_view kName = "TQ21_06";
  TQ21_06()
      : MethodExplanation(
            kName, "One-third of actual expenses",
            {"You can use this method when the car travelled more than 5,000 business kilometres in the "
             "year, or would have in a full year.",
             "",
             "The claim is one-third of everything the car cost you to run: fuel, oil, repairs, "
             "registration, insurance, interest on a car loan and the decline in value of the car.",
             "", "Press <T1>Next<.> to enter your cars."}) {}
};

// One-third of actual expenses table. Leaving a days cell can warn, once a showing, that the row's
// car fails the full-year kilometre test.
class TQ21_07 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ21_07";
  TQ21_07() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("One-third of actual expenses");
    layout.Text(
        {"Enter one row for each car: its business kilometres, its total expenses, the odometer "
         "readings and the days you held it in the year."});
    // clang-format off
    table_ = &layout.Table(kMethods[kOneThird].list, {
        {.title = "Car\rdescription", .length = 30, .width = 130},
        {.title = "Business\rkilometres", .kind = ColumnKind::Amount, .length = 6, .width = 86},
        {.title = "Total\rexpense", .kind = ColumnKind::Amount, .length = 6, .width = 86},
        {.title = "Start\rodometer", .kind = ColumnKind::Amount, .length = 6, .noTotal = true, .width = 86},
        {.title = "End\rodometer", .kind = ColumnKind::Amount, .length = 6, .noTotal = true, .width = 86},
        {.title = "Number\rof days", .kind = ColumnKind::Amount, .length = 3, .max = 365, .noTotal = true, .width = 86},
    });
    // clang-format on
    ShowsFigure(layout.Label(""), [] { return ClaimText(kOneThird); });
    layout.HelpBox(
        {"A car that travelled 5,000 business kilometres or less in a full year gives $0 by this "
         "method; use the cents per kilometre method for it."});
    // Only leaving the days column runs the check; returning true lets the cell be left whatever
    // the check finds.
    table_->gridProps.OnExitCell = [this](int col, int row, int, int) {
      if (col == kDaysColumn) WarnWhenBelowTheLimit(row);
      return true;
    };
  }

 protected:
  // Reset at each showing, so the warning can appear again on a later visit.
  void Shown() override { warned_ = false; }
  void OnNext() override {
    RecalculateAllTotals();
    // Log book follows one-third when it is ticked; otherwise Next goes to fixed screen 3610.
    GoToScreen(Chosen(kLogBook) ? kMethods[kLogBook].firstScreen : 3610);
  }

 private:
  // Column positions in the one-third table: description 0, kilometres 1, expense 2, start and end
  // odometer 3 and 4, days 5.
  static constexpr int kKmColumn = 1, kStartColumn = 3, kEndColumn = 4, kDaysColumn = 5;

  // Once a showing, when the days just typed make the row's car travel
  // 5,000 business kilometres or less in a full year: the row gives $0.
  void WarnWhenBelowTheLimit(int row) {
    GridCore& grid = table_->Table();
    // Does nothing once the warning has been given this showing, or for a row outside 1 to
    // RowCount - 1.
    if (warned_ || row < 1 || row >= grid.RowCount()) return;
    long double km = 0, start = 0, end = 0, days = 0;
    // Days, start and end must all parse, with days from 1 to 365, start not negative and end not
    // zero; otherwise the row is incomplete and no warning is given.
    if (!ParseAmount(grid.Cell(kDaysColumn, row), days) || days < 1 || days > 365) return;
    if (!ParseAmount(grid.Cell(kStartColumn, row), start) || start < 0) return;
    if (!ParseAmount(grid.Cell(kEndColumn, row), end) || end == 0) return;
    // An unparsed kilometre cell leaves km at 0, which scales to 0, so the row warns once the
    // other cells are filled.
    ParseAmount(grid.Cell(kKmColumn, row), km);
    // Scales the kilometres to a full year. For example, 2000 km over 100 days gives 7300 and
    // passes, 1000 km over 100 days gives 3650 and warns, and exactly 5000 also warns.
    if (km * 365 / days > 5000) return;
    warned_ = true;
    Refuse(
        "The amount is $0 because the data entered shows you\rhave or would have travelled less than 5000 "
        "business\rkilometres in a full year and you cannot use this method\rto claim a deduction for this "
        "car");
  }

  ScreenControl* table_ = nullptr;
  // Set after the first warning, so leaving other days cells in this showing gives no more
  // warnings.
  bool warned_ = false;
};

class TQ21_08 final : public MethodExplanation {
 public:
  static constexpr std::string_view kName = "TQ21_08";
  TQ21_08()
      : MethodExplanation(
            kName, "Log book",
            {"Your log book, kept for at least 12 continuous weeks, gives the business use percentage "
             "of each car. The claim is that percentage of everything the car cost you to run.",
             "", "Press <T1>Next<.> to enter your cars."}) {}
};

class TQ21_09 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ21_09";
  TQ21_09() : TEntryScreen(kName, kHelp) {
    // Log book is the last method, so Next goes to this fixed screen instead of searching for
    // another method.
    nextScreen = 3610;
    ScreenLayout layout(*this);
    layout.Heading("Log book");
    layout.Text(
        {"Enter one row for each car: its total expenses and the business use percentage from "
         "your log book."});
    // clang-format off
    layout.Table(kMethods[kLogBook].list, {
        {.title = "Car\rdescription", .length = 30, .width = 280},
        {.title = "Total\rexpenses", .kind = ColumnKind::Amount, .length = 6, .width = 140},
        // The grid refuses a percentage above 100 as the cell is left
        // ("Value must be between 0 and 100"); the claim counts at most 100.
        {.title = "Business\ruse %", .kind = ColumnKind::Amount, .length = 5, .decimals = 2, .max = 100, .noTotal = true, .width = 120},
    });
    // clang-format on
    ShowsFigure(layout.Label(""), [] { return ClaimText(kLogBook); });
  }

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    GoToScreen(nextScreen);
  }
};

// The two questions on selling or disposing of a car: No to either ends the item.
class DisposalQuestion : public TQuestionScreen {
 public:
  DisposalQuestion(std::string_view className, const std::string& question, const std::string& more)
      : TQuestionScreen(className, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(question);
    layout.Text({more});
  }

 protected:
  // No clears both balancing adjustment fields and recalculates before ending the section, so
  // figures entered after an earlier Yes do not remain.
  void OnNo() override {
    ClearDisposal();
    RecalculateAllTotals();
    GoToNextSection();
  }
};

class TQ21_10 final : public DisposalQuestion {
 public:
  static constexpr std::string_view kName = "TQ21_10";
  TQ21_10()
      : DisposalQuestion(kName, "Did you sell or otherwise dispose of a car during the year?",
                         "Only cars you claimed by the one-third of actual expenses or log book method "
                         "matter here.") {}
};

class TQ21_11 final : public DisposalQuestion {
 public:
  static constexpr std::string_view kName = "TQ21_11";
  TQ21_11()
      : DisposalQuestion(kName, "Did you claim the decline in value of that car?",
                         "When you did, selling it gives a balancing adjustment: a deduction when you "
                         "received less than its written-down value, income when you received more.") {}
};

class TQ21_12 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ21_12";
  TQ21_12() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Balancing adjustment on the car");
    layout.Text(
        {"Enter the amount by which the car's written-down value was more than what you received "
         "(a deduction), or less than it (income)."});
    layout.Amount("Balancing deduction", kCarBalancingDeduction);
    layout.Amount("Balancing charge", kCarBalancingCharge);
    layout.HelpBox(
        {"The balancing deduction is added to your car expenses. The balancing charge is "
         "income, shown with your other income."});
  }

 protected:
  void OnNext() override {
    // Recalculates so the balancing deduction and charge reach the totals before the section ends.
    RecalculateAllTotals();
    GoToNextSection();
  }
};

}  // namespace

// Registers the twelve car screens.
std::vector<ScreenClass> DeductionsD01Screens() {
  return ScreenClasses<TQ21_01, TQ21_02, TQ21_03, TQ21_04, TQ21_05, TQ21_06, TQ21_07, TQ21_08, TQ21_09,
                       TQ21_10, TQ21_11, TQ21_12>();
}

}  // namespace qelt
