// Items 1 and 3: salary or wages and the lump sums paid with them. The
// question, an introduction, the main occupation and the table of payment
// summaries.

#include <cmath>

#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/income/Occupations.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic shared by all four salary screens.
constexpr int kHelp = 21;

// Columns of the payment summaries table.
constexpr int kGrossColumn = 2;
// Column indexes into the payment summaries table, counted from 0 for the ABN column in the order
// TQ03_07 lays the columns out.
constexpr int kLumpSumAColumn = 3;
constexpr int kLumpSumBColumn = 4;
constexpr int kTaxColumn = 5;

class TQ03_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ03_03";
  TQ03_03() : TQuestionScreen(kName, kHelp) {
    // No clears the chosen occupation, fields 40 to 54 and 57 to 60, and the payment summaries
    // table.
    clearOnNo = {kOccupationCode, kOccupationDescription};
    for (int tag = 40; tag <= 54; ++tag) clearOnNo.push_back(tag);
    for (int tag : {57, 58, 59, 60, kPaymentSummaryList}) clearOnNo.push_back(tag);
    ScreenLayout layout(*this);
    layout.Heading("Did you receive any salary, wages, commissions, bonuses or lump sums as an employee?");
    ScreenControl& text = layout.Text(
        {"Your employer gives you a <T1>payment summary<.> (formerly a group certificate) for the year "
         "ended 30 June <V99999>. It shows your gross payments, any lump sums for unused leave and the "
         "tax withheld from them.",
         "", "Answer <T1>Yes<.> if you have one or more payment summaries from an employer."});
    UseYearTags(text);
    layout.HelpBox(
        {"Allowances, tips and director's fees go to item 2, and eligible termination payments to item 4. "
         "Answering <T1>No<.> removes any salary details entered before."});
  }

 protected:
  // When the clearing went ahead, the stored list position is set to -1, which TQ03_03a reads as
  // no occupation chosen. Unlike DeductionQuestion, totals are recalculated whether or not
  // anything was cleared.
  void AfterClear(bool cleared) override {
    if (cleared) SetFieldVal(kOccupationPosition, -1);
    RecalculateAllTotals();
  }
};

class TQ03_01 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ03_01";
  TQ03_01() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your salary and wages");
    layout.Text({"The next two screens ask for:", "",
                 "<X20>-<X40>your <T1>main occupation<.>, the work that earned you most of your salary or "
                 "wages;",
                 "<X20>-<X40>the amounts on each <T1>payment summary<.> from your employers: the payer's "
                 "business number, the gross payments, lump sums A and B and the tax withheld.",
                 "", "<X0>Have your payment summaries beside you. Press <T1>Next<.> to go on."});
    layout.HelpBox(
        {"If you have lost a payment summary, ask your employer for a signed copy before you go on."});
  }
};

// The help box of the occupation screen: one section per kind of work with
// advice of its own, and general advice for the rest.
std::vector<std::string> OccupationHelpLines() {
  // Every section ends with the link to the occupation summary, and section 1 builds the same form
  // by hand. The section numbers match those of the summary's advice, so one OccupationHelpSection
  // result selects the section in both help boxes.
  const char* link = "See the <C12;G3502>occupation summary<.> for what you can claim.";
  auto section = [&](int n, const std::string& text) {
    return "<s" + std::to_string(n) + ">" + text + " " + link;
  };
  return {
      "<s1>Cooks, chefs and hospitality staff can often claim compulsory uniforms, knives and their "
      "upkeep. " +
          std::string(link),
      section(2,
              "Members of the Defence Force can often claim the upkeep of uniforms and some "
              "training and fitness costs."),
      section(3,
              "Building and construction workers can often claim protective clothing, tools and "
              "travel between work sites."),
      section(4,
              "Cleaners can often claim protective clothing, uniforms and travel between cleaning "
              "jobs."),
      section(5, "Performing artists can often claim costumes, make-up, lessons and agents' fees."),
      section(6, "Factory workers can often claim protective clothing, safety boots and union fees."),
      section(7, "Motor mechanics can often claim tools, protective clothing and trade journals."),
      section(8,
              "Hairdressers and beauty therapists can often claim tools of trade, uniforms and "
              "courses."),
      section(9,
              "Lawyers can often claim practising certificates, professional subscriptions and "
              "legal texts."),
      section(10,
              "Nurses can often claim uniforms, registration fees, courses and equipment such as "
              "fob watches."),
      section(11,
              "Computing professionals can often claim courses, technical journals and the work "
              "use of their own computer."),
      section(12,
              "Police officers can often claim uniforms, firearm licences, and fitness costs "
              "required by the job."),
      section(13, "Airline employees can often claim uniforms, overnight travel and licence fees."),
      section(14,
              "Sales and real estate staff can often claim car expenses, phone costs and licence "
              "fees."),
      section(15,
              "Teachers can often claim teaching aids, courses, union fees and the work use of "
              "their computer."),
      section(16, "Truck drivers can often claim overnight travel, licences and logbooks."),
      section(kGeneralOccupationHelp,
              "Choose the occupation that earned you most of your salary or wages. If yours is not "
              "listed, choose the nearest one."),
  };
}

