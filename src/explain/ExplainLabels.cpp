// The words and screens of fields, for explanations: kept apart from the
// recorder because the printed form's records are read here.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "explain/Explain.h"
#include "explain/PrintedLabels.h"
#include "interview/ScreenCatalogue.h"
#include "print/FieldTypes.h"
#include "print/ScriptFormat.h"
#include "print/Scripts.h"
#include "store/FieldStore.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// Pairs a field's tag with its caption. Each table of these is searched by Find in order, so when
// a tag is listed twice the first entry is the one used.
struct Label {
  // The field's tag, matched exactly against the tag being labelled.
  int tag;
  // Find returns this pointer without copying it, and FieldLabel turns it into a std::string, so
  // every entry must point at text that lasts for the whole program, as the string literals in
  // these tables do.
  const char* text;
};

// The estimate's own captions, and the words for the grand totals.
constexpr Label kLabels[] = {
    {695, "Taxable Income"},
    {661, "Tax on Taxable Income"},
    {662, "Medicare Levy"},
    {666, "Medicare Levy Surcharge"},
    {663, "SFSS Debt Repayment"},
    {1402, "HECS Debt Repayment"},
    {664, "Sub-Total: Gross Tax Payable"},
    {665, "Tax withheld from salary, wages and similar payments"},
    {668, "Tax withheld under voluntary agreements"},
    {672, "Tax withheld because no ABN was quoted"},
    {677, "Tax withheld from labour hire or other specified payments"},
    {667, "Tax withheld because no tax file number was quoted"},
    {685, "Imputation Credits"},
    {669, "Share of credit for tax paid by trustee - non-resident beneficiary"},
    {670, "Tax Offsets used"},
    {673, "Early payment interest credit"},
    {671, "Sub-Total: Total tax offsets & credits subtracted"},
    {675, "Estimated tax payable or refund due"},
    {91, "Estimated result (tax payable, or a refund when negative)"},
    {692, "Total available tax offsets"},
    {676, "Spouse, child-housekeeper or housekeeper"},
    {684, "Senior Australians"},
    {681, "Superannuation contributions"},
    {674, "30% private health insurance"},
    {689, "Zone or overseas forces"},
    {680, "Medical expenses"},
    {678, "Parent, parent-in-law or invalid relative"},
    {694, "Landcare and water facility"},
    {682, "Interest on government loans"},
    {690, "Heritage conservation"},
    {683, "Beneficiary or pensioner"},
    {686, "Short-term life assurance bonuses"},
    {688, "Lump sum A and eligible termination payments"},
    {691, "Foreign tax credits"},
    {679, "Low income"},
    {1401, "Share of credit for tax paid by trustee - legal disability"},
    {693, "Baby bonus claim"},
    {72, "Total tax withheld"},
    {79, "Total supplementary income or loss"},
    {80, "Total income or loss"},
    {94, "Total supplementary deductions"},
    {95, "Total deductions"},
    {111, "Total supplementary tax offsets"},
    {112, "Total tax offsets"},
    {127, "Income after deductions"},
    {96, "Taxable income or loss"},
    {1352, "Total credits"},
    // Boxes the printed return gives one label for two.
    {41, "Item 1 Salary or wages: tax withheld by the first payer"},
    {42, "Item 1 Salary or wages: gross payments of the first payer"},
    {44, "Item 1 Salary or wages: tax withheld by the second payer"},
    {45, "Item 1 Salary or wages: gross payments of the second payer"},
    {47, "Item 1 Salary or wages: tax withheld by the third payer"},
    {48, "Item 1 Salary or wages: gross payments of the third payer"},
    {50, "Item 1 Salary or wages: tax withheld by the fourth payer"},
    {51, "Item 1 Salary or wages: gross payments of the fourth payer"},
    {53, "Item 1 Salary or wages: tax withheld by the fifth and later payers"},
    {54, "Item 1 Salary or wages: gross payments of the fifth and later payers"},
    {383, "Item 15 Deferred non-commercial losses of partnership activities"},
    {391, "Item 15 Deferred non-commercial losses of sole trader activities"},
    {203, "Item 22 Other income: category 1"},
    {205, "Item 22 Other income: category 2"},
};

// The baby bonus lines of the estimate, read from the claim's worksheet.
constexpr Label kBabyBonusLabels[] = {
    {717, "Baby bonus: days claimed"},
    {718, "Baby bonus: varied claim period reported (days)"},
    {720, "Baby bonus: bereavement code"},
    {721, "Baby bonus: taxable income of the base year"},
    {722, "Baby bonus: gross tax of the base year"},
    {723, "Baby bonus: taxable income of this year"},
    {725, "Baby bonus: spouse's family name"},
    {726, "Baby bonus: spouse's given name"},
    {727, "Baby bonus: spouse's date of birth"},
    {732, "Baby bonus: spouse's name"},
    {733, "Baby bonus: child's name"},
    {734, "Baby bonus: your name"},
    {737, "Baby bonus: spouse's other names"},
    {738, "Baby bonus: start of the claim"},
};

