#include "calc/CapitalGains.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/ExplainHooks.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/ScratchGuard.h"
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

// A number of units as few decimals as it needs: "1000", "123.5".
std::string UnitsText(long double units) {
  std::string text = FormatWhole(units * 10000.0L);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
  text.insert(text.size() - 4, ".");
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return negative ? "-" + text : text;
}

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

CgtSchedule ApplyCapitalLosses(const CgtGainRows& gains, const CgtLosses& losses,
                               const CgtConcessions& concessions) {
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
  // The active assets' gains apart: the concessions halve them again, so a
  // loss goes against them last.
  CgtGainRows other = s.gains;
  CgtGainRows active{};
  for (size_t row = 0; row < 7; ++row)
    for (size_t column = 0; column < 3; ++column) {
      active[row][column] = std::min(Positive(concessions.active[row][column]), other[row][column]);
      other[row][column] -= active[row][column];
    }
  // Then the other losses, this year's before the earlier years'.
  ApplyAgainst(other, s.currentApplied, currentOther, -1);
  ApplyAgainst(active, s.currentApplied, currentOther, -1);
  ApplyAgainst(other, s.priorApplied, priorOther, -1);
  ApplyAgainst(active, s.priorApplied, priorOther, -1);
  for (size_t column = 0; column < 3; ++column)
    for (size_t row = 0; row < 7; ++row) {
      s.afterLosses[column] += other[row][column];
      s.activeAfterLosses[column] += active[row][column];
    }
  // The discount: half of the discount gains that losses left.
  s.discount = Int(s.afterLosses[1] * 0.5L);
  s.activeDiscount = Int(s.activeAfterLosses[1] * 0.5L);
  // On the active assets' gains: half of what the discount left, then the
  // exemption and the rollover out of the rest.
  std::array<long double, 3> left = {s.activeAfterLosses[0], s.activeAfterLosses[1] - s.activeDiscount,
                                     s.activeAfterLosses[2]};
  for (size_t column = 0; column < 3; ++column) {
    s.reduction[column] = Int(left[column] * 0.5L);
    left[column] -= s.reduction[column];
  }
  long double retirement = Int(std::min(Positive(concessions.retirement), kRetirementLimit));
  long double rollover = Int(Positive(concessions.rollover));
  for (int column : kLossOrder) {
    const auto c = static_cast<size_t>(column);
    s.retirement[c] = Absorb(left[c], retirement);
    s.rollover[c] = Absorb(left[c], rollover);
  }
  s.net = {s.afterLosses[0] + left[0], s.afterLosses[1] - s.discount + left[1], s.afterLosses[2] + left[2]};
  s.collectableLossesCarried = currentCollectables + priorCollectables;
  s.otherLossesCarried = currentOther + priorOther;
  return s;
}

std::vector<long double> ShareOut(long double amount, const std::vector<long double>& weights) {
  long double total = 0.0L;
  for (long double w : weights) total += Positive(w);
  std::vector<long double> shares;
  shares.reserve(weights.size());
  // Each share is the whole dollars of the running total less those already
  // given, so the shares add up to the amount exactly.
  long double running = 0.0L;
  long double given = 0.0L;
  for (size_t i = 0; i < weights.size(); ++i) {
    running += total > 0.0L ? Positive(weights[i]) : 1.0L;
    const long double whole =
        total > 0.0L ? running / total : running / static_cast<long double>(weights.size());
    const long double upTo = i + 1 == weights.size() ? amount : Int(amount * whole);
    shares.push_back(upTo - given);
    given = upTo;
  }
  return shares;
}

std::vector<CgtParcelFigures> WorkParcels(const CgtAsset& asset, const std::vector<CgtParcel>& parcels) {
  std::vector<long double> weights;
  bool anyUnits = false;
  for (const CgtParcel& p : parcels) anyUnits = anyUnits || p.units > 0.0L;
  for (const CgtParcel& p : parcels) weights.push_back(anyUnits ? p.units : p.cost);
  const std::vector<long double> proceeds = ShareOut(Int(Positive(asset.proceeds)), weights);
  std::array<std::vector<long double>, 5> elements;
  for (size_t e = 1; e < 5; ++e) elements[e] = ShareOut(Int(Positive(asset.elements[e])), weights);

  std::vector<CgtParcelFigures> out;
  for (size_t i = 0; i < parcels.size(); ++i) {
    CgtParcelFigures p;
    p.asset.kind = asset.kind;
    p.asset.acquired = parcels[i].acquired;
    p.asset.disposed = asset.disposed;
    // Works spent before the parcel was bought are indexed from when it was.
    p.asset.worksDate = asset.worksDate;
    if (p.asset.worksDate && p.asset.acquired && *p.asset.worksDate < *p.asset.acquired)
      p.asset.worksDate = p.asset.acquired;
    p.asset.proceeds = proceeds[i];
    p.asset.elements[0] = Int(Positive(parcels[i].cost));
    for (size_t e = 1; e < 5; ++e) p.asset.elements[e] = elements[e][i];
    p.figures = WorkAsset(p.asset);
    out.push_back(p);
  }
  return out;
}

