// The family tax benefit schedules and the baby bonus claim: each rule on
// the smallest change to a clean family return, and silence on the return
// itself.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/BabyBonus.h"
#include "check/CheckFixture.h"
#include "check/RuleCases.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

// Worksheet kinds that Sheet takes for the spouse, claim, dependant and profile schedules.
constexpr int kSpouses = 19;
constexpr int kClaims = 20;
constexpr int kDependants = 22;
constexpr int kProfiles = 26;

// Changes worksheet `number` of `kind` through the scratch tags.
void Sheet(int kind, int number, const std::function<void()>& change) {
  // Used both to change a worksheet FillFamily stored and to add a new one, such as claim schedule
  // 2 or dependants 2 and 3. change runs before StoreWorksheet, so what it sets is what gets
  // stored.
  LoadWorksheet(kind, number);
  change();
  StoreWorksheet(kind, number);
}

// The clean claim schedule: an address plus the amounts the claim rules read. For instance, 'claim
// amounts missing' clears tag 717 and gets V17.
void CleanClaimSchedule() {
  Text(710, "1 High St");
  Text(712, "Newtown");
  Text(713, "NSW");
  Text(714, "2042");
  Dollars(716, 1000);
  Dollars(717, 0.0011L);
  Dollars(718, 0.0011L);
}
// The clean dependant under the number given. Its birth date of 15/08/2001 is also where the
// profile row and the baby bonus claim start, so those sheets agree with it.
void CleanDependant(const char* number) {
  Text(1107, number);
  Text(741, "Smith");
  Text(711, "Ann");
  Check(736);
  Text(713, "15/08/2001");
}
// The clean spouse is spouse number 1, born 01/01/1965, with tag 1109 checked. Unchecking 1109
// gives V1615A, because the year-end profile then names a spouse who is not current.
void CleanSpouse() {
  Text(1110, "1");
  Text(723, "876543210");
  Text(712, "Smith");
  Text(713, "Jane");
  Check(726);
  Text(715, "01/01/1965");
  Check(1109);
  // All six amounts from 717 to 722 get the same value. 'spouse income missing' clears 719 from
  // among them and gets V1475.
  for (int tag = 717; tag <= 722; ++tag) Dollars(tag, 0.0011L);
}
// Sets tag 713 to 1, the same value CleanSpouse puts at 1110. Clearing 713 is the 'profile at year
// end without the current spouse' case, V1615B.
void CleanProfile(const char* number, const char* from, const char* to) {
  Text(710, number);
  Text(711, from);
  Text(712, to);
  Text(713, "1");
}
// Tag 717 holds 320, the days from the 15/08/2001 birth to 30/06/2002 counted inclusively: 17 in
// August, then 30, 31, 30, 31, 31, 28, 31, 30, 31 and 30. 'more days than a year' sets 400 and
// gets V35.
void CleanBabyBonus() {
  Text(710, "Smith");
  Text(712, "Ann");
  Text(714, "15/08/2001");
  Whole(717, 320);
  Text(719, "2001");
  Dollars(721, 40000);
  Dollars(722, 6000);
}

class FamilyRules : public CheckTest {
 protected:
  // The clean return with a family: a family tax benefit claim for one
  // child with the spouse and a profile for the year, and a baby bonus claim.
  static void FillFamily() {
    // FillCleanReturn comes first, then each Sheet stores worksheet 1 of its kind. The profile's
    // single row covers dependant 1 from birth to year end, code FC, 100 per cent care, and sits
    // inside the profile's whole-year span.
    FillCleanReturn();
    Sheet(kClaims, 1, CleanClaimSchedule);
    Sheet(kDependants, 1, [] { CleanDependant("1"); });
    Sheet(kSpouses, 1, CleanSpouse);
    Sheet(kProfiles, 1, [] {
      CleanProfile("1", "01/07/2001", "30/06/2002");
      SetFieldLst(715, {"1", "15/08/2001", "30/06/2002", "FC", "100"});
    });
    Sheet(kBabyBonusKind, 1, CleanBabyBonus);
  }
};

