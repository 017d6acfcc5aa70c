#include "calc/DerivedTotals.h"
#include "calc/WorksheetTotals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Assessment.h"
#include "calc/Business.h"
#include "calc/CapitalGains.h"
#include "calc/DeductionFigures.h"
#include "calc/DistributionTotals.h"
#include "calc/ExplainHooks.h"
#include "calc/OffsetTotals.h"
#include "calc/SupplementItems.h"
#include "calc/TableTotals.h"
#include "calc/TotalsRules.h"
#include "ftb/FtbSchedules.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// Net values: missing amounts and the zero markers count as 0. Reads and
// writes are reported for explanations (nothing is kept unless one is asked).
long double v(int tag) {
  const long double x = GetFieldVal(tag, true);
  explain::Read(tag, x);
  return x;
}
void set(int tag, long double value) {
  SetFieldVal(tag, value);
  explain::Wrote(tag, value);
}

// The net values of `tags` added up, each a part of the figure being made
// (`sign` -1: a part taken off, the sum returned as it is to be subtracted).
long double Parts(std::span<const int> tags, int sign) {
  long double sum = 0.0L;
  for (int tag : tags) {
    const long double x = GetFieldVal(tag, true);
    explain::Read(tag, x, sign);
    sum += x;
  }
  return sum;
}
long double Sum(std::initializer_list<int> tags) { return Parts(tags, 1); }
// Subtracted where it is used: `Sum({a, b}) - Less({c})`.
long double Less(std::initializer_list<int> tags) { return Parts(tags, -1); }

// A total that must show as answered although it came to nothing: the same
// figure, so its explanation stands.
void MarkWhenEmpty(int tag, long double marker = kZeroMarker) {
  if (FieldEmpty(tag)) SetFieldVal(tag, marker);
}

// A small loss that would print as nothing shows as a given zero instead.
void MarkSmallLoss(int tag) {
  const long double x = GetFieldVal(tag);
  if (x > -1.0L && x < 0.0L) SetFieldVal(tag, kZeroMarker);
}

bool IsText(int tag) {
  const int type = FieldType(tag);
  return type == kTypeShortText || type == kTypeLongText;
}
// The text of a text field; other fields have none (and are not reported as
// read with the wrong type).
std::string TextOf(int tag) { return IsText(tag) ? GetFieldStr(tag) : std::string(); }
bool Checked(int tag) { return FieldType(tag) == kTypeCheck && FieldChecked(tag); }
bool HasLines(int tag) {
  if (FieldType(tag) != kTypeTextList) return false;
  const TextList* list = GetFieldLst(tag);
  return list && !list->empty();
}

// A one-letter code field; an empty code leaves the field empty.
void SetCode(int tag, std::string_view code) {
  if (code.empty()) {
    ClearField(tag);
  } else {
    SetFieldStr(tag, code);
  }
  explain::WroteText(tag);
}

void CheckOneOf(int yes, int no, bool answer) {
  explain::Drop();
  if (answer) {
    SetFieldChecked(yes);
    SetFieldUnchecked(no);
  } else {
    SetFieldChecked(no);
    SetFieldUnchecked(yes);
  }
}

// Set while RecalculateTotals runs: it forms every income total itself, after
// the worksheet totals, so their requests to recalculate are not needed then.
thread_local bool gRecalculating = false;

class RecalculatingScope {
 public:
  RecalculatingScope() : outer_(gRecalculating) { gRecalculating = true; }
  ~RecalculatingScope() { gRecalculating = outer_; }
  RecalculatingScope(const RecalculatingScope&) = delete;
  RecalculatingScope& operator=(const RecalculatingScope&) = delete;

 private:
  bool outer_;
};

constexpr const char* kSeeAttachments = "See Attachments";

// ---------------------------------------------------------------------------
// Summation tables

constexpr int kTaxWithheld[] = {41, 44, 47, 50, 53, 55, 57, 59, 63, 64, 66, 70, 385};
constexpr int kSupplementIncome[] = {150, 155, 387, 163, 164, 392, 167, 174, 180,
                                     183, 186, 187, 189, 190, 199, 200, 203, 205};
constexpr int kTotalIncome[] = {42, 45, 48, 51, 54, 56, 58, 60, 61, 62, 65, 67, 71, 386, 73, 75, 76, 77, 79};
constexpr int kSupplementDeductions[] = {210, 211, 214, 216, 217};
constexpr int kTotalDeductions[] = {81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 94};
constexpr int kSupplementTaxOffsets[] = {219, 220, 221, 222, 887, 955, 223};
constexpr int kTotalTaxOffsets[] = {99, 109, 106, 111};

// ---------------------------------------------------------------------------
// Steps that follow from plain fields

void SalarySums() {
  set(394, Sum({42, 45, 48, 51, 54}));
  set(395, Sum({58, 60}));
  set(1347, Sum({41, 44, 47, 50, 53}));
  set(1348, Sum({57, 59}));
}