// Words for the fields neither the estimate nor the printed return labels:
// the parts the screens ask for, and the figures worked out along the way.
constexpr Label kFieldWords[] = {
    // The return's schedule questions, which the recalculation answers.
    {132, "Supplementary section: no"},
    {133, "Supplementary section: yes"},
    {134, "Additional information schedule: no"},
    {135, "Additional information schedule: yes"},
    {136, "Rental schedule: no"},
    {137, "Rental schedule: yes"},
    {138, "Business and professional items: no"},
    {139, "Business and professional items: yes"},
    {140, "Eligible termination payment schedule: no"},
    {141, "Eligible termination payment schedule: yes"},
    {142, "Business and professional items schedule: no"},
    {143, "Business and professional items schedule: yes"},
    // Written by every save: the return is an individual's.
    {1300, "Form code of the return"},
    {98, "D15 Election expenses and other deductions: total"},
    {150, "Item 12 Partnerships and trusts: net primary production amount"},
    {155, "Item 12 Partnerships and trusts: net non-primary production amount"},
    {163, "Item 14 Net income or loss from business: primary production"},
    {164, "Item 14 Net income or loss from business: non-primary production"},
    {199, "Item 20 Net rent"},
    {226, "C1 Early payment interest credit: total"},
    {257, "T9 Landcare and water facility tax offset: total"},
    {364, "Item 14 Net income or loss from business: total"},
    {378, "L1 Tax losses of earlier income years claimed: total"},
    {387, "Item 13 Net personal services income"},
    {392, "Item 15 Net deferred non-commercial losses"},
    {394, "Item 1 Salary or wages: gross payments of every payer"},
    {395, "Item 3 Lump sums A and B: total"},
    {396, "Date printed"},
    {397, "Your name as it appears on the return"},
    {416, "Item 18 Attributed foreign income: total"},
    {418, "Item 19 Foreign source income: total"},
    {419, "Item 12 Partnerships: last year's non-commercial losses and other deductions, primary production"},
    {420,
     "Item 12 Partnerships: last year's non-commercial losses and other deductions, non-primary production"},
    {421, "Item 12 Trusts: other deductions, primary production"},
    {422, "Item 12 Trusts: other deductions, non-primary production"},
    {423, "Item 5 Beneficiary tax offset on the allowances"},
    {424, "T6 Overseas forces: days in zone A"},
    {430, "T6 Overseas forces: days in zone B"},
    {454, "T6 Overseas forces: days with the Defence Force at the zone A rate"},
    {455, "T6 Overseas forces: days with a United Nations armed force at the zone A rate"},
    {456, "T6 Overseas forces: days with the Defence Force at the zone B rate"},
    {457, "T6 Overseas forces: days with a United Nations armed force at the zone B rate"},
    {432, "Item 22 Category 1 and category 2 amounts: total"},
    {440, "Item 19 Net foreign source income: total"},
    {445, "Item 11 Dividends: total"},
    {446, "Item 12 Partnerships and trusts: net amount"},
    {460, "T3 Superannuation contributions: contributions you cannot deduct"},
    {469, "T1 Spouse tax offset"},
    {473, "T1 Child-housekeeper tax offset"},
    {477, "T1 Housekeeper tax offset"},
    {484, "T3 Superannuation contributions tax offset"},
    {486, "T6 Zone: days in zone A or zone B outside the special areas"},
    {487, "T6 Zone: days in a special area, as you counted them"},
    {488, "T6 Zone: days in zone A"},
    {489, "T6 Zone: days in zone B"},
    {490, "T6 Zone: days in a special area"},
    {491, "T6 Zone: amount the zone offset is reduced by"},
    {499, "T4 Superannuation pension or annuity tax offset"},
    {511, "A1 Under 18: excepted income"},
    {512, "A1 Under 18: deductions against the excepted income"},
    {519, "M1 Medicare levy exemption: days in full exemption category 1"},
    {520, "M1 Medicare levy exemption: days in full exemption category 2"},
    {521, "M1 Medicare levy exemption: days in half exemption category 1"},
    {522, "M1 Medicare levy exemption: days in half exemption category 2"},
    {531, "M1 Medicare levy exemption: days all your dependants were also in category 1 or 2"},
    {532, "M1 Medicare levy exemption: half-levy days"},
    {544, "HECS: accumulated debt at 1 June 2001"},
    {545, "HECS: debt incurred since then"},
    {546, "HECS: up-front payments made"},
    {547, "HECS: voluntary repayments made"},
    {550, "Item 4 Eligible termination payments: the amounts of the payments not excluded"},
    {565, "D4 Self-education: expenses of the first category"},
    {567, "D4 Self-education: expenses of the second category"},
    {569, "D4 Self-education: expenses of the third category"},
    {571, "D4 Self-education: expenses of the fourth category"},
    {590, "D5 Other work-related expenses: the list's amounts"},
    {591, "D5 Other work-related expenses"},
    {599, "Item 4 Eligible termination payments: taxable amount and excessive component"},
    {696, "Excluded lump sum"},
    {699, "Estimated result for 2001-2002"},
    {815, "T7 Senior Australians: too young for the tax offset"},
    {824, "SFSS: accumulated debt at 1 June 2001"},
    {825, "SFSS: debt incurred since then"},
    {871, "M1 Medicare levy exemption: days your spouse for the whole year was also in category 1 or 2"},
    {872, "M1 Medicare levy exemption: days your spouse for part of the year was also in category 1 or 2"},
    {873, "M1 Medicare levy exemption: days all your dependants were also in category 1 or 2"},
    {874, "M1 Medicare levy exemption: half exemption days of your spouse for the whole year"},
    {875, "M1 Medicare levy exemption: half exemption days of your spouse for part of the year"},
    {876, "M1 Medicare levy exemption: days all your dependants were in half exemption category 1"},
    {877, "M1 Medicare levy exemption: days all your dependants were in half exemption category 2"},
    {878, "M1 Medicare levy exemption: days some of your dependants were in half exemption category 1 or 2"},
    {879, "M1 Medicare levy exemption: half-levy days in category 1"},
    {880, "M1 Medicare levy exemption: half-levy days in category 2"},
    {883, "Tax-free threshold"},
    {952, "Item 14 Business: assessable balancing adjustments for tax (primary production)"},
    {953, "Item 14 Business: assessable balancing adjustments for tax (non-primary production)"},
    {971, "SFSS: other reductions of the debt"},
    {976, "SFSS: repayments made"},
    {987, "Credits of the income items: total"},
    {1071, "Item 17 Capital gains: your choice of method"},
    {1347, "Item 1 Salary or wages: tax withheld by every payer"},
    {1348, "Item 3 Lump sums A and B: tax withheld"},
    {1349, "Item 12 Partnerships and trusts: credits"},
    {1350, "Item 13 Personal services income: tax withheld"},
    {1351, "Item 14 Business income: tax withheld"},
    {1396, "Item 19 Net foreign capital gain"},
    {1397, "Item 19 Foreign tax paid on the net foreign capital gain"},
    {299, "Item 14 Business: total business income (primary production)"},
    {300, "Item 14 Business: total business income (non-primary production)"},
    {312, "Item 14 Business: cost of goods sold (primary production)"},
    {313, "Item 14 Business: cost of goods sold (non-primary production)"},
    {351, "Item 14 Business: total expenses"},
    {410, "Item 12 Trusts: the trust situations"},
    {425, "Item 14 Business: other business income"},
    {428, "Item 21 Bonuses from life insurance companies"},
    {429, "Item 21 Bonuses from life insurance companies and friendly societies"},
    {431, "Item 21 Bonuses from friendly societies"},
    {434, "Item 19 Foreign pensions and annuities without an undeducted purchase price: amount"},
    {436, "Item 19 Foreign pensions and annuities without an undeducted purchase price: deductions"},
    {437, "Item 19 Foreign employment income: income"},
    {448, "Item 22 Category 1 other amounts"},
    {464, "T1 Your spouse's separate net income"},
    {465, "T1 Days you had a spouse"},
    {470, "T1 Your child-housekeeper's separate net income"},
    {472, "T1 Days you had a child-housekeeper"},
    {494, "Item 19 Offshore banking income: gross"},
    {502, "T10 Heritage conservation tax offset"},
    {504, "T10 Interest on a loan taken out before 1968: tax offset"},
    {506, "T10 Land transport facilities and infrastructure borrowings: tax offset"},
    {540, "Item 21 Bonus information"},
    {542, "Item 22 Category 2 other amounts"},
    {687, "Other tax offsets used"},
    {811, "M2 Days without private hospital cover (single)"},
    {812, "M2 Days without private hospital cover (with a family)"},
    {814, "M2 Days without private hospital cover"},
    {816, "T1 Days your child-housekeeper was eligible"},
    {820, "Item 12 Partnerships: landcare and water facility deductions, primary production"},
    {821, "Item 12 Partnerships: landcare and water facility deductions, non-primary production"},
    {822, "Item 12 Trusts: landcare and water facility deductions, primary production"},
    {823, "Item 12 Trusts: landcare and water facility deductions, non-primary production"},
    {835, "Item 19 Foreign pensions and annuities with an undeducted purchase price: amount"},
    {837, "Item 19 Foreign pensions and annuities with an undeducted purchase price: deductions"},
    {848, "Item 22 Category 1 lump sums in arrears: tax withheld"},
    {849, "Item 22 Category 1 lump sums in arrears: payments"},
    {850, "Item 22 Category 2 lump sums in arrears: tax withheld"},
    {851, "Item 22 Category 2 lump sums in arrears: payments"},
    {852, "Item 22 Category 1 other amounts"},
    {857, "T6 Zone tax offset worked out from the days"},
    {858, "T6 Overseas forces tax offset: zone A"},
    {859, "T6 Overseas forces tax offset: zone B"},
    {861, "Item 19 Foreign interest: gross"},
    {863, "Item 19 Modified passive income: gross"},
    {865, "Item 19 Foreign lump sums: gross"},
    {867, "Item 19 Other foreign income: gross"},
    {896, "Item 12 Partnerships: credits for amounts withheld where no ABN was quoted"},
    {898, "Item 12 Partnerships: share of imputation credits"},
    {899, "Item 12 Partnerships: share of tax file number amounts"},
    {903, "Item 12 Trusts: credits for amounts withheld where no ABN was quoted"},
    {905, "Item 12 Trusts: share of imputation credits"},
    {906, "Item 12 Trusts: share of tax file number amounts"},
    {907, "Item 12 Trusts: share of tax paid by the trustee"},
    {922, "T7 Senior Australians: of age for the tax offset"},
    {923, "T7 Senior Australians: a pension, allowance or payment received"},
    {927, "Depreciating assets: assessable balancing adjustments"},
    {928, "Depreciating assets: deductible balancing adjustments"},
    {929, "Depreciating assets: decline in value claimed"},
    {959, "Other tax offsets available"},
    {964, "Item 19 Foreign employment income: deductions"},
    {965, "Item 19 Foreign interest: deductions"},
    {966, "Item 19 Modified passive income: deductions"},
    {967, "Item 19 Offshore banking income: deductions"},
    {968, "Item 19 Other foreign income: deductions"},
    {1226, "Item 12 Partnerships: non-commercial losses deferred from last year, primary production"},
    {1227, "Item 12 Landcare code, primary production"},
    {1228, "Item 12 Partnerships: non-commercial losses deferred from last year, non-primary production"},
    {1229, "Item 12 Landcare code, non-primary production"},
    {1318, "Foreign tax credit: foreign interest income"},
    {1319, "Foreign tax credit: modified passive income"},
    {1320, "Foreign tax credit: offshore banking income"},
    {1321, "Foreign tax credit: other assessable foreign income"},
    {1325, "Foreign tax credit: tax losses set against foreign interest income"},
    {1326, "Foreign tax credit: tax losses set against modified passive income"},
    {1327, "Foreign tax credit: tax losses set against offshore banking income"},
    {1328, "Foreign tax credit: tax losses set against other assessable foreign income"},
    {1359, "Item 14 Business: accounting profit on the disposal of depreciating assets (primary production)"},
    {1360,
     "Item 14 Business: accounting profit on the disposal of depreciating assets (non-primary production)"},
    {1361, "Item 14 Business: accounting loss on the disposal of depreciating assets (primary production)"},
    {1362,
     "Item 14 Business: accounting loss on the disposal of depreciating assets (non-primary production)"},
    {1363, "Item 14 Business: decline in value of other assets (primary production)"},
    {1364, "Item 14 Business: decline in value of other assets (non-primary production)"},
    {1365, "Item 14 Business: deductible balancing adjustments for tax (primary production)"},
    {1366, "Item 14 Business: deductible balancing adjustments for tax (non-primary production)"},
    {1367, "Item 14 Business: income adjustment for depreciating assets (primary production)"},
    {1368, "Item 14 Business: income adjustment for depreciating assets (non-primary production)"},
    {1369, "Item 14 Business: expense adjustment for depreciating assets (primary production)"},
    {1370, "Item 14 Business: expense adjustment for depreciating assets (non-primary production)"},
    {1371, "Item 14 Business: other income adjustments (primary production)"},
    {1372, "Item 14 Business: other income adjustments (non-primary production)"},
    {1373, "Item 14 Business: other expense adjustments (primary production)"},
    {1374, "Item 14 Business: other expense adjustments (non-primary production)"},
    {1375, "Project pools: recoupments and proceeds"},
    {1377, "Item 14 Business: low-value pool deduction (primary production)"},
    {1378, "Item 14 Business: low-value pool deduction (non-primary production)"},
    {1379, "Item 14 Business: $1000 immediate write-off (primary production)"},
    {1380, "Item 14 Business: $1000 immediate write-off (non-primary production)"},
    {1381, "Item 14 Business: general STS pool deduction (primary production)"},
    {1382, "Item 14 Business: general STS pool deduction (non-primary production)"},
    {1383, "Item 14 Business: long life STS pool deduction (primary production)"},
    {1384, "Item 14 Business: long life STS pool deduction (non-primary production)"},
    {1385, "Item 14 Business: other STS deductions (primary production)"},
    {1386, "Item 14 Business: other STS deductions (non-primary production)"},
    {1388, "Item 14 Business: low-value pool assessable amount (primary production)"},
    {1389, "Item 14 Business: low-value pool assessable amount (non-primary production)"},
    {1391, "Item 12 Trusts: credits of trusts whose beneficiaries are under a legal disability"},
    {1392, "Item 12 Trusts: credits of trusts whose beneficiaries are not resident"},
    {1395, "Item 19 Exempt foreign employment income, worked out payment by payment"},
    {1399, "Item 19 Gifts and donations that relate to foreign interest income"},
    {1421, "Foreign tax credit: foreign tax paid on foreign interest income"},
    {1422, "Foreign tax credit for foreign interest income"},
    {1423, "Foreign tax credit: foreign tax paid on modified passive income"},
    {1424, "Foreign tax credit for modified passive income"},
    {1425, "Foreign tax credit: foreign tax paid on offshore banking income"},
    {1426, "Foreign tax credit for offshore banking income"},
    {1427, "Foreign tax credit: foreign tax paid on other assessable foreign income"},
    {1428, "Foreign tax credit for other assessable foreign income"},
    {497, "Item 14 Business: other business income (primary production)"},
    {498, "Item 14 Business: other business income (non-primary production)"},
    {549, "Depreciating assets for work: assessable balancing adjustments"},
    {951, "D5 Other work-related expenses: decline in value of the work assets"},
    {453, "D5 Other work-related expenses: other expenses"},
    {433, "Item 16 Farm management deposits and withdrawals"},
    {480, "T8 Parents, spouse's parents and invalid relatives"},
    {500, "T7 Medical expenses"},
    {554, "D1 Car expenses: cents per kilometre"},
    {555, "D1 Car expenses: cents per kilometre claim"},
    {556, "D1 Car expenses: 12% of original value"},
    {557, "D1 Car expenses: 12% of original value claim"},
    {558, "D1 Car expenses: one-third of actual expenses"},
    {559, "D1 Car expenses: one-third of actual expenses claim"},
    {560, "D1 Car expenses: log book"},
    {561, "D1 Car expenses: log book claim"},
    {562, "D1 Car expenses: balancing deduction"},
    {564, "D4 Self-education: first category"},
    {566, "D4 Self-education: second category"},
    {568, "D4 Self-education: third category"},
    {570, "D4 Self-education: fourth category"},
    {572, "D4 Self-education: expenses that cannot be claimed"},
    {573, "D4 Self-education: expenses that cannot be claimed, total"},
    {856, "T5 Your spouse's income"},
    {1015, "D4 Self-education: the part of the first $250 not deductible"},
    {1313, "L1 Tax losses of earlier income years"},
    {1324, "L1 Tax losses set against Australian income"},
    {1329, "L1 Tax losses claimed: total"},
    {1394, "Item 19 Exempt foreign employment income"},
    {435,
     "Item 19 Foreign pensions and annuities without an undeducted purchase price: foreign tax withheld"},
    {441, "Item 19 Foreign pensions and annuities without an undeducted purchase price"},
    {1376, "Low-value pool deduction"},
    {1435, "Item 14 Business: other expenses (primary production)"},
    {1436, "Item 14 Business: other expenses (non-primary production)"},
    // Boxes the checks read that no screen shows under a label of its own.
    {8, "Your given names"},
    {275, "Work-related expenses: details of each claim given"},
    {541, "D10 Undeducted purchase price: explanation"},
    {553, "Dependant tax offsets: the housekeeper's circumstances"},
    {600, "Item 8 Personal services income: payment summaries"},
    {870, "Test return (Qelt marks it from your tax file number)"},
    {910, "T4 Private health insurance: health fund code"},
    {911, "T4 Private health insurance: membership number"},
    {912, "T4 Private health insurance: type of cover"},
    {926, "Additional information"},
    {974, "M2 Medicare levy surcharge: private health insurance details"},
    {985, "Item 12 Distribution from a primary production trust: trust code"},
    {986, "Item 12 Distribution from a non-primary production trust: trust code"},
    {994, "Tax agent's contact name"},
    {997, "Tax agent number"},
    {1010, "D1 Work-related car expenses: notes"},
    {1011, "D2 Work-related travel expenses: notes"},
    {1012, "D3 Work-related uniform or clothing expenses: notes"},
    {1013, "D4 Work-related self-education expenses: notes"},
    {1014, "D5 Other work-related expenses: notes"},
    {1080, "S1 Simplified tax system: eligible to enter"},
    {1082, "S1 Simplified tax system: electing to enter"},
    {1216, "Substituted accounting period: start date"},
    {1217, "Substituted accounting period: end date"},
    {1246, "Family tax benefit: date you became entitled to claim child maintenance"},
    {1247, "Family tax benefit: date you took action to obtain child maintenance"},
    {1323, "L1 Tax losses: income they were set against when L1 was completed"},
    // The address a check is reading, where no box of the return fills a part.
    {1495, "The address checked: line 1"},
    {1496, "The address checked: line 2"},
    {1497, "The address checked: suburb or town"},
    {1498, "The address checked: state"},
    {1499, "The address checked: postcode"},
    {1500, "The address checked: country"},
};

