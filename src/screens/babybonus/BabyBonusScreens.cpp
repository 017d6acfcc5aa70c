// The baby bonus claim: the eligibility steps, the child, the days claimed,
// the base year election, the estimate of the bonus and the transfer of
// eligibility between spouses. The claim is worksheet 1 of the baby bonus
// kind, so every screen after the first reads and writes it through the
// worksheet scratch tags.
//
// Screens 12 to 25 of the section speak of the taxpayer; 26 to 38 ask the
// same steps of the spouse who transfers eligibility to the taxpayer. One
// class serves both numbers and knows its path by the number it is shown at.

#include <optional>
#include <string>

#include "calc/BabyBonus.h"
#include "check/Validation.h"
#include "ftb/FtbData.h"
#include "interview/Navigation.h"
#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Predicates.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace fields;

namespace {

// The claim record's scratch tags.
namespace claim {
// These tags are read and written through the field store while worksheet 1 of the baby bonus kind
// is open. ClaimQuestion and ClaimEntry open it when their screen is created.
constexpr int kChildFamilyName = 710;
constexpr int kCompleted = 711;  // -1 once the claim has been completed
constexpr int kChildGivenName = 712;
constexpr int kChildOtherNames = 713;
constexpr int kBirth = 714;
constexpr int kResponsibility = 715;  // legal responsibility gained other than by birth
constexpr int kDeath = 716;
constexpr int kDaysClaimed = 717;
constexpr int kVariedPeriod = 718;
// Holds the base year as its drop-down shows it, "2001" or "2002" when chosen from the list.
constexpr int kBaseYear = 719;
constexpr int kBaseIncome = 721;
constexpr int kBaseTax = 722;
constexpr int kClaimIncome = 723;
// This tag and kSpouseNameUnchanged are the Yes and No ticks of TQBB_18's name-changed pair.
constexpr int kSpouseNameChanged = 728;
constexpr int kSpousePreviousSurname = 729;
constexpr int kSpouseNameUnchanged = 730;
constexpr int kSpouseTransfers = 731;
constexpr int kSpouseBaseYear = 735;
// This tag and kNotWholePeriodSpouse are TQBB_16's Yes and No ticks, kept from both being ticked
// by MakeExclusiveClick.
constexpr int kWholePeriodSpouse = 739;
constexpr int kNotWholePeriodSpouse = 740;
// These three amounts must all be filled before TQBB_16's Calculate shows the spouse's bonus.
constexpr int kSpouseIncome2001 = 741;
constexpr int kSpouseTax2001 = 742;
constexpr int kSpouseIncome2002 = 743;
}  // namespace claim

using namespace claim;

// By GoToScreen's split, 7923 is screen 23 of section 79. TQBB_12's OnNext uses screen 23 and
// below as the own path.
constexpr int kOwnNotEligible = 7923;
// Screen 38 of the same section, where TQBB_12 is shown for the spouse path.
constexpr int kSpouseNotEligible = 7938;
// Section 80, screen 1: where leaving the claim takes the interview.
constexpr int kAfterSection = 8001;
constexpr int kSpouseClaimStart = 7926;  // the spouse path's first screen

// For example, number 7926 gives 26, which SpousePath counts as the spouse's steps.
int ScreenInSection() { return CurrentScreenNumber() % 100; }
// The steps asked again of the spouse.
bool SpousePath() { return ScreenInSection() >= 26; }
// The texts that speak of the spouse from the transfer questions on.
bool SpouseTexts() { return ScreenInSection() >= 24; }
// Both targets show TQBB_12, which picks its texts from kBabyBonusReason and the screen number.
int NotEligibleScreen() { return SpousePath() ? kSpouseNotEligible : kOwnNotEligible; }

const std::string kCrLf = "\r\n";

// DropClaim asks this only when a claim worksheet exists.
const std::string kDropWarning =
    "You have answered \"Yes\" to this question previously. Answering \"No\" will" + kCrLf +
    "cause information to be deleted." + kCrLf + kCrLf +
    "Answering \"No\" to this question means your baby bonus application will not be lodged" + kCrLf +
    "and baby bonus information already entered will be deleted." + kCrLf + kCrLf +
    "Are you sure you wish to continue with this deletion?";
// EligibilityStep asks this on No only after a child's date of birth has been entered.
const std::string kNotEligibleWarning =
    "You have answered \"Yes\" to this question previously. Answering \"No\" will" + kCrLf +
    "cause information to be deleted." + kCrLf + kCrLf +
    "Answering \"No\" to this question means you will not be eligible for baby bonus" + kCrLf +
    "and baby bonus information already entered will be deleted." + kCrLf + kCrLf +
    "Are you sure you wish to continue with this deletion?";

// --- dates of the claim ---------------------------------------------------------

std::string Trimmed(int tag) {
  const std::string text = GetFieldStr(tag);
  return std::string(TrimText(text));
}
// Gives no date when the field does not parse, so callers can test presence and order in one step.
std::optional<Date> DateOf(int tag) { return ParseDate(GetFieldStr(tag)); }
// The trim rejects blanks, and DateTextBlank also rejects the empty date mask. An untouched date
// edit therefore holds no text.
bool HoldsText(int tag) { return !TrimText(FieldText(tag)).empty() && !DateTextBlank(FieldText(tag)); }
// The claim starts when legal responsibility was gained, else at the birth.
std::string StartText() {
  // A legal-responsibility date, when one is held, takes precedence over the birth date.
  return HoldsText(kResponsibility) ? GetFieldStr(kResponsibility) : GetFieldStr(kBirth);
}

// The day eligibility ends: the death, the day before the fifth birthday
// or the end of the year, whichever comes first.
std::string EligibilityEndText() {
  // A death date wins outright. Without one, the fifth birthday is used only when it falls before
  // kYearEnd. Example: a birth on 10/3/1997 gives a fifth birthday of 10/3/2002, so eligibility
  // ends on 9/3/2002.
  if (const auto death = DateOf(kDeath)) return FormatDate(*death);
  if (const auto birth = DateOf(kBirth)) {
    const Date fifth = FifthBirthday(*birth);
    // Going through day serials and subtracting 1 gives the day before the fifth birthday.
    if (fifth < kYearEnd) return FormatDate(DateFromSerial(DaySerial(fifth) - 1));
  }
  return FormatDate(kYearEnd);
}

// Given name, a blank, then family name, with the blank kept even when one part is empty.
std::string ChildName() { return GetFieldStr(kChildGivenName) + " " + GetFieldStr(kChildFamilyName); }

// A code of the not-eligible screen, then that screen.
void NotEligible(int code) {
  // The reason is stored before moving, because TQBB_12's Shown reads it to choose its headline
  // and reason.
  SetFieldVal(kBabyBonusReason, code);
  GoToScreen(NotEligibleScreen());
}

// No to the first two questions: the claim goes (asking first when there
// is one) and the interview leaves the section. False keeps the user.
bool DropClaim() {
  // When the user declines the warning, nothing is deleted and no position is set, so the screen
  // stays.
  if (WorksheetKindHasItems(kBabyBonusKind) && !AskYesNoWarning(kDropWarning, "Warning")) return false;
  DeleteItemData({kBabyBonusData}, false);
  GoToScreen(kAfterSection);
  // The lodged mark is unchecked only after the claim data is gone and the position is set.
  SetFieldUnchecked(kBabyBonusLodged);
  return true;
}

// --- texts that speak of the person on the path ------------------------------------

enum PathTag {
  // The values count up from 8001, so kDo is 8008. Texts name them as value tags: "<V8008> <V8002>
  // satisfy" reads "Do you satisfy" on the own path and "Does your spouse satisfy" on the spouse
  // path.
  kSubject = 8001,   // "You" / "Your spouse"
  kSubjectLower,     // "you" / "your spouse"
  kOther,            // "your spouse" / "you"
  kOtherCapital,     // "Your spouse" / "You"
  kWere,             // "were" / "was"
  kAre,              // "are" / "is"
  kHave,             // "have" / "has"
  kDo,               // "Do" / "Does"
  kSatisfy,          // "satisfy" / "satisfies"
  kAreAsked,         // "Are" / "Is", opening a question
  kPossessive,       // "your" / "your spouse's"
  kOtherHas,         // "Has your spouse" / "Have you"
  // Restarts at 8020, so kClaimStart is 8021 and kEligibilityEnd is 8022.
  kChild = 8020,     // the child's given and family name
  kClaimStart,       // the start of the claim
  kEligibilityEnd,   // the end of eligibility
  kYear2003 = 10000  // "2003"
};

// The path is worked out again on each call, so one text reads differently at the own and spouse
// screen numbers. Any id not listed shows that field's text.
void PathValue(int id, std::string& out) {
  const bool spouse = SpousePath();
  switch (id) {
    case kSubject:
      out = spouse ? "Your spouse" : "You";
      return;
    case kSubjectLower:
      out = spouse ? "your spouse" : "you";
      return;
    case kOther:
      out = spouse ? "you" : "your spouse";
      return;
    case kOtherCapital:
      out = spouse ? "You" : "Your spouse";
      return;
    case kWere:
      out = spouse ? "was" : "were";
      return;
    case kAre:
      out = spouse ? "is" : "are";
      return;
    case kHave:
      out = spouse ? "has" : "have";
      return;
    case kDo:
      out = spouse ? "Does" : "Do";
      return;
    case kSatisfy:
      out = spouse ? "satisfies" : "satisfy";
      return;
    case kAreAsked:
      out = spouse ? "Is" : "Are";
      return;
    case kPossessive:
      out = spouse ? "your spouse's" : "your";
      return;
    case kOtherHas:
      out = spouse ? "Have you" : "Has your spouse";
      return;
    case kChild:
      out = ChildName();
      return;
    case kClaimStart:
      out = StartText();
      return;
    case kEligibilityEnd:
      out = EligibilityEndText();
      return;
    case kYear2003:
      out = "2003";
      return;
    default:
      out = FieldText(id);
      return;
  }
}

// Returns the control so that a layout call can be wrapped in place.
ScreenControl& PathText(ScreenControl& text) {
  UseYearTags(text, PathValue);
  return text;
}

// Empties edits that a choice closed: their fields and what they show.
void EmptyEdits(TChildForm& form, std::initializer_list<ScreenControl*> edits) {
  // Typed text is stored first, so the emptiness test sees it and a reload cannot undo typing in
  // other edits. The reload happens only when something was cleared.
  StoreScreenControls(form);
  bool emptied = false;
  for (ScreenControl* c : edits)
    if (FieldNotEmpty(c->Tag()) || !c->Text().empty()) {
      ClearField(c->Tag());
      emptied = true;
    }
  if (emptied) LoadScreenControls(form);
}

// Every screen after the first edits the claim record.
class ClaimQuestion : public TQuestionScreen {
 public:
  using TQuestionScreen::TQuestionScreen;
  // Opening worksheet 1 at creation makes the claim tags address the claim record for the screen's
  // whole life.
  void ChildFormCreate() override { OpenWorksheetKind(kBabyBonusKind, 1); }
};

class ClaimEntry : public TEntryScreen {
 public:
  using TEntryScreen::TEntryScreen;
  void ChildFormCreate() override { OpenWorksheetKind(kBabyBonusKind, 1); }
};

// A refusal of Prev: the message, and the number Prev took off the history
// goes back on, so the next Prev starts from this screen again.
void RefusePrevWhen(std::function<bool()> refuse, std::string message) {
  // The current leave check is captured and chained. Because the kit installs its check before
  // calling Shown, a screen calling this from Shown wraps that check.
  LeaveCheck inner = Navigation().leaveCheck;
  SetLeaveCheck([inner, refuse = std::move(refuse), message = std::move(message)](std::uint8_t& result) {
    // Only a step back can be refused; going forward falls through to the inner check.
    if (GoingBack() && refuse()) {
      ShowInformation(message);
      // Prev has already taken a number off the history, so the current screen's number goes back
      // on, and a later Prev starts from here.
      Interview().screenHistory.push_back(Navigation().screenNumber);
      // The screen stays: the next press is not a step back.
      Navigation().goingBack = false;
      result = 0;
      RefuseLeave();
      return;
    }
    // A Prev that is not refused, and every forward move, still meets the check that was installed
    // before.
    if (inner) inner(result);
  });
}

// --- the eligibility steps --------------------------------------------------------

class TQBB_00 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQBB_00";
  TQBB_00() : TQuestionScreen(kName, 78) {
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you or your spouse have a baby, or gain legal responsibility for a child under 5, after 30 June "
        "2001?");
    layout.Text(
        {"The baby bonus is paid to a parent for a first child born or taken into care on or after 1 July "
         "2001. It gives back part of the tax the parent paid in an earlier year."});
    layout.HelpBox(
        {"<T1>Answer No<.> if no child arrived in your family after 30 June 2001. A baby bonus claim entered "
         "before is then deleted."});
  }

 protected:
  // DropClaim's result is ignored. On a refusal no position is set, and staying on the screen
  // means not leaving it.
  void OnNo() override { DropClaim(); }
};

