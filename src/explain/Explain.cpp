/*
 * Explains worked-out figures by running the full recalculation, derived totals then the
 * assessment, on the current return's store while a thread-local Recorder is installed. The Record
 * functions add each value read to the recorder's pending list, and each RecordWrite turns that
 * list into the Explanation of the written tag. StoreSnapshot saves every record, the worksheets,
 * the tax scale, the changed flag and the form overlay, and puts them back when the run ends, so
 * explaining leaves the return as it was. After the run each explanation gets its wording from its
 * own recorded words, the rule table, or the shape of its parts. The tags seen written are kept in
 * the return's WorkedOut part, which IsWorkedOut consults.
 */
#include "explain/Explain.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "calc/Assessment.h"
#include "calc/BabyBonus.h"
#include "calc/DerivedTotals.h"
#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "calc/TaxScales.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ReturnState.h"
#include "store/Worksheets.h"

namespace qelt {

namespace explain {

// `pending` holds the terms read since the last write, and `made` maps each written tag to its
// explanation. `words` and `rounded`, set by RecordWords, apply to the next write only; every
// write resets them.
struct Recorder {
  std::vector<ExplainTerm> pending;
  std::map<int, Explanation> made;
  const char* words = nullptr;
  bool rounded = false;
  // The worksheet in the worksheet fields, 0 when none is known.
  int sheetKind = 0;
  int sheetNumber = 0;
  std::string sheetWords;  // its words, once a figure of it is read
};

// Null outside a RecordingScope; the Record functions dereference it, so they must only run while
// one is active on this thread.
thread_local Recorder* gRecorder = nullptr;

namespace {

// Terms with sign 0 are values only looked at. A repeated look at the same tag with the same words
// updates the earlier term in place and keeps its position: reading a tag as 100 and then as 250
// leaves one term of 250. Signed terms always append, so a value added twice appears twice.
void AddTerm(ExplainTerm term) {
  std::vector<ExplainTerm>& pending = gRecorder->pending;
  // A value only looked at is listed once, as last read.
  if (term.sign == 0 && term.tag != 0) {
    const auto same = std::find_if(pending.begin(), pending.end(), [&](const ExplainTerm& t) {
      return t.sign == 0 && t.tag == term.tag && t.words == term.words;
    });
    if (same != pending.end()) {
      same->value = term.value;
      return;
    }
  }
  pending.push_back(std::move(term));
}

}  // namespace

// The words of a worksheet, and of a figure of it (ExplainLabels.cpp).
std::string SheetWords(int kind, int number);
std::string SheetFigureWords(const std::string& sheet, int kind, int tag);

void RecordRead(int tag, long double value, int sign) {
  Recorder& r = *gRecorder;
  // The store says which worksheet its scratch tags hold now.
  if (IsScratchTag(tag)) {
    const WorksheetState& held = Worksheets();
    if (held.scratchKind != r.sheetKind || held.scratchNumber != r.sheetNumber) {
      r.sheetKind = held.scratchKind;
      r.sheetNumber = held.scratchNumber;
      r.sheetWords.clear();
    }
  }
  // A worksheet's figure is named by its worksheet; the baby bonus lines of
  // the estimate are figures explained in their own right.
  const std::span<const int> bonus = BabyBonusOutputTags();
  // Baby bonus output tags read while that worksheet is loaded are recorded under their own tag,
  // with no worksheet words.
  const bool bonusLine =
      r.sheetKind == kBabyBonusKind && std::find(bonus.begin(), bonus.end(), tag) != bonus.end();
  if (IsScratchTag(tag) && r.sheetKind != 0 && !bonusLine) {
    // The worksheet's name is in its fields once it is loaded.
    if (r.sheetWords.empty()) r.sheetWords = SheetWords(r.sheetKind, r.sheetNumber);
    AddTerm({tag, value, sign, SheetFigureWords(r.sheetWords, r.sheetKind, tag)});
    return;
  }
  AddTerm({tag, value, sign, {}});
}

// Tag 0 marks a term tied to no field, so AddTerm never merges it; only its words name it.
void RecordConstant(const char* words, long double value, int sign) { AddTerm({0, value, sign, words}); }

void RecordNamed(std::string_view words, long double value, int sign) {
  AddTerm({0, value, sign, std::string(words)});
}

void RecordWords(const char* words, bool rounded) {
  gRecorder->words = words;
  gRecorder->rounded = rounded;
}

// The cell text is reduced by KeepNumberChars and parsed. A cell that does not parse adds no term.
void RecordCell(int list, int row, std::string_view text, int sign) {
  long double value = 0.0L;
  if (!ParseAmount(KeepNumberChars(text), value)) return;
  AddTerm({list, value, sign, "Row " + std::to_string(row)});
}

// `row` counts every row visited, including those whose cell does not parse, so the numbers match
// the table: cells "12.00", "" and "3" give terms Row 1 and Row 3.
void RecordColumn(int list, size_t column, int sign, const char* what) {
  int row = 0;
  ForEachTableRow(list, [&](const ListRow& cells) {
    ++row;
    long double value = 0.0L;
    if (!ParseAmount(KeepNumberChars(cells.Text(column)), value)) return;
    std::string words = "Row " + std::to_string(row);
    if (what) words += std::string(" (") + what + ")";
    AddTerm({list, value, sign, std::move(words)});
  });
}

// Reads taken so far are discarded, so they do not become parts of the next written figure.
void RecordDrop() { gRecorder->pending.clear(); }

// Written as a value of 0, which never takes RecordWrite's early return, so `made[tag]` exists to
// be marked as text; the text mark later selects the code wording.
void RecordTextWrite(int tag) {
  RecordWrite(tag, 0.0L);
  gRecorder->made[tag].isText = true;
}

// Copies the parts of a figure already written into the pending list, so a figure built from it
// lists the same inputs. It does nothing when the tag has not been written yet.
void RecordInputsOf(int tag) {
  const auto found = gRecorder->made.find(tag);
  if (found == gRecorder->made.end()) return;
  for (const ExplainTerm& t : found->second.terms) AddTerm(t);
}

void RecordWrite(int tag, long double value) {
  Recorder& r = *gRecorder;
  const auto before = r.made.find(tag);
  // A nil total shown as a given zero is the same figure: its rule stands.
  // What was read to decide on it is spent.
  if (before != r.made.end() && std::fabs(value) < kEmptyBelow * 5.0L && value != 0.0L) {
    r.pending.clear();
    r.words = nullptr;
    r.rounded = false;
    return;
  }
  Explanation e;
  e.tag = tag;
  e.value = value;
  e.rounded = r.rounded;
  if (r.words) e.text = r.words;
  // A total that adds to itself (one row or worksheet at a time) keeps the
  // parts it had.
  const bool adds = std::any_of(r.pending.begin(), r.pending.end(),
                                [tag](const ExplainTerm& t) { return t.tag == tag && t.value != 0.0L; });
  // Reads of the written tag itself are dropped in every case, so a figure never lists itself
  // among its parts.
  std::erase_if(r.pending, [tag](const ExplainTerm& t) { return t.tag == tag; });
  if (adds && before != r.made.end()) {
    e.terms = std::move(before->second.terms);
    e.terms.insert(e.terms.end(), r.pending.begin(), r.pending.end());
  } else {
    e.terms = std::move(r.pending);
  }
  // A sum only when every part is added or taken off; an empty list is never a sum.
  e.sum = !e.terms.empty() &&
          std::all_of(e.terms.begin(), e.terms.end(), [](const ExplainTerm& t) { return t.sign != 0; });
  // Cleared whether the terms were moved or copied, since a moved-from vector is left valid but
  // unspecified.
  r.pending.clear();
  r.words = nullptr;
  r.rounded = false;
  // A later write of the same tag replaces the whole entry.
  r.made[tag] = std::move(e);
}

}  // namespace explain

namespace {

struct Words {
  int tag;
  const char* text;
};

// The rule of a figure in plain words, where its field's rule has words of
// its own; the others are described by the shape of their parts.
constexpr Words kRuleWords[] = {
    {72, "Total tax withheld = the tax withheld of the income items added up"},
    {79, "Total supplementary income = the supplementary income items added up"},
    {80, "Total income = the income items added up"},
    {94, "Total supplementary deductions = the supplementary deduction items added up"},
    {95, "Total deductions = the deduction items added up"},
    {111, "Total supplementary tax offsets = the supplementary tax offsets added up"},
    {112, "Total tax offsets = the tax offset items added up"},
    {127, "Income after deductions = total income less total deductions"},
    {96, "Taxable income = total income less total deductions, less the tax losses claimed"},
    {1352, "Total credits = the credits of the income items and the total tax withheld"},
    {41, "Tax withheld on this payer's payment summary"},
    {42, "Gross payments on this payer's payment summary"},
    {44, "Tax withheld on this payer's payment summary"},
    {45, "Gross payments on this payer's payment summary"},
    {47, "Tax withheld on this payer's payment summary"},
    {48, "Gross payments on this payer's payment summary"},
    {50, "Tax withheld on this payer's payment summary"},
    {51, "Gross payments on this payer's payment summary"},
    {53, "Tax withheld on the payment summaries of the fifth and later payers, added up"},
    {54, "Gross payments on the payment summaries of the fifth and later payers, added up"},
    // The estimate.
    {695, "Taxable income, as the return works it out"},
    {883,
     "Tax-free threshold: $6,000 for a resident all year, else $500 a month of residence plus the amount "
     "given"},
    {661,
     "Tax on taxable income at the 2001-02 rates (the rules for minors and exempt foreign employment "
     "income where they apply)"},
    {666,
     "Medicare levy surcharge: 1% of the surcharge income for each day without private hospital cover, "
     "when that income is above the threshold"},
    {663, "SFSS repayment: taxable income at its repayment rate, at most the debt"},
    {1402, "HECS repayment: repayment income at its repayment rate, at most the debt"},
    {664, "Gross tax = tax on taxable income, Medicare levy and surcharge, and the study debt repayments"},
    {665, "Tax withheld from salary, wages and similar payments, and from other income"},
    {692, "Tax offsets available: every tax offset added up"},
    {670,
     "Tax offsets used: the offsets up to the tax on taxable income, the foreign tax credits up to what "
     "is left of tax, levy and surcharge, and the offsets that are paid in full"},
    {671, "Credits and the tax offsets used added up"},
    {91, "Result = gross tax less the credits and tax offsets used (a refund when below nil)"},
    {685,
     "Imputation credits = the imputation credits of the dividends and the share of franking credits from "
     "partnerships and trusts"},
    {669, "Credit for tax paid by the trustees of trusts whose beneficiaries are not resident"},
    {1401, "Credit for tax paid by the trustees of trusts whose beneficiaries are under a legal disability"},
    {1391,
     "The trustees' tax credits of the trusts whose beneficiaries are under a legal disability, added up"},
    {1392, "The trustees' tax credits of the trusts whose beneficiaries are not resident, added up"},
    {114,
     "Days of full Medicare levy exemption = your days in the full exemption categories, with the days "
     "your dependants were also in them and your half-levy days"},
    {116,
     "Days of half Medicare levy exemption = the days your dependants were in the half exemption categories"},
    {158, "Share of franking credits = the shares of the partnerships and of the trusts added up"},
    {206, "Tax withheld from lump sum payments in arrears, of categories 1 and 2 added up"},
    {191, "Exempt foreign employment income, worked out payment by payment"},
    {676, "Spouse, child-housekeeper or housekeeper tax offset, as the return works it out"},
    {678, "Parent, parent-in-law or invalid relative tax offset, as the return claims it"},
    {680, "Medical expenses tax offset, as the return works it out"},
    {681,
     "Superannuation tax offsets: those for your contributions and your pension or annuity, and for "
     "contributions for your spouse"},
    {674, "30% private health insurance tax offset, as the return claims it"},
    {682, "Interest on government loans tax offset, as the return claims it"},
    {689, "Zone or overseas forces tax offset, as the return works it out"},
    {690, "Heritage conservation tax offset, as the return claims it"},
    {694,
     "Landcare and water facility tax offset: this year's and the amount brought forward from earlier years"},
    {672,
     "Tax withheld because no ABN was quoted: from partnerships and trusts, personal services income and "
     "business income"},
    {677,
     "Tax withheld from labour hire or other specified payments: from personal services and business income"},
    {673, "Early payment interest credit, as the return works it out"},
    {199, "Net rent = gross rent less the interest, capital works and other rental deductions"},
    {156, "Share of credits for tax withheld where no ABN was quoted: those of the partnerships and trusts"},
    {99, "Dependant tax offsets = the spouse, child-housekeeper and housekeeper tax offsets added up"},
    {109, "Superannuation tax offsets = the contributions offset and the pension or annuity offset"},
    {555,
     "Car expenses, cents per kilometre: each car's business kilometres (at most 5,000) at its engine's "
     "rate"},
    {557,
     "Car expenses, 12% of original value: 12% of each car's cost (at most the car limit) for the days held, "
     "when it went more than 5,000 business kilometres"},
    {559,
     "Car expenses, one-third of actual expenses: a third of each car's expenses, when it went more than "
     "5,000 "
     "business kilometres"},
    {561, "Car expenses, log book: each car's expenses at its business use percentage, rounded"},
    {221, "Medical expenses tax offset: 20% of the expenses paid less the refunds, above $1,250"},
    {222,
     "Parent, parent-in-law or invalid relative tax offset: each person's maximum for the days maintained, "
     "less "
     "$1 for every $4 of their separate net income above $282, and your share when others helped"},
    {167, "Net farm management deposits or withdrawals = the withdrawals less the deposits"},
    {1395, "Exempt foreign employment income: the income less its deductions, never below nil"},
    {668, "Tax withheld under voluntary agreements: from personal services income and business income"},
    {219,
     "Spouse superannuation contributions tax offset: 18% of the contributions, on at most $3,000 less your "
     "spouse's income above $10,800"},
    {1304, "Project pool deduction = the deduction of every project pool added up"},
    {1375, "Project pools' recoupments and proceeds = those of every project pool added up"},
    {1376, "Low-value pool deduction: the decline in value of the pool, from its worksheet"},
    {1334,
     "Low-value pool deduction claimed: the pool's decline in value, when the pool is not used in a "
     "business"},
    {1377, "Low-value pool deduction of a business pool: its primary production part"},
    {1378, "Low-value pool deduction of a business pool: its non-primary production part"},
    {1388, "Assessable amount of a business low-value pool: its primary production part"},
    {1389, "Assessable amount of a business low-value pool: its non-primary production part"},
    {1339, "Loss of the first non-commercial activity: the loss deferred from a prior year and this year's"},
    {1340, "Loss of the second non-commercial activity: the loss deferred from a prior year and this year's"},
    {1341, "Loss of the third non-commercial activity: the loss deferred from a prior year and this year's"},
    {675, "Estimated tax payable, or the refund due: the result without its sign"},
    {679, "Low income tax offset: $150, less 4 cents a dollar of taxable income above $20,700"},
    {683, "Beneficiary or pensioner tax offset, shaded out as income rises"},
    {684, "Senior Australians tax offset, shaded out at 12.5 cents a dollar above its threshold"},
    {686, "Life assurance bonus offset: 34% or 33% of the bonuses, by their kind"},
    {688, "Lump sum A and ETP offset: the tax on the lump sums less the tax at their concessional rates"},
    {691, "Foreign tax credits: the foreign tax paid, at most the Australian tax on that income"},
    {693,
     "Baby bonus: from the tax of the base year, reduced as income fell, at least $500 and at most $2,500 "
     "a year, for the eligible days"},
    // Texts and codes.
    {699, "ESTIMATED TAX PAYABLE when the result is nil or more, else ESTIMATED REFUND DUE"},
    {396, "The date the estimate was worked out"},
    {397, "The taxpayer's given name and family name"},
    {423,
     "Beneficiary tax offset: 17% of the allowances above $6,000 and 13% more of those above $20,000, "
     "rounded up to a dollar"},
    {121,
     "Under 18 excepted net income: the excepted income less its deductions, not below 0; taxed at "
     "ordinary rates"},
    {100, "Dependant code: H for a child-housekeeper or housekeeper without the spouse offset, C with it"},
    {110, "Superannuation offset code: S for contributions, A for a pension or annuity, C for both"},
    {1227,
     "Landcare code: P when the landcare deduction is part of the deductions, D when it is all of them"},
    {1229,
     "Landcare code: P when the landcare deduction is part of the deductions, D when it is all of them"},
    {591,
     "Other work-related expenses: the list's amounts added up, with the depreciation of the work assets"},
    {214,
     "Personal superannuation contributions deduction: by the contributions paid and the age-based limit"},
    {208, "Tax losses of earlier years claimed: the primary production losses of the list"},
    {209, "Tax losses of earlier years claimed: the other losses of the list"},
    {1324, "Tax losses set against Australian income: every loss claimed"},
    {1329, "Tax losses set against Australian income: every loss claimed"},
    {1015, "The part of the first $250 of self-education expenses not covered by the non-deductible ones"},
    {86,
     "Self-education expenses: the deductible categories added up, less the part of the first $250 not "
     "covered by the non-deductible expenses"},
    {61,
     "Eligible termination payments: the taxable part of each payment worksheet added up, in whole dollars"},
    {62, "Excessive component of the eligible termination payments, from each payment worksheet"},
    {63, "Tax withheld from the eligible termination payments, from each payment worksheet"},
    {108, "The personal superannuation contributions, in whole dollars"},
    {195, "Gross rent: the rent of every rental property added up"},
    {196, "Interest deductions: the interest of every rental property added up"},
    {197, "Capital works deductions: those of every rental property added up"},
    {198, "Other rental deductions: every property's deductions other than interest and capital works"},
    {815, "2: too young at the year end for the senior Australians tax offset"},
    {723, "Income of the claim year: the taxable income, nil for a loss"},
    {718, "Days of a varied claim period"},
    {696, "Excluded lump sum: the part of the eligible termination payments taxed at nil"},
    // The derived totals.
    {469,
     "Spouse tax offset: the full amount for a whole year, else the daily rate for the days, less $1 for "
     "every $4 of the spouse's separate net income above $282"},
    {473,
     "Child-housekeeper tax offset: the full amount or the daily rate, less $1 for every $4 of their "
     "income above $282"},
    {477, "Housekeeper tax offset: the full amount for a whole year, else the daily rate for the days"},
    {220, "Zone or overseas forces tax offset: the best amount the days in each zone allow"},
    {484,
     "Superannuation contributions offset: 10% of the contributions up to $1,000, the limit reduced above "
     "$27,000 of income"},
    {499, "Superannuation pension offset: 15% of the taxed part of each pension or annuity"},
    {811, "Days without private hospital cover, single"},
    {812, "Days without private hospital cover, with a family"},
    {117, "Days with private hospital cover: the year's 365 days less the days without"},
};

// Linear search where the first match wins. It returns null when the tag has no entry, which sends
// the caller to its fallback wording.
const char* Find(std::span<const Words> table, int tag) {
  for (const Words& w : table)
    if (w.tag == tag) return w.text;
  return nullptr;
}

// The words of a rule that has none of its own, from the shape of its parts,
// naming the figure where it has words: "Number of days ... = the figures
// below added up".
std::string ShapeWords(const Explanation& e) {
  std::string text;
  // With no parts, a zero value reads as nil and any other value as a fixed amount.
  if (e.terms.empty()) {
    text = e.value == 0.0L ? "nil, nothing on this return goes into it" : "a fixed amount";
  } else if (!e.sum) {
    text = "worked out from the figures below";
  } else {
    const bool less =
        std::any_of(e.terms.begin(), e.terms.end(), [](const ExplainTerm& t) { return t.sign < 0; });
    text = less ? "the figures below added up, less those marked less" : "the figures below added up";
    if (e.rounded) text += ", rounded to whole dollars";
  }
  // Scratch tags get no field label, and a label beginning "Field " counts as none. Either way the
  // bare text is returned with its first letter capitalised; the text is never empty here.
  // Otherwise a sum of a labelled figure reads, for example, "Total income = the figures below
  // added up".
  const std::string label = IsScratchTag(e.tag) ? std::string() : FieldLabel(e.tag);
  if (label.empty() || label.starts_with("Field ")) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
  }
  return label + (e.terms.empty() ? ": " : e.sum ? " = " : ", ") + text;
}

// The tags known to be worked out in a return: the fixed outputs, and every
// tag seen written by a recorded recalculation of the store learned from.
struct WorkedOut {
  // Starts from the fixed outputs, and marks are only ever added: by ExplainAllFields, for every
  // tag a recording writes. `learnedFrom` stays null until the first recording.
  std::array<bool, kLastTag + 1> tags = FixedOutputs();
  const FieldStore* learnedFrom = nullptr;

