// The family tax benefit claim, as the family tax benefit module shows it:
// the claimant, each spouse or former spouse (one worksheet each), each
// dependant with the dated events that decide when the child counts, and the
// family profiles. A record spans several screens; each screen after the
// first reopens the worksheet the first one left.

#include <array>
#include <string>
#include <vector>

#include "controls/GridChecks.h"
#include "ftb/FtbData.h"
#include "modules/famben/FamilyBenefitScreens.h"
#include "platform/Dialogs.h"
#include "screens/ScreenKit.h"
#include "screens/ftb/FtbScreens.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace ftb;
using namespace ftb_event;

namespace {

// Screen numbers.
constexpr int kIntro = 7803;
// The screen numbers go up by one from kIntro to kSummary, one for each screen TQFTB_01 to
// TQFTB_15 in turn.
constexpr int kClaimant = 7804;
constexpr int kMaintenance = 7805;
constexpr int kClaimantAway = 7806;
constexpr int kHasSpouse = 7807;
constexpr int kSpouseDetails = 7808;
constexpr int kSpouseIncome = 7809;
constexpr int kAnotherSpouse = 7810;
constexpr int kDependantDetails = 7811;
constexpr int kDependantEvents = 7812;
constexpr int kDependantMoreEvents = 7813;
constexpr int kAnotherDependant = 7814;
constexpr int kProfile = 7815;
constexpr int kAnotherProfile = 7816;
constexpr int kSummary = 7817;

// The day on which the summary screen tests whether each child counts, through IsFtbChild.
constexpr Date kYearEnd{2002, 6, 30};
// The program shows this screen while the module runs. TQFTB_01 takes it out of the screen
// history.
constexpr int kFtbWaitScreen = 7802;

// The worksheet of each kind that the record's first screen last left.
std::array<int, 32>& FollowedNumbers() {
  // One slot for each kind, all zero to start. A zero slot means no record of that kind is
  // followed yet. FamilyBenefitPart clears every slot at the start of each run.
  static std::array<int, 32> numbers{};
  return numbers;
}
// The kind is folded into the 32 slots by remainder, so kind 35 and kind 3 would share slot 3.
int& Followed(int kind) { return FollowedNumbers()[static_cast<size_t>(kind) % FollowedNumbers().size()]; }

// The kind whose "another?" question was just answered Yes: its first
// screen goes on to the record after the one followed (0: none).
int gAnotherAsked = 0;

// Opens the kind at the record being followed, or at a new worksheet. A
// module started on a later screen follows none yet: the last record kept
// is the one to go on with, not a blank one. Prev opens the record the
// screen was left on.
void OpenFollowed(int kind) {
  // A worksheet number handed back for this kind wins. Otherwise the number followed is used.
  int n = TakeWorksheetGoneBackTo(kind).value_or(Followed(kind));
  // With nothing followed, the last worksheet kept is used. If no worksheet of the kind is kept, n
  // stays 0, fails the range test and a new worksheet opens. For example, followed 0 with three
  // kept opens worksheet 3. Followed 5 with only three kept opens a new one.
  if (n == 0) n = LastWorksheetNumber(kind);
  if (n >= 1 && n <= LastWorksheetNumber(kind))
    OpenWorksheetKind(kind, n);
  else
    OpenWorksheetKind(kind);
}

// --- table columns ---------------------------------------------------------------

Column DateColumn(const std::string& title) {
  return {.title = title, .kind = ColumnKind::Date, .width = 90};
}

Column EventColumn(std::vector<std::string> events) {
  return {.title = "Event", .length = 100, .pickList = std::move(events), .noTyping = true, .width = 470};
}

Column CareColumn() {
  return {.title = "Care",
          .length = 2,
          .pickList = {"FC - Full care", "SC - Shared care"},
          .textCase = TextCase::Upper,
          .width = 120};
}

Column PayerColumn() {
  return {.title = "Payer\rnumber", .kind = ColumnKind::Amount, .length = 2, .noTotal = true, .width = 70};
}

// The caption over a table, across the screen.
void TableCaption(ScreenLayout& layout, const std::string& caption) {
  // The caption takes the current top across the full screen width. The 22-point gap moves the top
  // down so the table is laid out below the caption.
  layout.CaptionAt(caption, ScreenLayout::kLeft, layout.Top(), ScreenLayout::kWidth);
  layout.Gap(22);
}

// A screen of one record's tables: each table's required columns and the
// dates that must come in order, checked before the screen is left.
struct TableRule {
  // The control tag of the table. The required list holds column indices. fromCol and toCol are
  // the two date columns to compare, and -1 means no order check. For example,
  // {kClaimMaintenancePeriods, {0, 1, 2}, 1, 2} requires payer, From and To, and also checks that
  // From is not later than To.
  int tag;
  std::vector<int> required;
  int fromCol = -1;
  int toCol = -1;
};

// The base screen of a record. kind_ is the worksheet kind the screen edits, with 0 for none.
// first_ marks the record's first screen, the one that chooses which worksheet the later screens
// reopen.
class TFtbScreen : public TModuleScreen<TEntryScreen> {
 public:
  TFtbScreen(std::string_view name, int number, int help, int kind, bool firstOfRecord)
      : TModuleScreen(name, number, help), kind_(kind), first_(firstOfRecord) {}

