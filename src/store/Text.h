#pragma once
// Small text helpers for the return's 8-bit texts.

#include <string>
#include <string_view>

namespace qelt {

// Drops leading and trailing blanks and control characters (every byte up to
// and including the blank), as an answer is compared and tested for emptiness.
constexpr std::string_view TrimText(std::string_view text) {
  const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && blankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

// A control character no screen puts in a text: C0 (a tab aside), DEL and
// the C1 controls. Nobody types them, and they would split a list's lines.
constexpr bool ControlCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && u != '\t') || (u >= 0x7F && u <= 0x9F);
}

// Given names joined by one blank, or the first alone when the second is
// empty: how the return holds a person's given names together.
inline std::string JoinNames(std::string_view first, std::string_view others) {
  std::string joined(first);
  if (!others.empty()) joined.append(" ").append(others);
  return joined;
}

// ASCII letters only, whatever the process's locale: other bytes (accented
// Latin-1 letters included) are kept, so a name compares the same everywhere.
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

}  // namespace qelt
