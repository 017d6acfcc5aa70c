// Item 19: foreign source income: foreign pensions and annuities, foreign
// employment income, exempt lump sums, other foreign income in four classes,
// a net foreign capital gain, earlier foreign losses and the foreign assets
// question. Each table is totalled by the engine, which every move runs.

#include <algorithm>
#include <string>
#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/income/SupplementScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number shared by every screen of the item.
constexpr int kHelp = 39;

// Builds the list once, on first call, through the static local's initialiser, then returns the
// same vector by reference. It holds 7 listed tags, the ranges 187 to 192 (6), 861 to 868 (8), 964
// to 968 (5), 1394 to 1399 (6), 1314 to 1317 (4) and 1324 to 1329 (6), and two lists of 16 and 7:
// 65 tags in all.
const std::vector<int>& ForeignSourceFields() {
  static const std::vector<int> tags = [] {
    std::vector<int> t = {211, 417, 807, 843, 844, 845, 970};
    for (int tag = 187; tag <= 192; ++tag) t.push_back(tag);
    for (int tag : {434, 435, 436, 437, 439, 440, 441, 442, 443, 444, 493, 494, 495, 835, 836, 837})
      t.push_back(tag);
    for (int tag = 861; tag <= 868; ++tag) t.push_back(tag);
    for (int tag = 964; tag <= 968; ++tag) t.push_back(tag);
    for (int tag = 1394; tag <= 1399; ++tag) t.push_back(tag);
    for (int tag = 1314; tag <= 1317; ++tag) t.push_back(tag);
    for (int tag = 1324; tag <= 1329; ++tag) t.push_back(tag);
    for (int tag : {1421, 1422, 1423, 1425, 1426, 1427, 1428}) t.push_back(tag);
    return t;
  }();
  return tags;
}

// A question of the item: No clears its part and moves on; every move
// recalculates.
class ForeignQuestion : public RecalculatingQuestion {
 public:
  // cleared becomes the list emptied on No, and yesTo and noTo are the screens each answer leads
  // to (both 0 in TQ15_25).
  ForeignQuestion(std::string_view className, std::vector<int> cleared, int yesTo, int noTo,
                  const std::string& question, std::vector<std::string> text)
      : RecalculatingQuestion(className, kHelp) {
    clearOnNo = std::move(cleared);
    yesScreen = yesTo;
    noScreen = noTo;
    ScreenLayout layout(*this);
    layout.Heading(question);
    // The text control goes through UseYearTags, because question texts here carry the <V99998>
    // and <V99999> tags.
    UseYearTags(layout.Text(std::move(text)));
  }
};

// A table of the item: the engine totals it when Next is pressed.
class ForeignTable : public RecalculatingEntry {
 public:
  // layout_ is a member initialised before the constructor body, so the heading and text come
  // first. A derived constructor, or TQ15_23's ChildFormCreate, then adds its table below them.
  ForeignTable(std::string_view className, const std::string& heading, const std::string& text)
      : RecalculatingEntry(className, kHelp), layout_(*this) {
    layout_.Heading(heading);
    layout_.Text({text});
  }

 protected:
  ScreenLayout layout_;
  // Set by each derived screen to the table it lays out; it stays null until then.
  ScreenControl* table_ = nullptr;
};

// A table whose rows may not claim more deductions than their income.
class ForeignIncomeTable : public ForeignTable {
 public:
  using ForeignTable::ForeignTable;

 protected:
  // Leaving is refused unless DeductionsWithinIncome accepts the table. Every class derived from
  // this one must therefore set table_ before the screen can be left; TQ15_23 does so in
  // ChildFormCreate.
  bool MayLeave() override { return DeductionsWithinIncome(*table_); }
};

// First question of the item: No empties all 65 tags from ForeignSourceFields, and Yes goes to
// 3102.
class TQ15_09 final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_09";
  TQ15_09()
      : ForeignQuestion(kName, ForeignSourceFields(), 3102, 0, "Did you receive any foreign source income?",
                        {"Foreign source income includes foreign pensions and annuities, income from "
                         "employment overseas, foreign interest, rent and other income from sources outside "
                         "Australia received between 1 July <V99998> and 30 June <V99999>."}) {}
};

// No empties tags 434 to 436 and the pension table; Yes goes to 3103 and No to 3104.
class TQ15_10 final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_10";
  TQ15_10()
      : ForeignQuestion(kName, {434, 435, 436, kForeignPensionList}, 3103, 3104,
                        "Did you receive a foreign pension or annuity without an undeducted purchase price?",
                        {"An undeducted purchase price is the part of the price of a pension or annuity that "
                         "you paid yourself and did not claim as a deduction."}) {}
};

// Choices for the one-character, upper-case A or P column that both pension tables share.
const std::vector<std::string> kAnnuityOrPension = {"A - Annuity", "P - Pension"};

