#pragma once
// The figures of item 12 (partnerships and trusts) and item 21 (bonuses
// from life insurance companies and friendly societies) that are more than
// one column's total: sums over two columns, the credits of trusts in a
// special situation, and the bonus code with its additional information.
// The plain column totals of the same tables are in TableTotals.

namespace qelt {

// Run by the derived totals after the tables' column totals. A figure is
// worked out only from a table that is there: an item given without its
// table keeps its figures.
void DistributionAndBonusTotals();

// The texts of the trust situations (list 410, column 1) a row may carry.
inline constexpr const char* kNonResidentTrust = "Non-resident trust";
inline constexpr const char* kLegalDisability = "Legal disability";
inline constexpr const char* kNonResidentBeneficiary = "Non-resident beneficiary";

// The description of each row of the bonus information (list 540).
inline constexpr const char* kBonusDescription = "Bonus received from life assurance policy";

}  // namespace qelt
