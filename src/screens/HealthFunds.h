#pragma once
// What the two tables of health funds share (the policies of the private
// health insurance offset and the hospital cover of the Medicare levy
// surcharge): the fund codes, the periods and the names of "OTH" funds.

#include <optional>
#include <string>
#include <vector>

#include "controls/GridCore.h"

namespace qelt {

inline constexpr const char* kOtherFundNameMessage =
    "Please enter the Name of the private health fund insurance fund\r"
    "in the Other Fund Details column in the table.";

// The known fund codes, for a column's pick list.
std::vector<std::string> HealthFundCodeList();

// The first data row whose period ends before it starts, or nothing.
std::optional<int> PeriodEndingBeforeItsStart(const GridCore& grid, int startColumn, int endColumn);

// Whether a data row has the code "OTH".
bool HasOtherFund(const GridCore& grid, int codeColumn);

// The first data row with the code "OTH" and no fund name, or nothing.
std::optional<int> OtherFundWithoutName(const GridCore& grid, int codeColumn, int nameColumn);

}  // namespace qelt