  void ChildFormCreate() override {
    // The claim has a single worksheet, so its screens always open number 1 and never take part in
    // following.
    if (kind_ == kFtbClaimKind)
      OpenWorksheetKind(kind_, 1);  // one claim schedule
    else if (kind_ != 0 && (!first_ || GoingBack()))
      OpenFollowed(kind_);
    else if (kind_ != 0)
      OpenNextRecord();
  }

 protected:
  std::vector<TableRule> tables;

  bool MayLeave() override {
    // Tables are checked in the order listed. The first one that fails gets the focus and the
    // screen stays. A rule whose control is not on the screen is skipped.
    for (const TableRule& rule : tables) {
      ScreenControl* table = ControlFor(rule.tag);
      if (!table) continue;
      const GridCore& grid = table->Table();
      bool ok = CheckRequiredColumns(grid, rule.required, true);
      // The date order is checked only once the required columns pass, and only when the rule
      // names date columns.
      if (ok && rule.fromCol >= 0) ok = CheckDateOrder(grid, rule.fromCol, rule.toCol, true);
      if (!ok) {
        table->Focus();
        return false;
      }
    }
    return true;
  }

  void OnNext() override {
    // The open worksheet is recorded as followed only if it is of this screen's kind. This is done
    // before handing on to TModuleScreen::OnNext. The claim kind is left out because its screens
    // always open worksheet 1.
    if (kind_ != 0 && kind_ != kFtbClaimKind && WorksheetKind() == kind_) Followed(kind_) = WorksheetNumber();
    TModuleScreen::OnNext();
  }

  // Going forward into a record's first screen: the first record, or after
  // "another?" the one after the record followed; a new worksheet only
  // beyond the last kept, so records are never entered twice.
  void OpenNextRecord() {
    const bool another = gAnotherAsked == kind_;
    gAnotherAsked = 0;
    // Without a Yes, the first record is opened. After a Yes, the number is one past the record
    // followed. For example, with spouse 2 followed, Yes gives n = 3: worksheet 3 opens if it is
    // kept, otherwise a new worksheet opens.
    const int n = another ? Followed(kind_) + 1 : 1;
    if (n <= LastWorksheetNumber(kind_))
      OpenWorksheetKind(kind_, n);
    else
      OpenWorksheetKind(kind_);
  }

  // What the return already holds, filled in while the record has none of
  // it (on a new worksheet too): the record keeps its own copy.
  void Offer(bool (*offer)()) {
    // The controls are reloaded only when the offer function reports that it filled something in,
    // so that the filled-in values show on the screen.
    if (offer()) LoadScreenControls(*this);
  }

  // The worksheet's name, shown in the list beside the screen: the person's names.
  void NameFrom(int givenTag, int familyTag) {
    for (int tag : {givenTag, familyTag}) {
      ScreenControl* edit = ControlFor(tag);
      if (!edit) continue;
      // Both the given-name edit and the family-name edit get this handler. The handler captures
      // this, so it relies on the screen that owns the controls.
      edit->OnExit = [givenTag, familyTag, this] {
        // The controls are stored first, so GetFieldStr reads what was just typed rather than the
        // value from before the edit.
        StoreScreenControls(*this);
        const std::string name = JoinNames(std::string(TrimText(GetFieldStr(givenTag))),
                                           std::string(TrimText(GetFieldStr(familyTag))));
        // An empty joined name leaves the worksheet's current name as it is.
        if (!name.empty()) SetFieldStr(kWorksheetNameTag, name);
      };
    }
  }

