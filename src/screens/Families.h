#pragma once
// The registration of each family of screens; RegisterInterviewScreens
// calls them all.

namespace qelt {

void RegisterDeductionsOccupationSummaryScreens();
void RegisterIncomeItem01Screens();
void RegisterIncomeItem02Screens();
void RegisterIncomeItem04Screens();
void RegisterIncomeItem05Screens();
void RegisterIncomeItem08Screens();
void RegisterIncomeItem09Screens();

}  // namespace qelt
