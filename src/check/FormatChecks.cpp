/*
 * Checks and reformats the text of tax-return fields. Identifier numbers are tested with weighted
 * digit sums (modulus 11, 89 or 10) and regrouped into blank-separated display forms. Free text is
 * scanned for words, repeats and characters outside fixed ASCII classes, and store fields are read
 * through FieldText, GetFieldStr and the emptiness tests for combined rules. IdentifierRuleFor
 * pairs each identifier type's check with its format, and IdentifierNormalForm applies that
 * pairing to the listed identifier fields. The test-number lists are built once on first use and
 * searched in sorted order, while StateCodeKey turns one keystroke into a completed state code
 * and, for N, a selection that the next key reads back.
 */
#include "check/FormatChecks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "store/Amounts.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
// A character that is not a digit weighs nothing in the identifier sums.
int DigitValue(char c) { return IsDigit(c) ? c - '0' : 0; }
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return Contains(text, p); });
}

// The size test comes first, so substr is never asked for a start past the end of a shorter text.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Zeros go on the left up to `width`, for example "123" at width 5 gives "00123"; a text already
// as long as `width`, or longer, is returned whole.
std::string PadLeft(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), '0');
  out.append(text);
  return out;
}

// Weighted sum of the first weights.size() characters of `digits` (which must
// be at least that long).
template <size_t N>
int WeightedSum(std::string_view digits, const std::array<int, N>& weights) {
  int sum = 0;
  for (size_t i = 0; i < N; ++i) sum += DigitValue(digits[i]) * weights[i];
  return sum;
}

