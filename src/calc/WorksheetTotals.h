#pragma once
// The totals each kind of worksheet gives the return, worked out from every
// worksheet of the kind (the scratch tags are wiped after).

namespace qelt {

void WorksheetTotals(int kind);

}  // namespace qelt
