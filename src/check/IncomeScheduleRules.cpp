// The schedules behind the income items: missing payment summaries,
// termination payments, personal services payment summaries, the capital
// gains schedule and the rental properties. Each worksheet is loaded into the
// scratch tags in turn and checked there.

#include <map>
#include <utility>

#include "check/FormatChecks.h"
#include "check/IncomeRules.h"
#include "check/MessageReasons.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace notation;

namespace {

// The largest value a twelve-digit amount can hold; the capital gains size rules compare against
// it.
constexpr long double kTwelveNines = 999999999999.0L;

// --- missing payment summaries ---------------------------------------------------

struct Labelled {
  // Pairs a scratch tag with the label appended to the message detail in the loops below.
  int tag;
  std::string_view label;
};

// Checks each field of a missing payment summary against its width from the table. The detail is
// the prefix p followed by the field's label, for example "Missing PAYG Schedule - Payer ABN". The
// third argument to FieldTooLong is true only for tag 712.
void MissingSummarySizes(const std::string& p) {
  struct Width {
    int tag;
    int width;
    std::string_view label;
  };
  static constexpr Width kWidths[] = {
      {710, 250, "Details regarding non-receipt or loss"},
      {711, 38, "Name taxpayer employed under"},
      {712, 11, "Payer ABN"},
      {713, 38, "Business Address 1"},
      {714, 38, "Business Address 2"},
      {715, 27, "Business Suburb"},
      {716, 3, "Business State"},
      {717, 4, "Business Postcode"},
      {718, 4, "Area Code"},
      {719, 15, "Phone Number"},
      {720, 44, "Nature"},
      {721, 38, "Location Address 1"},
      {722, 38, "Location Address 2"},
      {723, 27, "Location Suburb"},
      {724, 3, "Location State"},
      {725, 4, "Location Postcode"},
      {726, 44, "Capacity"},
      {727, 15, "Payroll No"},
      {728, 38, "Person paying"},
      {729, 10, "Date From"},
      {730, 10, "Date To"},
      {731, 8, "Gross Weekly Earnings"},
      {732, 8, "Total gross earnings"},
      {733, 8, "Weekly value of any allowances"},
      {734, 8, "Total value of allowances"},
      {735, 8, "Lump Sums (no ETP)"},
      {736, 11, "Weekly tax instalments"},
      {737, 8, "ETP's"},
      {738, 11, "Tax on ETP's"},
      {739, 11, "Total tax withheld"},
  };
  for (const Width& w : kWidths)
    Rule(FieldTooLong(w.tag, w.width, w.tag == 712), 5107, 501, [&] { return p + std::string(w.label); });
}

// A payment summary of item 1 that the missing one stands for: same payer's
// ABN, same tax to the cent, same gross.
bool MatchingPaymentSummary() {
  bool found = false;
  // Blanks are stripped from both sides, so an ABN typed in groups compares equal to the same
  // digits typed solid.
  const std::string abn = RemoveBlanks(str(712));
  // Scans every row of list 404 (seven columns): column 0 is the ABN, 5 the tax and 2 the gross.
  // Once a row matches, the || skips the tests of later rows, though the loop still visits them.
  ForEachListRow(404, 7, [&](const ListRow& row) {
    found = found || (RemoveBlanks(row.Text(0)) == abn && !differ(row.Amount(5), v(739)) &&
                      !differ(row.Amount(2), v(732)));
  });
  return found;
}

// Runs the format and cross-field rules for one missing payment summary worksheet already loaded
// into the scratch tags. Each message's detail names the field after the prefix p.
void MissingSummary() {
  WipeDefaultWorksheetName();
  const std::string p = "Missing PAYG Schedule - ";
  auto d = [&](std::string_view label) { return p + std::string(label); };
  MissingSummarySizes(p);
  for (Labelled f : {Labelled{710, "Details regarding non-receipt or loss"},
                     {720, "Nature"},
                     {726, "Capacity"},
                     {727, "Payroll No"},
                     {728, "Person paying"}})
    Rule(BadTextChars(text(f.tag)), 5109, 501, [&] { return d(f.label); });
  // One message covers both dates; an invalid date in either raises it.
  Rule(DateTextInvalid(text(729)) || DateTextInvalid(text(730)), 5111, 501, d("Date from/To"));
  Rule(empty(711), 5115, 501, d("Name taxpayer employed under"));
  for (Labelled f : {Labelled{731, "Gross Weekly Earnings"},
                     {732, "Total gross earnings"},
                     {733, "Weekly value of any allowances"},
                     {734, "Total value of allowances"},
                     {735, "Lump Sums (no ETP)"},
                     {737, "ETP's"}})
    Rule(BadDollarText(text(f.tag)), 5121, 501, [&] { return d(f.label); });
  // A date range needs both ends, and each missing end has its own message number.
  Rule(filled(730) && empty(729), 5131, 501);
  Rule(filled(729) && empty(730), 5132, 501);
  // Both state fields share the pair {5133, 15247} and both postcode fields share {5133, 15248};
  // the detail tells which address is meant.
  Rule(BadStateField(716), {5133, 15247}, 501, d("Business State"));
  Rule(BadStateField(724), {5133, 15247}, 501, d("Location State"));
  Rule(BadPostcodeField(717), {5133, 15248}, 501, d("Business Postcode"));
  Rule(BadPostcodeField(725), {5133, 15248}, 501, d("Location Postcode"));
  for (Labelled f :
       {Labelled{736, "Weekly tax instalments"}, {738, "Tax on ETP's"}, {739, "Total tax withheld"}})
    Rule(BadCentsText(text(f.tag)), 5134, 501, [&] { return d(f.label); });
  Rule(BadFreeTextChars(str(711)), 5139, 501, d("Name taxpayer employed under"));
  // An ABN is typed in groups of digits; the blanks are no part of it.
  Rule(NonDigitText(712), 5141, 501, d("Payer ABN"));
  // These fields must be digits only when filled; an empty field passes.
  for (Labelled f : {Labelled{717, "Business Postcode"},
                     {718, "Area Code"},
                     {719, "Phone Number"},
                     {725, "Location Postcode"}})
    Rule(filled(f.tag) && !IsAllDigits(text(f.tag)), 5141, 501, [&] { return d(f.label); });
  for (Labelled f : {Labelled{713, "Business Address 1"},
                     {714, "Business Address 2"},
                     {715, "Business Suburb"},
                     {716, "Business State"},
                     {721, "Location Address 1"},
                     {722, "Location Address 2"},
                     {723, "Location Suburb"},
                     {724, "Location State"}})
    Rule(BadAddressChars(text(f.tag)), 5186, 501, [&] { return d(f.label); });
  Rule(IsDigitsAndSpaces(str(715)), 5267, 501, d("Business Suburb"));
  Rule(IsDigitsAndSpaces(str(723)), 5267, 501, d("Location Suburb"));
  Rule(HasSpaceHyphenSpace(str(711)), 5269, 501, d("Name taxpayer employed under"));
  Rule(HasSpaceHyphenSpace(str(728)), 5269, 501, d("Person paying"));

  // The scan of item 1's list runs only when all four nmb tests hold, since && stops at the first
  // false operand.
  Rule(nmb(734) && nmb(735) && nmb(737) && nmb(738) && !MatchingPaymentSummary(), 5315, 501);
  Rule(filled(731) && empty(732), 5329, 501);
  Rule(filled(733) && empty(734), 5330, 501);
  // Either weekly tax instalments or tax on ETPs requires the total tax withheld.
  Rule(anyFilled({736, 738}) && empty(739), 5331, 501);
  Rule(SuburbDigitCheck(kNoCountryTag, 715), 5343, 501);
  Rule(SuburbDigitCheck(kNoCountryTag, 723), 5343, 501);
  Rule(SuburbStateCheck(kNoCountryTag, 715), 5344, 501);
  Rule(SuburbStateCheck(kNoCountryTag, 723), 5344, 501);
  Rule(PartlyFilled4(713, 715, 716, 717), 5352, 501);
  Rule(PartlyFilled4(721, 723, 724, 725), 5352, 501);
  Rule(unchk(870) && IsTestABN(text(712)), 6057, 501, d("Payer ABN"));
}

// --- termination payments --------------------------------------------------------

void EtpWorksheet(long double& taxable) {
  // Checks one termination payment worksheet and adds its share to taxable, which the caller
  // carries across every worksheet. The payer's name from 710 goes into each detail, as in "ETP
  // Worksheet - <payer> - tax withheld".
  WipeDefaultWorksheetName();
  const std::string n = text(710);
  const std::string d = "ETP Worksheet - " + n;
  const std::string payer = "ETP Worksheet " + n + " Payer name";
  Rule(FieldTooLong(710, 47), 5107, 701, payer);
  // Day counts are capped at five and four digits here. The tighter limits further down raise
  // their own messages, so a count can pass this test and still fail there.
  Rule(count(719) > 99999, 5107, 701, d + " - days before 01/07/1983");
  Rule(count(720) > 9999, 5107, 701, d + " - days after 30/06/1983");
  Rule(raw(714) > 99999999.99L, 5107, 701, d + " - tax withheld");
  // Each amount from 721 to 729 is capped at 99,999,999, with the bare worksheet detail.
  for (int t = 721; t <= 729; ++t) Rule(raw(t) > 99999999.0L, 5107, 701, d);
  Rule(BadTextChars(str(710)), {5109, 15291}, 701, d);
  Rule(unchk(730) && unchk(731), 5115, 701, d + " - Super/Payer Indicator");
  Rule(DateTextInvalid(str(713)), {5115, 15290}, 701, d);
  // At least one of the four boxes 715 to 718 must be ticked.
  Rule(!anyChk({715, 716, 717, 718}), {5115, 15289}, 701, d);
  Rule(empty(719), 5115, 701, d + " - days before 01/07/1983");
  Rule(empty(720), 5115, 701, d + " - days after 30/06/1983");
  for (Labelled f : {Labelled{721, " - excessive"},
                     {722, " - Non-Qualify"},
                     {723, " - Undeducted"},
                     {724, " - Post June 94"},
                     {729, " - CGT Exempt"},
                     {725, " - Concessional"},
                     {726, " - Pre July 83"},
                     {727, " - Untaxed"},
                     {728, " - Taxed"}})
    Rule(BadDollarText(text(f.tag)), 5121, 701, d + std::string(f.label));
  // Raised when tax withheld and all nine amounts are at most half a cent, that is, when the
  // worksheet carries no amount.
  Rule(raw(714) <= 0.005L && raw(721) <= 0.005L && raw(722) <= 0.005L && raw(723) <= 0.005L &&
           raw(724) <= 0.005L && raw(725) <= 0.005L && raw(726) <= 0.005L && raw(727) <= 0.005L &&
           raw(728) <= 0.005L && raw(729) <= 0.005L,
       5122, 701, d);
  Rule(chk(711) && chk(712) && anyFilled({722, 725, 726, 727, 728}), 5125, 701, d);
  Rule(BadCentsText(text(714)), 5134, 701, d + " - Tax withheld");
  Rule(filled(719) && !IsAllDigits(text(719)), 5141, 701, d + " - days before 01/07/1983");
  Rule(filled(720) && !IsAllDigits(text(720)), 5141, 701, d + " - days after 30/06/1983");
  Rule(HasSpaceHyphenSpace(str(710)), 5269, 701, payer);
  Rule(count(719) > 35000, 5289, 701, d);
  Rule(count(720) > 6941, 5290, 701, d);
  Rule(chk(731) && unchk(717) && unchk(718), 6422, 701, d);
  // Adds 5% of 725 and 726 and the whole of 727 and 728, then applies Int to the running total.
  // For example, 725 = 1000, 726 = 0, 727 = 200 and 728 = 300 add 50 + 200 + 300 = 550.
  taxable = Int(taxable + 0.05L * raw(725) + 0.05L * raw(726) + v(727) + v(728));
}

// --- personal services payment summaries -------------------------------------------

// Sums of tax and gross by payment type and nature of the payment summaries.
struct PsiSums {
  // Keyed by (payment type letter, nature letter). The value holds the tax first and the gross
  // second.
  std::map<std::pair<char, char>, std::pair<long double, long double>> sums;
  long double Tax(char type, char nature) const { return Get(type, nature).first; }
  long double Gross(char type, char nature) const { return Get(type, nature).second; }
  // A pair with no rows yields zero tax and zero gross, so the comparisons against the form treat
  // it as nothing entered.
  std::pair<long double, long double> Get(char type, char nature) const {
    const auto it = sums.find({type, nature});
    return it == sums.end() ? std::pair{0.0L, 0.0L} : it->second;
  }
};

// Suffix of most details. The row-level messages below use it without its leading space: "-
// entered at Item 8, 13 or 14".
constexpr std::string_view kAt = " - entered at Item 8, 13 or 14";

// Checks one row of the summary list. It adds the row's tax and gross to sums only when its type
// and nature are recognised.
void PsiRow(const ListRow& row, PsiSums& sums) {
  const std::string at(kAt);
  const std::string nature(row.Text(0)), abn(row.Text(1)), taxText(row.Text(2)), grossText(row.Text(3)),
      type(row.Text(4)), payer(row.Text(5));
  const long double tax = row.Amount(2);
  const long double gross = row.Amount(3);
  // The nature size detail carries no suffix, unlike the other size messages.
  Rule(nature.size() > 1, 5107, 2601, "PS - Nature");
  Rule(abn.size() > 11, 5107, 2601, "PS - ABN" + at);
  Rule(tax > 999999999.0L, 5107, 2601, "PS - Tax Withheld" + at);
  Rule(gross > 99999999.0L, 5107, 2601, "PS - Gross" + at);
  Rule(type.size() > 1, 5107, 2601, "PS - Type" + at);
  Rule(payer.size() > 38, 5107, 2601, "PS - Payer name" + at);
  Rule(BadTextChars(nature), 5109, 2601, "PS - Nature" + at);
  Rule(BadTextChars(type), 5109, 2601, "PS - Type" + at);
  Rule(BadDollarText(taxText), 5121, 2601, "PS - Tax Withheld - " + taxText + at);
  Rule(BadDollarText(grossText), 5121, 2601, "PS - Gross payment - " + grossText + at);
  const std::string_view n = TrimText(nature);
  const std::string_view t = TrimText(type);
  // Nature and type are judged by their first character after trimming. An empty nature passes
  // here and raises 6188 below; an empty type raises neither.
  Rule(!n.empty() && !oneOf(n[0], "BP"), {5133, 15118}, 2601, "PSI - Nature of PSI" + at);
  Rule(!t.empty() && !oneOf(t[0], "ANSV"), {5133, 15119}, 2601, "PSI - Payment Type" + at);
  Rule(BadFreeTextChars(payer), 5139, 2601, "PS - Payer name" + at);
  Rule(!abn.empty() && !IsAllDigits(abn), 5141, 2601, "PS - ABN" + at);
  // High when the tax is positive and over half the gross. Tax 600 on gross 1000 is high (600 >
  // 500); tax 500 is not.
  const bool highTax = tax > 0.0L && tax > 0.5L * gross;
  const std::string detail(kAt.substr(1));
  // These compare the whole untrimmed cell, so a type with surrounding blanks passes the trimmed
  // test above but matches none of these four.
  Rule(type == "N" && highTax, 6184, 2601, detail);
  Rule(type == "V" && highTax, 6185, 2601, detail);
  Rule(type == "S" && highTax, 6186, 2601, detail);
  Rule(type == "A" && highTax, 6187, 2601, detail);
  Rule(nature.empty(), 6188, 2601, detail);
  // Summed only when the trimmed type is A, N, S or V and the nature cell is exactly B or P. The
  // key uses the trimmed type letter. Other rows are checked but counted nowhere.
  if (!t.empty() && oneOf(t[0], "ANSV") && (nature == "B" || nature == "P")) {
    auto& sum = sums.sums[{t[0], nature[0]}];
    sum.first += tax;
    sum.second += gross;
  }
}

// --- capital gains schedule --------------------------------------------------------

struct Part {
  char letter;
  int first;
  int last;
};
// Inclusive tag ranges per schedule part, used by both the size and the dollar-text checks; J
// covers a single tag.
constexpr Part kSizeParts[] = {{'A', 711, 731},   {'B', 735, 737},   {'D', 739, 749},   {'E', 1105, 1110},
                               {'F', 1114, 1115}, {'G', 1116, 1124}, {'H', 1125, 1130}, {'I', 1132, 1133},
                               {'J', 1134, 1134}, {'K', 1137, 1139}};

// Builds the detail from the part letter and the field's own text, not its label. For example, 'L'
// with 1142 holding 123 gives "CGT Schedule Part L 123".
std::string CgtDetail(char letter, int tag) {
  return std::string("CGT Schedule Part ") + letter + " " + text(tag);
}
const std::string kCgtTfn = "CGT Schedule Part L - Tax File Number";

// Size and character rules of one capital gains worksheet; CgtRules holds its cross-field rules.
// The parts' tags are limited through v, and the separate tags below through raw.
void CgtFormats() {
  for (const Part& part : kSizeParts)
    for (int t = part.first; t <= part.last; ++t)
      Rule(v(t) > kTwelveNines, 5107, 2201, [&] { return CgtDetail(part.letter, t); });
  Rule(FieldTooLong(1135, 1), 5107, 2201, [] { return CgtDetail('J', 1135); });
  Rule(raw(1142) > 999.0L, 5107, 2201, [] { return CgtDetail('L', 1142); });
  for (int t : {1144, 1145}) Rule(raw(t) > 99999999999.0L, 5107, 2201, [t] { return CgtDetail('L', t); });
  for (int t : {1146, 1147, 1150}) Rule(raw(t) > kTwelveNines, 5107, 2201, [t] { return CgtDetail('L', t); });
  // Blanks are removed before counting, so a TFN typed in groups is measured by its digits alone.
  Rule(RemoveBlanks(text(1143)).size() > 9, 5107, 2201, kCgtTfn);
  Rule(raw(1157) > kTwelveNines, 5107, 2201, [] { return CgtDetail('0', 1157); });
  for (int t : {1160, 1163, 1166}) Rule(raw(t) > kTwelveNines, 5107, 2201, [t] { return CgtDetail('P', t); });
  Rule(BadTextChars(str(1135)), 5109, 2201, [] { return CgtDetail('K', 1135); });
  Rule(!CheckTFN(text(1143)), 5118, 2201, kCgtTfn);
  for (const Part& part : kSizeParts) {
    if (part.letter == 'I') continue;
    for (int t = part.first; t <= part.last; ++t)
      Rule(BadDollarText(text(t)), 5121, 2201, [&] { return CgtDetail(part.letter, t); });
    if (part.letter == 'H') Rule(BadDollarText(text(1132)), 5121, 2201, [] { return CgtDetail('I', 1132); });
  }
  // When filled, label K must start with G, O, R, S or U.
  Rule(filled(1135) && !oneOf(c1(1135), "GORSU"), {5133, 15116}, 2201, "CGT Schedule Part J - Label K");
  for (int t : {1146, 1147, 1150})
    Rule(BadDollarText(text(t)), 5121, 2201, [t] { return CgtDetail('L', t); });
  Rule(BadDollarText(text(1157)), 5121, 2201, [] { return "CGT Schedule Part O " + text(1157); });
  for (int t : {1160, 1163, 1166})
    Rule(BadDollarText(text(t)), 5121, 2201, [t] { return CgtDetail('P', t); });
  for (int t : {1142, 1143, 1144, 1145})
    Rule(filled(t) && !IsAllDigits(text(t)), 5141, 2201, [t] { return CgtDetail('L', t); });
}

// True when any tag in the inclusive range holds text; an empty range (first > last) gives false.
bool anyFilledFrom(int first, int last) {
  for (int t = first; t <= last; ++t)
    if (filled(t)) return true;
  return false;
}

// Cross-field rules of one capital gains worksheet, all on screen 2201. Parts A and D hold three
// columns, one tag per column in each row (711, 712, 713; 739, 740, 741), so most rules come in
// threes.
void CgtRules() {
  constexpr int s = 2201;
  // The part D figures of a column may not exceed that column's part A tags plus its total. For
  // the first column, 739 + 743 + 747 is compared with 729 + 711 + 714 + 717 + 720 + 723 + 726.
  Rule(sumn({739, 743, 747}) > v(729) + sumn({711, 714, 717, 720, 723, 726}), 6083, s);
  Rule(sumn({740, 744, 748}) > v(730) + sumn({712, 715, 718, 721, 724, 727}), 6084, s);
  Rule(sumn({741, 745, 749}) > v(731) + sumn({713, 716, 719, 722, 725, 728}), 6085, s);
  // 1114 must equal Int of half of 1106. With 1106 = 1001 the half is 500.5, and 1114 must match
  // Int(500.5).
  Rule(differ(v(1114), Int(v(1106) * 0.5L)), 6087, s);
  Rule(differ(v(1115), Int(v(1109) * 0.5L)), 6088, s);
  Rule(v(1116) > 0.5L * v(1108), 6094, s);
  Rule(v(1118) > 0.5L * v(1110), 6095, s);
  Rule(v(1117) > 0.5L * (v(1109) - v(1115)), 6096, s);
  Rule(sumn({1116, 1119, 1122}) > v(1108), 6099, s);
  Rule(sumn({1115, 1117, 1120, 1123}) > v(1109), 6100, s);
  Rule(sumn({1118, 1121, 1124}) > v(1110), 6101, s);
  Rule(differ(v(1125), sumn({1116, 1119, 1122})), 6102, s);
  Rule(differ(v(1126), sumn({1114, 1115, 1117, 1120, 1123})), 6103, s);
  Rule(v(1125) > v(1108) + v(1105), 6104, s);
  Rule(v(1126) > v(1109) + v(1106), 6105, s);
  Rule(differ(v(1127), sumn({1118, 1121, 1124})), 6106, s);
  Rule(v(1127) > v(1110) + v(1107), 6107, s);
  // Each net figure is its column's two amounts less the matching total, as in 1128 = 1105 + 1108
  // − 1125.
  Rule(differ(v(1128), v(1105) + v(1108) - v(1125)), 6108, s);
  Rule(differ(v(1129), v(1106) + v(1109) - v(1126)), 6109, s);
  Rule(differ(v(1130), v(1107) + v(1110) - v(1127)), 6110, s);
  Rule(pos(1132) && anyPos({720, 721, 722}), 6111, s);
  Rule(pos(1133) && sumn({1128, 1129, 1130}) > 0.005L, 6112, s);
  Rule(pos(1133) && (v(1105) + v(1108) > 0.005L || v(1106) + v(1109) > 0.005L || v(1107) + v(1110) > 0.005L),
       6113, s);
  Rule(pos(1134) && empty(1135), 6114, s);
  Rule(nmb(1134) && filled(1135), 6115, s);
  Rule(chk(1136) && anyEmpty({1137, 1138}), 6117, s);
  Rule(unchk(1136) && anyFilled({1137, 1138, 1139}), 6118, s);
  // Field 174 must equal the three columns' amounts less their reductions, which are the same
  // figures as 1128 to 1130 but rebuilt from the parts.
  Rule(differ(v(174), (v(1105) + v(1108) - sumn({1116, 1119, 1122})) +
                          (v(1106) + v(1109) - sumn({1114, 1115, 1117, 1120, 1123})) +
                          (v(1107) + v(1110) - sumn({1118, 1121, 1124}))),
       6140, s);
  Rule(differ(v(175), v(1132) + v(1133)), 6210, s);
  // Raised whenever anything from 1140 to 1150 is filled, whatever the tick boxes say.
  Rule(anyFilledFrom(1140, 1150), 6216, s);
  Rule(unchk(1140) && anyFilledFrom(1142, 1150), 6218, s);
  // A ticked 1140 needs 1142 to 1145 filled and 1147 above zero.
  Rule(chk(1140) && (empty(1142) || empty(1143) || v(1147) <= 0.0L || empty(1144) || empty(1145)), 6234, s);
  Rule(unchk(1148) && filled(1150), 6235, s);
  Rule(chk(1148) && v(1150) <= 0.0L, 6236, s);
  Rule(anyFilled({1151, 1152}), 6237, s);
  Rule(chk(1155) || chk(1156), Msg(6239).WithHelp(1079), s);
  Rule(unchk(1161) && filled(1163), 6250, s);
  Rule(chk(1161) && v(1163) <= 0.0L, 6251, s);
  Rule(unchk(1164) && filled(1165), 6252, s);
  Rule(chk(1164) && v(1165) <= 0.0L, 6253, s);
  Rule(unchk(1155) && filled(1157), 6244, s);
  Rule(chk(1155) && v(1157) <= 0.0L, 6245, s);
  Rule(unchk(1158) && filled(1160), 6246, s);
  Rule(chk(1158) && v(1160) <= 0.0L, 6247, s);
  Rule(anyFilledFrom(1161, 1166), 6248, s);
  Rule(anyFilled({747, 748, 749}), 6265, s);
  Rule(sumn({739, 740, 741}) > sumn({735, 736, 737}), 6266, s);
  // Adds every tag of part A, including the column totals 729 to 731, and compares the sum with
  // field 169.
  long double partA = 0.0L;
  for (int t = 711; t <= 731; ++t) partA += v(t);
  Rule(differ(v(169), partA), 6267, s);
  Rule(v(1108) > sumn({723, 726, 729}), 6268, s);
  Rule(v(1109) > sumn({724, 727, 730}), 6269, s);
  Rule(v(1110) > sumn({725, 728, 731}), 6270, s);
  // Each column's two amounts must equal its part A tags, totals included, less its part D tags.
  Rule(differ(v(1105) + v(1108), sumn({711, 714, 717, 720, 723, 726, 729}) - sumn({739, 743, 747})), 6271, s);
  Rule(differ(v(1106) + v(1109), sumn({712, 715, 718, 721, 724, 727, 730}) - sumn({740, 744, 748})), 6272, s);
  Rule(differ(v(1107) + v(1110), sumn({713, 716, 719, 722, 725, 728, 731}) - sumn({741, 745, 749})), 6273, s);
  Rule(anyFilledFrom(1155, 1160), 6350, s);
}

// --- rental properties ------------------------------------------------------------

// A worksheet that holds nothing but its automatic name is no property.
bool OnlyDefaultName() {
  // A name that does not start with "Worksheet No" was entered by the user, so it counts as
  // content.
  if (!str(kWorksheetNameTag).starts_with("Worksheet No")) return false;
  bool other = false;
  // Any filled scratch tag other than the name makes the worksheet a property.
  ForEachScratchTag([&](int tag) { other = other || (tag != kWorksheetNameTag && filled(tag)); });
  return !other;
}

// Checks one rental property worksheet. No rule runs for a worksheet that holds nothing but its
// default name.
void RentalProperty() {
  if (OnlyDefaultName()) return;
  constexpr int s = 1701;
  const std::string p = "Rental w/s - ";
  Rule(FieldTooLong(710, 38), 5107, s, p + "address 1 - " + text(710));
  Rule(FieldTooLong(711, 38), 5107, s, p + "address 2 - " + text(711));
  Rule(FieldTooLong(712, 27), 5107, s, p + "address suburb - " + text(712));
  Rule(FieldTooLong(713, 3), 5107, s, p + "address state - " + text(713));
  Rule(FieldTooLong(714, 4), 5107, s, p + "address postcode - " + text(714));
  Rule(count(716) > 99, 5107, s, p + "weeks rented  - " + text(716));
  // Amounts 717 to 738 and 743 are capped at 99,999,999. Net rent at 740 may also be negative,
  // down to −99,999,999, and may go up to 9,999,999,999.
  for (int t = 717; t <= 738; ++t) Rule(raw(t) > 99999999.0L, 5107, s, [&] { return p + text(t); });
  Rule(raw(743) > 99999999.0L, 5107, s, [&] { return p + text(743); });
  Rule(raw(740) > 9999999999.0L || raw(740) < -99999999.0L, 5107, s, [&] { return p + text(740); });
  Rule(empty(710), {5115, 15352}, s, p + "address 1");
  Rule(empty(712), {5115, 15352}, s, p + "suburb");
  Rule(empty(713), {5115, 15352}, s, p + "state");
  Rule(empty(714), {5115, 15352}, s, p + "postcode");
  Rule(DateTextInvalid(str(715)), {5115, 15353}, s, p + "date first rented");
  Rule(empty(716), {5115, 15354}, s, p + "no. of weeks rented");
  Rule(empty(717), {5115, 15398}, s, p + "Rental income");
  Rule(empty(740), 5115, s, p + "Net rent");
  for (int t = 717; t <= 738; ++t) Rule(BadDollarText(text(t)), 5121, s, [&] { return p + text(t); });
  Rule(BadDollarText(text(743)), 5121, s, [&] { return p + text(743); });
  Rule(BadStateField(713), {5133, 15247}, s, "Rental Address State");
  Rule(BadPostcodeField(714), {5133, 15248}, s, "Rental Address Postcode");
  Rule(BadSignedText(text(740)), 5136, s, p + text(740));
  Rule(filled(714) && !IsAllDigits(text(714)), 5141, s, "Rental Address Postcode");
  Rule(filled(716) && !IsAllDigits(text(716)), 5141, s, "No. of weeks rented");
  Rule(BadAddressChars(str(710)), {5186, 15397}, s, p + "Address 1 - " + str(710));
  Rule(BadAddressChars(str(711)), {5186, 15397}, s, p + "Address 2 - " + str(711));
  Rule(BadAddressChars(str(712)), {5186, 15397}, s, p + "Suburb - " + str(712));
  Rule(BadAddressChars(str(713)), {5186, 15397}, s, p + "State - " + str(713));
  long double expenses = 0.0L;
  for (int t = 720; t <= 738; ++t) expenses += v(t);
  // Net rent must equal 717 + 718 + 742 less the expenses 720 to 738. For example, income 20000
  // with 742 = 500 and expenses of 8000 gives 12500. Tag 719 takes part in neither sum.
  Rule(differ(v(740), v(717) + v(718) + v(742) - expenses), 5302, s);
  Rule(SuburbDigitCheck(kNoCountryTag, 712), 5343, s, "Rental worksheet");
  Rule(SuburbStateCheck(kNoCountryTag, 712), 5344, s, "Rental worksheet");
}

}  // namespace