// Five columns; foreign tax withheld has two decimals and a length of 11, while the other amounts
// are 8 long.
class TQ15_12 final : public ForeignTable {
 public:
  static constexpr std::string_view kName = "TQ15_12";
  TQ15_12()
      : ForeignTable(kName, "Foreign pensions and annuities",
                     "Enter each pension or annuity: what it is, the amount received before tax, the "
                     "deductions you claim against it and the foreign tax withheld.") {
    // clang-format off
    table_ = &layout_.Table(kForeignPensionList, {
        {.title = "Description of the\rpension or annuity", .length = 30, .width = 170},
        {.title = "A or P", .length = 1, .pickList = kAnnuityOrPension, .textCase = TextCase::Upper, .width = 70},
        {.title = "Amount\rbefore tax", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Deductions\rclaimed", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Foreign tax\rwithheld", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .width = 120},
    });
    // clang-format on
  }
};

// No empties 189, 835 to 837 and the table of pensions with a price; Yes goes to 3105 and No to
// 3106.
class TQ15_10a final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_10a";
  TQ15_10a()
      : ForeignQuestion(kName, {189, 835, 836, 837, kForeignPensionWithPriceList}, 3105, 3106,
                        "Did you receive a foreign pension or annuity with an undeducted purchase price?",
                        {"Part of such a pension or annuity returns the price you paid for it; that part is "
                         "claimed as a deduction at item D13."}) {}
};

// Same columns as TQ15_12 plus the undeducted price, each narrowed so that six fit.
class TQ15_12a final : public ForeignTable {
 public:
  static constexpr std::string_view kName = "TQ15_12a";
  TQ15_12a()
      : ForeignTable(kName, "Foreign pensions and annuities with an undeducted purchase price",
                     "Enter each pension or annuity with the amount received, the deductions claimed, the "
                     "foreign tax withheld and its undeducted purchase price.") {
    // clang-format off
    table_ = &layout_.Table(kForeignPensionWithPriceList, {
        {.title = "Description of the\rpension or annuity", .length = 30, .width = 130},
        {.title = "A or P", .length = 1, .pickList = kAnnuityOrPension, .textCase = TextCase::Upper, .width = 55},
        {.title = "Amount\rbefore tax", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Deductions\rclaimed", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Foreign tax\rwithheld", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .width = 110},
        {.title = "Undeducted\rprice", .kind = ColumnKind::Amount, .length = 8, .width = 100},
    });
    // clang-format on
  }
};

// No empties both employment tables and tags 1395, 437, 439 and 964; Yes goes to 3107 and No to
// 3109.
class TQ15_13 final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_13";
  TQ15_13()
      : ForeignQuestion(
            kName, {kForeignEmploymentList, kExemptForeignEmploymentList, 1395, 437, 439, 964}, 3107, 3109,
            "Did you receive foreign employment income?",
            {"This is salary, wages and other income for work done overseas, whether or not it is "
             "exempt from Australian tax."}) {}
};

// Exempt income table, checked on leaving so that no row claims more deductions than its income.
// Its foreign tax column is read-only, unlike TQ15_16's.
class TQ15_14 final : public ForeignIncomeTable {
 public:
  static constexpr std::string_view kName = "TQ15_14";
  TQ15_14()
      : ForeignIncomeTable(
            kName, "Exempt foreign employment income",
            "Enter the foreign employment income that is exempt from Australian tax (for example "
            "for 91 days or more of continuous service overseas) and the expenses it bore.") {
    // clang-format off
    table_ = &layout_.Table(kExemptForeignEmploymentList, {
        {.title = "Name of foreign\remployer", .length = 30, .width = 200},
        {.title = "Foreign employment\rincome", .kind = ColumnKind::Amount, .length = 8, .width = 130},
        {.title = "Deductible\rexpenses", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Foreign tax\rwithheld", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .readOnly = true,
         .width = 120},
    });
    // clang-format on
  }
};

// Taxed employment income, under the same deduction check as the exempt table, with an editable
// foreign tax column.
class TQ15_16 final : public ForeignIncomeTable {
 public:
  static constexpr std::string_view kName = "TQ15_16";
  TQ15_16()
      : ForeignIncomeTable(kName, "Foreign employment income",
                           "Enter the foreign employment income that is taxed in Australia, the expenses you "
                           "claim against it and the foreign tax withheld.") {
    // clang-format off
    table_ = &layout_.Table(kForeignEmploymentList, {
        {.title = "Name of foreign\remployer", .length = 30, .width = 200},
        {.title = "Foreign employment\rincome", .kind = ColumnKind::Amount, .length = 8, .width = 130},
        {.title = "Deductible\rexpenses", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Foreign tax\rwithheld", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .width = 120},
    });
    // clang-format on
  }
};

// No empties tag 417 and the exempt lump sum table; Yes goes to 3110 and No to 3111.
class TQ15_19 final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_19";
  TQ15_19()
      : ForeignQuestion(kName, {417, kExemptForeignLumpSumList}, 3110, 3111,
                        "Did you receive an exempt foreign lump sum?",
                        {"Some lump sums paid from overseas, such as certain foreign superannuation "
                         "payments, are exempt from Australian tax but are still shown on your return."}) {}
};