 private:
  // The worksheet kind this screen edits, with 0 for none.
  int kind_;
  // True for the screen that begins a record.
  bool first_;
};

// Whether there is another spouse, child or profile: No goes on and leaves
// the records entered before as they are.
class TFtbQuestion : public TModuleScreen<TQuestionScreen> {
 public:
  using TModuleScreen::TModuleScreen;

 protected:
  // "Another?" of this kind's records (0: the question is not one).
  int anotherOf = 0;

  void OnYes() override {
    // anotherOf is 0 on a question that is not an "another?" question, so Yes there sets nothing,
    // and the next first screen opens record 1.
    gAnotherAsked = anotherOf;
    TModuleScreen::OnYes();
  }
  // No goes straight to noScreen. It leaves gAnotherAsked untouched and opens no new record.
  void OnNo() override { GoToScreen(noScreen); }
};

// --- the claimant ----------------------------------------------------------------

class TQFTB_01 final : public TModuleScreen<TInfoScreen> {
 public:
  static constexpr std::string_view kName = "TQFTB_01";
  static constexpr int kNumber = kIntro;
  TQFTB_01() : TModuleScreen(kName, kNumber, kFtbClaimHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your family tax benefit claim");
    layout.Text(
        {"These screens take your claim for family tax benefit for the year 1 July 2001 to 30 June 2002:", "",
         "<X10>- your address and the income the paying agency counts beside your return,",
         "<X10>- child maintenance you received,",
         "<X10>- your spouse or former spouses, one worksheet each,",
         "<X10>- each child you cared for, with the dates things changed for the child,",
         // The list's indent carries on until it is set back.
         "<X10>- the periods your family was made up in different ways (family profiles).", "<X0>",
         "The amount of family tax benefit is assessed by the paying agency from the details of your "
         "claim; Qelt does not work it out.",
         "", "Press <T1>Next<.> to begin."});
  }

 protected:
  // std::erase removes every occurrence of the wait screen from the history, not only the last
  // one.
  void Shown() override {
    // The screen the program shows while the module runs is no place to go
    // back to: Prev from here returns to the question whether to claim.
    std::erase(Interview().screenHistory, kFtbWaitScreen);
  }
};

class TQFTB_02 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_02";
  static constexpr int kNumber = kClaimant;
  // This screen is marked as a first screen, but because it is of the claim kind, ChildFormCreate
  // opens worksheet 1 whatever first_ says.
  TQFTB_02() : TFtbScreen(kName, kNumber, kFtbClaimHelp, kFtbClaimKind, true) {
    ScreenLayout layout(*this);
    layout.Heading("Your details for the claim");
    layout.TextEdit("Customer reference number", kCustomerReference, 10, 110);
    layout.TextEdit("Postal address", kClaimAddress1, 38);
    layout.TextEdit("", kClaimAddress1 + 1, 38);
    layout.TextEdit("Suburb or town", kClaimAddress1 + 2, 27);
    layout.TextEdit("State", kClaimAddress1 + 3, 3, 50);
    layout.Edit("Postcode", kClaimAddress1 + 4, TNumericType::ntPCode, 4, 60);
    layout.TextEdit("Country if not Australia", kClaimAddress1 + 5, 20);
    layout.Gap(6);
    layout.Amount("Target foreign income", kClaimForeignIncome);
    layout.Amount("Tax-free pensions or benefits", kClaimTaxFreePensions);
    layout.Amount("Deductible child maintenance you paid", kClaimMaintenancePaid);
    layout.HelpBox({"Enter 0 for an amount you did not have: the paying agency needs all three."});
  }

 protected:
  // The address already in the return is offered when the screen is shown.
  void Shown() override { Offer(&OfferClaimantAddress); }
};

class TQFTB_03 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_03";
  static constexpr int kNumber = kMaintenance;
  TQFTB_03() : TFtbScreen(kName, kNumber, kFtbClaimHelp, kFtbClaimKind, false) {
    ScreenLayout layout(*this);
    layout.Heading("Child maintenance you received");
    layout.Date("Date entitled to claim maintenance", kMaintenanceEntitled);
    layout.Date("Date you took action to obtain it", kMaintenanceActionDate);
    TableCaption(layout, "Maintenance received from each payer");
    layout.Table(
        kClaimMaintenanceReceived,
        {PayerColumn(), {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 6, .width = 120}},
        4);
    TableCaption(layout, "The periods each payer was liable to pay");
    layout.Table(kClaimMaintenancePeriods, {PayerColumn(), DateColumn("From"), DateColumn("To")}, 4);
    // For the received amounts, the payer and the amount are required. For the periods, all three
    // columns are required and From must not be later than To.
    tables = {{kClaimMaintenanceReceived, {0, 1}}, {kClaimMaintenancePeriods, {0, 1, 2}, 1, 2}};
  }
};

