// The screens that open each large part of the return: what the part asks
// about and the two ways of moving through it.

#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

namespace {

// Builds the opening screens for the income, deduction, tax offset, other items and Medicare parts
// of the return. Each subclass passes only its class name, a part name and an explanation.
// SectionScreen lays out the explanation, a guide to answering items and using the navigator that
// names the part, and a help box carrying year tags. All five share help topic 123 and hide the
// More button.
constexpr int kSectionHelp = 123;

class SectionScreen : public TInfoScreen {
 public:
  // `part` is used only in the guide's subheading; `explanation` becomes the screen's first
  // paragraph.
  SectionScreen(std::string_view className, const std::string& part, const std::string& explanation)
      : TInfoScreen(className, kSectionHelp) {
    ShowMoreButton = false;
    ScreenLayout layout(*this, 20);
    // The heading uses the Caption that the base screen holds, not the part name.
    layout.Heading(Caption);
    layout.Text({explanation});
    layout.Gap(8);
    // The part name is spliced into the tagged subheading: "income section" yields "Moving through
    // the income section".
    layout.Text({"<T1>Moving through the " + part + "<.>",
                 "Each item starts with a question. Answer <T1>Yes<.> and Qelt asks for the details of the "
                 "item; answer <T1>No<.> and Qelt moves on to the next item. On the detail screens press "
                 "<T1>Next<.> when you have entered everything, or <T1>Prev<.> to go back.",
                 "",
                 "You can also go straight to any item by clicking it in the navigator on the left of the "
                 "window. Nothing you have entered is lost when you jump about."});
    layout.HelpBox(
        {"Have your payment summaries, statements and receipts for 1 July <V99998> to 30 June "
         "<V99999> at hand before you start."});
    // HelpBoxOf finds the box added just above, so this call must follow layout.HelpBox. Year tags
    // are applied only to the help box, because the explanation and guide texts carry none.
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQIncOvr_01 final : public SectionScreen {
 public:
  static constexpr std::string_view kName = "TQIncOvr_01";
  TQIncOvr_01()
      : SectionScreen(kName, "income section",
                      "This part of the return asks about the income you received in the year: salary and "
                      "wages, allowances, pensions, interest, dividends, business income and the rest, one "
                      "item at a time in the order of the return form.") {}
};

class TQDedOvr_01 final : public SectionScreen {
 public:
  static constexpr std::string_view kName = "TQDedOvr_01";
  TQDedOvr_01()
      : SectionScreen(kName, "deduction section",
                      "This part asks about the expenses you can claim as deductions: work-related car, "
                      "travel, clothing and self-education expenses, interest and dividend deductions, "
                      "gifts, tax agent fees and the rest.") {}
};

class TQTaxOffOvr_01 final : public SectionScreen {
 public:
  static constexpr std::string_view kName = "TQTaxOffOvr_01";
  TQTaxOffOvr_01()
      : SectionScreen(
            kName, "tax offset section",
            "This part asks about the tax offsets you may be entitled to, such as those for a "
            "dependent spouse, senior Australians, private health insurance and medical expenses.") {}
};

class TQOthOvr_01 final : public SectionScreen {
 public:
  static constexpr std::string_view kName = "TQOthOvr_01";
  TQOthOvr_01()
      : SectionScreen(kName, "other items section",
                      "This part asks about the remaining items of the return: under 18 income, your "
                      "spouse's details, family tax benefit and the other adjustments.") {}
};

class TQMedOvr_01 final : public SectionScreen {
 public:
  static constexpr std::string_view kName = "TQMedOvr_01";
  TQMedOvr_01()
      : SectionScreen(kName, "Medicare items section",
                      "This part asks whether you can claim a reduction of, or exemption from, the Medicare "
                      "levy, and whether the Medicare levy surcharge applies to you.") {}
};

}  // namespace

std::vector<ScreenClass> SectionScreens() {
  return ScreenClasses<TQIncOvr_01, TQDedOvr_01, TQTaxOffOvr_01, TQOthOvr_01, TQMedOvr_01>();
}

}  // namespace qelt
