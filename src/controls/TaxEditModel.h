#pragma once
// What a screen needs to know about a tax edit before the edit itself exists:
// the kinds of value it holds. The tax edit is built on this.

#include <cstdint>
#include <optional>
#include <string>

namespace qelt {

enum class TNumericType : std::uint8_t {
  ntNone,
  ntCurrency,
  ntCurrencyCnt,
  ntPercentage,
  ntDate,
  ntSpecial,
  ntNumeric,
  ntPhone,
  ntCPI,
  ntTFN,
  ntABN,
  ntACN,
  ntSFN,
  ntDIN,
  ntEGN,
  ntPCode,
  ntDec2,
};

// The lodgment class of an edit's value; setting one presets the edit.
enum class TOrnDataType : std::uint8_t {
  atAddressText,
  atDate,
  atDate8,
  atDollar,
  atDollarCents,
  atDollarNegative,
  atInteger,
  atNameText,
  atNone,
  atQuestion,
  atRestrictedNameText,
  atText,
};

enum class EditAlignment : std::uint8_t { Left, Right, Center };

// What a screen declares for a tax edit beyond its kind and length. Unset
// entries keep what the kind's presets give.
struct TaxEditProps {
  std::optional<EditAlignment> alignment;
  std::optional<int> decimals;
  std::optional<std::string> validChars;
  std::optional<TOrnDataType> ornDataType;
  bool validate = false;
  long double minVal = 0.0L;
  long double maxVal = 0.0L;
  bool useRounding = true;
  bool mandatory = false;
  bool capitaliseWords = false;
  bool changeFocusColor = true;
};

// Kinds whose value goes to the store as a number; every other kind is stored as its text.
constexpr bool StoresNumber(TNumericType t) {
  return t == TNumericType::ntCurrency || t == TNumericType::ntCurrencyCnt || t == TNumericType::ntNumeric;
}

}  // namespace qelt