// The ABN rule over 11 digits: one off the first digit, weights, modulus 89.
bool Modulus89(std::string digits) {
  static constexpr std::array<int, 11> kWeights{10, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
  // `digits` is taken by value, so the caller's string keeps its first digit. Worked case: in
  // "84111122223" the 8 becomes 7, and the weighted sum 70+4+3+5+7+9+22+26+30+34+57 = 267 = 3 × 89
  // passes.
  digits[0] = static_cast<char>(digits[0] - 1);
  return WeightedSum(digits, kWeights) % 89 == 0;
}

// Groups separated by one blank; `text` must be exactly the sum of `sizes`.
std::string Group(std::string_view text, std::initializer_list<size_t> sizes) {
  std::string out;
  size_t at = 0;
  for (size_t size : sizes) {
    if (!out.empty()) out += ' ';
    out.append(text.substr(at, size));
    at += size;
  }
  return out;
}

// Pads to `width` and groups; longer input keeps its digits unregrouped
// rather than being cut into a different number.
std::string FormatPadded(std::string_view text, size_t width, std::initializer_list<size_t> sizes) {
  const std::string bare = RemoveBlanks(text);
  // A text of blanks only formats to the empty string.
  if (bare.empty()) return {};
  if (bare.size() > width) return bare;
  // Example: "1 2345" at width 9 with groups {3,3,3} becomes "12345", then "000012345", then "000
  // 012 345".
  return Group(PadLeft(bare, width), sizes);
}

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// Leading blanks, an optional sign, then digits to the end, within 64 bits.
bool IsInt64Text(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blanks after the sign, or trailing blanks, fail AllDigits here, so only leading blanks are
  // tolerated.
  if (text.empty() || !AllDigits(text)) return false;
  std::uint64_t magnitude = 0;
  // from_chars reports an error for digit runs too large for 64 unsigned bits, which are refused
  // on the next line.
  const auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (res.ec != std::errc()) return false;
  // A minus sign allows one more than a plus sign, because the negative range of a signed 64-bit
  // value reaches 9223372036854775808.
  return magnitude <= (negative ? 9223372036854775808ULL : 9223372036854775807ULL);
}

bool InClass(char ch, bool (*member)(int)) {
  // The cast to unsigned char makes bytes above 127 compare as 128–255, so they fall outside every
  // class. DEL (127) passes the range test and is left to `member`.
  const int c = static_cast<unsigned char>(ch);
  return c >= 32 && c <= 127 && member(c);
}

bool IsAlnum(int c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool NameClass(int c) { return IsAlnum(c) || c == ' ' || c == '\'' || c == '-'; }
bool AddressClass(int c) {
  return IsAlnum(c) || c == ' ' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '-' || c == '/';
}
bool TextClass(int c) {
  if (IsAlnum(c)) return true;
  static constexpr std::string_view kOthers = " !\"$%&'()*,-./:;=?@[]";
  return kOthers.find(static_cast<char>(c)) != std::string_view::npos;
}
bool FreeTextClass(int c) {
  // These ranges leave out '*', '+', ',', '<', '>', '^', '~' and DEL from the printable ASCII set.
  return (c >= 32 && c <= 41) || (c >= 45 && c <= 59) || c == 61 || (c >= 63 && c <= 93) ||
         (c >= 95 && c <= 125);
}

bool AnyOutside(std::string_view text, bool (*member)(int)) {
  return std::any_of(text.begin(), text.end(), [member](char c) { return !InClass(c, member); });
}

constexpr std::array<std::string_view, 8> kStateCodes{"NSW", "VIC", "ACT", "QLD", "TAS", "SA", "WA", "NT"};

// Spaced spellings of the state codes, in the order they are tried.
constexpr std::array<std::string_view, 18> kSpacedStates{
    "N S W", "NS W ", "N SW ", "Q L D", "QL D ", "Q LD ", "V I C", "VI C ", "V IC ",
    "T A S", "TA S ", "T AS ", "A C T", "AC T ", "A CT ", "S A  ", "N T  ", "W A  "};

bool TestTFNCandidate(int number, int length) {
  // to_string drops leading zeros, so the length test rejects any number whose digit count differs
  // from `length`.
  const std::string s = std::to_string(number);
  return static_cast<int>(s.size()) == length && CheckTFN(s);
}

std::vector<std::string> BuildTestTFNs() {
  std::vector<std::string> out;
  const auto addRange = [&](int from, int to, int length, int except = -1) {
    for (int n = from; n <= to; ++n)
      if (n != except && TestTFNCandidate(n, length)) out.push_back(std::to_string(n));
  };
  addRange(999999500, 999999999, 9);
  // The nine numbers 100000001, 200000002, …, 900000009 are added without passing the checksum
  // test.
  for (int d = 1; d <= 9; ++d) out.push_back(std::to_string(d * 100000001));
  addRange(70091946, 70092229, 8);
  addRange(80317634, 80317920, 8, 80317681);
  addRange(94999707, 94999990, 8);
  addRange(99999697, 99999983, 8);
  out.push_back("50000005");
  // The sort is by string order, which InSorted's binary search needs; for example "100000001"
  // sorts before "50000005".
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> BuildTestTaxAgentNos() {
  std::vector<std::string> out;
  for (int n = 13000; n <= 13294; ++n) {
    // Every number is padded to eight characters, so string order equals numeric order and the
    // list needs no sort. For example, 13000 becomes "00013000".
    std::string s = PadLeft(std::to_string(n), 8);
    if (!BadTaxAgentNo(s)) out.push_back(std::move(s));
  }
  return out;
}

bool InSorted(std::span<const std::string> list, std::string_view key) {
  // The comparator takes string_view on both sides, so a string_view key can be searched in a list
  // of std::string; `list` must be ascending.
  return std::binary_search(list.begin(), list.end(), key,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

}  // namespace

// --- text helpers ----------------------------------------------------------

std::string KeepDigits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (IsDigit(c)) out += c;
  return out;
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::string PaddedUpper(std::string_view text) { return " " + UpperAscii(TrimText(text)) + " "; }

// --- identifier checks -----------------------------------------------------

bool CheckTFN(std::string_view text) {
  const std::string_view trimmed = TrimText(text);
  // A blank field counts as acceptable; only entered text is checked.
  if (trimmed.empty()) return true;
  if (trimmed == "0") return false;
  // Only blanks are removed, so any other character stays in place and weighs 0 in the sum.
  const std::string s = RemoveBlanks(trimmed);
  static constexpr std::array<int, 7> k7{10, 7, 8, 4, 6, 3, 1};
  static constexpr std::array<int, 8> k8{10, 7, 8, 4, 6, 3, 5, 1};
  static constexpr std::array<int, 9> k9{10, 7, 8, 4, 6, 3, 5, 2, 1};
  switch (s.size()) {
    case 7:
      return WeightedSum(s, k7) % 11 == 0;
    case 8:
      return WeightedSum(s, k8) % 11 == 0;
    case 9:
      // Example: "100 000 001" weighs 1×10 + 1×1 = 11, and 11 % 11 = 0, so it is accepted.
      return WeightedSum(s, k9) % 11 == 0;
    default:
      return false;
  }
}

bool CheckABN(std::string_view text) {
  if (TrimText(text).empty()) return true;
  // Any non-digit is dropped, so "84 111 122 223" and "84-111-122-223" are checked alike.
  const std::string digits = KeepDigits(text);
  // More digits than an ABN has is refused rather than cut to a valid-looking prefix.
  if (digits.size() > 11) return false;
  // Fewer than 11 digits, or a leading zero, is accepted without the modulus 89 test.
  if (digits.size() < 11 || digits[0] == '0') return true;
  return Modulus89(digits);
}

bool CheckDIN(std::string_view text) {
  if (TrimText(text).empty()) return true;
  const std::string digits = KeepDigits(text);
  if (digits.size() < 9 || digits.size() > 11) return false;
  const std::string padded = PadLeft(digits, 11);
  // The last two digits move to the front. For example, "123456789" pads to "00123456789" and
  // rotates to "89001234567", which is then tested like an ABN.
  const std::string rotated = padded.substr(9, 2) + padded.substr(0, 9);
  if (rotated[0] == '0') return false;
  return Modulus89(rotated);
}

bool CheckACN(std::string_view text) {
  const std::string_view trimmed = TrimText(text);
  if (trimmed.empty()) return true;
  if (trimmed == "0") return false;
  const std::string s = RemoveBlanks(trimmed);
  if (s.size() != 9) return false;
  // Only the first eight digits are weighted; the ninth is the check digit.
  static constexpr std::array<int, 8> kWeights{8, 7, 6, 5, 4, 3, 2, 1};
  const int sum = WeightedSum(s, kWeights);
  const int check = DigitValue(s[8]);
  // A small sum needs check = 10 − sum. For example, "000000019" has sum 1 and check 9, so it
  // passes.
  if (sum <= 10) return sum + check == 10;
  const int r = sum % 10;
  // Otherwise the check is 10 minus the last digit of the sum, or 0 when that digit is 0. For
  // example, "123456780" has sum 8+14+18+20+20+18+14+8 = 120, so its check is 0.
  return (r == 0 && check == 0) || r + check == 10;
}

bool CheckSFN(std::string_view text) {
  const std::string_view trimmed = TrimText(text);
  if (trimmed.empty()) return true;
  if (trimmed == "0") return false;
  const std::string s = RemoveBlanks(trimmed);
  if (s.size() != 9) return false;
  static constexpr std::array<int, 8> kWeights{32, 16, 8, 4, 2, 1, 128, 64};
  const int r = WeightedSum(s, kWeights) % 11;
  const int check = DigitValue(s[8]);
  // A remainder of 10 takes check digit 0. Example: "000000019" has sum 1×64 = 64, and 64 % 11 =
  // 9, which equals its check digit.
  return r == 10 ? check == 0 : r == check;
}

bool CheckEGN(std::string_view text) {
  const std::string_view trimmed = TrimText(text);
  if (trimmed.empty()) return true;
  // "00000000" must be refused here, because its sum of 0 would otherwise pass the modulus 11
  // test.
  if (trimmed == "0" || trimmed == "00000000") return false;
  const std::string s = RemoveBlanks(trimmed);
  if (s.size() != 8) return false;
  static constexpr std::array<int, 8> kWeights{10, 7, 8, 4, 6, 3, 5, 1};
  return WeightedSum(s, kWeights) % 11 == 0;
}

bool BadTaxAgentNo(std::string_view text) {
  const std::string digits = KeepDigits(text);
  // KeepDigits leaves only digits, so this is true only when there are none at all: unlike the
  // Check functions, an empty text is a problem here.
  if (!IsAllDigits(digits)) return true;
  if (digits.size() > 8) return true;
  const std::string s = PadLeft(digits, 8);
  // All zeros is refused here, because its sum of 0 would otherwise pass.
  if (s == "00000000") return true;
  static constexpr std::array<int, 8> kWeights{7, 9, 8, 4, 6, 3, 5, 1};
  // Example: "13000" pads to "00013000", whose sum is 1×4 + 3×6 = 22, and 22 % 11 = 0, so it is a
  // valid number.
  return WeightedSum(s, kWeights) % 11 != 0;
}

// --- display forms ---------------------------------------------------------

std::string FormatTFN(std::string_view text) {
  const std::string bare = RemoveBlanks(text);
  // Unlike the other formats, nothing is padded: a text of any other length is returned without
  // blanks but ungrouped.
  switch (bare.size()) {
    case 9:
      return Group(bare, {3, 3, 3});
    case 8:
      return Group(bare, {2, 3, 3});
    case 7:
      return Group(bare, {1, 3, 3});
    default:
      return bare;
  }
}

std::string FormatABN(std::string_view text) { return FormatPadded(text, 11, {2, 3, 3, 3}); }
std::string FormatDIN(std::string_view text) { return FormatPadded(text, 11, {2, 3, 3, 3}); }
std::string FormatACN(std::string_view text) { return FormatPadded(text, 9, {3, 3, 3}); }
std::string FormatSFN(std::string_view text) { return FormatPadded(text, 9, {4, 3, 2}); }
std::string FormatEGN(std::string_view text) { return FormatPadded(text, 8, {3, 3, 2}); }

const IdentifierRule& IdentifierRuleFor(NumericIdentifier type) {
  static const std::array<IdentifierRule, 6> kRules{{
      {CheckTFN, FormatTFN, "Invalid Tax File Number (TFN)"},
      {CheckABN, FormatABN, "Invalid Australian Business Number (ABN)"},
      {CheckACN, FormatACN, "Invalid ACN/ARBN"},
      {CheckSFN, FormatSFN, "Invalid SFN"},
      {CheckDIN, FormatDIN, "Invalid Document Indentification Number (DIN)"},
      {CheckEGN, FormatEGN, "Invalid Employer group number"},
  }};
  // The array is indexed by the enum's value, so its rows must stay in the declaration order TFN,
  // ABN, ACN, SFN, DIN, EGN.
  return kRules[static_cast<size_t>(type)];
}

std::span<const IdentifierField> IdentifierFields() {
  using enum NumericIdentifier;
  static constexpr IdentifierField kFields[] = {
      {0, 1, ntTFN},     // the taxpayer's tax file number
      {0, 382, ntABN},   // the business's ABN
      {19, 723, ntTFN},  // a spouse's tax file number on the family benefit claim
  };
  return kFields;
}

std::string IdentifierNormalForm(int worksheetKind, int tag, std::string_view text) {
  // What the edit would refuse stays as given, for validation to name.
  const bool digitsAndBlanks =
      std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == ' '; });
  // An empty or all-blank text also returns unchanged, since there is nothing to regroup.
  if (!digitsAndBlanks || TrimText(text).empty()) return std::string(text);
  for (const IdentifierField& f : IdentifierFields())
    if (f.worksheetKind == worksheetKind && f.tag == tag) return IdentifierRuleFor(f.type).format(text);
  return std::string(text);
}

// --- test identifiers and codes -------------------------------------------

std::span<const std::string> TestTFNs() {
  // The list is built on the first call and the same vector is returned after that.
  static const std::vector<std::string> kList = BuildTestTFNs();
  return kList;
}

std::span<const std::string> TestTaxAgentNos() {
  static const std::vector<std::string> kList = BuildTestTaxAgentNos();
  return kList;
}

bool IsTestTFN(std::string_view text) { return InSorted(TestTFNs(), KeepDigits(text)); }
bool IsTestTaxAgentNo(std::string_view text) { return InSorted(TestTaxAgentNos(), KeepDigits(text)); }

bool IsTestABN(std::string_view text) {
  static constexpr std::array<std::string_view, 14> kList{
      "84111122223", "98111133334", "23111144445", "37111155556", "51111166667",
      "65111177778", "79111188889", "16111199990", "74222233334", "88222244445",
      "13222255556", "27222266667", "41222277778", "55222288889"};
  const std::string digits = KeepDigits(text);
  // A linear search over the fourteen entries; the digits must match an entry exactly.
  return std::find(kList.begin(), kList.end(), digits) != kList.end();
}

bool IsValidPostcode(std::string_view text) {
  // No trimming happens here, so the text must be exactly four digits.
  if (text.size() != 4 || !AllDigits(text)) return false;
  const int value = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  // This allows 0200 through 9999; for example "0199" is refused and "0200" is accepted.
  return value >= 200 && value <= 9999;
}

bool IsStateCode(std::string_view text) {
  // Trimming and upper-casing make " nsw" a state code.
  const std::string code = UpperAscii(TrimText(text));
  return std::find(kStateCodes.begin(), kStateCodes.end(), code) != kStateCodes.end();
}

bool IsHealthFundCode(std::string_view text) {
  // The text is upper-cased but not trimmed before the exact comparison.
  const std::string code = UpperAscii(text);
  const auto codes = HealthFundCodes();
  return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// --- amount texts ------------------------------------------------------------

bool BadDollarText(std::string_view text) {
  // An empty amount is not a problem.
  if (text.empty()) return false;
  if (!IsInt64Text(text)) return true;
  // A sign converts but is not a whole-dollar amount.
  return !AllDigits(RemoveBlanks(text));
}

bool BadCentsText(std::string_view text) {
  if (text.empty()) return false;
  long double value = 0.0L;
  // Text that ParseAmount rejects is treated as zero and so is not a problem.
  if (!ParseAmount(text, value)) value = 0.0L;
  if (value < 0.0L) return true;
  const long double whole = Int(value);
  if (whole > 99999999.0L) return true;
  // The fraction left after Int, in thousandths after Round, may be at most 990.
  return Round((value - whole) * 1000.0L) > 990.0L;
}

bool BadSignedText(std::string_view text) { return !text.empty() && !IsInt64Text(text); }

// --- digits and words ------------------------------------------------------

bool IsAllDigits(std::string_view text) {
  const std::string bare = RemoveBlanks(text);
  // A text of blanks only has no digits and answers false.
  return !bare.empty() && AllDigits(bare);
}

bool IsDigitsAndSpaces(std::string_view text) {
  const std::string_view trimmed = TrimText(text);
  return !trimmed.empty() &&
         std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c == ' ' || IsDigit(c); });
}

bool HasTitleWord(std::string_view text) {
  return ContainsAny(PaddedUpper(text), {" MR ", " MRS ", " MISS ", " MS "});
}

bool HasExecRepTrusteeFor(std::string_view text) {
  return ContainsAny(PaddedUpper(text), {" EXEC FOR ", " REP FOR ", " TRUSTEE FOR "});
}

bool HasTrusteeExecWords(std::string_view text) {
  return ContainsAny(PaddedUpper(text), {"THE TRUSTEE ", "THE EXEC ", "EXEC ", "THE TTE ", " THE TRUSTEE ",
                                         " THE EXEC ", " EXEC ", " THE TTE "});
}

bool HasNameSuffix(std::string_view text) {
  return ContainsAny(PaddedUpper(text), {" ESQ ", " II ", " III ", " IV ", " JNR ", " JP ", " MHA ", " MHR ",
                                         " MLA ", " MLC ", " MP ", " QC ", " SNR "});
}

bool HasRepeatedPunctuation(std::string_view text) {
  const std::string s = UpperAscii(TrimText(text));
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == s[i + 1] && (s[i] == ' ' || s[i] == '\'' || s[i] == '-')) return true;
  return false;
}

