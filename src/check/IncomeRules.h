#pragma once
// What the income rules share with the schedule and business rules.

namespace qelt {

// The list of personal services and business payment summaries (field 600,
// six texts a row: nature, payer's ABN, tax withheld, gross, payment type,
// payer's name) rebuilt from the three grids where they are entered: item 8,
// item 13 and item 14. The lodgment file reads the same list.
void RebuildPsiSummaryList();

}  // namespace qelt
