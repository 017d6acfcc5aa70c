// Deductions D1 to D15 and prior-year losses; tax offsets T1 to T10; the
// Medicare levy and surcharge, adjustments A1 to A4, the spouse's income
// details and credit C1.

#include "calc/DeductionFigures.h"
#include "check/FormatChecks.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"
#include "store/Amounts.h"
#include "store/Clock.h"
#include "store/Dates.h"
#include "store/Text.h"

namespace qelt {

using namespace notation;

namespace {

// Runs the field rules for deductions, prior-year losses, tax offsets, the Medicare levy and
// surcharge, adjustments, the spouse's details and credit C1. Each helper raises numbered messages
// against a screen number through Rule. The three public entry points call the helpers in a fixed
// order. Field values are read directly at the moment each rule runs. The only state passed
// between helpers is the hospital-cover flag that the health fund rows hand back. The birth-date
// cutoffs and DateOfBirth serve both the personal super contribution limits and the A1 age rule,
// and some limits rest on totals worked out elsewhere, such as IncomeForLosses and
// IncomeWithFringeSum.
constexpr Date kBornAfter1967{1967, 6, 30};
constexpr Date kBornAfter1952{1952, 6, 30};
constexpr Date kBornAfter1984{1984, 6, 30};

// Returns no date when the birth-date text fails DateTextInvalid, so callers skip their age rules
// instead of comparing against a bad date; otherwise it returns whatever ParseDate yields.
std::optional<Date> DateOfBirth() {
  if (DateTextInvalid(str(27))) return std::nullopt;
  return ParseDate(str(27));
}

// Both ends are inclusive: Between(1724, 1, 1724) holds, so the upper limit itself is an accepted
// amount.
bool Between(long double x, long double low, long double high) { return x >= low && x <= high; }

// --- deductions --------------------------------------------------------------

void WorkDeductionRules() {
  CheckFieldLines(3601, {DollarLine(81, "D1 - amount"), TextLine(82, 1, "D1 - code")});
  // The code is checked only when its trimmed text is nonempty, so a code of spaces passes here;
  // B, O, S and T are the accepted D1 codes.
  Rule(!TrimText(str(82)).empty() && !oneOf(c1(82), "BOST"), {5133, 15300}, 3601, "D1 - Action Code");
  // A code without an amount and an amount without a code are reported as separate messages on the
  // same D1 screen.
  Rule(filled(82) && nmb(81), 5280, 3601);
  Rule(pos(81) && empty(82), 5281, 3601);
  CheckFieldLines(3701, {DollarLine(83, "D2 - amount")});
  CheckFieldLines(3801, {DollarLine(84, "D3 - amount"), TextLine(85, 1, "D3 - code")});
  // Same pattern as D1, with C, N, P and S as the accepted D3 codes.
  Rule(!TrimText(str(85)).empty() && !oneOf(c1(85), "CNPS"), {5133, 15301}, 3801, "D3 - Action Code");
  Rule(filled(85) && nmb(84), 5282, 3801);
  Rule(pos(84) && empty(85), 5283, 3801);
  CheckFieldLines(3901, {DollarLine(86, "D4 - amount"), TextLine(87, 1, "D4 - code")});
  // D4 accepts I, K or O; its two presence rules run in the opposite order to those of D1 and D3.
  Rule(!TrimText(str(87)).empty() && !oneOf(c1(87), "IKO"), {5133, 15302}, 3901, "D4 - Action Code");
  Rule(pos(86) && empty(87), 5272, 3901);
  Rule(filled(87) && nmb(86), 5273, 3901);
  CheckFieldLines(4001, {DollarLine(88, "D5 - amount")});
}

void OtherDeductionRules() {
  // Worked out inside the rule that uses it, so that what it reads is told
  // with that rule's message and no other.
  const auto netLoss = [] { return raw(96) + raw(208) + raw(209) < 0.0L && v(90) + v(214) > 0.0L; };
  CheckFieldLines(4101, {DollarLine(1304, "D6 - amount")});
  CheckFieldLines(4201, {DollarLine(1334, "D7 - amount")});
  CheckFieldLines(4401, {DollarLine(89, "D8 - amount")});
  CheckFieldLines(4501, {DollarLine(90, "D9 - amount")});
  // Fires when fields 96, 208 and 209 sum below zero while D9 or field 214 is positive; the extra
  // D9 test keeps this copy to cases where D9 itself is claimed.
  Rule(netLoss() && v(90) > 0.0L, 5196, 4501);
  CheckFieldLines(4601, {DollarLine(92, "D10 - amount")});
  // Reported when D10 is positive and larger than field 71; equal amounts pass.
  Rule(pos(92) && raw(71) < raw(92), 5235, 4601);
  CheckFieldLines(4701, {DollarLine(93, "D11 - amount")});
  CheckFieldLines(4801, {DollarLine(210, "D12 - amount")});
  CheckFieldLines(4901, {DollarLine(211, "D13 - amount")});
  // A positive D13 needs field 189 to cover it; the rule fires when nmb(189) holds or 189 is below
  // the D13 amount.
  Rule(pos(211) && (nmb(189) || raw(189) < raw(211)), 5317, 4901);
}

void PersonalSuperRules() {
  // The loss test from OtherDeductionRules, repeated with a positive field 214 as its trigger so
  // that the message lands on screen 5001.
  Rule(raw(96) + raw(208) + raw(209) < 0.0L && v(90) + v(214) > 0.0L && v(214) > 0.0L, 5196, 5001);
  // A positive T3 offset with code C or S is reported when field 214 is positive as well.
  Rule(pos(109) && oneOf(c1(110), "CS") && pos(214), 5218, 5001);
  if (const auto dob = DateOfBirth()) {
    // Three contribution limits are set by birth date: 11912 after the later cutoff, 33087 after
    // the earlier cutoff, and 82054 on or before it. A contribution of 20000 fires for a birth
    // date after the later cutoff but passes for one between the two cutoffs.
    const bool under35 = *dob > kBornAfter1967 && raw(214) > 11912.0L;
    Rule(under35 || (*dob > kBornAfter1952 && raw(214) > 33087.0L) ||
             (*dob <= kBornAfter1952 && raw(214) > 82054.0L),
         5288, 5001);
  }
  // Each D14 row has five cells, of which cells 1, 2 and 4 hold the fund name, policy number and
  // amount; every rule reports per row with that row's own values.
  ForEachListRow(574, 5, [](const ListRow& row) {
    const std::string name(row.Text(1)), policy(row.Text(2)), amount(row.Text(4));
    Rule(name.size() > 44, 5107, 5001, "D14 - Name of fund - " + name);
    Rule(policy.size() > 22, 5107, 5001, "D14 - Policy no. - " + policy);
    Rule(amount.size() > 8, 5107, 5001, "D14 - Amount claimed - " + amount);
    Rule(BadTextChars(name), 5109, 5001, "D14 - Name of fund - " + name);
    Rule(BadTextChars(policy), 5109, 5001, "D14 - Policy no. - " + policy);
    // The detail carries the grid row number, so a bad amount can be found in the list.
    Rule(BadDollarText(amount), Msg(5121).WithHelp(305), 5001,
         "D14 Grid Line = " + std::to_string(row.number) + " [" + amount + "]");
    // A positive amount needs both a fund name and a policy number.
    Rule(row.Amount(4) > 0.0L && (name.empty() || policy.empty()), 5245, 5001);
    Rule(HasSpaceHyphenSpace(name), 5269, 5001, "D14 - Name of fund - " + name);
  });
}

void OtherDeductionListRules() {
  // D15 rows have two cells: the name, then the amount.
  ForEachListRow(462, 2, [](const ListRow& row) {
    const std::string name(row.Text(0)), amount(row.Text(1));
    const std::string both = "Name  - " + name + " Amount - " + amount;
    Rule(name.size() > 35, 5107, 5101, "D15 - Name - " + name);
    Rule(amount.size() > 8, 5107, 5101, "D15 - amount - " + amount);
    Rule(BadTextChars(name), 5109, 5101);
    Rule(BadDollarText(amount), 5121, 5101);
    // The 0.001 threshold treats tiny amounts as zero; an amount of exactly 0.001 trips neither
    // this rule nor the next.
    Rule(row.Amount(1) > 0.001L && name.empty(), 5248, 5101, both);
    Rule(!name.empty() && row.Amount(1) < 0.001L, 5249, 5101, both);
  });
  CheckFieldLines(5101, {DollarLine(216, "D15 - Election expense")});
}

// Both figures are shown as whole numbers, matching the rounding done before the comparison.
std::string LossDetail(long double perL1, long double calculated) {
  return "Total per L1 = " + FormatWhole(perL1) + "   Calculated Total = " + FormatWhole(calculated);
}

void PriorYearLossRules() {
  // Both sides are rounded before comparing, so cents in the five parts alone do not raise 6999.
  const long double claimed = Round(v(1324));
  const long double parts = Round(v(1325) + v(1326) + v(1327) + v(1328) + v(1329));
  // The second comparison runs only when the first reports nothing and a PP or NPP amount is
  // filled; both share message 6999 and differ only in their detail text.
  if (!Rule(claimed != parts, 6999, 5201, LossDetail(claimed, parts)) && anyFilled({208, 209})) {
    const long double recorded = Round(v(1323));
    const long double income = Round(IncomeForLosses());
    Rule(recorded != income, 6999, 5201, LossDetail(recorded, income));
  }
  CheckFieldLines(5201, {DollarLine(208, "L1 - PP amount"), DollarLine(209, "L1 - NPP amount")});
}

// --- offsets -------------------------------------------------------------------

void DependantOffsetRules() {
  // Separate net income is summed afresh from fields 97 and 273 in each rule that uses it.
  const auto sni = [] { return raw(97) + raw(273); };
  Rule(raw(99) > 9999.0L, 5107, 5501, "TI tax offset amount");
  Rule(FieldTooLong(100, 1), 5107, 5501, "TI tax offset code");
  Rule(raw(97) > 99999999.0L, 5107, 5501, "TI child housekeeper SNI");
  Rule(BadTextChars(str(100)), 5109, 5501, "TI tax offset code");
  Rule(BadDollarText(text(99)), 5121, 5501, "TI tax offset amount");
  Rule(BadDollarText(text(97)), 5121, 5501, "TI child housekeeper SNI");
  Rule(filled(99) && !Between(raw(99), 1.0L, 1724.0L), {5133, 15304}, 5501, "T1 - Amount");
  Rule(filled(100) && !oneOf(c1(100), "CH"), 5133, 5501, "T1 - Action Code");
  // With code H, the cap falls by 25 cents for each dollar of separate net income over 282. For
  // sni = 682 the cap is Round(1724 - 100) = 1624, plus 0.49, so 1624.49 passes and 1625 fires.
  Rule(c1(100) == 'H' && sni() > 282.0L && raw(99) > Round(1724.0L - (sni() - 282.0L) * 0.25L) + 0.49L, 5214,
       5501);
  // With no code and separate net income of at most 282, the amount may not exceed 1437.
  Rule(empty(100) && sni() <= 282.0L && raw(99) > 1437.0L, 5215, 5501);
  // Without code H, a positive amount needs field 273 and at least one of fields 266 or 267.
  Rule(pos(99) && c1(100) != 'H' && (empty(273) || (empty(266) && empty(267))), 5230, 5501);
  // Unlike 5215, this ignores separate net income, so an amount over 1437 with no code raises both
  // messages when sni is at most 282.
  Rule(raw(99) > 1437.0L && empty(100), 5260, 5501);
  Rule(filled(100) && nmb(99), 5303, 5501);
}

void SeniorOffsetRules() {
  Rule(FieldTooLong(103, 1), 5107, 5801, "T2 offset code");
  Rule(BadTextChars(str(103)), 5109, 5801, "T2 offset code");
  // Codes B to E need field 270, the spouse's taxable income in SpouseIncomeRules.
  Rule(oneOf(c1(103), "BCDE") && empty(270), 5127, 5801);
  Rule(filled(103) && !oneOf(c1(103), "ABCDE"), {5133, 15312}, 5801, "T2 - Action Code");
}

void SuperAnnuityOffsetRules() {
  const auto spouseContributions = [] { return c1(110) == 'S'; };
  // The cap drops by a quarter of income over 27000, then 10% is taken. For IncomeWithFringeSum =
  // 29000 the cap is Round((1000 - 500) * 0.1) = 50; at 31000 it is 0, and above that it is
  // negative, so any positive amount fires.
  const auto incomeLimit = [] { return Round((1000.0L - (IncomeWithFringeSum() - 27000.0L) / 4.0L) * 0.1L); };
  Rule(raw(108) > 999999.0L, 5107, 5901, "T3 super contributions");
  Rule(raw(109) > 99999.0L, 5107, 5901, "T3 tax offset amount");
  Rule(FieldTooLong(110, 1), 5107, 5901, "T3 tax offset code");
  Rule(BadTextChars(str(110)), 5109, 5901, "T3 tax offset code");
  Rule(BadDollarText(text(109)), 5121, 5901, "T3 tax offset amount");
  Rule(BadDollarText(text(108)), 5121, 5901, "T3 super contributions");
  Rule(pos(109) && empty(110), 5128, 5901);
  Rule(filled(110) && nmb(109), 5129, 5901);
  Rule(filled(110) && !oneOf(c1(110), "ACS"), {5133, 15318}, 5901, "T3 - Action Code");
  // Both rules use the same cap; field 126 at 1943 or more picks 5192, and below that picks 5193.
  Rule(spouseContributions() && raw(126) >= 1943.0L && raw(109) > incomeLimit(), 5192, 5901);
  Rule(spouseContributions() && raw(126) < 1943.0L && raw(109) > incomeLimit(), 5193, 5901);
  // With code S, the offset is capped at both 10% of contributions (rounded) and 100: with field
  // 108 = 800, any amount above 80 fires.
  Rule(spouseContributions() && (raw(109) > Round(raw(108) * 0.1L) || raw(109) > 100.0L), 5204, 5901);
  Rule(pos(109) && c1(110) != 'A' && nmb(108), 5246, 5901);
  // Code A caps the offset at 15% of field 71 less D10: 71 = 10000 and 92 = 2000 give a cap of
  // 1200.
  Rule(c1(110) == 'A' && raw(109) > Round((raw(71) - raw(92)) * 0.15L), 5428, 5901);
}

// The first three cells decide whether a row is complete; the fourth, a name, matters only when
// the fund code is OTH. hospitalCover is only ever set, never cleared, so it ends true once any
// row has C or H cover.
void HealthFundRow(const ListRow& row, int screen, bool& hospitalCover) {
  const std::string code(TrimText(row.Text(0))), number(TrimText(row.Text(1))), cover(TrimText(row.Text(2)));
  const std::string name(TrimText(row.Text(3)));
  // A wholly blank row raises no 5242; a row with some but not all of the three cells given does.
  const bool someGiven = !code.empty() || !number.empty() || !cover.empty();
  const bool someMissing = code.empty() || number.empty() || cover.empty();
  Rule(code.size() > 3, 5107, screen, "Health fund ID - " + code);
  Rule(number.size() > 15, 5107, screen, "Health fund member number - " + number);
  Rule(cover.size() > 1, 5107, screen, "Health fund cover type - " + cover);
  Rule(BadTextChars(code), 5109, screen, "Health fund ID - " + code);
  Rule(BadTextChars(number), 5109, screen, "Health fund member number - " + number);
  Rule(BadTextChars(cover), 5109, screen, "Health fund cover type - " + cover);
  // An empty cover cell also fails this rule, as does any cover not starting with A, C or H.
  Rule(cover.empty() || !oneOf(cover[0], "ACH"), {5133, 15373}, screen, "T4 - Health Insurance Type");
  Rule(chk(120) && number.empty(), 5240, screen);
  Rule(someGiven && someMissing, 5242, screen);
  Rule(code == "OTH" && name.empty(), 5243, screen);
  // Runs on every row, blank codes included; IsHealthFundCode decides the result.
  Rule(!IsHealthFundCode(code), 5487, screen);
  // Fires for cover A with field 120 checked, 126 at least 1943, the sum of 96, 126, 107 and 191
  // at 14539 or more, and either 117 empty or all four spouse income fields empty, provided 262 is
  // filled or 266 is checked.
  Rule((filled(262) || chk(266)) && chk(120) && cover == "A" && raw(126) >= 1943.0L &&
           raw(96) + raw(126) + raw(107) + raw(191) >= 14539.0L &&
           (empty(117) || allEmpty({270, 809, 810, 808})),
       5581, screen);
  Rule(pos(106) && someMissing, 5587, screen);
  if (!cover.empty() && oneOf(cover[0], "CH")) hospitalCover = true;
}

void HealthInsuranceOffsetRules() {
  Rule(raw(106) > 9999.0L, 5107, 6001, "T4 tax offset amount");
  Rule(BadDollarText(text(106)), 5121, 6001, "T4 tax offset amount");
  // Where the fund rows' messages lead, decided by the amount the rule below reads too.
  const int screen = raw(106) > 0.0L ? 6001 : 7501;
  // Claiming the offset needs all of fields 910, 911 and 912.
  Rule(pos(106) && anyEmpty({910, 911, 912}), 5587, 6001);
  bool hospitalCover = false;
  // The flag must start false so that 5507 fires when no row gives hospital cover.
  ForEachListRow(973, 4, [&](const ListRow& row) { HealthFundRow(row, screen, hospitalCover); });
  // Checked after all rows, so one row with C or H cover anywhere in the list is enough.
  Rule(chk(120) && !hospitalCover, 5507, screen);
}

// Checks an offset amount against its largest whole-dollar value.
void OffsetAmount(int tag, long double most, int screen, std::string_view label) {
  // Compares the raw value, so 9999.50 exceeds a limit of 9999.
  Rule(raw(tag) > most, 5107, screen, label);
  Rule(BadDollarText(text(tag)), 5121, screen, label);
}

void OtherOffsetRules() {
  // 219 is the offset worked out and 218 the contributions paid, as the
  // screens ask for them.
  Rule(raw(219) > 999.0L, 5107, 6201, "Item T5 - Tax offset amount");
  Rule(raw(218) > 999999.0L, 5107, 6201, "Item T5 - Contributions paid");
  Rule(BadDollarText(text(219)), 5121, 6201, "Item T5 - Tax offset amount");
  Rule(BadDollarText(text(218)), 5121, 6201, "Item T5 - Contributions paid");
  Rule(filled(219) && !Between(raw(219), 1.0L, 540.0L), {5133, 15321}, 6201, "T5 - Amount");
  Rule(pos(218) && nmb(219), 5323, 6201);
  Rule(pos(219) && nmb(218), 5324, 6201);
  OffsetAmount(220, 9999.0L, 6301, "Item T6 - Tax offset amount");
  // The days in an ordinary zone and in a special area are days of one year.
  Rule(v(486) + v(487) > 365.0L, {5133, 15147}, 6305, "T6 - Zone days");
  // So are the days of overseas service: at the zone A rate, then at both rates.
  const long double serviceA = v(454) + v(455);
  Rule(serviceA > 365.0L, {5133, 15147}, 6313, "T6 - Overseas service days");
  // The combined total is checked only when the zone A days alone fit in a year, so one fault
  // gives one message.
  Rule(serviceA <= 365.0L && serviceA + v(456) + v(457) > 365.0L, {5133, 15147}, 6314,
       "T6 - Overseas service days");
  OffsetAmount(221, 99999.0L, 6401, "Item T7 - Tax offset amount");
  OffsetAmount(222, 9999.0L, 5601, "Item T8 - Tax offset amount");
}

void LandcareOffsetRules() {
  Rule(raw(887) > 9999.0L, 5107, 6501, "Item T9 - Water facility tax offset amount");
  Rule(FieldTooLong(884, 1), 5107, 6501, "Item T9 - Water facility tax offset code");
  Rule(raw(955) > 99999.0L, 5107, 6501, "Item T9 - B/fwd Landcare and water facility tax offset amount");
  Rule(BadTextChars(str(884)), 5109, 6501, "Item T9 - Water facility tax offset code");
  Rule(BadDollarText(text(887)), 5121, 6501, "Item T9 - Water facility tax offset amount");
  Rule(BadDollarText(text(955)), 5121, 6501, "Item T9 - B/fwd Landcare and water facility tax offset amount");
  Rule(filled(887) && !Between(raw(887), 1.0L, 1500.0L), {5133, 15367}, 6501, "T9 - Label M - Amount");
  Rule(filled(884) && c1(884) != 'W', {5133, 15366}, 6501, "T9 - Action Code");
  Rule(filled(955) && !Between(raw(955), 1.0L, 12000.0L), {5133, 15367}, 6501, "T9 - Label T - Amount");
  Rule(pos(887) && empty(884), 5612, 6501);
  Rule(filled(884) && nmb(887), 5613, 6501);
}

void OtherTaxOffsetRules() {
  Rule(raw(223) > 99999.0L, 5107, 6601, "Item T10 - Tax offset amount");
  Rule(FieldTooLong(224, 1), 5107, 6601, "Item T10 - Tax offset code");
  Rule(BadTextChars(str(224)), 5109, 6601, "Item T10 - Tax offset code");
  Rule(BadDollarText(text(223)), 5121, 6601, "Item T10 - Tax offset amount");
  Rule(filled(224) && !oneOf(c1(224), "HI"), {5133, 15323}, 6601, "T10 - Action Code");
  Rule(filled(224) && nmb(223), 5284, 6601);
}

void TotalOffsetRules() {
  long double items = 0.0L;
  // Only filled items count: T1, T3, T4, T5, T6, T7, T8, both T9 labels and T10.
  for (int t : {99, 109, 106, 219, 220, 221, 222, 887, 955, 223})
    if (filled(t)) items += v(t);
  long double total = filled(112) ? v(112) : 0.0L;
  // A total between 0 and 1 is treated as 0, so a total of 0.40 with no items raises nothing.
  if (total > 0.0L && total < 1.0L) total = 0.0L;
  Rule(differ(total, items), 5219, 6701,
       "Total = " + DecimalText(total) + "   Items = " + DecimalText(items));
  Rule(raw(112) > 999999.0L, 5107, 6701, "Total tax offsets");
  // An empty total is reported as missing even when every item is empty.
  Rule(TrimText(text(112)).empty(), 5115, 6701, "Total tax offsets");
  Rule(BadDollarText(text(112)), 5121, 6701, "Total tax offsets");
}

// --- Medicare, adjustments, spouse, credits --------------------------------------

// A whole number of days, children or months with its size and digit checks.
void CountField(int tag, int most, int screen, std::string_view label) {
  // Only the integer value is compared with the limit; its characters are checked separately by
  // CountDigits.
  Rule(GetFieldInt(tag) > most, 5107, screen, label);
}
void CountDigits(int tag, int screen, std::string_view label) {
  // Empty fields pass; a filled field with any non-digit character fails.
  Rule(filled(tag) && !IsAllDigits(text(tag)), 5141, screen, label);
}

void MedicareLevyRules() {
  const auto days = [](int t) { return GetFieldInt(t); };
  CountField(113, 99, 7401, "M1 - no. of dependents children");
  CountField(114, 999, 7401, "M1 - no. of days full exemption");
  Rule(FieldTooLong(115, 1), 5107, 7401, "M1 - action code");
  CountField(116, 999, 7401, "M1 - no. of days half exemption");
  Rule(BadTextChars(str(115)), 5109, 7401, "M1 - action code");
  Rule(filled(115) && c1(115) != 'C', {5133, 15328}, 7401, "M1 - Action Code");
  CountDigits(113, 7401, "M1 - no. of dependents children");
  CountDigits(114, 7401, "M1 - no. of days full exemption");
  CountDigits(116, 7401, "M1 - no. of days half exemption");
  // Full and half exemption days together may not exceed a year: 200 and 200 fire.
  Rule(days(114) + days(116) > 365, 5220, 7401);
  Rule(filled(114) && days(114) < 366 && raw(99) > 1437.0L && empty(103) && empty(67) && raw(96) > 14539.0L &&
           raw(96) < 28958.0L && days(113) < 1,
       5332, 7401);
  Rule(filled(115) && nmb(114), 5528, 7401);
}

void MedicareSurchargeRules() {
  const auto days = [] { return GetFieldInt(117); };
  CountField(117, 999, 7501, "M2 - no. of days not liable");
  CountField(118, 99, 7501, "M2 - no. of dependent children");
  Rule(unchk(119) && unchk(120), 5115, 7501, "M2 - private health cover");
  // Zero days counts as unanswered and passes; any other value must be 1 to 365, so negatives
  // fail.
  Rule(days() != 0 && (days() < 1 || days() > 365), {5133, 15329}, 7501, "M2 - Days");
  CountDigits(117, 7501, "M2 - no. of days not liable");
  CountDigits(118, 7501, "M2 - no. of dependent children");
  Rule(chk(119) && empty(117), 5239, 7501);
  // With field 120 checked, a filled day count must be the whole year.
  Rule(chk(120) && filled(117) && days() != 365, 5241, 7501);
}

void AdjustmentRules() {
  // The date is parsed again on every call, so each rule reads the current field text.
  const auto dob = [] { return DateOfBirth(); };
  const auto months = [] { return GetFieldInt(123); };
  CheckFieldLines(7001, {DollarLine(121, "A1 - Excepted net income"),
                         TextLine(122, 1, "A1 - Excepted net income action code")});
  Rule(filled(122) && !oneOf(c1(122), "AMN"), {5133, 15324}, 7001, "A1 - Action Code");
  Rule(pos(121) && empty(122), 5278, 7001);
  Rule(filled(122) && empty(121), 5279, 7001);
  // Applies only to birth dates after the kBornAfter1984 cutoff; a date that does not parse skips
  // the rule.
  Rule(dob() && *dob() > kBornAfter1984 && empty(121), 5316, 7001);
  CountField(123, 99, 7101, "A2 - no. of months");
  CheckFieldLines(7101, {DollarLine(125, "A2 - Income during period as student")});
  Rule(filled(123) && (months() < 1 || months() > 12), {5133, 15325}, 7101, "A2 - Action Code");
  CountDigits(123, 7101, "A2 - no. of months");
  // A month count needs a student income amount in 125 or a value in 124.
  Rule(months() > 0 && empty(125) && empty(124), 5164, 7101);
  // The reverse case: a valid date in 124 or a positive 125 needs the month count.
  Rule((!DateTextInvalid(str(124)) || pos(125)) && nmb(123), 5165, 7101);
  CheckFieldLines(7201, {DollarLine(107, "A3 - Family trust distribution tax")});
  CheckFieldLines(
      7301, {DollarLine(128, "A4 - Amount on which ultimate beneficiary non-disclosure tax is imposed")});
}

void SpouseIncomeRules() {
  CheckFieldLines(
      7701,
      {DollarLine(270, "Spouse's taxable income"), DollarLine(809, "Spouse's section 98 income"),
       DollarLine(810, "Spouse's amount on which FTD tax has been paid"),
       DollarLine(808, "Spouse's total reportable fringe benefits amount"),
       DollarLine(271, "Spouse's amount of benefits"), DollarLine(272, "Spouse's Exempt pension income"),
       DollarLine(273, "Spouse's Seperate Net Income")});
  // Any of these spouse fields being filled needs 266 or 267.
  Rule(anyFilled({265, 268, 269, 270, 271}) && empty(266) && empty(267), 5287, 7701);
  Rule(str(268) == "01/07/2001" && str(269) == "30/06/2002", 5334, 7701);
  // Both period dates must be valid or both invalid; exactly one valid date fires the rule.
  Rule(DateTextInvalid(str(268)) != DateTextInvalid(str(269)), 5406, 7701);
  const auto born = ParseDate(str(265));
  // A spouse birth date that does not parse skips the rule.
  Rule(born && *born > Today(), 5456, 7701);
}

void CreditRules() {
  CheckFieldLines(6901, {CentsLine(226, "Item C1 amount")});
  // A filled credit under 50 cents is reported.
  Rule(filled(226) && raw(226) < 0.5L, 5185, 6901);
}

}  // namespace

void ValidateDeductions() {
  WorkDeductionRules();
  OtherDeductionRules();
  PersonalSuperRules();
  OtherDeductionListRules();
  // Loss checks run last in the deduction group.
  PriorYearLossRules();
}

void ValidateOffsets() {
  DependantOffsetRules();
  SeniorOffsetRules();
  SuperAnnuityOffsetRules();
  HealthInsuranceOffsetRules();
  OtherOffsetRules();
  LandcareOffsetRules();
  OtherTaxOffsetRules();
  // The total is checked after every item's own rules have run.
  TotalOffsetRules();
}

void ValidateMedicareAdjustments() {
  MedicareLevyRules();
  MedicareSurchargeRules();
  AdjustmentRules();
  SpouseIncomeRules();
  CreditRules();
}

}  // namespace qelt
