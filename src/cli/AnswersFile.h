#pragma once
// Answers files: a return's answers as JSON, for preparing returns from other
// programs and for test scenarios.
//
//   {"types": {"TAG": CODE, ...},
//    "fields": {"TAG": VALUE, ...},
//    "worksheets": {"KIND": [{"types": {...}, "TAG": VALUE, ...}, ...], ...},
//    "position": {"section": S, "screen": N, "history": [...]}}
//
// Every part is optional. Types are applied before the values of the fields;
// the worksheets, which pass through the scratch fields, come before both. A
// string is set as text, a number as an amount, true/false check or uncheck,
// an array of strings is a text list. Each worksheet object fills the scratch tags and is stored as the
// next worksheet of its kind; its optional "types" gives the scratch fields a
// type first (whole numbers and cents). Numbers are read from their decimal
// text at full extended precision. Texts are UTF-8 in the file, Latin-1 in
// the return.
//
// Engine code (no window); `qelt-cli import`, `export` and `estimate` use it.

#include <string>
#include <string_view>

namespace qelt {

// Applies the answers file at `path` to the current store and the interview
// position. Nothing is applied unless the whole file is acceptable; false with
// a message naming the file and the problem otherwise.
bool LoadAnswers(const std::string& path, std::string& error);
// The same for answers already in memory; `name` is used in messages.
bool LoadAnswersText(std::string_view json, const std::string& name, std::string& error);

// The current store and position as an answers file: types for every field
// that has one, the value of every field that holds one, the worksheets and
// the position. Numbers in the shortest text that reads back to the same value.
bool AnswersJson(std::string& json, std::string& error);
// Writes AnswersJson to `path` (safely, owner-only).
bool SaveAnswers(const std::string& path, std::string& error);

}  // namespace qelt