TEST_F(FamilyRules, BabyBonusRules) {
  // bb turns a change into a case that applies it to baby bonus worksheet 1. The change is copied
  // into the returned lambda, so it outlives the call to bb.
  auto bb = [](std::function<void()> change) { return [change] { Sheet(kBabyBonusKind, 1, change); }; };
  ExpectRuleCases(
      FillFamily,
      {
          {"clean", [] {}, {}},
          {"no child surname", bb([] { ClearField(710); }), {"7910 V17 (Baby bonus - Child surname)"}},
          {"no date of birth",
           bb([] { ClearField(714); }),
           {"7910 V17 (Baby bonus - Child date of birth)", "7910 V1699A", "7910 V1699B"}},
          {"base year 2003",
           bb([] { Text(719, "2003"); }),
           {"7910 V35 (Baby bonus - Base year)", "7910 V1699A", "7910 V1699B"}},
          {"base year with a letter",
           bb([] { Text(719, "20a1"); }),
           {"7910 V44 (Baby bonus - Base Year)", "7910 V35 (Baby bonus - Base year)", "7910 V1699A",
            "7910 V1699B"}},
          {"other names without a given name",
           bb([] {
             // Other names with no given name give V17 for the given name and also V1700.
             ClearField(712);
             Text(713, "Jo");
           }),
           {"7910 V17 (Baby bonus - Child given name)", "7910 V1700"}},
          {"given name not beginning with a letter",
           bb([] { Text(712, "1Ann"); }),
           {"7910 V1217 (Baby bonus - Child given name)"}},
          {"more days than a year", bb([] { Whole(717, 400); }), {"7910 V35 (Baby bonus - Number of days)"}},
          // No day of the claim falls in the year: no claim year income is worked out.
          {"born after the year",
           bb([] { Text(714, "01/07/2002"); }),
           {"7910 V1699A", "7910 V1699B", "7910 V1701"}},
          {"born on the taxpayer's birthday",
           bb([] { Text(714, "15/05/1960"); }),
           {"7910 V1702", "7910 V1703B"}},
          {"responsibility on the last day of the year", bb([] { Text(715, "30/06/2002"); }), {}},
          {"responsibility after the year",
           bb([] { Text(715, "01/07/2002"); }),
           {"7910 V1699A", "7910 V1699B", "7910 V1704"}},
          {"responsibility before the birth", bb([] { Text(715, "14/08/2001"); }), {"7910 V1703A"}},
          {"born before July 1996", bb([] { Text(714, "30/06/1996"); }), {"7910 V1703B"}},
          // A second claim is checked as it stands, without working it out again.
          {"a spouse's surname alone",
           [] {
             // Worksheet 2 is a full clean claim plus tags 723 and 725, so V1709 is the only
             // message reported.
             Sheet(kBabyBonusKind, 2, [] {
               CleanBabyBonus();
               Dollars(723, 40120);
               Text(725, "Smith");
             });
           },
           {"7910 V1709"}},
          {"the taxpayer is not a resident",
           [] {
             // Checking box 3 and unchecking box 2 marks the taxpayer as not a resident, and only
             // V1710 reports it.
             SetFieldChecked(3);
             SetFieldUnchecked(2);
           },
           {"7910 V1710"}},
      });
}