bool HasSpaceHyphenSpace(std::string_view text) { return Contains(TrimText(text), " - "); }

bool HasRepeatedAlphas(std::string_view text) {
  const std::string s = UpperAscii(TrimText(text));
  // Writing the bound as i + 2 < size avoids unsigned wrap-around on texts shorter than three
  // characters. "Hmmm" is true because the comparison is case-insensitive.
  for (size_t i = 0; i + 2 < s.size(); ++i)
    if (IsUpperLetter(s[i]) && s[i] == s[i + 1] && s[i] == s[i + 2]) return true;
  return false;
}

bool HasAccountNameSymbol(std::string_view text) {
  return text.find_first_of("_!@$%[]?=:;\",") != std::string_view::npos;
}

bool EndsWithText(std::string_view suffix, std::string_view text) {
  // The suffix comes first in the arguments; neither text is trimmed.
  return EndsWith(UpperAscii(text), UpperAscii(suffix));
}

bool EndsWithTradingAs(std::string_view text) {
  const std::string s = UpperAscii(TrimText(text));
  for (std::string_view suffix : {" T/A", " T/A P'ship", " T/A Pship", " T/A P/ship", " T/A Partnership"})
    if (EndsWith(s, UpperAscii(suffix))) return true;
  return false;
}

bool EndsWithPartnership(std::string_view text) {
  const std::string s = UpperAscii(TrimText(text));
  return EndsWith(s, "PSHIP") || EndsWith(s, "P'SHIP") || EndsWith(s, "P/SHIP");
}

