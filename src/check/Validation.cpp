/*
 * Keeps the current return's message list as three parallel entries per message (text, screen and
 * help topic) and builds each text from the message catalogue, an optional override and a detail.
 * ValidateReturn empties the list and then runs the rule groups in a fixed order. Every rule goes
 * through Rule, which records a message only when its problem holds; while reasons are being
 * watched, it also reports each rule reached, raised or not. ForEachWorksheet loads each worksheet
 * of a kind into the scratch tags before its rules run. The remaining functions are shared rule
 * families: size checks and then format checks for field lines, name checks, and an address
 * template that copies an address into fields 1495-1500 and runs every address rule on that copy.
 */
#include "check/Validation.h"

#include <vector>

#include "check/FormatChecks.h"
#include "check/MessageCatalogue.h"
#include "check/MessageReasons.h"
#include "check/RuleNotation.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/ReturnState.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// The return's message list, filled by validation or by the audit.
struct MessageList {
  // The message count is texts.size(), and screens[i] and helps[i] belong to texts[i]. The arrays
  // have room for exactly the most messages AddValidationMessage lets in, so indexing them by the
  // new text's position stays in bounds.
  std::vector<std::string> texts;
  std::array<int, kMaxValidationMessages> screens{};
  std::array<int, kMaxValidationMessages> helps{};
};

// Each access goes through the current return, so the list always belongs to whichever return is
// current at the time of the call.
MessageList& Messages() { return CurrentReturn().Part<MessageList>(); }

// Guards the three per-index getters, so a negative or past-the-end index gets their empty
// default.
bool InList(int index) { return index >= 0 && index < ValidationMessageCount(); }

}  // namespace

// --- message list ----------------------------------------------------------

void AddValidationMessage(int number, int screen, int helpTopic, int overrideNumber,
                          std::string_view detail) {
  MessageList& list = Messages();
  // Once 100 messages are held, later ones are dropped without a sign. Rule notices a drop by
  // comparing the count before and after the call.
  if (list.texts.size() >= kMaxValidationMessages) return;
  // The override only chooses the text. For number 5115 with override 15240, the text is 15240's,
  // and the screen and help topic are still the ones passed in.
  const int used = overrideNumber != 0 ? overrideNumber : number;
  std::string text(CatalogueText(used));
  // A missing text must never hide a failure.
  if (text.empty()) text = "Res ID: " + std::to_string(used) + "  ScreenID: " + std::to_string(screen);
  if (!detail.empty()) text.append(" (").append(detail).append(")");
  // The index is taken before push_back, so it is the new message's position in the two arrays as
  // well.
  const size_t index = list.texts.size();
  list.texts.push_back(std::move(text));
  list.screens[index] = screen;
  list.helps[index] = helpTopic;
}

void ClearValidationMessages() {
  reasons::Forget();
  MessageList& list = Messages();
  list.texts.clear();
  list.screens.fill(0);
  list.helps.fill(0);
}

int ValidationMessageCount() { return static_cast<int>(Messages().texts.size()); }

std::string ValidationMessageText(int index) {
  return InList(index) ? Messages().texts[static_cast<size_t>(index)] : std::string();
}

int ValidationMessageScreen(int index) {
  return InList(index) ? Messages().screens[static_cast<size_t>(index)] : 0;
}
int ValidationMessageHelp(int index) {
  return InList(index) ? Messages().helps[static_cast<size_t>(index)] : 0;
}

// --- help topics -----------------------------------------------------------

int HelpTopicForCode(std::string_view code) {
  int base = 0;
  bool letterAllowed = true;
  // Worked examples: "V12A" gives 99000000 + 1200 + 1 = 99001201, "W7" gives 98000700 and "TE5"
  // gives 97000500. "TE5A" gives 0 because TE codes take no letter.
  if (code.starts_with("TE")) {
    base = 97000000;
    letterAllowed = false;
    code.remove_prefix(2);
  } else if (code.starts_with("V")) {
    base = 99000000;
    code.remove_prefix(1);
  } else if (code.starts_with("W")) {
    base = 98000000;
    code.remove_prefix(1);
  } else {
    return 0;
  }
  int number = 0;
  size_t i = 0;
  // At most five digits are read, so number stays at or below 99999 and 100 * number stays under
  // 10000000, inside its prefix's band. For "W123456" the sixth digit is left over and is not a
  // letter, so the result is 0.
  for (; i < code.size() && code[i] >= '0' && code[i] <= '9' && i < 5; ++i)
    number = number * 10 + (code[i] - '0');
  // A prefix with no digits after it is not a code.
  if (i == 0) return 0;
  int letter = 0;
  if (i < code.size()) {
    // Only one capital letter may follow the digits, and it must end the code. Anything else after
    // the digits means the text is not a code.
    if (!letterAllowed || i + 1 != code.size() || code[i] < 'A' || code[i] > 'Z') return 0;
    letter = code[i] - 'A' + 1;
  }
  return base + 100 * number + letter;
}