// Each case changes one schedule or one return field. A second profile from 01/01/2002 overlaps
// the whole-year first one and gives V1557. Dependant 41, spouse 21 and profile 21 each give V35,
// some with a rule of their own as well.
TEST_F(FamilyRules, FamilyTaxBenefitRules) {
  ExpectRuleCases(
      FillFamily,
      {
          {"dependant without a claim schedule", [] { ClearField(771); }, {"7801 V1492"}},
          {"two claim schedules", [] { Sheet(kClaims, 2, CleanClaimSchedule); }, {"7801 V1483"}},
          {"no family profile", [] { ClearField(777); }, {"7801 V1485"}},
          {"claim amounts missing", [] { Sheet(kClaims, 1, [] { ClearField(717); }); }, {"7801 V17"}},
          {"bad claim postcode",
           [] { Sheet(kClaims, 1, [] { Text(714, "26A0"); }); },
           {"7801 V35 (FTB - FE - Address Postcode)", "7801 V44 (FTB - FE - Address Postcode)"}},
          {"claim address as above",
           [] { Sheet(kClaims, 1, [] { Text(711, "As above"); }); },
           {"7801 V1212 (FTB - FE)"}},
          {"spouse address with a bad state",
           [] {
             // The spouse's address is set in full, with state XYZ as the only bad part, so V35
             // for the state is the only message.
             Sheet(kSpouses, 1, [] {
               Text(1100, "1 High St");
               Text(1102, "Newtown");
               Text(1103, "XYZ");
               Text(1104, "2042");
             });
           },
           {"7801 V35 (FTB - FB - Address State)"}},
          {"dependants numbered 1 and 1",
           [] { Sheet(kDependants, 2, [] { CleanDependant("1"); }); },
           {"7801 V1546"}},
          {"dependant number 41",
           [] { Sheet(kDependants, 1, [] { Text(1107, "41"); }); },
           {"7801 V35 (FTB - FC)", "7801 V1550"}},
          {"dependant without a sex",
           [] { Sheet(kDependants, 1, [] { SetFieldUnchecked(736); }); },
           {"7801 V17", "7801 V1473"}},
          {"dependant born after the year",
           [] { Sheet(kDependants, 1, [] { Text(713, "01/07/2002"); }); },
           {"7801 V1545"}},
          {"dependant born on the claimant's birthday",
           [] { Sheet(kDependants, 1, [] { Text(713, "15/05/1960"); }); },
           {"7801 V1663"}},
          {"dependant born on the spouse's birthday",
           [] { Sheet(kDependants, 1, [] { Text(713, "01/01/1965"); }); },
           {"7801 V1663"}},
          {"dependant overseas periods that overlap, one without a start and one too early",
           [] {
             // Four from–to pairs: the first two overlap from 01/10/2001, the third has a to date
             // but no from date, and the last lies in 1998. The expected messages are V1484B,
             // V1484C and V1556.
             Sheet(kDependants, 1, [] {
               SetFieldLst(747, {"01/09/2001", "30/10/2001", "01/10/2001", "", "", "01/12/2001", "01/01/1998",
                                 "01/02/1998"});
             });
           },
           {"7801 V1484B", "7801 V1484C", "7801 V1556"}},
          {"dependant care periods, one without a start and one ending as it starts",
           [] {
             Sheet(kDependants, 1, [] {
               // Four cells per row: a row of 100 with no from date, then a row of 50 whose from
               // and to are both 01/12/2001. Together they give V1484B and V1484A.
               SetFieldLst(745, {"100", "", "01/12/2001", "FC", "50", "01/12/2001", "01/12/2001", "SC"});
             });
           },
           {"7801 V1484B", "7801 V1484A"}},
          {"dependant care periods one after another",
           [] {
             Sheet(kDependants, 1, [] {
               // The second row starts on 01/12/2001, the day the first ends, and raises nothing.
               // Maintenance periods differ: sharing 31/12/2001 there gives V1551A.
               SetFieldLst(745,
                           {"100", "15/08/2001", "01/12/2001", "FC", "50", "01/12/2001", "30/06/2002", "SC"});
             });
           },
           {}},
          {"dependant overseas period ending before it starts",
           [] { Sheet(kDependants, 1, [] {
                  // A single period whose to date equals its from date is reported as V1484A.
                  SetFieldLst(747, {"01/09/2001", "01/09/2001"});
                }); },
           {"7801 V1484A"}},
          {"spouse number 21",
           [] { Sheet(kSpouses, 1, [] { Text(1110, "21"); }); },
           {"7801 V35 (FTB - FB)", "7801 V1549"}},
          {"spouse of the taxpayer's sex",
           [] {
             // Unchecking 726 and checking 725 gives the spouse the taxpayer's sex, V1478.
             Sheet(kSpouses, 1, [] {
               SetFieldUnchecked(726);
               Check(725);
             });
           },
           {"7801 V1478"}},
          {"spouse income missing", [] { Sheet(kSpouses, 1, [] { ClearField(719); }); }, {"7801 V1475"}},
          {"two current spouses",
           [] {
             // A copy of the clean spouse numbered 2 keeps tag 1109 checked, so two spouses are
             // current, V1477.
             Sheet(kSpouses, 2, [] {
               CleanSpouse();
               Text(1110, "2");
             });
           },
           {"7801 V1477"}},
          {"profile at year end names a past spouse",
           [] { Sheet(kSpouses, 1, [] { SetFieldUnchecked(1109); }); },
           {"7801 V1615A"}},
          {"profile at year end without the current spouse",
           [] { Sheet(kProfiles, 1, [] { ClearField(713); }); },
           {"7801 V1615B"}},
          {"profile number 21",
           [] { Sheet(kProfiles, 1, [] { Text(710, "21"); }); },
           {"7801 V35 (FTB - FD)"}},
          {"profile ending before it starts",
           [] {
             // The to date 01/01/2002 comes before the from date 02/01/2002. The dependant row
             // from 15/08/2001 to 30/06/2002 now lies outside the profile at both ends, adding
             // V1552A and V1552B.
             Sheet(kProfiles, 1, [] {
               Text(712, "01/01/2002");
               Text(711, "02/01/2002");
             });
           },
           {"7801 V1450A", "7801 V1552A", "7801 V1552B"}},
          {"overlapping profiles",
           [] { Sheet(kProfiles, 2, [] { CleanProfile("2", "01/01/2002", "30/06/2002"); }); },
           {"7801 V1557"}},
      });
}