bool SuburbHasStateCode(std::string_view text) {
  const std::string s = UpperAscii(TrimText(text));
  for (std::string_view spaced : kSpacedStates) {
    const std::string core(TrimText(spaced));
    // A spelling with inner blanks, such as "N S W" or "S A", counts when a blank precedes it,
    // when it follows a blank, or when it is the whole text.
    if (Contains(s, " " + core) || s == core || Contains(s, core + " ")) return true;
  }
  std::string_view rest = s;
  while (true) {
    // Trimming each time also skips runs of blanks between words. An empty text yields an empty
    // word, which is not a state code, and then returns false.
    rest = TrimText(rest);
    const size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    // Example: in "PARRAMATTA NSW" the second word is found here.
    if (IsStateCode(word)) return true;
    if (blank == std::string_view::npos) return false;
    rest.remove_prefix(blank + 1);
  }
}

// --- character classes -----------------------------------------------------

bool BadNameChars(std::string_view text) { return AnyOutside(text, NameClass); }
bool BadAddressChars(std::string_view text) { return AnyOutside(text, AddressClass); }
bool BadTextChars(std::string_view text) { return AnyOutside(text, TextClass); }
bool BadFreeTextChars(std::string_view text) { return AnyOutside(text, FreeTextClass); }
bool IsTextClassChar(char c) { return InClass(c, TextClass); }