class TQBB_01 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_01";
  TQBB_01() : ClaimQuestion(kName, 3030) {
    ScreenLayout layout(*this);
    layout.Heading("Do you want to claim the baby bonus?");
    layout.Text(
        {"The next questions take you through the steps of the claim: whether you are eligible, the child, "
         "the days you claim and your base year. Qelt then estimates your bonus."});
    layout.HelpBox({"<T1>Answer No<.> if you do not want to claim. A claim entered before is then deleted."});
  }

 protected:
  // When the spouse already transfers eligibility, Yes goes to 7926, the spouse path's first
  // screen; otherwise it goes to 7912, screen 12 of the own path.
  void OnYes() override { GoToScreen(FieldChecked(kSpouseTransfers) ? 7926 : 7912); }
  void OnNo() override {
    // The claim worksheet is closed before the deletion and opened again only when the user keeps
    // the claim.
    CloseWorksheetKind();
    // Staying on the screen keeps the claim open as it was.
    if (!DropClaim()) OpenWorksheetKind(kBabyBonusKind, 1);
  }
};

// A step that, answered No, makes the subject not eligible for a reason.
class EligibilityStep : public ClaimQuestion {
 public:
  // `code` is the reason NotEligible records on No; `spouseHelp` replaces the help context on the
  // spouse path.
  EligibilityStep(std::string_view name, int help, int spouseHelp, int code)
      : ClaimQuestion(name, help), code_(code), spouseHelp_(spouseHelp) {}