void PartnershipAndTrustSums() {
  set(445, Sum({75, 76, 77}));
  set(148, Sum({820, 822}));
  set(149, Sum({419, 421}));
  set(153, Sum({821, 823}));
  set(154, Sum({420, 422}));
}

// "P" when the landcare amount is part of the deductions, "D" when it is all
// of them.
void DeductionCode(int code, int landcare, int deductions) {
  if (v(landcare) == 0.0L)
    SetCode(code, "");
  else
    SetCode(code, v(deductions) == v(landcare) ? "D" : "P");
}

void NetPartnershipAndTrustIncome() {
  set(150, Sum({146, 147}) - Less({148, 149}));
  set(155, Sum({151, 152}) - Less({153, 154}));
  set(156, Sum({896, 903}));
  set(158, Sum({898, 905}));
  set(159, Sum({899, 906}));
  set(446, Sum({150, 155}));
  set(1349, Sum({156, 158, 159, 160}));
}

void PersonalServicesIncome() {
  set(387, Sum({131, 157, 261, 264}) - Less({284, 372}));
  set(1350, Sum({388, 389, 390}));
}

// The expenses of one side of the business (primary or non-primary
// production): cost of goods sold, the expense pairs, and the other expenses.
long double BusinessExpenses(bool primary) {
  const int side = primary ? 0 : 1;
  long double sum = Sum({312 + side}) + Sum({346 + side});
  for (int tag = 315; tag <= 339; tag += 3) sum += Sum({tag + side});
  sum += Sum({343 + side});
  return sum;
}

// Net income of one side: income less expenses, less the reconciliation
// deductions, plus the depreciation adjustments.
long double NetBusinessIncome(bool primary) {
  const int side = primary ? 0 : 1;
  return Sum({299 + side}) - Less({349 + side}) - Less({352 + side}) - Less({355 + side}) -
         Less({1230 + side}) - Less({1233 + side}) - Less({358 + side}) + Sum({361 + side}) +
         Sum({374 + side});
}

void BusinessBlock() {
  set(287, Sum({285, 286}));
  set(290, Sum({288, 289}));
  set(595, Sum({593, 594}));
  set(295, Sum({291, 293}));
  set(296, Sum({497, 1359}));
  set(297, Sum({498, 1360}));
  set(298, Sum({296, 297}));
  set(299, Sum({296}) + Sum({285, 288, 593, 291}));
  set(300, Sum({297}) + Sum({286, 289, 594, 293}));
  MarkSmallLoss(299);
  MarkSmallLoss(300);
  set(301, Sum({299, 300}));
  set(304, Sum({302, 303}));
  set(307, Sum({305, 306}));
  set(310, Sum({308, 309}));
  set(312, Sum({302}) + Sum({305}) - Less({308}));
  set(313, Sum({303}) + Sum({306}) - Less({309}));
  set(314, Sum({312, 313}));
  for (int total = 317; total <= 341; total += 3) set(total, Sum({total - 2, total - 1}));
  set(345, Sum({343, 344}));
  set(346, Sum({1361, 1435}));
  set(347, Sum({1362, 1436}));
  set(348, Sum({346, 347}));
  set(349, BusinessExpenses(true));
  set(350, BusinessExpenses(false));
  set(351, Sum({349, 350}));
  set(354, Sum({352, 353}));
  set(357, Sum({355, 356}));
  set(1232, Sum({1230, 1231}));
  set(1235, Sum({1233, 1234}));
  set(360, Sum({358, 359}));
  set(361, Sum({1367, 1371}));
  set(362, Sum({1368, 1372}));
  set(374, Sum({1369, 1373}));
  set(375, Sum({1370, 1374}));
  set(363, Sum({361, 362}));
  set(376, Sum({374, 375}));
  set(1241, Sum({1239, 1240}));
  set(1236, NetBusinessIncome(true));
  set(1237, NetBusinessIncome(false));
  set(163, Sum({1236}) - Less({1239}));
  set(164, Sum({1237}) - Less({1240}));
  set(1238, Sum({1236, 1237}));
  set(364, Sum({163, 164}));
  // A business with income shows its expenses and net result even when they
  // come to nothing.
  for (int tag : {349, 350, 1236, 1237, 163, 164}) MarkSmallLoss(tag);
  for (int side = 0; side <= 1; ++side) {
    if (GetFieldVal(299 + side) <= 0.0L) continue;
    for (int tag : {349 + side, 1236 + side, 163 + side}) MarkWhenEmpty(tag);
  }
}

void DistributionChecks() {
  CheckOneOf(179, 178, v(180) != 0.0L);
  CheckOneOf(182, 181, v(183) != 0.0L);
  CheckOneOf(185, 184, v(186) != 0.0L);
  set(416, Sum({180, 183, 186}));
  set(418, Sum({187, 189, 190}));
  if (FieldNotEmpty(187) || FieldNotEmpty(189) || FieldNotEmpty(190)) MarkWhenEmpty(418);
}

