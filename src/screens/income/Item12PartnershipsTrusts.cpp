// Item 12: partnerships and trusts. Each kind has one table, filled over
// three screens (amounts, deductions, credits); the trusts then say which of
// them are in a situation whose tax credits belong to the taxpayer.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calc/DistributionTotals.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Builds the item's screens for partnership and trust distributions. Each kind has a yes/no
// question and one list, filled over three table screens. Each table screen shows a different
// slice of the same columns through Columns, which hides the rest. The trusts' credit screen then
// decides whether a further screen, which builds its rows from the trust names, is needed. A first
// question clears both kinds on No, and each kind's own question clears its part; the table
// screens recalculate all totals on Next.
constexpr int kHelp = 32;

// --- the two tables ---------------------------------------------------------------

// A table screen shows some columns of its list; the others are kept.
// `editable` are typed into here, `shown` read-only beside them.
std::vector<Column> Columns(std::vector<Column> all, const std::set<int>& shown,
                            const std::set<int>& editable) {
  // Each column is checked in order. One in editable is left exactly as given, even if it is also
  // in shown. One in shown only becomes read-only. Any other is rebuilt as hidden, keeping its
  // title, kind, length and decimals but dropping its width, negatives and other settings. For
  // example, shown {0} and editable {3, 4} on the partnership list leave 3 and 4 editable, make
  // the name read-only and hide the other 11 columns.
  for (int col = 0; col < static_cast<int>(all.size()); ++col) {
    Column& c = all[static_cast<size_t>(col)];
    if (editable.contains(col)) continue;
    if (shown.contains(col))
      c.readOnly = true;
    else
      c = {.title = c.title, .kind = c.kind, .length = c.length, .decimals = c.decimals, .hidden = true};
  }
  return all;
}

Column Money(const char* title, int width) {
  // An amount column of length 10 with no decimals set; only the width varies between tables.
  return {.title = title, .kind = ColumnKind::Amount, .length = 10, .width = width};
}
Column Credit(const char* title, int width) {
  // Credits are entered with cents: 2 decimals and length 11.
  return {.title = title, .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .width = width};
}
Column WithheldCredit(int width) { return Credit("Credit for tax\rwithheld - ABN\rnot quoted", width); }
Column ImputationCredit(int width) { return Credit("Share of\rimputation\rcredit", width); }
Column TfnCredit(int width) { return Credit("Share of tax\rfile number\ramounts", width); }
// A share of income, or of a loss.
Column Share(const char* title) {
  // The negatives flag lets a loss be entered with a minus sign; Columns drops the flag on screens
  // where the share is hidden.
  return {.title = title, .kind = ColumnKind::Amount, .length = 10, .negatives = true, .width = 200};
}
// Holds a position so that later columns keep their index. No screen here puts these positions in
// shown or editable, so Columns always hides them.
Column Unused() { return {.title = "Not used", .length = 10}; }

// List 894, 14 columns.
std::vector<Column> PartnershipColumns() {
  // The partnership screens' editable sets count from this order: 3 to 8 are the deductions, 9 the
  // ABN credit, 10 unused, 11 imputation, 12 tax file number and 13 unused.
  return {
      {.title = "Partnership name\r(Not sent to the Orn)", .length = 30, .width = 190},
      Share("Primary production\rincome or loss"),
      Share("Non-primary production\rincome or loss"),
      Money("PP\rlandcare", 66),
      Money("PP loss\rlast year", 66),
      Money("PP other\rdeductions", 66),
      Money("NPP\rlandcare", 66),
      Money("NPP loss\rlast year", 66),
      Money("NPP other\rdeductions", 66),
      WithheldCredit(130),
      Unused(),
      ImputationCredit(130),
      TfnCredit(130),
      Unused(),
  };
}

// List 895, 13 columns.
std::vector<Column> TrustColumns() {
  // The trust list has no loss-from-last-year columns, so its credits sit at lower indexes than
  // the partnership ones: 7 is the ABN credit, 8 unused, 9 imputation, 10 tax file number, 11 the
  // trustee credit and 12 unused. TQ10_08 reads this list as 13 cells per row.
  return {
      {.title = "Trust name", .length = 30, .width = 190},
      Share("Primary production\rincome or loss"),
      Share("Non-primary production\rincome or loss"),
      Money("Primary production\rlandcare", 100),
      Money("Primary production\rother deductions", 100),
      Money("Non-primary\rproduction\rlandcare", 100),
      Money("Non-primary\rproduction other\rdeductions", 100),
      WithheldCredit(100),
      Unused(),
      ImputationCredit(100),
      TfnCredit(100),
      Credit("Share of credit\rfor tax paid\rby trustee", 100),
      Unused(),
  };
}