 protected:
  void Shown() override {
    // On the own path the help context is left as it stands.
    if (SpousePath()) HelpContext = spouseHelp_;
  }
  void OnNo() override {
    // A child entered already: this answer loses the claim.
    if (HoldsText(kBirth) && !AskYesNoWarning(kNotEligibleWarning, "Warning")) return;
    NotEligible(code_);
  }

 private:
  int code_;
  int spouseHelp_;
};

class TQBB_02 final : public EligibilityStep {
 public:
  static constexpr std::string_view kName = "TQBB_02";
  TQBB_02() : EligibilityStep(kName, 3026, 3049, 1) {
    ScreenLayout layout(*this);
    PathText(layout.Heading(
        "Step 1: <V8008> <V8002> satisfy the conditions for a child that arrived after 30 June <V9998>?"));
    PathText(
        layout.Text({"<V8001> must have been the child's parent, or have gained legal responsibility for the "
                     "child, and the child must have been under 5 and in <V8011> care."}));
    layout.HelpBox({"Answer <T1>No<.> if these conditions are not met: no baby bonus can then be claimed."});
  }
};

class TQBB_13 final : public EligibilityStep {
 public:
  static constexpr std::string_view kName = "TQBB_13";
  TQBB_13() : EligibilityStep(kName, 3021, 3055, 2) {
    ScreenLayout layout(*this);
    PathText(layout.Heading(
        "Step 2: <V8008> <V8002> have an eligible child during the <V9998>-<V9999> income year?"));
    layout.Text({"An eligible child is the first child of the family born or taken into care in the year."});
  }
};

// --- the child --------------------------------------------------------------------

class TQBB_03 final : public ClaimEntry {
 public:
  static constexpr std::string_view kName = "TQBB_03";
  TQBB_03() : ClaimEntry(kName, 3045) {
    // At 7928, screen 28 of the spouse path, only the help context differs.
    ShowsAt({{.number = 7928, .helpContext = 3056}});
    ScreenLayout layout(*this);
    layout.Heading("The eligible child");
    familyName_ = &layout.TextEdit("Family name", kChildFamilyName, 30);
    givenName_ = &layout.TextEdit("Given name", kChildGivenName, 15);
    layout.TextEdit("Other names", kChildOtherNames, 30);
    birth_ = &layout.Date("Date of birth", kBirth);
    responsibility_ = &layout.Date("Date legal responsibility gained", kResponsibility);
    death_ = &layout.Date("Date of the child's death", kDeath);
    // Leaving any of the three dates stores every bound control and loads them again, so each edit
    // shows what its field now holds.
    for (ScreenControl* date : {birth_, responsibility_, death_})
      date->OnExit = [this] {
        StoreScreenControls(*this);
        LoadScreenControls(*this);
      };
    PathText(layout.Text(
        {"Leave the date legal responsibility was gained empty when the child was born after 30 June "
         "<V9998>."}));
    // Section 1 speaks to the taxpayer and section 2 to the spouse; Shown picks one by the screen
    // number.
    bereavement_ =
        &layout.HelpBox({"<s1;Y0>If your child died, enter the date of death. You may still claim the baby "
                         "bonus for the time the child was in your care.",
                         "<s2;Y0>If the child died, enter the date of death. Your spouse's claim is then for "
                         "the time the child was in your spouse's care."});
    UseYearTags(*HelpBoxOf(*this));
  }
  // The base class runs first, so the wipe and the offer act on the open claim record.
  void ChildFormCreate() override {
    ClaimEntry::ChildFormCreate();
    // Only the name the worksheet gave itself goes: a family name typed
    // before the date of birth is the user's.
    WipeDefaultWorksheetName();
    // The child the family tax benefit claim has born in the year, offered;
    // the bonus record keeps its own copy.
    OfferChildBornInYear(kChildFamilyName, kChildGivenName, kChildOtherNames, kBirth);
  }

 protected:
  // The spouse wording starts at screen 24, which is before the spouse path itself begins at 26.
  void Shown() override { bereavement_->SetLabelSection(SpouseTexts() ? 2 : 1); }
  bool MayLeave() override;

 private:
  ScreenControl* familyName_ = nullptr;
  ScreenControl* givenName_ = nullptr;
  ScreenControl* birth_ = nullptr;
  ScreenControl* responsibility_ = nullptr;
  ScreenControl* death_ = nullptr;
  ScreenControl* bereavement_ = nullptr;
};

std::string MustComplete(const std::string& field) {
  return "You must complete field \"" + field + "\" before moving on.";
}

// The year range written out for the refusal messages below.
const std::string kYearRange = "(1/7/2001 to 30/6/2002)";

