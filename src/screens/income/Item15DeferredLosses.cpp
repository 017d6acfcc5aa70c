// Item 15: deferred non-commercial business losses. Each business activity
// that made a loss is one worksheet; the questions after it find out which
// exception or test the activity meets, and the engine works out from the
// worksheets which losses are deferred and the table of them.

#include <string>
#include <vector>

#include "calc/SupplementItems.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace fields;

namespace {

// Every screen in this file passes kHelp to its base constructor.
constexpr int kHelp = 35;
// Set as nextScreen by TQDNCBL_05 and TQDNCBL_04, and reached on Yes at TQDNCBL_14.
// TQDNCBL_06::MayLeave compares the current screen number with it to tell whether navigation has
// left the activity screen.
constexpr int kActivityScreen = 2705;
// Reached once an activity is settled: after an empty description, a passive investment loss, a
// chosen exception, a passed test or no test met.
constexpr int kAnotherActivity = 2715;
// Reached on No at TQDNCBL_14, after the Commissioner's discretion, or from TQDNCBL_10 when no
// test is ticked.
constexpr int kLossesTable = 2716;

// Fields of one activity, in the worksheet's scratch tags.
constexpr int kDescription = 710;
// kPartnership and kSoleTrader are the two boxes of the activity screen's CheckPair. kPartnership
// alone decides the next screen in TQDNCBL_06::OnNext.
constexpr int kPartnership = 711;
constexpr int kSoleTrader = 712;
constexpr int kDeferredBefore = 713;
constexpr int kPrimaryProduction = 714;
constexpr int kProfessionalArts = 715;
constexpr int kFirstTest = 716;  // to 719: assessable income, profits, real property, other assets
constexpr int kDiscretion = 720;
constexpr int kNoTestMet = 721;
constexpr int kPassiveInvestment = 723;
constexpr int kLossThisYear = 725;

// Gate of the item. clearOnNo collects tags 227 to 244 inclusive (eighteen tags), the two deferred
// totals, the losses table and the list tag of the loss-activity worksheets, so a No removes the
// activities entered. A Yes chooses the next screen from fields of other items.
class TQDNCBL_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_02";
  TQDNCBL_02() : TQuestionScreen(kName, kHelp) {
    // The loop runs before the insert, so the eighteen numbered tags come first in clearOnNo.
    for (int tag = 227; tag <= 244; ++tag) clearOnNo.push_back(tag);
    clearOnNo.insert(clearOnNo.end(),
                     {kDeferredPartnershipLosses, kDeferredSoleTraderLosses, 392, kDeferredLossList,
                      WorksheetListTag(kLossActivityKind), 1339, 1340, 1341});
    ScreenLayout layout(*this);
    layout.Heading("Did you make a loss from a business activity as a partner or sole trader?");
    layout.Text(
        {"A loss from a business activity that is not carried on commercially cannot always be "
         "deducted this year. Unless the activity passes one of the tests, or an exception applies, "
         "the loss is deferred to a later year in which the activity makes a profit."});
    layout.HelpBox(
        {"Answer <T1>No<.> if none of your business activities made a loss, this year or in an earlier "
         "year. Any activities entered before are then removed."});
  }

 protected:
  void OnYes() override {
    // partnership is true when field 146 or 151 holds anything. anyBusiness adds kPsiNet and
    // fields 163 and 164.
    const bool partnership = FieldNotEmpty(146) || FieldNotEmpty(151);
    const bool anyBusiness =
        partnership || FieldNotEmpty(kPsiNet) || FieldNotEmpty(163) || FieldNotEmpty(164);
    // Example: with only kPsiNet filled, partnership is false and anyBusiness is true, so the
    // taxpayer goes to 2703. With 146 filled, the target is 2704. With none of the five fields
    // filled, the target is 2702.
    GoToScreen(!anyBusiness ? 2702 : !partnership ? 2703 : 2704);
  }
};