// The three screens of each table: names and amounts, deductions, credits.
// Each shows some of the table's columns.
class DistributionTable : public TEntryScreen {
 protected:
  // The constructor is protected and used by the two subclasses; it runs the full column list
  // through Columns before handing it to the layout.
  DistributionTable(std::string_view className, int list, std::vector<Column> columns,
                    const std::string& heading, const std::string& text, const std::set<int>& shown,
                    const std::set<int>& editable, const std::string& help)
      : TEntryScreen(className, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.Text({text});
    table_ = &layout.Table(list, Columns(std::move(columns), shown, editable));
    layout.HelpBox({help});
  }
  // Unlike the single-table items, Next here calls GoForward rather than GoToNextSection; among
  // the subclasses only TQ10_14 overrides this.
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }
  // Set by the constructor; the name-and-amount screens pass it to RequireDescriptionFirst.
  ScreenControl* table_ = nullptr;
};

class PartnershipTable : public DistributionTable {
 protected:
  PartnershipTable(std::string_view className, const std::string& heading, const std::string& text,
                   const std::set<int>& shown, const std::set<int>& editable, const std::string& help)
      : DistributionTable(className, kPartnershipList, PartnershipColumns(), heading, text, shown, editable,
                          help) {}
};

class TrustTable : public DistributionTable {
 protected:
  // Every trust screen's help text gets the capital gain note appended after a space.
  TrustTable(std::string_view className, const std::string& heading, const std::string& text,
             const std::set<int>& shown, const std::set<int>& editable, const std::string& help)
      : DistributionTable(className, kTrustList, TrustColumns(), heading, text, shown, editable,
                          help + " " + kCapitalGainElsewhere) {}

 private:
  // The trustee's statement shows a capital gain among the income; it is
  // not income of this item.
  static constexpr const char* kCapitalGainElsewhere =
      "A capital gain in a trust's distribution does not go here: show it at item 17, capital gains.";
};

// --- partnerships ----------------------------------------------------------------

class TQ10_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ10_01";
  TQ10_01() : TQuestionScreen(kName, kHelp) {
    // The clearOnNo lists of TQ10_02 and TQ10_06 each lie wholly within this one. This list also
    // holds nine numbers found in neither, so a No here clears more than No answers to both later
    // questions.
    clearOnNo = {146, 147, 148, 149, 150, 151, 152, 153,  154,  155,  156,  158,  159,
                 160, 410, 419, 420, 421, 422, 820, 821,  822,  823,  894,  895,  896,
                 898, 899, 900, 903, 905, 906, 907, 1226, 1227, 1228, 1229, 1391, 1392};
    ScreenLayout layout(*this);
    layout.Heading("Did you receive income, or make a loss, as a partner in a partnership or from a trust?");
    layout.Text(
        {"This includes your share of the net income of a partnership, and distributions from a "
         "trust such as a family trust, a unit trust or a managed fund. The partnership or the "
         "trustee tells you your share."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you had no partnership or trust income or loss between 1 July <V99998> "
         "and 30 June <V99999>. Any partnerships and trusts entered before are then removed."});
    // The help text carries the two year tags that UseYearTags is applied to.
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ10_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ10_02";
  TQ10_02() : TQuestionScreen(kName, kHelp) {
    // Only the partnership side is cleared here; noScreen is set on this question and on no other
    // in this file.
    clearOnNo = {146, 151, 419, 420, 820, 821, 894, 896, 898, 899, 900, 1226, 1227, 1228, 1229};
    noScreen = 2006;
    ScreenLayout layout(*this);
    layout.Heading("Were you a partner in a partnership?");
    layout.Text(
        {"Answer <T1>Yes<.> if a partnership distributed income or a loss to you. You enter each "
         "partnership's amounts, deductions and credits from its statement of distribution."});
    layout.HelpBox(
        {"Answering <T1>No<.> removes any partnerships entered before; trusts are asked about next."});
  }
};

