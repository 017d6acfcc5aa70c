#pragma once
// Capital gains worked out by the calculator: one worksheet per asset, trust
// distributions, other capital gains events and the choice between the
// indexation and discount methods, applied to the capital gains schedule
// (worksheet kind 469) and to item 17 (169, 174, 175). Only a return whose
// item 17 option is the calculator (1071 = 3) is worked out here: a user who
// typed the amounts keeps them.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/Dates.h"

namespace qelt {

namespace cgt {

// The asset worksheets, one kind per category of asset, and the row of the
// schedule's part A each one's gains go to (0-based).
struct AssetKind {
  int kind;
  const char* title;
  int row;
};
inline constexpr std::array<AssetKind, 8> kAssetKinds = {{
    {451, "Shares in listed companies", 0},
    {452, "Other shares and units in unit trusts", 0},
    {454, "Real estate", 1},
    {455, "Collectables", 3},
    {456, "Other assets", 4},
    {457, "Personal use assets", 4},
    {458, "Assets of a business", 5},
    {461, "Other capital gains events", 6},
}};
constexpr int kCollectables = 455;
constexpr int kPersonalUse = 457;
constexpr int kScheduleKind = 469;
// Part A's rows: the trust distributions go to row 3, the events list to row 7.
constexpr int kCollectablesRow = 3;
constexpr int kDistributionsRow = 2;
constexpr int kEventsRow = 6;

// The asset worksheet's fields (scratch tags while it is open).
constexpr int kAssetName = 710;
constexpr int kAcquired = 711;  // dd/mm/yyyy
constexpr int kDisposed = 712;  // the date of the capital gains event
constexpr int kProceeds = 713;
constexpr int kElement1 = 714;   // acquisition cost
constexpr int kElement2 = 715;   // incidental costs
constexpr int kElement3 = 716;   // costs of owning it (never indexed, not in the reduced cost base)
constexpr int kElement4 = 717;   // spent to increase its value
constexpr int kElement5 = 718;   // spent to keep title to it
constexpr int kWorksDate = 719;  // when elements 4 and 5 were spent; blank: when it was acquired
// Worked out for the worksheet and printed with it.
constexpr int kCostBase = 720;
constexpr int kIndexedCostBase = 721;
constexpr int kReducedCostBase = 722;
constexpr int kIndexationGain = 723;
constexpr int kDiscountGain = 724;  // before the discount
constexpr int kOtherGain = 725;
constexpr int kCapitalLoss = 726;
constexpr int kMethodUsed = 727;  // "Indexation", "Discount", "Other" or empty

// Bought in parcels at different times: each parcel is worked out on its own
// (its own 12 months and indexation), the proceeds and the other costs shared
// among the parcels by their units. Only the kinds the parcel page prints.
constexpr int kInParcels = 728;       // tick
constexpr int kParcelEntries = 1198;  // as typed: acquired, units, cost
constexpr int kParcelEntryColumns = 3;
// As worked out and printed: acquired, units, cost base, indexed cost base,
// capital proceeds, gain (or the loss, below zero).
constexpr int kParcels = 1199;
constexpr int kParcelColumns = 6;
constexpr bool BoughtInParcels(int kind) { return kind == 451 || kind == 452 || kind == 456 || kind == 457; }

// An asset of a business whose owner qualifies for the small business
// concessions: its gain is an active asset's.
constexpr int kBusinessAssets = 458;
constexpr int kActiveAsset = 729;  // tick

// Lists of the calculator.
// asset, indexation gain, discount gain, the method the taxpayer picked (I or
// D; blank: none picked), key, the method the gain is worked out with (I or D)
constexpr int kChoiceList = 803;
constexpr int kChoiceColumns = 6;
constexpr std::size_t kChoicePicked = 3;
constexpr std::size_t kChoiceKey = 4;
constexpr std::size_t kChoiceUsed = 5;
constexpr int kDistributionList = 1200;  // trust, indexation, discount (before the discount), other
constexpr int kDistributionColumns = 4;
constexpr int kEventList = 1201;  // description, gain, loss
constexpr int kEventColumns = 3;

// Losses from earlier years, kept in the schedule worksheet beside its parts.
constexpr int kPriorCollectableLosses = 1101;
constexpr int kPriorOtherLosses = 1102;
// The small business concessions the taxpayer chose beyond the active asset
// reduction, kept with the schedule too.
constexpr int kRetirementExemption = 1103;
constexpr int kRollover = 1104;
// Answered by the taxpayer in the schedule itself: gains an exemption or a
// rollover took out (and its code), and an earnout arrangement.
constexpr int kDisregardedGains = 1134;
constexpr int kDisregardedCode = 1135;  // G, O, R, S or U
constexpr int kEarnout = 1136;          // ticks: yes, no
constexpr int kNoEarnout = 1167;
constexpr int kEarnoutReceived = 1137;
constexpr int kEarnoutPaid = 1138;
constexpr int kEarnoutToCome = 1139;
// The retirement exemption's limit over a lifetime.
constexpr long double kRetirementLimit = 500000.0L;

}  // namespace cgt

enum class CgtMethod { None, Indexation, Discount, Other };

struct CgtAsset {
  std::optional<Date> acquired;
  std::optional<Date> disposed;
  std::optional<Date> worksDate;
  long double proceeds = 0.0L;
  std::array<long double, 5> elements{};  // cost base elements 1 to 5
  int kind = 451;
};

struct CgtAssetFigures {
  long double costBase = 0.0L;
  long double indexedCostBase = 0.0L;
  long double reducedCostBase = 0.0L;
  long double indexationGain = 0.0L;
  long double discountGain = 0.0L;  // before the discount
  long double otherGain = 0.0L;
  long double loss = 0.0L;
  bool indexationAllowed = false;  // acquired before 21/09/1999 and held 12 months
  bool discountAllowed = false;    // held 12 months
  bool exempt = false;             // a small collectable or personal use asset
  // The method the gain is worked out with when the user chooses nothing.
  CgtMethod Default() const;
};

// One asset's working, in whole dollars (cents dropped).
CgtAssetFigures WorkAsset(const CgtAsset& asset);

// One parcel of an asset bought at different times.
struct CgtParcel {
  std::optional<Date> acquired;
  long double units = 0.0L;
  long double cost = 0.0L;  // what the parcel cost, its buying costs included
};

struct CgtParcelFigures {
  CgtAsset asset;  // the parcel as an asset of its own, with its share of the proceeds and costs
  CgtAssetFigures figures;
};

// The parcels of an asset worked out one by one: each parcel's cost is its
// first cost base element; the proceeds and the asset's other elements are
// shared by units (by cost when no units are given), in whole dollars that
// add up to the asset's.
std::vector<CgtParcelFigures> WorkParcels(const CgtAsset& asset, const std::vector<CgtParcel>& parcels);
// `amount` (whole dollars) shared in proportion to `weights`, each share whole
// and the shares adding up to the amount; equal weights when they are all 0.
std::vector<long double> ShareOut(long double amount, const std::vector<long double>& weights);
// Held at least 12 months: the days of acquiring and of the event do not count.
bool HeldTwelveMonths(const Date& acquired, const Date& disposed);
// The indexation factor for an amount spent on `spent`: the index of the
// September 1999 quarter over the index of the quarter it was spent in, to
// three decimal places; 1 for an amount spent after 21/09/1999.
long double IndexationFactorFor(const Date& spent);

// Part A's gains by row (seven) and method column (indexation, discount, other).
using CgtGainRows = std::array<std::array<long double, 3>, 7>;

struct CgtLosses {
  long double currentCollectables = 0.0L;
  long double currentOther = 0.0L;
  long double priorCollectables = 0.0L;
  long double priorOther = 0.0L;
};

// The small business concessions: which of the gains are an active asset's
// (part of `gains`, by row and column) and the exemption and rollover chosen.
struct CgtConcessions {
  CgtGainRows active{};
  long double retirement = 0.0L;
  long double rollover = 0.0L;
};

struct CgtSchedule {
  CgtGainRows gains{};                             // part A, collectables net of their losses
  std::array<long double, 3> currentLosses{};      // part B: collectables, other, (unused)
  std::array<long double, 3> currentApplied{};     // part D row 1, by column
  std::array<long double, 3> priorApplied{};       // part D row 2, by column
  std::array<long double, 3> afterLosses{};        // part E row 1: gains of other assets after losses
  std::array<long double, 3> activeAfterLosses{};  // part E row 2: active assets' gains after losses
  long double discount = 0.0L;                     // part F row 1: half the discount gains left
  long double activeDiscount = 0.0L;               // part F row 2: the same of the active assets'
  std::array<long double, 3> reduction{};          // part G: the 50% active asset reduction
  std::array<long double, 3> retirement{};         // the retirement exemption
  std::array<long double, 3> rollover{};           // the rollover
  std::array<long double, 3> net{};                // part H: net gain by column
  long double collectableLossesCarried = 0.0L;     // part I
  long double otherLossesCarried = 0.0L;
  long double TotalGains() const;                                                              // 169
  long double NetGain() const;                                                                 // 174
  long double LossesCarried() const { return collectableLossesCarried + otherLossesCarried; }  // 175
};

// Applies the losses as the law of the year orders them: collectable losses
// only against collectable gains, this year's losses before earlier years',
// and each against the gains not discounted before the discount ones, other
// assets' gains before the active assets' (whose gains the concessions
// reduce further); then the discount on what is left, and then on the
// active assets' gains the 50% reduction, the retirement exemption and the
// rollover, each no more than what is left.
CgtSchedule ApplyCapitalLosses(const CgtGainRows& gains, const CgtLosses& losses,
                               const CgtConcessions& concessions = {});

// Whether the taxpayer marked an asset of a business as an active asset of a
// small business (the concessions are then asked about).
bool SmallBusinessConcessionsClaimed();
// With the schedule's worksheet loaded: the active assets' gains left after
// the losses, the discount and the 50% reduction, which the retirement
// exemption and the rollover may take.
long double GainsLeftForConcessions();
// Its parts: the active assets' gains after the losses (1108 to 1110) and
// the 50% active asset reduction on them (1116 to 1118).
long double ActiveAssetGains();
long double ActiveAssetReduction();

// The recalculation's step: works every asset worksheet out, rebuilds the
// choice table, fills the schedule and writes 169, 174, 175 (and 170/171).
void CapitalGainsTotals();
// The asset worksheet open in the scratch tags, as typed so far, worked out
// there as the recalculation works out the kept ones (the method the
// taxpayer picked for it included), so a screen can show its figures while
// the taxpayer types. Nothing else in the return changes.
void WorkOpenAssetWorksheet();

}  // namespace qelt
