#pragma once
// Type-ahead of a drop-down list: the keys typed into the list build a
// search text, and the first item that begins with it is selected. No
// window here; the screen view feeds it the keys.

#include <string>
#include <vector>

namespace qelt {

class DropDownSearch {
 public:
  // A printable key: the index to select, or -1 when nothing matches (the
  // list then shows nothing and the search starts afresh).
  int Type(char key, const std::vector<std::string>& items);
  // Backspace, entering the list: forget what was typed.
  void Clear() { text_.clear(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace qelt
