/*
 * The windowless core of a tax-form edit box. Presets chosen by the numeric kind or the data type
 * set the decimals, alignment, allowed characters and length limit. Key and Paste decide,
 * keystroke by keystroke, what text results and whether to sound or note a refusal. FormatDisplay
 * turns the stored number or date into the shown text, and Leave checks and reformats the text
 * when the box loses focus. The typing state carried between keys records only whether a point was
 * swallowed in a whole-number box.
 */
#include "controls/TaxEditCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "check/FormatChecks.h"
#include "store/Amounts.h"
#include "store/Text.h"

namespace qelt {

namespace {

using NT = TNumericType;
using OT = TOrnDataType;

// The character lists of the presets, in the list form the edit reads.
constexpr std::string_view kFullTextList =
    "A..Z,a..z,0..9, ,,,!,#,$,%,&,(,),_,-,=,{,},[,],;,:,',.,?,/,@,`,|,\\,\"";
// Items are single characters or inclusive ranges such as "A..Z", separated by commas. This list
// has no comma item, so names take no commas. The full and text lists let commas in through their
// ",,," run.
constexpr std::string_view kNameList = "A..Z,a..z,0..9, ,!,#,$,%,&,(,),_,-,=,{,},[,],;,:,',.,?,/,@,`,\\,\"";
constexpr std::string_view kTextList = "A..Z,a..z,0..9, ,,,!,$,%,&,*,(,),-,=,[,],;,:,',.,?,/,@,\"";
constexpr std::string_view kAddressList = "A..Z,a..z,0..9,&,',/,-,(, ,)";
constexpr std::string_view kRestrictedNameList = "A..Z,a..z,0..9,-, ,'";

// One-character strings, so a preset can be built by concatenation such as "0..9," + kSep.
const std::string kSep(1, kDecimalSeparator);
const std::string kDateSep(1, kDateSeparator);

// The identifier kinds must sit together from ntTFN to ntEGN. IdentifierOf maps them by their
// offset from ntTFN, so NumericIdentifier has to list the same kinds in the same order.
bool IsIdentifier(NT t) { return t >= NT::ntTFN && t <= NT::ntEGN; }

NumericIdentifier IdentifierOf(NT t) {
  return static_cast<NumericIdentifier>(static_cast<int>(t) - static_cast<int>(NT::ntTFN));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// How long a whole identifier of kind `t` is as the box shows it, blanks
// included: a box declared shorter would drop the last digits typed once the
// blanks are in.
int IdentifierShownLength(NT t) {
  const IdentifierRule& rule = IdentifierRuleFor(IdentifierOf(t));
  // Formats a one-digit and a nine-digit sample and takes the longer, whichever of the two the
  // rule pads more.
  return static_cast<int>(std::max(rule.format("1").size(), rule.format("123456789").size()));
}

// Kinds whose typing knows about signs and the separator.
bool TypesAmount(NT t) {
  return t == NT::ntCurrency || t == NT::ntCurrencyCnt || t == NT::ntNumeric || t == NT::ntCPI;
}

}  // namespace

// Builds the set item by item. A malformed item, one that is neither one character nor four,
// empties the set and returns false. A range written high to low, such as "Z..A", adds nothing.
bool BuildCharSet(std::string_view list, CharSet& set) {
  set.reset();
  std::string_view rest = list;
  while (!rest.empty()) {
    std::string_view item;
    if (rest.front() == ',') {
      // A comma at the front is an item of its own, or starts a range of commas.
      const bool range = rest.substr(1, 2) == "..";
      // A comma followed by "..", as in ",../", is a four-character range starting at the comma.
      // Otherwise it is the comma itself, so ",,," inside a list adds the comma.
      item = rest.substr(0, range ? 4 : 1);
      rest.remove_prefix(item.size());
    } else {
      const size_t comma = rest.find(',');
      item = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    if (item.size() == 1) {
      set.set(static_cast<unsigned char>(item[0]));
    } else if (item.size() == 4) {
      for (int c = static_cast<unsigned char>(item[0]); c <= static_cast<unsigned char>(item[3]); ++c)
        set.set(static_cast<size_t>(c));
    } else {
      set.reset();
      return false;
    }
  }
  return true;
}

// Only six or eight bare digits are split. "31122024" becomes "31", separator, "12", separator,
// "2024". Any other text is returned unchanged.
std::string SeparateDateDigits(std::string_view text) {
  std::string t(text);
  if (!IsAllDigits(t) || (t.size() != 6 && t.size() != 8)) return t;
  return t.substr(0, 2) + kDateSeparator + t.substr(2, 2) + kDateSeparator + t.substr(4);
}

// Fewer than two separators gives nullopt, and ParseDate judges the rest. A two-digit year from 00
// to 10 goes to the 2000s and 11 to 99 to the 1900s. For example, "01/02/10" is read with year
// 2010, and "01/02/11" with year 1911.
std::optional<Date> ParseTypedDate(std::string_view text) {
  const std::string t = SeparateDateDigits(TrimText(text));
  const size_t first = t.find(kDateSeparator);
  const size_t second = first == std::string::npos ? first : t.find(kDateSeparator, first + 1);
  if (second == std::string::npos) return std::nullopt;
  std::string year = t.substr(second + 1);
  if (year.size() == 2 && IsAllDigits(year)) {
    const int yy = std::stoi(year);
    year = std::to_string(yy <= 10 ? 2000 + yy : 1900 + yy);
  }
  return ParseDate(t.substr(0, second + 1) + year);
}

// Decimals are clamped to 0 to 18, so the 96-byte buffer holds the result. A result made only of a
// minus, zeros and points loses its sign. For example, -0.001 at two decimals prints "-0.00" and
// is returned as "0.00".
std::string FormatFixed(long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.*Lf", decimals, value);
  std::string s = buf;
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

// Up to 15 significant digits, for the range message.
std::string FormatGeneral(long double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", value);
  return buf;
}

// The results differ by case. An empty field or a lone "-" gives 0. A typed zero gives
// kZeroMarker. Text ParseAmount rejects gives nullopt, which IsValid reports as an invalid value.
std::optional<long double> ParseEditNumber(std::string_view text) {
  std::string t(text);
  const size_t minus = t.find('-');
  if (minus != std::string::npos && minus != 0) {
    // A minus typed anywhere makes the amount negative.
    std::string digits;
    for (char c : t)
      if (IsDigit(c) || c == kDecimalSeparator) digits += c;
    // For example, "12-5" becomes "-125".
    t = "-" + digits;
  }
  const std::string s = KeepNumberChars(t);
  if (s.empty() || s == "-") return 0.0L;
  long double value = 0.0L;
  if (!ParseAmount(s, value)) return std::nullopt;
  // Any typed zero ("0", "00", "0.0", "-0") is kept apart from an empty field.
  if (value == 0.0L) return kZeroMarker;
  return value;
}

// For example, 3 decimals gives "At most 3 decimal places".
std::string TooManyDecimalsNote(int decimals) {
  return decimals == 2 ? "Dollars and cents: two decimal places at most"
                       : "At most " + std::to_string(decimals) + " decimal places";
}

// Returns an outcome only for keys it settles itself. nullopt lets Key go on to the character set
// and the sign and separator rules. state.afterPoint lasts across keys: after a point in a
// whole-number box, digits are swallowed with a note until a key that is neither a digit nor a
// writing mark arrives.
std::optional<KeyOutcome> ReadAmountKey(const AmountTyping& kind, TypingState& state, std::string_view text,
                                        int selStart, int selLength, char key) {
  const bool digit = IsDigit(key);
  const char* leftOut = kind.dollars ? kCentsLeftOutNote : kFractionLeftOutNote;
  // Not accepted, text unchanged, caret kept, and silent.
  KeyOutcome quiet{false, std::string(text), selStart, true, {}};
  // How people write amounts, not part of the number.
  const bool writing = key == ',' || key == '$' || key == ' ';
  if (state.afterPoint) {
    if (digit) {
      quiet.note = leftOut;
      return quiet;
    }
    // A blank among the cents ("12. 50") does not make the digits after it dollars.
    if (writing) return quiet;
    state.afterPoint = false;
  }
  if (writing) return quiet;
  // Refused aloud and said why: a beep alone leaves the taxpayer guessing.
  if (key == '-' && !kind.negative)
    return KeyOutcome{false, std::string(text), selStart, false, kNoMinusNote};
  // A whole-number box never takes the point. Typing "12.50" leaves "12" and shows the note about
  // the dropped cents or fraction.
  if (key == kDecimalSeparator && kind.wholeNumber) {
    state.afterPoint = true;
    quiet.note = leftOut;
    if (selLength <= 0) return quiet;
    // Typed over a selection, the point still replaces it.
    std::string out(text.substr(0, static_cast<size_t>(selStart)));
    out += text.substr(static_cast<size_t>(selStart + selLength));
    return KeyOutcome{true, std::move(out), selStart, false, leftOut};
  }
  // Applies only to a caret with no selection that sits after the point. With 2 decimals and text
  // "3.45", a digit typed after the point is refused with the note, while one typed before it is
  // still read.
  if (digit && !kind.wholeNumber && kind.decimals > 0 && selLength == 0) {
    const size_t point = text.find(kDecimalSeparator);
    if (point != std::string_view::npos && static_cast<size_t>(selStart) > point &&
        text.size() - point - 1 >= static_cast<size_t>(kind.decimals))
      return KeyOutcome{false, std::string(text), selStart, false, TooManyDecimalsNote(kind.decimals)};
  }
  return std::nullopt;
}

// Feeds each pasted character through `key` as if typed. After the first accepted character the
// selection length becomes 0, so the selection is replaced only once. The last non-empty note is
// kept.
KeyOutcome PasteKeys(std::string_view text, int selStart, int selLength, std::string_view pasted,
                     const std::function<KeyOutcome(std::string_view, int, int, char)>& key) {
  KeyOutcome result{false, std::string(text), selStart, true, {}};
  int length = selLength;
  for (char c : pasted) {
    if (static_cast<unsigned char>(c) < ' ') continue;  // line ends and tabs of a copied cell
    const KeyOutcome out = key(result.text, result.caret, length, c);
    if (!out.note.empty()) result.note = out.note;
    if (!out.accepted) {
      // A digit that does not fit is never dropped without a sound.
      if (out.note.empty() && (!out.silent || IsDigit(c))) result.silent = false;
      continue;
    }
    result.text = out.text;
    result.caret = out.caret;
    result.accepted = true;
    length = 0;
  }
  return result;
}

// ---------------------------------------------------------------------------

TaxEditCore::TaxEditCore() = default;

// Kinds whose text is read back as a number; ntPercentage and ntDec2 are included here though
// TypesAmount leaves them out.
bool TaxEditCore::ParsesNumber(TNumericType t) {
  return t == NT::ntCurrency || t == NT::ntCurrencyCnt || t == NT::ntPercentage || t == NT::ntNumeric ||
         t == NT::ntCPI || t == NT::ntDec2;
}

// Presets are applied only on a change of kind; ForceNumericType reapplies them to the same kind.
void TaxEditCore::SetNumericType(TNumericType type) {
  if (type == numericType_) return;
  ForceNumericType(type);
}

void TaxEditCore::ForceNumericType(TNumericType type) {
  numericType_ = type;
  ApplyNumericPresets();
}

void TaxEditCore::ApplyNumericPresets() {
  // A nullopt argument leaves that setting as it was.
  auto preset = [this](std::optional<int> decimals, std::optional<EditAlignment> align,
                       std::optional<std::string_view> chars, std::optional<int> maxLength) {
    // The character lists are built in the call's own full expression, so a
    // view of them lives long enough.
    if (decimals) decimals_ = *decimals;
    if (align) alignment_ = *align;
    if (chars) SetValidChars(*chars);
    if (maxLength) maxLength_ = *maxLength;
  };
  constexpr auto L = EditAlignment::Left;
  constexpr auto R = EditAlignment::Right;
  const auto none = std::nullopt;
  switch (numericType_) {
    case NT::ntNone:
      preset(0, L, std::string(kFullTextList), none);
      break;
    case NT::ntCurrency:
      preset(0, R, "-,0..9", none);
      break;
    case NT::ntCurrencyCnt:
      preset(2, R, "-,0..9," + kSep, none);
      break;
    case NT::ntPercentage:
      preset(none, R, "-,0..9," + kSep + ",%", none);
      break;
    case NT::ntDate:
      // Ten characters, the length of dd/mm/yyyy.
      preset(none, L, "0..9," + kDateSep, 10);
      break;
    case NT::ntSpecial:
      preset(0, none, none, none);
      break;
    case NT::ntNumeric:
      preset(0, none, "0..9", none);
      break;
    case NT::ntPhone:
      preset(none, L, "0..9", none);
      break;
    case NT::ntCPI:
      preset(none, R, "0..9," + kSep, none);
      break;
    case NT::ntTFN:
    case NT::ntABN:
    case NT::ntACN:
    case NT::ntSFN:
    case NT::ntDIN:
    case NT::ntEGN:
    case NT::ntPCode:
      preset(0, L, "0..9", none);
      break;
    case NT::ntDec2:
      // Six characters; FormatDisplay pads a shorter non-empty value with leading zeros to this
      // length.
      preset(2, R, "0..9," + kSep, 6);
      break;
  }
}

// Unlike the numeric presets, these always set decimals, alignment and characters. A length of 0
// keeps the current limit, and atNone changes nothing but the stored type.
void TaxEditCore::SetOrnDataType(TOrnDataType type) {
  if (type == ornDataType_) return;
  ornDataType_ = type;
  auto preset = [this](int decimals, EditAlignment align, std::string_view chars, int maxLength) {
    decimals_ = decimals;
    alignment_ = align;
    SetValidChars(chars);
    if (maxLength > 0) maxLength_ = maxLength;
  };
  constexpr auto L = EditAlignment::Left;
  constexpr auto R = EditAlignment::Right;
  switch (type) {
    case OT::atAddressText:
      preset(0, L, kAddressList, 0);
      break;
    case OT::atDate:
      // Eight digits with no separator, where atDate8 allows separators within ten characters.
      preset(0, L, "0..9", 8);
      break;
    case OT::atDate8:
      preset(0, L, "0..9," + kDateSep, 10);
      break;
    case OT::atDollar:
      preset(0, R, "0..9", 0);
      break;
    case OT::atDollarCents:
      preset(2, R, ".,0..9", 0);
      break;
    case OT::atDollarNegative:
      preset(0, R, "-,0..9", 0);
      break;
    case OT::atInteger:
      preset(0, L, "0..9", 0);
      break;
    case OT::atNameText:
      preset(0, L, kNameList, 0);
      break;
    case OT::atNone:
      break;
    case OT::atQuestion:
      // One character: Y, N or a blank.
      preset(0, L, "Y, ,N", 1);
      break;
    case OT::atRestrictedNameText:
      preset(0, L, kRestrictedNameList, 0);
      break;
    case OT::atText:
      preset(0, L, kTextList, 0);
      break;
  }
}

// Negative decimals count as 0. The display is reformatted only on a change.
void TaxEditCore::SetDecimals(int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals == decimals_) return;
  decimals_ = decimals;
  FormatDisplay();
}

// The stored list is cut to 100 characters. On a malformed list the set is empty and false is
// returned, and BadValidCharsMessage gives the text for that case.
bool TaxEditCore::SetValidChars(std::string_view list) {
  validChars_ = std::string(list.substr(0, 100));
  return BuildCharSet(validChars_, validSet_);
}

std::string TaxEditCore::BadValidCharsMessage(std::string_view list) {
  return "Bad ValidChars property " + std::string(list) + " !";
}

void TaxEditCore::SetValidate(bool on) {
  validate_ = on;
  if (on && (number_ < MinVal || number_ > MaxVal)) FormatDisplay();
}

// Order matters. Alignment, decimals and length are set first, then a change of numeric kind may
// overwrite them with its presets. Explicit ValidChars and the data type are applied last and
// override those presets. For example, decimals 3 given with ntCurrencyCnt, coming from another
// kind, end as 2.
void TaxEditCore::Configure(const TaxEditProps& props, TNumericType type, int maxLength) {
  if (props.alignment) alignment_ = *props.alignment;
  if (props.decimals) decimals_ = *props.decimals < 0 ? 0 : *props.decimals;
  if (maxLength > 0) maxLength_ = maxLength;
  SetNumericType(type);
  // Identifiers are widened to their shown length only when a limit is set at all.
  if (IsIdentifier(numericType_) && maxLength_ > 0)
    maxLength_ = std::max(maxLength_, IdentifierShownLength(numericType_));
  if (props.validChars) SetValidChars(*props.validChars);
  if (props.ornDataType) SetOrnDataType(*props.ornDataType);
  MinVal = props.minVal;
  MaxVal = props.maxVal;
  UseRounding = props.useRounding;
  Mandatory = props.mandatory;
  CapitaliseWords = props.capitaliseWords;
  SetValidate(props.validate);
}

// For the amount kinds the text is parsed and reformatted, and text that fails to parse is stored
// as 0. Other kinds keep the text as given.
void TaxEditCore::AssignText(std::string text) {
  text_ = std::move(text);
  if (numericType_ == NT::ntCurrency || numericType_ == NT::ntCurrencyCnt ||
      numericType_ == NT::ntPercentage || numericType_ == NT::ntNumeric || numericType_ == NT::ntCPI) {
    number_ = ParseEditNumber(text_).value_or(0.0L);
    FormatDisplay();
  }
}

// For parsing kinds the current text is read each time, so a value typed but not yet left counts.
long double TaxEditCore::NumValue() const {
  if (!ParsesNumber(numericType_)) return number_;
  return ParseEditNumber(text_).value_or(0.0L);
}

void TaxEditCore::SetNumValue(long double value) {
  number_ = value;
  FormatDisplay();
}

KeyOutcome TaxEditCore::Key(std::string_view text, int selStart, int selLength, char key) const {
  const int size = static_cast<int>(text.size());
  // An out-of-range selection is clamped into the text before anything is read.
  selStart = std::clamp(selStart, 0, size);
  selLength = std::clamp(selLength, 0, size - selStart);
  KeyOutcome refused{false, std::string(text), selStart, false, {}};
  auto insert = [&](char c) {
    std::string out(text.substr(0, static_cast<size_t>(selStart)));
    out += c;
    out += text.substr(static_cast<size_t>(selStart + selLength));
    // The edit's own length limit drops the key quietly.
    if (maxLength_ > 0 && static_cast<int>(out.size()) > maxLength_) {
      KeyOutcome dropped = refused;
      dropped.silent = true;
      return dropped;
    }
    return KeyOutcome{true, std::move(out), selStart + 1, false, {}};
  };

  // With no numeric kind and an empty set, for example after a malformed list, any key is accepted
  // within the length limit.
  if (numericType_ == NT::ntNone && validSet_.none()) return insert(key);
  if (TypesAmount(numericType_)) {
    if (std::optional<KeyOutcome> read = ReadAmountKey(AmountKind(), typing_, text, selStart, selLength, key))
      return *read;
  }
  if (!InSet(validSet_, key)) return refused;
  if (TypesAmount(numericType_)) {
    // A second minus or separator is refused. A minus typed into non-empty text goes to the front,
    // and the caret moves one place right.
    if ((key == '-' || key == kDecimalSeparator) && text.find(key) != std::string_view::npos) return refused;
    if (key == '-' && !text.empty())
      return KeyOutcome{true, "-" + std::string(text), selStart + 1, false, {}};
    // Leave room for the separator and the decimals.
    if (decimals_ > 0 && maxLength_ > 0 && text.find(kDecimalSeparator) == std::string_view::npos &&
        key != '-' && key != kDecimalSeparator && size - selLength > maxLength_ - decimals_ - 2)
      return refused;
  }
  // Capitalises the first letter of each blank-separated word: "j" typed at the start or after a
  // blank becomes "J".
  if ((numericType_ == NT::ntNone || numericType_ == NT::ntSpecial) && CapitaliseWords && key >= 'a' &&
      key <= 'z' && (selStart == 0 || text[static_cast<size_t>(selStart - 1)] == ' '))
    key = static_cast<char>(key - 'a' + 'A');
  return insert(key);
}

KeyOutcome TaxEditCore::Paste(std::string_view text, int selStart, int selLength,
                              std::string_view pasted) const {
  // Pasted characters go through Key one at a time, with the same checks as typing, between two
  // ResetTyping calls.
  ResetTyping();
  const KeyOutcome out = PasteKeys(
      text, selStart, selLength, pasted,
      [this](std::string_view t, int start, int length, char c) { return Key(t, start, length, c); });
  ResetTyping();
  return out;
}

AmountTyping TaxEditCore::AmountKind() const {
  AmountTyping kind;
  // Whole numbers only when there are no decimals and the separator is not an allowed character.
  // Negatives are allowed exactly when "-" is in the set.
  kind.wholeNumber = decimals_ == 0 && !InSet(validSet_, kDecimalSeparator);
  kind.dollars = numericType_ == NT::ntCurrency;
  kind.decimals = decimals_;
  kind.negative = InSet(validSet_, '-');
  return kind;
}

// Formatting is stripped only for currency, percentage and identifiers; the other numeric kinds
// keep their text.
void TaxEditCore::StripForEditing() {
  if (numericType_ == NT::ntCurrency || numericType_ == NT::ntCurrencyCnt ||
      numericType_ == NT::ntPercentage || IsIdentifier(numericType_))
    text_ = KeepNumberChars(text_);
}

void TaxEditCore::FormatDisplay() {
  const NT t = numericType_;
  // Without UseRounding the fraction is dropped even with decimals set, so 12.34 becomes 12. With
  // it, the fraction is rounded to that many places by Round. Only values above 0.005 are changed.
  if ((t == NT::ntCurrency || t == NT::ntCurrencyCnt || t == NT::ntPercentage || t == NT::ntCPI ||
       t == NT::ntDec2) &&
      decimals_ > 0) {
    const long double whole = std::trunc(number_);
    long double fraction = number_ - whole;
    if (UseRounding) {
      const long double scale = std::pow(10.0L, static_cast<long double>(decimals_));
      fraction = Round(fraction * scale) / scale;
    } else {
      fraction = 0.0L;
    }
    // Negative numbers and the zero marker keep their fraction.
    if (number_ > 0.005L) number_ = whole + fraction;
  }
  const long double size = std::fabs(number_);
  switch (t) {
    case NT::ntCurrency:
      // Values within 0.001 of zero show as empty text.
      text_ = size <= 0.001L ? std::string() : FormatWhole(number_);
      break;
    case NT::ntCurrencyCnt:
      text_ = size <= 0.001L ? std::string() : FormatCents(number_);
      break;
    case NT::ntPercentage:
      if (size == kZeroMarker)
        text_ = FormatFixed(0.0L, decimals_) + "%";
      else
        text_ = size <= 0.001L ? std::string() : FormatCents(number_) + "%";
      break;
    case NT::ntDate:
      text_ = enteredDate_ ? FormatDate(*enteredDate_) : std::string();
      break;
    case NT::ntNumeric:
    case NT::ntCPI:
    case NT::ntDec2:
      text_ = size <= 0.001L ? std::string() : FormatFixed(number_, decimals_);
      // For example, with maxLength 6 a four-character value gets two leading zeros.
      if (t == NT::ntDec2 && !text_.empty() && static_cast<int>(text_.size()) < maxLength_)
        text_.insert(0, static_cast<size_t>(maxLength_) - text_.size(), '0');
      break;
    case NT::ntTFN:
    case NT::ntABN:
    case NT::ntACN:
    case NT::ntSFN:
    case NT::ntDIN:
    case NT::ntEGN:
      if (!TrimText(text_).empty()) text_ = IdentifierRuleFor(IdentifierOf(t)).format(text_);
      break;
    case NT::ntNone:
    case NT::ntSpecial:
    case NT::ntPhone:
    case NT::ntPCode:
      break;
  }
}

// Checks run in order: mandatory, parse, range, characters, and the first failure is returned. The
// zero marker passes the range check. In percentages "%" is allowed even though outside the set.
std::optional<EditProblem> TaxEditCore::IsValid() const {
  const std::string_view trimmed = TrimText(text_);
  if (Mandatory && trimmed.empty())
    return EditProblem{"This field is mandatory and MUST be completed", false};
  if (ParsesNumber(numericType_) && !ParseEditNumber(text_))
    return EditProblem{"'" + KeepNumberChars(text_) + "' is not a valid floating point value", true};
  if (validate_ && !trimmed.empty() && (number_ < MinVal || number_ > MaxVal) && number_ != kZeroMarker)
    return EditProblem{"Value must be between " + FormatGeneral(MinVal) + " and " + FormatGeneral(MaxVal),
                       false};
  if (!trimmed.empty() && validSet_.any())
    for (char c : text_)
      if (!InSet(validSet_, c) && !(c == '%' && numericType_ == NT::ntPercentage))
        return EditProblem{"Result contains invalid characters", true};
  return std::nullopt;
}

// Each kind has its own exit path. On a problem the text is left unformatted and any date or
// number already stored is kept.
std::optional<EditProblem> TaxEditCore::Leave() {
  const NT t = numericType_;
  const std::string trimmed(TrimText(text_));
  if (t == NT::ntDate) {
    // The bare separators and blanks "/  /" count as empty.
    if (!trimmed.empty() && trimmed != "/  /") {
      text_ = SeparateDateDigits(trimmed);
      const std::optional<Date> date = ParseTypedDate(text_);
      if (!date) return EditProblem{"The date must be in dd/mm/yyyy format !", true};
      enteredDate_ = date;
      FormatDisplay();
      return std::nullopt;
    }
    if (Mandatory) return EditProblem{"This field is mandatory and MUST be completed", false};
    enteredDate_.reset();
    FormatDisplay();
    return std::nullopt;
  }
  if (t == NT::ntNone || t == NT::ntPCode) {
    if (!trimmed.empty() && validSet_.any())
      for (char c : text_)
        if (!InSet(validSet_, c)) return EditProblem{"Result contains invalid characters", true};
    FormatDisplay();
    return std::nullopt;
  }
  if (t == NT::ntSpecial) {
    FormatDisplay();
    return std::nullopt;
  }
  if (IsIdentifier(t)) {
    const IdentifierRule& rule = IdentifierRuleFor(IdentifierOf(t));
    if (!trimmed.empty() && !rule.check(text_)) return EditProblem{rule.message, true};
    FormatDisplay();
    return std::nullopt;
  }
  // The typed text is stored as the number before IsValid, so the range check sees what was just
  // entered.
  if (ParsesNumber(t)) number_ = ParseEditNumber(text_).value_or(0.0L);
  if (auto problem = IsValid()) return problem;
  FormatDisplay();
  return std::nullopt;
}

// Moving the minimum above the current date value pulls that value up to it; SetMaxDate pulls it
// down likewise.
void TaxEditCore::SetMinDate(double value) {
  if (value == minDate_) return;
  minDate_ = value;
  if (dateValue_ < minDate_) dateValue_ = minDate_;
}

void TaxEditCore::SetMaxDate(double value) {
  if (value == maxDate_) return;
  maxDate_ = value;
  if (dateValue_ > maxDate_) dateValue_ = maxDate_;
}

// Keeps a 3-pixel margin on the left or right, or centres the text. Text wider than the box starts
// at 0.
int UnfocusedTextX(EditAlignment alignment, int clientWidth, int textWidth) {
  int x = 3;
  if (alignment == EditAlignment::Right) x = clientWidth - textWidth - 3;
  if (alignment == EditAlignment::Center) x = (clientWidth - textWidth - 1) / 2;
  return x < 0 ? 0 : x;
}

int UnfocusedTextY(int clientHeight, int textHeight) {
  // Centres with the odd pixel below: a client height of 20 and a text height of 13 give (20 - 13
  // + 1) / 2 = 4.
  const int y = (clientHeight - textHeight + 1) / 2;
  return y < 0 ? 0 : y;
}

}  // namespace qelt