int HelpTopicForMessage(int number) {
  const std::string_view text = CatalogueText(number);
  // When the text has no space, find gives npos and the whole text is tried. An empty catalogue
  // text yields an empty code and therefore topic 0.
  return HelpTopicForCode(text.substr(0, text.find(' ')));
}

// --- driver ------------------------------------------------------------------

bool ValidateReturn() {
  // Clearing first makes both the list and the answer reflect this run alone.
  ClearValidationMessages();
  // Every group always runs; this order is the order of the messages.
  for (void (*group)() :
       {ValidateIdentity, ValidateIncome, ValidateDeductions, ValidateOffsets, ValidateMedicareAdjustments,
        ValidateBusiness, ValidateAdditionalInfo, ValidateMissingPaymentSummary, ValidateEtpSchedule,
        ValidatePsiSchedule, ValidateCgtSchedule, ValidateCapitalAllowances, ValidateRental,
        ValidateWorkExpenses, ValidateScheduleBJ, ValidateFamilyBenefit, ValidateBabyBonus}) {
    // What the group before read after its last rule is no reason of this one's first.
    reasons::StartAfresh();
    group();
  }
  // Even when more than 100 problems were found, the count is then 100 and not 0, so the answer is
  // still false.
  return ValidationMessageCount() == 0;
}

// --- recording a rule ------------------------------------------------------

bool Rule(bool problem, Msg msg, int screen, std::string_view detail) {
  // listedAt stays -1 when there is no problem, and also when the full list dropped the message.
  int listedAt = -1;
  int help = msg.help;
  if (problem) {
    // The topic is derived from the catalogue code only when the Msg gives none and the value is
    // actually needed.
    if (help == 0) help = HelpTopicForMessage(msg.number);
    const int before = ValidationMessageCount();
    AddValidationMessage(msg.number, screen, help, msg.override, detail);
    // A count that grew shows the message was stored at index `before`. A count that did not grow
    // means the 100-message limit swallowed it.
    if (ValidationMessageCount() > before) listedAt = before;
  }
  // Rules that did not fire are also reported here, with listedAt -1, so the reasons see every
  // rule that was reached.
  if (reasons::Watching()) [[unlikely]] {
    if (help == 0) help = HelpTopicForMessage(msg.number);
    reasons::RuleReached(msg.number, msg.override, help, screen, listedAt);
  }
  return problem;
}

// --- visiting repeated records ---------------------------------------------

void ForEachWorksheet(int kind, const std::function<void(int number)>& visit) {
  // Numbers run from 1 to last in turn. A last number of 0 or less visits nothing.
  const int last = LastWorksheetNumber(kind);
  for (int number = 1; number <= last; ++number) {
    PeekWorksheet(kind, number);
    // The record before this one is no reason of this one's rules.
    reasons::StartAfresh();
    visit(number);
  }
}

void WipeDefaultWorksheetName() {
  // With no store there is nothing to wipe. Any name starting "Worksheet No" is wiped from the
  // scratch record, so later rules see that name as blank.
  FieldStore* store = CurrentFieldStore();
  // Read through the store itself: a rule that reads the name says so itself.
  if (store && store->FieldText(kWorksheetNameTag).starts_with("Worksheet No"))
    store->Record(kWorksheetNameTag)->Wipe();
}

// --- field format families ---------------------------------------------------

using namespace notation;

