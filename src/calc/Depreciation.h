#pragma once
// The decline in value of one depreciating asset for the income year (1 July
// 2001 to 30 June 2002) and its balancing adjustment when it was disposed of.
// Each asset is one worksheet of a depreciation kind (work-related, business
// primary or non-primary production, or one rental property's assets); the
// worksheet screen shows what is worked out here and the recalculation
// writes the same figures into every stored worksheet, so the desktop and
// the command line agree.

#include <optional>
#include <string>

#include "store/Dates.h"

namespace qelt {

// The fields of one asset, in the worksheet's scratch tags.
namespace asset {
inline constexpr int kDescription = 710;
inline constexpr int kAcquired = 711;  // date
inline constexpr int kOriginalCost = 712;
inline constexpr int kAdjustmentDetails = 713;
inline constexpr int kAdjustmentDate = 714;
inline constexpr int kAdjustmentCost = 715;
inline constexpr int kPrivateUse = 716;  // per cent
inline constexpr int kEffectiveLife = 717;
inline constexpr int kRate = 718;
inline constexpr int kTotalAssessable = 719;
inline constexpr int kTotalDeductible = 720;
inline constexpr int kCostForDepreciation = 721;
inline constexpr int kOpeningAdjustable = 722;
inline constexpr int kOpeningUndeducted = 723;
inline constexpr int kDeclinePrimeCost = 724;
inline constexpr int kDeduction = 725;  // the decline less private use: what is claimed
inline constexpr int kClosingAdjustable = 726;
inline constexpr int kClosingUndeducted = 727;
inline constexpr int kAssessableAdjustment = 728;
inline constexpr int kPrimeCost = 745;
inline constexpr int kDisposalDate = 746;
inline constexpr int kTerminationValue = 747;
inline constexpr int kTitle = 749;
inline constexpr int kDeductibleAdjustment = 1112;
inline constexpr int kDiminishingValue = 1113;
inline constexpr int kLifeRecalculatedYes = 1114;
inline constexpr int kLifeRecalculatedNo = 1115;
inline constexpr int kAssetType = 1116;
inline constexpr int kAssetTypeIndex = 1117;
inline constexpr int kIndexation = 1118;       // further cost base items: item, amount, index factor
inline constexpr int kCostIndexFactor = 1119;  // the index factor of the cost for depreciation
inline constexpr int kBalancingOffset = 1120;
inline constexpr int kFurtherAdjustment = 1121;
inline constexpr int kBalancingDeduction = 1122;
inline constexpr int kIndexationAmount = 1123;  // indexed cost base less the cost base
inline constexpr int kIndexedCostBase = 1124;
inline constexpr int kSelfAssessedYes = 1125;
inline constexpr int kSelfAssessedNo = 1126;
inline constexpr int kExcludedYes = 1127;
inline constexpr int kExcludedNo = 1128;
inline constexpr int kFurtherAssessable = 1129;
inline constexpr int kDeclineDiminishing = 1130;
inline constexpr int kTaxableUseProportion = 1131;
}  // namespace asset

// What the user gave for one asset. Amounts are the fields' values; a date
// that is missing or not a real date is none.
struct AssetAnswers {
  std::optional<Date> acquired;
  long double originalCost = 0.0L;
  bool costGiven = false;  // the original or the adjustment cost holds something
  std::optional<Date> adjustmentDate;
  long double adjustmentCost = 0.0L;
  long double privateUse = 0.0L;
  long double effectiveLife = 0.0L;  // as stored: a given zero counts as a life of 1
  long double rate = 0.0L;
  bool primeCost = false;
  bool diminishingValue = false;
  long double openingAdjustable = 0.0L;
  long double openingUndeducted = 0.0L;
  std::optional<Date> disposal;
  long double terminationValue = 0.0L;
  long double balancingOffset = 0.0L;
  long double balancingDeduction = 0.0L;
  long double indexationAmount = 0.0L;
  bool excludedYes = false;
  bool excludedNo = false;
};

// What follows from them, and which answers the screen takes.
struct AssetFigures {
  long double effectiveLife = 0.0L;
  long double rate = 0.0L;
  long double cost = 0.0L;  // C: cost for depreciation
  long double openingAdjustable = 0.0L;
  long double openingUndeducted = 0.0L;
  long double decline = 0.0L;    // D
  long double deduction = 0.0L;  // T
  long double closingAdjustable = 0.0L;
  long double closingUndeducted = 0.0L;
  int days = 0;
  bool disposed = false;
  std::optional<long double> proportion;  // (O - Q) / (O - R) of a disposed asset
  long double assessableAdjustment = 0.0L;
  long double deductibleAdjustment = 0.0L;
  long double further = 0.0L;  // S
  long double furtherAssessable = 0.0L;
  long double furtherAdjustment = 0.0L;  // 1121
  long double totalAssessable = 0.0L;
  long double totalDeductible = 0.0L;

  // A small asset with neither life nor rate, written off at once: worked
  // out as a life of 1 (the rate shows 100), never written into the life box.
  bool writeOff = false;

  bool adjustmentEnabled = true;  // the adjustment details, date and cost
  bool lifeEnabled = true;        // effective life typed
  bool rateTyped = true;          // else worked out from the life
  bool openingTyped = true;       // else the cost for depreciation
  bool lifeRecalculatedEnabled = false;
  bool selfAssessedEnabled = false;
  bool balancingOffsetEnabled = false;
  bool balancingDeductionEnabled = false;
  bool excludedChoiceEnabled = false;
  bool capitalGainsNote = false;
  // The further assessable adjustment is assessable on its own (an asset
  // bought before 21/09/1999 and not excluded): the row goes on to the
  // indexation of its cost base.
  bool furtherCounts = false;
};

AssetFigures DepreciateAsset(const AssetAnswers& answers);

// How far the taxpayer is with an answer. While a box is being typed in only
// the worked-out figures are written (the boxes the screen shows read-only);
// the rules that change an answer (a rate above 100, choices that no longer
// apply, the adjustment emptied under private use, the life of an asset
// under the old rules) wait for the finished entry: the box left, Next, or
// the return's recalculation.
enum class AssetEntry { Typing, Finished };

// The asset in the scratch tags, and its figures written back into them
// (with the title of the worksheet kind).
AssetAnswers ReadAssetAnswers();
void WriteAssetFigures(int kind, const AssetFigures& figures, AssetEntry entry = AssetEntry::Finished);
// Both for the asset in the scratch tags: what the worksheet screen runs
// after each change. `before`, the figures the screen showed until now: a
// rate or opening value it showed as worked out that the answers now leave
// to the taxpayer is emptied, not taken for a typed one.
AssetFigures UpdateAssetInScratch(int kind, AssetEntry entry = AssetEntry::Finished,
                                  const AssetFigures* before = nullptr);

// The title of a depreciation worksheet kind.
std::string DepreciationTitle(int kind);
// Kinds whose worksheets are depreciating assets.
bool IsDepreciationKind(int kind);

// Every depreciation worksheet worked out again and stored, then the totals
// of each kind that has worksheets (the business kinds fill their summary's
// figures), and the low-value pool. Part of the return's recalculation.
void DepreciationWorksheetTotals();

}  // namespace qelt