// The screens that ask for fields the printed return does not show.
struct AskedOn {
  // `screen` is the interview screen to jump to. These entries are used only when the printed
  // form's records name no screen for the tag.
  int tag, screen;
};
// Several tags can share one screen; for example, 519 to 522 all open 7405. FormScreen returns the
// first entry whose tag matches.
constexpr AskedOn kAskedOn[] = {
    // M1: the days in the exemption categories, the spouse's and dependants' days, the half-levy days.
    {519, 7405},
    {520, 7405},
    {521, 7405},
    {522, 7405},
    {871, 7406},
    {872, 7407},
    {873, 7408},
    {531, 7408},
    {874, 7409},
    {875, 7410},
    {876, 7411},
    {877, 7412},
    {878, 7413},
    {879, 7416},
    {880, 7416},
    {532, 7416},
    // D1: the tables of the four car methods.
    {554, 3603},
    {556, 3604},
    {558, 3606},
    {560, 3608},
};

// The business item asks each figure for primary and non-primary
// production; the return prints one of the three, the total or the parts.
struct Pair {
  // Tags of a business figure asked separately for primary (`primary`) and non-primary (`other`)
  // production, together with the tag of their total.
  int total, primary, other;
};
// PairLabel scans these rows in order. A tag that is a side takes its words from the row's total,
// and a tag that is a total takes them from the primary side. PairLabel runs only when BaseLabel
// found nothing better, so a side with its own entry in kFieldWords (299, 300, 312, 313) keeps
// that entry.
constexpr Pair kPairs[] = {
    {287, 285, 286},    {290, 288, 289}, {595, 593, 594}, {295, 291, 293}, {298, 296, 297},
    {301, 299, 300},    {304, 302, 303}, {307, 305, 306}, {310, 308, 309}, {314, 312, 313},
    {317, 315, 316},    {320, 318, 319}, {323, 321, 322}, {326, 324, 325}, {329, 327, 328},
    {332, 330, 331},    {335, 333, 334}, {338, 336, 337}, {341, 339, 340}, {345, 343, 344},
    {348, 346, 347},    {351, 349, 350}, {354, 352, 353}, {357, 355, 356}, {1232, 1230, 1231},
    {1235, 1233, 1234}, {360, 358, 359}, {363, 361, 362}, {376, 374, 375}, {1241, 1239, 1240},
    {1238, 1236, 1237},
};

