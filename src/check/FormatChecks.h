#pragma once
// Small checks on text and on fields of the store, shared by the data-entry
// controls, validation and the audit. All are pure: they show nothing, write
// nothing and never throw; text that does not convert counts as stated per
// check.
//
// Two polarities, never to be mixed up: the identifier checks (Check...)
// answer whether the text is acceptable; the validation checks (Bad...,
// Has..., ...) answer whether there is a problem, apart from those named Is...
// which answer a plain question.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/Text.h"

namespace qelt {

// Tag value that means "no field: use the text argument" (9999) or "the
// address has no country" (99999).
constexpr int kNoFieldTag = 9999;
constexpr int kNoCountryTag = 99999;

// --- text helpers ----------------------------------------------------------

// The digits 0-9 of the text, in order.
std::string KeepDigits(std::string_view text);
// The text without its blanks.
std::string RemoveBlanks(std::string_view text);
// " " + trimmed upper-cased text + " ": word tests look for " WORD ".
std::string PaddedUpper(std::string_view text);

// --- identifier checks for the controls (true = acceptable) -----------------

bool CheckTFN(std::string_view text);
bool CheckABN(std::string_view text);
bool CheckACN(std::string_view text);
bool CheckSFN(std::string_view text);
bool CheckDIN(std::string_view text);
bool CheckEGN(std::string_view text);

// Display forms: digits regrouped with one blank between groups.
std::string FormatTFN(std::string_view text);
std::string FormatABN(std::string_view text);
std::string FormatACN(std::string_view text);
std::string FormatSFN(std::string_view text);
std::string FormatDIN(std::string_view text);
std::string FormatEGN(std::string_view text);

// Numeric types of the tax edit and the table grid that carry an identifier.
enum class NumericIdentifier { ntTFN, ntABN, ntACN, ntSFN, ntDIN, ntEGN };

struct IdentifierRule {
  bool (*check)(std::string_view);
  std::string (*format)(std::string_view);
  const char* message;  // shown after a beep when the check fails
};
const IdentifierRule& IdentifierRuleFor(NumericIdentifier type);

// The fields that hold an identifier, each in its display form: that is how
// its edit stores it, so a return built from an answers file keeps the same
// text. `worksheetKind` 0 is the return itself.
struct IdentifierField {
  int worksheetKind;
  int tag;
  NumericIdentifier type;
};
std::span<const IdentifierField> IdentifierFields();
// `text` as the store keeps it in field `tag` (of a worksheet of
// `worksheetKind`, 0 for the return itself): the display form of an
// identifier field whose text is digits and blanks, any other text as given.
std::string IdentifierNormalForm(int worksheetKind, int tag, std::string_view text);

// --- title table -----------------------------------------------------------

struct TitleRow {
  const char* name;  // shown to the user
  const char* code;  // stored in field 6 and lodged
};
std::span<const TitleRow> TitleTable();
// Clears `list` and adds the titles in table order: long names or codes.
void FillTitleList(std::vector<std::string>& list, bool longNames);
// The 0-based row whose code equals `code` exactly, or -1.
int TitleIndex(std::string_view code);

// --- test identifiers and codes -------------------------------------------

// The digits of the text form one of the office's test numbers.
bool IsTestTFN(std::string_view text);
bool IsTestTaxAgentNo(std::string_view text);
bool IsTestABN(std::string_view text);
// The lists themselves, in ascending order (for tests and tools).
std::span<const std::string> TestTFNs();
std::span<const std::string> TestTaxAgentNos();

// True when the text is not a valid 8-digit tax agent number (problem polarity).
bool BadTaxAgentNo(std::string_view text);

bool IsValidPostcode(std::string_view text);
bool IsStateCode(std::string_view text);
bool IsHealthFundCode(std::string_view text);
std::span<const char* const> HealthFundCodes();

// --- amount texts (problem polarity; callers pass FieldText) -------------------

bool BadDollarText(std::string_view text);
bool BadCentsText(std::string_view text);
bool BadSignedText(std::string_view text);

// --- digits and words ------------------------------------------------------

bool IsAllDigits(std::string_view text);
bool IsDigitsAndSpaces(std::string_view text);
bool HasTitleWord(std::string_view text);
bool HasExecRepTrusteeFor(std::string_view text);
bool HasTrusteeExecWords(std::string_view text);
bool HasNameSuffix(std::string_view text);
bool HasRepeatedPunctuation(std::string_view text);
bool HasSpaceHyphenSpace(std::string_view text);
bool HasRepeatedAlphas(std::string_view text);
bool HasAccountNameSymbol(std::string_view text);
bool EndsWithText(std::string_view suffix, std::string_view text);
bool EndsWithTradingAs(std::string_view text);
bool EndsWithPartnership(std::string_view text);
bool SuburbHasStateCode(std::string_view text);

// --- character classes (true = a character outside the class) -----------------

bool BadNameChars(std::string_view text);
bool BadAddressChars(std::string_view text);
bool BadTextChars(std::string_view text);
bool BadFreeTextChars(std::string_view text);
bool IsTextClassChar(char c);

// --- checks on fields of the store ----------------------------------------

bool IsAustralia(int tag);
bool BadStateField(int tag);
bool BadPostcodeField(int tag);
bool FieldTooLong(int tag, int limit, bool ignoreBlanks = false);
// `tag` may be kNoFieldTag: then `text` is tested.
bool NonDigitText(int tag, std::string_view text = {});
bool HasAsAbove(int tag);
bool BadCareOfLine1(int tag);
bool CareOfOnLine2(int tag);
bool CareOfWithoutLine2(int line1Tag, int line2Tag);
bool FieldHasDigit(int tag);
// `countryTag` may be kNoCountryTag: the address then has no country.
bool SuburbDigitCheck(int countryTag, int suburbTag);
bool SuburbStateCheck(int countryTag, int suburbTag);

// Emptiness combinations over tags, for the address and pair rules.
bool FilledWithoutOther(int a, int b);
bool AllEmpty3(int a, int b, int c);
bool PartlyFilled4(int a, int b, int c, int d);
bool PairWithThird(int a, int b, int c);
bool FilledPairMissing(int a, int b, int c);
bool PairOrAllFour(int a, int b, int c, int d);
bool PairWithoutThree(int a, int b, int c, int d, int e);

// --- state edit keystrokes -----------------------------------------------------

constexpr char kBackspaceKey = '\b';

struct StateKeyResult {
  std::string text;  // the edit's new text
  bool setSelection = false;
  int selectionStart = 0;  // valid when setSelection
  int selectionLength = 0;
};

// What a key typed into a state edit does: every key is consumed; the edit
// text becomes the completed state code.
StateKeyResult StateCodeKey(char key, std::string_view text, int selectionStart, int selectionLength);

}  // namespace qelt
