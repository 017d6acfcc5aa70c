#include "store/Worksheets.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "calc/BabyBonus.h"
#include "calc/ExplainHooks.h"
#include "ftb/FtbData.h"
#include "platform/Dialogs.h"
#include "store/Amounts.h"
#include "store/FieldTags.h"
#include "store/Text.h"

namespace qelt {

namespace {

class NullWorksheetHost final : public WorksheetHost {
 public:
  bool ScreenShown() const override { return false; }
  void StoreShownScreen() override {}
  void ReloadShownScreen(bool) override {}
  bool ShownScreenMayBeLeft() override { return true; }
  void FocusShownScreen() override {}
  void ShowWorksheetNames(const std::vector<std::string>&, int) override {}
  void HideWorksheetPanel() override {}
};

NullWorksheetHost gNullHost;
WorksheetHost* gHost = &gNullHost;
void (*gRecalculateIncomeTotals)() = nullptr;
WorksheetState gNoStoreState;  // answers while no store exists

void RecalculateIncomeTotals() {
  if (gRecalculateIncomeTotals) gRecalculateIncomeTotals();
}

// The kind's list, created (as an empty type-8 field) when the field is empty.
WorksheetList* EnsureList(int kind) {
  FieldStore* store = CurrentFieldStore();
  if (!store || !ValidWorksheetKind(kind)) return nullptr;
  FieldRecord* r = store->Record(WorksheetListTag(kind));
  if (r->type == kTypeWorksheets && r->worksheets) return r->worksheets.get();
  if (!store->FieldEmpty(WorksheetListTag(kind))) return nullptr;  // holds other data: leave it
  r->Wipe();
  r->type = kTypeWorksheets;
  r->worksheets = std::make_unique<WorksheetList>();
  return r->worksheets.get();
}

// The items of worksheet `number`. Worksheets follow each other in ascending
// number (the reader refuses a list that does not), so one worksheet is found
// without looking at the others: visiting every worksheet stays linear.
std::pair<WorksheetList::iterator, WorksheetList::iterator> ItemsOf(WorksheetList& items, int number) {
  const auto first = std::partition_point(items.begin(), items.end(),
                                          [number](const WorksheetItem& i) { return i.number < number; });
  const auto last = std::partition_point(first, items.end(),
                                         [number](const WorksheetItem& i) { return i.number == number; });
  return {first, last};
}
std::pair<WorksheetList::const_iterator, WorksheetList::const_iterator> ItemsOf(const WorksheetList& items,
                                                                                int number) {
  auto [first, last] = ItemsOf(const_cast<WorksheetList&>(items), number);
  return {first, last};
}

// The kind's list for reading. Reading goes through the store's const side,
// so that a settling scope (FieldStore::BeginSettling) need not keep a copy of
// a list that is only read.
const WorksheetList* ReadItems(int kind) {
  const FieldStore* store = CurrentFieldStore();
  if (!store || !ValidWorksheetKind(kind)) return nullptr;
  const FieldRecord* r = store->Record(WorksheetListTag(kind));
  return r->type == kTypeWorksheets ? r->worksheets.get() : nullptr;
}

// Copies the items of worksheet `number` into the scratch tags as records.
void CopyItemsToScratch(const WorksheetList* items, int number) {
  FieldStore* store = CurrentFieldStore();
  if (!store || !items) return;
  const auto [first, last] = ItemsOf(*items, number);
  for (auto it = first; it != last; ++it) {
    // Items come from files too: only a scratch tag may receive one.
    if (IsScratchTag(it->tag)) *store->Record(it->tag) = it->record;
  }
}

// Removes the items of `number`; returns where they stood, which is where a
// worksheet of that number belongs when it had none.
size_t RemoveItems(WorksheetList& items, int number) {
  const auto [first, last] = ItemsOf(items, number);
  return static_cast<size_t>(items.erase(first, last) - items.begin());
}

void RenumberAbove(WorksheetList& items, int number) {
  for (auto& item : items)
    if (item.number > number) --item.number;
}

// Appends one item per scratch tag that shows something.
void AppendScratchItems(WorksheetList& items, int number) {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  ForEachScratchTag([&](int tag) {
    if (!store->FieldText(tag).empty())
      items.push_back(WorksheetItem{static_cast<std::uint16_t>(number), tag, *store->Record(tag)});
  });
}

// Inserts one item per scratch tag that shows something, at `place`.
void InsertScratchItems(WorksheetList& items, size_t place, int number) {
  std::vector<WorksheetItem> fresh;
  AppendScratchItems(fresh, number);
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), std::make_move_iterator(fresh.begin()),
               std::make_move_iterator(fresh.end()));
}