// Which field the interview screen asks for each tag, read once from the
// return's printed form (each of its boxes names the screen behind it).
const std::map<int, int>& ScreensByTag() {
  // Built once, on the first call, by the lambda that is invoked immediately. The language makes
  // that first initialisation thread-safe, and later calls only return the finished map. The first
  // call reads every script of the return's form, so it costs the most.
  static const std::map<int, int> screens = [] {
    std::map<int, int> out;
    // Walks every script of the return's printed form, band by band and record by record.
    for (const char* name : kReturnFormScripts) {
      for (const ScriptBand& band : ReadScript(FindScript(name))) {
        for (const ScriptRecord& record : band.records) {
          // Each record's tag and screen are stored as 16-bit values at fixed byte offsets within
          // the record.
          const int tag = GetI16(record.bytes, 3);
          const int screen = GetI16(record.bytes, 5);
          // Only 'E' records count, and only when the tag is valid, the screen is positive and the
          // screen is not kDroppedField. emplace leaves an existing key alone, so when several
          // boxes carry the same tag, the first one met wins. That makes the order of
          // kReturnFormScripts and of their bands part of the result.
          if (Kind(record.bytes) == 'E' && ValidTag(tag) && screen > 0 && screen != kDroppedField)
            out.emplace(tag, screen);
        }
      }
    }
    // The map is moved into the static, and a tag with no entry means no printed box names a
    // screen for it.
    return out;
  }();
  // The reference stays valid until the program ends, because it refers to a function-local
  // static.
  return screens;
}

}  // namespace