class TQ03_03a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ03_03a";
  // The drop-down lists OccupationList in order, so an item's index is its position in that list,
  // and that index is what kOccupationPosition stores.
  TQ03_03a() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your main occupation");
    layout.Text(
        {"Choose from the list the occupation in which you earned most of your salary or wages. Type "
         "the first letters of your occupation to find it quickly."});
    std::vector<std::string> names;
    for (const Occupation& o : OccupationList()) names.emplace_back(o.description);
    list_ = &layout.DropDown("Main occupation", 0, std::move(names), 0);
    code_ = &layout.Label("");
    layout.Gap(ScreenLayout::kRowHeight);
    help_ = &layout.HelpBox(OccupationHelpLines());
    // Every link here records this screen as the return point, whereas LinkOccupationSummary
    // records it only for the summary.
    help_->Label()->OnScreenClick = [](int number) {
      // The summary comes back here when the user moves on from it.
      Interview().occupationReturnPoint = CurrentScreenNumber();
      GoToScreen(number);
      ShowPosition();
    };
    // The choice is stored both when the selection changes and when focus leaves the list.
    list_->OnChange = [this] { SelectionChanged(); };
    list_->OnExit = [this] { SelectionChanged(); };
  }

  // kOccupationCode is set to the whole-number type only when it has some other type.
  void ChildFormCreate() override {
    if (FieldType(kOccupationCode) != kTypeWhole) SetFieldType(kOccupationCode, kTypeWhole);
  }

 protected:
  // The list is set from the stored position first, so ShowSelection shows the code and help of
  // the saved choice. A position of -1 leaves the code line blank and shows the general help.
  void Shown() override {
    list_->SetItemIndex(StoredPosition());
    ShowSelection();
  }

  // SelectionChanged runs again before moving on, so the fields are stored even when the user
  // never touched the list.
  void OnNext() override {
    SelectionChanged();
    GoForward();
  }

 private:
  // The stored position, or -1 when it names no row of the list.
  static int StoredPosition() {
    const long double v = GetFieldVal(kOccupationPosition);
    const long double count = static_cast<long double>(OccupationList().size());
    // The position must be a whole number inside the list. With 300 entries, for example, 299 is
    // kept, while 300, -1 or 2.5 give -1.
    if (!(v >= 0.0L && v < count) || v != std::floor(v)) return -1;
    // An empty position with no code was never chosen (an older return).
    if (FieldEmpty(kOccupationPosition) && FieldEmpty(kOccupationCode)) return -1;
    return static_cast<int>(v);
  }

  // Stores the selected entry's position, code and description. An index outside the list stores
  // -1 and clears the code and description, so none of the three is left over from an earlier
  // choice.
  void SelectionChanged() {
    const int index = list_->ItemIndex();
    const auto list = OccupationList();
    if (index >= 0 && static_cast<size_t>(index) < list.size()) {
      SetFieldVal(kOccupationPosition, index);
      SetFieldVal(kOccupationCode, list[static_cast<size_t>(index)].code, true);
      SetFieldStr(kOccupationDescription, list[static_cast<size_t>(index)].description, true);
    } else {
      SetFieldVal(kOccupationPosition, -1);
      ClearField(kOccupationCode);
      ClearField(kOccupationDescription);
    }
    ShowSelection();
  }

  // Shows the code under the list and the matching help section; no selection, or an occupation
  // without a section of its own, gets the general help.
  void ShowSelection() {
    const int index = list_->ItemIndex();
    const auto list = OccupationList();
    int section = kGeneralOccupationHelp;
    if (index >= 0 && static_cast<size_t>(index) < list.size()) {
      const int code = list[static_cast<size_t>(index)].code;
      code_->SetText("Occupation code: " + std::to_string(code));
      if (const int s = OccupationHelpSection(code)) section = s;
    } else {
      code_->SetText("");
    }
    help_->SetLabelSection(section);
  }

  // Set in the constructor: list_ is the drop-down, code_ the code line and help_ the help box.
  ScreenControl* list_ = nullptr;
  ScreenControl* code_ = nullptr;
  ScreenControl* help_ = nullptr;
};

