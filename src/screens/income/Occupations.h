#pragma once
// The occupations the salary screens offer, in alphabetical order, each with
// its four-digit occupation code, and the work-related help that goes with
// some codes (the help box sections of the occupation screens).

#include <span>

namespace qelt {

struct Occupation {
  const char* description;
  int code;
};

// Every occupation of the list, alphabetical; a position in it is what
// field 587 keeps.
std::span<const Occupation> OccupationList();

// The help box section with work-related advice for an occupation code, or 0
// when the code has none of its own.
int OccupationHelpSection(long long code);

// The section both occupation screens show when the code has no advice of
// its own: general advice for every employee.
inline constexpr int kGeneralOccupationHelp = 17;

}  // namespace qelt