// The kinds of worksheet, as the taxpayer knows them.
struct SheetKind {
  // An inclusive range of worksheet kinds. Most rows cover one kind, and a few cover a block of
  // kinds such as 180 to 199.
  int first, last;
  // The taxpayer's word for the kind. SheetWords adds the worksheet's number and name after it.
  const char* name;
};
// None of these ranges overlap, so each kind matches at most one row. A kind that no row covers
// (for example 603) is called just "Worksheet" by SheetWords.
constexpr SheetKind kSheetKinds[] = {
    {2, 2, "Eligible termination payment"},
    {4, 4, "Rental property"},
    {5, 5, "Low-value pool"},
    {6, 6, "Non-commercial business activity"},
    {9, 9, "Payer"},
    {10, 10, "Depreciating asset for work"},
    {11, 11, "Depreciating asset of the business (primary production)"},
    {12, 12, "Depreciating asset of the business (non-primary production)"},
    {16, 16, "Project pool"},
    {17, 17, "Simplified tax system pools"},
    {18, 18, "Baby bonus"},
    {180, 199, "Depreciating asset of a rental property"},
    {451, 468, "Capital gains asset"},
    {469, 469, "Capital gains schedule"},
    {602, 602, "Project pool (primary production)"},
    {605, 605, "Project pool (non-primary production)"},
};

