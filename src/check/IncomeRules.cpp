// Income items 1 to 22, the total of tax withheld and the taxable income.
// Per screen: the size checks of its fields, their other format checks, then
// the screen's own rules.

#include "check/IncomeRules.h"

#include <charconv>

#include "check/FormatChecks.h"
#include "check/MessageReasons.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace notation {

// std::to_chars in general format with 15 significant digits uses the shorter of fixed and
// scientific notation and drops trailing zeros, so 1234.5 gives "1234.5" and 1e20 gives "1e+20".
// The 64-byte buffer holds any such result.
std::string DecimalText(long double x) {
  // -0.0 compares equal to 0.0, so this assignment turns a negative zero into a positive one.
  if (x == 0.0L) x = 0.0L;  // never "-0"
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

}  // namespace notation

using namespace notation;

namespace {

// Copies the trimmed view into a string, so the result outlives the row text it came from.
std::string Trimmed(std::string_view text) { return std::string(TrimText(text)); }

// Sizes and Formats run one kind of check over a whole group in the order given, so a screen that
// calls both reports every size fault before any format fault.
void Sizes(int screen, std::initializer_list<FieldLine> lines) {
  for (const FieldLine& line : lines) CheckFieldSize(screen, line);
}
void Formats(int screen, std::initializer_list<FieldLine> lines) {
  for (const FieldLine& line : lines) CheckFieldFormat(screen, line);
}

// --- item 1 -------------------------------------------------------------------

void SalaryAndWages() {
  // The occupation code is read as it stands: a code that is not a number is
  // reported by its digit check, never silently dropped.
  CheckFieldLines(501, {TextLine(39, 44, "ABP - Ocupation description", 15392),
                        DigitLine(38, 4, "ABO - Occupation code")});
  // Set inside the row loop and read after it by rule 5143, which needs to know whether any row
  // had an ABN or a gross amount.
  bool anyAbn = false;
  bool anyGross = false;
  // Rows of list 404 have 7 columns: 0 ABN, 2 gross, 3 and 4 lump sums, 5 tax withheld; column 1
  // is not read here.
  ForEachListRow(404, 7, [&](const ListRow& row) {
    // Blanks are removed before the length check, so "12 345 678 901" counts as 11 digits and
    // passes.
    const std::string abn = RemoveBlanks(row.Text(0));
    const std::string gross = Trimmed(row.Text(2));
    const std::string lumpA = Trimmed(row.Text(3));
    const std::string lumpB = Trimmed(row.Text(4));
    const std::string tax = Trimmed(row.Text(5));
    anyAbn = anyAbn || !abn.empty();
    anyGross = anyGross || !gross.empty();
    Rule(abn.size() > 11, 5107, 501, "GFA - ABN number");
    // Tax withheld may carry cents up to 99999999.99, while the dollar amounts below stop at
    // 99999999.
    Rule(row.Amount(5) > 99999999.99L, 5107, 501, "AQB - Tax withheld");
    Rule(row.Amount(2) > 99999999.0L, 5107, 501, "AQE - Gross payment");
    Rule(row.Amount(3) > 99999999.0L, 5107, 501, "AED - Lump sum A");
    Rule(row.Amount(4) > 99999999.0L, 5107, 501, "AEF - Lump sum B");
    Rule(BadDollarText(gross), 5121, 501, "AQE - Gross payment");
    Rule(BadDollarText(lumpA), 5121, 501, "AED - Lump sum A");
    Rule(BadDollarText(lumpB), 5121, 501, "AEF - Lump sum B");
    Rule(BadCentsText(tax), 5134, 501, "AQB - Tax withhheld");
    Rule(!abn.empty() && !IsAllDigits(abn), 5141, 501, "GFA - ABN number");
  });

  // An amount in field 394 of at least half a cent, or any text in field 40, requires both the
  // occupation description and the code.
  Rule((raw(394) > 0.005L || filled(40)) && (empty(39) || empty(38)), 5142, 501, "Occupation code");
  Rule(anyFilled({39, 38}) && !anyAbn && !anyGross, 5143, 501);
  Rule(anyFilled({41, 44, 47, 50, 53}) && empty(72), 5149, 501);
  // The thirteen item fields that are filled are summed and compared with the total in field 72.
  long double items = 0.0L;
  for (int t : {41, 44, 47, 50, 53, 55, 57, 59, 63, 64, 66, 70, 385})
    if (filled(t)) items += v(t);
  long double total = filled(72) ? v(72) : 0.0L;
  // A total strictly between 0 and 1, such as 0.40, counts as zero, so it is compared with the
  // items as if it were blank.
  if (total > 0.0L && total < 1.0L) total = 0.0L;
  // The detail shows both sides, for example "Total = 1500   Items = 1450".
  Rule(differ(total, items), 5201, 3401,
       "Total = " + DecimalText(total) + "   Items = " + DecimalText(items));
  // The sum of the net income items has to agree with the taxable income in field 96.
  const long double net = NetIncomeItemsSum();
  Rule(differ(net, v(96)), 5213, 3401, "Calc = " + DecimalText(net) + "  Form = " + text(96));
}

// --- items 2 to 11 ------------------------------------------------------------

void AnnuityRows() {
  // Rows of list 408 have 10 columns: 0 description, 1 gross amount, 2 tax.
  ForEachListRow(408, 10, [](const ListRow& row) {
    const std::string description = Trimmed(row.Text(0));
    const long double amount = row.Amount(1);
    const long double tax = row.Amount(2);
    Rule(row.Text(0).size() > 36, 5107, 1301, "Item 7 - description");
    Rule(tax > 99999999.99L, 5107, 1301, "Item 7 - tax");
    Rule(amount > 99999999.0L, 5107, 1301, "Item 7 - gross");
    Rule(BadTextChars(row.Text(0)), 5109, 1301, "Item 7 - description");
    Rule(BadDollarText(text(71)), 5121, 1301, "Item 7 - gross");
    Rule(BadCentsText(text(70)), 5134, 1301, "Item 7 - tax");
    // Description and amount go together. Amounts under half a cent count as none, so a
    // description with 0.004 raises 5152.
    Rule(!description.empty() && amount <= 0.005L, 5152, 1301);
    Rule(amount > 0.005L && description.empty(), 5153, 1301);
    // Tax equal to the gross amount already fails, for example 300 against 300.
    Rule(tax > 0.005L && tax >= amount, 5154, 1301);
    Rule(pos(109) && oneOf(c1(110), "AC") && amount < 0.005L, 5247, 1301);
  });
}

void ItemsTwoToEleven() {
  CheckFieldLines(601, {CentsLine(55, "Allowances tax withheld"), DollarLine(56, "Allowances gross")});
  // Tax withheld must stay below its gross, for example 300 against a gross of 300 raises 5200;
  // 5194 and 5195 below follow the same pattern.
  Rule(pos(55) && raw(55) >= raw(56), 5200, 601);
  CheckFieldLines(701, {DollarLine(61, "ETP amount")});
  CheckFieldLines(1101, {CentsLine(64, "Item 5 tax"), DollarLine(65, "Item 5 gross")});
  Rule(pos(64) && raw(64) >= raw(65), 5194, 1101);
  CheckFieldLines(1201,
                  {CentsLine(66, "Item 6 tax"), DollarLine(67, "Item 6 gross"),
                   TextLine(68, 1, "Item 6 tax offset code"), TextLine(1311, 1, "Item 6 veteran code")});
  Rule(filled(68) && !oneOf(c1(68), "IJPQS"), 5133, 1201, "Item 6 tax offset code");
  Rule(filled(1311) && !oneOf(c1(1311), "VWX"), 5133, 1201, "Item 6 veteran code");
  Rule(pos(67) && empty(68), 5180, 1201);
  Rule(filled(68) && nmb(67), 5181, 1201);
  Rule(pos(66) && raw(66) >= raw(67), 5195, 1201);
  Rule(oneOf(c1(1311), "WX") && anyEmpty({270, 271, 272}), 6566, 1201);
  Rule(filled(1311) && nmb(67), 6568, 1201);
  AnnuityRows();
  CheckFieldLines(801, {CentsLine(385, "Item 8 tax"), DollarLine(386, "Item 8 gross")});
  // Tax may not exceed half the gross, so a gross of 1000 allows 500 but not 501.
  Rule(pos(385) && raw(385) > 0.5L * raw(386), 6174, 801);
  // Rebuilding here makes rule 6428 read list 600 in its current state. The two other screens that
  // read the list also rebuild it first, so none of them depends on which runs first.
  RebuildPsiSummaryList();
  // The summaries' sources are no reason of the rule that reads the list.
  reasons::StartAfresh();
  Rule(pos(386) && NoLines(600), 6428, 801);
  Rule(pos(385) && nmb(386), 6587, 801);
  CheckFieldLines(3401, {CentsLine(72, "Total tax withheld")});
  CheckFieldLines(901, {DollarLine(126, "Item 9 Gross")});
  CheckFieldLines(1501, {CentsLine(74, "Item 10 tax"), DollarLine(73, "Item 10 gross")});
  Rule(pos(89) && allEmpty({73, 75, 76}), 5212, 1501);
  // Unlike item 8, exactly half already fails here: a gross of 1000 with tax of 500 raises 5244.
  Rule(pos(74) && raw(74) >= 0.5L * raw(73), 5244, 1501);
  CheckFieldLines(1601, {CentsLine(78, "Item 11 - tax"), DollarLine(75, "Item 11 - unfranked"),
                         DollarLine(76, "Item 11 - franked"), DollarLine(77, "Item 11 - imputation")});
  // The imputation amount is limited by the franked amount; for franked 1000 the value before
  // rounding is 1000 × 0.48 + 0.49 = 480.49.
  Rule(pos(77) && v(77) > Round(v(76) * 0.48L + 0.49L), 5144, 1601);
  Rule(pos(76) && raw(77) <= 0.005L, 5145, 1601);
  Rule(pos(78) && raw(78) > 0.5L * raw(75), 5252, 1601);
}

// --- items 12 to 16 -----------------------------------------------------------

void PartnershipsAndTrusts() {
  // Sizes and Formats cover the same sixteen fields, but in a different order and partly with
  // different labels, so a field can be named differently in its size message and its format
  // message. The loss lines come last in the format checks.
  Sizes(2001, {LossLine(146, "Item 12 - Distribution from PP income"),
               LossLine(147, "Item 12 - Distribution from PP Trust"),
               TextLine(985, 1, "Item 12 - Distribution from PP Trust code"),
               DollarLine(148, "Item 12 - PP Landcare expenses"),
               DollarLine(149, "Item 12 - Deduction from PP income distribution"),
               TextLine(1227, 1, "Item 12 - PP - Other deductions relating to distribution type"),
               LossLine(151, "Item 12 - Distribution from non-PP income"),
               LossLine(152, "Item 12 - Distribution from NPP Trust"),
               TextLine(986, 1, "Item 12 - Distribution from NPP Trust code"),
               DollarLine(153, "Item 12 - NPP Landcare expenses"),
               DollarLine(154, "Item 12 - Deduction from non-PP income distribution"),
               TextLine(1229, 1, "Item 12 - NPP - Other deductions relating to distribution type"),
               CentsLine(156, "Item 12 - Share of tax withheld - No ABN quoted"),
               CentsLine(158, "Item 12 - Share of imputation credit-franked dividends"),
               CentsLine(159, "Item 12 - Share of TFN amts ded'd on interest/dividends"),
               CentsLine(160, "Item 12 - Share of credit for tax paid by trustee")});
  Formats(2001,
          {TextLine(985, 1, "Item 12 - Distribution from PP Trust code"),
           DollarLine(148, "Item 12 - PP Landcare expenses"),
           DollarLine(149, "Item 12 - Deduction from PP income distribution"),
           TextLine(1227, 1, "Item 12 - PP - Other deductions relating to distribution type"),
           TextLine(986, 1, "Item 12 - Distribution from NPP Trust code"),
           DollarLine(153, "Item 12 - NPP Landcare expenses"),
           DollarLine(154, "Item 12 - Deduction from non-PP income distribution"),
           TextLine(1229, 1, "Item 12 - NPP - Other deductions relating to distribution type"),
           CentsLine(156, "Item 12 - Share of tax withheld - No ABN quoted"),
           CentsLine(158, "Item 12 - Share of imputation credit-franked dividends"),
           CentsLine(159, "Item 12 - Share of TFN credits"),
           CentsLine(160, "Item 12 - Share of tax paid trustee"),
           LossLine(146, "Item 12 - PP Partnership income"), LossLine(147, "Item 12 - PP Trust income"),
           LossLine(151, "Item 12 - NPP Partnership income"), LossLine(152, "Item 12 - NPP Trust income")});
  // Each trust code must be one of the listed letters; the two deduction codes below allow only D
  // or P.
  Rule(filled(985) && !oneOf(c1(985), "TSIHUDPQMF"), {5133, 15115}, 2001, "12 - PP Trust Code");
  Rule(filled(1227) && !oneOf(c1(1227), "DP"), {5133, 15143}, 2001, "12 - PP other deduction code");
  Rule(filled(986) && !oneOf(c1(986), "TSIHUDPQMF"), {5133, 15115}, 2001, "12 - NPP Trust Code");
  Rule(filled(1229) && !oneOf(c1(1229), "DP"), {5133, 15144}, 2001, "12 - NPP other deduction code");
  Rule(anyPos({154, 153, 158, 159}) && allEmpty({151, 152}), 5146, 2001);
  Rule(pos(156) && allEmpty({146, 147, 151, 152}), 5147, 2001);
  Rule(am(167) && allEmpty({163, 146, 147}), 5370, 2001);
  Rule(anyPos({149, 148}) && allEmpty({146, 147}), 5395, 2001);
  // The sum of six amounts from several screens must not be negative; one large loss can outweigh
  // the others.
  Rule(raw(147) + raw(152) + raw(169) + raw(187) + raw(189) + raw(190) < 0.0L, 5455, 2001);
  Rule(nmb(149) && filled(1227), 6584, 2001);
  Rule(nmb(154) && filled(1229), 6585, 2001);
}

void PersonalServicesIncome() {
  CheckFieldLines(2501,
                  {CentsLine(388, "Item 13 - PSI tax withheld - voluntary agreement"),
                   CentsLine(389, "Item 13 - PSI tax withheld - no ABN quoted"),
                   CentsLine(390, "Item 13 - PSI tax withheld - other"), LossLine(387, "Item 13 - Net PSI")});
  // Each withholding amount is paired with an amount: withholding over half of it raises one
  // message, and that amount being positive with no withholding raises the other.
  Rule(pos(389) && raw(389) > 0.5L * raw(157), 6161, 2501);
  Rule(pos(157) && raw(389) <= 0.005L, 6162, 2501);
  Rule(pos(388) && raw(388) > 0.5L * raw(131), 6168, 2501);
  Rule(pos(131) && raw(388) <= 0.005L, 6169, 2501);
  Rule(pos(390) && raw(390) > 0.5L * raw(261), 6172, 2501);
  Rule(pos(261) && raw(390) <= 0.005L, 6173, 2501);
  RebuildPsiSummaryList();
  Rule(anyPos({388, 389, 390, 131, 157, 261}) && NoLines(600), 6429, 2501);
  Rule(chk(1337) && empty(387), 6588, 2501);
}

void NetBusinessIncome() {
  CheckFieldLines(
      2601,
      {LossLine(163, "14 - Net PP income/loss"), LossLine(164, "14 - Net non-PP income/loss"),
       CentsLine(166, "14 - Tax withheld - voluntary agreement"),
       CentsLine(165, "14 - Tax withheld - no ABN quoted"), CentsLine(168, "14 - Tax withheld - other")});
  // Net PP income in field 163 and the five fields listed go together; fields 164 and its five
  // fields below follow the same pattern.
  Rule(filled(163) && allEmpty({285, 288, 593, 291, 296}), 5167, 2601);
  Rule(anyFilled({285, 288, 593, 291, 296}) && empty(163), 5168, 2601);
  Rule(anyPos({365, 366, 367, 369, 1345, 370, 1346, 371}) && allEmpty({163, 164}), 5228, 2601);
  Rule(anyPos({166, 165, 168}) && allEmpty({163, 164}), 6141, 2601);
  // Each net figure must equal the difference of its two fields, for example 163 = 1236 − 1239.
  Rule(differ(v(163), v(1236) - v(1239)), 6564, 2601);
  Rule(differ(v(164), v(1237) - v(1240)), 6565, 2601);
  Rule(filled(164) && allEmpty({286, 289, 594, 293, 297}), 5171, 2601);
  Rule(anyFilled({286, 289, 594, 293, 297}) && empty(164), 5172, 2601);
  // No-ABN withholding is limited to half the sum of fields 285 and 286.
  Rule(pos(165) && raw(165) > 0.5L * (raw(285) + raw(286)), 6163, 2601);
  Rule(anyPos({285, 286}) && empty(165), 6164, 2601);
  Rule(anyPos({288, 289}) && empty(166), 6312, 2601);
  Rule(pos(166) && raw(166) > 0.5L * (raw(288) + raw(289)), 6313, 2601);
  RebuildPsiSummaryList();
  Rule(anyPos({165, 166, 168}) && NoLines(600), 6394, 2601);
  Rule(anyPos({593, 594}) && empty(168), 6315, 2601);
  Rule(raw(593) + raw(594) <= 0.005L && pos(168), 6316, 2601);
  Rule(pos(168) && raw(168) > 0.5L * (raw(593) + raw(594)), 6317, 2601);
}

// One of the three business loss activities (name, type, code) has type
// `type` and code 8.
bool LossActivity(std::string_view type) {
  // Each of the three activity slots is a pair of fields: a type and a code. Any one slot matching
  // is enough.
  return (str(228) == type && str(229) == "8") || (str(234) == type && str(235) == "8") ||
         (str(240) == type && str(241) == "8");
}

void DeferredLossesAndOther() {
  CheckFieldLines(2701, {DollarLine(383, "Item 15 - Deferred losses from partnership activities"),
                         DollarLine(391, "Item 15 - Deferred losses from sole trader activities"),
                         DollarLine(392, "Item 15 - Total deferred losses")});
  Rule(differ(v(392), v(383) + v(391)), 6151, 2701);
  Rule(LossActivity("P") && empty(383), 6152, 2701);
  Rule(LossActivity("S") && empty(391), 6153, 2701);
  Rule(pos(392) && allEmpty({227, 233, 239}), 6154, 2701);
  // When only the first slot is in use and its code is 8, the total deferred losses must equal
  // field 1339.
  Rule(allEmpty({233, 239}) && str(229) == "8" && differ(v(392), v(1339)), 6159, 2701);
  Rule((str(229) == "8" || str(235) == "8" || str(241) == "8") && nmb(392), 6160, 2701);
  CheckFieldLines(2801, {LossLine(167, "Item 16 amount")});
  // A loss larger than the sum of 163, 146 and 147 fails; for example −500 against a sum of 400.
  Rule(raw(167) < 0.0L && -raw(167) > raw(163) + raw(146) + raw(147), 5369, 2801);
}

// --- items 17 to 22 and the totals ---------------------------------------------

void CapitalGains() {
  CheckFieldLines(2201, {DollarLine(174, "Item 17 - Net capital gain"),
                         DollarLine(169, "Item 17 - current year capital gain"),
                         DollarLine(175, "Item 17 - capital losses carried forward")});
  Rule(unchk(170) && anyPos({174, 169}), 6037, 2201);
  Rule(pos(174) && unchk(170), 6038, 2201);
  Rule((empty(169) || nm(169)) && pos(174), 6006, 2201);
  // The current-year gain must be at least the net gain: 174 = 1000 with 169 = 800 raises 6209.
  Rule(pos(174) && raw(169) < raw(174), 6209, 2201);
}

void ForeignEntities() {
  CheckFieldLines(3001, {DollarLine(180, "Item 18 - Foreign trust and CFC income"),
                         DollarLine(183, "Item 18 - Transferor trust income"),
                         DollarLine(186, "Item 18 - FIF and FLP income")});
  // Each yes/no question must have one of its two boxes checked.
  Rule(allEmpty({178, 179}), 5115, 3001, "Item 18 - Did you have interest in a foreign trust");
  Rule(allEmpty({181, 182}), 5115, 3001, "Item 18 - Have you transferred of property");
  Rule(allEmpty({184, 185}), 5115, 3001, "Item 18 - Did you have an interest in foreign investment");
  // Checking 178, 181 or 184 rules out an amount in 180, 183 or 186, while checking 185 requires
  // 186.
  Rule(chk(178) && filled(180), 5256, 3001);
  Rule(chk(181) && filled(183), 5258, 3001);
  Rule(chk(184) && filled(186), 5450, 3001);
  Rule(chk(185) && empty(186), 5451, 3001);
}

void ForeignSourceIncome() {
  CheckFieldLines(3101, {DollarLine(970, "Item 19 - Assessable foreign source income"),
                         DollarLine(187, "Item 19 - Net foreign employment & pension no upp"),
                         TextLine(188, 1, "Item 19 - Net foreign employment & pension no upp action code"),
                         DollarLine(189, "Item 19 - Net foreign pension with upp"),
                         DollarLine(190, "Item 19 - Other general net foreign source income"),
                         DollarLine(191, "Item 19 - Exempt foreign employment income"),
                         CentsLine(192, "Item 19 - Foreign tax credits")});
  Rule(allEmpty({193, 194}), 5115, 3101, "Item 19 - Asset > 50,000 question");
  Rule(filled(188) && c1(188) != 'P', {5133, 15297}, 3101, "Q19 - Code");
  Rule(filled(188) && nmb(187), 5259, 3101);
  // Foreign tax credits must stay below the sum of the seven income amounts listed.
  Rule(pos(192) && raw(192) >= raw(169) + raw(180) + raw(183) + raw(186) + raw(187) + raw(189) + raw(190),
       5275, 3101);
  // The assessable foreign income in 970 may not be less than the sum of 187, 189 and 190.
  Rule(v(970) < v(187) + v(189) + v(190), 5916, 3101);
}

void RentAndBonuses() {
  CheckFieldLines(1701,
                  {DollarLine(195, "Item 20 - Gross rent"), DollarLine(196, "Item 20 - Interest deductions"),
                   DollarLine(197, "Item 20 - Capital works deductions"),
                   DollarLine(198, "Item 20 - Other rental deductions")});
  Rule(anyPos({196, 197, 198}) && empty(195), 5205, 1701);
  Rule(pos(195) && allEmpty({196, 197, 198}), 5206, 1701);
  Rule((filled(195) || anyPos({196, 197, 198})) && !WorksheetKindHasItems(4), 5207, 1701);
  Rule(WorksheetKindHasItems(4) && empty(195) && nmb(196) && nmb(197) && nmb(198), 5208, 1701);
  CheckFieldLines(1801, {DollarLine(200, "Item 21 - Life assurance bonuses"),
                         TextLine(201, 1, "Item 21 - Life assurance bonuses code")});
  Rule(filled(201) && !oneOf(c1(201), "ACF"), {5133, 15299}, 1801, "Q21 - Code");
  Rule(pos(200) && empty(201), 5182, 1801);
  Rule(filled(201) && nmb(200), 5183, 1801);
  // Code C needs list 540 to exist; ValidateAdditionalInfo checks that same list's characters on
  // screen 1801.
  Rule(str(201) == "C" && !GetFieldLst(540), 5187, 1801);
}

// One list of other income: description and amount, with the texts the
// messages of the list use.
struct OtherIncomeList {
  int tag;
  // Columns per row handed to ForEachListRow; only columns 0 and 1 are read.
  size_t perRow;
  std::string_view lengthPrefix;  // V7 on the description
  std::string_view sizePrefix;    // V7 on the amount
  std::string_view prefix;        // the character and amount format checks
  int completeness;               // message when only one of the two is given
  // Passed as it stands, without the row's text, unlike the prefixes, which are followed by the
  // description or amount.
  std::string_view completenessDetail;
};

void OtherIncomeRows(const OtherIncomeList& list) {
  // The views are turned into strings once, because adding a std::string_view to a std::string
  // with + needs C++26.
  const std::string lengthPrefix(list.lengthPrefix), sizePrefix(list.sizePrefix), prefix(list.prefix);
  ForEachListRow(list.tag, list.perRow, [&](const ListRow& row) {
    const std::string description(row.Text(0));
    const std::string amount = Trimmed(row.Text(1));
    // The length counts the description untrimmed, so leading and trailing spaces count toward the
    // 36.
    Rule(description.size() > 36, 5107, 3301, lengthPrefix + description);
    Rule(row.Amount(1) > 99999999.0L, 5107, 3301, sizePrefix + amount);
    Rule(BadTextChars(description), 5109, 3301, prefix + description);
    Rule(BadDollarText(amount), 5121, 3301, prefix + amount);
    // Fires when exactly one of the two is blank, for example the description "Prize" with no
    // amount. A description of spaces only counts as blank.
    Rule(Trimmed(description).empty() != amount.empty(), list.completeness, 3301, list.completenessDetail);
  });
}

void OtherIncome() {
  CheckFieldLines(3301, {CentsLine(206, "Item 22 - Tax withheld LSPIA"),
                         DollarLine(207, "Item 22 - Taxable professional income")});
  // Both category 1 lists report incompleteness with 5430 and both category 2 lists with 5429. The
  // lump sum lists have 4 columns per row, the others 3.
  OtherIncomeRows({447, 4, "Item 22 - Ccat 1 LSPA - ", "Item 22 - cat 1 - ", "Item 22 - Cat 1 LSPA - ", 5430,
                   "Item 22 - Category 1 - Lump Sum in Arrears"});
  OtherIncomeRows({448, 3, "Item 22 - Cat 1 other - ", "Item 22 - Cat 1 other - ", "Item 22 - Cat 1 other - ",
                   5430, "Item 22 - Category 1 - Other income"});
  OtherIncomeRows({846, 4, "Item 22 - Cat 2 LSPA - ", "Item 22 - Cat 2 LSPA - ", "Item 22 - Cat 2 LSPA - ",
                   5429, "Item 22 - Category 2 - LSPA"});
  OtherIncomeRows({847, 3, "Item 22 - Cat 2 Other - ", "Item 22 - Cat 2 Other - ", "Item 22 - Cat 2 Other - ",
                   5429, "Item 22 - Category 2 - other"});
  CheckFieldLines(3301, {DollarLine(563, "Item 22 - Motor Vehicle Balancing Charge"),
                         DollarLine(543, "Item 22 - Eligible Income"),
                         DollarLine(496, "Item 22 - Profit on sale of assets, except business and rent")});
}

void TaxableIncome() {
  // One line is used for both checks, with the blank check between them, so field 96 reports size,
  // then blankness, then format.
  const FieldLine line = LossLine(96, "Taxable income");
  CheckFieldSize(3401, line);
  Rule(TrimText(text(96)).empty(), 5115, 3401, "Taxable income");
  CheckFieldFormat(3401, line);
}

// --- the payment summaries of personal services and business income ------------

struct PsiGrid {
  int tag;
  size_t perRow;
  // With -1 no column is read, and every row gets the type "A".
  int type;  // column of the payment type; -1: always "A"
  int gross;
  int tax;
  // Written as the first cell of every row taken from this grid.
  const char* nature;
};

// Each row that has any content adds six cells, one after another, to a single flat list: nature,
// ABN, tax, gross, type, payer. The payer is cut to 38 characters, gross to 8, tax to 9 and type
// to 1.
void AppendPsiRows(const PsiGrid& grid, TextList& rows) {
  ForEachListRow(grid.tag, grid.perRow, [&](const ListRow& row) {
    const std::string abn = RemoveBlanks(TrimText(row.Text(0)));
    const std::string payer = Trimmed(row.Text(1)).substr(0, 38);
    const std::string typed =
        grid.type < 0 ? "" : Trimmed(row.Text(static_cast<size_t>(grid.type))).substr(0, 1);
    const std::string gross = Trimmed(row.Text(static_cast<size_t>(grid.gross))).substr(0, 8);
    const std::string tax = Trimmed(row.Text(static_cast<size_t>(grid.tax))).substr(0, 9);
    // A row is left out only when all five values are blank, so a row holding just a payer name is
    // still listed.
    if (abn.empty() && tax.empty() && gross.empty() && typed.empty() && payer.empty()) return;
    rows.insert(rows.end(), {grid.nature, abn, tax, gross, grid.type < 0 ? "A" : typed, payer});
  });
}

}  // namespace

