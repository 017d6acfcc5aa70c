#pragma once
// The registration of each family of screens; RegisterInterviewScreens
// calls them all.

namespace qelt {

void RegisterStartScreens();
void RegisterSectionScreens();
void RegisterIncomeItem01Screens();
void RegisterIncomeItem02Screens();
void RegisterIncomeItem04Screens();
void RegisterIncomeItem05Screens();
void RegisterIncomeItem06Screens();
void RegisterIncomeItem07Screens();
void RegisterIncomeItem08Screens();
void RegisterIncomeItem09Screens();
void RegisterIncomeItem10Screens();
void RegisterIncomeItem11Screens();
void RegisterIncomeVeteranScreens();
void RegisterDeductionsOccupationSummaryScreens();

}  // namespace qelt