// ---------------------------------------------------------------------------

namespace {

struct Worked {
  CgtGainRows gains{};
  CgtConcessions concessions;
  CgtLosses losses;
  bool anything = false;
  // Kept only while an explanation is recorded: each asset's (or parcel's)
  // gain with its words, and the gains of the two lists.
  std::vector<std::pair<std::string, long double>> assetGains;
  long double distributionGains = 0.0L;
  long double eventGains = 0.0L;
};

std::string ChoiceKey(int kind, int number) { return std::to_string(kind) + "/" + std::to_string(number); }

// A key as ChoiceKey writes it, with a parcel's number after it or not.
bool LooksLikeChoiceKey(std::string_view text) {
  int parts = 0;
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '/' && digit) {
      ++parts;
      digit = false;
    } else {
      return false;
    }
  }
  return digit && (parts == 1 || parts == 2);
}

// The choice table's texts a row. A return saved before the worked-out
// method had its own column has five; its picks are read from there.
size_t ChoiceRowWidth() {
  const TextList* list = GetFieldLst(kChoiceList);
  if (!list || list->empty()) return kChoiceColumns;
  auto keysEvery = [list](size_t width) {
    if (list->size() % width != 0) return false;
    for (size_t at = kChoiceKey; at < list->size(); at += width)
      if (!LooksLikeChoiceKey((*list)[at])) return false;
    return true;
  };
  constexpr size_t kOldWidth = 5;
  return !keysEvery(kChoiceColumns) && keysEvery(kOldWidth) ? kOldWidth : kChoiceColumns;
}

// The assets one by one: each one's method (the user's choice where there is
// one), its gain in the schedule's rows, its loss, and the choice table.
class AssetWorker {
 public:
  explicit AssetWorker(Worked& w) : w_(w) {
    ForEachListRow(kChoiceList, ChoiceRowWidth(), [&](const ListRow& row) {
      const std::string_view choice = row.Text(kChoicePicked);
      if (!choice.empty()) chosen_[std::string(row.Text(kChoiceKey))] = static_cast<char>(choice[0] & ~0x20);
    });
  }

  // One asset, or one parcel of one; returns the method its gain was worked
  // out with (None when it made no gain) and that gain.
  std::pair<CgtMethod, long double> Take(const CgtAssetFigures& f, const AssetKind& k, const std::string& key,
                                         const std::string& name, bool active) {
    CgtMethod method = f.Default();
    if (f.indexationAllowed && f.discountAllowed) {
      // What the taxpayer picked stays as picked; the method worked out
      // without a pick has a column of its own, so it is never taken for one.
      std::string picked;
      auto it = chosen_.find(key);
      if (it != chosen_.end() && (it->second == 'I' || it->second == 'D')) {
        method = it->second == 'I' ? CgtMethod::Indexation : CgtMethod::Discount;
        picked = std::string(1, it->second);
      }
      choices_.insert(choices_.end(), {name, CellText(f.indexationGain), CellText(f.discountGain), picked,
                                       key, method == CgtMethod::Indexation ? "I" : "D"});
    }
    const long double gain = method == CgtMethod::Indexation ? f.indexationGain
                             : method == CgtMethod::Discount ? f.discountGain
                                                             : f.otherGain;
    if (k.kind == kCollectables)
      w_.losses.currentCollectables += f.loss;
    else
      w_.losses.currentOther += f.loss;
    w_.anything = true;
    if (method == CgtMethod::None || gain <= 0.0L) return {CgtMethod::None, 0.0L};
    if (explain::Recording())
      w_.assetGains.emplace_back("Gain on " + name + " (" + MethodName(method) + " method)", gain);
    const auto row = static_cast<size_t>(k.row);
    const auto column = static_cast<size_t>(Column(method));
    w_.gains[row][column] += gain;
    if (active) w_.concessions.active[row][column] += gain;
    return {method, gain};
  }