class TQDNCBL_03 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_03";
  TQDNCBL_03() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No business income or loss has been shown");
    layout.Text(
        {"You have not shown any partnership income or loss at item 12, personal services income at "
         "item 13 or business income or loss at item 14. A deferred loss belongs to a business "
         "activity, so complete those items first and then come back to this one.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // Next leaves the item, since no activity can be entered without business income or loss
  // elsewhere.
  void OnNext() override { GoToNextSection(); }
};

class TQDNCBL_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_05";
  TQDNCBL_05() : TInfoScreen(kName, kHelp) {
    // Both info screens lead to the activity screen; TQDNCBL_04 differs from this one only in its
    // text.
    nextScreen = kActivityScreen;
    ScreenLayout layout(*this);
    layout.Heading("Your business activities");
    layout.Text(
        {"On the next screens enter each business activity that made a loss: one worksheet for each "
         "activity, with the loss made this year and any loss deferred from an earlier year.",
         "", "Press <T1>Next<.> to go on."});
  }
};

class TQDNCBL_04 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_04";
  TQDNCBL_04() : TInfoScreen(kName, kHelp) {
    nextScreen = kActivityScreen;
    ScreenLayout layout(*this);
    layout.Heading("Partnership activities");
    layout.Text(
        {"You have shown partnership income or loss at item 12. Enter your share of the loss of each "
         "partnership business activity as an activity of its own, and tick that it is a partnership "
         "activity. Activities you carry on as a sole trader are entered the same way.",
         "", "Press <T1>Next<.> to go on."});
  }
};

// Opens the worksheet of the activity being answered for: the one entered
// last, or the last one when the interview did not come from it.
void OpenCurrentActivity() {
  // Example: with three worksheets, a remembered 2 opens worksheet 2, while a remembered 0 or 5
  // falls back to 3. With no worksheets, last is 0, so OpenWorksheetKind is called without a
  // number.
  const int last = LastWorksheetNumber(kLossActivityKind);
  const int remembered = Interview().lossActivity;
  const int number = remembered >= 1 && remembered <= last ? remembered : last;
  if (number >= 1)
    OpenWorksheetKind(kLossActivityKind, number);
  else
    OpenWorksheetKind(kLossActivityKind);
}

class TQDNCBL_06 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_06";
  TQDNCBL_06() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("A business activity that made a loss");
    description_ = &layout.TextEdit("Description of the activity", kDescription, 38, 290);
    const auto [partner, sole] =
        layout.CheckPair("Carried on", kPartnership, "in partnership", kSoleTrader, "as a sole trader");
    partnership_ = partner;
    soleTrader_ = sole;
    layout.Amount("Loss deferred from an earlier year", kDeferredBefore);
    layout.Amount("Loss made this year", kLossThisYear);
    layout.HelpBox(
        {"Enter one worksheet for each activity. Your activities are listed beside the screen; choose "
         "one there to change it."});
  }

  // Opens the worksheet kind with no number. The question screens that follow reopen a specific
  // worksheet instead, through OpenCurrentActivity.
  void ChildFormCreate() override { OpenWorksheetKind(kLossActivityKind); }

 protected:
  // Two refusals. The first catches a described activity with no loss and no type. The second
  // catches a new, undescribed worksheet being left by navigating away.
  bool MayLeave() override {
    const bool described = !TrimText(description_->Text()).empty();
    // All four conditions must hold. Example: a description with a zero loss and neither box
    // ticked is refused, while the same description with a loss of 500 or either box ticked
    // passes.
    if (described && GetFieldVal(kLossThisYear, true) == 0.0L && !partnership_->Checked() &&
        !soleTrader_->Checked()) {
      Refuse(
          "Details entered are incomplete. Either complete the loss amount\r"
          "and select the type of loss or clear the business activity description entered",
          description_);
      return false;
    }
    // Choosing another activity in the pick list leaves an empty new one
    // behind without asking; leaving the screen with nothing chosen does not.
    const bool leaving = CurrentScreenNumber() != kActivityScreen;
    // WorksheetNumber() above LastWorksheetNumber marks a worksheet that has not yet been stored
    // as an activity.
    if (leaving && !described && WorksheetNumber() > LastWorksheetNumber(kLossActivityKind)) {
      Refuse("You must select a curent worksheet or enter a description for business activity.",
             description_);
      return false;
    }
    return true;
  }

  void OnNext() override {
    // The worksheet number is stored first, so that every screen after this one reopens this
    // activity through OpenCurrentActivity.
    Interview().lossActivity = WorksheetNumber();
    // An empty description ends this activity at kAnotherActivity. Otherwise a ticked partnership
    // box goes to 2706, and a sole trader activity or no tick goes to 2708.
    if (TrimText(description_->Text()).empty())
      GoToScreen(kAnotherActivity);
    else
      GoToScreen(partnership_->Checked() ? 2706 : 2708);
  }

 private:
  // Controls kept from the constructor, so MayLeave and OnNext read what is on screen.
  ScreenControl* description_ = nullptr;
  ScreenControl* partnership_ = nullptr;
  ScreenControl* soleTrader_ = nullptr;
};

