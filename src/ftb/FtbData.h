#pragma once
// The family tax benefit claim as the return keeps it: the claimant's
// answers, one claim schedule, the spouses, the dependants with their dated
// events, and the family profiles, all in the field store. Here are the
// rules that read it: whether a dependant counts as a child for the benefit
// on a given day, a spouse's income, and the removal of the whole claim.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

// Claimant answers outside the worksheets.
inline constexpr int kFtbFirstAnswerTag = 1242;
inline constexpr int kFtbLastAnswerTag = 1299;

// --- a dependant's record (kind 22, in the scratch tags) -------------------------
namespace ftb {
inline constexpr int kDependantNumber = 1107;
inline constexpr int kDependantFamilyName = 741;
inline constexpr int kDependantGivenName = 711;
inline constexpr int kDependantOtherNames = 712;
inline constexpr int kDependantBirth = 713;
inline constexpr int kDependantMale = 735;
inline constexpr int kDependantFemale = 736;
inline constexpr int kDependantMultipleBirth = 733;  // children born together, when more than one
inline constexpr int kDependantDeparted = 737;       // left Australia for good on this date
inline constexpr int kDependantIncomeOverLimit = 739;
inline constexpr int kDependantResidencyEvents = 715;  // date, event
inline constexpr int kDependantPaymentEvents = 730;
inline constexpr int kDependantAbsenceEvents = 731;
inline constexpr int kDependantSchemeEvents = 1104;
inline constexpr int kDependantOtherEvents = 1105;  // date, event, new percentage of care
inline constexpr int kDependantOverseas = 747;      // from, to
inline constexpr int kDependantCarePeriods = 745;   // percentage, from, to, care code

// --- a spouse's record (kind 19) -----------------------------------------------
inline constexpr int kSpouseName = 710;  // the worksheet's name: the spouse's names joined
inline constexpr int kSpouseFamilyName = 712;
inline constexpr int kSpouseGivenName = 713;
inline constexpr int kSpouseOtherNames = 714;
inline constexpr int kSpouseBirth = 715;
inline constexpr int kSpouseDeath = 716;
inline constexpr int kSpouseFirstIncome = 717;      // 717 to 721 are added
inline constexpr int kSpouseMaintenancePaid = 722;  // and this is taken off
inline constexpr int kSpouseTfn = 723;
inline constexpr int kSpouseMale = 725;
inline constexpr int kSpouseFemale = 726;
inline constexpr int kSpouseTfnNotQuoted = 730;
inline constexpr int kSpouseAddress1 = 1100;             // to 1105: lines, suburb, state, postcode, country
inline constexpr int kSpouseMaintenanceReceived = 1107;  // payer, amount
inline constexpr int kSpouseMaintenancePeriods = 1108;   // payer, from, to
inline constexpr int kSpouseCurrent = 1109;
inline constexpr int kSpouseNumber = 1110;

// --- the claim schedule (kind 20) ----------------------------------------------
inline constexpr int kClaimAddress1 = 710;  // to 715: lines, suburb, state, postcode, country
inline constexpr int kClaimForeignIncome = 716;
inline constexpr int kClaimTaxFreePensions = 717;
inline constexpr int kClaimMaintenancePaid = 718;
inline constexpr int kClaimMaintenanceReceived = 719;  // payer, amount
inline constexpr int kClaimMaintenancePeriods = 720;   // payer, from, to
inline constexpr int kClaimOverseas = 721;             // from, to

// --- a family profile (kind 26) ------------------------------------------------
inline constexpr int kProfileNumber = 710;
inline constexpr int kProfileFrom = 711;
inline constexpr int kProfileTo = 712;
inline constexpr int kProfileSpouse = 713;
inline constexpr int kProfileFamilySize = 714;
inline constexpr int kProfileDependants = 715;  // dependant, from, to, care code, care %

// --- the claimant's own answers -------------------------------------------------
inline constexpr int kClaimYes = 1242;
inline constexpr int kClaimNo = 1243;
inline constexpr int kCustomerReference = 1244;
inline constexpr int kClaimantEvents = 1245;         // date, event
inline constexpr int kMaintenanceEntitled = 1246;    // date entitled to claim child maintenance
inline constexpr int kMaintenanceActionDate = 1247;  // date maintenance action was taken
inline constexpr int kReceivesMaintenance = 1248;
inline constexpr int kNoMaintenance = 1249;
}  // namespace ftb