// Runs the missing payment summary rules on each worksheet of kind 9 in turn.
void ValidateMissingPaymentSummary() {
  ForEachWorksheet(9, [](int) { MissingSummary(); });
}

void ValidateEtpSchedule() {
  // Accumulated over every ETP worksheet, then compared with form field 61.
  long double taxable = 0.0L;
  ForEachWorksheet(2, [&](int) { EtpWorksheet(taxable); });
  // Without worksheets the schedule is missing, which the item's own rules report.
  if (WorksheetKindHasItems(2)) Rule(differ(v(61), taxable), 5277, 701);
}

void ValidatePsiSchedule() {
  // List 600 must be rebuilt from items 8, 13 and 14 before its rows are read below.
  RebuildPsiSummaryList();
  // The summaries' sources are no reason of the rules over the list.
  reasons::StartAfresh();
  PsiSums sums;
  // One pass over the six-column list checks each row and fills sums; the comparisons with the
  // form come after it.
  ForEachListRow(600, 6, [&](const ListRow& row) { PsiRow(row, sums); });
  // The business gross of each payment type must equal the two form fields given for it.
  Rule(differ(sums.Gross('N', 'B'), v(285) + v(286)), 6391, 2601);
  Rule(differ(sums.Gross('V', 'B'), v(288) + v(289)), 6392, 2601);
  Rule(differ(sums.Gross('S', 'B'), v(593) + v(594)), 6393, 2601);
  // The detail shows both sides of the comparison, as "Schedule: <sum>   Form:<field>".
  auto schedule = [](long double sum, int form) {
    return "Schedule: " + DecimalText(sum) + "   Form:" + DecimalText(v(form));
  };
  Rule(differ(v(165), sums.Tax('N', 'B')), 6396, 2601, schedule(sums.Tax('N', 'B'), 165));
  Rule(differ(v(166), sums.Tax('V', 'B')), 6397, 2601, schedule(sums.Tax('V', 'B'), 166));
  Rule(differ(v(168), sums.Tax('S', 'B')), 6398, 2601, schedule(sums.Tax('S', 'B'), 168));
  // Personal-services figures are compared only when pos holds for the form field, and their
  // messages go to screen 2501.
  Rule(pos(388) && differ(v(388), sums.Tax('V', 'P')), 6465, 2501);
  Rule(pos(389) && differ(v(389), sums.Tax('N', 'P')), 6466, 2501,
       "Form = " + text(389) + "  Grid = " + DecimalText(sums.Tax('N', 'P')));
  Rule(pos(390) && differ(v(390), sums.Tax('S', 'P')), 6467, 2501);
  Rule(pos(131) && differ(v(131), sums.Gross('V', 'P')), 6469, 2501);
  Rule(pos(157) && differ(v(157), sums.Gross('N', 'P')), 6470, 2501);
  Rule(pos(261) && differ(v(261), sums.Gross('S', 'P')), 6471, 2501);
  Rule(pos(385) && differ(v(385), sums.Tax('A', 'P')), 6472, 2501);
  Rule(pos(386) && differ(v(386), sums.Gross('A', 'P')), 6473, 2501);
}

void ValidateCgtSchedule() {
  // On each worksheet, the format rules run before the cross-field rules.
  ForEachWorksheet(469, [](int) {
    CgtFormats();
    CgtRules();
  });
}

void ValidateRental() {
  ForEachWorksheet(4, [](int) { RentalProperty(); });
}

}  // namespace qelt