// The checks run in order and the first failure is shown and focused. For example, a birth before
// kYearStart with no legal-responsibility date is refused at that date, before any age test. Each
// `return Refuse(...), false` uses the comma operator, because Refuse returns nothing.
bool TQBB_03::MayLeave() {
  const auto birth = DateOf(kBirth);
  const auto responsibility = DateOf(kResponsibility);
  const auto death = DateOf(kDeath);
  if (!HoldsText(kChildFamilyName)) return Refuse(MustComplete("Family name"), familyName_), false;
  if (!HoldsText(kChildGivenName)) return Refuse(MustComplete("Given name"), givenName_), false;
  if (!birth) return Refuse(MustComplete("Date of birth"), birth_), false;
  if (*birth < kYearStart && !responsibility)
    return Refuse(MustComplete("Date legal responsibility gained"), responsibility_), false;
  // A child is refused once WholeYearsBetween counts more than 4 from the birth to the start of
  // the year.
  if (WholeYearsBetween(kYearStart, *birth) > 4)
    return Refuse("This child was older than 5 at the start of the tax year." + kCrLf +
                      "As baby bonus only applies to children under the age of 5 you must enter the details "
                      "of a younger child or go back and answer \"No\" to the previous eligibility question",
                  birth_),
           false;
  if (responsibility && WholeYearsBetween(*responsibility, *birth) > 4)
    return Refuse("The child event must be prior to the child's fifth birthday.", responsibility_), false;
  if (*birth > kYearEnd)
    return Refuse("To be eligible for the baby bonus this year the child must be born before 1/7/2002.",
                  birth_),
           false;
  // A legal-responsibility date must fall within the income year, bounds included.
  if (responsibility && (*responsibility < kYearStart || *responsibility > kYearEnd))
    return Refuse("The date of your child event must be during the current tax year " + kYearRange + ".",
                  responsibility_),
           false;
  if (death && (*death < kYearStart || *death > kYearEnd))
    return Refuse("The bereavement date must be during the current tax year " + kYearRange +
                      " otherwise leave this field blank.",
                  death_),
           false;
  // A death date must not come before the birth or the legal-responsibility date.
  if (death && *death < *birth)
    return Refuse("The bereavement date must be on or after the child's date of birth.", death_), false;
  if (death && responsibility && *death < *responsibility)
    return Refuse("The bereavement date must be on or after the date of the child event.", death_), false;
  if (responsibility && *responsibility < *birth)
    return Refuse(
               "The date you gained legal responsibility for the child cannot be earlier than the child's "
               "date of birth.",
               responsibility_),
           false;
  return true;
}

class TQBB_14 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_14";
  TQBB_14() : ClaimQuestion(kName, 3046) {
    ShowsAt({{.number = 7929, .helpContext = 3057}});
    ScreenLayout layout(*this);
    PathText(layout.Heading(
        "<V8008> <V8002> have children from another relationship born after 30 June <V9998>?"));
    layout.Text(
        {"The baby bonus is for one child of each family: another parent may claim for another child."});
  }

 protected:
  // Yes keeps the default of the next screen; No skips ahead three screens.
  void OnNo() override { GoForward(3); }
};

class TQBB_04 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_04";
  TQBB_04() : ClaimQuestion(kName, 3047) {
    ShowsAt({{.number = 7930, .helpContext = 3058}});
    ScreenLayout layout(*this);
    PathText(
        layout.Heading("Did <V8003> have legal responsibility for and care of <V8020> at any time from "
                       "<V8021> to <V8022>?"));
  }

 protected:
  // No skips the next screen and lands two further on.
  void OnNo() override { GoForward(2); }
};

class TQBB_06 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_06";
  TQBB_06() : ClaimQuestion(kName, 3048) {
    ShowsAt({{.number = 7931, .helpContext = 3059}});
    ScreenLayout layout(*this);
    PathText(layout.Heading("<V8012> been eligible for the baby bonus for another child?"));
    layout.Text({"Only one baby bonus can be paid for the children of one family in a year."});
  }

 protected:
  // Eligibility for another child ends the claim with reason 3; No moves to the next screen.
  void OnYes() override { NotEligible(3); }
  void OnNo() override { GoForward(); }
};

class TQBB_05 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_05";
  TQBB_05() : ClaimQuestion(kName, 3050) {
    ShowsAt({{.number = 7932, .helpContext = 3060}});
    ScreenLayout layout(*this);
    PathText(layout.Heading("<V8010> <V8002> the eligible person for <V8020>?"));
    layout.Text(
        {"When more than one person could claim for the child, the eligible person is chosen in this order: "
         "the person with legal responsibility and care of the child for the longest time, then the person "
         "who had it first, then the person the parents agree on."});
  }

 protected:
  // On the spouse path Yes always moves one screen. The own path skips three screens after a death
  // and two otherwise.
  void OnYes() override {
    if (SpousePath())
      GoForward();
    else
      GoForward(IsBereavement() ? 3 : 2);
  }
  void OnNo() override { NotEligible(4); }
};

// --- the days, the base year and the bonus ------------------------------------------

// The days from the start of the claim to the end of the year, or to the
// fifth birthday within it. Zero without a start date.
long UnadjustedPeriod(bool& endsAtFifthBirthday) {
  // When the child has not died and the fifth birthday falls inside the year, the days run from
  // the start to that birthday. Otherwise they run to kYearEnd with 1 added, counting both ends:
  // assuming DaysBetween gives 364 from 1/7/2001 to 30/6/2002, a claim starting 1/7/2001 gives
  // 365.
  endsAtFifthBirthday = false;
  const auto start = ParseDate(StartText());
  const auto birth = DateOf(kBirth);
  // Without a parsable start there is no period. MayLeave then skips the upper bound, because its
  // test needs a birth date.
  if (!start) return 0;
  if (birth && !IsBereavement()) {
    const Date fifth = FifthBirthday(*birth);
    if (fifth >= kYearStart && fifth <= kYearEnd) {
      endsAtFifthBirthday = true;
      return DaysBetween(fifth, *start);
    }
  }
  return DaysBetween(kYearEnd, *start) + 1;
}

class TQBB_07 final : public ClaimEntry {
 public:
  static constexpr std::string_view kName = "TQBB_07";
  TQBB_07() : ClaimEntry(kName, 3028) {
    // At 7934, screen 34 of the spouse path, only the help context differs.
    ShowsAt({{.number = 7934, .helpContext = 3062}});
    ScreenLayout layout(*this);
    layout.Heading("Days of baby bonus claimed");
    question_ = &PathText(
        layout.Text({"<s1;Y0>How many days from <V8021> to the end of the income year (30/6/<V9999>) "
                     "do you claim? The whole period is <V12345> days.",
                     "<s2;Y0>How many days from <V8021> to the child's 5th birthday <V8023> do you "
                     "claim? The whole period is <V12345> days."}));
    days_ = &layout.Whole("Days of baby bonus claimed", kDaysClaimed, 8);
    explanation_ = &layout.HelpBox(
        {"<s1;Y0>Claim fewer days only for the time the child was not in the care of the eligible person.",
         "<s2;Y0>As the child died, the claim runs from <V8021> to the end of the income year."});
    PathText(*explanation_);
  }

