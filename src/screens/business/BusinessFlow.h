#pragma once
// The sub-flows that several items share: depreciation, the low-value pool
// and the project pools. Each is entered from a button or an answer on an
// item's screen, edits rows of one worksheet kind and comes back to the
// screen it was entered from (the interview's sub-flow state).

namespace qelt {

// Worksheet kinds of depreciating assets.
inline constexpr int kWorkDepreciationKind = 10;
inline constexpr int kPrimaryDepreciationKind = 11;
inline constexpr int kNonPrimaryDepreciationKind = 12;
inline constexpr int kFirstRentalDepreciationKind = 180;
inline constexpr int kLastRentalDepreciationKind = 199;
inline constexpr int kLowValuePoolKind = 5;

// Screens the sub-flows come back to or lead to.
inline constexpr int kRentalPropertyScreen = 1703;
inline constexpr int kRentalDepreciationScreen = 1704;
inline constexpr int kBusinessExpensesScreen = 2608;
inline constexpr int kPrimaryDepreciationSummary = 2609;
inline constexpr int kNonPrimaryDepreciationSummary = 2613;
inline constexpr int kPrimaryStsSummary = 2617;
inline constexpr int kNonPrimaryStsSummary = 2621;
inline constexpr int kLowValuePoolScreen = 2625;
inline constexpr int kWorkDeductionsScreen = 4004;
inline constexpr int kWorkDepreciationScreen = 4005;
inline constexpr int kLowValuePoolDeductionScreen = 4202;

// The business depreciation buttons ("PP", "NPP"): the summary of that side,
// or its simplified tax system summary under an election, coming back to
// the screen shown now.
void OpenBusinessDepreciation(bool primary);
// A rental property's assets: worksheet kind 180 to 199, back to the
// property's screen when done.
void OpenRentalDepreciation(int kind);
// The work-related assets of D5, back to its screen when done.
void OpenWorkDepreciation();
// The low-value pool from the screen shown now, which it comes back to; from
// D7 (4201) the pool's own screens in that section.
void OpenLowValuePool();
// The project pool screens start again at the first project.
void StartProjects();
// Where a finished sub-flow goes: its return point, or with none the next section.
void ReturnFromSubflow(int returnPoint);

}  // namespace qelt
