#include "store/Worksheets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>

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
// Installed by the calculations, read by every thread.
std::atomic<void (*)()> gRecalculateIncomeTotals{nullptr};
std::atomic<void (*)(int kind)> gWorksheetTotals{nullptr};
thread_local WorksheetState gNoStoreState;  // answers while no store exists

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
const WorksheetList* ReadItems(int kind) { return ReadWorksheetItems(kind); }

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

void NoteScratchSheet(int kind, int number) {
  WorksheetState& state = Worksheets();
  state.scratchKind = kind;
  state.scratchNumber = number;
}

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
void SetIncomeTotalsRecalculation(void (*recalculate)()) {
  gRecalculateIncomeTotals.store(recalculate, std::memory_order_relaxed);
}
void (*IncomeTotalsRecalculation())() { return gRecalculateIncomeTotals.load(std::memory_order_relaxed); }
void SetWorksheetTotalsRecalculation(void (*recalculate)(int kind)) {
  gWorksheetTotals.store(recalculate, std::memory_order_relaxed);
}

const WorksheetList* ReadWorksheetItems(int kind) {
  const FieldStore* store = CurrentFieldStore();
  if (!store || !ValidWorksheetKind(kind)) return nullptr;
  const FieldRecord* r = store->Record(WorksheetListTag(kind));
  return r->type == kTypeWorksheets ? r->worksheets.get() : nullptr;
}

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
  NoteScratchSheet(kind, number);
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
  void (*const totals)(int) = gWorksheetTotals.load(std::memory_order_relaxed);
  if (totals && ((kind >= 1 && kind <= 22) || (kind >= 180 && kind <= 199) || (kind >= 450 && kind <= 470))) {
    const ChangesPaused figures;
    totals(kind);
  }
  gHost->HideWorksheetPanel();
  WorksheetState& state = Worksheets();
  state.names.clear();
  state.kind = 0;
  state.number = 0;
}

void RestoreWorksheet(int kind, int number) {
  NoteScratchSheet(kind, number);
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
  NoteScratchSheet(kind, number);
  WipeScratchTags();
  CopyItemsToScratch(ReadItems(kind), number);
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
