#pragma once
// The tax edit without its window: what may be typed, how the text is read as
// a number and shown again, and whether the edit may be left. The Qt edit
// (TTaxEdit) only forwards keys and focus changes to this.

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "controls/TaxEditModel.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"  // kZeroMarker

namespace qelt {

// A set of 8-bit characters built from a character list such as "-,0..9".
using CharSet = std::bitset<256>;

// The list split at commas into one-character items and "a..z" ranges. False
// (and an empty set) when an item has another length.
bool BuildCharSet(std::string_view list, CharSet& set);
inline bool InSet(const CharSet& set, char c) { return set.test(static_cast<unsigned char>(c)); }

// The program reads and writes numbers and dates the same way everywhere
// (the decimal separator and KeepNumberChars are in store/Amounts.h).
constexpr char kDateSeparator = '/';

// A typed date: "d/m/yyyy", "d/m/yy", or six or eight digits. A two-digit
// year up to 10 is this century, any other the last: the return's own dates
// fall in 2000-2010 and birth dates before that.
std::optional<Date> ParseTypedDate(std::string_view text);
// Six or eight digits with the separators put in ("010701" -> "01/07/01");
// other text unchanged.
std::string SeparateDateDigits(std::string_view text);

// Fixed notation with `decimals` places, "." as separator, never "-0".
std::string FormatFixed(long double value, int decimals);
// A number as "%g" shows it (up to 15 significant digits).
std::string FormatGeneral(long double value);

// Reads an amount text the way the edit does: empty or "-" is 0, any other
// text that reads as zero is the zero marker. Nothing when the text cannot be
// read (two decimal separators).
std::optional<long double> ParseEditNumber(std::string_view text);

// Where an edit that is not focused draws its text inside its client area:
// 3 pixels in from the side it is aligned to, or centred; never left of 0;
// vertically centred.
int UnfocusedTextX(EditAlignment alignment, int clientWidth, int textWidth);
int UnfocusedTextY(int clientHeight, int textHeight);

// What a message box of the edit says; `beep` when it is preceded by a beep.
struct EditProblem {
  std::string message;
  bool beep = false;
};

// What a typed character does.
struct KeyOutcome {
  bool accepted = false;  // false: refused with a beep
  std::string text;       // the text after the key
  int caret = 0;          // caret position after the key
  bool silent = false;    // refused without a beep
  // Shown at once beside the box (not a message box): why what was typed is not all kept.
  std::string note;
};

// What a whole-number box says when the part after the point is typed.
inline constexpr const char* kCentsLeftOutNote = "Whole dollars: the cents are left out";
inline constexpr const char* kFractionLeftOutNote =
    "Whole numbers only: the part after the point is left out";
// What a box that takes no losses says when a minus is typed.
inline constexpr const char* kNoMinusNote = "No minus here: this amount cannot be negative";
// What a box with decimals says when one more decimal is typed.
std::string TooManyDecimalsNote(int decimals);

// Reading typed amounts as people type them: "1,000" and "$1000" are the
// number typed, blanks are ignored, and in a whole-number box the point
// ends the number (what follows is left out, with a note). `state` carries
// whether the keys now typed follow such a point.
struct AmountTyping {
  bool wholeNumber = false;  // no decimals may be typed
  bool dollars = false;      // the note speaks of cents
  int decimals = 0;          // the most decimals kept
  bool negative = true;      // a minus may be typed
};
struct TypingState {
  bool afterPoint = false;  // keys typed after a point of a whole-number box are left out
};
// Nothing when the key is for the box's own rules; otherwise what it does
// to `text` (a refusal, silent or with a note).
std::optional<KeyOutcome> ReadAmountKey(const AmountTyping& kind, TypingState& state, std::string_view text,
                                        int selStart, int selLength, char key);
// Pasted text typed key by key through `key` at the selection: accepted when
// the text changed, not silent when a key was refused with a beep (a digit
// that does not fit is never dropped quietly).
KeyOutcome PasteKeys(std::string_view text, int selStart, int selLength, std::string_view pasted,
                     const std::function<KeyOutcome(std::string_view, int, int, char)>& key);

class TaxEditCore {
 public:
  TaxEditCore();

