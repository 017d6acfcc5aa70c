#pragma once
// The baby bonus for the 2001-02 claim year: a refundable amount paid out of
// the tax the claimant paid in the chosen base year, worked out from one
// baby bonus worksheet record read through the worksheet scratch tags.

#include <optional>

#include "store/Dates.h"
#include "store/Worksheets.h"

namespace qelt {

// The bonus for the record loaded in the scratch tags, in whole dollars; 0
// when the kind has no record, the base year is not "2001" or there are no
// eligible days. Writes the record's outputs (718, 720, 723 and the lodgment
// texts) into the scratch.
long double CalculateBabyBonus();
// The date of birth plus 60 months.
Date FifthBirthday(const Date& birth);
// The child died (tag 716) before turning five.
bool IsBereavement();
// Days of the claim period within the income year, never negative; 0 when
// the start date is blank or not a date. Sets or clears the varied period 718.
int EligibleDays();
// The bonus for `days` eligible days with claim year income `claimIncome`,
// base year gross tax `baseTax` and base year taxable income `baseIncome`.
long double BonusForYear(long double days, long double claimIncome, long double baseTax,
                         long double baseIncome);

// The bonus the spouse would have for the record's eligible days if the
// taxpayer transferred eligibility, worked out from the spouse's 2001
// taxable income and gross tax and 2002 taxable income (741, 742 and 743 of
// the record), rounded to whole dollars; none while one of them is missing.
std::optional<long double> SpouseTransferBonus();
// The spouse's 2002 taxable income the return already holds (spouse
// details, 270) offered at 743 of the record while that is empty; true when
// it was filled. The record keeps its own copy, which the taxpayer may change.
bool OfferSpouseClaimYearIncome();

// Loads record 1 of the baby bonus worksheets, works out its bonus and stores
// the record back; the scratch tags and the open worksheet are kept. 0 when
// the kind has no record.
long double BabyBonusOfFirstRecord();

}  // namespace qelt
