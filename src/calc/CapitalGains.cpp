#include "calc/CapitalGains.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "calc/ExplainHooks.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace cgt;

namespace {

// Capital gains tax began on 20/09/1985: an asset acquired before then is outside it.
constexpr Date kCgtStart{1985, 9, 20};
// Indexation stops at the September 1999 quarter; an asset acquired from
// 21/09/1999 on cannot use it.
constexpr Date kIndexationFrozen{1999, 9, 30};
constexpr Date kIndexationEnds{1999, 9, 21};
// Small collectables and personal use assets are disregarded.
constexpr long double kCollectableLimit = 500.0L;
constexpr long double kPersonalUseLimit = 10000.0L;
constexpr int kCalculatorOption = 3;

Date AddYear(const Date& d) {
  Date next{d.year + 1, d.month, d.day};
  // 29 February: the anniversary falls on 28 February.
  if (!IsValidDate(next)) next.day = DaysInMonth(next.year, next.month);
  return next;
}

long double Positive(long double x) { return x > 0.0L ? x : 0.0L; }

long double Amount(int tag) { return Positive(explain::Get(tag, true)); }

std::optional<Date> DateOf(int tag) { return ParseDate(GetFieldStr(tag)); }

void SetOrClear(int tag, long double value) {
  if (std::fabs(value) < 0.001L)
    ClearField(tag);
  else
    explain::Set(tag, value);
}

const char* MethodName(CgtMethod method) {
  switch (method) {
    case CgtMethod::Indexation:
      return "Indexation";
    case CgtMethod::Discount:
      return "Discount";
    case CgtMethod::Other:
      return "Other";
    case CgtMethod::None:
      break;
  }
  return "";
}

int Column(CgtMethod method) {
  return method == CgtMethod::Indexation ? 0 : (method == CgtMethod::Discount ? 1 : 2);
}

// Takes up to `loss` from `gain`; returns what was taken.
long double Absorb(long double& gain, long double& loss) {
  const long double taken = std::min(gain, loss);
  gain -= taken;
  loss -= taken;
  return taken;
}

// The columns a loss goes against first: the gains that are not discounted,
// so that as little as possible of the loss is halved away.
constexpr std::array<int, 3> kLossOrder = {2, 0, 1};

void ApplyAgainst(CgtGainRows& left, std::array<long double, 3>& applied, long double& loss, int onlyRow) {
  for (int column : kLossOrder)
    for (int row = 0; row < 7; ++row) {
      if (onlyRow >= 0 && row != onlyRow) continue;
      applied[static_cast<size_t>(column)] +=
          Absorb(left[static_cast<size_t>(row)][static_cast<size_t>(column)], loss);
    }
}

std::string CellText(long double value) { return FormatWhole(value); }

}  // namespace

bool HeldTwelveMonths(const Date& acquired, const Date& disposed) { return disposed > AddYear(acquired); }

long double IndexationFactorFor(const Date& spent) {
  if (spent >= kIndexationEnds) return 1.0L;
  const long double index = IndexationFactor(spent);
  if (index <= 0.0L) return 1.0L;
  // Three decimal places, a fourth of 5 or more rounding up.
  const long double factor =
      std::floor(IndexationFactor(kIndexationFrozen) / index * 1000.0L + 0.5L) / 1000.0L;
  return std::max(factor, 1.0L);
}

CgtMethod CgtAssetFigures::Default() const {
  if (exempt) return CgtMethod::None;
  if (indexationAllowed && discountAllowed)
    return indexationGain < discountGain * 0.5L ? CgtMethod::Indexation : CgtMethod::Discount;
  if (discountAllowed) return CgtMethod::Discount;
  return CgtMethod::Other;
}

CgtAssetFigures WorkAsset(const CgtAsset& a) {
  CgtAssetFigures f;
  const auto& e = a.elements;
  f.reducedCostBase = Int(e[0] + e[1] + e[3] + e[4]);
  f.costBase = Int(f.reducedCostBase + e[2]);
  f.indexedCostBase = f.costBase;
  if (!a.acquired || !a.disposed) return f;
  const Date& acquired = *a.acquired;
  const Date& disposed = *a.disposed;
  const bool smallCollectable = a.kind == kCollectables && e[0] <= kCollectableLimit;
  const bool smallPersonal = a.kind == kPersonalUse && e[0] <= kPersonalUseLimit;
  if (acquired < kCgtStart || smallCollectable || smallPersonal) {
    f.exempt = true;
    return f;
  }
  const long double proceeds = Int(a.proceeds);
  f.discountAllowed = HeldTwelveMonths(acquired, disposed);
  f.indexationAllowed = f.discountAllowed && acquired < kIndexationEnds;
  if (f.indexationAllowed) {
    // Each amount is indexed from when it was spent, unless it was spent in
    // the 12 months before the event; owning costs never are.
    auto indexed = [&](long double amount, const Date& spent) {
      return HeldTwelveMonths(spent, disposed) ? amount * IndexationFactorFor(spent) : amount;
    };
    const Date works = a.worksDate.value_or(acquired);
    f.indexedCostBase = Int(indexed(e[0] + e[1], acquired) + indexed(e[3] + e[4], works) + e[2]);
    f.indexationGain = Positive(proceeds - f.indexedCostBase);
  }
  const long double gain = Positive(proceeds - f.costBase);
  if (f.discountAllowed)
    f.discountGain = gain;
  else
    f.otherGain = gain;
  // Personal use assets make no capital loss.
  if (a.kind != kPersonalUse) f.loss = Positive(f.reducedCostBase - proceeds);
  return f;
}

