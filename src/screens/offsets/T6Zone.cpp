// T6: the zone and overseas forces tax offset. The zone questions find the
// days spent in an ordinary zone and in a special area and turn them into the
// engine's days by kind of place (488 zone A, 489 zone B, 490 special area);
// the overseas forces questions count the days of service at each rate (424,
// 430). Both lead to the dependants the offset is raised for: the T1
// dependant screens asked again, the notional dependent children and the
// sole parent's questions; dependant details given for the T1 offsets are
// offered again rather than typed twice. The engine works the offset out
// (220); an item that leaves nothing to claim says so instead.

#include <string>

#include "calc/DerivedTotals.h"
#include "calc/TotalsRules.h"
#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Every screen of the zone, overseas forces and dependant parts shares this help number.
constexpr int kHelp = 630;
// A sole parent's child earning more than this is no longer counted.
constexpr long double kSoleParentIncomeLimit = 1785.0L;
// This is the upper bound for the weeks in TQ37_04; a larger entry is reset to it.
constexpr int kWeeksInYear = 52;
// This bit of kOtherOffsetsChosen marks the overseas forces part as chosen; Chosen tests it.
constexpr int kOverseasChosen = 4;
// Positions in the run of other offsets (NextOtherOffsetScreen): T6 ends
// at 4; the zone part's end at 3 leads to the overseas part when chosen.
constexpr int kAfterT6 = 4;
// These are the screen numbers the helpers jump to: the first overseas question, the first
// dependant question, and the zone B rate question that follows the zone A rate days.
constexpr int kOverseasFirst = 6312;
constexpr int kDependantsFirst = 6307;
constexpr int kZoneBRateQuestion = 6316;

// A count of days; the zero marker of a typed 0 is no day.
long double Days(int tag) {
  // A stored 0.4 counts as 0 days, and 12 stays 12.
  const long double days = GetFieldVal(tag);
  return days < 1.0L ? 0.0L : days;
}

// This is a bit test. With kOtherOffsetsChosen at 6, Chosen(4) is true; at 3, it is false.
bool Chosen(int value) { return (GetFieldInt(kOtherOffsetsChosen) & value) != 0; }

// The zone part gave the engine some days to count.
bool ZoneDaysGiven() { return Days(kZoneADays) + Days(kZoneBDays) + Days(kSpecialAreaDays) > 0.0L; }

// After the service days: what they come to, or that there are none.
void LeaveServiceDays() {
  // The recalculation runs first, so the two rate totals read next are current. Any day at either
  // rate leads to screen 6317, and none to screen 6318.
  RecalculateAllTotals();
  GoToScreen(Days(kOverseasDaysA) + Days(kOverseasDaysB) > 0.0L ? 6317 : 6318);
}

// Out of the overseas part: the dependants when some days count, else the
// next offset chosen.
void LeaveOverseasPart() {
  // Zone days count here too, so a qualifying zone with no service days still reaches the
  // dependants.
  if (ZoneDaysGiven() || Days(kOverseasDaysA) + Days(kOverseasDaysB) > 0.0L)
    GoToScreen(kDependantsFirst);
  else
    GoToNextOtherOffset(kAfterT6);
}

// Truncates toward zero for use in messages, so 182.9 shows as "182".
std::string Whole(long double value) { return std::to_string(static_cast<long long>(value)); }

// After the zone part: the overseas part when it was chosen too; otherwise the
// dependants when the zone counts, else the next offset chosen.
void LeaveZonePart(bool qualified) {
  // When the overseas part is chosen it comes first, even after a qualifying zone.
  // LeaveOverseasPart then decides about the dependants, checking the zone days again.
  if (Chosen(kOverseasChosen))
    GoToScreen(kOverseasFirst);
  else if (qualified)
    GoToScreen(kDependantsFirst);
  else
    GoToNextOtherOffset(kAfterT6);
}

// Days of several kinds that together cannot pass the year.
bool TotalDaysWithinYear(ScreenControl& focus, long double total) {
  // A total equal to kDaysInYear passes. Above it, the message is shown, the focus goes to the
  // control passed in, and the screen stays.
  if (total <= kDaysInYear) return true;
  ShowInformation("Check number of days entered. Total days cannot exceed " + Whole(kDaysInYear) +
                  ". Please correct before continuing");
  focus.Focus();
  return false;
}

