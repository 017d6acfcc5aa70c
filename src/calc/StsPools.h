#pragma once
// The simplified tax system's depreciation: assets costing less than $1000
// written off at once, and the general and long life pools, each shared
// between primary and non-primary production by its own percentages. The
// pools are the one worksheet of their kind.

namespace qelt {

namespace sts {
inline constexpr int kKind = 17;
// The tables: asset, date acquired, cost, taxable use %, then for the pools
// the opening pool balance and termination values.
inline constexpr int kWriteOffTable = 714;
inline constexpr int kGeneralTable = 715;
inline constexpr int kLongLifeTable = 716;
// Each pool: its primary and non-primary production percentages, its
// primary and non-primary shares and its total.
struct Pool {
  int table, primaryPercent, nonPrimaryPercent, primaryShare, nonPrimaryShare, total;
  long double openingRate, additionRate;  // of the opening balance, of assets added in the year
};
// The long life pool's total is 727, which the capital allowances schedule
// lodges; the general pool keeps its total in a field of its own.
inline constexpr Pool kWriteOff{714, 729, 730, 711, 717, 735, 0.0L, 1.0L};
inline constexpr Pool kGeneral{715, 731, 732, 712, 718, 726, 0.30L, 0.15L};
inline constexpr Pool kLongLife{716, 733, 734, 713, 719, 727, 0.05L, 0.025L};
}  // namespace sts

// One pool of the worksheet in the scratch tags: its deduction for the
// year, and its shares written into the pool's fields.
long double WorkOutStsPool(const sts::Pool& pool);

// The STS worksheet worked out and the summaries' write-off and pool
// deductions (1379 to 1384) filled, when there is an election and a
// worksheet.
void StsPoolTotals();

}  // namespace qelt
