#pragma once
// The engine's side of explanations: the calculations report what they read
// and write here. Nothing is kept unless an explanation is being recorded;
// then a write takes the reads made since the previous write as its inputs.
// Off, each hook is one test of a pointer.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/FieldStore.h"

namespace qelt::explain {

struct Recorder;
extern thread_local Recorder* gRecorder;

void RecordRead(int tag, long double value, int sign);
void RecordConstant(const char* words, long double value, int sign);
void RecordNamed(std::string_view words, long double value, int sign);
void RecordWrite(int tag, long double value);
void RecordWords(const char* words, bool rounded);
void RecordCell(int list, int row, std::string_view text, int sign);

void RecordInputsOf(int tag);
void RecordDrop();
// The words a table's column total is written with.
inline constexpr const char* kTableColumnWords = "the amounts of its table added up";
void RecordTextWrite(int tag);
void RecordColumn(int list, size_t column, int sign, const char* what);

inline bool Recording() { return gRecorder != nullptr; }

// A field read by a rule; `sign` +1 or -1 makes it a part of a sum.
inline void Read(int tag, long double value, int sign = 0) {
  if (gRecorder) [[unlikely]]
    RecordRead(tag, value, sign);
}
// A part that is no field (a row of a table, a rate).
inline void Constant(const char* words, long double value, int sign = 0) {
  if (gRecorder) [[unlikely]]
    RecordConstant(words, value, sign);
}
// A part that is no field, named by words made as it is worked out (an
// asset's gain named by the asset).
inline void Named(std::string_view words, long double value, int sign = 1) {
  if (gRecorder) [[unlikely]]
    RecordNamed(words, value, sign);
}
inline void Wrote(int tag, long double value) {
  if (gRecorder) [[unlikely]]
    RecordWrite(tag, value);
}
// A text the rule wrote (a code), explained by what was read for it.
inline void WroteText(int tag) {
  if (gRecorder) [[unlikely]]
    RecordTextWrite(tag);
}
// The words of the next write, when its field's own do not fit the rule.
inline void Words(const char* words, bool rounded = false) {
  if (gRecorder) [[unlikely]]
    RecordWords(words, rounded);
}

// What was read went into something other than a figure (a code, a check
// mark): the next figure's rule starts afresh.
inline void Drop() {
  if (gRecorder) [[unlikely]]
    RecordDrop();
}
// The next write read what the write of `tag` read (one rule, two figures).
inline void InputsOf(int tag) {
  if (gRecorder) [[unlikely]]
    RecordInputsOf(tag);
}
// One cell of a table (`row` counts from 1) as a part of a sum.
inline void Cell(int list, int row, std::string_view text, int sign = 1) {
  if (gRecorder) [[unlikely]]
    RecordCell(list, row, text, sign);
}

// Every row's cell in one column of a table as an input; `what` names the
// column where a rule reads more than one.
inline void Column(int list, size_t column, int sign = 1, const char* what = nullptr) {
  if (gRecorder) [[unlikely]]
    RecordColumn(list, column, sign, what);
}

// The store's reader and writer, reporting as they go.
inline long double Get(int tag, bool net = false) {
  const long double x = GetFieldVal(tag, net);
  Read(tag, x);
  return x;
}
// A whole number read by a rule (a count of children or days).
inline std::int64_t Count(int tag) {
  const std::int64_t n = GetFieldInt(tag);
  Read(tag, static_cast<long double>(n));
  return n;
}
// A field's net value as a part of a sum (`sign` -1: to be subtracted).
inline long double Part(int tag, int sign = 1) {
  const long double x = GetFieldVal(tag, true);
  Read(tag, x, sign);
  return x;
}
inline void Set(int tag, long double value) {
  SetFieldVal(tag, value);
  Wrote(tag, value);
}
// A flag the store's own tests wrote, with the rule's words.
inline void Flag(int tag, const char* words) {
  if (gRecorder) [[unlikely]] {
    RecordWords(words, false);
    RecordWrite(tag, GetFieldVal(tag));
  }
}

}  // namespace qelt::explain
