#pragma once
// Repeated records of the return (payers, rental properties, assets, children
// ...). The worksheets of kind k are the item list in field 751 + k; the one
// being edited is copied into the scratch tags 710-749 and 1100-1199, so that
// screens, calculations and print scripts read it through ordinary tags.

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

// The kind's list, or null when the field holds none.
WorksheetList* WorksheetItems(int kind);
// Number of the kind's last worksheet (0 when it has none).
int LastWorksheetNumber(int kind);
bool WorksheetKindHasItems(int kind);
bool WorksheetKindEmpty(int kind);

void WipeScratchTags();
void LoadWorksheet(int kind, int number);
void StoreWorksheet(int kind, int number);
void OpenWorksheetKind(int kind, std::optional<int> number = std::nullopt);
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
void WorksheetTotals(int kind);

// The worksheet panel's Delete button with pick-list entry `selected` (0-based).
void DeleteSelectedWorksheet(int selected);
// The user chose pick-list entry `selected` while `previous` was selected.
void ChooseWorksheet(int selected, int previous);

}  // namespace qelt