 protected:
  // The period is worked out again on each show, because the child's dates may have changed. It is
  // kept in period_ for MayLeave.
  void Shown() override {
    bool atFifth = false;
    period_ = UnadjustedPeriod(atFifth);
    question_->SetLabelSection(atFifth ? 2 : 1);
    const long period = period_;
    const auto birth = DateOf(kBirth);
    const std::string fifth = birth ? FormatDate(FifthBirthday(*birth)) : std::string();
    // Tag 12345 shows the period and 8023 the fifth birthday; both are captured by value at show
    // time. Other ids go to PathValue.
    UseYearTags(*question_, [period, fifth](int id, std::string& out) {
      if (id == 12345)
        out = std::to_string(period);
      else if (id == 8023)
        out = fifth;
      else
        PathValue(id, out);
    });
    explanation_->SetLabelSection(IsBereavement() ? 2 : 1);
  }
  bool MayLeave() override {
    if (FieldEmpty(kDaysClaimed))
      return Refuse("You must enter the number of \"Days of Baby Bonus claimed\"", days_), false;
    // Without a start date there is no period to hold the days to.
    if (HoldsText(kBirth) && GetFieldVal(kDaysClaimed) > static_cast<long double>(period_))
      return Refuse(
                 "The number of \"Days of Baby Bonus claimed\" must be no more than the unadjusted claim "
                 "period (" +
                     std::to_string(period_) + " days).",
                 days_),
             false;
    return true;
  }
  // The varied claim period to report (718) is the calculation's: none when
  // the days claimed are the whole period or the child died.
  void OnNext() override {
    EligibleDays();
    GoForward();
  }

 private:
  ScreenControl* question_ = nullptr;
  ScreenControl* days_ = nullptr;
  ScreenControl* explanation_ = nullptr;
  long period_ = 0;
};

class TQBB_08 final : public ClaimEntry {
 public:
  static constexpr std::string_view kName = "TQBB_08";
  TQBB_08() : ClaimEntry(kName, 3029) {
    ScreenLayout layout(*this);
    layout.Heading("Base year election");
    PathText(
        layout.Text({"<s1;Y0>Your bonus is worked out from the tax you paid in your base year. Enter 2001 to "
                     "use the 2000-<V9998> year and the figures from that year's notice of assessment.",
                     "<s2;Y0>Your spouse's base year must be 2001: enter the figures from your spouse's "
                     "2000-<V9998> notice of assessment."}));
    // A list of the two years a claim may name: nothing else can be chosen.
    baseYear_ = &layout.DropDown("Base year", kBaseYear, {"2001", "2002"}, 4, 80);
    baseIncome_ = &layout.Amount("Base year taxable income", kBaseIncome);
    baseTax_ = &layout.Amount("Base year gross tax", kBaseTax);
    claimIncome_ = &layout.Amount("Claim year taxable income", kClaimIncome);
    spouseYear_ = &layout.DropDown("Your spouse's base year", kSpouseBaseYear, {"2001", "2002"}, 4, 80);
    // The choice is stored at once, so the field matches the drop-down before the amounts are
    // enabled or emptied.
    baseYear_->OnChange = [this] { BaseYearChanged(); };
    spouseYear_->OnChange = [this] { SetFieldStr(kSpouseBaseYear, spouseYear_->ShownText()); };
    layout.HelpBox(
        {"Choose 2002 only if you will claim after 30 June <V10000>. Qelt cannot then estimate a bonus this "
         "year."});
    PathText(*HelpBoxOf(*this));
  }

 protected:
  void Shown() override {
    if (SpousePath()) HelpContext = 3029;
    // The spouse's base year, and its caption, show only when the spouse transfers eligibility.
    const bool spouseYearShown = FieldChecked(kSpouseTransfers);
    spouseYear_->SetVisible(spouseYearShown);
    CaptionOf(*spouseYear_, spouseYearShown);
    // The claim-year income is hidden on every show. MayLeave therefore never requires it, because
    // it asks only of visible controls.
    claimIncome_->SetVisible(false);
    CaptionOf(*claimIncome_, false);
    // Find may return null, so the section is set only when the control exists.
    if (ScreenControl* text = Find("TextLbl2")) text->SetLabelSection(SpouseTexts() ? 2 : 1);
    EnableAmounts();
  }
  bool MayLeave() override;
  void OnNext() override {
    // Any year other than 2001 skips two screens. Only 2002 on the own wording records reason 5,
    // which TQBB_12 shows as its fifth headline.
    const std::string year = Trimmed(kBaseYear);
    if (year != "2001") {
      // Only a year the check lets through is a reason (the check runs after
      // this and lets the spouse's claim through with 2001 alone).
      if (year == "2002" && !SpouseTexts()) SetFieldVal(kBabyBonusReason, 5);
      GoForward(2);
    } else {
      GoForward();
    }
  }

 private:
  void BaseYearChanged() {
    SetFieldStr(kBaseYear, baseYear_->ShownText());
    EnableAmounts();
  }
  void EnableAmounts() {
    // The amounts are open only for 2001. Closing them empties their fields and edits through
    // EmptyEdits, which stores the typing first.
    const bool open = baseYear_->ShownText() == "2001";
    for (ScreenControl* c : {baseIncome_, baseTax_, claimIncome_, spouseYear_}) c->SetEnabled(open);
    if (!open) EmptyEdits(*this, {baseIncome_, baseTax_, claimIncome_, spouseYear_});
  }
  // The caption beside an edit follows the edit.
  void CaptionOf(ScreenControl& edit, bool visible) {
    // A caption is found by position: any label whose top is 3 pixels below the edit's top is
    // treated as that row's caption.
    for (const auto& c : Controls())
      if (c->Kind() == ControlKind::Label && c->Bounds().top == edit.Bounds().top + 3) c->SetVisible(visible);
  }
  ScreenControl* baseYear_ = nullptr;
  ScreenControl* baseIncome_ = nullptr;
  ScreenControl* baseTax_ = nullptr;
  ScreenControl* claimIncome_ = nullptr;
  ScreenControl* spouseYear_ = nullptr;
};

bool TQBB_08::MayLeave() {
  const std::string year = Trimmed(kBaseYear);
  // An empty choice is refused first. Then the allowed years depend on the wording: 2001 or 2002
  // for the taxpayer, 2001 alone for the spouse.
  if (year.empty()) return Refuse("You must make a base year selection.", baseYear_), false;
  if (!SpouseTexts() && year != "2001" && year != "2002")
    return Refuse("Your base year selection must be 2001 or 2002", baseYear_), false;
  if (SpouseTexts() && year != "2001")
    return Refuse("Your base year selection must be 2001.", baseYear_), false;
  if (year == "2001") {
    // Only visible, enabled-for-2001 amounts must be filled, so the hidden claim-year income is
    // never asked for.
    for (ScreenControl* c : {baseIncome_, baseTax_, claimIncome_, spouseYear_})
      if (c->Visible() && FieldEmpty(c->Tag()))
        return Refuse("Please ensure all fields are complete before moving on.", c), false;
  }
  // The spouse's base year is checked only when the transfer has made it visible.
  if (spouseYear_->Visible()) {
    const std::string spouseYear = Trimmed(kSpouseBaseYear);
    if (spouseYear.empty())
      return Refuse("You must make a base year selection for your spouse.", spouseYear_), false;
    if (spouseYear != "2001" && spouseYear != "2002")
      return Refuse("Your spouse's base year selection must be 2001 or 2002.", spouseYear_), false;
  }
  return true;
}