// Event texts, as the tables' pick lists offer them.
namespace ftb_event {
inline constexpr const char* kGainedResidency =
    "Gained Australian residency for social security purposes / began living with the claimant";
inline constexpr const char* kCeasedResidency =
    "Ceased being an Australian resident / ceased living with the claimant";
inline constexpr const char* kPaymentStarted =
    "Commenced receiving pension / benefit / payment under labour market program";
inline constexpr const char* kPaymentEnded =
    "Ceased receiving pension / benefit / payment under labour market program";
inline constexpr const char* kWentAbsent = "Went absent without claimant's consent";
inline constexpr const char* kAbsenceEnded = "End of period of absence without consent";
inline constexpr const char* kSchemeStarted =
    "Commenced receiving payments under a prescribed education scheme";
inline constexpr const char* kSchemeEnded = "Ceased receiving payments under a prescribed education scheme";
inline constexpr const char* kEducationStarted = "Commenced or resumed full time education";
inline constexpr const char* kEducationEnded = "Ceased full time education";
inline constexpr const char* kSharedCare = "Change of shared care %";
inline constexpr const char* kDeceased = "Deceased";
// The claimant's own events.
inline constexpr const char* kClaimantWentAbsent = "Went absent without your consent";
inline constexpr const char* kClaimantGainedResidency =
    "Gained Australian residency for social security purposes / began living with the taxpayer";
inline constexpr const char* kClaimantCeasedResidency =
    "Became a non-Australian resident / ceased living with the taxpayer";
}  // namespace ftb_event

// One row of an event table.
struct FtbEvent {
  Date date;
  std::string text;
  int percentage = 0;  // shared care: the new percentage
};

// The rows of an event table whose date is a date, in table order.
std::vector<FtbEvent> ReadFtbEvents(int listTag, size_t perRow);

// Whether the state a pair of events opens and closes holds on `day`: the
// latest of the two events on or before the day decides (on the same day
// the later row wins). Before the first event the state is the opposite of
// what that event makes it; with no events at all it is `otherwise`.
// `since` gets the day the state last began, when it holds.
bool EventStateOn(const std::vector<FtbEvent>& events, std::string_view start, std::string_view end,
                  const Date& day, bool otherwise, Date* since = nullptr);

struct FtbPeriod {
  Date from;
  std::optional<Date> to;  // still going
};

// What the child test reads of one dependant.
struct FtbDependant {
  std::optional<Date> birth;
  std::optional<Date> departed;
  bool incomeOverLimit = false;
  std::vector<FtbEvent> residency, payments, absences, scheme, other;
  std::vector<FtbPeriod> overseas;
};

// The dependant in the scratch tags (the one a screen edits).
FtbDependant LoadedFtbDependant();
// Dependant worksheet `number`; whatever the scratch tags held is kept.
FtbDependant FtbDependantRecord(int number);

enum class FtbPurpose { Maintenance = 1, Benefit = 2, Profile = 3 };

bool IsFtbChild(const FtbDependant& dependant, const Date& day, FtbPurpose purpose);
bool IsFtbChild(int dependant, const Date& day, FtbPurpose purpose);

// Every field of the claim: the answers and the worksheet lists.
std::vector<int> FtbDataTags();
bool FtbDataPresent();
// Asks before removing the whole claim; false when the user said No.
bool DeleteFtbData();

// A spouse's income for the benefit, from a spouse record in the scratch
// tags: the five incomes added and the maintenance paid taken off.
struct FtbSpouseIncome {
  long double amount = 0.0L;
  bool complete = true;  // every one of the six was given
};
FtbSpouseIncome LoadedSpouseIncome();
// Spouse worksheet `number`; 0 or a missing record is no spouse: nothing, complete.
FtbSpouseIncome SpouseIncome(int number);
std::string SpouseIncomeMessage(const std::string& spouseName);

// What the return already holds, offered to the record of the claim in the
// scratch tags while the record's own fields for it are all empty. The claim
// keeps its own copy, which the taxpayer may change; the return's fields are
// never changed from here. Each answers whether it filled anything.
// The claim schedule: the claimant's postal address.
bool OfferClaimantAddress();
// A spouse record: the spouse of the return's spouse details (names, date of
// birth) and the postal address, unless another spouse record holds them.
bool OfferSpouseDetails();
// A spouse record naming the return's spouse: the incomes the return holds
// for them (taxable income, reportable fringe benefits, exempt pension).
bool OfferSpouseIncome();

// A baby bonus record in the scratch tags, while its names and date of
// birth are all empty: the claim's one child born in the income year
// (family name, given name, other names and date of birth into the four
// tags given). None when no child of the claim, or more than one, was born
// in the year. Answers whether it filled anything.
bool OfferChildBornInYear(int familyTag, int givenTag, int otherTag, int birthTag);

// Run as the lodgment section is entered: a spouse with income details
// missing is named, so the claim can be completed before it is lodged.
void FtbDataCheck();

// The benefit itself is worked out by the paying agency from the claim.
inline constexpr const char* kFtbAssessedByAgency =
    "The amount of family tax benefit is assessed by the paying agency from the details of your claim.";

}  // namespace qelt