  void StoreChoices() {
    if (choices_.empty())
      ClearField(kChoiceList);
    else
      SetFieldLst(kChoiceList, std::move(choices_));
  }

 private:
  Worked& w_;
  std::map<std::string, char> chosen_;
  TextList choices_;
};

std::vector<CgtParcel> ParcelsTyped() {
  std::vector<CgtParcel> parcels;
  ForEachListRow(kParcelEntries, kParcelEntryColumns, [&](const ListRow& row) {
    if (!row.Blank())
      parcels.push_back({ParseDate(row.Text(0)), Positive(row.Amount(1)), Positive(row.Amount(2))});
  });
  return parcels;
}

// The worksheet's figures: an asset's own, or the totals of its parcels.
void StoreFigures(const CgtAssetFigures& f, const std::vector<CgtMethod>& methods) {
  SetOrClear(kCostBase, f.costBase);
  SetOrClear(kIndexedCostBase, f.indexationAllowed ? f.indexedCostBase : 0.0L);
  SetOrClear(kReducedCostBase, f.reducedCostBase);
  SetOrClear(kIndexationGain, f.indexationGain);
  SetOrClear(kDiscountGain, f.discountGain);
  SetOrClear(kOtherGain, f.otherGain);
  SetOrClear(kCapitalLoss, f.loss);
  // Parcels may each have used another: "Indexation, Discount and Other".
  std::vector<std::string> used;
  for (CgtMethod m : {CgtMethod::Indexation, CgtMethod::Discount, CgtMethod::Other})
    if (std::find(methods.begin(), methods.end(), m) != methods.end()) used.emplace_back(MethodName(m));
  std::string text;
  for (size_t i = 0; i < used.size(); ++i)
    text += (i == 0 ? "" : i + 1 == used.size() ? " and " : ", ") + used[i];
  SetFieldStr(kMethodUsed, text);
}

// An asset bought in parcels: each parcel worked out and printed on its own
// line, the worksheet showing their totals, the date of the first and the
// parcels' costs.
void WorkParcelled(AssetWorker& worker, const AssetKind& k, int number, const CgtAsset& asset,
                   const std::vector<CgtParcel>& typed) {
  const std::string name = GetFieldStr(kAssetName);
  CgtAssetFigures total;
  std::vector<CgtMethod> methods;
  TextList printed;
  std::optional<Date> first;
  long double cost = 0.0L;
  const std::vector<CgtParcelFigures> parcels = WorkParcels(asset, typed);
  for (size_t i = 0; i < parcels.size(); ++i) {
    const CgtParcelFigures& p = parcels[i];
    const CgtAssetFigures& f = p.figures;
    const std::string bought = p.asset.acquired ? FormatDate(*p.asset.acquired) : std::string();
    const auto [method, gain] = worker.Take(f, k, ChoiceKey(k.kind, number) + "/" + std::to_string(i + 1),
                                            name + ", " + bought, false);
    methods.push_back(method);
    total.costBase += f.costBase;
    total.reducedCostBase += f.reducedCostBase;
    if (f.indexationAllowed) total.indexedCostBase += f.indexedCostBase;
    total.indexationAllowed = total.indexationAllowed || f.indexationAllowed;
    total.indexationGain += f.indexationGain;
    total.discountGain += f.discountGain;
    total.otherGain += f.otherGain;
    total.loss += f.loss;
    cost += p.asset.elements[0];
    if (p.asset.acquired && (!first || *p.asset.acquired < *first)) first = p.asset.acquired;
    const long double result = gain > 0.0L ? gain : -f.loss;
    printed.insert(printed.end(), {bought, UnitsText(typed[i].units), CellText(f.costBase),
                                   f.indexationAllowed ? CellText(f.indexedCostBase) : std::string(),
                                   CellText(p.asset.proceeds), CellText(result)});
  }
  StoreFigures(total, methods);
  if (first) SetFieldStr(kAcquired, FormatDate(*first));
  SetOrClear(kElement1, cost);
  SetFieldLst(kParcels, std::move(printed));
}

