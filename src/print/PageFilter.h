#pragma once
// The pages the preview prints when the user types them: numbers and
// ranges such as "3-1,5" (a range may run either way).

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qelt {

// The pages of the filter that the report has (1 … pageCount); nothing when
// the text is not a filter (a range without its end, no number at all).
std::optional<std::set<int>> ParsePageFilter(std::string_view text, int pageCount);

// The message for a text that is not a filter.
std::string BadFilterMessage(std::string_view text);

}  // namespace qelt