class TQ10_03 final : public PartnershipTable {
 public:
  static constexpr std::string_view kName = "TQ10_03";
  TQ10_03()
      : PartnershipTable(kName, "Your partnerships",
                         "Enter one row for each partnership: its name and your share of its primary "
                         "production and non-primary production income. Show a loss with a minus sign.",
                         {}, {0, 1, 2},
                         "Primary production is farming, fishing, forestry and the like. The partnership's "
                         "statement shows which part of your share is which.") {
    // RequireDescriptionFirst is applied only on the two screens where rows and names are first
    // entered, this one and TQ10_10. Here the name and both shares are editable, and all eleven
    // other columns are hidden.
    RequireDescriptionFirst(*table_);
  }
};

class TQ10_05 final : public PartnershipTable {
 public:
  static constexpr std::string_view kName = "TQ10_05";
  // The name is shown read-only so each row's deductions line up with a partnership; columns 1, 2
  // and 9 to 13 are hidden.
  TQ10_05()
      : PartnershipTable(kName, "Deductions relating to your partnership income",
                         "For each partnership, enter the deductions that relate to your share: landcare "
                         "and water facility expenses, deferred non-commercial losses from last year, and "
                         "other deductions, for primary production (PP) and non-primary production (NPP).",
                         {0}, {3, 4, 5, 6, 7, 8},
                         "A loss from last year counts only when the activity passed one of the "
                         "non-commercial loss tests (item 15).") {}
};

class TQ10_14a final : public PartnershipTable {
 public:
  static constexpr std::string_view kName = "TQ10_14a";
  // The editable set skips 10, the unused column between the ABN credit and the imputation credit.
  TQ10_14a()
      : PartnershipTable(kName, "Credits from your partnerships",
                         "For each partnership, enter your share of the credits shown on its statement: tax "
                         "withheld because an ABN was not quoted, imputation credits and tax file number "
                         "amounts.",
                         {0}, {9, 11, 12}, "Enter amounts in dollars and cents.") {}
};

// --- trusts ------------------------------------------------------------------------

class TQ10_06 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ10_06";
  TQ10_06() : TQuestionScreen(kName, kHelp) {
    // The credits of the trust situations come from the trusts' table too.
    clearOnNo = {147, 152, 410, 421, 422, 822, 823, 895, 903, 905, 906, 907, 160, 1391, 1392};
    ScreenLayout layout(*this);
    layout.Heading("Did you receive income, or make a loss, from a trust?");
    layout.Text(
        {"Answer <T1>Yes<.> if a trust, such as a family trust, a unit trust or a managed fund, "
         "distributed income or a loss to you. You enter each trust's amounts, deductions and "
         "credits from its statement of distribution."});
    layout.HelpBox({"Answering <T1>No<.> removes any trusts entered before."});
  }
};

class TQ10_10 final : public TrustTable {
 public:
  static constexpr std::string_view kName = "TQ10_10";
  // Same slice as TQ10_03 but on the trust list: name and shares editable, the other ten columns
  // hidden.
  TQ10_10()
      : TrustTable(kName, "Your trusts",
                   "Enter one row for each trust: its name and your share of its primary production and "
                   "non-primary production income. Show a loss with a minus sign.",
                   {}, {0, 1, 2},
                   "The trustee's statement of distribution shows your share of each kind of income.") {
    RequireDescriptionFirst(*table_);
  }
};

class TQ10_12 final : public TrustTable {
 public:
  static constexpr std::string_view kName = "TQ10_12";
  // Trusts have four deduction columns, 3 to 6, where partnerships have six.
  TQ10_12()
      : TrustTable(kName, "Deductions relating to your trust income",
                   "For each trust, enter the landcare and water facility expenses and the other deductions "
                   "that relate to your share, for primary and non-primary production.",
                   {0}, {3, 4, 5, 6}, "Only deductions you paid yourself belong here.") {}
};

class TQ10_14 final : public TrustTable {
 public:
  static constexpr std::string_view kName = "TQ10_14";
  // The editable set 7, 9, 10 and 11 skips the unused column 8; the trustee's credit is entered in
  // column 11.
  TQ10_14()
      : TrustTable(kName, "Credits from your trusts",
                   "For each trust, enter your share of the credits shown on its statement: tax withheld "
                   "because an ABN was not quoted, imputation credits, tax file number amounts and tax "
                   "the trustee paid.",
                   {0}, {7, 9, 10, 11},
                   "A credit for tax paid by the trustee leads to a screen about the trust's situation.") {}

