/*
 * Each key lengthens a search text that is matched, ignoring ASCII case, against the start of each
 * item in list order; the first match wins, and the text lasts across calls until a miss or Clear.
 */
#include "interview/DropDownSearch.h"

#include "store/Text.h"

namespace qelt {

namespace {

bool BeginsWith(const std::string& item, const std::string& text) {
  if (item.size() < text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (UpperAscii(item[i]) != UpperAscii(text[i])) return false;
  return true;
}

int FirstBeginningWith(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i)
    if (BeginsWith(items[i], text)) return static_cast<int>(i);
  return -1;
}

}  // namespace

int DropDownSearch::Type(char key, const std::vector<std::string>& items) {
  text_ += key;
  int found = FirstBeginningWith(items, text_);
  if (found < 0 && text_.size() > 1) {
    // A new word: the key alone starts the search again.
    text_.assign(1, key);
    found = FirstBeginningWith(items, text_);
  }
  // Even the lone key matches nothing, so the next key starts from an empty text.
  if (found < 0) text_.clear();
  return found;
}

}  // namespace qelt