// The asset worksheet `number` of its kind, as the scratch tags hold it,
// worked out there.
void WorkScratchAsset(AssetWorker& worker, const AssetKind& k, int number) {
  CgtAsset asset;
  asset.kind = k.kind;
  asset.acquired = DateOf(kAcquired);
  asset.disposed = DateOf(kDisposed);
  asset.worksDate = DateOf(kWorksDate);
  asset.proceeds = Amount(kProceeds);
  for (int i = 0; i < 5; ++i) asset.elements[static_cast<size_t>(i)] = Amount(kElement1 + i);
  const std::vector<CgtParcel> parcels =
      BoughtInParcels(k.kind) && FieldChecked(kInParcels) ? ParcelsTyped() : std::vector<CgtParcel>{};
  if (!parcels.empty()) {
    WorkParcelled(worker, k, number, asset, parcels);
  } else {
    const bool active = k.kind == kBusinessAssets && FieldChecked(kActiveAsset);
    const CgtAssetFigures f = WorkAsset(asset);
    const auto [method, gain] = worker.Take(f, k, ChoiceKey(k.kind, number), GetFieldStr(kAssetName), active);
    StoreFigures(f, {method});
    ClearField(kParcels);
  }
}

// Every asset worksheet worked out and written back, and the choice table rebuilt.
void WorkAssets(Worked& w) {
  AssetWorker worker(w);
  for (const AssetKind& k : kAssetKinds) {
    const int last = LastWorksheetNumber(k.kind);
    WorksheetRewrite rewrite(k.kind);
    for (int number = 1; number <= last; ++number) {
      PeekWorksheet(k.kind, number);
      WorkScratchAsset(worker, k, number);
      rewrite.Store(number);
    }
  }
  worker.StoreChoices();
}

void AddLists(Worked& w) {
  auto& trusts = w.gains[static_cast<size_t>(kDistributionsRow)];
  ForEachListRow(kDistributionList, kDistributionColumns, [&](const ListRow& row) {
    for (size_t column = 0; column < 3; ++column) {
      const long double gain = Int(Positive(row.Amount(column + 1)));
      trusts[column] += gain;
      w.distributionGains += gain;
    }
    w.anything = w.anything || !row.Blank();
  });
  auto& events = w.gains[static_cast<size_t>(kEventsRow)];
  ForEachListRow(kEventList, kEventColumns, [&](const ListRow& row) {
    const long double gain = Int(Positive(row.Amount(1)));
    events[2] += gain;
    w.eventGains += gain;
    w.losses.currentOther += Int(Positive(row.Amount(2)));
    w.anything = w.anything || !row.Blank();
  });
}

// The parts of the schedule the taxpayer answers on the calculator's screens:
// gains disregarded (J) and earnout arrangements (K).
constexpr int kAnsweredParts[] = {kDisregardedGains, kDisregardedCode, kEarnout,      kNoEarnout,
                                  kEarnoutReceived,  kEarnoutPaid,     kEarnoutToCome};

bool AnsweredParts() {
  return std::any_of(std::begin(kAnsweredParts), std::end(kAnsweredParts),
                     [](int tag) { return !FieldEmpty(tag); });
}

// The schedule's worksheet: every part the calculator works out. Parts J and
// K stay as the user answered them; those for other kinds of taxpayer (losses
// transferred within a group, the rollovers of companies and funds) an
// individual leaves blank.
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
    SetOrClear(1108 + i, s.activeAfterLosses[c]);
    SetOrClear(1116 + i, s.reduction[c]);
    SetOrClear(1119 + i, s.retirement[c]);
    SetOrClear(1122 + i, s.rollover[c]);
  }
  SetOrClear(1114, s.discount);
  SetOrClear(1115, s.activeDiscount);
  SetOrClear(1125, s.reduction[0] + s.retirement[0] + s.rollover[0]);
  SetOrClear(1126, s.discount + s.activeDiscount + s.reduction[1] + s.retirement[1] + s.rollover[1]);
  SetOrClear(1127, s.reduction[2] + s.retirement[2] + s.rollover[2]);
  for (int i = 0; i < 3; ++i) SetOrClear(1128 + i, s.net[static_cast<size_t>(i)]);
  SetOrClear(1132, s.collectableLossesCarried);
  SetOrClear(1133, s.otherLossesCarried);
  for (int tag = 1140; tag <= 1166; ++tag) ClearField(tag);
  if (FieldEmpty(kAssetName)) SetFieldStr(kAssetName, "Capital gains schedule");
}

