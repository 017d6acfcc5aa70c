// Item 13: personal services income earned as a sole trader. The questions
// work out whether the personal services income rules apply; when they do,
// the payment summaries, the other payments and the deductions are entered
// in three tables whose totals the engine works out by payment type and
// deduction category.

#include <string>
#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/income/SupplementScreens.h"
#include "screens/start/StsQuestions.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Every screen in this file passes kHelp to its base constructor, so the whole item shares one
// help topic.
constexpr int kHelp = 33;
// kFirstScreen is used only by TQPSI_01::OnYes, which hands it to StartStsDetour.
constexpr int kFirstScreen = 2501;
// Target of each test that takes the taxpayer outside the rules: Yes on TQPSI_03, TQPSI_15,
// TQPSI_04, TQPSI_06, TQPSI_07 and TQPSI_08, and No on TQPSI_08 while an earlier business test is
// still ticked.
constexpr int kExcluded = 2511;
// Target when the rules apply: Yes on TQPSI_16 (80 per cent or more from one source), or No on
// TQPSI_08 with none of the three business test boxes ticked.
constexpr int kRulesApply = 2512;

// kCompleteTable is the refusal text of the payment summary table; kAllColumns serves the
// other-payments and deduction tables.
constexpr const char* kCompleteTable = "You must complete the table. Otherwise, click 'prev'.";
constexpr const char* kAllColumns = "All columns must be completed";

// The totals of the item and the tables they come from, cleared when the
// rules turn out not to apply.
const std::vector<int> kItemFigures = {kPsiNet,
                                       kPsiVoluntaryTax,
                                       kPsiNoAbnTax,
                                       kPsiLabourHireTax,
                                       kPsiDeductionList,
                                       kPsiPaymentSummaryList,
                                       kPsiOtherPaymentList,
                                       kPsiVoluntaryGross,
                                       kPsiNoAbnGross,
                                       kPsiLabourHireGross,
                                       kPsiOtherGross,
                                       kPsiAssociatePayments,
                                       kPsiOtherDeductions};

// First question of the item. Its clearOnNo list holds all thirteen tags of kItemFigures plus the
// boxes that the tests tick, so a No removes both the amounts and every earlier test answer. A Yes
// goes on only once the simplified tax system question has been answered.
class TQPSI_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_01";
  TQPSI_01() : TQuestionScreen(kName, kHelp) {
    // The first twenty entries after the four pairs of Yes/No boxes mix figures and tables; the
    // last seven are the business test and one-source ticks, which TQPSI_09 keeps but a No here
    // removes.
    clearOnNo = {kPsiVoluntaryGross,    kPsiNoAbnGross,        kPsiNotPpsPayee,     kPsiPpsPayee,
                 kPsiNotDetermined,     kPsiDetermined,        kPsiLabourHireGross, kPsiOtherGross,
                 kPsiAssociatePayments, kPsiOtherDeductions,   kPsiDeductionList,   kPsiNet,
                 kPsiVoluntaryTax,      kPsiNoAbnTax,          kPsiLabourHireTax,   kPsiPaymentSummaryList,
                 kPsiOtherPaymentList,  kPsiUnrelatedClients,  kPsiEmploymentTest,  kPsiBusinessPremises,
                 kPsiResultsTestMet,    kPsiResultsTestNotMet, kPsiOneSource,       kPsiNotOneSource};
    ScreenLayout layout(*this);
    layout.Heading("Did you receive personal services income as a sole trader?");
    layout.Text(
        {"Personal services income is income that is mainly a reward for your own skills or efforts, "
         "for example as a consultant, contractor or professional, rather than income from selling "
         "goods or using assets.",
         "",
         "Answer <T1>Yes<.> only if you earned it as a sole trader. Income earned through a company, "
         "partnership or trust belongs to item 8 or item 12."});
    layout.HelpBox(
        {"Answer <T1>No<.> if you received no such income between 1 July <V99998> and 30 June "
         "<V99999>. Any amounts entered before are then removed."});
    // The help box names the income year through the <V99998> and <V99999> tags, so it is passed
    // to UseYearTags once the layout has built it.
    UseYearTags(*HelpBoxOf(*this));
  }

 protected:
  // With neither kStsEligible nor kStsNotEligible ticked, the taxpayer is sent on the detour and
  // TQuestionScreen::OnYes is skipped, so only the detour starts from this press.
  void OnYes() override {
    // The item cannot be completed before the simplified tax system
    // election is made.
    if (!FieldChecked(kStsEligible) && !FieldChecked(kStsNotEligible)) {
      StartStsDetour(kFirstScreen);
      return;
    }
    // Only reached when one of the two boxes is ticked; the base class then handles the Yes as for
    // any question screen.
    TQuestionScreen::OnYes();
  }
};

