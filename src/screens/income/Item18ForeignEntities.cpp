// Item 18: income attributed from foreign entities: controlled foreign
// companies, non-resident trusts to which property was transferred, and
// foreign investment funds and life policies. Each kind has its question,
// recorded in a pair of boxes, and a table the engine totals.

#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/income/SupplementScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number shared by the item's screens.
constexpr int kHelp = 38;

// The answer pairs of the three kinds: (no, yes).
constexpr int kPairs[3][2] = {{kNoControlledForeignCompany, kControlledForeignCompany},
                              {kNoTransferorTrust, kTransferorTrust},
                              {kNoForeignInvestmentFund, kForeignInvestmentFund}};

// Opening question for items 18 and 19. No clears every tag in clearOnNo and goes to screen 3120;
// when anything was cleared, AfterClear also records No for all three kinds of foreign entity.
class TQ14_01 final : public RecalculatingQuestion {
 public:
  static constexpr std::string_view kName = "TQ14_01";
  TQ14_01() : RecalculatingQuestion(kName, kHelp) {
    // Items 18 and 19 together.
    clearOnNo = {180, 183, 186, 839, 840, 841, 1330, 211, 417, 807, 843, 844, 845, 970};
    // From here on, together with 211, 417, 807, 843, 844, 845 and 970 above, the tags form the
    // same list as ForeignSourceFields in item 19. A tag added to only one of the two lists is not
    // cleared by the other question.
    for (int tag = 187; tag <= 192; ++tag) clearOnNo.push_back(tag);
    for (int tag : {434, 435, 436, 437, 439, 440, 441, 442, 443, 444, 493, 494, 495, 835, 836, 837})
      clearOnNo.push_back(tag);
    for (int tag = 861; tag <= 868; ++tag) clearOnNo.push_back(tag);
    for (int tag = 964; tag <= 968; ++tag) clearOnNo.push_back(tag);
    for (int tag = 1394; tag <= 1399; ++tag) clearOnNo.push_back(tag);
    for (int tag = 1314; tag <= 1317; ++tag) clearOnNo.push_back(tag);
    for (int tag = 1324; tag <= 1329; ++tag) clearOnNo.push_back(tag);
    for (int tag : {1421, 1422, 1423, 1425, 1426, 1427, 1428}) clearOnNo.push_back(tag);
    noScreen = 3120;
    ScreenLayout layout(*this);
    layout.Heading("Did you have any foreign income, or an interest in a foreign company, trust or fund?");
    layout.Text(
        {"This covers income from controlled foreign companies, foreign trusts and foreign investment "
         "funds (item 18), and foreign pensions, employment income, interest and other foreign source "
         "income (item 19)."});
    layout.HelpBox(
        {"Answer <T1>No<.> if you had none of these. Any foreign amounts entered before are then removed, "
         "and Qelt goes on to the question about foreign assets."});
  }

 protected:
  // Runs after the No clearing, and records nothing when no clearing happened.
  void AfterClear(bool cleared) override {
    if (!cleared) return;
    // Each pair is ordered (No, Yes), so index 0 is ticked and index 1 unticked.
    for (const auto& pair : kPairs) {
      SetFieldChecked(pair[0]);
      SetFieldUnchecked(pair[1]);
    }
  }
};

// One kind of foreign entity: Yes and No record the answer; No clears the
// kind's table and totals, and records No only when they went.
class EntityQuestion : public RecalculatingQuestion {
 public:
  // kind indexes kPairs and must be 0, 1 or 2. cleared becomes the list emptied on No, and yesTo
  // and noTo are the screens each answer leads to.
  EntityQuestion(std::string_view className, int kind, std::vector<int> cleared, int yesTo, int noTo,
                 const std::string& question, std::vector<std::string> text)
      : RecalculatingQuestion(className, kHelp), kind_(kind) {
    clearOnNo = std::move(cleared);
    yesScreen = yesTo;
    noScreen = noTo;
    ScreenLayout layout(*this);
    layout.Heading(question);
    layout.Text(std::move(text));
  }

 protected:
  // Yes is recorded in the kind's pair before the base class handles the move, so the tick is
  // stored whatever screen follows.
  void OnYes() override {
    SetFieldChecked(kPairs[kind_][1]);
    SetFieldUnchecked(kPairs[kind_][0]);
    RecalculatingQuestion::OnYes();
  }
  void AfterClear(bool cleared) override {
    if (!cleared) return;
    SetFieldChecked(kPairs[kind_][0]);
    SetFieldUnchecked(kPairs[kind_][1]);
  }