// The claimant's and each spouse's maintenance tables: what was received
// from each payer, and the periods each payer was liable.
TEST_F(FamilyRules, MaintenanceTableRules) {
  // claim builds a case that sets the claimant's received rows (payer, amount pairs) and liable
  // periods (payer, from, to triples). It also sets the date entitled at 1246, because maintenance
  // without that date raises V1547.
  auto claim = [](std::vector<std::string> received, std::vector<std::string> periods) {
    return [=] {
      // Sheet calls change before it returns, so the inner lambda can take the copied vectors by
      // reference.
      Sheet(kClaims, 1, [&] {
        SetFieldLst(719, received);
        SetFieldLst(720, periods);
      });
      SetFieldStr(1246, "01/07/2001");
    };
  };
  // The spouse's tables live at 1107 and 1108 on the spouse worksheet. No date entitled is set,
  // and the clean spouse case still raises nothing.
  auto spouse = [](std::vector<std::string> received, std::vector<std::string> periods) {
    return [=] {
      Sheet(kSpouses, 1, [&] {
        SetFieldLst(1107, received);
        SetFieldLst(1108, periods);
      });
    };
  };
  // Periods 01/07–31/12/2001 and 31/12/2001–30/06/2002 for one payer share 31/12 and give V1551A.
  // A start of 30/06/2001 is one day before the year and an end of 01/07/2002 one day after it;
  // both give V1481F. Payer 11 gives V35 once for each table.
  ExpectRuleCases(
      FillFamily,
      {
          {"claimant's payer with a period", claim({"1", "500"}, {"1", "01/07/2001", "30/06/2002"}), {}},
          {"spouse's payer with a period", spouse({"1", "500"}, {"1", "01/07/2001", "30/06/2002"}), {}},
          {"payer without a period", claim({"1", "500"}, {}), {"7801 V1481A"}},
          {"period without maintenance", claim({}, {"1", "01/07/2001", "30/06/2002"}), {"7801 V1481B"}},
          {"received row without an amount",
           claim({"1", "", "2", "10"}, {"1", "01/07/2001", "30/06/2002", "2", "01/07/2001", "30/06/2002"}),
           {"7801 V1481C"}},
          {"payer repeated",
           claim({"1", "500", "1", "20"}, {"1", "01/07/2001", "30/06/2002"}),
           {"7801 V1481G"}},
          {"period without its to date", claim({"1", "500"}, {"1", "01/07/2001", ""}), {"7801 V1481D"}},
          {"period ending as it starts",
           claim({"1", "500"}, {"1", "01/09/2001", "01/09/2001"}),
           {"7801 V1481E"}},
          {"period before the year", claim({"1", "500"}, {"1", "30/06/2001", "30/06/2002"}), {"7801 V1481F"}},
          {"period past the year", claim({"1", "500"}, {"1", "01/07/2001", "01/07/2002"}), {"7801 V1481F"}},
          {"periods of one payer overlapping",
           claim({"1", "500"}, {"1", "01/07/2001", "31/12/2001", "1", "31/12/2001", "30/06/2002"}),
           {"7801 V1551A"}},
          {"periods of two payers side by side",
           claim({"1", "500", "2", "500"},
                 {"1", "01/07/2001", "31/12/2001", "2", "01/07/2001", "30/06/2002"}),
           {}},
          {"payer number 11",
           claim({"11", "500"}, {"11", "01/07/2001", "30/06/2002"}),
           {"7801 V35 (FTB - FE)", "7801 V35 (FTB - FE)"}},
          {"amount that is no amount",
           claim({"1", "5x0"}, {"1", "01/07/2001", "30/06/2002"}),
           {"7801 V23 (Maintenance income - Maintenance received amount 5x0)"}},
          {"spouse's payer without a period", spouse({"1", "500"}, {}), {"7801 V1482A"}},
          {"spouse's periods overlapping",
           spouse({"1", "500"}, {"1", "01/07/2001", "31/12/2001", "1", "01/12/2001", "30/06/2002"}),
           {"7801 V1551B"}},
          {"spouse's payer repeated",
           spouse({"2", "500", "2", "20"}, {"2", "01/07/2001", "30/06/2002"}),
           {"7801 V1482G"}},
      });
}