long double CgtSchedule::TotalGains() const {
  long double total = 0.0L;
  for (const auto& row : gains)
    for (long double g : row) total += g;
  return total;
}

long double CgtSchedule::NetGain() const { return net[0] + net[1] + net[2]; }

CgtSchedule ApplyCapitalLosses(const CgtGainRows& gains, const CgtLosses& losses) {
  CgtSchedule s;
  s.gains = gains;
  s.currentLosses = {Positive(losses.currentCollectables), Positive(losses.currentOther), 0.0L};
  long double currentCollectables = s.currentLosses[0];
  long double currentOther = s.currentLosses[1];
  long double priorCollectables = Positive(losses.priorCollectables);
  long double priorOther = Positive(losses.priorOther);
  // Collectable losses only reduce collectable gains, and the schedule shows
  // the collectables' gain net of them: a collectable loss carried forward
  // leaves no collectable gain.
  std::array<long double, 3> netted{};
  ApplyAgainst(s.gains, netted, currentCollectables, kCollectablesRow);
  ApplyAgainst(s.gains, netted, priorCollectables, kCollectablesRow);
  // Then the other losses, this year's before the earlier years'.
  CgtGainRows left = s.gains;
  ApplyAgainst(left, s.currentApplied, currentOther, -1);
  ApplyAgainst(left, s.priorApplied, priorOther, -1);
  for (size_t column = 0; column < 3; ++column)
    for (size_t row = 0; row < 7; ++row) s.afterLosses[column] += left[row][column];
  // The discount: half of the discount gains that losses left.
  s.discount = Int(s.afterLosses[1] * 0.5L);
  s.net = {s.afterLosses[0], s.afterLosses[1] - s.discount, s.afterLosses[2]};
  s.collectableLossesCarried = currentCollectables + priorCollectables;
  s.otherLossesCarried = currentOther + priorOther;
  return s;
}

// ---------------------------------------------------------------------------