  // Built once per process from the assessment's output tags and every table total field, as a
  // function-local static.
  static const std::array<bool, kLastTag + 1>& FixedOutputs() {
    static const std::array<bool, kLastTag + 1> fixed = [] {
      std::array<bool, kLastTag + 1> out{};
      for (int tag : AssessmentOutputTags()) out[static_cast<size_t>(tag)] = true;
      for (const TableTotals& table : AllTableTotals())
        for (const TotalField& f : table.fields) out[static_cast<size_t>(f.field)] = true;
      return out;
    }();
    return fixed;
  }
};
// The WorkedOut kept with the return current on this thread, so returns in one process learn
// separately.
WorkedOut& Learned() { return CurrentReturn().Part<WorkedOut>(); }

// Keeps the whole store (every field, the open worksheet and the tax scale's
// state) and puts it back, so explaining changes nothing the user sees; the
// form shown in the window is not told of the figures worked out meanwhile.
class StoreSnapshot {
 public:
  // Copies every record and the other state before anything runs. The overlay is detached for the
  // recalculation so the form shown in the window is not told of the figures written meanwhile.
  explicit StoreSnapshot(FieldStore& store)
      : store_(store),
        worksheets_(store.Worksheets()),
        scale_(TaxScale()),
        changed_(store.ReturnChanged()),
        overlay_(&store.Overlay()) {
    records_.reserve(kLastTag);
    // Stored in tag order from kFirstTag, so a record's index is its tag minus kFirstTag, as the
    // destructor expects.
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) records_.push_back(*store.Record(tag));
    store.SetOverlay(nullptr);
  }
  // Every record, the worksheets, the scale and the changed flag are restored first; the overlay
  // is reattached last.
  ~StoreSnapshot() {
    for (int tag = kFirstTag; tag <= kLastTag; ++tag)
      *store_.Record(tag) = std::move(records_[static_cast<size_t>(tag - kFirstTag)]);
    store_.Worksheets() = std::move(worksheets_);
    TaxScale() = scale_;
    store_.SetReturnChanged(changed_);
    store_.SetOverlay(overlay_);
  }
  StoreSnapshot(const StoreSnapshot&) = delete;
  StoreSnapshot& operator=(const StoreSnapshot&) = delete;