class TQ03_07 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ03_07";
  TQ03_07() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your payment summaries");
    layout.Text(
        {"Enter one row for each payment summary: the payer's business number, the gross payments, "
         "lump sum A, lump sum B and the tax withheld, as the payment summary shows them. The Orn is "
         "the revenue office, which receives your return."});
    // clang-format off
    table_ = &layout.Table(kPaymentSummaryList, {
        // The payer's name takes what the amounts can spare; a longer one shows whole on hover.
        {.title = "Payer's ABN\r(Sent to the Orn)", .kind = ColumnKind::ABN, .width = 112},
        {.title = "Payer's name\r(Not sent to\rthe Orn)", .length = 30, .width = 173},
        {.title = "Gross\rpayments", .kind = ColumnKind::Amount, .length = 8, .width = 80},
        {.title = "Lump\rsum A", .kind = ColumnKind::Amount, .length = 8, .width = 65},
        {.title = "Lump\rsum B", .kind = ColumnKind::Amount, .length = 8, .width = 65},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .max = 99999999, .width = 90},
        {.title = "Not used", .length = 1, .hidden = true},
    }, 8);
    // clang-format on
    layout.HelpBox(
        {"Lump sum A is mostly unused leave accrued before 18 August 1993; lump sum B is unused long "
         "service leave accrued before 16 August 1978. If no tax was withheld, enter 0.00."});
  }

 protected:
  // From row 1 on, a row with gross payments, lump sum A or lump sum B but no tax withheld stops
  // the user, with focus on that tax cell and a warning shown. Cells are trimmed, so spaces count
  // as blank, while 0.00 counts as an entry. Only the first such row is reported per attempt.
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    for (int row = 1; row < grid.RowCount(); ++row) {
      const bool paid = !TrimText(grid.Cell(kGrossColumn, row)).empty() ||
                        !TrimText(grid.Cell(kLumpSumAColumn, row)).empty() ||
                        !TrimText(grid.Cell(kLumpSumBColumn, row)).empty();
      if (paid && TrimText(grid.Cell(kTaxColumn, row)).empty()) {
        table_->FocusCell(kTaxColumn, row);
        // The box offers only OK, so its answer is not read; returning false keeps the user on the
        // screen.
        CurrentDialogs().ShowMessage(
            {"Warning",
             "You have entered an amount of Gross Salary without showing an amount\r"
             "of Tax Withheld (formerly known as Tax Instalment Deductions).  Please\r"
             "enter the amount of Tax Withheld as shown on your payment Summary. If no\r"
             "tax was withheld, please enter \"0.00\" in the Tax Withheld Column.",
             MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
        return false;
      }
    }
    return true;
  }

  // Totals are recalculated so that the new payment summaries count before the next screen.
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

// The four salary screen classes, in the order they are handed to ScreenClasses.
std::vector<ScreenClass> IncomeItem01Screens() {
  return ScreenClasses<TQ03_03, TQ03_01, TQ03_03a, TQ03_07>();
}

}  // namespace qelt