void NetRent() {
  set(199, Sum({195}) - Less({196, 197, 198}));
  if (FieldNotEmpty(195)) MarkWhenEmpty(199);
}

// The senior offset is for men from 60 and women from 57 at the year end.
void SeniorAgeCheck() {
  const long double age = AgeAt(kYearEnd);
  if ((Checked(4) && age < 60.0L) || (Checked(5) && age < 57.0L)) {
    ClearField(853);
    ClearField(103);
    set(815, 2);
  }
}

// The given names as the return holds them, joined from the names typed:
// the taxpayer's (8, from 576 and 577; a return that gives only 8 keeps
// it) and the spouse's (263, from 580 and 581, with a family name only).
void JoinedGivenNames() {
  // A copy: the text read is gone by the time the names are joined.
  const auto trimmed = [](int tag) { return std::string(TrimText(TextOf(tag))); };
  if (!trimmed(576).empty() || !trimmed(577).empty()) SetFieldStr(8, JoinNames(trimmed(576), trimmed(577)));
  if (trimmed(262).empty())
    ClearField(263);
  else
    SetFieldStr(263, JoinNames(trimmed(580), trimmed(581)));
}

// A1: the under-18 figures the assessment reads. An excepted person (code
// "A", chosen on the item's first question) is taxed at ordinary rates on
// everything; otherwise the excepted income less its deductions (at least
// 0, a given 0 when nothing) is taxed at ordinary rates and code "N" (17 at
// the year end) or "M" (younger) says the rest is not. Someone 18 or older
// has no such figures; without a date of birth nothing is known.
void Under18Figures() {
  const std::optional<Date> birth = ParseDate(GetFieldStr(27));
  if (!birth) return;
  const int age = WholeYearsBetween(kYearEnd, *birth);
  if (age >= 18) {
    ClearField(121);
    ClearField(122);
    return;
  }
  if (TextOf(122) == "A") {
    set(121, kZeroMarker);
    return;
  }
  const long double excepted = std::max(0.0L, Sum({511}) - Less({512}));
  set(121, excepted == 0.0L ? kZeroMarker : excepted);
  SetCode(122, age == 17 ? "N" : "M");
}

// Code 100: "H" for a child-housekeeper or housekeeper without the spouse
// offset, "C" for both; 97 then carries the child-housekeeper's income.
void DependantCode() {
  set(99, Sum({469, 473, 477}));
  explain::InputsOf(99);
  const bool spouse = GetFieldVal(469) > 0.01L;
  const bool others = GetFieldVal(473) > 0.01L || GetFieldVal(477) > 0.01L;
  const bool childHousekeeper = GetFieldVal(473) > 1.0L;
  if (!others) {
    SetCode(100, "");
    ClearField(97);
  } else if (!spouse) {
    SetCode(100, "H");
    set(97, childHousekeeper ? explain::Get(470) : 0.0L);
  } else {
    SetCode(100, "C");
    set(97, childHousekeeper ? explain::Get(470) : kZeroMarker);
  }
}

// M1: the dependants' days in the full exemption categories (873) count with
// the taxpayer's own (531); the half-levy days of the two categories (879,
// 880) together are 532, a given 0 when both were given as 0.
void MedicareExemptionDays() {
  if (FieldNotEmpty(873)) {
    set(531, Sum({873}));
    MarkWhenEmpty(531);
  } else {
    ClearField(531);
  }
  if (FieldNotEmpty(879) || FieldNotEmpty(880)) {
    set(532, Sum({879, 880}));
    MarkWhenEmpty(532);
  } else {
    ClearField(532);
  }
}

void OffsetCodes() {
  set(109, Sum({484, 499}));
  explain::InputsOf(109);
  const bool contributions = GetFieldVal(484) > 0.0L;
  const bool pension = GetFieldVal(499) > 0.0L;
  SetCode(110, contributions && pension ? "C" : contributions ? "S" : pension ? "A" : "");
  set(257, Sum({887, 955}));
  set(223, Sum({502, 504, 506}));
  std::string_view code;
  if (GetFieldVal(502) > 0.0L) code = "H";
  if (GetFieldVal(502) < GetFieldVal(506)) code = "I";
  SetCode(224, code);
  MedicareExemptionDays();
  set(114, Sum({531, 532, 519, 520}));
  SetCode(115, v(879) + v(880) > 0.0L && GetFieldVal(522) > 0.0L ? "C" : "");
  set(116, Sum({876, 877, 878}));
}

bool AttachmentText(int tag) { return TextOf(tag).starts_with(kSeeAttachments); }

