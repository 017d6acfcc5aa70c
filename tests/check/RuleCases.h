#pragma once
// Tables of rule cases: a change to the clean return and the messages it
// must give, compared as "screen code (detail)" lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/CheckFixture.h"
#include "check/Validation.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"

namespace qelt::test {

struct RuleCase {
  const char* name;
  std::function<void()> change;
  std::vector<std::string> expected;
};

// "screen code (detail)" of every message: enough to tell the rules apart.
inline std::vector<std::string> RuleSummary() {
  std::vector<std::string> out;
  for (int i = 0; i < ValidationMessageCount(); ++i) {
    const std::string text = ValidationMessageText(i);
    std::string line = std::to_string(ValidationMessageScreen(i)) + " " + text.substr(0, text.find(' '));
    const size_t detail = text.rfind(" (");
    if (!text.empty() && text.back() == ')' && detail != std::string::npos) line += text.substr(detail);
    out.push_back(line);
  }
  return out;
}

inline void Text(int tag, const std::string& text) { SetFieldStr(tag, text); }
inline void Dollars(int tag, long double value) {
  SetFieldType(tag, kTypeDollars);
  SetFieldVal(tag, value);
}
inline void Cents(int tag, long double value) {
  SetFieldType(tag, kTypeCents);
  SetFieldVal(tag, value);
}
inline void Whole(int tag, long double value) {
  SetFieldType(tag, kTypeWhole);
  SetFieldVal(tag, value);
}
inline void Check(int tag) { SetFieldChecked(tag); }
// Text typed where an amount or a count belongs.
inline void Typed(int tag, const std::string& text) {
  ClearField(tag);
  SetFieldType(tag, kTypeUnset);
  SetFieldStr(tag, text);
}
// An amount as a table cell holds it.
inline std::string Amount(long double value) { return std::to_string(static_cast<long long>(value)); }

// Runs one case and validates as a check does: taxable income follows the
// items the case changed (unless the case sets it itself), so a case about
// one item meets only that item's rules.
inline void ValidateCase(const std::function<void()>& change) {
  const std::string taxable = FieldText(96);
  change();
  if (FieldText(96) == taxable) Dollars(96, NetIncomeItemsSum());
  ValidateReturn();
}

// Each case on a fresh return made by `fill`, validated as a check runs
// it; the messages must be exactly the case's.
inline void ExpectRuleCases(void (*fill)(), const std::vector<RuleCase>& cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    fill();
    ValidateCase(c.change);
    EXPECT_THAT(RuleSummary(), ::testing::ElementsAreArray(c.expected));
  }
}

}  // namespace qelt::test
