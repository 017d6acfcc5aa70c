#include "print/PageFilter.h"

#include <algorithm>

namespace qelt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number at `pos`; false when there is none or it is too long to be a page.
bool ReadNumber(std::string_view text, size_t& pos, long& out) {
  const size_t start = pos;
  out = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    if (pos - start >= 9) return false;
    out = out * 10 + (text[pos] - '0');
    ++pos;
  }
  return pos > start;
}

void SkipBlanks(std::string_view text, size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

}  // namespace

std::optional<std::set<int>> ParsePageFilter(std::string_view text, int pageCount) {
  std::set<int> pages;
  bool anyNumber = false;
  size_t pos = 0;
  auto add = [&](long from, long to) {
    if (from > to) std::swap(from, to);
    from = std::max(from, 1L);
    to = std::min(to, static_cast<long>(pageCount));
    for (long p = from; p <= to; ++p) pages.insert(static_cast<int>(p));
  };
  while (true) {
    while (pos < text.size() && !IsDigit(text[pos])) {
      // A dash before any number is a range without its start.
      if (text[pos] == '-') return std::nullopt;
      ++pos;
    }
    if (pos >= text.size()) break;
    long first = 0;
    if (!ReadNumber(text, pos, first)) return std::nullopt;
    anyNumber = true;
    size_t after = pos;
    SkipBlanks(text, after);
    if (after < text.size() && text[after] == '-') {
      pos = after + 1;
      SkipBlanks(text, pos);
      long last = 0;
      if (!ReadNumber(text, pos, last)) return std::nullopt;
      add(first, last);
    } else {
      add(first, first);
    }
  }
  if (!anyNumber) return std::nullopt;
  return pages;
}

std::string BadFilterMessage(std::string_view text) { return "Bad filter \"" + std::string(text) + "\" !"; }

}  // namespace qelt