// List 600 is built from up to three grids in a fixed order. Rows from 102 are included only when
// field 386 is above zero. Rows from 466 are included when field 387 is non-zero, which takes in a
// loss. Rows from 592 are always read.
void RebuildPsiSummaryList() {
  TextList rows;
  if (raw(386) > 0.0L) AppendPsiRows({102, 4, -1, 2, 3, "P"}, rows);
  if (raw(387) != 0.0L) AppendPsiRows({466, 5, 2, 3, 4, "P"}, rows);
  AppendPsiRows({592, 7, 2, 5, 6, "B"}, rows);
  const TextList* current = GetFieldLst(600);
  // An unchanged list is not written back, so checking a return with the same data leaves field
  // 600 as it was.
  if (current && *current == rows) return;
  // A list that would hold nothing is left out, so that a return without
  // such income does not change just by being checked.
  if (rows.empty())
    ClearField(600);
  else
    SetFieldLst(600, std::move(rows));
}

// Screens are checked in item order; RebuildPsiSummaryList runs inside three of these steps, each
// time before a rule reads list 600.
void ValidateIncome() {
  SalaryAndWages();
  ItemsTwoToEleven();
  PartnershipsAndTrusts();
  PersonalServicesIncome();
  NetBusinessIncome();
  DeferredLossesAndOther();
  CapitalGains();
  ForeignEntities();
  ForeignSourceIncome();
  RentAndBonuses();
  OtherIncome();
  TaxableIncome();
}

}  // namespace qelt