// A figure of a worksheet: the kinds it belongs to, and its words there.
struct SheetFigure {
  // `first` and `last` give the inclusive range of kinds the figure belongs to. `tag` is the
  // worksheet field, and `words` is what that field means on those kinds.
  int first, last;
  int tag;
  const char* words;
};
// Worksheets reuse the same field tags with different meanings. For example, 721 is "excessive
// component" on kind 2, "body corporate fees" on kind 4 and "cost for depreciation" on 180 to 199.
// So a lookup must match the kind range and the tag together. The first row that matches both is
// used.
constexpr SheetFigure kSheetFigures[] = {
    // Eligible termination payments.
    {2, 2, 712, "paid to a dependant of the deceased"},
    {2, 2, 714, "tax withheld"},
    {2, 2, 721, "excessive component"},
    {2, 2, 722, "amount of the payment"},
    {2, 2, 725, "concessional component"},
    {2, 2, 726, "pre-July 1983 component"},
    {2, 2, 727, "post-June 1983 component: untaxed element"},
    {2, 2, 728, "post-June 1983 component: taxed element"},
    // Rental properties.
    {4, 4, 717, "gross rent"},
    {4, 4, 718, "other rental-related income"},
    {4, 4, 719, "gross rental income"},
    {4, 4, 720, "advertising for tenants"},
    {4, 4, 721, "body corporate fees"},
    {4, 4, 722, "borrowing expenses"},
    {4, 4, 723, "cleaning"},
    {4, 4, 724, "council rates"},
    {4, 4, 725, "capital allowances (depreciation)"},
    {4, 4, 726, "gardening and lawn mowing"},
    {4, 4, 727, "insurance"},
    {4, 4, 728, "interest on loans"},
    {4, 4, 729, "land tax"},
    {4, 4, 730, "legal fees"},
    {4, 4, 731, "pest control"},
    {4, 4, 732, "property agent's fees"},
    {4, 4, 733, "repairs and maintenance"},
    {4, 4, 734, "capital works deductions"},
    {4, 4, 735, "stationery, telephone and postage"},
    {4, 4, 736, "travel expenses"},
    {4, 4, 737, "water charges"},
    {4, 4, 738, "sundry rental expenses"},
    {4, 4, 739, "total expenses"},
    {4, 4, 740, "net rent"},
    {4, 4, 742, "profits on the disposal of depreciating assets"},
    {4, 4, 743, "other rental-related income and profits on disposal"},
    // Depreciating assets (the business's kinds 10 to 12 are read as these).
    {180, 199, 712, "cost"},
    {180, 199, 715, "cost of adjustments"},
    {180, 199, 716, "private use %"},
    {180, 199, 717, "effective life"},
    {180, 199, 719, "assessable balancing adjustments"},
    {180, 199, 720, "deductible balancing adjustments"},
    {180, 199, 721, "cost for depreciation"},
    {180, 199, 722, "opening adjustable value"},
    {180, 199, 723, "opening undeducted cost"},
    {180, 199, 725, "decline in value claimed"},
    {180, 199, 728, "assessable adjustment"},
    {180, 199, 747, "termination value"},
    {180, 199, 1103, "a further amount"},
    {180, 199, 1106, "a further amount"},
    {180, 199, 1121, "further balancing adjustment"},
    {180, 199, 1120, "balancing offset"},
    {180, 199, 1122, "balancing deduction"},
    {180, 199, 1123, "indexation amount"},
    // Low-value pool.
    {5, 5, 712, "closing pool balance last year"},
    {5, 5, 720, "opening pool balance"},
    {5, 5, 721, "low-cost assets added (taxable use)"},
    {5, 5, 722, "low-value assets added (taxable use)"},
    {5, 5, 723, "decline in value of the pool"},
    {5, 5, 724, "closing pool balance"},
    {5, 5, 727, "assessable amount"},
    {5, 5, 728, "primary production %"},
    {5, 5, 729, "non-primary production %"},
    // Non-commercial business activities.
    {6, 6, 713, "loss deferred from a prior year"},
    {6, 6, 725, "loss this year"},
    // Project pools.
    {16, 16, 712, "closing value last year"},
    {16, 16, 714, "part carried on for a taxable purpose"},
    {16, 16, 715, "deduction"},
    {16, 16, 718, "recoupments"},
    {16, 16, 719, "proceeds of abandoning, selling or ending the project"},
    {602, 605, 712, "closing value last year"},
    {602, 605, 714, "part carried on for a taxable purpose"},
    {602, 605, 715, "deduction"},
    // The baby bonus claim.
    {18, 18, 717, "days of the claim period"},
    {18, 18, 721, "income of the base year"},
    {18, 18, 722, "tax of the base year"},
};

