// The work-related expense schedule behind D1 to D5 (car worksheets and the
// rows of D2 to D5), and the interest and dividend deduction schedule.

#include <algorithm>
#include <string>

#include "check/FormatChecks.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "store/Amounts.h"
#include "store/FieldTags.h"
#include "store/Text.h"

namespace qelt {

using namespace notation;

namespace {

// Checks the work-related expense schedule behind D1 to D5 and the Schedule BJ worksheets, then
// compares each claimed deduction with the total its schedule supports. ValidateWorkExpenses does
// nothing unless the schedule question is answered. For each item it first clears or checks the
// memo, then visits the car worksheets or the item's rows, and finally compares the claimed amount
// with the running total. Row cells are located through each item's RowLayout and read into an
// ExpenseRow. CommonRowRules checks every row, and the item's own row function decides whether
// that row's amount counts. Worksheet rules add to a total passed by reference across
// ForEachWorksheet visits.
constexpr std::string_view kEvidenceLetters = "ACDGILORSTU";
// The written-evidence letters are a subset of the evidence letters.
constexpr std::string_view kWrittenEvidence = "ADGIOS";

// True when any one of the letters occurs; an empty letter set never matches.
bool Contains(std::string_view text, std::string_view letters) {
  return text.find_first_of(letters) != std::string_view::npos;
}

// A memo that holds nothing but control characters carries no information
// and is dropped; the lines of any other memo must be plain text.
void MemoRules(int tag, int screen, std::string_view label) {
  // A field with no list has nothing to check.
  const TextList* lines = GetFieldLst(tag);
  if (!lines) return;
  // An empty line counts as having no text, and so does an empty list, so such a memo is cleared
  // as well.
  const bool noText = std::all_of(lines->begin(), lines->end(), [](const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
  });
  if (noText) {
    // Clearing happens before the rows are checked. RowIncomplete reads the memo field, so a
    // cleared memo then marks every row of that item incomplete.
    ClearField(tag);
    return;
  }
  // Each bad line raises its own message under the same label.
  for (const std::string& line : *lines) Rule(BadTextChars(line), 5109, screen, label);
}

// --- D1: car worksheets ---------------------------------------------------------

std::string CarDetail(std::string_view code, int shown) {
  // Produces details of the form "D1 - WRE - CEZ - " followed by the given field's text.
  return "D1 - WRE - " + std::string(code) + " - " + text(shown);
}

// The rate depends on the engine letter; any other letter gives 0, and the engine capacity rule
// reports that letter separately.
long double CarRate(char engine) {
  switch (engine) {
    case 'A':
      return 0.493L;
    case 'B':
      return 0.59L;
    case 'C':
      return 0.6L;
    default:
      return 0.0L;
  }
}

void CarWorksheetRules(long double& total) {
  // Called at the start of every worksheet visit, before any rule reads its fields.
  WipeDefaultWorksheetName();
  // The claim code and the evidence letters are read by each rule that uses
  // them, so that each message names them and none other does.
  const auto method = [] { return c1(741); };
  const auto evidence = [] { return text(733); };
  // Reports field t when it is longer than width characters, naming the code and the text of the
  // shown field.
  const auto tooLong = [](int t, int width, std::string_view code, int shown) {
    Rule(FieldTooLong(t, width), 5107, 3601, CarDetail(code, shown));
  };
  tooLong(710, 20, "CEZ", 710);
  tooLong(742, 1, "DAI", 742);
  tooLong(741, 1, "CFB", 735);
  tooLong(717, 3, "DTG", 717);
  tooLong(720, 3, "CNS", 720);
  tooLong(721, 4, "CNT", 721);
  tooLong(711, 6, "CNU", 711);
  tooLong(733, 4, "CFC", 733);
  tooLong(734, 240, "CVN", 734);
  tooLong(740, 5, "CFA", 740);
  Rule(BadTextChars(str(710)), 5109, 3601, CarDetail("CEZ", 710));
  Rule(BadTextChars(str(742)), 5109, 3601, CarDetail("DAI", 742));
  Rule(BadTextChars(str(741)), 5109, 3601, CarDetail("CFB", 741));
  Rule(BadTextChars(str(733)), 5109, 3601, CarDetail("CFC", 733));
  Rule(BadTextChars(str(734)), 5109, 3601, CarDetail("CVN", 734));
  Rule(BadDollarText(text(711)), 5121, 3601, CarDetail("CNU", 711));
  Rule(BadDollarText(text(740)), 5121, 3601, CarDetail("CFA", 740));
  Rule(filled(717) && !IsAllDigits(text(717)), 5141, 3601, CarDetail("DTG", 717));
  Rule(filled(720) && !IsAllDigits(text(720)), 5141, 3601, CarDetail("CNS", 720));
  Rule(filled(721) && !IsAllDigits(text(721)), 5141, 3601, CarDetail("CNT", 721));

  Rule(!oneOf(c1(742), "ABC"), {5133, 15128}, 3601, "D1 - Engine Capacity - " + text(742));
  Rule(!oneOf(method(), "BOST"), {5133, 15129}, 3601, "D1 - Claim Code - " + text(741));
  // When a D1 amount is claimed, the memo and fields 710, 740 and 741 must all be present.
  Rule(pos(81) && (empty(1010) || empty(710) || empty(740) || empty(741)), 5318, 3601, "D1 - WRE");
  Rule(method() == 'S' && raw(721) > 5000.0L, 5335, 3601, "D1 - WRE");
  if (method() == 'S') {
    // The worked amount is field 721's count times the engine rate, rounded: 1000 at rate B gives
    // 590. Both sides go through DecimalText, so the rule fires when their formatted figures
    // differ.
    const long double worked = Round(static_cast<long double>(count(721)) * CarRate(c1(742)));
    Rule(DecimalText(worked) != DecimalText(v(740)), 5336, 3601,
         "Edit: " + DecimalText(worked) + "  Actual: " + DecimalText(v(740)));
  }
  Rule(filled(717) && empty(720), 5338, 3601, "D1 - WRE");
  Rule(filled(720) && empty(717), 5339, 3601, "D1 - WRE");
  Rule(raw(711) > 55134.0L, 5341, 3601, "D1 - WRE");
  // Method T caps field 740 at 12% of field 711, rounded: 711 = 20000 gives a cap of 2400.
  Rule(method() == 'T' && raw(740) > Round(v(711) * 0.12L), 5342, 3601, "D1 - WRE");
  // Methods B, O and T allow every evidence letter except S; each bad letter raises its own
  // message, so "SS" raises two.
  for (char letter : evidence())
    Rule(oneOf(method(), "BOT") && !oneOf(letter, "ACDGILORTU"), 5362, 3601, "D1 - WRE");
  for (char letter : evidence()) Rule(!oneOf(letter, kEvidenceLetters), 5363, 3601, "D1 - WRE");
  // Evidence letters O or T need narrative text in field 734.
  for (char letter : evidence()) Rule(empty(734) && oneOf(letter, "OT"), 5385, 3601, "D1 - WRE");
  Rule(method() == 'B' && empty(717), 6150, 3601, "D1 - WRE");
  // Each worksheet adds its 740 amount to the total that ValidateWorkExpenses compares with D1.
  total += v(740);
}

// --- D2 to D5: rows of claims ------------------------------------------------------

// Where a row's cells are in each item's list.
struct RowLayout {
  // perRow is the number of cells per row; category is the cell where the fixed run of cells
  // begins.
  size_t perRow;
  size_t category;  // then other category, [business percentage,] evidence, narrative, amount
  // Whether a business percentage cell sits between the other category and the evidence cells.
  bool percentage;
};

struct ExpenseItem {
  std::string_view name;    // "D2"
  std::string_view detail;  // "D2 - WRE": the detail of the item's own rules
  int screen;
  int amountTag;
  int memoTag;
  int listTag;
  RowLayout layout;
  // The second number raised with 5133 when a row's category is not in categories.
  int categoryOverride;
  std::string_view categories;
  int presence, narrative, evidenceCode;  // V182x, the narrative rule, V232x
};

struct ExpenseRow {
  std::string category, other, evidence, narrative, amountText;
  long double amount;
  long double percentage;
};

// Reads the cells in order from the category index and skips the percentage cell when the layout
// has none. For D5, layout {9, 1, true} gives category 1, other 2, percentage 3, evidence 4,
// narrative 5 and amount 6; for D2, {6, 1, false} puts the amount in cell 5.
ExpenseRow ReadRow(const ListRow& row, const RowLayout& layout) {
  size_t c = layout.category;
  ExpenseRow r;
  r.category = row.Text(c++);
  r.other = row.Text(c++);
  // Without that cell, the percentage is 0.
  r.percentage = layout.percentage ? row.Amount(c++) : 0.0L;
  r.evidence = row.Text(c++);
  r.narrative = row.Text(c++);
  // The amount is kept both as text, for format checks and messages, and as a number, for totals.
  r.amountText = row.Text(c);
  r.amount = row.Amount(c);
  return r;
}

// The checks every item gives its rows: sizes, characters, the category,
// whether the row is complete, the narrative and the evidence code letters.
void CommonRowRules(const ExpenseItem& item, const ExpenseRow& r, std::string_view sectionDetail) {
  const std::string label = std::string(item.name) + " - WRE - ";
  const int s = item.screen;
  Rule(r.category.size() > 1, 5107, s, label + "Category - " + r.category);
  Rule(r.other.size() > 40, 5107, s, label + "Other Category - " + r.other);
  Rule(r.evidence.size() > 4, 5107, s, label + "Evidence - " + r.evidence);
  Rule(r.narrative.size() > 240, 5107, s, label + "Other Evidence - " + r.narrative);
  Rule(r.amount > 99999.0L, 5107, s, label + "Amount - " + r.amountText);
  Rule(BadTextChars(r.category), 5109, s, label + "Category - " + r.category);
  Rule(BadTextChars(r.other), 5109, s, label + "Other Category - " + r.other);
  Rule(BadTextChars(r.evidence), 5109, s, label + "Evidence - " + r.evidence);
  Rule(BadTextChars(r.narrative), 5109, s, label + "Other Evidence - " + r.narrative);
  Rule(BadDollarText(r.amountText), 5121, s, label + "Amount - " + r.amountText);
  // A category must be exactly one character from the item's set; an empty category fails as well.
  Rule(r.category.size() != 1 || !oneOf(r.category[0], item.categories), {5133, item.categoryOverride}, s,
       sectionDetail);
}

void NarrativeRule(const ExpenseItem& item, const ExpenseRow& r, std::string_view detail) {
  // Evidence letters O or T need narrative text.
  Rule(r.narrative.empty() && Contains(r.evidence, "OT"), item.narrative, item.screen, detail);
}

void EvidenceCodeRule(const ExpenseItem& item, const ExpenseRow& r) {
  const std::string detail = std::string(item.name) + " - WRE - Evidence Code";
  for (char letter : r.evidence)
    Rule(!oneOf(letter, kEvidenceLetters), item.evidenceCode, item.screen, detail);
  // A letter whose first occurrence is earlier is a repeat: "AOA" fires at index 2, and "AAA"
  // fires twice.
  for (size_t i = 0; i < r.evidence.size(); ++i)
    Rule(r.evidence.find(r.evidence[i]) < i, item.evidenceCode, item.screen, detail);
}

std::string CategoryEvidence(const ExpenseItem& item, const ExpenseRow& r) {
  return std::string(item.name) + " - WRE - Category = " + r.category + "   Evidence = " + r.evidence;
}

// Categories that are empty or longer than one character never match.
bool Is(const std::string& category, std::string_view set) {
  return category.size() == 1 && oneOf(category[0], set);
}

// Fields in order: name, detail, screen, amount tag, memo tag, list tag, layout, override number,
// categories, then the presence, narrative and evidence-code messages.
constexpr ExpenseItem kTravel{"D2",          "D2 - WRE", 3701,      83,   1011, 449,
                              {6, 1, false}, 15130,      "AVDTOLP", 5319, 5325, 5364};
constexpr ExpenseItem kClothing{"D3",          "D3 - WRE", 3801,      84,   1012, 450,
                                {6, 1, false}, 15131,      "DLSCNPO", 5320, 5333, 5365};
// D4 rows start their category at cell 2; cells 0 and 1 are read by SelfEducationRow.
constexpr ExpenseItem kSelfEducation{
    "D4",          "D4 - WRE", 3901,    86,   1013, fields::kSelfEducationExpenseRows,
    {7, 2, false}, 15132,      "FBTCO", 5321, 5357, 5366};
// D5 is the only item whose rows carry a business percentage cell.
constexpr ExpenseItem kOtherWork{"D5",  "D5 - WRE",          4001, 88,   1014, 452, {9, 1, true},
                                 15133, "FUMSBHJTCIDONAEGP", 5322, 5358, 5367};

// Visits the item's rows: the checks every item shares, then the item's own,
// which answer whether the row's amount counts towards the item.
using ItemRowRules = bool (*)(const ExpenseItem& d, const ExpenseRow& r, const ListRow& row);

// Sums the amounts of rows whose item rules return true; CommonRowRules runs on every row first.
long double ItemRows(const ExpenseItem& d, ItemRowRules itemRules) {
  long double total = 0.0L;
  ForEachListRow(d.listTag, d.layout.perRow, [&](const ListRow& row) {
    const ExpenseRow r = ReadRow(row, d.layout);
    CommonRowRules(d, r, d.detail);
    if (itemRules(d, r, row)) total += r.amount;
  });
  return total;
}

bool RowIncomplete(const ExpenseItem& d, const ExpenseRow& r) {
  // The memo belongs to the item, not the row, so an empty memo marks every row incomplete.
  return empty(d.memoTag) || r.category.empty() || r.evidence.empty() || r.amount == 0.0L;
}

bool TravelRow(const ExpenseItem& d, const ExpenseRow& r, const ListRow&) {
  Rule(pos(d.amountTag) && RowIncomplete(d, r), d.presence, d.screen, d.detail);
  NarrativeRule(d, r, d.detail);
  Rule(r.category == "A" && nmb(56), 5355, d.screen, d.detail);
  Rule(Is(r.category, "DT") && nmb(56) && Contains(r.evidence, "A"), 5356, d.screen, d.detail);
  EvidenceCodeRule(d, r);
  Rule(Is(r.category, "OV") && !Contains(r.evidence, kWrittenEvidence), 5368, d.screen,
       CategoryEvidence(d, r));
  Rule(Is(r.category, "DTA") && r.evidence.empty(), 5373, d.screen, d.detail);
  // Every travel row counts towards D2.
  return true;
}

bool ClothingRow(const ExpenseItem& d, const ExpenseRow& r, const ListRow&) {
  Rule(pos(d.amountTag) && RowIncomplete(d, r), d.presence, d.screen, d.detail);
  NarrativeRule(d, r, d.detail);
  EvidenceCodeRule(d, r);
  Rule(r.category == "L" && r.evidence.empty(), 5378, d.screen, d.detail);
  Rule(Is(r.category, "CDNOPS") && !Contains(r.evidence, kWrittenEvidence), 5381, d.screen,
       CategoryEvidence(d, r));
  return true;
}

bool SelfEducationRow(const ExpenseItem& d, const ExpenseRow& r, const ListRow& row) {
  // Cells 0 and 1 are checked after trimming; either one empty makes the row incomplete.
  const bool courseMissing = TrimText(row.Text(0)).empty() || TrimText(row.Text(1)).empty();
  Rule(pos(86) && (empty(1013) || courseMissing || r.category.empty() || r.amount == 0.0L || empty(86)),
       d.presence, d.screen, d.detail);
  NarrativeRule(d, r, d.detail);
  EvidenceCodeRule(d, r);
  Rule(r.amount > 0.0L && r.evidence.empty(), 5359, d.screen, d.detail);
  // Category E rows still get their checks, but their amount stays out of the D4 total.
  return r.category != "E";
}

bool OtherWorkRow(const ExpenseItem& d, const ExpenseRow& r, const ListRow&) {
  Rule(pos(d.amountTag) && RowIncomplete(d, r), d.presence, d.screen, d.detail);
  NarrativeRule(d, r, d.detail);
  Rule(r.category == "M" && nmb(56), 5361, d.screen, d.detail);
  EvidenceCodeRule(d, r);
  Rule(Is(r.category, "ABCDEGHIJNOPST") && !Contains(r.evidence, kWrittenEvidence), 5384, d.screen,
       CategoryEvidence(d, r));
  // Category C rows need a nonzero business percentage.
  Rule(r.category == "C" && r.percentage == 0.0L, 6371, d.screen, d.detail);
  return true;
}

void SelfEducationReductionRules() {
  const int s = kSelfEducation.screen;
  const int reduction = fields::kSelfEducationReduction;
  // A reduction over 250 raises 5383; one over 999 also raises 5107.
  Rule(raw(reduction) > 250.0L, 5383, s, "D4 - WRE - s82A reduction amount");
  Rule(raw(reduction) > 999.0L, 5107, s, "D4 - WRE - s82A reduction amount");
  Rule(raw(86) > 99999.0L, 5107, s, "D4 - WRE - Net deduction claimed");
  Rule(BadDollarText(text(reduction)), 5121, s, "D4 - WRE - s82A reduction amount");
  Rule(BadDollarText(text(86)), 5121, s, "D4 - WRE - Net deduction claimed");
}

// --- Schedule BJ ----------------------------------------------------------------------

constexpr std::string_view kBj = "Schedule BJ - ";

std::string Bj(std::string_view label, int t) { return std::string(kBj) + std::string(label) + text(t); }

// The name is trimmed and upper-cased before the test runs.
bool NonIndividualName(int t, bool (*test)(std::string_view)) { return test(UpperAscii(TrimText(str(t)))); }

void ScheduleBjWorksheetRules(long double& total) {
  WipeDefaultWorksheetName();
  Rule(FieldTooLong(710, 76), 5107, 4401, Bj("Description - ", 710));
  Rule(FieldTooLong(711, 76), 5107, 4401, Bj("Name of product/investment - ", 711));
  Rule(FieldTooLong(712, 38), 5107, 4401, Bj("Non-individual name 1  - ", 712));
  Rule(FieldTooLong(713, 38), 5107, 4401, Bj("Non-individual name 2 - ", 713));
  Rule(FieldTooLong(714, 30), 5107, 4401, Bj("Family name - ", 714));
  Rule(FieldTooLong(715, 15), 5107, 4401, Bj("First name - ", 715));
  Rule(FieldTooLong(716, 30), 5107, 4401, Bj("Other given names - ", 716));
  Rule(FieldTooLong(717, 2), 5107, 4401, Bj("Investment code - ", 717));
  Rule(FieldTooLong(718, 1), 5107, 4401, Bj("Payment in advance - ", 718));
  Rule(raw(719) > 99999999.0L, 5107, 4401, Bj("Amount - ", 719));
  Rule(BadTextChars(str(710)), 5109, 4401, Bj("Description - ", 710));
  Rule(BadTextChars(str(711)), 5109, 4401, Bj("Name of product/investment - ", 711));
  Rule(BadTextChars(str(712)), 5109, 4401, Bj("Non-individual name 1  - ", 712));
  Rule(BadTextChars(str(713)), 5109, 4401, Bj("Non-individual name 2 - ", 713));
  Rule(BadTextChars(str(717)), 5109, 4401, Bj("Investment code - ", 717));
  Rule(BadNameChars(str(714)), 5114, 4401, Bj("Family name - ", 714));
  Rule(BadNameChars(str(715)), 5114, 4401, Bj("First name - ", 715));
  Rule(BadNameChars(str(716)), 5114, 4401, Bj("Other given names - ", 716));
  Rule(empty(710), 5115, 4401, "Schedule BJ - Description");
  Rule(empty(711), 5115, 4401, "Schedule BJ - Name of product/investment");
  Rule(empty(717), 5115, 4401, "Schedule BJ - Investment code");
  Rule(empty(718), 5115, 4401, "Schedule BJ - Payment in advance");
  Rule(nmb(719), 5115, 4401, "Schedule BJ - Value must be greater than zero");
  Rule(BadDollarText(text(719)), 5121, 4401, Bj("Amount - ", 719));
  const std::string code = UpperAscii(TrimText(str(717)));
  // The code is compared after trimming and upper-casing, so " bl" passes as BL.
  Rule(!oneOf(code, {"BL", "BO", "CN", "CP", "IR", "MA", "MF", "MI", "MS", "MO", "RP", "SL", "SC", "SM", "SO",
                     "SS", "WA", "OT"}),
       {5133, 15120}, 4401, "Schedule BJ - Investment Type - " + code);
  // Payment in advance must be a space, N or Y.
  Rule(!oneOf(c1(718), " NY"), 5140, 4401, "Schedule BJ - Payment in advance");
  for (const auto& [t, label] :
       {std::pair{714, "Family name"}, {715, "First name"}, {716, "Other given names"}}) {
    // Each personal name field gets the same five pattern checks, with a detail naming that field.
    const std::string name = str(t), detail = std::string(kBj) + label;
    Rule(HasExecRepTrusteeFor(name), 5261, 4401, detail);
    Rule(IsDigitsAndSpaces(name), 5267, 4401, detail);
    Rule(HasRepeatedPunctuation(name), 5268, 4401, detail);
    Rule(HasTitleWord(name), 5270, 4401, detail);
    Rule(HasNameSuffix(name), 5271, 4401, detail);
  }
  for (int t : {712, 713}) {
    const std::string upper = UpperAscii(TrimText(str(t)));
    // Fires for a non-individual name that starts with T/A and also ends as a partnership.
    Rule(upper.starts_with("T/A") && EndsWithPartnership(upper), 5262, 4401);
  }
  Rule(NonIndividualName(712, HasTrusteeExecWords) || NonIndividualName(713, HasTrusteeExecWords), 5263, 4401,
       "Schedule BJ - Non-individual name");
  Rule(NonIndividualName(712, EndsWithTradingAs) || NonIndividualName(713, EndsWithTradingAs), 5264, 4401,
       "Schedule BJ - Non-individual name");
  // Searched untrimmed, anywhere in either non-individual name.
  Rule(UpperAscii(str(712)).find("P/L") != std::string::npos ||
           UpperAscii(str(713)).find("P/L") != std::string::npos,
       5265, 4401, "Schedule BJ - Non-individual name");
  Rule(HasSpaceHyphenSpace(str(712)) || HasSpaceHyphenSpace(str(713)) || HasSpaceHyphenSpace(str(714)) ||
           HasSpaceHyphenSpace(str(715)) || HasSpaceHyphenSpace(str(716)),
       5269, 4401, "Schedule BJ - Payee names");
  // Exactly one kind of payee must be given: non-individual name 1 or a family name, not neither
  // and not both.
  Rule(empty(712) && empty(714), 5442, 4401);
  Rule(filled(712) && filled(714), 5443, 4401);
  Rule((filled(715) || filled(716)) && empty(714), 5444, 4401);
  // Other given names need a first name.
  Rule(empty(715) && filled(716), 5445, 4401);
  // Non-individual name 2 needs name 1.
  Rule(empty(712) && filled(713), 5446, 4401);
  // Each worksheet adds its 719 amount to the BJ total.
  total += v(719);
}

}  // namespace

void ValidateWorkExpenses() {
  // Nothing runs, memo clearing included, unless the schedule question is checked.
  if (!chk(fields::kWorkExpenseScheduleAnswered)) return;

  MemoRules(1010, 3601, "D1 - WRE - Memo");
  long double cars = 0.0L;
  ForEachWorksheet(7, [&](int) { CarWorksheetRules(cars); });
  // The D1 claim must agree with the sum of the 740 amounts across all car worksheets.
  Rule(differ(v(81), cars), 5304, 3601, "D1 - WRE");

  MemoRules(1011, 3701, "D2 - WRE - Memo");
  // ItemRows runs every row's rules inside this comparison, so the row messages are raised before
  // 5305.
  Rule(differ(v(83), ItemRows(kTravel, TravelRow)), 5305, 3701, "D2 - WRE");
  MemoRules(1012, 3801, "D3 - WRE - Memo");
  Rule(differ(v(84), ItemRows(kClothing, ClothingRow)), 5306, 3801, "D3 - WRE");
  MemoRules(1013, 3901, "D4 - WRE - Memo");
  const long double selfEducation = ItemRows(kSelfEducation, SelfEducationRow);
  // The reduction rules run after the rows and before the net comparison.
  SelfEducationReductionRules();
  // D4 must equal the counted row total less the reduction: rows summing to 1200 with a reduction
  // of 250 give 950.
  Rule(differ(v(86), selfEducation - v(fields::kSelfEducationReduction)), 5382, 3901, "D4 - WRE");
  MemoRules(1014, 4001, "D5 - WRE - Memo");
  Rule(differ(v(88), ItemRows(kOtherWork, OtherWorkRow)), 5308, 4001, "D5 - WRE");
}

void ValidateScheduleBJ() {
  long double total = 0.0L;
  // Each BJ worksheet adds its amount to total before the comparison with D8.
  ForEachWorksheet(8, [&](int) { ScheduleBjWorksheetRules(total); });
  // Field 89 is item D8; the schedule must account for a large claim.
  Rule(v(89) > 4999.0L && differ(v(89), total), 5229, 4401,
       "D8 = " + text(89) + "  BJ = " + DecimalText(total));
}

}  // namespace qelt
