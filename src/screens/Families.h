#pragma once
// The registration of each family of screens; RegisterInterviewScreens
// calls them all.

namespace qelt {

void RegisterStartScreens();
void RegisterSectionScreens();
void RegisterIncomeItem05Screens();
void RegisterIncomeItem06Screens();
void RegisterIncomeItem07Screens();
void RegisterIncomeItem10Screens();
void RegisterIncomeItem11Screens();
void RegisterIncomeVeteranScreens();

}  // namespace qelt