// The net capital gain's working as the calculator did it: the gains asset
// by asset and from the lists, less what the losses, the discount and the
// small business concessions took off them.
void ExplainNetGain(const Worked& w, const CgtSchedule& s) {
  if (!explain::Recording()) return;
  explain::Drop();
  auto part = [](std::string_view words, long double value, int sign) {
    if (std::fabs(value) >= 0.001L) explain::Named(words, value, sign);
  };
  auto sum = [](const std::array<long double, 3>& a) { return a[0] + a[1] + a[2]; };
  long double gross = 0.0L;
  for (const auto& row : w.gains)
    for (long double g : row) gross += g;
  for (const auto& [words, gain] : w.assetGains) part(words, gain, 1);
  part("Capital gains in trust distributions", w.distributionGains, 1);
  part("Gains of the other capital gains events listed", w.eventGains, 1);
  part("Collectable losses applied", gross - s.TotalGains(), -1);
  part("This year's capital losses applied", sum(s.currentApplied), -1);
  part("Capital losses of earlier years applied", sum(s.priorApplied), -1);
  part("The 50% discount on the discount method gains left after losses", s.discount + s.activeDiscount, -1);
  part("Small business 50% active asset reduction", sum(s.reduction), -1);
  part("Small business retirement exemption", sum(s.retirement), -1);
  part("Small business rollover", sum(s.rollover), -1);
}

}  // namespace

bool SmallBusinessConcessionsClaimed() {
  ScratchGuard guard;
  const int last = LastWorksheetNumber(kBusinessAssets);
  for (int number = 1; number <= last; ++number) {
    PeekWorksheet(kBusinessAssets, number);
    if (FieldChecked(kActiveAsset)) return true;
  }
  return false;
}

void WorkOpenAssetWorksheet() {
  if (explain::Get(fields::kCapitalGainsOption) != kCalculatorOption) return;
  const int kind = WorksheetKind();
  const auto k = std::find_if(kAssetKinds.begin(), kAssetKinds.end(),
                              [kind](const AssetKind& a) { return a.kind == kind; });
  if (k == kAssetKinds.end()) return;
  Worked w;
  AssetWorker worker(w);
  WorkScratchAsset(worker, *k, WorksheetNumber());
}

long double ActiveAssetGains() { return Amount(1108) + Amount(1109) + Amount(1110); }
long double ActiveAssetReduction() { return Amount(1116) + Amount(1117) + Amount(1118); }

long double GainsLeftForConcessions() {
  return Positive(ActiveAssetGains() - Amount(1115) - ActiveAssetReduction());
}

void CapitalGainsTotals() {
  if (explain::Get(fields::kCapitalGainsOption) != kCalculatorOption) return;
  Worked w;
  WorkAssets(w);
  AddLists(w);
  PeekWorksheet(kScheduleKind, 1);
  w.losses.priorCollectables = Amount(kPriorCollectableLosses);
  w.losses.priorOther = Amount(kPriorOtherLosses);
  const bool priorLosses = w.losses.priorCollectables > 0.0L || w.losses.priorOther > 0.0L;
  w.concessions.retirement = Amount(kRetirementExemption);
  w.concessions.rollover = Amount(kRollover);
  const CgtSchedule s = ApplyCapitalLosses(w.gains, w.losses, w.concessions);
  if (w.anything || priorLosses || AnsweredParts()) {
    FillSchedule(s);
    StoreWorksheet(kScheduleKind, 1);
  } else {
    WipeScratchTags();
    ClearField(fields::kCapitalGainsSchedule);
  }

  const long double total = s.TotalGains();
  SetOrClear(fields::kCurrentYearCapitalGains, total);
  ExplainNetGain(w, s);
  // Gains that losses took entirely still make a net gain of nothing given.
  if (total > 0.0L && std::fabs(s.NetGain()) < 0.001L)
    explain::Set(fields::kNetCapitalGain, kZeroMarker);
  else
    SetOrClear(fields::kNetCapitalGain, s.NetGain());
  explain::Drop();  // a net gain of nothing leaves its working unused
  SetOrClear(fields::kCapitalLossesCarriedForward, s.LossesCarried());
  if (w.anything) {
    SetFieldChecked(fields::kCapitalGainsAsked);
    SetFieldUnchecked(fields::kCapitalGainsNotAsked);
  }
}

}  // namespace qelt
