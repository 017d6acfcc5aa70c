#pragma once
// What differs between two returns: every field, table row and worksheet, in
// the words the explanations use, with the value each return holds. The
// answers the taxpayer gives are listed apart from the figures the program
// works out from them, so that a reader sees the cause before the effect.

#include <string>
#include <vector>

namespace qelt {

class TaxReturn;

enum class DifferenceKind {
  Field,           // a field of the return
  Row,             // a row of a table: `tag` is the table's list
  Worksheet,       // a worksheet there in one return only: `tag` is its kind's list
  WorksheetField,  // a field of a worksheet: `tag` is the worksheet field
};

struct ReturnDifference {
  DifferenceKind kind = DifferenceKind::Field;
  bool workedOut = false;  // a figure the program works out, not an answer
  int tag = 0;
  int row = 0;  // Row: counted from 1
  // Worksheet and WorksheetField: which worksheet.
  int sheetKind = 0;
  int sheetNumber = 0;
  std::string words;
  // The values as the returns show them; empty where a return holds nothing
  // (for a worksheet: kWorksheetThere where the return holds it).
  std::string before, after;
  // The interview screen that asks for it, 0 when none does.
  int screen = 0;
};

inline constexpr const char* kWorksheetThere = "entered";

// The differences from `before` to `after`: the answers first, then the
// worked-out figures, each in the order of their tags (a worksheet's fields
// after it). Both returns are recalculated first.
std::vector<ReturnDifference> CompareReturns(TaxReturn& before, TaxReturn& after);

}  // namespace qelt