// A question about the activity entered last: its answers are kept in the
// activity's worksheet.
class ActivityQuestion : public TQuestionScreen {
 public:
  // Shows which activity is being asked about. The label's OnScreenTag callback fills <V1> with
  // kDescription, read from the worksheet that ChildFormCreate opened.
  ActivityQuestion(std::string_view className, const std::string& question, std::vector<std::string> text)
      : TQuestionScreen(className, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(question);
    ScreenControl& named = layout.Text({"Activity: <V1>"});
    named.Label()->OnScreenTag = [](int, std::string& value) { value = GetFieldStr(kDescription); };
    layout.Text(std::move(text));
  }

  void ChildFormCreate() override { OpenCurrentActivity(); }

 protected:
  void Answered(PressedControl pressed) override {
    // The pick list beside the screen may have chosen another activity.
    Interview().lossActivity = WorksheetNumber();
    // The number is stored before the base class handles the press, so that OnYes or OnNo and the
    // next screen work on the activity now chosen.
    TQuestionScreen::Answered(pressed);
  }
};

// An information screen about the activity, which ticks its conclusion.
class ActivityInfo : public TInfoScreen {
 public:
  // A tick of 0 makes the screen open no worksheet and tick nothing, as TQDNCBL_18 does. Any other
  // tag is ticked in the current activity on Next.
  ActivityInfo(std::string_view className, const std::string& heading, std::vector<std::string> text,
               int tick, int next)
      : TInfoScreen(className, kHelp), tick_(tick) {
    nextScreen = next;
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.Text(std::move(text));
  }

  void ChildFormCreate() override {
    if (tick_ != 0) OpenCurrentActivity();
  }

 protected:
  // The activity is remembered and its box ticked before TInfoScreen::OnNext moves on to
  // nextScreen.
  void OnNext() override {
    if (tick_ != 0) {
      Interview().lossActivity = WorksheetNumber();
      SetFieldChecked(tick_);
    }
    TInfoScreen::OnNext();
  }

 private:
  // tick_ is a field tag, or 0 for a screen that only shows text.
  int tick_;
};

class TQDNCBL_17 final : public ActivityQuestion {
 public:
  static constexpr std::string_view kName = "TQDNCBL_17";
  TQDNCBL_17()
      : ActivityQuestion(kName, "Is the partnership's loss from passive investment income?",
                         {"Passive investment income is income such as interest, dividends or rent from "
                          "investments, rather than income from carrying on a business."}) {}

 protected:
  // Yes ticks kPassiveInvestment and goes to 2707. No unticks it and goes to 2708, the same screen
  // that a sole trader activity reaches from TQDNCBL_06.
  void OnYes() override {
    SetFieldChecked(kPassiveInvestment);
    GoToScreen(2707);
  }
  void OnNo() override {
    SetFieldUnchecked(kPassiveInvestment);
    GoToScreen(2708);
  }
};

// With tick 0 nothing is written to the worksheet; Next goes straight to kAnotherActivity.
class TQDNCBL_18 final : public ActivityInfo {
 public:
  static constexpr std::string_view kName = "TQDNCBL_18";
  TQDNCBL_18()
      : ActivityInfo(kName, "A loss from passive investment",
                     {"A partnership loss from passive investment does not come from a business activity, "
                      "so the non-commercial loss rules do not defer it.",
                      "", "Press <T1>Next<.> to go on."},
                     0, kAnotherActivity) {}
};

class TQDNCBL_07 final : public ActivityQuestion {
 public:
  static constexpr std::string_view kName = "TQDNCBL_07";
  TQDNCBL_07()
      : ActivityQuestion(
            kName,
            "Is the activity a primary production or professional arts business that the "
            "exception covers?",
            {"The exception covers a primary production business, or a professional arts "
             "business, when your assessable income from other sources was less than $40,000."}) {}