class TQFTB_04 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_04";
  static constexpr int kNumber = kClaimantAway;
  TQFTB_04() : TFtbScreen(kName, kNumber, kFtbClaimHelp, kFtbClaimKind, false) {
    ScreenLayout layout(*this);
    layout.Heading("Your time overseas and changes in your own situation");
    TableCaption(layout, "Periods you were overseas");
    layout.Table(kClaimOverseas, {DateColumn("Left Australia"), DateColumn("Returned")}, 4);
    TableCaption(layout, "Changes during the year");
    layout.Table(kClaimantEvents,
                 {DateColumn("Date"), EventColumn({kClaimantGainedResidency, kClaimantCeasedResidency,
                                                   kClaimantWentAbsent, kAbsenceEnded})},
                 4);
    // For overseas periods, only the departure column is required, and the departure and return
    // columns are compared for order. For each event, both the date and the event are required.
    tables = {{kClaimOverseas, {0}, 0, 1}, {kClaimantEvents, {0, 1}}};
  }
};

// --- spouses ---------------------------------------------------------------------

class TQFTB_05 final : public TFtbQuestion {
 public:
  static constexpr std::string_view kName = "TQFTB_05";
  static constexpr int kNumber = kHasSpouse;
  // anotherOf stays 0 here, so Yes leads to the spouse details screen with spouse 1. No skips all
  // spouse screens and goes to the children.
  TQFTB_05() : TFtbQuestion(kName, kNumber, kFtbSpouseHelp) {
    yesScreen = kSpouseDetails;
    noScreen = kDependantDetails;
    ScreenLayout layout(*this);
    layout.Heading("Did you have a spouse or former spouse during the year?");
    layout.Text(
        {"Answer <T1>Yes<.> if you had a spouse at any time between 1 July 2001 and 30 June 2002, "
         "including a former spouse or one who died. Each spouse has a worksheet of their own."});
  }
};

class TQFTB_06 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_06";
  static constexpr int kNumber = kSpouseDetails;
  TQFTB_06() : TFtbScreen(kName, kNumber, kFtbSpouseHelp, kFtbSpouseKind, true) {
    ScreenLayout at(*this, 8);
    at.Heading("Spouse or former spouse");
    // Captions wide enough for "Other given names" in the screen font.
    constexpr int kA = 20, kB = 330, kCaption = 140;
    // The rows start at y 38 and are 26 points apart. Before the address, the gap grows to 32 to
    // set the address apart from the rows above it.
    int y = 38;
    at.EditAt("Spouse number", kA, y, kCaption, kSpouseNumber, TNumericType::ntNumeric, 2, 40);
    at.CheckAt("My spouse at 30 June 2002", kB, y, 260, kSpouseCurrent);
    y += 26;
    at.EditAt("Family name", kA, y, kCaption, kSpouseFamilyName, TNumericType::ntNone, 30, 300);
    y += 26;
    at.EditAt("First given name", kA, y, kCaption, kSpouseGivenName, TNumericType::ntNone, 15, 170);
    y += 26;
    at.EditAt("Other given names", kA, y, kCaption, kSpouseOtherNames, TNumericType::ntNone, 30, 300);
    y += 26;
    at.CheckAt("Male", kA, y, 80, kSpouseMale);
    at.CheckAt("Female", 120, y, 90, kSpouseFemale);
    // Male and Female are made one exclusive group of checks.
    MakeExclusive({ControlFor(kSpouseMale), ControlFor(kSpouseFemale)});
    y += 26;
    at.EditAt("Date of birth", kA, y, kCaption, kSpouseBirth, TNumericType::ntDate, 10, 100);
    at.EditAt("Date of death", kB, y, 120, kSpouseDeath, TNumericType::ntDate, 10, 100);
    y += 26;
    at.EditAt("Tax file number", kA, y, kCaption, kSpouseTfn, TNumericType::ntTFN, 11, 110);
    at.CheckAt("Tax file number not known", kB, y, 260, kSpouseTfnNotQuoted);
    y += 32;
    at.EditAt("Address", kA, y, kCaption, kSpouseAddress1, TNumericType::ntNone, 38, 330);
    y += 26;
    at.EditAt("", kA, y, kCaption, kSpouseAddress1 + 1, TNumericType::ntNone, 38, 330);
    y += 26;
    at.EditAt("Suburb or town", kA, y, kCaption, kSpouseAddress1 + 2, TNumericType::ntNone, 27, 200);
    at.EditAt("State", 370, y, 45, kSpouseAddress1 + 3, TNumericType::ntNone, 3, 50);
    at.EditAt("Postcode", 470, y, 70, kSpouseAddress1 + 4, TNumericType::ntPCode, 4, 60);
    y += 26;
    at.EditAt("Country", kA, y, kCaption, kSpouseAddress1 + 5, TNumericType::ntNone, 20, 200);
    // The help box starts 34 points below the top of the last row, the Country row.
    at.SetTop(y + 34);
    at.HelpBox({"Number your spouses 1, 2 and so on; the family profiles name a spouse by this number."});
    // The worksheet's name follows the spouse's given and family names as they are typed.
    NameFrom(kSpouseGivenName, kSpouseFamilyName);
  }

 protected:
  // The spouse's details already in the return are offered.
  void Shown() override { Offer(&OfferSpouseDetails); }
};

