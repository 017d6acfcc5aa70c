#pragma once
// What a screen needs to know about a tax edit before the edit itself exists:
// the kinds of value it holds. The tax edit is built on this.

#include <cstdint>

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

// Kinds whose value goes to the store as a number; every other kind is stored as its text.
constexpr bool StoresNumber(TNumericType t) {
  return t == TNumericType::ntCurrency || t == TNumericType::ntCurrencyCnt || t == TNumericType::ntNumeric;
}

}  // namespace qelt
