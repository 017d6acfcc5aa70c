#pragma once
// Figures of the supplement's income items that are not plain column
// totals: the net farm management deposits, the exempt foreign employment
// income, the note on a net foreign capital gain, the descriptions of other
// income and the deferred non-commercial losses. Each is worked out from
// the answers alone, so the interview and qelt-cli give the same figures.

#include <string>

namespace qelt {

// Run by the recalculation after the column totals of the tables.
void SupplementItemFigures();

// The business activities of deferred non-commercial losses are the
// worksheets of this kind.
inline constexpr int kLossActivityKind = 6;

// The type of loss of the activity in the worksheet scratch: "0" a
// partnership's passive investment, "1" to "4" the business test passed,
// "5" the Commissioner's discretion, "6" primary production, "7" a
// professional arts business, "8" none of them (the loss is deferred);
// empty before any is answered.
std::string LossActivityCode();

// The note the additional information carries for a foreign capital gain
// on which foreign tax was paid.
inline constexpr const char* kForeignCapitalGainNote =
    "Amount of net foreign capital gain on which foreign tax has been paid. The allowable FTC attaching to "
    "the net capital gain is included in the amount shown at item 19 label O";

}  // namespace qelt