bool IsAutomaticName(const std::string& name) {
  // "Worksheet No 3" or "Worksheet No.3": the names given when the user gave none.
  static const std::string prefix = "Worksheet No";
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  size_t i = prefix.size();
  if (i < name.size() && (name[i] == ' ' || name[i] == '.')) ++i;
  if (i == name.size()) return false;
  for (; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// Field 710 is the worksheet's name for most kinds; for the claim schedule,
// a family profile and a baby bonus claim it is one of the taxpayer's own
// answers (the address, the profile's number, the child's family name),
// which the list's automatic name must never fill. Their list names come
// from their answers (WorksheetTitle).
bool NameFieldIsAnAnswer(int kind) {
  return kind == kBabyBonusKind || kind == kFtbClaimKind || kind == kFtbProfileKind;
}

// The automatic name goes into 710 where it is the worksheet's name;
// elsewhere one left by an older version is taken out of the answer.
void NameWorksheet(int kind, const std::string& name) {
  if (!NameFieldIsAnAnswer(kind)) {
    if (FieldEmpty(kWorksheetNameTag)) SetFieldStr(kWorksheetNameTag, name);
    return;
  }
  if (FieldStore* store = CurrentFieldStore(); store && IsAutomaticName(GetFieldStr(kWorksheetNameTag)))
    store->Record(kWorksheetNameTag)->Wipe();
}

// Whether the scratch tags hold anything the user entered.
bool ScratchHoldsData() {
  bool any = false;
  ForEachScratchTag([&](int tag) {
    if (any || FieldEmpty(tag)) return;
    if (tag == kWorksheetNameTag && IsAutomaticName(GetFieldStr(tag))) return;
    any = true;
  });
  return any;
}

bool ValidNumber(int number) { return number >= 1 && number <= kMaxWorksheets; }

// The return file numbers worksheets in 16 bits: one more cannot be kept, and
// the user is told rather than left to find it gone.
void TooManyWorksheets() {
  CurrentDialogs().ShowMessage({"Warning",
                                "This worksheet cannot be kept: a return holds at most " +
                                    std::to_string(kMaxWorksheets) + " worksheets of one kind.",
                                MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

}  // namespace

WorksheetState& Worksheets() {
  FieldStore* store = CurrentFieldStore();
  return store ? store->Worksheets() : gNoStoreState;
}
int WorksheetKind() { return Worksheets().kind; }
int WorksheetNumber() { return Worksheets().number; }
const std::vector<std::string>& WorksheetNames() { return Worksheets().names; }

void SetWorksheetHost(WorksheetHost* host) { gHost = host ? host : &gNullHost; }
void SetIncomeTotalsRecalculation(void (*recalculate)()) { gRecalculateIncomeTotals = recalculate; }
void (*IncomeTotalsRecalculation())() { return gRecalculateIncomeTotals; }

WorksheetList* WorksheetItems(int kind) {
  FieldStore* store = CurrentFieldStore();
  if (!store || !ValidWorksheetKind(kind)) return nullptr;
  FieldRecord* r = store->Record(WorksheetListTag(kind));
  return r->type == kTypeWorksheets ? r->worksheets.get() : nullptr;
}

int LastWorksheetNumber(int kind) {
  const WorksheetList* items = ReadItems(kind);
  return items && !items->empty() ? items->back().number : 0;
}

bool WorksheetKindHasItems(int kind) {
  const WorksheetList* items = ReadItems(kind);
  return items && !items->empty();
}

bool WorksheetKindEmpty(int kind) { return !WorksheetKindHasItems(kind); }

void WipeScratchTags() {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  ForEachScratchTag([&](int tag) { store->Record(tag)->Wipe(); });
}

void LoadWorksheet(int kind, int number) {
  explain::Sheet(kind, number);
  Worksheets().kind = kind;
  WipeScratchTags();
  CopyItemsToScratch(EnsureList(kind), number);
}

void StoreWorksheet(int kind, int number) {
  WorksheetState& state = Worksheets();
  state.kind = kind;
  state.number = number;
  WorksheetList* items = EnsureList(kind);
  if (items && number > kMaxWorksheets && ScratchHoldsData()) TooManyWorksheets();
  if (items && ValidNumber(number)) {
    const size_t place = RemoveItems(*items, number);
    NameWorksheet(kind, "Worksheet No " + std::to_string(number));
    InsertScratchItems(*items, place, number);
  }
  state.names.clear();
  state.kind = 0;
  state.number = 0;
  WipeScratchTags();
}

namespace {
void KeepInWorksheet(int kind, int number, std::initializer_list<int> tags);
}  // namespace

WorksheetRewrite::WorksheetRewrite(int kind) : kind_(kind) {}
WorksheetRewrite::~WorksheetRewrite() { Commit(); }

bool WorksheetRewrite::Reach(int number, WorksheetList::const_iterator& first,
                             WorksheetList::const_iterator& last) {
  if (!pending_) {
    old_ = EnsureList(kind_);
    if (!old_) return false;
    fresh_.clear();
    fresh_.reserve(old_->size());
    next_ = 0;
    lastNumber_ = 0;
    pending_ = true;
  }
  if (!ValidNumber(number) || number <= lastNumber_) return false;
  const WorksheetList& old = *old_;
  // Copied, not moved: the old list stays readable until Commit.
  while (next_ < old.size() && old[next_].number < number) fresh_.push_back(old[next_++]);
  first = old.begin() + static_cast<std::ptrdiff_t>(next_);
  while (next_ < old.size() && old[next_].number == number) ++next_;
  last = old.begin() + static_cast<std::ptrdiff_t>(next_);
  lastNumber_ = number;
  return true;
}

void WorksheetRewrite::Store(int number) {
  WorksheetList::const_iterator first, last;
  if (!Reach(number, first, last)) {
    Commit();
    StoreWorksheet(kind_, number);
    return;
  }
  WorksheetState& state = Worksheets();
  state.kind = kind_;
  state.number = number;
  NameWorksheet(kind_, "Worksheet No " + std::to_string(number));
  AppendScratchItems(fresh_, number);
  state.names.clear();
  state.kind = 0;
  state.number = 0;
  WipeScratchTags();
}

void WorksheetRewrite::Keep(int number, std::initializer_list<int> tags) {
  WorksheetList::const_iterator first, last;
  if (!Reach(number, first, last)) {
    Commit();
    KeepInWorksheet(kind_, number, tags);
    return;
  }
  const FieldStore* store = CurrentFieldStore();
  std::vector<int> kept(tags);
  std::sort(kept.begin(), kept.end());
  const auto isKept = [&](int tag) { return std::binary_search(kept.begin(), kept.end(), tag); };
  // The worksheet's own items and the kept fields, merged in tag order.
  auto k = kept.begin();
  const auto putKeptBelow = [&](int tag) {
    for (; k != kept.end() && *k < tag; ++k)
      if (!store->FieldText(*k).empty())
        fresh_.push_back(WorksheetItem{static_cast<std::uint16_t>(number), *k, *store->Record(*k)});
  };
  for (auto it = first; it != last; ++it) {
    if (isKept(it->tag)) continue;
    putKeptBelow(it->tag);
    fresh_.push_back(*it);
  }
  putKeptBelow(kLastTag + 1);
}

void WorksheetRewrite::Commit() {
  if (!pending_) return;
  pending_ = false;
  const WorksheetList& old = *old_;
  while (next_ < old.size()) fresh_.push_back(old[next_++]);
  if (WorksheetList* items = EnsureList(kind_)) *items = std::move(fresh_);
  fresh_.clear();
  old_ = nullptr;
}

void BuildWorksheetNames() {
  WorksheetState& state = Worksheets();
  state.names.clear();
  // One name a worksheet, whether or not it keeps a name of its own.
  if (const WorksheetList* items = ReadItems(state.kind)) {
    int last = 0;
    for (const auto& item : *items)
      if (item.number != last) {
        last = item.number;
        state.names.push_back(WorksheetTitle(state.kind, item.number));
      }
  }
  state.names.push_back(kCreateNewWorksheet);
}

std::string WorksheetTitle(int kind, int number) {
  const WorksheetList* items = ReadItems(kind);
  auto record = [&](int tag) -> const FieldRecord* {
    if (items)
      for (const WorksheetItem& item : *items)
        if (item.number == number && item.tag == tag) return &item.record;
    return nullptr;
  };
  auto text = [&](int tag) {
    const FieldRecord* r = record(tag);
    return r ? std::string(TrimText(r->Text())) : std::string();
  };
  auto joined = [](const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + " " + second;
  };
  switch (kind) {
    case kBabyBonusKind: {
      // The child the bonus is claimed for.
      const std::string family = IsAutomaticName(text(710)) ? std::string() : text(710);
      const std::string child = joined(text(712), family);
      return child.empty() ? "Baby bonus claim" : child;
    }
    case kFtbClaimKind: {
      // The claimant is the taxpayer.
      const std::string name = joined(std::string(TrimText(GetFieldStr(fields::kFirstGivenName))),
                                      std::string(TrimText(GetFieldStr(fields::kFamilyName))));
      return name.empty() ? "Claimant" : name + " (claimant)";
    }
    case kFtbProfileKind: {
      // The profile's number where other records keep their name; its
      // place in the list without one.
      const FieldRecord* typed = record(kWorksheetNameTag);
      const long double n = typed ? typed->Value() : 0.0L;
      return "Family profile " + std::to_string(n >= 1.0L ? static_cast<long long>(n) : number);
    }
    default:
      if (const FieldRecord* name = record(kWorksheetNameTag)) return name->Text();
      return {};
  }
}

void SelectWorksheet(int number) {
  WipeScratchTags();
  CopyItemsToScratch(ReadItems(WorksheetKind()), number);
  // Numbered first: the screen's show handler may read which worksheet it shows.
  Worksheets().number = number;
  if (gHost->ScreenShown()) gHost->ReloadShownScreen(true);
}

void OpenWorksheetKind(int kind, std::optional<int> number) {
  WorksheetState& state = Worksheets();
  state.kind = kind;
  WipeScratchTags();
  EnsureList(kind);
  BuildWorksheetNames();
  // Without a number the "create new" entry: an empty worksheet after the last.
  SelectWorksheet(number.value_or(static_cast<int>(state.names.size())));
  gHost->ShowWorksheetNames(state.names, state.number - 1);
}

void ResumeWorksheetKind(int kind) {
  WorksheetState& state = Worksheets();
  const int last = LastWorksheetNumber(kind);
  std::optional<int> number = TakeWorksheetGoneBackTo(kind);
  if (number) {
    state.newAsked = 0;
  } else if (state.newAsked == kind) {
    state.newAsked = 0;
  } else if (last >= 1) {
    const auto it = state.lastLeft.find(kind);
    number = it != state.lastLeft.end() && it->second >= 1 && it->second <= last ? it->second : 1;
  }
  OpenWorksheetKind(kind, number);
}

void AskForNewWorksheet(int kind) { Worksheets().newAsked = kind; }

void GoBackToWorksheet(int kind, int number) {
  Worksheets().backKind = kind;
  Worksheets().backNumber = number;
}

std::optional<int> TakeWorksheetGoneBackTo(int kind) {
  WorksheetState& state = Worksheets();
  if (kind == 0 || state.backKind != kind) return std::nullopt;
  const int number = state.backNumber;
  state.backKind = state.backNumber = 0;
  if (number < 1 || number > LastWorksheetNumber(kind)) return std::nullopt;
  return number;
}

std::string WorksheetPlace(int kind, int number, int count) {
  struct Noun {
    int first, last;
    const char* one;
  };
  static constexpr Noun kNouns[] = {
      {2, 2, "payment"}, {4, 4, "property"}, {6, 6, "activity"},
      {10, 12, "asset"}, {18, 18, "child"},  {180, 199, "asset"},
  };
  std::string noun = "worksheet";
  for (const Noun& n : kNouns)
    if (kind >= n.first && kind <= n.last) noun = n.one;
  if (number >= 1 && number <= count) {
    noun[0] = static_cast<char>(noun[0] - 'a' + 'A');
    return noun + " " + std::to_string(number) + " of " + std::to_string(count);
  }
  if (count <= 0) return "New " + noun;
  return "New " + noun + " (" + std::to_string(count) + " entered)";
}

namespace {

// Saves the scratch tags as the current worksheet; true when it was dropped as
// empty, which moves every later worksheet down by one.
bool SaveOrDropCurrentWorksheet() {
  WorksheetState& state = Worksheets();
  WorksheetList* items = WorksheetItems(state.kind);
  if (!items || state.number < 1) return false;
  // The screen's controls first, so that the test below sees what the user typed.
  if (gHost->ScreenShown()) gHost->StoreShownScreen();
  if (!ValidNumber(state.number)) {
    if (ScratchHoldsData()) TooManyWorksheets();
    return false;
  }
  const size_t place = RemoveItems(*items, state.number);
  if (!ScratchHoldsData()) {
    RenumberAbove(*items, state.number);
    return true;
  }
  NameWorksheet(state.kind, "Worksheet No." + std::to_string(state.number));
  InsertScratchItems(*items, place, state.number);
  return false;
}

// Pick-list entry `selected` (0-based) as a worksheet number, after saving the
// current worksheet may have dropped it and moved the later ones down.
int NumberAfterSave(int selected, bool dropped) {
  int n = selected + 1;
  if (dropped && n > WorksheetNumber()) --n;
  return n;
}

}  // namespace

void SaveCurrentWorksheet() { SaveOrDropCurrentWorksheet(); }

void NewWorksheet() {
  WipeScratchTags();
  if (gHost->ScreenShown()) gHost->ReloadShownScreen(false);
  Worksheets().number = static_cast<int>(WorksheetNames().size());
}

void RemoveWorksheet(int number) {
  WorksheetList* items = WorksheetItems(WorksheetKind());
  if (!items) return;
  RemoveItems(*items, number);
  RenumberAbove(*items, number);
}

void CloseWorksheetKind() {
  const int kind = WorksheetKind();
  const int number = WorksheetNumber();
  // Where the taxpayer was, for the kind's next opening; a blank new
  // worksheet dropped on the way out was nowhere.
  if (SaveOrDropCurrentWorksheet() || number < 1 || number > LastWorksheetNumber(kind))
    Worksheets().lastLeft.erase(kind);
  else
    Worksheets().lastLeft[kind] = number;
  WipeScratchTags();
  if ((kind >= 1 && kind <= 22) || (kind >= 180 && kind <= 199) || (kind >= 450 && kind <= 470))
    WorksheetTotals(kind);
  gHost->HideWorksheetPanel();
  WorksheetState& state = Worksheets();
  state.names.clear();
  state.kind = 0;
  state.number = 0;
}

void RestoreWorksheet(int kind, int number) {
  explain::Sheet(kind, number);
  WipeScratchTags();
  const WorksheetList* items = ReadItems(kind);
  if (!items) return;
  const auto [first, last] = ItemsOf(*items, number);
  for (auto it = first; it != last; ++it) {
    const WorksheetItem& item = *it;
    if (!IsScratchTag(item.tag)) continue;
    const FieldRecord& r = item.record;
    switch (r.type) {
      case kTypeLongText:
      case kTypeShortText:
        SetFieldStr(item.tag, r.Text());
        break;
      case kTypeCheck:
        if (r.Checked())
          SetFieldChecked(item.tag);
        else
          SetFieldUnchecked(item.tag);
        break;
      case kTypeTextList:
        SetFieldLst(item.tag, r.list ? *r.list : TextList{});
        break;
      case kTypeWhole:
      case kTypeDollars:
      case kTypeCents:
        SetFieldVal(item.tag, r.Value());
        break;
      default:
        break;
    }
  }
}

void PeekWorksheet(int kind, int number) {
  explain::Sheet(kind, number);
  WipeScratchTags();
  CopyItemsToScratch(ReadItems(kind), number);
}

// ---------------------------------------------------------------------------
// Totals of each kind

namespace {

// Reads and writes are reported for explanations of the totals.
long double v(int tag) { return explain::Get(tag, true); }
long double r(int tag) { return explain::Get(tag, false); }
void set(int tag, long double value) { explain::Set(tag, value); }

// Eligible termination payments: taxed elements, and the amounts of the
// payments that are not excluded.
void EtpTotals(int last) {
  long double a = 0.0L, b = 0.0L, c = 0.0L, d = 0.0L;
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(2, w);
    b += v(721);
    c += v(714);
    if (FieldChecked(712)) continue;
    d += v(722);
    a = Int(a + 0.05L * v(725) + 0.05L * v(726) + v(727) + v(728));
  }
  set(61, a);
  explain::InputsOf(61);  // the worksheets' figures, read in one pass
  set(62, b);
  explain::InputsOf(61);
  set(63, c);
  explain::InputsOf(61);
  set(550, d);
  RecalculateIncomeTotals();
}

// A total that came to nothing although its sources were filled shows as a
// given zero.
void MarkGivenZero(int total, std::initializer_list<int> sources) {
  if (!FieldEmpty(total)) return;
  for (int s : sources) {
    if (FieldNotEmpty(s)) {
      set(total, kZeroMarker);
      return;
    }
  }
}

// The sum of one tag over every worksheet of a kind, read from the items
// themselves: the scratch tags hold another worksheet meanwhile.
long double ItemSum(int kind, int tag) {
  const WorksheetList* items = ReadItems(kind);
  long double sum = 0.0L;
  if (items)
    for (const WorksheetItem& item : *items)
      if (item.tag == tag) sum += item.record.Value();
  return sum;
}

// Writes what the scratch tags hold for `tags` into worksheet `number` of
// the kind, in place of what it held there, keeping its items in tag order.
// The worksheet's other items, and which worksheet is open, stay as they are.
void KeepInWorksheet(int kind, int number, std::initializer_list<int> tags) {
  FieldStore* store = CurrentFieldStore();
  WorksheetList* items = EnsureList(kind);
  if (!store || !items || !ValidNumber(number)) return;
  for (int tag : tags) {
    auto [first, last] = ItemsOf(*items, number);
    auto at = std::find_if(first, last, [tag](const WorksheetItem& i) { return i.tag >= tag; });
    if (at != last && at->tag == tag) at = items->erase(at);
    if (!store->FieldText(tag).empty())
      items->insert(at, WorksheetItem{static_cast<std::uint16_t>(number), tag, *store->Record(tag)});
  }
}

// A rental property's depreciation worksheets (the kind held in its 744)
// give its capital allowances (decline in value and losses on disposal) and
// the profits on disposal that are rental income; their deduction edit is
// then the worksheets' and cannot be typed into (741).
void RentalDepreciation() {
  const long double held = GetFieldVal(744);
  const int kind = held > kZeroMarker ? static_cast<int>(GetFieldInt(744)) : 0;
  if (kind >= 180 && kind <= 199 && WorksheetKindHasItems(kind)) {
    SetFieldChecked(741);
    set(725, ItemSum(kind, 725) + ItemSum(kind, 720));
    set(742, ItemSum(kind, 719));
  } else if (FieldChecked(741)) {
    // The worksheets are gone, and what they gave goes with them.
    SetFieldUnchecked(741);
    ClearField(725);
    ClearField(742);
  }
}

// Rental properties: per property income, expenses and net rent, and the
// totals of the rent item. Each property keeps its own figures, which the
// validation, the lodgment file and the printed schedule read from it.
void RentalTotals(int last) {
  for (int tag = 195; tag <= 199; ++tag) set(tag, 0.0L);
  WorksheetRewrite rewrite(4);
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(4, w);
    RentalDepreciation();
    set(743, v(718) + v(742));
    set(719, v(717) + v(743));
    if (FieldNotEmpty(717) && FieldEmpty(719)) set(719, kZeroMarker);
    long double expenses = 0.0L;
    for (int tag = 720; tag <= 738; ++tag) expenses += v(tag);
    set(739, expenses);
    set(740, r(719) - r(739));
    if (r(719) > 0.0L && r(740) == 0.0L) set(740, kZeroMarker);
    explain::Drop();  // what the property's own figures read is theirs
    set(195, v(195) + v(719));
    MarkGivenZero(195, {719});
    set(196, v(196) + v(728));
    MarkGivenZero(196, {728});
    set(197, v(197) + v(734));
    MarkGivenZero(197, {734});
    set(198, v(198) + v(739) - v(728) - v(734));
    MarkGivenZero(198, {739, 728, 734});
    SetFieldVal(199, v(195) - (v(198) + v(197) + v(196)), true);
    if (FieldNotEmpty(195) && FieldEmpty(199)) SetFieldVal(199, kZeroMarker, true);
    explain::Drop();  // the net rent is worked out again with the totals
    rewrite.Keep(w, {719, 725, 739, 740, 741, 742, 743});
  }
}

// Whether a depreciation-style worksheet carries any amount.
bool DepreciationAmounts(long double (*get)(int)) {
  for (int tag : {719, 1121, 1123, 728, 1122, 720, 725, 1106, 1103})
    if (get(tag) > 0.0L) return true;
  return false;
}

// The shared loop of the depreciation kinds: costs, values and deductions
// summed into 927 to 929, then the has-amounts test; `afterTest` runs last
// for every worksheet.
template <typename F>
void DepreciationLoop(int kind, int last, bool& flag, long double (*flagGet)(int), F&& afterTest) {
  flag = false;
  set(927, 0.0L);
  set(928, 0.0L);
  set(929, 0.0L);
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(kind, w);
    set(927, r(927) + r(719));
    set(928, r(928) + r(720));
    set(929, r(929) + r(725));
    if (!flag) flag = DepreciationAmounts(flagGet);
    afterTest();
  }
}

// Simplified tax system pools: kind 10 feeds the income totals; kinds 11 and
// 12 each fill their own opening value, depreciation and adjustment fields.
void SimplifiedTaxTotals(int kind, int last) {
  WorksheetState& state = Worksheets();
  if (kind == 10) {
    DepreciationLoop(kind, last, state.hasAmounts10, r, [&] {
      set(549, r(927));
      RecalculateIncomeTotals();
      if (state.hasAmounts10) set(951, r(929) + r(928));
    });
    return;
  }
  const int open = kind == 11 ? 952 : 953;
  const int dep = kind == 11 ? 1363 : 1364;
  const int adj = kind == 11 ? 1365 : 1366;
  bool& flag = kind == 11 ? state.hasAmounts11 : state.hasAmounts12;
  DepreciationLoop(kind, last, flag, v, [&] {
    set(open, r(927));
    if (flag) {
      set(dep, r(929));
      set(adj, r(928));
    }
  });
}

// One pass reads the figures of two totals: when explaining, each total is
// given its own parts by reading them again, worksheet by worksheet.
void ExplainSheetParts(int kind, int last, std::initializer_list<int> tags) {
  explain::Drop();
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(kind, w);
    for (int tag : tags) explain::Part(tag);
  }
}

void SumOneTag(int kind, int last, int total) {
  ClearField(total);
  long double a = 0.0L;
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(kind, w);
    a += v(715);
  }
  if (explain::Recording()) ExplainSheetParts(kind, last, {715});
  set(total, a);
}

}  // namespace