void ScheduleQuestions() {
  CheckOneOf(141, 140, WorksheetKindHasItems(2));
  CheckOneOf(137, 136, WorksheetKindHasItems(4));

  bool business = false;
  for (int tag : {274, 387, 364, 230, 236, 242, 227}) business = business || FieldNotEmpty(tag);
  for (int tag : {172, 173, 176, 177, 826, 827, 828}) business = business || Checked(tag);
  CheckOneOf(139, 138, business);
  CheckOneOf(143, 142, business);

  bool supplement = false;
  for (int tag : {139, 170, 179, 182, 185, 194}) supplement = supplement || Checked(tag);
  for (int tag : {169, 175, 79, 94, 111, 226}) supplement = supplement || FieldNotEmpty(tag);
  CheckOneOf(133, 132, supplement);

  bool attach = false;
  for (int tag : {410, 540, 541, 553, 840, 841, 974, 926, 600}) attach = attach || HasLines(tag);
  attach = attach || (HasLines(1220) && GetFieldVal(174) >= 10000.0L);
  attach = attach || (WorksheetKindHasItems(13) && GetFieldVal(338) > 1000.0L && GetFieldInt(805) != 1);
  for (int tag : {52, 69, 202, 215, 527}) attach = attach || AttachmentText(tag);
  attach = attach || TextOf(201).find('C') != std::string::npos;
  CheckOneOf(135, 134, attach);

  // The work-related expense schedule is answered by its rows wherever the
  // deduction screens hold them (a car worksheet; the travel, clothing,
  // self-education and other work-related rows): then it is checked and lodged.
  bool workExpenses = WorksheetKindHasItems(7);
  for (int tag :
       {fields::kTravelList, fields::kClothingList, fields::kSelfEducationExpenseRows, fields::kWorkFeesList})
    workExpenses = workExpenses || HasLines(tag);
  if (workExpenses)
    SetFieldChecked(fields::kWorkExpenseScheduleAnswered);
  else
    SetFieldUnchecked(fields::kWorkExpenseScheduleAnswered);
}

// Credits of the income items (amounts withheld other than the salary items'
// tax withheld, imputation credits) and of the supplement, with the early
// payment interest.
void Credits() {
  set(987, Sum({226}) + Sum({74, 77, 78, 206, 1349, 1350, 1351}));
  set(98, Sum({216, 217}));
  set(378, Sum({208, 209}));
}

void GrandTotals() {
  set(79, SumOfTags(kSupplementIncome));
  set(94, SumOfTags(kSupplementDeductions));
  set(111, SumOfTags(kSupplementTaxOffsets));
  SetFieldType(72, kTypeCents);
  set(72, SumOfTags(kTaxWithheld));
  // With salary answered, a nil total of tax withheld shows as a given zero.
  if (IsNumericType(FieldType(42))) MarkWhenEmpty(72, kZeroMarkerAlt);
  set(1352, Sum({987}) + Sum({72}));
  set(80, SumOfTags(kTotalIncome));
  set(95, SumOfTags(kTotalDeductions));
  set(127, Sum({80}) - Less({95}));
  MarkWhenEmpty(127);
  set(96, Sum({127}) - Less({208}) - Less({209}));
  MarkWhenEmpty(96, kZeroMarkerAlt);
  set(112, SumOfTags(kTotalTaxOffsets));
  MarkWhenEmpty(112, kZeroMarkerAlt);
}

void IncomeTotalsFromPlainFields() {
  SalarySums();
  set(599, Sum({61, 62}));
  PartnershipAndTrustSums();
  NetPartnershipAndTrustIncome();
  PersonalServicesIncome();
  BusinessIncomeAdjustments();
  BusinessBlock();
  set(1351, Sum({165, 166, 168}));
  set(392, Sum({383, 391}));
  NetRent();
  OtherIncomeTotals();
  set(432, Sum({203, 205}));
  SupplementTotals();
  DistributionChecks();
  Credits();
  GrandTotals();
}

// ---------------------------------------------------------------------------
// Payer lists

// The payers of the payment summaries into the return's boxes (lump sum A
// is a column total of the table, TableTotals).
void SpreadSalaryPayers() {
  for (int tag = 40; tag <= 54; ++tag) ClearField(tag);
  long double lumpSumB = 0.0L;
  int payers = 0, rowNumber = 0;
  // Payment summaries: ABN, payer, gross, lump sum A, lump sum B, tax withheld, unused.
  ForEachTableRow(404, [&](const ListRow& row) {
    ++rowNumber;
    if (row.Blank()) return;
    const long double gross = row.Amount(2);
    const long double tax = row.Amount(5);
    if (payers < 4) {
      SetFieldStr(40 + 3 * payers, row.Text(1));
      explain::Cell(404, rowNumber, row.Text(5));
      set(41 + 3 * payers, tax);
      explain::Cell(404, rowNumber, row.Text(2));
      set(42 + 3 * payers, gross);
    } else {
      // The fifth box holds the rest; from six payers they are listed on an attachment.
      if (payers == 4) SetFieldStr(52, row.Text(1));
      if (payers == 5) SetFieldStr(52, kSeeAttachments);
      explain::Cell(404, rowNumber, row.Text(5));
      set(53, Sum({53}) + tax);
      explain::Cell(404, rowNumber, row.Text(2));
      set(54, Sum({54}) + gross);
    }
    lumpSumB += Int(row.Amount(4) * 0.05L);
    ++payers;
  });
  if (explain::Recording()) {
    rowNumber = 0;
    ForEachTableRow(404, [&](const ListRow& row) { explain::Cell(404, ++rowNumber, row.Text(4), 0); });
    explain::Words("Lump sum B: 5% of each payment summary's lump sum B, in whole dollars");
  }
  set(60, lumpSumB);
}