// Text only: it overrides no handler, so Next is left entirely to TInfoScreen.
class TQPSI_02 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_02";
  TQPSI_02() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Personal services income");
    layout.Text(
        {"The next questions find out whether the personal services income rules apply to you. When "
         "they apply, some deductions, such as rent for your home or payments to your relatives, "
         "cannot be claimed against this income.",
         "",
         "You are not subject to the rules if you held a valid personal services payee declaration, "
         "if you pass the results test, if the Commissioner has determined that you are running a "
         "personal services business, or if you pass one of the other business tests.",
         "", "Press <T1>Next<.> to go on."});
  }
};

// A test answered Yes or No: each answer ticks one box and unticks the
// other, and leads to its own screen.
class PsiTest : public TQuestionScreen {
 public:
  // The four ints go into the base's yesField, noField, yesScreen and noScreen in that order;
  // TQPSI_03, TQPSI_15, TQPSI_04 and TQPSI_16 all pass them so. The explanation is run through
  // UseYearTags, so it may use the year tags.
  PsiTest(std::string_view className, const std::string& question, std::vector<std::string> explanation,
          int yes, int no, int yesTo, int noTo)
      : TQuestionScreen(className, kHelp) {
    yesField = yes;
    noField = no;
    yesScreen = yesTo;
    noScreen = noTo;
    ScreenLayout layout(*this);
    layout.Heading(question);
    // UseYearTags is applied to the control that layout.Text returns, after the explanation has
    // been moved into it.
    UseYearTags(layout.Text(std::move(explanation)));
  }
};

// Yes ticks kPsiPpsPayee and ends the tests at kExcluded; No ticks kPsiNotPpsPayee and goes to
// screen 2504.
class TQPSI_03 final : public PsiTest {
 public:
  static constexpr std::string_view kName = "TQPSI_03";
  TQPSI_03()
      : PsiTest(kName, "Did you have a valid personal services payee declaration in force at 13 April 2000?",
                {"A payee declaration made under the earlier prescribed payments system and still in force "
                 "at 13 April 2000 keeps you outside the personal services income rules for this year."},
                kPsiPpsPayee, kPsiNotPpsPayee, kExcluded, 2504) {}
};

// Yes ticks kPsiResultsTestMet and ends at kExcluded; No ticks kPsiResultsTestNotMet and goes to
// screen 2505.
class TQPSI_15 final : public PsiTest {
 public:
  static constexpr std::string_view kName = "TQPSI_15";
  TQPSI_15()
      : PsiTest(kName,
                "Was at least 75 per cent of your personal services income paid for producing a result?",
                {"You pass the results test when, for at least 75 per cent of this income, you were paid to "
                 "produce a result, you supplied the equipment or tools needed to do the work, and you were "
                 "liable to fix any defects in it."},
                kPsiResultsTestMet, kPsiResultsTestNotMet, kExcluded, 2505) {}
};

// Yes ticks kPsiDetermined and ends at kExcluded; No ticks kPsiNotDetermined and goes to screen
// 2506.
class TQPSI_04 final : public PsiTest {
 public:
  static constexpr std::string_view kName = "TQPSI_04";
  TQPSI_04()
      : PsiTest(kName, "Did you receive a personal services business determination from the Commissioner?",
                {"A determination is a written notice from the Orn that you are carrying on a personal "
                 "services business. It must have been in force for the income concerned."},
                kPsiDetermined, kPsiNotDetermined, kExcluded, 2506) {}
};

// Unlike the three tests before it, Yes here leads to kRulesApply, because income mostly from one
// source brings the rules in; No ticks kPsiNotOneSource and goes to screen 2507.
class TQPSI_16 final : public PsiTest {
 public:
  static constexpr std::string_view kName = "TQPSI_16";
  TQPSI_16()
      : PsiTest(kName, "Did 80 per cent or more of your personal services income come from one source?",
                {"A source is one client together with the people associated with it. When 80 per cent or "
                 "more came from one source, the personal services income rules apply to you."},
                kPsiOneSource, kPsiNotOneSource, kRulesApply, 2507) {}
};

class TQPSI_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_05";
  TQPSI_05() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The business tests");
    layout.Text(
        {"Less than 80 per cent of your personal services income came from one source. You are outside "
         "the personal services income rules if you pass any one of three tests: the unrelated clients "
         "test, the employment test or the business premises test.",
         "", "The next three questions ask about each test. Press <T1>Next<.> to go on."});
  }
};

