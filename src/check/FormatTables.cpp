/*
 * Holds two fixed tables that never change at run time and hands them out read-only. The first
 * pairs 117 display names with short upper-case codes; the second lists 48 three-letter health
 * fund codes. TitleTable and HealthFundCodes return spans over the arrays. FillTitleList copies
 * one column of the title table into a caller's vector, and TitleIndex maps a code back to its
 * row. All four read the same arrays in the same order, so the position TitleIndex returns matches
 * the position of that row in the list FillTitleList builds.
 */
#include "check/FormatChecks.h"

#include <array>

// The title and health fund tables: what the personal-details screen offers
// and what validation accepts.

namespace qelt {

namespace {

// Rows are sorted by display name, and this order fixes both the order of the lists FillTitleList
// builds and the indexes TitleIndex returns, so inserting a row moves every later index up by one.
// The declared count has to be kept equal to the rows given: more initialisers fail to compile,
// while fewer would leave value-initialised rows at the end that both functions still walk.
constexpr std::array<TitleRow, 117> kTitles{{
    {"Abbot", "ABBOT"},
    {"Able Seaman", "AB"},
    {"Admiral", "ADM"},
    {"Air Chief Marshal", "ACM"},
    {"Air Commodore", "AIR CDRE"},
    {"Air Marshal", "AM"},
    {"Air Vice Marshal", "AVM"},
    {"Airman/Aircraftman", "AC"},
    {"Alderman", "ALDERMAN"},
    {"Archbishop", "ARCHBISHOP"},
    {"Archdeacon", "ARCHDEACON"},
    {"Associate Professor", "ASSOC PROF"},
    {"Baron", "BARON"},
    {"Baroness", "BARONESS"},
    {"Bishop", "BISHOP"},
    {"Brigadier", "BRIG"},
    {"Brother", "BR"},
    {"Cadet", "CDT"},
    {"Canon", "CANON"},
    {"Captain", "CAPT"},
    {"Cardinal", "CARDINAL"},
    {"Chaplain", "CHAP"},
    {"Chief Petty Officer", "CPO"},
    {"Colonel", "COL"},
    {"Commander", "CMDR"},
    {"Commissioner", "CMM"},
    {"Commodore", "CDRE"},
    {"Constable", "CONST"},
    {"Corporal", "CPL"},
    {"Count", "COUNT"},
    {"Countess", "COUNTESS"},
    {"Dame", "DAME"},
    {"Deacon", "DEACON"},
    {"Deaconess", "DEACONESS"},
    {"Dean", "DEAN"},
    {"Deputy Superintendent", "DEPUTY SUPT"},
    {"Doctor", "DR"},
    {"Duchess", "DUCHESS"},
    {"Duke", "DUKE"},
    {"Earl", "EARL"},
    {"Executor for", "EF"},
    {"Father", "FR"},
    {"Flight Lieutenant", "FLT LT"},
    {"Flight Sergeant", "FSGT"},
    {"Flying Officer", "FLGOFF"},
    {"General", "GEN"},
    {"Group Captain", "GP CAPT"},
    {"Gunner", "GNR"},
    {"His/Her Royal Highness", "HRH"},
    {"Honorable", "HON"},
    {"Honourable Judge", "HON JUDGE"},
    {"Honourable Justice", "HON JUST"},
    {"Inspector", "INSP"},
    {"Judge", "JUDGE"},
    {"Justice", "JUST"},
    {"Lady", "LADY"},
    {"Lance Bombadier", "LBDR"},
    {"Lance Corporal", "LCPL"},
    {"Leading Aircraftman", "LAC"},
    {"Leading Aircraftwoman", "LACW"},
    {"Leading Seaman", "LS"},
    {"Lieutenant", "LT"},
    {"Lieutenant Colonel", "LT COL"},
    {"Lieutenant Commander", "LT CMDR"},
    {"Lieutenant General", "LT GEN"},
    {"Lord", "LORD"},
    {"Madam", "MADAM"},
    {"Major", "MAJ"},
    {"Major General", "MAJ GEN"},
    {"Master", "MASTER"},
    {"Matron", "MATRON"},
    {"Mayor", "MAYOR"},
    {"Mayoress", "MAYORESS"},
    {"Midshipman", "MIDN"},
    {"Miss", "MISS"},
    {"Monsignor", "MON"},
    {"Most Reverend", "MOST REV"},
    {"Mr", "MR"},
    {"Mrs", "MRS"},
    {"Ms", "MS"},
    {"Pastor", "PASTOR"},
    {"Patriarch", "PATRIARCH"},
    {"Petty Officer", "PO"},
    {"Pilot Officer", "PLT OFF"},
    {"Prior", "PRIOR"},
    {"Private", "PTE"},
    {"Professor", "PROF"},
    {"Rabbi", "RABBI"},
    {"Rear Admiral", "RADM"},
    {"Rector", "RECTOR"},
    {"Representative for", "RF"},
    {"Reverend", "REV"},
    {"Right Honourable", "RT HON"},
    {"Right Reverend", "RT REV"},
    {"Right Reverend Bishop", "RT REV BISHOP"},
    {"Right Reverend Monsignor", "RT REV MON"},
    {"Seaman", "SMN"},
    {"Second Lieutenant", "2LT"},
    {"Senator", "SEN"},
    {"Senior Constable", "SNR CONST"},
    {"Sergeant", "SGT"},
    {"Sir", "SIR"},
    {"Sister", "SR"},
    {"Squadron Leader", "SQN LDR"},
    {"Staff Sergeant", "SSGT"},
    {"Sub Lieutenant", "SBLT"},
    {"Superintendent", "SUPR"},
    {"Swami", "SWAMI"},
    {"Trustee for", "TF"},
    {"Very Reverend", "VERY REV"},
    {"Vicar", "VICAR"},
    {"Vice Admiral", "VADM"},
    {"Viscount", "VISCOUNT"},
    {"Warrant Officer", "WO"},
    {"Warrant Officer Class 1", "WO1"},
    {"Warrant Officer Class 2", "WO2"},
    {"Wing Commander", "WG CDR"},
}};

// Kept in alphabetical order; HealthFundCodes hands them out in exactly this order.
constexpr std::array<const char*, 48> kHealthFunds{
    "ACA", "AHB", "AHM", "AMA", "AUF", "CBH", "CDH", "CPS", "CUA", "FAI", "GMF", "GMH",
    "GUF", "HBA", "HBF", "HCF", "HCI", "HHB", "HIF", "IOF", "IOR", "LHM", "LHS", "MBF",
    "MBP", "MCL", "MDH", "MIM", "MUI", "NHB", "NIB", "NMH", "NTF", "OTH", "PWA", "QTU",
    "RBH", "RTE", "SGI", "SLM", "SPE", "SPS", "TBF", "TFS", "UAD", "UAF", "WDH", "YMH",
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const TitleRow> TitleTable() { return kTitles; }

// Clearing first makes repeated calls replace the list rather than append to it. With longNames
// the first entry is "Abbot"; without it, "ABBOT".
void FillTitleList(std::vector<std::string>& list, bool longNames) {
  list.clear();
  for (const TitleRow& row : kTitles) list.emplace_back(longNames ? row.name : row.code);
}

// Linear search with an exact, case-sensitive comparison against the code column, so "MR" finds
// the Mr row while "mr" or "Mr" returns -1. The first matching row wins.
int TitleIndex(std::string_view code) {
  for (size_t i = 0; i < kTitles.size(); ++i)
    if (code == kTitles[i].code) return static_cast<int>(i);
  return -1;
}

// Only the pointers are exposed, as pointers to const characters, so callers can read the codes
// but not change them.
std::span<const char* const> HealthFundCodes() { return kHealthFunds; }

}  // namespace qelt
