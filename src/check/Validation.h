#pragma once
// Return validation: the message list shared with the audit, how a message
// is composed, the help topic of a code, the driver that runs the rule groups
// in their fixed order, and the rule families that recur across the return
// (field formats, names, addresses).

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "store/ListRows.h"

namespace qelt {

constexpr int kMaxValidationMessages = 100;

// --- message list ----------------------------------------------------------

// Records one message: the catalogue text of `overrideNumber` when it is not
// 0, else of `number`, followed by " (detail)" when a detail is given. The
// screen and help topic are kept at the same index as the text. Beyond 100
// messages nothing more is recorded.
void AddValidationMessage(int number, int screen, int helpTopic, int overrideNumber = 0,
                          std::string_view detail = {});
// Empties the list and zeroes the screen and help entries.
void ClearValidationMessages();
int ValidationMessageCount();
// Empty text and 0 for an index outside the list.
std::string ValidationMessageText(int index);
int ValidationMessageScreen(int index);
int ValidationMessageHelp(int index);

// --- help topics -----------------------------------------------------------

// V-code n with letter L: 99000000 + 100 n + ordinal(L); W-codes from
// 98000000, TE-codes from 97000000. 0 for text that is not a code.
int HelpTopicForCode(std::string_view code);
// The help topic of the code that message `number`'s catalogue text starts with.
int HelpTopicForMessage(int number);

// --- driver and groups -----------------------------------------------------

// Empties the list, runs every group in order and answers whether the list
// stayed empty.
bool ValidateReturn();

void ValidateIdentity();
void ValidateIncome();
void ValidateDeductions();
void ValidateOffsets();
void ValidateMedicareAdjustments();
void ValidateBusiness();
void ValidateAdditionalInfo();
void ValidateMissingPaymentSummary();
void ValidateEtpSchedule();
void ValidatePsiSchedule();
void ValidateCgtSchedule();
void ValidateCapitalAllowances();
void ValidateRental();
void ValidateWorkExpenses();
void ValidateScheduleBJ();
void ValidateFamilyBenefit();
void ValidateBabyBonus();

// --- recording a rule ------------------------------------------------------

// A rule's message: its number, the override text (0 for none) and, for the
// few rules that carry a general help topic, that topic.
struct Msg {
  int number = 0;
  int override = 0;
  int help = 0;              // 0: follows the code of `number`
  Msg(int n) : number(n) {}  // NOLINT: a bare number reads best in rule tables
  Msg(int n, int o) : number(n), override(o) {}
  Msg WithHelp(int topic) const {
    Msg m = *this;
    m.help = topic;
    return m;
  }
};

// Records `msg` at `screen` when `problem` holds; answers `problem`.
bool Rule(bool problem, Msg msg, int screen, std::string_view detail = {});
// The same with a detail worked out only when the problem holds: for the
// details built from field texts in the loops over schedules, which would
// otherwise cost more than the tests themselves.
template <typename Detail>
requires std::is_invocable_r_v<std::string, Detail>
bool Rule(bool problem, Msg msg, int screen, Detail&& detail) {
  // Reached unraised, it still ends the reads that belong to it.
  if (!problem) return Rule(false, msg, screen, std::string_view());
  return Rule(true, msg, screen, std::string_view(detail()));
}

// --- visiting repeated records ---------------------------------------------

// The rows of a list field: ForEachListRow and ListRow, in store/ListRows.h.

// Loads worksheet 1 up to the last number of `kind` into the scratch tags in
// turn (PeekWorksheet) and visits each.
void ForEachWorksheet(int kind, const std::function<void(int number)>& visit);
// A worksheet name (field 710) that is only the default "Worksheet No ..."
// counts as empty: it is wiped from the scratch tags.
void WipeDefaultWorksheetName();

// --- field format families ---------------------------------------------------

enum class FieldKind {
  Dollars,  // $: whole dollars up to 99 999 999
  Cents,    // C: dollars and cents up to 99 999 999.99
  Loss,     // L: signed whole dollars, -99 999 999 to 9 999 999 999
  Text,     // Tn: text of at most n characters from the text class
  Digits,   // Dn: at most n characters, all digits
};

struct FieldLine {
  FieldKind kind;
  int tag;
  std::string_view label;  // the detail of every message of the line
  int width = 0;           // Tn and Dn
  int textOverride = 0;    // override of the V9 message of a Tn line
};

inline FieldLine DollarLine(int tag, std::string_view label) { return {FieldKind::Dollars, tag, label}; }
inline FieldLine CentsLine(int tag, std::string_view label) { return {FieldKind::Cents, tag, label}; }
inline FieldLine LossLine(int tag, std::string_view label) { return {FieldKind::Loss, tag, label}; }
inline FieldLine TextLine(int tag, int width, std::string_view label, int override = 0) {
  return {FieldKind::Text, tag, label, width, override};
}
inline FieldLine DigitLine(int tag, int width, std::string_view label) {
  return {FieldKind::Digits, tag, label, width};
}

// The size check (V7) of one line, and its other format check (V9, V23, V38,
// V40 or V44).
void CheckFieldSize(int screen, const FieldLine& line);
void CheckFieldFormat(int screen, const FieldLine& line);
// A screen's lines: first every size check in line order, then the other
// format checks.
void CheckFieldLines(int screen, std::initializer_list<FieldLine> lines);

// --- name template -----------------------------------------------------------

struct NameField {
  int tag;
  int screen;
  int width;
  int charsOverride = 0;              // override of V15
  std::string_view sizeDetail = {};   // detail of V7
  std::string_view otherDetail = {};  // detail of V15 and the pattern rules
};

void CheckNameLength(const NameField& f);    // V7
void CheckNameChars(const NameField& f);     // V15
void CheckNamePatterns(const NameField& f);  // V137A, V138B, V138C, V139, V140, V141
void CheckNameTemplate(const NameField& f);  // all of the above, in that order

// --- address template ----------------------------------------------------------

// Where the address template works: the six fields the address is copied into.
constexpr int kAddressLine1 = 1495;
constexpr int kAddressLine2 = 1496;
constexpr int kAddressSuburb = 1497;
constexpr int kAddressState = 1498;
constexpr int kAddressPostcode = 1499;
constexpr int kAddressCountry = 1500;

// Clears 1495-1500 and copies the address fields into them (line 1, line 2,
// suburb, state, postcode, country); a tag of 0 leaves its field empty.
// The copy does not mark the return as changed.
void CopyAddressForChecks(const std::array<int, 6>& tags);

enum class AddressKind { Postal, Home, Other };

struct AddressBlock {
  AddressKind kind;
  int screen;
  std::string_view name;            // "Postal address": V7 details read "Postal address line 1"
  std::string_view fieldPrefix;     // " - Postal address": V17 and V71 details
  std::string_view stateDetail;     // V35 on the state
  std::string_view postcodeDetail;  // V35 and V44 on the postcode
  std::string_view addressDetail;   // V210 and care-of rules
  int charsOverride;                // V71
};

// The parts of the template that other addresses reuse, on 1495-1500.
void CheckAddressSizes(const AddressBlock& a);          // V7 for the six fields
void CheckAddressStatePostcode(const AddressBlock& a);  // V35 state, V35 postcode, V44 postcode
void CheckAddressChars(const AddressBlock& a);          // V71 on line 1, line 2, suburb, state, country
// Copies the address and runs the whole template for a postal or home address.
void CheckAddressTemplate(const std::array<int, 6>& tags, const AddressBlock& a);

}  // namespace qelt