// --- checks on fields ------------------------------------------------------

bool IsAustralia(int tag) { return UpperAscii(GetFieldStr(tag)) == "AUSTRALIA"; }
bool BadStateField(int tag) { return FieldNotEmpty(tag) && !IsStateCode(GetFieldStr(tag)); }
bool BadPostcodeField(int tag) { return FieldNotEmpty(tag) && !IsValidPostcode(GetFieldStr(tag)); }

bool FieldTooLong(int tag, int limit, bool ignoreBlanks) {
  // An unknown tag is never too long.
  if (!ValidTag(tag)) return false;
  const std::string text = ignoreBlanks ? RemoveBlanks(FieldText(tag)) : FieldText(tag);
  // The signed comparison means a negative limit makes every field too long, even an empty one.
  return static_cast<long long>(text.size()) > limit;
}

bool NonDigitText(int tag, std::string_view text) {
  const std::string bare = RemoveBlanks(tag == kNoFieldTag ? std::string(text) : FieldText(tag));
  // Text with no characters left after removing blanks is not a problem.
  return !bare.empty() && !AllDigits(bare);
}

bool HasAsAbove(int tag) { return Contains(PaddedUpper(FieldText(tag)), " AS ABOVE "); }

bool BadCareOfLine1(int tag) {
  const std::string text = FieldText(tag);
  if (ContainsAny(PaddedUpper(text), {" C/O ", " C/ ", " CARE OF "})) return true;
  const std::string upper = UpperAscii(TrimText(text));
  // A bare "CO", or "CO " at the start, also counts, so "co smith" is true.
  return upper == "CO" || upper.starts_with("CO ");
}