 private:
  FieldStore& store_;
  std::vector<FieldRecord> records_;
  WorksheetState worksheets_;
  TaxScaleState scale_;
  bool changed_;
  FormOverlay* overlay_;
};

class RecordingScope {
 public:
  // Keeps the recorder installed before it and reinstalls it on exit, so a nested recording hands
  // the thread back to the outer one.
  explicit RecordingScope(explain::Recorder& r) : outer_(explain::gRecorder) { explain::gRecorder = &r; }
  ~RecordingScope() { explain::gRecorder = outer_; }
  RecordingScope(const RecordingScope&) = delete;
  RecordingScope& operator=(const RecordingScope&) = delete;

 private:
  explain::Recorder* outer_;
};

}  // namespace

namespace explain {
// The screen the printed form names for a field on it (ExplainLabels.cpp).
int FormScreen(int tag);
}  // namespace explain

int FieldScreen(int tag) {
  // The form's own screen comes first. For a table, the first of its total fields with a screen
  // gives the answer, and 0 means none.
  if (const int screen = explain::FormScreen(tag)) return screen;
  // A table is not on the form: its totals are, and their screen asks for it.
  if (const TableTotals* table = FindTableTotals(tag))
    for (const TotalField& f : table->fields)
      if (const int screen = explain::FormScreen(f.field)) return screen;
  return 0;
}

