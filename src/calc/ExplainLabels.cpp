// The words and screens of fields, for explanations: kept apart from the
// recorder because the printed form's records are read here.

#include <map>
#include <span>
#include <string>

#include "calc/Explain.h"
#include "interview/ScreenCatalogue.h"
#include "print/FieldTypes.h"
#include "print/ScriptFormat.h"
#include "print/Scripts.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

// One fixed caption for a tag; FieldLabel checks these before any screen's caption, so a tag
// listed here keeps these words whatever its screen is called.
struct Label {
  int tag;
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
};

// Which field the interview screen asks for each tag, read once from the
// return's printed form (each of its boxes names the screen behind it).
const std::map<int, int>& ScreensByTag() {
  // A function-local static is built once, on the first call, and C++ makes that first build safe
  // across threads; every later call returns the same map, so the scripts are read at most once
  // per run.
  static const std::map<int, int> screens = [] {
    std::map<int, int> out;
    // Every box of every script of the printed return is visited, band by band and record by
    // record.
    for (const char* name : kReturnFormScripts) {
      for (const ScriptBand& band : ReadScript(FindScript(name))) {
        for (const ScriptRecord& record : band.records) {
          // The tag and the screen are read as 16-bit numbers from fixed places in the record's
          // bytes.
          const int tag = GetI16(record.bytes, 3);
          const int screen = GetI16(record.bytes, 5);
          // Only records of kind 'E' are kept, and only those with a valid tag and a screen that
          // is positive and not kDroppedField. emplace keeps the first screen found for a tag, so
          // a later box naming the same tag with another screen is ignored.
          if (Kind(record.bytes) == 'E' && ValidTag(tag) && screen > 0 && screen != kDroppedField)
            out.emplace(tag, screen);
        }
      }
    }
    return out;
  }();
  return screens;
}

}  // namespace

namespace explain {

// Returns 0 for a tag that no box of the form names, so a caller can test the result as a plain
// yes or no.
int FormScreen(int tag) {
  const std::map<int, int>& screens = ScreensByTag();
  const auto found = screens.find(tag);
  return found == screens.end() ? 0 : found->second;
}

}  // namespace explain

std::string FieldLabel(int tag) {
  // This is a linear scan of kLabels, and the first entry with a matching tag wins.
  for (const Label& l : kLabels)
    if (l.tag == tag) return l.text;
  if (const int screen = FieldScreen(tag)) {
    std::string caption = CatalogueCaption(screen);
    // An empty catalogue caption falls through to the numbered words rather than giving an empty
    // label.
    if (!caption.empty()) return caption;
  }
  // For example, tag 1234 with no caption of either kind reads "Field 1234".
  return "Field " + std::to_string(tag);
}

}  // namespace qelt