bool CareOfOnLine2(int tag) { return BadCareOfLine1(tag) || Contains(PaddedUpper(FieldText(tag)), " C/- "); }

bool CareOfWithoutLine2(int line1Tag, int line2Tag) {
  return Contains(PaddedUpper(FieldText(line1Tag)), " C/- ") && FieldEmpty(line2Tag);
}

bool FieldHasDigit(int tag) {
  const std::string bare = RemoveBlanks(UpperAscii(FieldText(tag)));
  return !bare.empty() && std::any_of(bare.begin(), bare.end(), IsDigit);
}

namespace {
// A country field that is either the sentinel or empty counts as no country, and only then do the
// suburb checks apply.
bool NoCountry(int countryTag) { return countryTag == kNoCountryTag || FieldEmpty(countryTag); }
}  // namespace

bool SuburbDigitCheck(int countryTag, int suburbTag) {
  return NoCountry(countryTag) && FieldHasDigit(suburbTag);
}

bool SuburbStateCheck(int countryTag, int suburbTag) {
  return NoCountry(countryTag) && SuburbHasStateCode(GetFieldStr(suburbTag));
}

bool FilledWithoutOther(int a, int b) { return !FieldEmpty(a) && FieldEmpty(b); }
bool AllEmpty3(int a, int b, int c) { return FieldEmpty(a) && FieldEmpty(b) && FieldEmpty(c); }

