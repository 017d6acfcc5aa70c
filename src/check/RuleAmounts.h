#pragma once
// Amount tests the rule files share beyond the short forms of RuleNotation.h:
// a blank amount read as zero where a rule asks for "negative or zero", and
// comparisons of a typed amount with a worked-out total in whole cents.

#include <charconv>
#include <string>

#include "check/RuleNotation.h"
#include "store/Amounts.h"

namespace qelt::notation {

// Negative, a zero marker, or blank: a rule that asks for an amount to go
// with a code must fire when the amount was left out altogether.
inline bool nmb(int t) { return nm(t) || empty(t); }

// Two amounts agree to the cent. A zero marker (0.0011, 0.0049) rounds to no
// cents, so a total the engine marked as a given zero matches nothing typed.
inline bool SameCents(long double a, long double b) { return Round(a * 100.0L) == Round(b * 100.0L); }

// The shortest decimal text that reads back as the same value.
inline std::string ShortestText(long double x) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
  return std::string(buffer, end);
}

}  // namespace qelt::notation