class TQFTB_07 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_07";
  static constexpr int kNumber = kSpouseIncome;
  TQFTB_07() : TFtbScreen(kName, kNumber, kFtbSpouseHelp, kFtbSpouseKind, false) {
    ScreenLayout at(*this, 8);
    at.Heading("The spouse's income and maintenance");
    constexpr int kA = 20, kB = 320;
    struct Income {
      const char* caption;
      int tag;
    };
    const Income incomes[] = {{"Taxable income", kSpouseFirstIncome},
                              {"Reportable fringe benefits", kSpouseFirstIncome + 1},
                              {"Target foreign income", kSpouseFirstIncome + 2},
                              {"Tax-free pensions or benefits", kSpouseFirstIncome + 3},
                              {"Other income counted", kSpouseFirstIncome + 4},
                              {"Child maintenance paid", kSpouseMaintenancePaid}};
    // Even entries go in the left column and odd entries in the right, with row i / 2. For
    // example, i = 3, "Tax-free pensions or benefits", sits at x 320, y 38 + 26 = 64.
    for (size_t i = 0; i < std::size(incomes); ++i)
      at.EditAt(incomes[i].caption, i % 2 ? kB : kA, 38 + 26 * static_cast<int>(i / 2), 200, incomes[i].tag,
                TNumericType::ntCurrency, 8, 90);
    // Six entries fill three rows. The tables start 6 points below the third row, at y 38 + 78 + 6
    // = 122.
    at.SetTop(38 + 26 * 3 + 6);
    TableCaption(at, "Maintenance the spouse received from each payer");
    at.Table(
        kSpouseMaintenanceReceived,
        {PayerColumn(), {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 6, .width = 120}},
        3);
    TableCaption(at, "The periods each payer was liable to pay");
    at.Table(kSpouseMaintenancePeriods, {PayerColumn(), DateColumn("From"), DateColumn("To")}, 3);
    tables = {{kSpouseMaintenanceReceived, {0, 1}}, {kSpouseMaintenancePeriods, {0, 1, 2}, 1, 2}};
  }

 protected:
  // The spouse's income already in the return is offered.
  void Shown() override { Offer(&OfferSpouseIncome); }
  void OnNext() override {
    // Missing details do not hold the claim up, but the user is told whose they are.
    const bool named = FieldNotEmpty(kSpouseFamilyName) || FieldNotEmpty(kSpouseGivenName);
    // The message is given only for a spouse with at least one name and income that is not
    // complete. Leaving the screen goes ahead either way.
    if (named && !LoadedSpouseIncome().complete)
      ShowInformation(SpouseIncomeMessage(GetFieldStr(kSpouseName)));
    TFtbScreen::OnNext();
  }
};

class TQFTB_08 final : public TFtbQuestion {
 public:
  static constexpr std::string_view kName = "TQFTB_08";
  static constexpr int kNumber = kAnotherSpouse;
  TQFTB_08() : TFtbQuestion(kName, kNumber, kFtbSpouseHelp) {
    // With anotherOf set to the spouse kind, Yes opens the spouse after the one followed, rather
    // than spouse 1.
    yesScreen = kSpouseDetails;
    noScreen = kDependantDetails;
    anotherOf = kFtbSpouseKind;
    ScreenLayout layout(*this);
    layout.Heading("Did you have another spouse during the year?");
    layout.Text(
        {"Answer <T1>Yes<.> to fill in a worksheet for another spouse or former spouse, or <T1>No<.> "
         "if you have entered them all."});
  }
};

