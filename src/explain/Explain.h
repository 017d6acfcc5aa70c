#pragma once
// How a figure the program works out was made: the rule that last wrote it in
// a recalculation, in plain words, with the fields it read and their values.
// The explanation is recorded by the code that computes the figure, while a
// recalculation runs, so it cannot tell a different story from the figure.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qelt {

// One input of a rule. `sign` is +1 or -1 for a part of a sum (the figure is
// the signed parts added up), 0 for a value the rule only read. With `words`
// the input is no field of its own: `tag` is then a table's list and `words`
// its row ("Row 2"), or 0 for a constant named by `words`.
struct ExplainTerm {
  int tag = 0;
  long double value = 0.0L;
  int sign = 0;
  std::string words;
};

struct Explanation {
  int tag = 0;
  long double value = 0.0L;  // the figure as the rule wrote it
  std::string text;          // the rule in plain words
  // The figure is its signed terms added up (then rounded to whole dollars
  // when `rounded`, as the text says).
  bool sum = false;
  bool rounded = false;
  // A text (a code, a line of the estimate's heading): what it says is in the
  // field itself, and `value` is 0.
  bool isText = false;
  std::vector<ExplainTerm> terms;
};

// Written by the derived totals, the table totals, the assessment or the baby
// bonus: a figure the program works out, which the taxpayer does not type.
bool IsWorkedOut(int tag);

// The rule that last wrote `tag` when the totals and the assessment are
// worked out from the return as it stands; none for a field the program does
// not work out on this return. The store is left as it was.
std::optional<Explanation> ExplainField(int tag);

// Every figure written in one such recalculation, by tag.
std::map<int, Explanation> ExplainAllFields();

// The words a taxpayer knows a field by: the estimate's own caption where it
// has one, else the caption of the screen that asks for it, else "Field N".
std::string FieldLabel(int tag);

// The interview screen that asks for the field (the one the form view jumps
// to), or 0 when no screen does.
int FieldScreen(int tag);

// A worksheet in the explanations' words ("Rental property 2 (Beach house)"),
// its name read from the worksheet fields: the worksheet must be the one
// loaded there.
std::string WorksheetWords(int kind, int number);
// A field of that worksheet ("Rental property 2 (Beach house): gross rent"),
// from the words WorksheetWords gave.
std::string WorksheetFieldWords(const std::string& sheet, int kind, int tag);

}  // namespace qelt