bool PartlyFilled4(int a, int b, int c, int d) {
  // The bools add as 0 or 1. For example, two filled fields give 2, which is partly filled; 0 or 4
  // is not.
  const int filled = FieldNotEmpty(a) + FieldNotEmpty(b) + FieldNotEmpty(c) + FieldNotEmpty(d);
  return filled > 0 && filled < 4;
}

bool PairWithThird(int a, int b, int c) { return !(FieldEmpty(a) && FieldEmpty(b)) && !FieldEmpty(c); }
bool FilledPairMissing(int a, int b, int c) { return !FieldEmpty(a) && (FieldEmpty(b) || FieldEmpty(c)); }

bool PairOrAllFour(int a, int b, int c, int d) {
  const bool allFour = FieldNotEmpty(a) && FieldNotEmpty(b) && FieldNotEmpty(c) && FieldNotEmpty(d);
  // True when a or b is filled but not all four are; for example, a filled and d empty.
  return !(FieldEmpty(a) && FieldEmpty(b)) && !allFour;
}

bool PairWithoutThree(int a, int b, int c, int d, int e) {
  return !(FieldEmpty(a) && FieldEmpty(b)) && FieldEmpty(c) && FieldEmpty(d) && FieldEmpty(e);
}

// --- state edit keystrokes ---------------------------------------------------

StateKeyResult StateCodeKey(char key, std::string_view text, int selectionStart, int selectionLength) {
  // Keys not handled below leave the text unchanged and set no selection.
  StateKeyResult out{std::string(text)};
  // This reads the edit's current text, which after N is "NSW".
  const bool startsWithN = !text.empty() && UpperAscii(text[0]) == 'N';
  switch (UpperAscii(key)) {
    case kBackspaceKey:
      out.text.clear();
      break;
    case 'A':
      out.text = "ACT";
      break;
    case 'W':
      out.text = "WA";
      break;
    case 'Q':
      out.text = "QLD";
      break;
    case 'V':
      out.text = "VIC";
      break;
    case 'N':
      // The N stays selected so that a following S or T completes NSW or NT.
      out.text = "NSW";
      out.setSelection = true;
      out.selectionStart = 0;
      out.selectionLength = 1;
      break;
    case 'S':
      // With "NSW" showing and its N selected (start 0, length 1) or the caret at 1, S keeps
      // "NSW"; otherwise it gives "SA".
      out.text = startsWithN && (selectionStart == 1 || (selectionStart == 0 && selectionLength == 1)) ? "NSW"
                                                                                                       : "SA";
      break;
    case 'T':
      if (!startsWithN) {
        out.text = "TAS";
      } else if (selectionStart == 1) {
        out.text = "NT";
      } else if (selectionStart != 0) {
        out.text = "TAS";
      } else {
        out.text = selectionLength == 1 ? "NT" : "TAS";
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace qelt
