#pragma once
// The registration of each family of screens; RegisterInterviewScreens
// calls them all.

namespace qelt {

void RegisterStartScreens();
void RegisterSectionScreens();
void RegisterIncomeItem05Screens();

}  // namespace qelt