// --- dependants --------------------------------------------------------------------

class TQFTB_09 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_09";
  static constexpr int kNumber = kDependantDetails;
  // The first screen of a child's record. Going forward opens the first child, or the next one
  // after Yes on TQFTB_12.
  TQFTB_09() : TFtbScreen(kName, kNumber, kFtbDependantHelp, kFtbDependantKind, true) {
    ScreenLayout layout(*this);
    layout.Heading("A child in your care");
    layout.Whole("Dependant number", kDependantNumber, 2);
    layout.TextEdit("Family name", kDependantFamilyName, 30);
    layout.TextEdit("First given name", kDependantGivenName, 15);
    layout.TextEdit("Other given names", kDependantOtherNames, 30);
    layout.CheckPair("Sex", kDependantMale, "Male", kDependantFemale, "Female");
    layout.Date("Date of birth", kDependantBirth);
    layout.Whole("Children born together (twins: 2)", kDependantMultipleBirth, 1);
    layout.Date("Date the child left Australia for good", kDependantDeparted);
    layout.Check("Aged 16 or more, with income over the limit", kDependantIncomeOverLimit);
    TableCaption(layout, "Periods of your care");
    layout.Table(
        kDependantCarePeriods,
        {{.title = "Your care\r%", .kind = ColumnKind::Amount, .length = 3, .noTotal = true, .width = 90},
         DateColumn("From"),
         DateColumn("To"),
         CareColumn()},
        3);
    // The care percentage and From are required. To may be left empty. From is checked against To
    // for order.
    tables = {{kDependantCarePeriods, {0, 1}, 1, 2}};
    layout.HelpBox(
        {"Number your children 1, 2 and so on. The next two screens take the dates on which "
         "things changed for this child."});
    // The worksheet's name follows the child's names as they are typed.
    NameFrom(kDependantGivenName, kDependantFamilyName);
  }
};

class TQFTB_10 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_10";
  static constexpr int kNumber = kDependantEvents;
  TQFTB_10() : TFtbScreen(kName, kNumber, kFtbDependantHelp, kFtbDependantKind, false) {
    ScreenLayout layout(*this, 8);
    layout.Heading("When things changed for the child");
    TableCaption(layout, "Residence, and living with you");
    layout.Table(kDependantResidencyEvents,
                 {DateColumn("Date"), EventColumn({kGainedResidency, kCeasedResidency})}, 3);
    TableCaption(layout, "The child's own pension, benefit or labour market payment");
    layout.Table(kDependantPaymentEvents, {DateColumn("Date"), EventColumn({kPaymentStarted, kPaymentEnded})},
                 3);
    TableCaption(layout, "Absence without your consent");
    layout.Table(kDependantAbsenceEvents, {DateColumn("Date"), EventColumn({kWentAbsent, kAbsenceEnded})}, 3);
    // In each events table, both the date and the event are required. No date order is checked,
    // because each row holds one date.
    tables = {{kDependantResidencyEvents, {0, 1}},
              {kDependantPaymentEvents, {0, 1}},
              {kDependantAbsenceEvents, {0, 1}}};
  }
};