// --- zone -----------------------------------------------------------------------------

class TQ38_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_01";
  TQ38_01() : TQuestionScreen(kName, kHelp) {
    // No deletes both the days typed on these screens and the engine's zone A, zone B and special
    // area days, together with the reduction and fields 427 and 857. No zone days are then left
    // for LeaveOverseasPart to find.
    clearOnNo = {kOrdinaryZoneDays, kSpecialZoneDays, 427, kZoneADays, kZoneBDays,
                 kSpecialAreaDays,  kZoneReduction,   857};
    ScreenLayout layout(*this);
    layout.Heading("Did you live or work in a remote area of Australia (a zone) during the year?");
    layout.Text(
        {"Zone A, zone B and the special areas within them are the remote and isolated parts of "
         "Australia listed in the Almanak. Living there for 183 days or more in the year may give "
         "you a tax offset."});
    layout.HelpBox({"<T1>Answer No<.> if you did not. The zone days entered before are then removed."});
  }

 protected:
  void OnNo() override {
    // This replaces the default No. After clearing and recalculating, the flow goes through
    // LeaveZonePart as not qualified.
    DeleteItemData(std::span<const int>(clearOnNo), true);
    RecalculateAllTotals();
    LeaveZonePart(false);
  }
};

class TQ38_01a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ38_01a";
  TQ38_01a() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.SetFieldLeft(354);
    layout.Heading("Days in an ordinary zone");
    days_ = &layout.Whole("Days in zone A or zone B, outside the special areas", kOrdinaryZoneDays, 3);
    layout.HelpBox(
        {"Count the days you lived or worked in zone A or zone B between 1 July <V99998> and 30 June "
         "<V99999>, leaving out days in a special area. Enter 0 if there were none."});
    UseYearTags(*HelpBoxOf(*this));
  }

 protected:
  bool MayLeave() override {
    return DaysInYearGiven(*days_, "You must enter the number of days you were in zone A or zone B.");
  }
  // Ordinary days that reach kZoneQualifyingDays on their own go to screen 6303; fewer go to
  // screen 6305.
  void OnNext() override { GoToScreen(Days(kOrdinaryZoneDays) >= kZoneQualifyingDays ? 6303 : 6305); }

 private:
  ScreenControl* days_ = nullptr;
};

class TQ38_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ38_02";
  TQ38_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Which zone were those days in?");
    zoneA_ = &layout.Whole("Days in zone A", kZoneADays, 3);
    layout.Whole("Days in zone B", kZoneBDays, 3);
    layout.HelpBox(
        {"Split the days in an ordinary zone between zone A and zone B. Together they cannot be "
         "more than the days you entered before."});
    // Once MayLeave accepts, the screen always moves on to screen 6304.
    nextScreen = 6304;
  }

 protected:
  bool MayLeave() override {
    // Checked against the ordinary days only once they were given.
    const long double ordinary = Days(kOrdinaryZoneDays);
    // With 200 ordinary days, 120 in zone A and 90 in zone B make 210 and are refused, while 120
    // and 80 pass.
    if (ordinary <= 0.0L || Days(kZoneADays) + Days(kZoneBDays) <= ordinary) return true;
    ShowInformation("Total Days are greater than " + Whole(ordinary) + ". Please correct before continuing");
    zoneA_->Focus();
    return false;
  }

 private:
  ScreenControl* zoneA_ = nullptr;
};

class TQ38_02b final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_02b";
  TQ38_02b() : TQuestionScreen(kName, kHelp) {
    // No removes only the special area fields; the ordinary zone days and their zone A and B split
    // are kept.
    clearOnNo = {kSpecialZoneDays, 427, kSpecialAreaDays};
    yesScreen = 6305;
    ScreenLayout layout(*this);
    layout.Heading("Did you also live or work in a special area during the year?");
    layout.Text({"The special areas are the most isolated parts of the zones. Their offset is higher."});
    layout.HelpBox({"<T1>Answer No<.> if you did not. Special area days entered before are then removed."});
  }

 protected:
  void OnNo() override {
    DeleteItemData(std::span<const int>(clearOnNo), true);
    RecalculateAllTotals();
    // After clearing, LeaveZonePart is told the zone counts, so the dependants follow unless the
    // overseas part comes first.
    LeaveZonePart(true);
  }
};

