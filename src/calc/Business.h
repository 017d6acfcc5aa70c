#pragma once
// What the business items work out from their answers, in the return's
// recalculation: the payment summaries of the business spread by type, the
// depreciating assets and the low-value pool (Depreciation.h,
// LowValuePool.h) and the simplified tax system's depreciation.

namespace qelt {

// The business payment summaries (list 592: payer's ABN, payer, type V, S or
// N, primary and non-primary production gross payments, tax withheld)
// spread into the item's boxes by type. Nothing is touched without the list.
void BusinessPaymentSummaries();

// The simplified tax system's depreciation of each pool, both sides
// together: 1342 immediate write-off, 1343 general pool, 1344 long life pool.
void StsDepreciationTotals();

// Everything above, the depreciation and low-value pool worksheets, and the
// capital allowances schedule when business assets are on worksheets.
void BusinessTotals();

}  // namespace qelt