class TQFTB_11 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_11";
  static constexpr int kNumber = kDependantMoreEvents;
  TQFTB_11() : TFtbScreen(kName, kNumber, kFtbDependantHelp, kFtbDependantKind, false) {
    ScreenLayout layout(*this, 8);
    layout.Heading("Education, care and time overseas");
    TableCaption(layout, "Payments under a prescribed education scheme");
    layout.Table(kDependantSchemeEvents, {DateColumn("Date"), EventColumn({kSchemeStarted, kSchemeEnded})},
                 3);
    TableCaption(layout, "Full-time education, shared care and death");
    Column event = EventColumn({kEducationStarted, kEducationEnded, kSharedCare, kDeceased});
    // The event column is narrowed from its usual 470 to make room for the care percentage column.
    event.width = 380;
    layout.Table(
        kDependantOtherEvents,
        {DateColumn("Date"),
         event,
         {.title = "Your care\r%", .kind = ColumnKind::Amount, .length = 3, .noTotal = true, .width = 90}},
        3);
    TableCaption(layout, "Periods the child was overseas");
    layout.Table(kDependantOverseas, {DateColumn("Left Australia"), DateColumn("Returned")}, 3);
    // For the overseas periods, only the departure column is required, and the departure and
    // return columns are compared for order.
    tables = {
        {kDependantSchemeEvents, {0, 1}}, {kDependantOtherEvents, {0, 1}}, {kDependantOverseas, {0}, 0, 1}};
  }

 protected:
  bool MayLeave() override {
    // The shared table rules are checked first. The shared-care test runs only once they pass.
    if (!TFtbScreen::MayLeave()) return false;
    // A change of shared care says what the new share is.
    ScreenControl* table = ControlFor(kDependantOtherEvents);
    const GridCore& grid = table->Table();
    // The loop starts at row 1. Column 1 holds the event and column 2 the care percentage. The
    // first shared-care row with no percentage keeps the user on the screen.
    for (int row = 1; row < grid.RowCount(); ++row)
      if (TrimText(grid.Cell(1, row)) == kSharedCare && TrimText(grid.Cell(2, row)).empty()) {
        Refuse("Enter your percentage of the child's care for each change of shared care.", table);
        return false;
      }
    return true;
  }
};

class TQFTB_12 final : public TFtbQuestion {
 public:
  static constexpr std::string_view kName = "TQFTB_12";
  static constexpr int kNumber = kAnotherDependant;
  TQFTB_12() : TFtbQuestion(kName, kNumber, kFtbDependantHelp) {
    // Yes opens the child after the one followed. No moves on to the family profiles.
    yesScreen = kDependantDetails;
    noScreen = kProfile;
    anotherOf = kFtbDependantKind;
    ScreenLayout layout(*this);
    layout.Heading("Did you care for another child during the year?");
    layout.Text(
        {"Answer <T1>Yes<.> to fill in a worksheet for another child, or <T1>No<.> if you have entered "
         "them all."});
  }
};

// --- family profiles -------------------------------------------------------------------

class TQFTB_13 final : public TFtbScreen {
 public:
  static constexpr std::string_view kName = "TQFTB_13";
  static constexpr int kNumber = kProfile;
  TQFTB_13() : TFtbScreen(kName, kNumber, kFtbProfileHelp, kFtbProfileKind, true) {
    ScreenLayout at(*this, 8);
    at.Heading("Family profile");
    constexpr int kA = 20, kB = 320;
    // The fields sit in two columns, at x 20 and x 320, with rows at y 38, 64 and 90. The table
    // starts at y 122.
    at.EditAt("Profile number", kA, 38, 130, kProfileNumber, TNumericType::ntNumeric, 2, 40);
    at.EditAt("Spouse number", kB, 38, 130, kProfileSpouse, TNumericType::ntNumeric, 2, 40);
    at.EditAt("From", kA, 64, 130, kProfileFrom, TNumericType::ntDate, 10, 100);
    at.EditAt("To", kB, 64, 130, kProfileTo, TNumericType::ntDate, 10, 100);
    at.EditAt("People in the family", kA, 90, 130, kProfileFamilySize, TNumericType::ntNumeric, 2, 40);
    at.SetTop(122);
    TableCaption(at, "The children in the family during the profile");
    at.Table(
        kProfileDependants,
        {{.title = "Dependant\rnumber",
          .kind = ColumnKind::Amount,
          .length = 2,
          .noTotal = true,
          .width = 90},
         DateColumn("From"),
         DateColumn("To"),
         CareColumn(),
         {.title = "Your care\r%", .kind = ColumnKind::Amount, .length = 3, .noTotal = true, .width = 90}},
        5);
    at.HelpBox(
        {"A family profile is a period in which your family stayed the same: the same spouse (leave "
         "the spouse number empty for none) and the same children."});
    // The dependant number, From and To are required in each row, and each row's From must not be
    // later than its To.
    tables = {{kProfileDependants, {0, 1, 2}, 1, 2}};
  }

 protected:
  bool MayLeave() override {
    if (!TFtbScreen::MayLeave()) return false;
    // These are the profile's own From and To fields, not the table's. A date that is missing or
    // cannot be parsed skips the check.
    const std::optional<Date> from = ParseDate(GetFieldStr(kProfileFrom));
    const std::optional<Date> to = ParseDate(GetFieldStr(kProfileTo));
    // Only a To strictly earlier than From is refused, so a profile of a single day passes. The
    // focus goes to the To field.
    if (from && to && *to < *from) {
      Refuse(
          "You have at least one instance where dates on a table in this screen are in an incorrect order "
          "(i.e. "
          "from or start date is later than to or end date) please edit the table to correct this error "
          "before "
          "moving on.",
          ControlFor(kProfileTo));
      return false;
    }
    return true;
  }
};