 protected:
  // Yes leaves the choice of exception to 2709. No clears both exception boxes, so a choice made
  // on an earlier pass through this activity does not remain.
  void OnYes() override { GoToScreen(2709); }
  void OnNo() override {
    ClearField(kPrimaryProduction);
    ClearField(kProfessionalArts);
    GoToScreen(2710);
  }
};

class TQDNCBL_08 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_08";
  TQDNCBL_08() : TEntryScreen(kName, kHelp) {
    nextScreen = kAnotherActivity;
    ScreenLayout layout(*this);
    layout.Heading("Which exception covers the activity?");
    // MakeExclusive lets only one of the two exceptions be ticked at a time.
    MakeExclusive({&layout.Check("Primary production business", kPrimaryProduction),
                   &layout.Check("Professional arts business", kProfessionalArts)});
  }

  void ChildFormCreate() override { OpenCurrentActivity(); }

 protected:
  // Refused only when the activity is described and neither box is ticked; an undescribed
  // worksheet may leave with none.
  bool MayLeave() override {
    if (!TrimText(GetFieldStr(kDescription)).empty() && !FieldChecked(kPrimaryProduction) &&
        !FieldChecked(kProfessionalArts)) {
      Refuse("Type of exemption business activity must be present", ControlFor(kPrimaryProduction));
      return false;
    }
    return true;
  }
  void OnNext() override {
    // The activity is remembered before TEntryScreen::OnNext moves on to kAnotherActivity.
    Interview().lossActivity = WorksheetNumber();
    TEntryScreen::OnNext();
  }
};

class TQDNCBL_09 final : public ActivityQuestion {
 public:
  static constexpr std::string_view kName = "TQDNCBL_09";
  TQDNCBL_09()
      : ActivityQuestion(kName, "Did the activity pass one of the four business tests?",
                         {"The tests are: assessable income from the activity of at least $20,000; a profit "
                          "in three of the last five years; real property used in the activity worth at "
                          "least $500,000; other assets used in the activity worth at least $100,000."}) {}

 protected:
  void OnYes() override { GoToScreen(2711); }
  void OnNo() override {
    // Clears tags 716 to 719, the four test boxes shown on TQDNCBL_10, before going to 2712.
    for (int tag = kFirstTest; tag < kFirstTest + 4; ++tag) ClearField(tag);
    GoToScreen(2712);
  }
};

class TQDNCBL_10 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_10";
  TQDNCBL_10() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Which tests did the activity pass?");
    layout.Check("Assessable income of at least $20,000", kFirstTest);
    layout.Check("A profit in three of the last five years", kFirstTest + 1);
    layout.Check("Real property worth at least $500,000", kFirstTest + 2);
    layout.Check("Other assets worth at least $100,000", kFirstTest + 3);
  }

  void ChildFormCreate() override { OpenCurrentActivity(); }

 protected:
  // As with TQDNCBL_08, the refusal applies only to a described activity with no test ticked.
  bool MayLeave() override {
    if (!TrimText(GetFieldStr(kDescription)).empty() && !AnyTest()) {
      Refuse("Type of business activity test must be present", ControlFor(kFirstTest));
      return false;
    }
    return true;
  }
  void OnNext() override {
    Interview().lossActivity = WorksheetNumber();
    // A passed test ends this activity at kAnotherActivity. With no test ticked, which MayLeave
    // allows only for an undescribed activity, the taxpayer goes to kLossesTable.
    GoToScreen(AnyTest() ? kAnotherActivity : kLossesTable);
  }

 private:
  // Static: it reads only the stored fields of the open worksheet, never the controls.
  static bool AnyTest() {
    for (int tag = kFirstTest; tag < kFirstTest + 4; ++tag)
      if (FieldChecked(tag)) return true;
    return false;
  }
};

class TQDNCBL_11 final : public ActivityQuestion {
 public:
  static constexpr std::string_view kName = "TQDNCBL_11";
  TQDNCBL_11()
      : ActivityQuestion(kName,
                         "Have you received written advice that the Commissioner's discretion applies?",
                         {"The Commissioner may allow a loss to be deducted this year, for example when a "
                          "natural disaster stopped the activity from passing a test."}) {}