// The payer of the annuities (the amounts, 70, 71 and the deductible 92, are
// column totals of the table, TableTotals); the offset is worked out later.
void SpreadAnnuities() {
  ClearField(69);
  ClearField(499);
  int described = 0;
  ForEachTableRow(408, [&](const ListRow& row) {
    const std::string_view description = TrimText(row.Text(0));
    if (description.empty()) return;
    if (described == 0) SetFieldStr(69, description);
    if (described == 1) SetFieldStr(69, kSeeAttachments);
    ++described;
  });
}

// The description of the other deductions (their total, 217, is a column
// total of the table, TableTotals).
void SpreadOtherDeductions() {
  ClearField(215);
  int rows = 0;
  ForEachTableRow(462, [&](const ListRow& row) {
    if (row.Blank()) return;
    if (rows == 0) SetFieldStr(215, row.Text(0));
    if (rows == 1) SetFieldStr(215, kSeeAttachments);
    ++rows;
  });
}

// ---------------------------------------------------------------------------
// Dependants

std::optional<Date> DateOf(int tag) { return ParseDate(TextOf(tag)); }

// Days a dependant was maintained less the days family tax benefit Part B
// was received for them.
long double EligibleDays(long double days, int partBDays) {
  return std::max(0.0L, std::min(days, 365.0L) - v(partBDays));
}

long double SpouseOffset() {
  if (GetFieldInt(819) != 1) return 0.0L;
  // The dates the spouse became or ceased to be a dependant, else the dates
  // of the marriage within the year, else the whole year.
  long double days = 365.0L;
  if (DateOf(467) || DateOf(468))
    days = DaysInYear(DateOf(467), DateOf(468));
  else if (!Checked(266) && (DateOf(268) || DateOf(269)))
    days = DaysInYear(DateOf(268), DateOf(269));
  return DependantOffset(kSpouseScale, EligibleDays(days, 465), v(464));
}

long double ChildHousekeeperOffset() {
  if (GetFieldInt(818) != 1) return 0.0L;
  const DependantScale& scale = Checked(471) ? kHousekeeperWithChildScale : kHousekeeperScale;
  return DependantOffset(scale, EligibleDays(v(472), 816), v(470));
}

// A housekeeper's own income does not count.
long double HousekeeperOffset() {
  if (GetFieldInt(817) != 1) return 0.0L;
  const DependantScale& scale = Checked(475) ? kHousekeeperWithChildScale : kHousekeeperScale;
  return DependantOffset(scale, EligibleDays(v(476), 829), -1.0L);
}

int NotionalChildren() {
  int children = 0;
  // The notional dependants table: name and relationship.
  ForEachTableRow(492, [&](const ListRow& row) {
    if (!TrimText(row.Text(0)).empty()) ++children;
  });
  return children;
}

// ---------------------------------------------------------------------------
// Medicare levy surcharge

bool SurchargeApplies() { return !Checked(585) && Checked(860); }

bool HasSpouse() { return Checked(266) || DateOf(268) || DateOf(269) || Checked(1312); }

// ---------------------------------------------------------------------------
// The capital allowances schedule

constexpr std::array<const char*, 4> kAssetGroups = {
    "Buildings", "Motor vehicles", "Other than motor vehicles", "Intangible depreciating asset"};
constexpr int kBusinessDepreciationKinds[] = {11, 12};

}  // namespace

// ---------------------------------------------------------------------------

long double SumOfTags(std::span<const int> tags) {
  return Parts(tags.first(std::min<size_t>(tags.size(), 200)), 1);
}

std::span<const int> TotalTaxWithheldTags() { return kTaxWithheld; }
std::span<const int> SupplementIncomeTags() { return kSupplementIncome; }
std::span<const int> TotalIncomeTags() { return kTotalIncome; }
std::span<const int> SupplementDeductionTags() { return kSupplementDeductions; }
std::span<const int> TotalDeductionTags() { return kTotalDeductions; }
std::span<const int> SupplementTaxOffsetTags() { return kSupplementTaxOffsets; }
std::span<const int> TotalTaxOffsetTags() { return kTotalTaxOffsets; }

void HomeSameAsPostal() {
  // A return with neither address keeps the 19 every new return has.
  bool same = true;
  for (int line = 0; line < 6 && same; ++line) same = TextOf(11 + line) == TextOf(21 + line);
  CheckOneOf(19, 20, same);
}

void NameChangedAnswer() { CheckOneOf(10, 9, !TrimText(TextOf(384)).empty()); }