class TQBB_11 final : public ClaimEntry {
 public:
  static constexpr std::string_view kName = "TQBB_11";
  TQBB_11() : ClaimEntry(kName, 3030) {
    // At 7937, screen 37 of the spouse path, only the help context differs.
    ShowsAt({{.number = 7937, .helpContext = 3032}});
    ScreenLayout layout(*this);
    layout.Heading("Your baby bonus claim is complete");
    amount_ = &layout.Label("");
    layout.Gap(ScreenLayout::kRowHeight);
    after_ = &layout.Text(
        {"<s1;Y0>The next screen asks whether you want to transfer your eligibility to your spouse instead.",
         "<s2;Y0>Print the base year election and the transfer agreement from the print screen: you and your "
         "spouse sign them and keep them with your records."});
    layout.Text({"Press <T1>Next<.> to go on."});
  }

 protected:
  void Shown() override {
    // The engine's bonus is rounded and shown as whole dollars on every show.
    amount_->SetText("Estimated baby bonus: $" + FormatWhole(Round(CalculateBabyBonus())));
    after_->SetLabelSection(SpousePath() ? 2 : 1);
  }
  // The completed mark is -1, as on its tag. The spouse path then leaves the section, and the own
  // path skips two screens.
  void OnNext() override {
    SetFieldVal(kCompleted, -1);
    if (SpousePath())
      GoToScreen(kAfterSection);
    else
      GoForward(2);
  }

 private:
  ScreenControl* amount_ = nullptr;
  ScreenControl* after_ = nullptr;
};

// --- not eligible and the transfers ------------------------------------------------

class TQBB_12 final : public ClaimEntry {
 public:
  static constexpr std::string_view kName = "TQBB_12";
  // The last argument is the icon kind, 0 here, so no form icon is shown.
  TQBB_12() : ClaimEntry(kName, 3027, 0) {
    ShowsAt({{.number = kSpouseNotEligible, .helpContext = 3001}});
    ScreenLayout layout(*this);
    headline_ = &layout.Text(
        {
            "<s1;Y0><S12;T1>You are not eligible for the baby bonus<.>",
            "<s2;Y0><S12;T1>Your spouse cannot transfer eligibility to you<.>",
            "<s3;Y0><S12;T1>Your spouse is not the eligible person<.>",
            "<s4;Y0><S12;T1>You have chosen to transfer your eligibility<.>",
            "<s5;Y0><S12;T1>No baby bonus can be estimated this year<.>",
            "<s6;Y0><S12;T1>Only one baby bonus is paid for a family<.>",
        },
        30);
    reason_ = &PathText(layout.Text(
        {
            "<s1;Y0>You did not meet the conditions of Step 1.",
            "<s2;Y0>You had no eligible child during the <V9998>-<V9999> income year.",
            "<s3;Y0>Your spouse has been eligible for the baby bonus for another child.",
            "<s4;Y0>You are not the eligible person for the child.",
            "<s5;Y0>You chose 2002 as your base year: claim after 30 June <V10000>.",
            "<s10;Y0>You chose to transfer your eligibility to your spouse, who claims the bonus in their "
            "own "
            "return.",
            "<s101;Y0>Your spouse did not meet the conditions of Step 1.",
            "<s102;Y0>Your spouse had no eligible child during the <V9998>-<V9999> income year.",
            "<s103;Y0>You have been eligible for the baby bonus for another child.",
            "<s104;Y0>Your spouse is not the eligible person for the child.",
            "<s106;Y0>The eligible person was not your spouse for the whole claim period.",
            "<s107;Y0>Your spouse's base year must be 2001 for a claim this year.",
        },
        50));
    layout.Text({"Press <T1>Next<.> to go on."});
  }

 protected:
  void Shown() override {
    // The reason section is the code on the own wording and the code plus 100 on the spouse
    // wording. Example: code 4 at screen 38 shows section 104, "Your spouse is not the eligible
    // person for the child."
    const int code = static_cast<int>(GetFieldInt(kBabyBonusReason));
    const bool spouse = SpouseTexts();
    reason_->SetLabelSection(code + (spouse ? 100 : 0));
    int headline = 1;
    if (!spouse) {
      // Own wording: code 3 gives headline 6, code 5 gives 5, code 10 gives 4, anything else gives
      // 1. Spouse wording: codes 2, 6 and 7 give 2, code 1 gives 5, anything else gives 3.
      headline = code == 3 ? 6 : code == 5 ? 5 : code == 10 ? 4 : 1;
    } else {
      headline = (code == 6 || code == 7) ? 2 : code == 1 ? 5 : code == 2 ? 2 : 3;
    }
    headline_->SetLabelSection(headline);
    // Prev is refused only once the claim worksheet kind is empty.
    RefusePrevWhen(
        [] { return WorksheetKindEmpty(kBabyBonusKind); },
        "For data integrity reasons this button has been disabled." + kCrLf + kCrLf +
            "You must work forward to the next question." + kCrLf +
            "If you wish to make changes to your baby bonus application you will need to re-enter the " +
            kCrLf + " information from the start of the question.");
  }
  void OnNext() override {
    // An own-path screen with any reason but 10 skips two screens and keeps the claim. Reason 10,
    // the transfer, or any spouse-path number deletes the claim and leaves the section.
    if (ScreenInSection() <= 23 && GetFieldInt(kBabyBonusReason) != 10) {
      GoForward(2);
      return;
    }
    if (WorksheetKindHasItems(kBabyBonusKind)) {
      // Declining keeps the claim and the position, so the screen stays.
      if (!AskYesNoWarning(
              "You are about to delete your baby bonus claim." + kCrLf + "Are you sure you want to do this?",
              "Warning"))
        return;
      CloseWorksheetKind();
      DeleteItemData({kBabyBonusData}, false);
    }
    GoToScreen(kAfterSection);
  }

 private:
  ScreenControl* headline_ = nullptr;
  ScreenControl* reason_ = nullptr;
};