  // Properties whose setters apply presets. A screen applies them in the
  // order Alignment, Decimals, MaxLength, NumericType, ValidChars,
  // OrnDataType; each later one overrides what the earlier ones set.
  TNumericType NumericType() const { return numericType_; }
  void SetNumericType(TNumericType type);
  // Applies the presets even when the kind is unchanged.
  void ForceNumericType(TNumericType type);
  TOrnDataType OrnDataType() const { return ornDataType_; }
  void SetOrnDataType(TOrnDataType type);

  EditAlignment Alignment() const { return alignment_; }
  void SetAlignment(EditAlignment a) { alignment_ = a; }
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }
  const std::string& ValidChars() const { return validChars_; }
  // False when the list is bad: the set is then empty (the caller shows BadValidCharsMessage).
  bool SetValidChars(std::string_view list);
  static std::string BadValidCharsMessage(std::string_view list);
  const CharSet& ValidSet() const { return validSet_; }

  // Flags set from the screen definition.
  long double MinVal = 0.0L;
  long double MaxVal = 0.0L;
  bool UseRounding = true;
  bool Mandatory = false;
  bool CapitaliseWords = false;
  bool Validate() const { return validate_; }
  void SetValidate(bool on);
  // Entering the edit selects its text, so that typing replaces it as in a
  // spreadsheet; F2 or a double click then edits in place.
  bool AutoSelect = true;
  // Accepted from a screen; it enables no check.
  bool ValidateDate = false;

  // Dates as days since 30 December 1899. Kept for the screens that set them;
  // no check and no display uses them. Setting a bound to a new value pulls
  // the date inside it.
  double DateValue() const { return dateValue_; }
  void SetDateValue(double value) { dateValue_ = value; }
  double MinDate() const { return minDate_; }
  void SetMinDate(double value);
  double MaxDate() const { return maxDate_; }
  void SetMaxDate(double value);

  // Applies a screen definition in the order above.
  void Configure(const TaxEditProps& props, TNumericType type, int maxLength);

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Sets the text of a text field; amount kinds also read it and show it formatted.
  void AssignText(std::string text);
  // Reads the text as a number (amount kinds); other kinds give the stored number.
  long double NumValue() const;
  void SetNumValue(long double value);
  const std::optional<Date>& EnteredDate() const { return enteredDate_; }

  // Typing one character (control characters are not passed here) into
  // `text` with the selection [selStart, selStart + selLength).
  KeyOutcome Key(std::string_view text, int selStart, int selLength, char key) const;
  // Pasted text is read as if it were typed at the selection, key by key.
  KeyOutcome Paste(std::string_view text, int selStart, int selLength, std::string_view pasted) const;
  // The caret moved or the box was entered: what is typed next starts afresh.
  void ResetTyping() const { typing_ = {}; }

  // Focus arrives: amount and identifier kinds lose everything but "-", digits
  // and the separator.
  void StripForEditing();
  // Focus goes: nothing when the edit may be left (its text is then
  // formatted), otherwise the problem to show; the text is kept.
  std::optional<EditProblem> Leave();
  // The checks of the numeric kinds on leaving.
  std::optional<EditProblem> IsValid() const;
  void FormatDisplay();

  // Kinds read as numbers when the text is parsed.
  static bool ParsesNumber(TNumericType type);

 private:
  void ApplyNumericPresets();
  AmountTyping AmountKind() const;

  TNumericType numericType_ = TNumericType::ntNone;
  TOrnDataType ornDataType_ = TOrnDataType::atAddressText;
  EditAlignment alignment_ = EditAlignment::Left;
  int decimals_ = 0;
  int maxLength_ = 0;
  std::string validChars_;
  CharSet validSet_;
  bool validate_ = false;
  std::string text_;
  long double number_ = 0.0L;
  std::optional<Date> enteredDate_;
  // Where the typing is, not what the edit holds: a const edit can be typed into.
  mutable TypingState typing_;
  double dateValue_ = 0.0;
  double minDate_ = 0.0;
  double maxDate_ = 0.0;
};

}  // namespace qelt