void SpreadPayerList(int kind) {
  switch (kind) {
    case 1:
      ApplyTableTotals(404);
      SpreadSalaryPayers();
      break;
    case 7:
      ApplyTableTotals(408);
      SpreadAnnuities();
      break;
    case 14:
      ApplyTableTotals(462);
      SpreadOtherDeductions();
      break;
    default:
      break;
  }
}

// Item 22: category 1 payments and category 2 amounts are the first label,
// categories 3 and 4 the second; categories 1 and 3 carry tax withheld.
void OtherIncomeTotals() {
  set(203, Sum({849, 852}));
  set(205, Sum({851, 542}));
  set(206, Sum({848, 850}));
}

// Item 19, foreign source income: each kind of foreign income net of its
// deductions (the undeducted purchase price of a foreign pension is claimed
// at D13), and the exempt foreign employment income.
void SupplementTotals() {
  set(187, Sum({434}) - Less({436}));
  set(189, Sum({835}) - Less({837}));
  set(190, (Sum({437}) - Less({964})) + Sum({865}) + (Sum({861}) - Less({965})) + (Sum({863}) - Less({966})) +
               (Sum({494}) - Less({967})) + (Sum({867}) - Less({968})));
  set(440, Sum({187, 189, 190}));
  set(191, Sum({1395}));
}

// The depreciation summaries' tax figures against the accounts: tax profit on
// disposal and pool assessable amounts not in the accounts are added to
// income; accounting depreciation and losses are replaced by the tax
// deductions (depreciation, the simplified tax system pools and the low-value
// pool).
void BusinessIncomeAdjustments() {
  set(1367, Sum({952}) - Less({1359}) + Sum({1388}));
  set(1368, Sum({953}) - Less({1360}) + Sum({1389}));
  set(1369, Sum({336}) + Sum({1361}) - Less({1365}) - Less({1363, 1379, 1381, 1383, 1385}) - Less({1377}));
  set(1370, Sum({337}) + Sum({1362}) - Less({1366}) - Less({1364, 1380, 1382, 1384, 1386}) - Less({1378}));
}

void DependantOffsets() {
  set(469, SpouseOffset());
  set(473, ChildHousekeeperOffset());
  set(477, HousekeeperOffset());
  // The spouse's separate net income is typed once (464, at T1 or with the
  // spouse's details) and goes on the return and into the lodgment file as
  // 273, dependant spouse or not; a typed 0 stays a given 0.
  if (FieldEmpty(464)) {
    ClearField(273);
  } else {
    explain::Read(464, GetFieldVal(464, true), 1);
    set(273, GetFieldVal(464));
  }
}

// The zone offset needs 183 days in a zone in the year, ordinary and special
// days counted together; with fewer the days by kind of place are not the
// engine's to count and go, as the zone questions take them away.
void ZoneDaysQualify() {
  const bool typed = FieldNotEmpty(486) || FieldNotEmpty(487);
  const long double days = typed ? Sum({486, 487}) : Sum({488, 489, 490});
  if (days >= kZoneQualifyingDays) return;
  for (int tag : {488, 489, 490}) ClearField(tag);
}

// The days of overseas service at each zone rate (424, 430) are the defence
// and United Nations days typed for it; a total given without its parts
// stays as given.
void OverseasServiceDays() {
  for (const auto& [total, defence, un] : {std::array{424, 454, 455}, std::array{430, 456, 457}})
    if (FieldNotEmpty(defence) || FieldNotEmpty(un)) set(total, Sum({defence, un}));
}

void ZoneOffset() {
  ZoneDaysQualify();
  OverseasServiceDays();
  const long double relevant = NotionalDependantAmount(Sum({469, 473, 477}), NotionalChildren());
  const ZoneResult r = ZoneOffsetAmounts({v(490), v(488), v(489)}, v(491), v(424), v(430), relevant);
  set(857, r.zone);
  explain::InputsOf(857);
  set(858, r.overseasA);
  explain::InputsOf(857);
  set(859, r.overseasB);
  explain::InputsOf(857);
  set(220, r.offset);
}

// The health funds as the return lodges them, from the table of funds (813:
// fund code, membership number, cover type, ..., and in its last column the
// name of a fund that has no code of its own, "OTH"): list 973 holds four
// texts a fund (code, membership number, cover type, fund name), list 974 two
// for each "OTH" fund (code, name) for the attachment, and 962 tells that
// one was used. More than five funds go to an attachment (527).
void PrivateHealthTotals() {
  constexpr size_t kCode = 0, kMembership = 1, kCover = 2, kFundName = 12;
  TextList details, otherFunds;
  int rows = 0;
  std::string firstCode;
  ForEachTableRow(813, [&](const ListRow& row) {
    if (row.Blank()) return;
    const std::string code(TrimText(row.Text(kCode)));
    if (rows == 0) firstCode = code;
    const std::string name(row.Text(kFundName));
    details.insert(details.end(),
                   {code, std::string(row.Text(kMembership)), std::string(row.Text(kCover)), name});
    if (code == "OTH") otherFunds.insert(otherFunds.end(), {code, name});
    ++rows;
  });
  if (!otherFunds.empty())
    SetFieldChecked(962);
  else
    SetFieldUnchecked(962);
  if (rows == 0) {
    ClearField(527);
    ClearField(973);
    ClearField(974);
    return;
  }
  SetFieldStr(527, rows > 5 ? std::string(kSeeAttachments) : firstCode);
  SetFieldLst(973, std::move(details));
  if (otherFunds.empty())
    ClearField(974);
  else
    SetFieldLst(974, std::move(otherFunds));
}

