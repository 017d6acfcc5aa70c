#pragma once
// The labels the printed return gives its field boxes, made at build time
// from forms/return-fields.tsv (cmake/FieldLabels.cmake).

#include <span>

namespace qelt {

struct PrintedLabel {
  int tag;
  const char* item;   // the return's item ("D3", "L1"), or "-"
  const char* label;  // the words beside the box
};

// One entry per field box of the return, in the order the form prints them.
std::span<const PrintedLabel> PrintedLabels();

}  // namespace qelt