 private:
  // Row of kPairs that this question records into, fixed at construction.
  int kind_;
};

// Kind 0 is the controlled foreign company pair. No empties its income and table; Yes goes to 3003
// and No to 3004.
class TQ14_02 final : public EntityQuestion {
 public:
  static constexpr std::string_view kName = "TQ14_02";
  TQ14_02()
      : EntityQuestion(kName, 0, {kControlledForeignCompanyIncome, kControlledForeignCompanyList}, 3003, 3004,
                       "Did you have an interest in a controlled foreign company?",
                       {"A controlled foreign company is a foreign company controlled by a small group of "
                        "Australian residents. Part of its income may be attributed to you."}) {}
};

// Rows of company name, up to 30 characters, and attributed income, up to 8 digits;
// RecalculatingEntry totals them as the user moves on.
class TQ14_04 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ14_04";
  TQ14_04() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Controlled foreign companies");
    layout.Text({"Enter each controlled foreign company and the income attributed to you from it."});
    // clang-format off
    layout.Table(kControlledForeignCompanyList, {
        {.title = "Name of controlled\rforeign company", .length = 30, .width = 380},
        {.title = "Attributed foreign\rincome", .kind = ColumnKind::Amount, .length = 8, .width = 160},
    });
    // clang-format on
  }
};

// Kind 1 is the non-resident trust pair. No empties the trust income and table; Yes goes to 3005
// and No to 3006.
class TQ14_05 final : public EntityQuestion {
 public:
  static constexpr std::string_view kName = "TQ14_05";
  TQ14_05()
      : EntityQuestion(kName, 1, {kTransferorTrustIncome, kTransferorTrustList}, 3005, 3006,
                       "Did you transfer property or services to a non-resident trust?",
                       {"If you transferred property or services to a non-resident trust, part of the "
                        "trust's income may be attributed to you."}) {}
};

// Three columns: trust name and trustee name of up to 40 characters each, then the attributed
// income.
class TQ14_03a final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ14_03a";
  TQ14_03a() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Non-resident trusts");
    layout.Text({"Enter each non-resident trust, its trustee and the income attributed to you from it."});
    // clang-format off
    layout.Table(kTransferorTrustList, {
        {.title = "Name of trust", .length = 40, .width = 215},
        {.title = "Name of trustee", .length = 40, .width = 215},
        {.title = "Attributed\rincome", .kind = ColumnKind::Amount, .length = 8, .width = 130},
    });
    // clang-format on
    layout.HelpBox(
        {"The trusts are listed for the Orn on the additional information schedule of your return."});
  }
};

// Kind 2 is the fund pair. No also empties tag 1330 besides the fund income and table; Yes goes to
// 3007, and the No screen is given as 0.
class TQ14_07 final : public EntityQuestion {
 public:
  static constexpr std::string_view kName = "TQ14_07";
  TQ14_07()
      : EntityQuestion(kName, 2, {kForeignInvestmentFundIncome, kForeignInvestmentFundList, 1330}, 3007, 0,
                       "Did you have an interest in a foreign investment fund or a foreign life policy?",
                       {"Income from a foreign investment fund (FIF) or foreign life assurance policy (FLP) "
                        "may be attributed to you each year, whether or not you received it."}) {}
};

// Foreign tax credits are the only column here with two decimals, at 11 characters.
class TQ14_08 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ14_08";
  TQ14_08() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Foreign investment funds and foreign life policies");
    layout.Text({"Enter each fund or policy, the income attributed to you and the foreign tax credits."});
    // clang-format off
    layout.Table(kForeignInvestmentFundList, {
        {.title = "FIF or FLP name", .length = 40, .width = 300},
        {.title = "Attributed\rforeign income", .kind = ColumnKind::Amount, .length = 8, .width = 130},
        {.title = "Foreign tax\rcredits", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .width = 130},
    });
    // clang-format on
  }
};

}  // namespace

// Hands the item's seven screen classes to the caller that builds the interview, questions before
// their tables.
std::vector<ScreenClass> IncomeItem18Screens() {
  return ScreenClasses<TQ14_01, TQ14_02, TQ14_04, TQ14_05, TQ14_03a, TQ14_07, TQ14_08>();
}

}  // namespace qelt