TEST_F(FamilyRules, ClaimantAndChildRules) {
  // overseas sets the claimant's overseas rows on the claim schedule as from–to pairs.
  auto overseas = [](std::vector<std::string> rows) {
    return [=] { Sheet(kClaims, 1, [&] { SetFieldLst(721, rows); }); };
  };
  // births adds dependants 1 to children, each with tag 733 set to together. Two of 2 and three of
  // 3 raise nothing, but 3 together with only 2 schedules gives V1476.
  auto births = [](int children, int together) {
    return [=] {
      for (int n = 1; n <= children; ++n)
        Sheet(kDependants, n, [&] {
          CleanDependant(std::to_string(n).c_str());
          Whole(733, together);
        });
    };
  };
  // Entitlement (1246) and action (1247) dates are compared: action a month before entitlement
  // gives V1662, while the same day raises nothing. Entitlement on 01/07/2002 is past the year,
  // V1562. The spouse number written as 876 543 210 is accepted like the clean 876543210.
  ExpectRuleCases(
      FillFamily,
      {
          {"claimant overseas within the year", overseas({"01/09/2001", "30/09/2001"}), {}},
          {"claimant overseas without a start", overseas({"", "30/09/2001"}), {"7801 V1487B"}},
          {"claimant back the day she left", overseas({"01/09/2001", "01/09/2001"}), {"7801 V1487A"}},
          {"claimant overseas from 1998", overseas({"30/06/1998", "30/09/1998"}), {"7801 V1487C"}},
          {"claimant overseas twice at once",
           overseas({"01/09/2001", "30/09/2001", "15/09/2001", "01/10/2001"}),
           {"7801 V1555"}},
          {"maintenance action without the date entitled",
           [] { SetFieldStr(1247, "01/08/2001"); },
           {"7801 V1547"}},
          {"maintenance received without the date entitled",
           [] {
             // These maintenance rows are set without tag 1246 and raise V1547. The claim helper
             // in MaintenanceTableRules avoids this by setting that tag.
             Sheet(kClaims, 1, [] {
               SetFieldLst(719, {"1", "500"});
               SetFieldLst(720, {"1", "01/07/2001", "30/06/2002"});
             });
           },
           {"7801 V1547"}},
          {"entitled after the year", [] { SetFieldStr(1246, "01/07/2002"); }, {"7801 V1562"}},
          {"action before entitlement",
           [] {
             SetFieldStr(1246, "01/08/2001");
             SetFieldStr(1247, "01/07/2001");
           },
           {"7801 V1662"}},
          {"action on the day of entitlement",
           [] {
             SetFieldStr(1246, "01/08/2001");
             SetFieldStr(1247, "01/08/2001");
           },
           {}},
          {"twins", births(2, 2), {}},
          {"triplets with one schedule missing", births(2, 3), {"7801 V1476"}},
          {"triplets", births(3, 3), {}},
          {"spouse with the taxpayer's number",
           [] { Sheet(kSpouses, 1, [] { Text(723, "123456782"); }); },
           {"7801 V1665A"}},
          {"spouse's number given and marked not known",
           [] { Sheet(kSpouses, 1, [] { Check(730); }); },
           {"7801 V1665B"}},
          {"spouse's number as the screen shows it, in groups of three",
           [] { Sheet(kSpouses, 1, [] { Text(723, "876 543 210"); }); },
           {}},
      });
}