class TQ38_01b final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ38_01b";
  TQ38_01b() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Days in a special area");
    days_ = &layout.Whole("Days in a special area", kSpecialZoneDays, 3);
    layout.HelpBox(
        {"Count the days you lived or worked in a special area during the year. Enter 0 if there were "
         "none. With your days in an ordinary zone they cannot be more than 365."});
  }

 protected:
  bool MayLeave() override {
    // The && short-circuits, so the year limit is checked only once the special days were given.
    // The two kinds of days together may not pass kDaysInYear.
    return DaysInYearGiven(*days_, "You must enter the number of days you were in a special area.") &&
           TotalDaysWithinYear(*days_, Days(kOrdinaryZoneDays) + Days(kSpecialZoneDays));
  }
  void OnNext() override {
    const long double ordinary = Days(kOrdinaryZoneDays);
    const long double special = Days(kSpecialZoneDays);
    if (ordinary + special < kZoneQualifyingDays) {
      // Too few days in any zone: the recalculation counts none of them.
      RecalculateAllTotals();
      GoToScreen(6311);
      return;
    }
    // The special days are copied into the engine's special area field, or that field is cleared
    // when there are none.
    if (special > 0.0L)
      SetFieldVal(kSpecialAreaDays, special);
    else
      ClearField(kSpecialAreaDays);
    // With no ordinary days, or special days filling the whole year, no day is left for zone A or
    // zone B, so both are cleared.
    if (ordinary <= 0.0L || special >= kDaysInYear) {
      ClearField(kZoneADays);
      ClearField(kZoneBDays);
    } else if (ordinary < kZoneQualifyingDays) {
      // Fewer ordinary days than qualify on their own: which zone decides
      // how they add to the special area days.
      GoToScreen(6306);
      return;
    }
    // This is reached when no split is needed or the ordinary days qualify on their own; in that
    // case the split given earlier stands.
    RecalculateAllTotals();
    LeaveZonePart(true);
  }

 private:
  ScreenControl* days_ = nullptr;
};

class TQ38_02c final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_02c";
  TQ38_02c() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Were your days in an ordinary zone in zone A?");
    layout.Text({"Together with your special area days they make up the 183 days that qualify."});
    layout.HelpBox({"<T1>Answer No<.> if they were in zone B."});
  }

 protected:
  void OnYes() override { Answer(kZoneADays, kZoneBDays); }
  void OnNo() override { Answer(kZoneBDays, kZoneADays); }

 private:
  static void Answer(int zone, int other) {
    // All the ordinary days go to the chosen zone, and the other zone is cleared so no day is
    // counted in both. For example, 60 ordinary days answered Yes give zone A 60 and leave zone B
    // empty.
    SetFieldVal(zone, Days(kOrdinaryZoneDays));
    ClearField(other);
    RecalculateAllTotals();
    LeaveZonePart(true);
  }
};

class TQ38_06 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_06";
  TQ38_06() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("You cannot claim the zone tax offset");
    layout.Text(
        {"You were in a zone for fewer than 183 days during the year, counting the days in an "
         "ordinary zone and in a special area together.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // Totals are recalculated on display, so they drop the zone days the recalculation no longer
  // counts.
  void Shown() override { RecalculateAllTotals(); }
  // Here the zone does not count, so the dependants can only follow through the overseas part.
  void OnNext() override { LeaveZonePart(false); }
};

// --- overseas forces --------------------------------------------------------------------

class TQ38_07 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_07";
  TQ38_07() : TQuestionScreen(kName, kHelp) {
    // No clears the days at both rates, their totals, and fields 858 and 859. Each of TQ38_04 and
    // TQ38_05 clears one rate's share of these.
    clearOnNo = {kOverseasDaysA,
                 kOverseasDaysB,
                 kOverseasDefenceDaysA,
                 kOverseasUnDaysA,
                 kOverseasDefenceDaysB,
                 kOverseasUnDaysB,
                 858,
                 859};
    yesScreen = 6315;
    ScreenLayout layout(*this);
    layout.Heading("Did you serve overseas with the Defence Force or a United Nations armed force?");
    layout.Text({"Service in a specified overseas locality may give you the overseas forces tax offset."});
    layout.HelpBox({"<T1>Answer No<.> if you did not. The days of service entered before are then removed."});
  }

 protected:
  void OnNo() override {
    DeleteItemData(std::span<const int>(clearOnNo), true);
    RecalculateAllTotals();
    LeaveOverseasPart();
  }
};

