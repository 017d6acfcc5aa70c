#pragma once
// The short forms in which the validation and audit rules are written, so
// that each rule reads like its table row. Include only in rule files.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "store/Amounts.h"

#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt::notation {

// v is a field's net value, as in the calculations: missing amounts and the
// zero markers count as 0. raw keeps a zero marker, for the rules that tell
// a given zero from a blank.
inline long double v(int t) { return GetFieldVal(t, true); }
inline long double raw(int t) { return GetFieldVal(t); }
inline bool filled(int t) { return FieldNotEmpty(t); }
inline bool empty(int t) { return FieldEmpty(t); }
inline bool pos(int t) { return FieldPositive(t); }
inline bool nm(int t) { return FieldNegativeOrMarker(t); }
inline bool am(int t) { return FieldHasAmountOrMarker(t); }
inline bool chk(int t) { return FieldChecked(t); }
inline bool unchk(int t) { return FieldNotChecked(t); }
inline char c1(int t) { return FieldFirstChar(t); }
inline std::string str(int t) { return GetFieldStr(t); }
inline std::string text(int t) { return FieldText(t); }
// A count (days, weeks, hours, kilometres) as typed: some are kept as text,
// which GetFieldInt would read as 0; a text that is no number counts as 0.
inline std::int64_t count(int t) {
  return static_cast<std::int64_t>(Int(TextToNumber(TrimText(FieldText(t)), 0.0L)));
}

inline bool anyFilled(std::initializer_list<int> tags) {
  for (int t : tags)
    if (filled(t)) return true;
  return false;
}
inline bool allFilled(std::initializer_list<int> tags) {
  for (int t : tags)
    if (empty(t)) return false;
  return true;
}
inline bool allEmpty(std::initializer_list<int> tags) { return !anyFilled(tags); }
inline bool anyEmpty(std::initializer_list<int> tags) { return !allFilled(tags); }
inline bool anyPos(std::initializer_list<int> tags) {
  for (int t : tags)
    if (pos(t)) return true;
  return false;
}
inline bool anyChk(std::initializer_list<int> tags) {
  for (int t : tags)
    if (chk(t)) return true;
  return false;
}
// A list field that is absent or holds no line.
inline bool NoLines(int tag) {
  const TextList* lines = GetFieldLst(tag);
  return !lines || lines->empty();
}
// Neither answer of a yes/no pair is checked.
inline bool neither(int yes, int no) { return unchk(yes) && unchk(no); }
// The character is one of `set`.
inline bool oneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
// The text is one of the listed texts.
inline bool oneOf(const std::string& s, std::initializer_list<std::string_view> set) {
  for (std::string_view x : set)
    if (s == x) return true;
  return false;
}

// --- amounts compared with what the engine worked out --------------------------

// A blank amount counts as none: "negative or a zero marker" conditions are
// meant to catch an amount that is missing, and blank is its usual form.
inline bool nmb(int t) { return nm(t) || empty(t); }
// The sum of v over the tags.
inline long double sumn(std::initializer_list<int> tags) {
  long double sum = 0.0L;
  for (int t : tags) sum += v(t);
  return sum;
}
// Two amounts that differ in cents. Totals the engine stores may carry a zero
// marker or binary noise below a cent; the user cannot see either, so neither
// may raise a message.
inline bool differ(long double a, long double b) {
  // Rounding is the costly part, and only amounts within about a cent of
  // each other need it.
  const long double gap = a - b;
  if (gap == 0.0L) return false;
  if (gap > 0.011L || gap < -0.011L) return true;
  return Round(100.0L * a) != Round(100.0L * b);
}
// The shortest decimal text of an amount as a message shows it: at most 15
// significant digits, no exponent for amounts of a return.
std::string DecimalText(long double x);

}  // namespace qelt::notation