// Two columns only, with no deductions and no foreign tax, so it is a plain ForeignTable without
// the leave check.
class TQ15_20 final : public ForeignTable {
 public:
  static constexpr std::string_view kName = "TQ15_20";
  TQ15_20()
      : ForeignTable(kName, "Exempt foreign lump sums",
                     "Enter each exempt lump sum and the amount received.") {
    // clang-format off
    table_ = &layout_.Table(kExemptForeignLumpSumList, {
        {.title = "Description of\rpayment", .length = 30, .width = 380},
        {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 160},
    });
    // clang-format on
  }
};

// No empties 19 tags, among them 861 to 868 and 965 to 968; Yes goes to 3112 and No to 3117.
class TQ15_21 final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_21";
  TQ15_21()
      : ForeignQuestion(
            kName,
            {443, 843, 844, 845, 861, 862, 863, 864, 865, 866, 867, 868, 494, 495, 493, 965, 966, 967, 968},
            3112, 3117, "Did you receive any other foreign income?",
            {"Other foreign income includes foreign lump sums, interest, dividends, rent, "
             "offshore banking income and any other assessable income from overseas."}) {}
};

// Assessable lump sums, with foreign tax paid kept to two decimals; the table has no deduction
// column, so it has no leave check.
class TQ15_24 final : public ForeignTable {
 public:
  static constexpr std::string_view kName = "TQ15_24";
  TQ15_24()
      : ForeignTable(
            kName, "Foreign lump sums",
            "Enter each assessable foreign lump sum with the gross amount and the foreign tax paid.") {
    // clang-format off
    table_ = &layout_.Table(kForeignLumpSumList, {
        {.title = "Description", .length = 30, .width = 290},
        {.title = "Gross amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 130},
        {.title = "Foreign tax\rpaid", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .width = 130},
    });
    // clang-format on
  }
};

// The four classes of other foreign income, one screen each.
struct IncomeClass {
  // list is the field tag of the class's table, and heading is the heading shown on its screen.
  int list;
  const char* heading;
};
// Order matters: the class at index i is shown on screen kFirstClassScreen + i and matches help
// section i+1.
constexpr IncomeClass kClasses[] = {
    {kForeignInterestList, "Foreign interest"},
    {kModifiedPassiveIncomeList, "Modified passive income"},
    {kOffshoreBankingList, "Offshore banking income"},
    {kOtherForeignIncomeList, "Other assessable foreign income"},
};
// Number of the first class screen, so the four classes run from 3113 to 3116.
constexpr int kFirstClassScreen = 3113;

// The class of the screen being created (the first when it is made
// outside the interview).
int ClassShown() { return std::clamp(CurrentScreenNumber() - kFirstClassScreen, 0, 3); }

// One class serves all four screens. The constructor lays out the common heading and text, and the
// heading, table and help box of the class shown come from ChildFormCreate.
class TQ15_23 final : public ForeignIncomeTable {
 public:
  static constexpr std::string_view kName = "TQ15_23";
  TQ15_23()
      : ForeignIncomeTable(kName, "Other foreign income",
                           "Enter each amount of this class of foreign income: the gross amount, the "
                           "deductions claimed against it and the foreign tax paid.") {}

  // The class, and with it the table, follows the number shown.
  void ChildFormCreate() override {
    // ClassShown gives CurrentScreenNumber less 3113, clamped to 0 to 3. Screen 3115 gives 2,
    // offshore banking; a number below 3113 gives 0, and one above 3116 gives 3.
    const int index = ClassShown();
    layout_.Heading(kClasses[index].heading);
    // clang-format off
    table_ = &layout_.Table(kClasses[index].list, {
        {.title = "Description", .length = 30, .width = 200},
        {.title = "Gross amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 120},
        {.title = "Allowable\rdeductions", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Foreign tax\rpaid", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .width = 120},
    });
    // clang-format on
    help_ = &layout_.HelpBox(
        {"<s1>Interest from foreign banks, bonds and loans.",
         "<s2>Modified passive income: dividends, royalties, rent and gains from foreign sources other than "
         "interest.",
         "<s3>Offshore banking income of an offshore banking unit.",
         "<s4>Any other assessable income from foreign sources."});
  }

 protected:
  // Shows the help section for the class: screen 3114 gives section 2, the <s2> text.
  void Shown() override { help_->SetLabelSection(ClassShown() + 1); }

 private:
  // Help box made in ChildFormCreate; Shown uses it, so it must exist by then.
  ScreenControl* help_ = nullptr;
};

// Net foreign capital gain and its tax, checked against each other before leaving.
class TQ15_26 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ15_26";
  TQ15_26() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Net foreign capital gain");
    layout.Text(
        {"If your net capital gain at item 17 includes a gain from foreign sources on which foreign tax "
         "was paid, enter that net foreign capital gain and the foreign tax paid on it."});
    gain_ = &layout.Amount("Net foreign capital gain", kNetForeignCapitalGain);
    layout.Amount("Foreign tax paid on it", kForeignCapitalGainTax);
  }