namespace {

struct Worked {
  CgtGainRows gains{};
  CgtLosses losses;
  bool anything = false;
};

std::string ChoiceKey(int kind, int number) { return std::to_string(kind) + "/" + std::to_string(number); }

// Every asset worksheet worked out and written back, and the choice table rebuilt.
void WorkAssets(Worked& w) {
  std::map<std::string, char> chosen;
  ForEachListRow(kChoiceList, kChoiceColumns, [&](const ListRow& row) {
    const std::string_view choice = row.Text(3);
    if (!choice.empty()) chosen[std::string(row.Text(4))] = static_cast<char>(choice[0] & ~0x20);
  });
  TextList choices;
  for (const AssetKind& k : kAssetKinds) {
    const int last = LastWorksheetNumber(k.kind);
    for (int number = 1; number <= last; ++number) {
      PeekWorksheet(k.kind, number);
      CgtAsset asset;
      asset.kind = k.kind;
      asset.acquired = DateOf(kAcquired);
      asset.disposed = DateOf(kDisposed);
      asset.worksDate = DateOf(kWorksDate);
      asset.proceeds = Amount(kProceeds);
      for (int i = 0; i < 5; ++i) asset.elements[static_cast<size_t>(i)] = Amount(kElement1 + i);
      const CgtAssetFigures f = WorkAsset(asset);
      CgtMethod method = f.Default();
      const std::string key = ChoiceKey(k.kind, number);
      if (f.indexationAllowed && f.discountAllowed) {
        auto it = chosen.find(key);
        if (it != chosen.end() && (it->second == 'I' || it->second == 'D'))
          method = it->second == 'I' ? CgtMethod::Indexation : CgtMethod::Discount;
        choices.insert(choices.end(),
                       {GetFieldStr(kAssetName), CellText(f.indexationGain), CellText(f.discountGain),
                        method == CgtMethod::Indexation ? "I" : "D", key});
      }
      const long double gain = method == CgtMethod::Indexation ? f.indexationGain
                               : method == CgtMethod::Discount ? f.discountGain
                                                               : f.otherGain;
      const bool gained = method != CgtMethod::None && gain > 0.0L;
      if (gained) w.gains[static_cast<size_t>(k.row)][static_cast<size_t>(Column(method))] += gain;
      if (k.kind == kCollectables)
        w.losses.currentCollectables += f.loss;
      else
        w.losses.currentOther += f.loss;
      w.anything = true;

      SetOrClear(kCostBase, f.costBase);
      SetOrClear(kIndexedCostBase, f.indexationAllowed ? f.indexedCostBase : 0.0L);
      SetOrClear(kReducedCostBase, f.reducedCostBase);
      SetOrClear(kIndexationGain, f.indexationGain);
      SetOrClear(kDiscountGain, f.discountGain);
      SetOrClear(kOtherGain, f.otherGain);
      SetOrClear(kCapitalLoss, f.loss);
      SetFieldStr(kMethodUsed, gained ? MethodName(method) : "");
      StoreWorksheet(k.kind, number);
    }
  }
  if (choices.empty())
    ClearField(kChoiceList);
  else
    SetFieldLst(kChoiceList, std::move(choices));
}

void AddLists(Worked& w) {
  auto& trusts = w.gains[static_cast<size_t>(kDistributionsRow)];
  ForEachListRow(kDistributionList, kDistributionColumns, [&](const ListRow& row) {
    for (size_t column = 0; column < 3; ++column) trusts[column] += Int(Positive(row.Amount(column + 1)));
    w.anything = w.anything || !row.Blank();
  });
  auto& events = w.gains[static_cast<size_t>(kEventsRow)];
  ForEachListRow(kEventList, kEventColumns, [&](const ListRow& row) {
    events[2] += Int(Positive(row.Amount(1)));
    w.losses.currentOther += Int(Positive(row.Amount(2)));
    w.anything = w.anything || !row.Blank();
  });
}

// The schedule's worksheet: parts A, B, D, E, F, H and I; the small
// business parts and those of other taxpayers stay as the user left them.
void FillSchedule(const CgtSchedule& s) {
  for (size_t row = 0; row < 7; ++row)
    for (size_t column = 0; column < 3; ++column)
      SetOrClear(711 + static_cast<int>(row * 3 + column), s.gains[row][column]);
  for (int i = 0; i < 3; ++i) {
    const auto c = static_cast<size_t>(i);
    SetOrClear(735 + i, s.currentLosses[c]);
    SetOrClear(739 + i, s.currentApplied[c]);
    SetOrClear(743 + i, s.priorApplied[c]);
    ClearField(747 + i);  // losses of others: not an individual's
    SetOrClear(1105 + i, s.afterLosses[c]);
    ClearField(1108 + i);
  }
  SetOrClear(1114, s.discount);
  ClearField(1115);
  SetOrClear(1125, 0.0L);
  SetOrClear(1126, s.discount);
  SetOrClear(1127, 0.0L);
  for (int i = 0; i < 3; ++i) SetOrClear(1128 + i, s.net[static_cast<size_t>(i)]);
  SetOrClear(1132, s.collectableLossesCarried);
  SetOrClear(1133, s.otherLossesCarried);
  if (FieldEmpty(kAssetName)) SetFieldStr(kAssetName, "Capital gains schedule");
}

}  // namespace

void CapitalGainsTotals() {
  if (explain::Get(fields::kCapitalGainsOption) != kCalculatorOption) return;
  Worked w;
  WorkAssets(w);
  AddLists(w);
  PeekWorksheet(kScheduleKind, 1);
  w.losses.priorCollectables = Amount(kPriorCollectableLosses);
  w.losses.priorOther = Amount(kPriorOtherLosses);
  const bool priorLosses = w.losses.priorCollectables > 0.0L || w.losses.priorOther > 0.0L;
  const CgtSchedule s = ApplyCapitalLosses(w.gains, w.losses);
  if (w.anything || priorLosses) {
    FillSchedule(s);
    StoreWorksheet(kScheduleKind, 1);
  } else {
    WipeScratchTags();
    ClearField(fields::kCapitalGainsSchedule);
  }

  const long double total = s.TotalGains();
  SetOrClear(fields::kCurrentYearCapitalGains, total);
  SetOrClear(fields::kNetCapitalGain, s.NetGain());
  // Gains that losses took entirely still make a net gain of nothing given.
  if (total > 0.0L && FieldEmpty(fields::kNetCapitalGain)) explain::Set(fields::kNetCapitalGain, kZeroMarker);
  SetOrClear(fields::kCapitalLossesCarriedForward, s.LossesCarried());
  if (w.anything) {
    SetFieldChecked(fields::kCapitalGainsAsked);
    SetFieldUnchecked(fields::kCapitalGainsNotAsked);
  }
}

}  // namespace qelt