namespace explain {

// Builds the worksheet's name from three parts: the kind's name, its number, then the trimmed name
// field in parentheses. For example, kind 4, number 2 and a name field of " Beach house " give
// "Rental property 2 (Beach house)". A blank name field leaves off the parentheses, and an unknown
// kind 7, number 3 gives "Worksheet 3". The name field is read from the store as it stands, so the
// worksheet must already be loaded there.
std::string SheetWords(int kind, int number) {
  std::string words = "Worksheet";
  for (const SheetKind& k : kSheetKinds)
    if (kind >= k.first && kind <= k.last) words = k.name;
  words += " " + std::to_string(number);
  // `given` is kept as a named local because TrimText's view points into it. The view would dangle
  // if the string were a temporary that had already been destroyed.
  const std::string given = GetFieldStr(kWorksheetNameTag);
  if (const std::string_view name = TrimText(given); !name.empty())
    words.append(" (").append(name).append(")");
  return words;
}

// Words for one worksheet field, prefixed by the worksheet's own words. For example, sheet "Rental
// property 2 (Beach house)", kind 4 and tag 717 give "Rental property 2 (Beach house): gross
// rent".
std::string SheetFigureWords(const std::string& sheet, int kind, int tag) {
  // Business asset kinds 10, 11 and 12 use the depreciating-asset rows (180 to 199). So kind 11
  // with tag 725 reads "decline in value claimed".
  const int figures = kind >= 10 && kind <= 12 ? 180 : kind;
  for (const SheetFigure& f : kSheetFigures)
    if (figures >= f.first && figures <= f.last && f.tag == tag) return sheet + ": " + f.words;
  // A field with no row for its kind still names its worksheet, for example "Rental property 2:
  // Field 713".
  return sheet + ": Field " + std::to_string(tag);
}

// Looks for the tag's screen in order: first the printed form's own record of the screen behind
// the box, then the kAskedOn list for fields the form does not print. It returns 0 when neither
// has the tag, and callers treat 0 as "no screen".
int FormScreen(int tag) {
  const std::map<int, int>& screens = ScreensByTag();
  const auto found = screens.find(tag);
  if (found != screens.end()) return found->second;
  for (const AskedOn& a : kAskedOn)
    if (a.tag == tag) return a.screen;
  return 0;
}

}  // namespace explain