class TQFTB_14 final : public TFtbQuestion {
 public:
  static constexpr std::string_view kName = "TQFTB_14";
  static constexpr int kNumber = kAnotherProfile;
  TQFTB_14() : TFtbQuestion(kName, kNumber, kFtbProfileHelp) {
    // Yes opens the profile after the one followed. No goes to the summary.
    yesScreen = kProfile;
    noScreen = kSummary;
    anotherOf = kFtbProfileKind;
    ScreenLayout layout(*this);
    layout.Heading("Did your family change again during the year?");
    layout.Text(
        {"Answer <T1>Yes<.> to fill in another family profile, or <T1>No<.> if your profiles cover "
         "the year."});
  }
};

class TQFTB_15 final : public TModuleScreen<TInfoScreen> {
 public:
  static constexpr std::string_view kName = "TQFTB_15";
  static constexpr int kNumber = kSummary;
  TQFTB_15() : TModuleScreen(kName, kNumber, kFtbClaimHelp) {
    // Next from the summary leaves the module.
    nextScreen = kFtbAfterModule;
    ScreenLayout layout(*this);
    layout.Heading("Your claim");
    // The label is laid out once with a single empty line. Shown fills it with new text each time
    // the screen appears.
    list_ = &layout.Text({""}, 300);
  }

 protected:
  void Shown() override {
    std::vector<std::string> lines;
    // The number of child worksheets kept. With none, the list says so and the loop does not run.
    const int children = LastWorksheetNumber(kFtbDependantKind);
    if (children == 0) lines.push_back("You have entered no children.");
    {
      // keep lasts only for this block, which holds the peeks at each child's worksheet.
      ScratchGuard keep;
      for (int n = 1; n <= children; ++n) {
        // Each child's worksheet is loaded in turn, so the name and LoadedFtbDependant read that
        // child.
        PeekWorksheet(kFtbDependantKind, n);
        const std::string name = GetFieldStr(kWorksheetNameTag);
        // Each child is tested on kYearEnd for benefit purposes. The result picks one of the two
        // sentences.
        const bool counts = IsFtbChild(LoadedFtbDependant(), kYearEnd, FtbPurpose::Benefit);
        lines.push_back("<X10>" + name +
                        (counts ? ": counts for family tax benefit on 30 June 2002."
                                : ": does not count for family tax benefit on 30 June 2002."));
      }
    }
    // The list's indent carries on until it is set back.
    lines.push_back("<X0>");
    lines.push_back(kFtbAssessedByAgency);
    lines.push_back("");
    lines.push_back("Press <T1>Next<.> to go back to your tax return.");
    // The tagged lines are wrapped to the screen width before they replace the label's text.
    list_->SetLabelLines(WrapTaggedLines(lines, ScreenLayout::kWidth));
  }

 private:
  ScreenControl* list_ = nullptr;
};

}  // namespace

std::vector<ModuleScreen> FamilyBenefitScreens() {
  // The screens are given in the order TQFTB_01 to TQFTB_15, which matches their consecutive
  // screen numbers.
  return ModuleScreens<TQFTB_01, TQFTB_02, TQFTB_03, TQFTB_04, TQFTB_05, TQFTB_06, TQFTB_07, TQFTB_08,
                       TQFTB_09, TQFTB_10, TQFTB_11, TQFTB_12, TQFTB_13, TQFTB_14, TQFTB_15>();
}

ModulePart FamilyBenefitPart() {
  // Each run of the module starts on the return it is handed, following no record yet.
  FollowedNumbers().fill(0);
  gAnotherAsked = 0;
  ModulePart part;
  part.kind = LibraryKind::FamilyBenefit;
  part.screens = FamilyBenefitScreens();
  // The Spouses entry opens the question of whether there was a spouse, not the spouse details.
  // The Children and Family profiles entries open the first screen of their records.
  part.navigator = {
      {"Your claim", kIntro, 0},          {"Claimant", kClaimant, 1},       {"Spouses", kHasSpouse, 1},
      {"Children", kDependantDetails, 1}, {"Family profiles", kProfile, 1}, {"Summary", kSummary, 1},
  };
  part.firstScreen = kIntro;
  return part;
}

}  // namespace qelt
