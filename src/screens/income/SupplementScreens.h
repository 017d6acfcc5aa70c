#pragma once
// What the screens of the supplement's income items share: moves that have
// the engine work out the item's figures again, and the refusal of a table
// whose rows are incomplete.

#include <string>
#include <vector>

#include "screens/ScreenKit.h"

namespace qelt {

// An entry or table screen whose figures the engine totals: Next stores
// what was typed, recalculates, then moves as the screen says.
class RecalculatingEntry : public TEntryScreen {
 public:
  using TEntryScreen::TEntryScreen;

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    TEntryScreen::OnNext();
  }
};

// A question whose answer changes the item's figures: each move
// recalculates after the answer is recorded.
class RecalculatingQuestion : public TQuestionScreen {
 public:
  using TQuestionScreen::TQuestionScreen;

 protected:
  void Answered(PressedControl pressed) override {
    TQuestionScreen::Answered(pressed);
    RecalculateAllTotals();
  }
};

// Every row whose first column is filled (or, with `anyCell`, any of
// `required`) must have each of `required`: the first gap shows `message`
// in an error box, focuses its cell and answers false.
bool RowsComplete(ScreenControl& table, const std::vector<int>& required, bool anyCell,
                  const std::string& message);

// A row whose deductions (column 2) exceed its income (column 1) is
// refused with the program's message.
bool DeductionsWithinIncome(ScreenControl& table);

}  // namespace qelt
