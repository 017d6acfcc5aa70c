#include "calc/DistributionTotals.h"

#include <string>
#include <string_view>

#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"

namespace qelt {

using namespace fields;

namespace {

bool HasList(int tag) { return FieldType(tag) == kTypeTextList; }

// The total of two columns of a list, as one column of the grid sums it.
long double TwoColumnTotal(int list, size_t first, size_t second) {
  ColumnSum sum;
  ForEachTableRow(list, [&](const ListRow& row) {
    sum.Add(row.Text(first));
    sum.Add(row.Text(second));
  });
  return sum.Total();
}

// Landcare and other deductions of the partnerships: the non-commercial
// losses of last year count with the other deductions.
void PartnershipDeductions() {
  if (!HasList(kPartnershipList)) return;
  explain::Column(kPartnershipList, 4, 1, "non-commercial losses of last year");
  explain::Column(kPartnershipList, 5, 1, "other deductions");
  explain::Set(419, TwoColumnTotal(kPartnershipList, 4, 5));
  explain::Column(kPartnershipList, 7, 1, "non-commercial losses of last year");
  explain::Column(kPartnershipList, 8, 1, "other deductions");
  explain::Set(420, TwoColumnTotal(kPartnershipList, 7, 8));
}

// Other tax credits of the trusts whose beneficiaries are under a legal
// disability or not resident: those credits are the taxpayer's.
void TrustSituations() {
  if (!HasList(kTrustSituationList)) return;
  // One situation at a time, so that each total is explained by its own rows.
  const auto credits = [](std::string_view situation) {
    ColumnSum sum;
    int rowNumber = 0;
    ForEachTableRow(kTrustSituationList, [&](const ListRow& row) {
      ++rowNumber;
      if (row.Text(1) != situation) return;
      sum.Add(row.Text(3));
      explain::Cell(kTrustSituationList, rowNumber, row.Text(3));
    });
    return sum.Sum();
  };
  const long double disability = credits(kLegalDisability);
  explain::Set(kLegalDisabilityCredits, disability);
  const long double nonResident = credits(kNonResidentBeneficiary);
  explain::Set(kNonResidentBeneficiaryCredits, nonResident);
  explain::Read(kLegalDisabilityCredits, disability, 1);
  explain::Read(kNonResidentBeneficiaryCredits, nonResident, 1);
  explain::Set(kTrustSituationCredits, disability + nonResident);
}

// "C" both kinds of bonus, "A" life insurance only, "F" friendly societies only.
std::string BonusCode(long double life, long double friendly) {
  if (life > 0.0L && friendly > 0.0L) return "C";
  if (life > 0.0L) return "A";
  if (friendly > 0.0L) return "F";
  return {};
}

void Bonuses() {
  if (HasList(kBonusList)) {
    const long double life = explain::Part(kLifeInsuranceBonuses);
    const long double friendly = explain::Part(kFriendlySocietyBonuses);
    explain::Set(kBonusesTotal, life + friendly);
    SetFieldStr(kBonusCode, BonusCode(life, friendly));
    // The additional information lodged with the bonuses: one row per kind.
    TextList rows;
    if (life > 0.0L) rows.insert(rows.end(), {kBonusDescription, FormatCents(life), "A"});
    if (friendly > 0.0L) rows.insert(rows.end(), {kBonusDescription, FormatCents(friendly), "F"});
    if (rows.empty())
      ClearField(kBonusInformationList);
    else
      SetFieldLst(kBonusInformationList, std::move(rows));
  } else if (HasList(kBonusInformationList)) {
    explain::Set(kBonusesTotal, TableColumnTotal(kBonusInformationList, 1));
  }
}

}  // namespace

void DistributionAndBonusTotals() {
  PartnershipDeductions();
  TrustSituations();
  Bonuses();
}

}  // namespace qelt