std::map<int, Explanation> ExplainAllFields() {
  FieldStore* store = CurrentFieldStore();
  // With no current store there is nothing to recalculate, so the result is empty.
  if (!store) return {};
  explain::Recorder recorder;
  {
    StoreSnapshot keep(*store);
    // The scratch tags hold the open worksheet, if any, until a rule reads another.
    WorksheetState& held = store->Worksheets();
    // The scratch tags are attributed to the open worksheet until RecordRead sees the store report
    // another.
    held.scratchKind = held.kind;
    held.scratchNumber = held.number;
    RecordingScope recording(recorder);
    RecalculateTotals();
    CalculateAssessment();
  }
  auto& known = Learned().tags;
  for (auto& [tag, e] : recorder.made) {
    // Every valid tag written in any recording is marked as worked out.
    if (ValidTag(tag)) known[static_cast<size_t>(tag)] = true;
    // A table's total is known by the screen that holds the table.
    if (e.text == explain::kTableColumnWords) e.text = FieldLabel(tag) + " = " + e.text;
    // A rounded sum says so.
    if (e.rounded && e.text.find("round") == std::string::npos &&
        e.text.find("whole dollars") == std::string::npos)
      e.text += ", in whole dollars";
    // The wording falls back in order: the rule table, then the code phrase for text figures, then
    // the shape of the parts.
    if (e.text.empty()) {
      const char* words = Find(kRuleWords, tag);
      e.text = words ? words : e.isText ? "A code chosen from the figures below" : ShapeWords(e);
    }
  }
  // Noting the store stops IsWorkedOut from relearning while the same store stays current.
  Learned().learnedFrom = store;
  return std::move(recorder.made);
}

// Each call reruns the whole recalculation; a tag never written during it has no explanation.
std::optional<Explanation> ExplainField(int tag) {
  std::map<int, Explanation> all = ExplainAllFields();
  const auto found = all.find(tag);
  if (found == all.end()) return std::nullopt;
  return std::move(found->second);
}

bool IsWorkedOut(int tag) {
  // Invalid tags are never worked out. When the current store differs from the last one learned
  // from, a full recording runs first; it changes nothing the user sees but adds every tag it
  // writes.
  if (!ValidTag(tag)) return false;
  // The first question about a return learns what its recalculation writes.
  if (const FieldStore* store = CurrentFieldStore(); store && store != Learned().learnedFrom)
    ExplainAllFields();
  return Learned().tags[static_cast<size_t>(tag)];
}

}  // namespace qelt
