#pragma once
// The short forms in which the validation and audit rules are written, so
// that each rule reads like its table row. Include only in rule files.

#include <initializer_list>
#include <string>

#include "store/FieldStore.h"
#include "store/Predicates.h"

namespace qelt::notation {

inline long double v(int t) { return GetFieldVal(t); }
inline long double vn(int t) { return GetFieldVal(t, true); }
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

}  // namespace qelt::notation