namespace {

// Linear search that returns the first matching entry's text, or nullptr when the table has no
// entry for the tag. The arrays convert to spans, so any of the label tables can be passed.
const char* Find(std::span<const Label> table, int tag) {
  for (const Label& l : table)
    if (l.tag == tag) return l.text;
  return nullptr;
}

// The words of one side of a pair from the total's, or the total's from a side's.
std::string BaseLabel(int tag);

// Labels one member of a business pair through the label of another member. Its result is empty
// when the other member itself only has the "Field N" fallback, or when the tag belongs to no
// pair. An empty result tells FieldLabel to keep its own label. The recursion goes one level deep,
// because BaseLabel never calls PairLabel.
std::string PairLabel(int tag) {
  for (const Pair& p : kPairs) {
    if (tag == p.primary || tag == p.other) {
      const std::string total = BaseLabel(p.total);
      // A side named after a bare "Field N" total would say nothing useful, so the caller's label
      // is kept instead.
      if (total.starts_with("Field ")) return {};
      // For example, tag 288 is the primary side of total 290. If 290's label is "X", the result
      // is "X (primary production)".
      return total + (tag == p.primary ? " (primary production)" : " (non-primary production)");
    }
    if (tag == p.total) {
      std::string part = BaseLabel(p.primary);
      if (part.starts_with("Field ")) return {};
      // When the primary side's printed label came back whole (its row's box count did not match),
      // its ": PP / NPP" ending is cut off. Then "Other business income: PP / NPP" becomes "Other
      // business income: total".
      if (const size_t sides = part.find(": PP / NPP"); sides != std::string::npos) part.resize(sides);
      return part + ": total";
    }
  }
  // The tag is in no pair.
  return {};
}

// A line of the printed form with several boxes has one label for them all
// ("Interest deductions / capital works / other"): each box takes its own
// part when the boxes in a row and the parts agree in number.
std::string BoxLabel(std::span<const PrintedLabel> labels, size_t at) {
  // `labels` holds the printed form's boxes in order. A row of boxes sharing one label is found as
  // a run of neighbouring entries with identical label text and item.
  const std::string_view label = labels[at].label;
  // A label without " / " belongs to a single box and is returned as it stands.
  if (label.find(" / ") == std::string_view::npos) return std::string(label);
  auto sameLine = [&](size_t i) {
    return std::string_view(labels[i].label) == label && std::string_view(labels[i].item) == labels[at].item;
  };
  // Moves back to the first box of the run that contains `at`.
  size_t first = at;
  while (first > 0 && sameLine(first - 1)) --first;
  // `boxes` ends one past the last box of the run, so boxes - first is the number of boxes on the
  // line.
  size_t boxes = at + 1;
  while (boxes < labels.size() && sameLine(boxes)) ++boxes;
  // "Other business income: PP / NPP": the words before the colon are the
  // line's, the parts after it the boxes'.
  const size_t colon = label.rfind(": ", label.find(" / "));
  // The last ": " before the first " / " ends the line's shared words. When there is no colon, the
  // whole label is split into parts from the beginning.
  const size_t start = colon == std::string_view::npos ? 0 : colon + 2;
  std::vector<std::string_view> parts;
  // Splits the text after `start` at each " / ". For example, "Interest deductions / capital works
  // / other" gives three parts.
  for (size_t from = start;;) {
    const size_t bar = label.find(" / ", from);
    parts.push_back(label.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
    if (bar == std::string_view::npos) break;
    // Skips past the three characters of " / " to the start of the next part.
    from = bar + 3;
  }
  // When the number of parts differs from the number of boxes in the run, no box can be matched to
  // its part. The label is then returned whole, for example when only two neighbouring boxes share
  // a three-part label.
  if (parts.size() != boxes - first) return std::string(label);
  // The box's position in its run picks its part. In "Other business income: PP / NPP" the second
  // box gets "NPP", which the next lines spell out, giving "Other business income: non-primary
  // production".
  std::string_view part = parts[at - first];
  if (part == "PP") part = "primary production";
  if (part == "NPP") part = "non-primary production";
  // The shared words are kept up to and including the ": ", and the box's own part is appended
  // after them.
  return std::string(label.substr(0, start)) + std::string(part);
}

// The screen's caption says where the field is asked, the printed form's
// label which of the screen's fields it is.
std::string BaseLabel(int tag) {
  // Tries sources in order: the estimate's own captions first; then the first printed box for the
  // tag, combined with the caption of its screen; then kFieldWords; then the screen caption alone;
  // and last "Field N". Because kFieldWords comes after the printed boxes, the form's wording wins
  // for a tag listed in both.
  if (const char* text = Find(kLabels, tag)) return text;
  // The caption is empty when no screen asks for the field. CatalogueCaption is called only for a
  // nonzero screen.
  const std::string caption = FieldScreen(tag) ? CatalogueCaption(FieldScreen(tag)) : std::string();
  const std::span<const PrintedLabel> labels = PrintedLabels();
  for (size_t i = 0; i < labels.size(); ++i) {
    const PrintedLabel& p = labels[i];
    // Skips boxes of other tags and boxes with an empty label. Only the first box that qualifies
    // decides the label.
    if (p.tag != tag || *p.label == '\0') continue;
    const std::string box = BoxLabel(labels, i);
    // When the caption already contains the box's words, the caption alone says it all, and adding
    // the words again would repeat them.
    if (caption.find(box) != std::string::npos) return caption;
    if (!caption.empty()) return caption + ": " + box;
    // Without a screen caption, the printed item number goes in front of the box's words. An item
    // of "-" means the box has no item, so its words are returned alone.
    return std::string_view(p.item) == "-" ? box : std::string(p.item) + " " + box;
  }
  // Used for fields the printed form does not label, such as figures worked out along the way.
  if (const char* text = Find(kFieldWords, tag)) return text;
  if (!caption.empty()) return caption;
  // The "Field " prefix is the marker that PairLabel and FieldLabel test to detect this
  // last-resort label.
  return "Field " + std::to_string(tag);
}

}  // namespace

// Passes straight through to explain::SheetWords, which reads the worksheet's name from the store.
std::string WorksheetWords(int kind, int number) { return explain::SheetWords(kind, number); }

// Labels a field of a worksheet whose words were made by WorksheetWords.
std::string WorksheetFieldWords(const std::string& sheet, int kind, int tag) {
  // Most worksheets keep their name in the name field; a few keep another
  // thing of theirs there, which has no words of its own.
  const bool named = kind != kBabyBonusKind && kind != kFtbClaimKind && kind != kFtbProfileKind;
  // On the kinds that keep their name in the name field, that field is labelled "name". On the
  // three excluded kinds it goes through the figure table like any other field, and falls back to
  // "Field N" unless a row covers it.
  if (tag == kWorksheetNameTag && named) return sheet + ": name";
  return explain::SheetFigureWords(sheet, kind, tag);
}

// Chooses how a field is labelled. Worksheet fields are handled first, so their tags, which
// overlap other tables' tags, never reach BaseLabel. Every other field takes BaseLabel's words,
// and PairLabel is tried only when those words are the "Field N" fallback.
std::string FieldLabel(int tag) {
  // The worksheet fields hold one worksheet after another: only the baby
  // bonus lines are figures of their own; the others are named, with their
  // worksheet, by the explanation's words.
  if (IsScratchTag(tag)) {
    const char* bonus = Find(kBabyBonusLabels, tag);
    // Any worksheet field other than a baby bonus line gets only this general phrase.
    // WorksheetFieldWords gives the precise words when the worksheet is known.
    return bonus ? bonus : "From a worksheet";
  }
  std::string label = BaseLabel(tag);
  // PairLabel is tried only when no other source produced a label. An empty PairLabel result keeps
  // the "Field N" label.
  if (label.starts_with("Field "))
    if (std::string pair = PairLabel(tag); !pair.empty()) return pair;
  return label;
}

}  // namespace qelt