// 15% of the taxed part (amount less deductible amount) of each Australian
// superannuation pension or annuity, by the row's eligible proportion
// (column 6, 0 to 1).
namespace {
long double PensionOffset() {
  long double offset = 0.0L;
  int rowNumber = 0;
  ForEachTableRow(408, [&](const ListRow& row) {
    ++rowNumber;
    long double proportion = 0.0L;
    if (!ParseAmount(row.Text(6), proportion) || proportion <= 0.0L) return;
    explain::Cell(408, rowNumber, row.Text(1), 0);
    proportion = std::min(proportion, 1.0L);
    offset += std::max(0.0L, row.Amount(1) - row.Amount(4)) * proportion * 0.15L;
  });
  return offset;
}
}  // namespace

void SuperannuationOffsets() {
  set(484, SuperContributionsOffset(v(460), IncomeWithFringeSum()));
  set(499, PensionOffset());
  explain::Read(460, GetFieldVal(460, true));
  set(108, GetFieldInt(460));
}

void SurchargeIncomeTest() {
  if (!SurchargeApplies()) return;
  // The excluded lump sum (696) comes from the assessment. Only a taxed
  // termination payment can make one, so without an ETP it is nil and the
  // assessment need not run for it.
  if (FieldEmpty(61)) {
    set(696, 0);
    return;
  }
  CalculateAssessment();
}

void SurchargeDays() {
  if (!SurchargeApplies()) return;
  const bool spouse = HasSpouse();
  const long double children = v(118);
  const bool family = spouse || children >= 1.0L;
  long double income = v(96) - v(696) + v(191) + v(126);
  if (spouse) income += Sum({808, 809, 810});
  const bool liable = income > SurchargeThreshold(family, children);

  std::vector<CoverPeriod> periods;
  // Cover periods: from, to, fund code, membership, fund name, unused.
  ForEachTableRow(972, [&](const ListRow& row) {
    periods.push_back({ParseDate(row.Text(0)), ParseDate(row.Text(1))});
  });
  const long double uncovered = liable ? DaysWithoutCover(periods) : 0.0L;
  set(811, family ? 0.0L : uncovered);
  explain::InputsOf(811);
  set(812, family ? uncovered : 0.0L);
  set(814, Sum({811}) + Sum({812}));
  set(117, 365.0L - v(814));
  if (GetFieldVal(117) <= 0.0L) set(117, kZeroMarker);
}

// One line per asset group of the business depreciation worksheets held in
// the year: the decline in value claimed, the assessable and deductible
// balancing adjustments, and the cost of assets acquired in the year.
std::vector<CapitalAllowanceLine> CapitalAllowanceLines() {
  ScratchGuard keep;
  std::vector<CapitalAllowanceLine> lines(kAssetGroups.size());
  std::vector<bool> used(kAssetGroups.size(), false);
  for (int kind : kBusinessDepreciationKinds) {
    const int last = LastWorksheetNumber(kind);
    for (int w = 1; w <= last; ++w) {
      PeekWorksheet(kind, w);
      const std::string group(TrimText(TextOf(1116)));
      const auto found = std::find(kAssetGroups.begin(), kAssetGroups.end(), group);
      if (found == kAssetGroups.end()) continue;
      const std::optional<Date> bought = DateOf(711);
      if (bought && *bought > kYearEnd) continue;  // not held in the year
      const auto g = static_cast<size_t>(found - kAssetGroups.begin());
      CapitalAllowanceLine& line = lines[g];
      used[g] = true;
      line.group = *found;
      line.decline += v(725);
      line.assessable += v(719);
      line.deductible += v(720);
      if (bought && *bought >= kYearStart) line.acquired += v(712);
    }
  }
  std::vector<CapitalAllowanceLine> out;
  for (size_t g = 0; g < lines.size(); ++g)
    if (used[g]) out.push_back(lines[g]);
  return out;
}

// The schedule's lines are shown and printed from the worksheets as they
// stand; only their totals are stored. The schedule worksheet (kind 13) is
// the taxpayer's own, with answers no worksheet can give, so it is never
// written here.
void CapitalAllowancesSchedule() {
  CapitalAllowanceLine total;
  for (const CapitalAllowanceLine& line : CapitalAllowanceLines()) {
    total.decline += line.decline;
    total.assessable += line.assessable;
    total.deductible += line.deductible;
    total.acquired += line.acquired;
  }
  set(370, total.decline);
  explain::InputsOf(370);
  set(371, total.assessable);
  explain::InputsOf(370);
  set(1345, total.acquired);
  explain::InputsOf(370);
  set(1346, total.deductible);
}