class TQBB_16 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_16";
  TQBB_16() : ClaimQuestion(kName, 3031) {
    // No leaves the section; Yes is handled by OnYes.
    noScreen = kAfterSection;
    ScreenLayout layout(*this);
    PathText(layout.Heading("Do you want to transfer your eligibility to your spouse?"));
    question_ =
        &layout.Text({"You are eligible for <V1234> days. Your spouse may claim instead, if your spouse was "
                      "your spouse for the whole claim period."});
    // The pair's exclusivity comes from MakeExclusiveClick below rather than MakeExclusive.
    auto [yes, no] = layout.CheckPair("Your spouse for the whole claim period", kWholePeriodSpouse, "Yes",
                                      kNotWholePeriodSpouse, "No");
    yes_ = yes;
    no_ = no;
    income2001_ = &layout.Amount("Spouse's 2001 taxable income", kSpouseIncome2001);
    tax2001_ = &layout.Amount("Spouse's 2001 gross tax", kSpouseTax2001);
    income2002_ = &layout.Amount("Spouse's 2002 taxable income", kSpouseIncome2002);
    calculate_ = &layout.Button("Calculate");
    result_ = &layout.Text({
        "<s1;Y0>Your bonus: $You?. Your spouse's bonus: $????.",
        "<s2;Y0>There is not enough information to compare the two claims.",
        "<s3;Y0>Your spouse cannot take over the claim.",
        "<s4;Y0>Your bonus: $You?. Your spouse's bonus: enter the three amounts above.",
    });
    // The other box is unticked first, so FollowYes sees at most one tick.
    for (ScreenControl* box : {yes_, no_})
      box->OnClick = [this, box] {
        MakeExclusiveClick(box);
        FollowYes();
      };
    calculate_->OnClick = [this] { Calculate(); };
    // The comparison follows the amounts as they are typed in.
    for (ScreenControl* edit : {income2001_, tax2001_, income2002_})
      edit->OnExit = [this] {
        // The amounts are stored before the comparison is shown again.
        StoreScreenControls(*this);
        ShowSpouseBonus();
      };
  }
  void ChildFormCreate() override {
    ClaimQuestion::ChildFormCreate();
    // The own bonus is worked out once, from the claim as it stands.
    const std::string own = FormatWhole(Round(CalculateBabyBonus()));
    std::vector<std::string> lines = result_->Label()->text;
    for (std::string& line : lines) ReplaceAll(line, "You?", own);
    result_->SetLabelLines(lines);
    template_ = lines;
  }

 protected:
  void Shown() override {
    // The eligible days are shown through tag 1234; other ids are left untouched.
    const int days = EligibleDays();
    UseYearTags(*question_, [days](int id, std::string& out) {
      if (id == 1234) out = std::to_string(days);
    });
    // With no days claimed and no death, there is nothing to compare. Both ticks are cleared and
    // disabled, the spouse amounts are emptied, and section 2 is shown.
    if (!HoldsText(kDaysClaimed) && !HoldsText(kDeath)) {
      result_->SetLabelSection(2);
      for (ScreenControl* c : {yes_, no_}) {
        c->SetChecked(false);
        c->SetEnabled(false);
      }
      EnableAmounts(false);
      return;
    }
    FollowYes();
  }
  // A ticked No refuses Yes and sets no position, so the screen stays. Otherwise reason 10 is
  // recorded, and the own not-eligible screen shows headline 4.
  void OnYes() override {
    if (no_->Checked()) {
      Refuse(
          "If your spouse was not your spouse for the whole claim period you must answer \"No\" to this "
          "question.");
      return;
    }
    SetFieldVal(kBabyBonusReason, 10);
    GoToScreen(kOwnNotEligible);
  }

 private:
  void MakeExclusiveClick(ScreenControl* box) {
    if (box->Checked()) (box == yes_ ? no_ : yes_)->SetChecked(false);
  }
  // The spouse's claim-year income is offered only when Yes is ticked. The controls are reloaded
  // only when the offer reports a change.
  void FollowYes() {
    if (yes_->Checked()) {
      // The spouse's income this year is in the return already: offered, and changeable.
      StoreScreenControls(*this);
      if (OfferSpouseClaimYearIncome()) LoadScreenControls(*this);
    }
    EnableAmounts(yes_->Checked());
    // A ticked No shows section 3 and skips the comparison.
    if (no_->Checked())
      result_->SetLabelSection(3);
    else
      ShowSpouseBonus();
  }
  // The spouse's bonus as the engine works it out, or what it still needs.
  void ShowSpouseBonus() {
    // Each call starts from a fresh copy of template_, so an earlier spouse figure never sticks.
    // Section 1 shows both figures; section 4 shows when the engine gives no spouse bonus.
    if (no_->Checked()) return;
    const std::optional<long double> spouse = yes_->Checked() ? SpouseTransferBonus() : std::nullopt;
    std::vector<std::string> lines = template_;
    if (spouse)
      for (std::string& line : lines) ReplaceAll(line, "????", FormatWhole(*spouse));
    result_->SetLabelLines(lines);
    result_->SetLabelSection(spouse ? 1 : 4);
  }
  void EnableAmounts(bool on) {
    for (ScreenControl* c : {income2001_, tax2001_, income2002_}) c->SetEnabled(on);
    // Disabling also empties the three amounts, storing the typing first, and the Calculate button
    // follows the same state.
    if (!on) EmptyEdits(*this, {income2001_, tax2001_, income2002_});
    calculate_->SetEnabled(on);
  }
  static bool AllAmounts() {
    return FieldNotEmpty(kSpouseIncome2001) && FieldNotEmpty(kSpouseTax2001) &&
           FieldNotEmpty(kSpouseIncome2002);
  }
  void Calculate() {
    // The amounts are stored first, so AllAmounts tests what was just typed.
    StoreScreenControls(*this);
    if (!AllAmounts()) {
      Refuse("You must enter all income fields and tax fields before calculating.");
      return;
    }
    ShowSpouseBonus();
  }
  static void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  ScreenControl* question_ = nullptr;
  ScreenControl* yes_ = nullptr;
  ScreenControl* no_ = nullptr;
  ScreenControl* income2001_ = nullptr;
  ScreenControl* tax2001_ = nullptr;
  ScreenControl* income2002_ = nullptr;
  ScreenControl* calculate_ = nullptr;
  ScreenControl* result_ = nullptr;
  std::vector<std::string> template_;
};