 protected:
  // Tax above the gain is refused with focus on the gain: gain 1,000 with tax 1,200. A positive
  // gain without positive tax is refused with focus on the tax: gain 1,000 with tax 0. Both at 0
  // pass.
  bool MayLeave() override {
    const long double gain = GetFieldVal(kNetForeignCapitalGain, true);
    const long double tax = GetFieldVal(kForeignCapitalGainTax, true);
    if (tax > gain) {
      Refuse(
          "Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain amount "
          "cannot be greater than the\r\nnet foreign capital gain amount.",
          gain_);
      return false;
    }
    if (gain > 0.0L && tax <= 0.0L) {
      Refuse(
          "Check foreign tax paid on net foreign capital gain.\r\nNet foreign capital gain amount is not "
          "required if\r\nthere is no foreign tax paid on that amount.",
          ControlFor(kForeignCapitalGainTax));
      return false;
    }
    return true;
  }

  void OnNext() override {
    // Earlier foreign losses matter only with foreign income to set them against.
    const bool income = FieldNotEmpty(kForeignInvestmentFundIncome) || FieldNotEmpty(970) ||
                        FieldNotEmpty(kNetForeignCapitalGain);
    // With none of the three filled, the earlier-loss fields 1314 to 1317 that TQ15_27 shows are
    // emptied, so no losses from an earlier answer remain.
    if (!income)
      for (int tag = 1314; tag <= 1317; ++tag) ClearField(tag);
    // nextScreen is set before the base OnNext, which moves to it: 3118 when there is foreign
    // income, 3119 otherwise.
    nextScreen = income ? 3118 : 3119;
    RecalculatingEntry::OnNext();
  }

 private:
  ScreenControl* gain_ = nullptr;
};

// The four amounts are tags 1314 to 1317, which TQ15_26 empties when there is no foreign income to
// set them against.
class TQ15_27 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ15_27";
  TQ15_27() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Foreign losses from earlier years");
    layout.Text(
        {"Enter the foreign losses of earlier years that you deduct this year, by class of foreign "
         "income."});
    layout.Amount("Interest income", 1314);
    layout.Amount("Modified passive income", 1315);
    layout.Amount("Offshore banking income", 1316);
    layout.Amount("Other assessable foreign income", 1317);
  }
};

// Tag 1399 is in the 1394 to 1399 range that TQ15_09's No answer clears.
class TQ15_28 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ15_28";
  TQ15_28() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Deductions that relate to foreign interest income");
    layout.Text(
        {"Enter the part of your deductions for gifts and donations that relates to your foreign "
         "interest income. Qelt uses it to work out your foreign tax credits."});
    layout.Amount("Amount", 1399);
  }
};

// Final question: it has no cleared list and no screens, and the answer is kept in the pair of
// boxes for assets over and under 50,000.
class TQ15_25 final : public ForeignQuestion {
 public:
  static constexpr std::string_view kName = "TQ15_25";
  TQ15_25()
      : ForeignQuestion(
            kName, {}, 0, 0,
            "Did you own, or have an interest in, assets outside Australia worth $50,000 or more?",
            {"Count the value of all your foreign assets together, such as property, shares and "
             "bank accounts, at any time between 1 July <V99998> and 30 June <V99999>."}) {
    yesField = kForeignAssetsOver50000;
    noField = kForeignAssetsUnder50000;
  }

 protected:
  // Yes records the answer and leaves for the next section, since yesScreen is 0; No is left to
  // the base class.
  void OnYes() override {
    RecordAnswer(true);
    GoToNextSection();
  }
};

}  // namespace

// Hands the item's 17 screen classes to the caller that builds the interview.
std::vector<ScreenClass> IncomeItem19Screens() {
  return ScreenClasses<TQ15_09, TQ15_10, TQ15_12, TQ15_10a, TQ15_12a, TQ15_13, TQ15_14, TQ15_16, TQ15_19,
                       TQ15_20, TQ15_21, TQ15_24, TQ15_23, TQ15_26, TQ15_27, TQ15_28, TQ15_25>();
}

}  // namespace qelt