// The days of service at one rate: with the Defence Force and with a United
// Nations armed force; the engine adds them up.
class ServiceDaysScreen : public TEntryScreen {
 public:
  // The two tags are kept so MayLeave can sum them. first_ is protected so TQ38_04a can focus it
  // for its wider check.
  ServiceDaysScreen(std::string_view name, const std::string& heading, int defence, int un)
      : TEntryScreen(name, kHelp), defence_(defence), un_(un) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    first_ = &layout.Whole("Days with the Defence Force", defence, 3);
    layout.Whole("Days with a United Nations armed force", un, 3);
    layout.HelpBox({"Enter 0 where there were none. Together the days cannot be more than 365."});
  }

 protected:
  bool MayLeave() override { return TotalDaysWithinYear(*first_, Days(defence_) + Days(un_)); }
  void OnNext() override {
    // OverseasServiceDays runs before the Moved hook. The hook chooses where to go; by default
    // that is the zone B rate question.
    OverseasServiceDays();
    Moved();
  }
  virtual void Moved() { GoToScreen(kZoneBRateQuestion); }
  ScreenControl* first_ = nullptr;

 private:
  int defence_;
  int un_;
};

class TQ38_08 final : public ServiceDaysScreen {
 public:
  static constexpr std::string_view kName = "TQ38_08";
  TQ38_08()
      : ServiceDaysScreen(kName, "Days of service in a locality at the zone A rate", kOverseasDefenceDaysA,
                          kOverseasUnDaysA) {}
};

class TQ38_04a final : public ServiceDaysScreen {
 public:
  static constexpr std::string_view kName = "TQ38_04a";
  TQ38_04a()
      : ServiceDaysScreen(kName, "Days of service in a locality at the zone B rate", kOverseasDefenceDaysB,
                          kOverseasUnDaysB) {}

 protected:
  bool MayLeave() override {
    // After the check on this rate's own pair, the days at both rates must also fit together. For
    // example, 100 and 100 at each rate pass pair by pair but make 400 in all, which is compared
    // with kDaysInYear.
    return ServiceDaysScreen::MayLeave() &&
           TotalDaysWithinYear(*first_, Days(kOverseasDefenceDaysA) + Days(kOverseasUnDaysA) +
                                            Days(kOverseasDefenceDaysB) + Days(kOverseasUnDaysB));
  }
  // The zone B rate days are the last service entries, so leaving this screen ends the service
  // questions.
  void Moved() override { LeaveServiceDays(); }
};

// Whether there was service at one rate; No removes its days (asking first).
class ServiceRateQuestion : public TQuestionScreen {
 public:
  ServiceRateQuestion(std::string_view name, const std::string& heading, std::vector<int> days,
                      int daysScreen)
      : TQuestionScreen(name, kHelp) {
    // The given days fields become clearOnNo, so No deletes exactly this rate's entries, and Yes
    // goes to daysScreen.
    clearOnNo = std::move(days);
    yesScreen = daysScreen;
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.Text(
        {"The Almanak lists the overseas localities and the zone rate that applies to each of them."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you did not. The days of service at this rate entered before are "
         "then removed."});
  }

 protected:
  void OnNo() override {
    // Deleting comes before the Declined hook, so LeaveServiceDays, when TQ38_05 reaches it,
    // recalculates without these days.
    DeleteItemData(std::span<const int>(clearOnNo), true);
    Declined();
  }
  virtual void Declined() = 0;
};

class TQ38_04 final : public ServiceRateQuestion {
 public:
  static constexpr std::string_view kName = "TQ38_04";
  TQ38_04()
      : ServiceRateQuestion(kName, "Did you serve in a locality at the zone A rate?",
                            {kOverseasDefenceDaysA, kOverseasUnDaysA, kOverseasDaysA, 858}, 6313) {}