// The children each family profile names.
TEST_F(FamilyRules, ProfileDependantRules) {
  // rows replaces the profile's dependant list, five cells per row: dependant number, from, to, a
  // code and the care percentage.
  auto rows = [](std::vector<std::string> cells) {
    return [=] { Sheet(kProfiles, 1, [&] { SetFieldLst(715, cells); }); };
  };
  ExpectRuleCases(
      FillFamily,
      {
          {"no child named", rows({}), {"7801 V1548C"}},
          {"row without the care percentage", rows({"1", "15/08/2001", "30/06/2002", "FC", ""}), {}},
          {"care percentage with a letter",
           rows({"1", "15/08/2001", "30/06/2002", "FC", "5O"}),
           {"7801 V44 (FTB - FD)"}},
          {"row ending as it starts", rows({"1", "01/09/2001", "01/09/2001", "FC", "100"}), {"7801 V1498"}},
          {"row without its to date", rows({"1", "01/09/2001", "", "FC", "100"}), {"7801 V1548B"}},
          {"dependant number 41",
           rows({"41", "01/09/2001", "30/06/2002", "FC", "100"}),
           {"7801 V35 (FTB - FD)", "7801 V1548C"}},
          {"dependant without a schedule",
           rows({"2", "01/09/2001", "30/06/2002", "FC", "100"}),
           {"7801 V1550"}},
          {"row starting before the profile",
           [] {
             // The profile now starts 01/08/2001, after the row's start of 15/07/2001, giving
             // V1552A.
             Sheet(kProfiles, 1, [] {
               Text(711, "01/08/2001");
               SetFieldLst(715, {"1", "15/07/2001", "30/06/2002", "FC", "100"});
             });
           },
           {"7801 V1552A"}},
          {"row ending after the profile",
           [] {
             // The profile now ends 31/05/2002, before the row's end of 30/06/2002, giving V1552B.
             Sheet(kProfiles, 1, [] {
               Text(712, "31/05/2002");
               SetFieldLst(715, {"1", "15/08/2001", "30/06/2002", "FC", "100"});
             });
           },
           {"7801 V1552B"}},
          {"row past the child's death",
           [] { Sheet(kDependants, 1, [] {
                  // A death on 01/03/2002 while the profile row runs to 30/06/2002 gives V1559.
                  SetFieldLst(1105, {"01/03/2002", "Deceased", ""});
                }); },
           {"7801 V1559"}},
          {"row ending on the child's death",
           [] {
             Sheet(kDependants, 1, [] { SetFieldLst(1105, {"01/03/2002", "Deceased", ""}); });
             // Ending the row on 01/03/2002, the day of death, raises nothing.
             Sheet(kProfiles, 1, [] { SetFieldLst(715, {"1", "15/08/2001", "01/03/2002", "FC", "100"}); });
           },
           {}},
      });
}

