#pragma once
// The registration of each family of screens; RegisterInterviewScreens
// calls them all.

namespace qelt {

void RegisterIncomeItem05Screens();
void RegisterStartScreens();

}  // namespace qelt