// Overrides both answers rather than using yesField and noField, because a pass must also untick
// the two later business tests.
class TQPSI_06 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_06";
  TQPSI_06() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Do you pass the unrelated clients test?");
    layout.Text(
        {"You pass when you received income from two or more clients who are not associated with each "
         "other or with you, as a direct result of offering your services to the public, for example "
         "by advertising."});
  }

 protected:
  void OnYes() override {
    SetFieldChecked(kPsiUnrelatedClients);
    // Unticking the employment and business premises answers removes a pass left from an earlier
    // run through the tests, so only this test stays recorded.
    SetFieldUnchecked(kPsiEmploymentTest);
    SetFieldUnchecked(kPsiBusinessPremises);
    GoToScreen(kExcluded);
  }
  // No unticks only this test; the later tests' boxes are left for their own screens to set.
  void OnNo() override {
    SetFieldUnchecked(kPsiUnrelatedClients);
    GoToScreen(2509);
  }
};

class TQPSI_07 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_07";
  TQPSI_07() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Do you pass the employment test?");
    layout.Text(
        {"You pass when you engaged other people (not associates) to do at least 20 per cent of the "
         "principal work, by market value, or had an apprentice for at least half the year."});
  }

 protected:
  // As in TQPSI_06, a pass clears the answer of the test that follows, here the business premises
  // test.
  void OnYes() override {
    SetFieldChecked(kPsiEmploymentTest);
    SetFieldUnchecked(kPsiBusinessPremises);
    GoToScreen(kExcluded);
  }
  void OnNo() override {
    SetFieldUnchecked(kPsiEmploymentTest);
    GoToScreen(2510);
  }
};

class TQPSI_08 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_08";
  TQPSI_08() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Do you pass the business premises test?");
    layout.Text(
        {"You pass when, all year, you had exclusive use of business premises that you used mainly for "
         "your work, that were physically separate from your home and from your clients' premises."});
  }

 protected:
  void OnYes() override {
    SetFieldChecked(kPsiBusinessPremises);
    GoToScreen(kExcluded);
  }
  // No is the last of the business tests. passed is worked out after kPsiBusinessPremises is
  // unticked. Example: kPsiUnrelatedClients and kPsiEmploymentTest both unticked gives false and
  // kRulesApply; a tick left on either gives kExcluded.
  void OnNo() override {
    SetFieldUnchecked(kPsiBusinessPremises);
    const bool passed = FieldChecked(kPsiUnrelatedClients) || FieldChecked(kPsiEmploymentTest) ||
                        FieldChecked(kPsiBusinessPremises);
    GoToScreen(passed ? kExcluded : kRulesApply);
  }
};

class TQPSI_09 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_09";
  TQPSI_09() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The personal services income rules do not apply to you");
    layout.Text(
        {"From your answers, you are not subject to the personal services income rules. Show this "
         "income at item 14, Net income or loss from business, with your business income and "
         "deductions.",
         "", "Any amounts entered at this item before are removed when you press <T1>Next<.>."});
  }

 protected:
  // Removes the item's figures and tables but keeps the test answers, then recalculates so the
  // totals are worked out without the removed amounts. It leaves for the next section rather than
  // going on to the tables.
  void OnNext() override {
    DeleteItemData(std::span<const int>(kItemFigures), false);
    RecalculateAllTotals();
    GoToNextSection();
  }
};

// Text only; Next goes wherever TInfoScreen sends it, with nothing cleared or ticked.
class TQPSI_10 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_10";
  TQPSI_10() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The personal services income rules apply to you");
    layout.Text(
        {"Enter your personal services income on the next screens: first the payments shown on "
         "payment summaries, then other payments, then the deductions that relate to this income.",
         "", "Press <T1>Next<.> to go on."});
  }
};

// A table of this item: stores what was typed, lets the engine total it.
class PsiTable : public RecalculatingEntry {
 public:
  using RecalculatingEntry::RecalculatingEntry;

 protected:
  // Each derived constructor sets table_ to the table it builds, and its MayLeave dereferences it.
  // It must therefore be set before the screen can be left.
  ScreenControl* table_ = nullptr;
};

// Pick list of the type column in TQPSI_11. The column holds one upper-case character (length 1),
// matching the letter that begins each entry.
const std::vector<std::string> kPaymentTypes = {"V - Voluntary agreement",
                                                "S - Labour hire or other specified payments",
                                                "N - Withholding where ABN not quoted"};