void CheckFieldSize(int screen, const FieldLine& line) {
  const int t = line.tag;
  switch (line.kind) {
    case FieldKind::Dollars:
      Rule(raw(t) > 99999999.0L, 5107, screen, line.label);
      break;
    case FieldKind::Cents:
      Rule(raw(t) > 99999999.99L, 5107, screen, line.label);
      break;
    case FieldKind::Loss:
      // Only Loss lines get a lower bound. Dollars and Cents lines are bounded only above here.
      Rule(raw(t) > 9999999999.0L || raw(t) < -99999999.0L, 5107, screen, line.label);
      break;
    case FieldKind::Text:
    case FieldKind::Digits:
      Rule(FieldTooLong(t, line.width), 5107, screen, line.label);
      break;
  }
}

void CheckFieldFormat(int screen, const FieldLine& line) {
  const int t = line.tag;
  switch (line.kind) {
    case FieldKind::Dollars:
      // The format checks judge the field's text as typed (text or str). The size checks above
      // judge the stored value.
      Rule(BadDollarText(text(t)), 5121, screen, line.label);
      break;
    case FieldKind::Cents:
      Rule(BadCentsText(text(t)), 5134, screen, line.label);
      break;
    case FieldKind::Loss:
      Rule(BadSignedText(text(t)), 5136, screen, line.label);
      break;
    case FieldKind::Text:
      // A line whose textOverride is 0 keeps V9's own catalogue text.
      Rule(BadTextChars(str(t)), {5109, line.textOverride}, screen, line.label);
      break;
    case FieldKind::Digits:
      // A blank Digits field raises nothing, because the rule needs the field to be filled.
      Rule(filled(t) && !IsAllDigits(text(t)), 5141, screen, line.label);
      break;
  }
}

void CheckFieldLines(int screen, std::initializer_list<FieldLine> lines) {
  // Two passes: every V7 size message of the screen comes before any format message, whatever
  // order the lines are given in.
  for (const FieldLine& line : lines) CheckFieldSize(screen, line);
  for (const FieldLine& line : lines) CheckFieldFormat(screen, line);
}

// --- name template -----------------------------------------------------------

void CheckNameLength(const NameField& f) { Rule(FieldTooLong(f.tag, f.width), 5107, f.screen, f.sizeDetail); }

void CheckNameChars(const NameField& f) {
  Rule(BadNameChars(str(f.tag)), {5114, f.charsOverride}, f.screen, f.otherDetail);
}

void CheckNamePatterns(const NameField& f) {
  // The name is read once and shared by six independent rules, so one name can raise several of
  // these messages.
  const std::string name = str(f.tag);
  Rule(HasExecRepTrusteeFor(name), 5261, f.screen, f.otherDetail);
  Rule(IsDigitsAndSpaces(name), 5267, f.screen, f.otherDetail);
  Rule(HasRepeatedPunctuation(name), 5268, f.screen, f.otherDetail);
  Rule(HasSpaceHyphenSpace(name), 5269, f.screen, f.otherDetail);
  Rule(HasTitleWord(name), 5270, f.screen, f.otherDetail);
  Rule(HasNameSuffix(name), 5271, f.screen, f.otherDetail);
}

void CheckNameTemplate(const NameField& f) {
  CheckNameLength(f);
  CheckNameChars(f);
  CheckNamePatterns(f);
}

// --- address template ----------------------------------------------------------

namespace {

// The tags array handed to CopyAddressForChecks must follow this order, and kAddressWidths and
// kAddressFieldNames use the same index.
constexpr std::array<int, 6> kAddressTags{kAddressLine1, kAddressLine2,    kAddressSuburb,
                                          kAddressState, kAddressPostcode, kAddressCountry};
constexpr std::array<int, 6> kAddressWidths{38, 38, 27, 3, 4, 20};
constexpr std::array<std::string_view, 6> kAddressFieldNames{"line 1", "line 2",   "suburb",
                                                             "state",  "postcode", "country"};

// For example, prefix "Postal address" and field 2 give "Postal address suburb".
std::string Named(std::string_view prefix, size_t field) {
  return std::string(prefix) + " " + std::string(kAddressFieldNames[field]);
}

}  // namespace

