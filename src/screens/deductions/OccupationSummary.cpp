// The occupation summary: advice on work-related deductions for the
// occupation chosen at item 1. The occupation screen and the work-related
// deduction items send the user here and get them back afterwards.

#include <string>
#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/income/Occupations.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"

namespace qelt {

using namespace fields;

namespace {

// Screen numbers a return point may hold.
constexpr int kFirstScreenNumber = 1;
// A return point outside 1 to 8299 is not treated as a screen, and that includes the -1 stored
// after each use.
constexpr int kLastScreenNumber = 8299;

// The advice has one section per line. Each line starts with <sN>, and Shown passes the number of
// the section to display to SetLabelSection. Sections 1 to 16 cover kinds of work with advice of
// their own, and kGeneralOccupationHelp holds the advice shown for any other code.
std::vector<std::string> AdviceLines() {
  auto section = [](int n, const std::string& text) { return "<s" + std::to_string(n) + ">" + text; };
  return {
      section(1,
              "<T1>Hospitality<.>: you can claim compulsory or registered uniforms and their laundry, "
              "knives and tools you must supply, and courses that improve your skills in your current "
              "job. Ordinary black-and-white clothing cannot be claimed."),
      section(2,
              "<T1>Defence Force<.>: you can claim the upkeep of your uniform, mess subscriptions and "
              "courses related to your current duties. Costs your unit reimburses cannot be claimed."),
      section(3,
              "<T1>Building and construction<.>: you can claim protective clothing and boots, tools and "
              "equipment (items over $300 are depreciated), and travel between work sites. Travel from "
              "home to a regular site cannot be claimed."),
      section(4,
              "<T1>Cleaning<.>: you can claim protective clothing, compulsory uniforms, and travel "
              "between two cleaning jobs on the same day."),
      section(5,
              "<T1>Performing arts<.>: you can claim costumes and make-up for performances, singing or "
              "acting lessons that keep up your skills, agents' fees and the cost of promoting yourself."),
      section(6,
              "<T1>Factory work<.>: you can claim protective clothing, safety boots and glasses, and "
              "union fees."),
      section(7,
              "<T1>Motor mechanics<.>: you can claim tools (depreciated when over $300), protective "
              "clothing, trade journals and courses on new vehicle systems."),
      section(8,
              "<T1>Hair and beauty<.>: you can claim scissors, combs and other tools of trade, "
              "compulsory uniforms, and courses related to your current work."),
      section(9,
              "<T1>Lawyers<.>: you can claim your practising certificate, law society subscriptions, "
              "legal texts and professional development courses."),
      section(10,
              "<T1>Nursing<.>: you can claim uniforms and their laundry, registration and union fees, "
              "courses, and equipment such as fob watches and stethoscopes."),
      section(11,
              "<T1>Computing<.>: you can claim technical books and journals, courses on your current "
              "work, and the work share of your own computer and internet costs."),
      section(12,
              "<T1>Police<.>: you can claim uniforms and their laundry, firearm and other licences you "
              "must hold, and fitness costs only where the job requires a high level of fitness."),
      section(13,
              "<T1>Airline staff<.>: you can claim uniforms, licence and medical renewals, and "
              "overnight travel costs not covered by an allowance."),
      section(14,
              "<T1>Sales and real estate<.>: you can claim car expenses between clients, mobile phone "
              "costs for work calls, and licence and association fees."),
      section(15,
              "<T1>Teaching<.>: you can claim teaching aids and books, union fees, courses related to "
              "your current teaching, and the work share of your computer."),
      section(16,
              "<T1>Truck driving<.>: you can claim meals and accommodation on overnight trips (keep "
              "your logbook), licence renewals and protective clothing."),
      section(kGeneralOccupationHelp,
              "You can claim expenses you incurred in earning your salary or wages, such as work "
              "clothing, tools, courses related to your current job and union fees, provided you were "
              "not reimbursed. Keep receipts when your work expenses come to more than $300."),
  };
}

// Reached through the links on the occupation screen and in the work-related deduction items,
// which record occupationReturnPoint before they jump here.
class TQEmpSum final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQEmpSum";
  TQEmpSum() : TInfoScreen(kName, 176) {
    ScreenLayout layout(*this);
    layout.Heading("Occupation summary");
    ScreenControl& text = layout.Text(
        {"Your main occupation: <T1><V39><.>", "Occupation code: <V38>", "",
         "Work-related expenses are claimed at the deduction items D1 to D5. The box below says what "
         "people in your kind of work can often claim.",
         "", "Press <T1>Next<.> to go back to where you came from."});
    // Only the code and description tags are filled from their fields; any other tag is left as it
    // is.
    text.Label()->OnScreenTag = [](int id, std::string& tag) {
      if (id == kOccupationCode || id == kOccupationDescription) tag = FieldText(id);
    };
    help_ = &layout.HelpBox(AdviceLines());
  }

 protected:
  // The section is chosen each time the screen is shown, so a change of occupation since the last
  // visit shows up. A code that OccupationHelpSection maps to 0 falls back to the general advice.
  void Shown() override {
    const long long code = GetFieldInt(kOccupationCode);
    const int section = OccupationHelpSection(code);
    help_->SetLabelSection(section != 0 ? section : kGeneralOccupationHelp);
  }

  // A valid return point sends the user back to the screen that linked here; otherwise the next
  // section follows. The point is reset to -1 afterwards so that a later visit cannot return to a
  // stale screen.
  void OnNext() override {
    const int back = Interview().occupationReturnPoint;
    if (back >= kFirstScreenNumber && back <= kLastScreenNumber)
      GoToScreen(back);
    else
      GoToNextSection();
    Interview().occupationReturnPoint = -1;
  }

 private:
  // Set in the constructor; Shown switches its visible section.
  ScreenControl* help_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> DeductionsOccupationSummaryScreens() { return ScreenClasses<TQEmpSum>(); }

}  // namespace qelt