class TQPSI_11 final : public PsiTable {
 public:
  static constexpr std::string_view kName = "TQPSI_11";
  TQPSI_11() : PsiTable(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Payment summaries for your personal services income");
    layout.TextEdit("Main business or professional activity", kMainBusinessActivity, 54, 290);
    layout.Text(
        {"Enter one row for each PAYG payment summary - business and personal services income: the "
         "payer's ABN (or withholding payer number), the type of payment, the gross payment and the "
         "tax withheld."});
    // The list keeps the payer's name that the payment summaries lodge;
    // this table does not ask for it.
    // clang-format off
    table_ = &layout.Table(kPsiPaymentSummaryList, {
        {.title = "Payer's ABN\ror WPN", .kind = ColumnKind::ABN, .width = 120},
        {.title = "Payer's name", .length = 38, .hidden = true},
        {.title = "Type of\rpayment", .length = 1, .pickList = kPaymentTypes, .textCase = TextCase::Upper, .width = 200},
        {.title = "Gross\rpayment", .kind = ColumnKind::Amount, .length = 8, .width = 120},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 8, .width = 120},
    });
    // clang-format on
    layout.HelpBox(
        {"Choose the type of payment from the list: V for a voluntary agreement, S for labour hire or "
         "other specified payments, N where you did not quote your ABN."});
  }

 protected:
  // Indexes 0, 2, 3 and 4 are every column except the hidden payer's name at index 1. The screen
  // may be left only when RowsComplete returns true, with kCompleteTable as its message.
  bool MayLeave() override { return RowsComplete(*table_, {0, 2, 3, 4}, true, kCompleteTable); }
};

class TQPSI_12 final : public PsiTable {
 public:
  static constexpr std::string_view kName = "TQPSI_12";
  TQPSI_12() : PsiTable(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Other personal services income");
    layout.Text(
        {"Enter the personal services income you received that is not shown on a payment summary: "
         "who paid you and the gross amount."});
    // clang-format off
    table_ = &layout.Table(kPsiOtherPaymentList, {
        {.title = "Payer's name", .length = 38, .width = 380},
        {.title = "Gross\rpayment", .kind = ColumnKind::Amount, .length = 8, .width = 160},
    });
    // clang-format on
    layout.HelpBox({"Include amounts received in cash and amounts credited to your accounts."});
  }

 protected:
  // Only index 1, the gross payment, is passed, and the flag is false here, unlike in TQPSI_11.
  // The payer's name at index 0 is not among the columns given.
  bool MayLeave() override { return RowsComplete(*table_, {1}, false, kAllColumns); }
};

class TQPSI_13 final : public PsiTable {
 public:
  static constexpr std::string_view kName = "TQPSI_13";
  TQPSI_13() : PsiTable(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Deductions against your personal services income");
    layout.Text(
        {"Enter each deduction that relates to your personal services income, with its category: A "
         "for payments to your associates (such as relatives), O for other deductions."});
    // clang-format off
    table_ = &layout.Table(kPsiDeductionList, {
        {.title = "Deduction description", .length = 38, .width = 300},
        {.title = "Category", .length = 1,
         .pickList = {"A - Payments to associates", "O - Other deductions"}, .textCase = TextCase::Upper,
         .width = 120},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 120},
    });
    // clang-format on
    layout.HelpBox(
        {"Rent, mortgage interest, rates and land tax for your home, and payments to associates for "
         "work that is not principal work, cannot be deducted against this income."});
  }

 protected:
  // Indexes 1 and 2 are the category and the amount. The description at index 0 is not passed, and
  // the flag is false as in TQPSI_12.
  bool MayLeave() override { return RowsComplete(*table_, {1, 2}, false, kAllColumns); }
};

// Shows the totals that the engine works out from the three tables; it writes no field itself.
class TQPSI_14 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQPSI_14";
  TQPSI_14() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your personal services income");
    layout.Text(
        {"Qelt has worked out these amounts from your tables. To change them, go back and change "
         "the tables."});
    // Iterates an initializer list of caption and tag pairs. Each pair builds one amount control,
    // set read-only so these totals change only through the tables.
    for (const auto& [caption, tag] :
         {std::pair{"Voluntary agreement payments", kPsiVoluntaryGross},
          std::pair{"Payments where no ABN was quoted", kPsiNoAbnGross},
          std::pair{"Labour hire and other specified payments", kPsiLabourHireGross},
          std::pair{"Other payments", kPsiOtherGross},
          std::pair{"Deductions: payments to associates", kPsiAssociatePayments},
          std::pair{"Other deductions", kPsiOtherDeductions},
          std::pair{"Net personal services income", kPsiNet}}) {
      layout.Amount(caption, tag).readOnly = true;
    }
  }

 protected:
  // Next goes straight to the next section, ending the item after the totals.
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

// Registers the item's sixteen screen classes. The list puts TQPSI_15 after TQPSI_03 and TQPSI_16
// after TQPSI_04, so it does not follow the numbers in the class names.
std::vector<ScreenClass> IncomeItem13Screens() {
  return ScreenClasses<TQPSI_01, TQPSI_02, TQPSI_03, TQPSI_15, TQPSI_04, TQPSI_16, TQPSI_05, TQPSI_06,
                       TQPSI_07, TQPSI_08, TQPSI_09, TQPSI_10, TQPSI_11, TQPSI_12, TQPSI_13, TQPSI_14>();
}

}  // namespace qelt
