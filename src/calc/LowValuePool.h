#pragma once
// The low-value pool: low-cost assets bought in the year and low-value
// assets moved into the pool decline together at fixed rates. The pool is
// the one worksheet of its kind; its deduction goes to the business (shared
// between primary and non-primary production) or to D7.

namespace qelt {

namespace pool {
inline constexpr int kKind = 5;
inline constexpr int kName = 710;
inline constexpr int kAssets = 711;  // description, L or V, cost or value, taxable use %, termination value
inline constexpr int kOpeningBalance = 712;
inline constexpr int kShownOpening = 720;
inline constexpr int kReducedCost = 721;          // low-cost assets, taxable use part
inline constexpr int kReducedOpeningValue = 722;  // low-value assets, taxable use part
inline constexpr int kDecline = 723;
inline constexpr int kClosingBalance = 724;
inline constexpr int kBusinessPool = 725;  // tick
inline constexpr int kApportioned = 726;   // tick: shared between primary and non-primary production
inline constexpr int kAssessable = 727;    // termination values beyond the pool
inline constexpr int kPrimaryPercent = 728;
inline constexpr int kNonPrimaryPercent = 729;
inline constexpr const char* kWorksheetName = "Low-value Pool Worksheet";
}  // namespace pool

// The pool in the scratch tags worked out: 720 to 724 and 727.
void WorkOutLowValuePool();
// The pool worksheet worked out and its deduction and assessable amount
// shared out: 1376 the pool's deduction, 1377/1378 and 1388/1389 the
// business's primary and non-primary shares, or 1334 (D7). Nothing is
// touched while there is no pool worksheet.
void LowValuePoolTotals();

}  // namespace qelt