class TQBB_09 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_09";
  TQBB_09() : ClaimQuestion(kName, 3032) {
    ScreenLayout layout(*this);
    layout.Heading("Does your spouse want to transfer eligibility for the baby bonus to you?");
    // The link tag carries kSpouseClaimStart, so a click passes 7926 to OnScreenClick.
    ScreenControl& text = layout.Text(
        {"Your spouse may transfer eligibility to you if your spouse was your spouse for the whole claim "
         "period. You then claim the bonus in this return, worked out from your spouse's base year.",
         "",
         "If you answered this before, <C12;G" + std::to_string(kSpouseClaimStart) +
             ">go on to your spouse's claim<.>."});
    // The link only moves on: nothing of the answer is asked again.
    text.Label()->OnScreenClick = [](int number) {
      // The link skips the leave check once, Prev refusal included. It shows the new position
      // itself, because only Yes and No answers have the frame do that.
      Navigation().skipLeaveCheckOnce = true;
      GoToScreen(number);
      ShowPosition();
    };
    layout.HelpBox(
        {"<T1>Answer No<.> if your spouse does not transfer eligibility to you. The baby bonus information "
         "entered is then deleted."});
  }

 protected:
  void Shown() override {
    // Prev is refused from the moment the spouse transfers eligibility.
    RefusePrevWhen([] { return FieldChecked(kSpouseTransfers); },
                   "For data integrity reasons this button has been disabled." + kCrLf +
                       "You must work forward to the next question.");
  }
  // The own path's child and day fields are deleted only on the first Yes. Answering Yes again
  // once transferring keeps what the spouse path entered.
  void OnYes() override {
    // A claim begun on the own path gives way to the spouse's.
    if (!FieldChecked(kSpouseTransfers))
      DeleteItemData({kChildFamilyName, kChildGivenName, kChildOtherNames, kBirth, kResponsibility, kDeath,
                      kDaysClaimed, kVariedPeriod},
                     false);
    SetFieldChecked(kSpouseTransfers);
    GoForward();
  }
  void OnNo() override {
    CloseWorksheetKind();
    DeleteItemData({kBabyBonusData}, false);
    GoToScreen(kAfterSection);
  }
};

class TQBB_18 final : public ClaimEntry {
 public:
  static constexpr std::string_view kName = "TQBB_18";
  TQBB_18() : ClaimEntry(kName, 3061) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse's details");
    familyName_ = &layout.TextEdit("Family name", kSpouseFamilyName, 30);
    layout.TextEdit("Given name", kSpouseFirstName, 15);
    layout.TextEdit("Other names", kSpouseOtherNames, 30);
    birth_ = &layout.Date("Date of birth", kSpouseDateOfBirth);
    auto [yes, no] = layout.CheckPair("Has your spouse's name changed?", kSpouseNameChanged, "Yes",
                                      kSpouseNameUnchanged, "No");
    changed_ = yes;
    unchanged_ = no;
    // MakeExclusive runs before the wrapping below. Each box's existing OnClick is captured and
    // run first, then the name-changed rule follows.
    MakeExclusive({changed_, unchanged_});
    previous_ = &layout.TextEdit("Previous surname", kSpousePreviousSurname, 30);
    // Following both typing and leaving keeps the ticks in step with the family name as it is
    // edited.
    familyName_->OnChange = [this] { FollowFamilyName(); };
    familyName_->OnExit = [this] { FollowFamilyName(); };
    birth_->OnExit = [this] {
      StoreScreenControls(*this);
      LoadScreenControls(*this);
    };
    for (ScreenControl* box : {changed_, unchanged_}) {
      const auto exclusive = box->OnClick;
      box->OnClick = [this, exclusive] {
        if (exclusive) exclusive();
        FollowNameChanged();
      };
    }
    layout.HelpBox(
        {"Give the previous surname when your spouse's name has changed since their last tax return."});
  }

 protected:
  void Shown() override {
    // The caption is set on every show.
    Caption = "Baby bonus";
    FollowFamilyName();
  }
  bool MayLeave() override {
    // The checks run in order: date of birth, family name, a tick in the name-changed pair, then
    // the previous surname, which is required only when Yes is ticked.
    if (!HoldsText(kSpouseDateOfBirth))
      return Refuse("Please enter your spouses date of birth.", birth_), false;
    if (!HoldsText(kSpouseFamilyName))
      return Refuse("Plese enter your spouse's family name.", familyName_), false;
    if (!changed_->Checked() && !unchanged_->Checked())
      return Refuse("Please indicate whether your spouse's name has changed since their last tax return",
                    changed_),
             false;
    if (changed_->Checked() && !HoldsText(kSpousePreviousSurname))
      return Refuse(
                 "Please enter your spouse's previous surname. This is required even if your spouse's "
                 "surname has not changed.",
                 previous_),
             false;
    return true;
  }
  void OnNext() override {
    // The joined given names are cleared first, so without a family name none are kept.
    ClearField(kSpouseGivenNames);
    if (HoldsText(kSpouseFamilyName))
      SetFieldStr(kSpouseGivenNames,
                  JoinNames(GetFieldStr(kSpouseFirstName), GetFieldStr(kSpouseOtherNames)));
    // After a death one screen is skipped.
    GoForward(IsBereavement() ? 2 : 1);
  }

 private:
  void FollowFamilyName() {
    // The edit's own text is read, not its field, so the ticks follow typing before anything is
    // stored.
    const bool named = !TrimText(familyName_->Text()).empty();
    changed_->SetEnabled(named);
    unchanged_->SetEnabled(named);
    FollowNameChanged();
  }
  void FollowNameChanged() {
    // Without a Yes tick, the previous surname is disabled and read-only, and any text in it is
    // removed from both the edit and its field.
    const bool open = changed_->Checked();
    previous_->SetEnabled(open);
    previous_->readOnly = !open;
    if (!open && !previous_->Text().empty()) {
      previous_->SetText("");
      ClearField(kSpousePreviousSurname);
    }
  }
  ScreenControl* familyName_ = nullptr;
  ScreenControl* birth_ = nullptr;
  ScreenControl* changed_ = nullptr;
  ScreenControl* unchanged_ = nullptr;
  ScreenControl* previous_ = nullptr;
};

class TQBB_17 final : public ClaimQuestion {
 public:
  static constexpr std::string_view kName = "TQBB_17";
  TQBB_17() : ClaimQuestion(kName, 3062) {
    ScreenLayout layout(*this);
    text_ = &layout.Text(
        {"<s1;Y0><S12;T1>Was the eligible person your spouse for the whole claim period, from <V111> to "
         "<V222>?<.>",
         "<s2;Y0><S12;T1>Was the eligible person your spouse from <V111> until the child died?<.>"});
    // Tag 111 shows the claim start and 222 the year end; other ids are left as they are.
    UseYearTags(*text_, [](int id, std::string& out) {
      if (id == 111)
        out = StartText();
      else if (id == 222)
        out = FormatDate(kYearEnd);
    });
  }

 protected:
  // Section 2 asks about the period until the child died.
  void Shown() override { text_->SetLabelSection(IsBereavement() ? 2 : 1); }
  // No records reason 6, which the spouse wording of TQBB_12 shows under headline 2.
  void OnNo() override { NotEligible(6); }

 private:
  ScreenControl* text_ = nullptr;
};

}  // namespace

// Lists the family's screen classes, each made by its default constructor under its kName.
std::vector<ScreenClass> BabyBonusScreens() {
  return ScreenClasses<TQBB_00, TQBB_01, TQBB_02, TQBB_13, TQBB_03, TQBB_14, TQBB_04, TQBB_06, TQBB_05,
                       TQBB_07, TQBB_08, TQBB_11, TQBB_12, TQBB_16, TQBB_09, TQBB_18, TQBB_17>();
}

}  // namespace qelt
