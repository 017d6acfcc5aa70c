#include "calc/OffsetTotals.h"

#include <algorithm>
#include <string>
#include <utility>

#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "calc/TotalsRules.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

namespace {

constexpr int kOffset = 106;
constexpr int kPolicies = 813;
constexpr int kCoverPeriods = 972;
constexpr int kFundDetails = 973;  // code, membership number, cover type, name
constexpr int kOtherFunds = 974;   // code, name
constexpr int kOtherFundUsed = 962;
constexpr int kFirstFundCode = 527;
constexpr int kFundsOnTheForm = 5;
constexpr const char* kSeeAttachments = "See Attachments";
constexpr int kMedicalExpenses = 500;
constexpr long double kMedicalThreshold = 1250.0L;

// Policies: 5 the premiums paid, 6 the rebate received through the fund.
// The offset is 30% of the premiums less what the fund already gave, in
// whole dollars.
void PrivateHealthOffset() {
  if (FieldType(kPolicies) != kTypeTextList) return;
  long double offset = 0.0L;
  ForEachTableRow(kPolicies, [&](const ListRow& row) {
    const long double due = row.Amount(5) * 0.30L - row.Amount(6);
    if (due > 0.0L) offset += due;
  });
  offset = Int(offset);
  if (offset < 1.0L)
    ClearField(kOffset);
  else
    explain::Set(kOffset, offset);
}

bool SameFund(const TextList& details, const std::string& code, const std::string& membership) {
  for (size_t i = 0; i + 1 < details.size(); i += 4)
    if (TrimText(details[i]) == code && TrimText(details[i + 1]) == membership) return true;
  return false;
}

// Cover periods: from, to, fund code, membership number, fund name, unused.
// A fund given only for the surcharge is hospital cover.
void SurchargeFunds() {
  TextList details = GetFieldLst(kFundDetails) ? *GetFieldLst(kFundDetails) : TextList{};
  TextList others = GetFieldLst(kOtherFunds) ? *GetFieldLst(kOtherFunds) : TextList{};
  bool added = false;
  ForEachTableRow(kCoverPeriods, [&](const ListRow& row) {
    const std::string code = UpperAscii(TrimText(row.Text(2)));
    const std::string membership(TrimText(row.Text(3)));
    if ((code.empty() && membership.empty()) || SameFund(details, code, membership)) return;
    const std::string name(TrimText(row.Text(4)));
    details.insert(details.end(), {code, membership, "H", name});
    if (code == "OTH") others.insert(others.end(), {code, name});
    added = true;
  });
  if (!added) return;
  const size_t funds = details.size() / 4;
  SetFieldStr(kFirstFundCode, funds > kFundsOnTheForm ? std::string(kSeeAttachments) : details[0]);
  SetFieldLst(kFundDetails, std::move(details));
  if (!others.empty()) {
    SetFieldLst(kOtherFunds, std::move(others));
    SetFieldChecked(kOtherFundUsed);
  }
}

bool HasSpouse() {
  return FieldChecked(266) || ParseDate(GetFieldStr(268)) || ParseDate(GetFieldStr(269)) ||
         FieldChecked(1312);
}

// 18% of the contributions, on at most $3,000 less what the spouse's
// income is above $10,800.
void SpouseSuperannuationOffset() {
  if (FieldEmpty(218)) return;
  const long double limit = 3000.0L - std::max(0.0L, explain::Get(856, true) - 10800.0L);
  const long double offset = 0.18L * std::min(explain::Get(218, true), std::max(0.0L, limit));
  explain::Set(219, Int(offset));
}

// Medical expenses: description, paid, refunded by Medicare or a fund.
// 20% of the net expenses above $1,250.
void MedicalExpensesOffset() {
  if (FieldType(kMedicalExpenses) != kTypeTextList) return;
  long double net = 0.0L;
  ForEachTableRow(kMedicalExpenses, [&](const ListRow& row) { net += row.Amount(1) - row.Amount(2); });
  if (net > kMedicalThreshold) {
    explain::Column(kMedicalExpenses, 1, 0, "paid");
    explain::Column(kMedicalExpenses, 2, 0, "refunded");
    explain::Set(221, Int((net - kMedicalThreshold) * 0.20L));
  } else {
    ClearField(221);
  }
}

// Parents and invalid relatives: the year's maximum by type (P a parent or
// the spouse's parent, I an invalid relative) for the days maintained, less
// $1 for every $4 of the person's separate net income above $282, and only
// the taxpayer's share when others helped.
long double RelativeShare(const std::string& name) {
  long double share = 1.0L;
  if (!FieldChecked(482)) return share;
  ForEachTableRow(481, [&](const ListRow& row) {
    if (UpperAscii(TrimText(row.Text(0))) != name) return;
    const long double all = row.Amount(1) + row.Amount(2);
    if (all > 0.0L) share = row.Amount(1) / all;
  });
  return share;
}

void RelativesOffset() {
  if (FieldType(480) != kTypeTextList) return;
  long double total = 0.0L;
  ForEachTableRow(480, [&](const ListRow& row) {
    const std::string name = UpperAscii(TrimText(row.Text(0)));
    const std::string type = UpperAscii(TrimText(row.Text(1)));
    if (name.empty() || type.empty()) return;
    const long double maximum = type[0] == 'P' ? 1286.0L : type[0] == 'I' ? 643.0L : 0.0L;
    const long double days = TrimText(row.Text(3)).empty() ? 365.0L : std::clamp(row.Amount(3), 0.0L, 365.0L);
    long double offset = maximum * days / 365.0L;
    const long double income = row.Amount(2);
    if (income >= 286.0L) offset -= Int((income - 282.0L) / 4.0L);
    if (offset > 0.0L) total += offset * RelativeShare(name);
  });
  total = Round(total);
  if (total >= 1.0L) {
    explain::Column(480, 2, 0, "separate net income");
    explain::Column(480, 3, 0, "days maintained");
    explain::Set(222, total);
  } else {
    ClearField(222);
  }
}

// A3 and A4 show the amounts on which the taxes were paid.
void OtherItemAmounts() {
  for (const auto& [shown, given] : {std::pair{107, 129}, std::pair{128, 144}})
    if (FieldNotEmpty(given)) explain::Set(shown, explain::Get(given));
}

}  // namespace

void OffsetTotals() {
  PrivateHealthOffset();
  SurchargeFunds();
  SpouseSuperannuationOffset();
  MedicalExpensesOffset();
  RelativesOffset();
  OtherItemAmounts();
}

long double SurchargeIncome() {
  return explain::Get(96, true) - explain::Get(696, true) + explain::Get(191, true) + explain::Get(126, true);
}

bool SurchargeIncomeAboveThreshold(long double income) {
  const long double children = explain::Get(118, true);
  const bool family = HasSpouse() || children >= 1.0L;
  if (family && HasSpouse())
    income += explain::Get(808, true) + explain::Get(809, true) + explain::Get(810, true);
  return income > SurchargeThreshold(family, children);
}

}  // namespace qelt