 protected:
  // Declining the zone A rate still leads on to the zone B rate question.
  void Declined() override { GoToScreen(kZoneBRateQuestion); }
};

class TQ38_05 final : public ServiceRateQuestion {
 public:
  static constexpr std::string_view kName = "TQ38_05";
  TQ38_05()
      : ServiceRateQuestion(kName, "Did you serve in a locality at the zone B rate?",
                            {kOverseasDefenceDaysB, kOverseasUnDaysB, kOverseasDaysB, 859}, 6314) {}

 protected:
  // Declining the zone B rate ends the service questions the same way as leaving the zone B rate
  // days screen.
  void Declined() override { LeaveServiceDays(); }
};

class TQ38_12 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_12";
  TQ38_12() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your days of overseas service");
    ScreenControl& text = layout.Text(
        {"Days counted at the zone A rate: <T1><V" + std::to_string(kOverseasDaysA) + "><.>",
         "Days counted at the zone B rate: <T1><V" + std::to_string(kOverseasDaysB) + "><.>", "",
         "The dependants you maintained may raise the offset. Press <T1>Next<.> to go on to them."});
    ShowFieldValues(text);
    // The summary leads straight to the dependants.
    nextScreen = kDependantsFirst;
  }
};

class TQ38_10 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_10";
  TQ38_10() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("You cannot claim the overseas forces tax offset");
    layout.Text({"You entered no days of service in a specified overseas locality.", "",
                 "Press <T1>Next<.> to go on."});
  }

 protected:
  // Zone days alone may still send the flow on to the dependants.
  void OnNext() override { LeaveOverseasPart(); }
};

// --- dependants ---------------------------------------------------------------------------

class TQ38_02a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_02a";
  TQ38_02a() : TQuestionScreen(kName, kHelp) {
    // No removes every dependant answer of this offset, including the sole parent's income and
    // weeks and field 101. The flow then goes to screen 6336, where the sole parent questions also
    // end.
    clearOnNo = {
        kNotionalChildList, kZoneSpouse, kZoneChildHousekeeper, kZoneHousekeeper, kSoleParentChildIncome,
        kSoleParentWeeks,   101};
    yesScreen = 6308;
    noScreen = 6336;
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a dependant during that time?");
    layout.Text(
        {"A spouse, a child-housekeeper, a housekeeper or a child or student you maintained "
         "raises the offset, even where no dependant tax offset is allowed for them."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you maintained no one. The dependants entered for this offset are "
         "then removed."});
  }

 protected:
  // Totals are recalculated after the clearing step whether or not anything was removed, so the
  // offset matches the dependants that remain.
  void AfterClear(bool /*cleared*/) override { RecalculateAllTotals(); }
};

class TQ38_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_03";
  TQ38_03() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a spouse?");
    layout.Text({"Your spouse counts whatever their separate net income."});
  }

 protected:
  void OnYes() override {
    // The flag is set before branching, so it stays set whichever details screen follows.
    SetFieldChecked(kZoneSpouse);
    // Details given for the dependant spouse offset are offered before
    // being asked again.
    GoToScreen(FieldEmpty(kSpouseFamilyName) ? 6319 : 6309);
  }
  void OnNo() override {
    SetFieldUnchecked(kZoneSpouse);
    GoToScreen(6322);
  }
};

class TQ38_03a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_03a";
  TQ38_03a() : TQuestionScreen(kName, kHelp) {
    yesScreen = 6310;
    noScreen = 6319;
    ScreenLayout layout(*this);
    layout.Heading("Are the details of your spouse you gave before still right?");
    ScreenControl& text =
        layout.Text({"Your spouse: <T1><V" + std::to_string(kSpouseGivenNames) + "> <V" +
                         std::to_string(kSpouseFamilyName) + "><.>",
                     "Separate net income: <T1><V" + std::to_string(kSpouseSeparateNetIncome) + "><.>"});
    // The details are shown as stored. No goes to screen 6319, where they can be entered again.
    ShowFieldValues(text);
    layout.HelpBox({"<T1>Answer No<.> to look at the details again and correct them."});
  }
};

class TQ38_03b final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_03b";
  TQ38_03b() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse");
    layout.Text({"Your spouse is counted for the zone or overseas forces offset.", "",
                 "Press <T1>Next<.> to go on to the child-housekeeper."});
    nextScreen = 6322;
  }
};