void CopyAddressForChecks(const std::array<int, 6>& tags) {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  for (size_t i = 0; i < tags.size(); ++i) {
    // The target is wiped before the copy, so a source tag of 0, or one with no record, leaves the
    // check field empty instead of holding an earlier address.
    FieldRecord* target = store->Record(kAddressTags[i]);
    target->Wipe();
    // Copied record by record: the check fields are no answer of the user,
    // so filling them must not mark the return as changed.
    if (const FieldRecord* source = store->Record(tags[i])) *target = *source;
    // The pairing is reported even when nothing was copied.
    reasons::CopiedFor(kAddressTags[i], tags[i]);
  }
}

void CheckAddressSizes(const AddressBlock& a) {
  for (size_t i = 0; i < kAddressTags.size(); ++i)
    Rule(FieldTooLong(kAddressTags[i], kAddressWidths[i]), 5107, a.screen, Named(a.name, i));
}

void CheckAddressStatePostcode(const AddressBlock& a) {
  Rule(BadStateField(kAddressState), {5133, 15247}, a.screen, a.stateDetail);
  Rule(BadPostcodeField(kAddressPostcode), {5133, 15248}, a.screen, a.postcodeDetail);
  // The digits test on the postcode fires only when the postcode is filled.
  Rule(filled(kAddressPostcode) && !IsAllDigits(text(kAddressPostcode)), 5141, a.screen, a.postcodeDetail);
}

void CheckAddressChars(const AddressBlock& a) {
  // Index 4, the postcode, is skipped here. Its characters are tested by the digits rule in
  // CheckAddressStatePostcode.
  for (size_t i : {0u, 1u, 2u, 3u, 5u})
    Rule(BadAddressChars(str(kAddressTags[i])), {5186, a.charsOverride}, a.screen, Named(a.fieldPrefix, i));
}

void CheckAddressTemplate(const std::array<int, 6>& tags, const AddressBlock& a) {
  const bool postal = a.kind == AddressKind::Postal;
  const bool home = a.kind == AddressKind::Home;
  const int s = a.screen;
  const std::string_view at = a.addressDetail;
  // The copy has to come first, because every rule below reads 1495-1500 and not the caller's
  // tags.
  CopyAddressForChecks(tags);

  CheckAddressSizes(a);
  if (postal) {
    Rule(empty(kAddressLine1), {5115, 15240}, s, Named(a.fieldPrefix, 0));
    Rule(empty(kAddressSuburb), {5115, 15240}, s, Named(a.fieldPrefix, 2));
  } else {
    // The override names the postal address, so the home address keeps the
    // generic wording.
    Rule(filled(kAddressLine1) && empty(kAddressSuburb), 5115, s, Named(a.fieldPrefix, 2));
  }
  CheckAddressStatePostcode(a);
  CheckAddressChars(a);
  if (postal)
    Rule(IsDigitsAndSpaces(str(kAddressLine1)) || IsDigitsAndSpaces(str(kAddressLine2)), 5267, s, at);
  Rule(SuburbDigitCheck(kAddressCountry, kAddressSuburb), 5343, s, at);
  Rule(SuburbStateCheck(kAddressCountry, kAddressSuburb), 5344, s, at);
  Rule(PairWithThird(kAddressState, kAddressPostcode, kAddressCountry), 5347, s, at);
  Rule(FilledWithoutOther(kAddressState, kAddressPostcode), 5349, s, at);
  Rule(FilledWithoutOther(kAddressPostcode, kAddressState), 5350, s, at);
  // A home address may be left out altogether (the postal address then
  // stands for it), so only a given one needs its state, postcode or country.
  Rule((!home || filled(kAddressLine1)) && AllEmpty3(kAddressState, kAddressPostcode, kAddressCountry), 5351,
       s, at);
  Rule(IsAustralia(kAddressCountry), 5353, s, at);
  // Care-of rules apply to postal addresses and "as above" rules to home addresses, so an Other
  // address gets neither.
  if (postal) {
    Rule(BadCareOfLine1(kAddressLine1), 6065, s, at);
    Rule(CareOfOnLine2(kAddressLine2), 6066, s, at);
    Rule(CareOfWithoutLine2(kAddressLine1, kAddressLine2), 6072, s, at);
  }
  if (home) {
    Rule(HasAsAbove(kAddressLine1), 6064, s, at);
    Rule(HasAsAbove(kAddressLine2), 6064, s, at);
  }
}

}  // namespace qelt