void WorksheetTotals(int kind) {
  const int last = LastWorksheetNumber(kind);
  WorksheetState& state = Worksheets();
  switch (kind) {
    case 2:
      EtpTotals(last);
      break;
    case 4:
      RentalTotals(last);
      break;
    case 10:
    case 11:
    case 12:
      SimplifiedTaxTotals(kind, last);
      break;
    case 16: {
      ClearField(1304);
      ClearField(1375);
      long double a = 0.0L, b = 0.0L;
      for (int w = 1; w <= last; ++w) {
        RestoreWorksheet(16, w);
        a += v(715);
        b += v(718) + v(719);
      }
      if (explain::Recording()) ExplainSheetParts(16, last, {715});
      set(1304, a);
      if (explain::Recording()) ExplainSheetParts(16, last, {718, 719});
      set(1375, b);
      RecalculateIncomeTotals();
      break;
    }
    case 602:
      SumOneTag(602, last, 1233);
      break;
    case 605:
      SumOneTag(605, last, 1234);
      break;
    default:
      if (kind >= 180 && kind <= 199) DepreciationLoop(kind, last, state.hasAmountsDepreciation, r, [] {});
      break;
  }
  WipeScratchTags();
}

// ---------------------------------------------------------------------------
// The worksheet panel

void DeleteSelectedWorksheet(int selected) {
  bool dropped = false;
  if (gHost->ScreenShown()) {
    gHost->StoreShownScreen();
    dropped = SaveOrDropCurrentWorksheet();
  }
  if (CurrentDialogs().ShowMessage({"Confirm", "Are you sure you want to delete the selected worksheet?",
                                    MessageIcon::Confirmation, MessageButtons::YesNo, MessageAnswer::No}) !=
      MessageAnswer::Yes)
    return;
  int n = NumberAfterSave(selected, dropped);
  const int kind = WorksheetKind();
  if (kind == 4) {
    LoadWorksheet(4, n);
    const std::int64_t linked = GetFieldInt(744);
    if (linked > 0) {
      const MessageAnswer answer = CurrentDialogs().ShowMessage(
          {"Confirm",
           "Depreciation worksheets may exist for this rental property. Are you sure you want to delete the "
           "selected worksheet?",
           MessageIcon::Confirmation, MessageButtons::YesNo, MessageAnswer::No});
      if (answer != MessageAnswer::Yes) {
        OpenWorksheetKind(4, n);
        return;
      }
      if (linked <= kLastTag && ValidWorksheetKind(static_cast<int>(linked)))
        ClearField(WorksheetListTag(static_cast<int>(linked)));
    }
  }
  RemoveWorksheet(n);
  BuildWorksheetNames();
  const int count = static_cast<int>(WorksheetNames().size());
  if (n > count) n = count;
  SelectWorksheet(n);
  gHost->ShowWorksheetNames(WorksheetNames(), n - 1);
}

void ChooseWorksheet(int selected, int previous) {
  if (gHost->ScreenShown() && !gHost->ShownScreenMayBeLeft()) {
    gHost->ShowWorksheetNames(WorksheetNames(), previous);
    return;
  }
  if (gHost->ScreenShown()) gHost->StoreShownScreen();
  // The "create new" entry is always the last; the worksheet typed on it
  // becomes a kept one, and choosing the entry again starts the next.
  const bool createNew = selected == static_cast<int>(WorksheetNames().size()) - 1;
  const bool dropped = SaveOrDropCurrentWorksheet();
  if (createNew) {
    BuildWorksheetNames();
    SelectWorksheet(static_cast<int>(WorksheetNames().size()));
  } else {
    SelectWorksheet(NumberAfterSave(selected, dropped));
  }
  // Refresh: a dropped empty worksheet may have shifted the numbers.
  if (gHost->ScreenShown()) gHost->StoreShownScreen();
  BuildWorksheetNames();
  gHost->ShowWorksheetNames(WorksheetNames(), WorksheetNumber() - 1);
  gHost->FocusShownScreen();
}

}  // namespace qelt