class TQ38_11 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_11";
  TQ38_11() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a child-housekeeper?");
    layout.Text({"A child-housekeeper is your child aged 16 or more who kept house for you full time."});
  }

 protected:
  void OnYes() override {
    SetFieldChecked(kZoneChildHousekeeper);
    // A stored income means details were given before, so they are offered for confirmation at
    // screen 6323; otherwise they are asked for at screen 6324.
    GoToScreen(FieldEmpty(kChildHousekeeperIncome) ? 6324 : 6323);
  }
  void OnNo() override {
    SetFieldUnchecked(kZoneChildHousekeeper);
    GoToScreen(6329);
  }
};

class TQ38_13 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ38_13";
  TQ38_13() : TQuestionScreen(kName, kHelp) {
    yesScreen = 6327;
    noScreen = 6324;
    ScreenLayout layout(*this);
    layout.Heading("Are the details of your child-housekeeper you gave before still right?");
    ScreenControl& text = layout.Text(
        {"Separate net income: <T1><V" + std::to_string(kChildHousekeeperIncome) + "><.>",
         "Days you had the child-housekeeper: <T1><V" + std::to_string(kChildHousekeeperDays) + "><.>"});
    ShowFieldValues(text);
    layout.HelpBox({"<T1>Answer No<.> to look at the details again and correct them."});
  }
};

class TQ38_14 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_14";
  TQ38_14() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your child-housekeeper");
    layout.Text(
        {"Your child-housekeeper is counted for the zone or overseas forces offset for the days "
         "you entered.",
         "", "Press <T1>Next<.> to go on to the housekeeper."});
    nextScreen = 6329;
  }
};

class TQ38_15 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_15";
  TQ38_15() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your child-housekeeper is not counted");
    layout.Text({"You had no days with a child-housekeeper, so none is counted for this offset.", "",
                 "Press <T1>Next<.> to go on to the housekeeper."});
  }

 protected:
  void OnNext() override {
    // With no days, the flag set on TQ38_11 is turned off again, so the child-housekeeper is not
    // counted.
    SetFieldUnchecked(kZoneChildHousekeeper);
    GoToScreen(6329);
  }
};

class TQ38_16 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ38_16";
  TQ38_16() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Other dependent children and students");
    layout.Table(kNotionalChildList,
                 {{.title = "Name", .length = 40, .width = 300},
                  {.title = "Relationship", .length = 20, .width = 200}},
                 6);
    // An empty table is valid; TQ38_02a's No deletes the whole list.
    layout.HelpBox(
        {"List each other child under 21, or student under 25, you maintained. Leave the table "
         "empty if there was none."});
  }
};

// --- sole parent ------------------------------------------------------------------------------

class TQ37_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ37_01";
  TQ37_01() : TQuestionScreen(kName, kHelp) {
    // No clears the child's income, the weeks and field 101, then goes to screen 6336.
    clearOnNo = {kSoleParentChildIncome, kSoleParentWeeks, 101};
    noScreen = 6336;
    ScreenLayout layout(*this);
    layout.Heading("Were you a sole parent during the year?");
    layout.Text({"You were a sole parent if you had no spouse and you cared for a child on your own."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you were not. The sole parent answers entered before are then "
         "removed."});
  }
};

class TQ37_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ37_02";
  TQ37_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your child's separate net income");
    layout.Amount("Separate net income of the child", kSoleParentChildIncome);
    layout.HelpBox({"Enter the income of the child you cared for on your own. If it was nothing, enter 0."});
  }

 protected:
  void OnNext() override {
    // An income of exactly 1,785 is still counted and goes on to the weeks at screen 6334. An
    // income of 1,785.01 clears the weeks and field 101 and goes to screen 6336.
    if (GetFieldVal(kSoleParentChildIncome) > kSoleParentIncomeLimit) {
      // The child is not counted: the weeks would change nothing.
      ClearField(kSoleParentWeeks);
      ClearField(101);
      GoToScreen(6336);
    } else {
      GoToScreen(6334);
    }
  }
};

