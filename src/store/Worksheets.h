#pragma once
// Repeated records of the return (payers, rental properties, assets, children
// ...). The worksheets of kind k are the item list in field 751 + k; the one
// being edited is copied into the scratch tags 710-749 and 1100-1199, so that
// screens, calculations and print scripts read it through ordinary tags.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/FieldStore.h"

namespace qelt {

constexpr int kWorksheetListBase = 751;
// Worksheet numbers are 16 bits in the return file.
constexpr int kMaxWorksheets = 0xFFFF;
constexpr int kWorksheetNameTag = 710;
inline constexpr const char* kCreateNewWorksheet = "** Create new worksheet **";

// Kinds whose records are named by their own fields (see WorksheetTitle).
constexpr int kBabyBonusKind = 18;
// The family tax benefit claim's kinds.
inline constexpr int kFtbSpouseKind = 19;     // one per spouse
inline constexpr int kFtbClaimKind = 20;      // the claim schedule: one
inline constexpr int kFtbDependantKind = 22;  // one per dependant
inline constexpr int kFtbProfileKind = 26;    // family profiles
inline constexpr int kFtbScheduleKind = 27;   // printed additional schedules

constexpr bool IsScratchTag(int tag) { return (tag >= 710 && tag <= 749) || (tag >= 1100 && tag <= 1199); }
constexpr int kScratchTagCount = 140;
// Calls f(tag) for every scratch tag in ascending order.
template <typename F>
void ForEachScratchTag(F&& f) {
  for (int tag = 710; tag <= 749; ++tag) f(tag);
  for (int tag = 1100; tag <= 1199; ++tag) f(tag);
}
// Kinds whose list field is a real tag.
constexpr bool ValidWorksheetKind(int kind) { return kind >= 1 && kWorksheetListBase + kind <= kLastTag; }
constexpr int WorksheetListTag(int kind) { return kWorksheetListBase + kind; }

// What only the interview window can do for the worksheets: the shown screen
// and the worksheet panel beside it with its pick list.
class WorksheetHost {
 public:
  virtual ~WorksheetHost() = default;
  virtual bool ScreenShown() const = 0;
  // The shown screen's bound controls into their fields.
  virtual void StoreShownScreen() = 0;
  // The fields back into the shown screen's controls; with `runShowHandler`
  // the screen then fills its lists and texts again as on being shown.
  virtual void ReloadShownScreen(bool runShowHandler) = 0;
  // The shown screen's leave check: false keeps the user where they are.
  virtual bool ShownScreenMayBeLeft() = 0;
  virtual void FocusShownScreen() = 0;
  // The pick list: the names and the entry to select (0-based).
  virtual void ShowWorksheetNames(const std::vector<std::string>& names, int selected) = 0;
  virtual void HideWorksheetPanel() = 0;
};

// The open-kind state and the results of the totals that other parts read.
struct WorksheetState {
  int kind = 0;                    // WorksheetKind: 0 when none is open
  int number = 0;                  // WorksheetNumber: the worksheet in the scratch tags
  std::vector<std::string> names;  // WorksheetNames
  bool hasAmounts10 = false;
  bool hasAmounts11 = false;
  bool hasAmounts12 = false;
  bool hasAmountsDepreciation = false;  // kinds 180 to 199
  // The worksheet of each kind the taxpayer was on when the kind was last
  // closed, and the kind whose next opening starts a new worksheet.
  std::map<int, int> lastLeft;
  int newAsked = 0;
  // The worksheet Prev is going back to (kind 0: none).
  int backKind = 0;
  int backNumber = 0;
  // The worksheet last copied into the scratch tags for a calculation, so
  // that an explanation names what it reads there.
  int scratchKind = 0;
  int scratchNumber = 0;
};

WorksheetState& Worksheets();
int WorksheetKind();
int WorksheetNumber();
const std::vector<std::string>& WorksheetNames();

// The host is not owned; nullptr means no window.
void SetWorksheetHost(WorksheetHost* host);
// Called where a total asks for the income totals to be recalculated. It must
// not visit worksheets itself.
void SetIncomeTotalsRecalculation(void (*recalculate)());
void (*IncomeTotalsRecalculation())();
// The totals of a kind, worked out when the kind is closed; the calculations
// install them (the store does not work out figures).
void SetWorksheetTotalsRecalculation(void (*recalculate)(int kind));

// The kind's list, or null when the field holds none.
WorksheetList* WorksheetItems(int kind);
// The same list for reading only (no copy is made while settling).
const WorksheetList* ReadWorksheetItems(int kind);
// Number of the kind's last worksheet (0 when it has none).
int LastWorksheetNumber(int kind);
bool WorksheetKindHasItems(int kind);
bool WorksheetKindEmpty(int kind);

void WipeScratchTags();
void LoadWorksheet(int kind, int number);
void StoreWorksheet(int kind, int number);
void OpenWorksheetKind(int kind, std::optional<int> number = std::nullopt);
// Opens the kind where the taxpayer left it: the worksheet last left, else
// the first; a new one when the kind has none or one was asked for. A
// screen reached again so shows what was kept, and "create new" stays one
// choice away in the pick list.
void ResumeWorksheetKind(int kind);
// The next ResumeWorksheetKind of `kind` starts a new worksheet (the answer
// Yes to "another one?").
void AskForNewWorksheet(int kind);
// Prev going back to a screen that was left on worksheet `number` of `kind`:
// the screen opens on it. Taken once; kind 0 forgets it.
void GoBackToWorksheet(int kind, int number);
std::optional<int> TakeWorksheetGoneBackTo(int kind);
// Where the open worksheet stands among its kind, in the taxpayer's words:
// "Property 2 of 3", or "New property (3 entered)" for the one after the last.
std::string WorksheetPlace(int kind, int number, int count);
void SaveCurrentWorksheet();
void SelectWorksheet(int number);
void NewWorksheet();
void RemoveWorksheet(int number);
void BuildWorksheetNames();
// The name the pick list gives worksheet `number` of `kind`: who or what the
// record is. Most records keep their name in the name tag; the baby bonus
// claim, the family tax benefit claim schedule and a family profile keep
// something else there (the child's family name, the claimant's address, the
// profile's number) and are named from their record and the return.
std::string WorksheetTitle(int kind, int number);
void CloseWorksheetKind();
void RestoreWorksheet(int kind, int number);
void PeekWorksheet(int kind, int number);

// Writes worksheets of one kind back in ascending number, as StoreWorksheet
// would one by one, but into a new list built in one pass: replacing one
// worksheet in the middle of the list moves every item after it, so a
// recalculation that writes back every worksheet would grow with the square
// of their number. Until Commit (or the end of the scope) the kind's list
// reads as it was, so a worksheet not yet written back is read unchanged.
// A number at or below the last one written commits first and is then
// written alone.
class WorksheetRewrite {
 public:
  explicit WorksheetRewrite(int kind);
  ~WorksheetRewrite();
  WorksheetRewrite(const WorksheetRewrite&) = delete;
  WorksheetRewrite& operator=(const WorksheetRewrite&) = delete;

  // As StoreWorksheet(kind, number): the scratch tags become the worksheet.
  void Store(int number);
  // What the scratch tags hold for `tags` replaces those items of the
  // worksheet (an empty field removes its item); its other items stay.
  void Keep(int number, std::initializer_list<int> tags);
  void Commit();

 private:
  // Copies the old items of the worksheets before `number` and skips those
  // of `number` itself, which are returned. False when the number is out of
  // order or invalid.
  bool Reach(int number, WorksheetList::const_iterator& first, WorksheetList::const_iterator& last);

  int kind_;
  const WorksheetList* old_ = nullptr;
  WorksheetList fresh_;
  size_t next_ = 0;  // the first old item not yet copied
  int lastNumber_ = 0;
  bool pending_ = false;
};

// The worksheet panel's Delete button with pick-list entry `selected` (0-based).
void DeleteSelectedWorksheet(int selected);
// The user chose pick-list entry `selected` while `previous` was selected.
void ChooseWorksheet(int selected, int previous);

}  // namespace qelt