void RecalculateIncomeTotals() {
  if (!gRecalculating) IncomeTotalsFromPlainFields();
}

void InitEngine() {
  InitFieldStore();
  SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
}

void RecalculateTotals() {
  if (!CurrentFieldStore()) return;
  // Totals are cleared and formed again: the return is changed only when one
  // comes out different.
  SettlingScope settling;
  // Worked-out figures are no change of the taxpayer's to journal.
  const ChangesPaused figures;
  RecalculatingScope recalculating;
  // The worksheet totals borrow the scratch tags: a worksheet the user has
  // open stays as it was.
  ScratchGuard keep;
  // 1. The form's version; the deduction total and the credit totals take their types.
  SetFieldStr(997, "11110047");
  ClearField(95);
  SetFieldType(95, kTypeDollars);
  for (int tag = 1347; tag <= 1352; ++tag) SetFieldType(tag, kTypeCents);

  // 2.-5. The column totals of every table first: the steps below read
  // them. Salary and wages, lump sums, ETPs, annuities, partnerships and
  // trusts.
  ApplyAllTableTotals();
  DistributionAndBonusTotals();
  SupplementItemFigures();
  SpreadSalaryPayers();
  SalarySums();
  WorksheetTotals(2);
  set(599, Sum({61, 62}));
  SpreadAnnuities();
  PartnershipAndTrustSums();

  // 6. Landcare deduction codes of partnerships and trusts.
  DeductionCode(1227, 1226, 149);
  DeductionCode(1229, 1228, 154);

  // 7.-8.
  NetPartnershipAndTrustIncome();
  PersonalServicesIncome();

  // 9. A business status other than the first two has no status code (one
  // that started and ended ticks both); the simplified tax system amounts go
  // when there is no election.
  if (Checked(276) == Checked(277)) set(393, 0);
  if (!Checked(1083)) {
    ClearField(768);
    for (int tag = 1342; tag <= 1344; ++tag) ClearField(tag);
    for (int tag = 1379; tag <= 1386; ++tag) ClearField(tag);
  }

  // 10.-12. Business. The payment summaries, the depreciating assets and
  // the pools feed the item's boxes and the summaries' tax figures.
  BusinessTotals();
  BusinessIncomeAdjustments();
  BusinessBlock();
  set(1351, Sum({165, 166, 168}));
  set(392, Sum({383, 391}));

  // 13.-15. Foreign income, rent, other income, D5 and D6. The foreign income
  // totals come first: 418 here and the superannuation income test below
  // read them.
  SupplementTotals();
  DistributionChecks();
  WorksheetTotals(4);
  NetRent();
  OtherIncomeTotals();
  set(432, Sum({203, 205}));
  DeductionFigures();
  explain::Words("Other work-related expenses: the two lists added up, rounded up to whole dollars", true);
  set(88, Round(Sum({590}) + Sum({591}) + 0.49L));
  WorksheetTotals(16);
  CapitalGainsTotals();
  BuildFtbSchedules();

  // 16.-19. Offsets.
  SeniorAgeCheck();
  JoinedGivenNames();
  NameChangedAnswer();
  HomeSameAsPostal();
  Under18Figures();
  // Item 5: the beneficiary tax offset on the allowances above a full
  // year's tax-free threshold (the estimate applies the return's own).
  set(423, BeneficiaryOffsetOn(v(65), kFullTaxFreeThreshold));
  // Other income without a description is described on an attachment.
  if (GetFieldVal(203) > 0.0L && FieldEmpty(202)) SetFieldStr(202, kSeeAttachments);
  DependantOffsets();
  DependantCode();
  if (GetFieldVal(106) < 1.0L) ClearField(106);
  PrivateHealthTotals();
  OffsetTotals();
  ZoneOffset();
  SuperannuationOffsets();
  OffsetCodes();

  // 20. Other deductions.
  SpreadOtherDeductions();

  // 22.-24. Credits and the grand totals.
  SetFieldType(95, kTypeDollars);
  Credits();
  GrandTotals();

  // 21. The schedule questions read the grand totals, so they follow them.
  ScheduleQuestions();

  // 18. The Medicare levy surcharge reads taxable income: last. The
  // assessment it runs has then seen every total but the surcharge days; when
  // those change, it runs again so that its outputs match the return.
  if (SurchargeApplies()) {
    const long double daysBefore = GetFieldVal(117);
    const bool assessed = FieldNotEmpty(61);
    SurchargeIncomeTest();
    SurchargeDays();
    if (assessed && GetFieldVal(117) != daysBefore) CalculateAssessment();
  }

  // 25. The form view redraws from the store on its own.
}

}  // namespace qelt