class TQ37_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ37_04";
  TQ37_04() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Weeks as a sole parent");
    weeks_ = &layout.Whole("Number of weeks", kSoleParentWeeks, 2);
    layout.HelpBox({"Enter 52 if it was the whole year, or 0 if there were no such weeks."});
  }

 protected:
  bool MayLeave() override {
    const std::string limit = std::to_string(kWeeksInYear);
    // An empty field is refused, so the weeks must be typed, even if the answer is 0.
    if (FieldEmpty(kSoleParentWeeks)) {
      ShowInformation("You must entered the number of weeks.\nIf zero enter zero or if full year enter " +
                      limit + ".");
      weeks_->Focus();
      return false;
    }
    // Above 52, both the store and the control are set to 52 and leaving is refused once, so the
    // taxpayer sees the corrected value. Pressing Next again then passes.
    if (GetFieldVal(kSoleParentWeeks) > kWeeksInYear) {
      ShowInformation("You entered a number of weeks greater than " + limit + " The value will be reset to " +
                      limit + ".");
      SetFieldVal(kSoleParentWeeks, kWeeksInYear);
      weeks_->SetValue(kWeeksInYear);
      weeks_->Focus();
      return false;
    }
    return true;
  }
  // Days() serves for weeks too: 0, a blank or anything below 1 counts as none and goes to screen
  // 6335.
  void OnNext() override { GoToScreen(Days(kSoleParentWeeks) > 0.0L ? 6336 : 6335); }

 private:
  ScreenControl* weeks_ = nullptr;
};

class TQ37_04b final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ37_04b";
  TQ37_04b() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No weeks as a sole parent");
    layout.Text(
        {"You were not a sole parent for any week of the year, so the sole parent amount is not "
         "counted for this offset.",
         "", "Press <T1>Next<.> to go on."});
    nextScreen = 6336;
  }
};

// --- the end of the item ------------------------------------------------------------------

class TQ38_17 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ38_17";
  TQ38_17() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Reduction of the zone offset");
    layout.Amount("Amount the zone offset is reduced by", kZoneReduction);
    layout.HelpBox(
        {"Most people leave this empty. Enter an amount only where the Almanak tells you to "
         "reduce your zone offset."});
  }

 protected:
  void OnNext() override {
    // The recalculation applies the reduction before kZoneOffset is read. A positive offset leads
    // to screen 6338, and nothing left leads to screen 6337.
    RecalculateAllTotals();
    GoToScreen(GetFieldVal(kZoneOffset) > 0.0L ? 6338 : 6337);
  }
};

class TQ38_18 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_18";
  TQ38_18() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No zone or overseas forces tax offset");
    layout.Text(
        {"From your answers there is no zone or overseas forces tax offset to claim: no days "
         "count, or the reduction takes the whole offset.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // Leaves T6 at its position in the run of other offsets, as TQ38_09 does.
  void OnNext() override { GoToNextOtherOffset(kAfterT6); }
};

class TQ38_09 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ38_09";
  TQ38_09() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your zone or overseas forces tax offset");
    ScreenControl& text = layout.Text(
        {"From your answers Qelt works out this tax offset: <T1><V" + std::to_string(kZoneOffset) + "><.>",
         "", "It is included in your estimate. Press <T1>Next<.> to go on."});
    ShowFieldValues(text);
  }

 protected:
  // Totals are recalculated on display, so the offset shown includes every answer and the
  // reduction.
  void Shown() override { RecalculateAllTotals(); }
  void OnNext() override { GoToNextOtherOffset(kAfterT6); }
};

}  // namespace

std::vector<ScreenClass> OffsetZoneScreens() {
  // Registers the 30 concrete screen classes. The abstract bases ServiceDaysScreen and
  // ServiceRateQuestion are not listed.
  return ScreenClasses<TQ38_01, TQ38_01a, TQ38_02, TQ38_02b, TQ38_01b, TQ38_02c, TQ38_06, TQ38_07, TQ38_08,
                       TQ38_04a, TQ38_02a, TQ38_03, TQ38_11, TQ38_14, TQ38_16, TQ37_01, TQ37_02, TQ37_04,
                       TQ38_17, TQ38_09, TQ38_03a, TQ38_03b, TQ38_04, TQ38_05, TQ38_12, TQ38_10, TQ38_13,
                       TQ38_15, TQ37_04b, TQ38_18>();
}

}  // namespace qelt