 protected:
  void OnYes() override { GoToScreen(2713); }
  // No clears kDiscretion, so a tick from an earlier pass does not remain, and goes to 2714.
  void OnNo() override {
    ClearField(kDiscretion);
    GoToScreen(2714);
  }
};

class TQDNCBL_12 final : public ActivityInfo {
 public:
  static constexpr std::string_view kName = "TQDNCBL_12";
  // Ticks kDiscretion in the activity and goes straight to kLossesTable, skipping the question
  // about another activity.
  TQDNCBL_12()
      : ActivityInfo(
            kName, "The Commissioner's discretion",
            {"Keep the Commissioner's written advice with your tax records. The loss of this activity "
             "is not deferred.",
             "", "Press <T1>Next<.> to go on."},
            kDiscretion, kLossesTable) {}
};

class TQDNCBL_13 final : public ActivityInfo {
 public:
  static constexpr std::string_view kName = "TQDNCBL_13";
  // Ticks kNoTestMet in the activity, then asks about another activity.
  TQDNCBL_13()
      : ActivityInfo(kName, "This business activity does not satisfy any of the tests",
                     {"Its loss cannot be deducted this year. It is deferred to a later year in which the "
                      "activity makes a profit, or passes a test.",
                      "", "Press <T1>Next<.> to go on."},
                     kNoTestMet, kAnotherActivity) {}
};

class TQDNCBL_14 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_14";
  TQDNCBL_14() : TQuestionScreen(kName, kHelp) {
    yesScreen = kActivityScreen;
    noScreen = kLossesTable;
    ScreenLayout layout(*this);
    layout.Heading("Did another business activity make a loss?");
    layout.Text(
        {"Answer <T1>Yes<.> to enter the next activity on a new worksheet, or <T1>No<.> if you have "
         "entered them all."});
  }

 protected:
  void OnYes() override {
    // Clearing the remembered number makes OpenCurrentActivity fall back to the last worksheet
    // until the new activity's Next stores its own number.
    Interview().lossActivity = 0;
    TQuestionScreen::OnYes();
  }
};

class TQDNCBL_15 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQDNCBL_15";
  // Every column, and the table itself, is read-only; the table and the two totals are filled only
  // by the engine's recalculation.
  TQDNCBL_15() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your deferred non-commercial losses");
    layout.Text(
        {"Qelt has worked out this table from your business activities. To change it, change the "
         "activities."});
    // clang-format off
    ScreenControl& table = layout.Table(kDeferredLossList, {
        {.title = "Description of\ractivity", .length = 38, .readOnly = true, .width = 130},
        {.title = "P or S", .length = 1, .readOnly = true, .width = 45},
        {.title = "Type of\rloss", .length = 1, .readOnly = true, .width = 45},
        {.title = "Deferred\rbefore", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 70},
        {.title = "Loss this\ryear", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 70},
        {.title = "Used at\ritem 12", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 70},
        {.title = "Used at\ritem 14", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 70},
        {.title = "Net deferred\rloss", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 80},
    }, 5);
    // clang-format on
    table.readOnly = true;
    layout.Amount("Deferred losses from partnership activities", kDeferredPartnershipLosses).readOnly = true;
    layout.Amount("Deferred losses from sole trader activities", kDeferredSoleTraderLosses).readOnly = true;
  }

  // Recalculating when the screen is created fills the table and both totals from the current
  // worksheets.
  void ChildFormCreate() override { RecalculateAllTotals(); }

 protected:
  // Next uses GoForward rather than GoToNextSection, which the other screens that leave this item
  // use.
  void OnNext() override { GoForward(); }
};

}  // namespace

// Registers the item's sixteen screen classes; TQDNCBL_05 comes before TQDNCBL_04 and TQDNCBL_17
// and TQDNCBL_18 before TQDNCBL_07 in the list.
std::vector<ScreenClass> IncomeItem15Screens() {
  return ScreenClasses<TQDNCBL_02, TQDNCBL_03, TQDNCBL_05, TQDNCBL_04, TQDNCBL_06, TQDNCBL_17, TQDNCBL_18,
                       TQDNCBL_07, TQDNCBL_08, TQDNCBL_09, TQDNCBL_10, TQDNCBL_11, TQDNCBL_12, TQDNCBL_13,
                       TQDNCBL_14, TQDNCBL_15>();
}

}  // namespace qelt