TEST_F(FamilyRules, TwentyOneProfilesAreTooMany) {
  FillFamily();
  ClearField(777);
  // Profiles 1 to 21 each start and end on day n of July 2001, padded to two digits (5 gives
  // 05/07/2001), so no two overlap. The 21st profile's number gives V35, as in 'profile number
  // 21'.
  for (int n = 1; n <= 21; ++n) {
    const std::string day = (n < 10 ? "0" : "") + std::to_string(n) + "/07/2001";
    Sheet(kProfiles, n, [&] {
      CleanProfile(std::to_string(n).c_str(), day.c_str(), day.c_str());
      ClearField(713);
    });
  }
  ValidateCase([] {});
  // None of these profiles names the dependant.
  EXPECT_THAT(RuleSummary(), ::testing::ElementsAre("7801 V1553", "7801 V35 (FTB - FD)", "7801 V1548C"));
}

// A claim whose figures cannot be worked out (no base income, a child born
// on the last day of the year, or no date at all) gets its messages and a
// sound figure, never a failure.
TEST_F(FamilyRules, AClaimWithoutFiguresIsCheckedSoundly) {
  struct Case {
    const char* birth;
    long double baseIncome;
  };
  for (const Case& c : {Case{"30/06/2002", 0.0L}, Case{"", 0.0L}, Case{"30/06/2002", 40000.0L}}) {
    // Every field is cleared and the family refilled before each case, so nothing set for one case
    // remains for the next.
    ClearAllFields();
    FillFamily();
    Sheet(kBabyBonusKind, 1, [&] {
      Text(714, c.birth);
      ClearField(717);
      Dollars(721, c.baseIncome);
    });
    ValidateCase([] {});
    // For each case the bonus must be finite and between 0 and 2500 inclusive.
    const long double bonus = BabyBonusOfFirstRecord();
    EXPECT_TRUE(std::isfinite(bonus)) << c.birth;
    EXPECT_GE(bonus, 0.0L) << c.birth;
    EXPECT_LE(bonus, 2500.0L) << c.birth;
    // The stored claim is brought back so tag 718 can be read. It must be either empty or not
    // negative.
    PeekWorksheet(kBabyBonusKind, 1);
    EXPECT_TRUE(FieldEmpty(718) || GetFieldVal(718) >= 0.0L) << c.birth;
  }
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

using FamilyRuleHelp = CheckTest;

// The child's required details point to the baby bonus topic, not to the
// general one of their code.
TEST_F(FamilyRuleHelp, AMissingChildDetailOpensTheBabyBonusTopic) {
  // Every baby bonus answer is given except the child surname at 710. The one expected message is
  // the one 'no child surname' gets in BabyBonusRules, and it must name screen 7910 and carry help
  // id 99000900.
  FillCleanReturn();
  LoadWorksheet(kBabyBonusKind, 1);
  SetFieldStr(712, "Ann");
  SetFieldStr(714, "15/08/2001");
  Whole(717, 320);
  SetFieldStr(719, "2001");
  Dollars(721, 40000);
  Dollars(722, 6000);
  StoreWorksheet(kBabyBonusKind, 1);
  ValidateCase([] {});
  // ASSERT ends the test if the count is wrong, printing the first message's text. The screen and
  // help checks therefore only run when exactly one message exists.
  ASSERT_EQ(ValidationMessageCount(), 1) << ValidationMessageText(0);
  EXPECT_EQ(ValidationMessageScreen(0), 7910);
  EXPECT_EQ(ValidationMessageHelp(0), 99000900);
}

}  // namespace
}  // namespace qelt::test
