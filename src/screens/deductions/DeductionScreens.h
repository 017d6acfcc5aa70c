#pragma once
// What the deduction items share: the link to the occupation summary that
// D1 to D5 carry, the columns of a plain table of claims, and reading a
// table's amounts as the engine reads them.

#include <string>
#include <vector>

#include "interview/TChildForm.h"
#include "screens/ScreenKit.h"

namespace qelt {

// An item's opening question: No clears the item (asking first) and the
// totals are worked out again without it.
class DeductionQuestion : public TQuestionScreen {
 public:
  using TQuestionScreen::TQuestionScreen;

 protected:
  void AfterClear(bool cleared) override {
    if (cleared) RecalculateAllTotals();
  }
};

// A line for a work-related item's text: its link opens the occupation summary.
inline constexpr const char* kOccupationSummaryLine =
    "See the <C12;G3502>occupation summary<.> for what people in your kind of work can claim.";

// The text's screen links go where they say; a jump to the occupation
// summary remembers this screen, so that the summary brings the user back.
void LinkOccupationSummary(ScreenControl& text);

// The two columns of a table of claims: what the claim is for (kept for the
// user, never sent to the Orn) and the amount claimed.
std::vector<Column> ClaimColumns(const std::string& description, int decimals = 0);

// The columns of a work-related expense schedule row (D2, D3): description,
// category (one of `categories`), other category, evidence codes, other
// evidence and the amount claimed.
std::vector<Column> WorkExpenseColumns(const std::vector<std::string>& categories);

// A cell of a table as a number (0 when it is not one).
long double CellAmount(const GridCore& grid, int col, int row);

}  // namespace qelt