 protected:
  void OnNext() override {
    // Totals are recalculated before the trustee credit field is read.
    RecalculateAllTotals();
    // Only a credit for tax paid by the trustee needs the trusts' situations.
    if (GetFieldVal(kTrusteeCredit, true) <= 0.0L) {
      // With a credit of 0 or less, the four situation fields are deleted and totals recalculated
      // again without them. The section is then left, so TQ10_08 is skipped.
      DeleteItemData(std::span<const int>(kSituationFields), false);
      RecalculateAllTotals();
      GoToNextSection();
    } else {
      // A positive credit goes on to the trusts' situation screen instead of leaving the section.
      GoForward();
    }
  }

 private:
  // The situation list and three credit fields, deleted together when there is no positive trustee
  // credit.
  static constexpr int kSituationFields[] = {kTrustSituationList, kTrustSituationCredits,
                                             kLegalDisabilityCredits, kNonResidentBeneficiaryCredits};
};

class TQ10_08 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ10_08";
  TQ10_08() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Trusts that paid tax for you");
    layout.Text(
        {"A trustee pays tax on your share when the trust is a non-resident trust, when you are "
         "under a legal disability (for example under 18), or when you were not a resident. For each "
         "trust, choose its situation and enter your share of its income and the other tax credits."});
    // clang-format off
    table_ = &layout.Table(kTrustSituationList, {
        {.title = "Name of trust\rSent to the Orn", .length = 30, .readOnly = true, .width = 190},
        {.title = "Situation", .length = 24, .pickList = {kNonResidentTrust, kLegalDisability, kNonResidentBeneficiary},
         .noTyping = true, .width = 160},
        {.title = "Share of\rincome", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Other tax\rcredits", .kind = ColumnKind::Amount, .length = 8, .decimals = 2, .width = 130},
    });
    // clang-format on
    layout.HelpBox({"The trustee's statement says which situation applies."});
  }

 protected:
  // One row for each named trust, keeping what was entered for it before;
  // a trust no longer named takes its row with it.
  void Shown() override {
    // The old rows are copied out first because the situation list is rewritten below.
    std::vector<std::vector<std::string>> before;
    ForEachListRow(kTrustSituationList, 4, [&](const ListRow& row) {
      before.push_back({row.cells.begin(), row.cells.end()});
    });
    TextList rows;
    // The trust list is read as 13 cells per row, and a trimmed blank name makes no row. A named
    // trust takes cells 1 to 3 from the first old row with the same name, and that old row is then
    // removed. So two trusts with one name match two old rows in turn, and the second gets blanks
    // if only one old row exists. For example, trusts A and B with old rows A and C give A with
    // its old values, B blank, and C dropped.
    ForEachListRow(kTrustList, 13, [&](const ListRow& row) {
      const std::string name(TrimText(row.Text(0)));
      if (name.empty()) return;
      auto same = std::find_if(before.begin(), before.end(),
                               [&](const std::vector<std::string>& r) { return !r.empty() && r[0] == name; });
      std::vector<std::string> cells = {name, "", "", ""};
      if (same != before.end()) {
        for (size_t c = 1; c < 4 && c < same->size(); ++c) cells[c] = (*same)[c];
        before.erase(same);
      }
      // TextList is flat: each row appends its four cells one after another.
      rows.insert(rows.end(), cells.begin(), cells.end());
    });
    // Without a named trust there is nothing to take the rows from.
    if (rows.empty()) return;
    // If no trust is named, the function has already returned, so the stored situation list is not
    // changed.
    SetFieldLst(kTrustSituationList, std::move(rows));
    // The controls are reloaded after the list is replaced so the table shows the rebuilt rows.
    LoadScreenControls(*this);
  }

  bool MayLeave() override {
    // Every row is checked, and a row with a blank name is skipped. Any named row missing its
    // situation, share or other credits blocks leaving, and Refuse is given the message and the
    // table.
    bool complete = true;
    ForEachListRow(kTrustSituationList, 4, [&](const ListRow& row) {
      if (TrimText(row.Text(0)).empty()) return;
      for (size_t c = 1; c < 4; ++c)
        if (TrimText(row.Text(c)).empty()) complete = false;
    });
    if (!complete) Refuse("All columns must be completed ", table_);
    return complete;
  }

  void OnNext() override {
    // The item's last screen: totals are recalculated and then the next section follows.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

// Registration order puts all partnership screens, ending with TQ10_14a, before the trust
// question, and TQ10_08 straight after TQ10_14, matching the order the help texts describe.
std::vector<ScreenClass> IncomeItem12Screens() {
  return ScreenClasses<TQ10_01, TQ10_02, TQ10_03, TQ10_05, TQ10_14a, TQ10_06, TQ10_10, TQ10_12, TQ10_14,
                       TQ10_08>();
}

}  // namespace qelt
