#pragma once
// Calculations the income screens make as they are shown or left.

namespace qelt {

// The beneficiary tax offset for the year's allowances (item 5), whole dollars.
long double BeneficiaryTaxOffset(long double allowances);

}  // namespace qelt
