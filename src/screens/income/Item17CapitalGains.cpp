// Item 17: capital gains. The interview asks how the user wants to give the
// item; the capital gains calculator (the external library) takes over for
// the schedule itself, and the two screens after it take the amounts of a
// user who worked them out, or only losses carried forward. The options
// screen also stands behind the calculator while it runs.

#include <string>
#include <utility>
#include <vector>

#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number shared by every screen of the item.
constexpr int kHelp = 37;
// Section 24 is passed over: the interview goes on with the next item.
constexpr int kAfterTheItem = 2401;
// Screens the options lead to: option 3 goes to kCalculator, option 2 to kOwnAmounts and option 1
// to kLossesOnly, which TQCGT_03's No answer also reaches.
constexpr int kCalculator = 2204;
constexpr int kOwnAmounts = 2323;
constexpr int kLossesOnly = 2324;

// The fields the calculator fills for the capital gains schedule.
constexpr int kScheduleFields[] = {801,
                                   802,
                                   803,
                                   919,
                                   920,
                                   921,
                                   1202,
                                   1203,
                                   1204,
                                   1205,
                                   1206,
                                   1207,
                                   1208,
                                   1209,
                                   1210,
                                   1211,
                                   1212,
                                   1213,
                                   kCapitalGainsSchedule};

// Records that no capital gains tax event happened by ticking the No box and unticking the Yes box
// of the pair. Option 1, TQCGT_03's No answer and the losses-only screen all call it.
void NoCapitalGainsEvent() {
  SetFieldChecked(kCapitalGainsNotAsked);
  SetFieldUnchecked(kCapitalGainsAsked);
}

// Returns the stored option only when it lies between 1 and 3, dropping any fraction, and 0
// otherwise. For example, 3 gives 3, 2.5 gives 2, and 4 or 0.5 give 0, so callers can treat 0 as
// no choice made.
int ChosenOption() {
  const long double option = GetFieldVal(kCapitalGainsOption);
  return option >= 1.0L && option <= 3.0L ? static_cast<int>(option) : 0;
}

// The three ways through the item, each a button that stores its number
// in the option field (1071), as the option has always been kept.
const std::pair<int, const char*> kOptions[] = {
    {1, "No capital gains tax event this year (only losses from earlier years)"},
    {2, "I have worked out my net capital gain and this year's capital gains"},
    {3, "Help me work them out with the capital gains calculator"},
};

// Options screen: three radio buttons write the choice straight to the option field, Shown ticks
// the stored one, a leave check stops a changed choice being abandoned by going back, and Next
// branches on the choice.
class TQCGT_01 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQCGT_01";
  TQCGT_01() : TEntryScreen(kName, kHelp, kIconQuestion) {
    ScreenLayout layout(*this);
    layout.Heading("How do you want to complete the capital gains item?");
    layout.Text(
        {"A capital gain or loss arises when a CGT event happens, for example when you sell "
         "shares, units in a trust, a rental property or a collectable. Choose one of these:"});
    // Buttons are stacked 30 apart, starting 6 below the text. With a layout top of T they sit at
    // T+6, T+36 and T+66, and the layout resumes at T+106 for the help box.
    int top = layout.Top() + 6;
    // options_ is filled in kOptions order, which Shown relies on: the button at index i stands
    // for option i+1.
    for (const auto& [choice, caption] : kOptions) {
      ScreenControl& radio = AddControl(ControlKind::RadioButton, "Option" + std::to_string(choice), 0,
                                        {ScreenLayout::kLeft + 10, top, 560, 24});
      radio.SetText(caption);
      // All three buttons share radio group 1, so ticking one unticks the others, and the tab
      // order follows the option number.
      radio.radioGroup = 1;
      radio.tabOrder = choice;
      // Kept at once, so that a timed save or the form view sees the choice too.
      radio.OnClick = [choice = choice] { SetFieldVal(kCapitalGainsOption, choice, true); };
      options_.push_back(&radio);
      top += 30;
    }
    layout.SetTop(top + 10);
    layout.HelpBox(
        {"The calculator opens in its own window and fills in the capital gains schedule. When you "
         "close it, the interview goes on with the next item."});
  }

 protected:
  void Shown() override {
    // The option found on entry is remembered so the leave check can tell whether it changed. With
    // no valid option stored, no button is ticked.
    shownOption_ = ChosenOption();
    for (size_t i = 0; i < options_.size(); ++i)
      options_[i]->SetChecked(static_cast<int>(i) + 1 == shownOption_);
    // Going back is checked too: a changed option is a change of course
    // that must be followed through.
    SetLeaveCheck([this](std::uint8_t& result) {
      // Leaving is allowed unless a branch below sets result to 0 and calls RefuseLeave. The
      // controls are stored first so that ChosenOption reads the latest click.
      result = 1;
      StoreScreenControls(*this);
      const InterviewPosition& pos = Interview();
      // Counted as going back when GoingBack reports it, or when the interview's current section
      // and screen are still the ones shown.
      const bool goingBack =
          GoingBack() || (pos.currentSection == pos.shownSection && pos.currentScreen == pos.shownScreen);
      if (goingBack) {
        if (shownOption_ == 0) {
          // A first choice has not been acted on yet, and a button cannot
          // be unticked: going back puts the option back to none.
          ClearField(kCapitalGainsOption);
        } else if (ChosenOption() != shownOption_) {
          Refuse(
              "You can not back out of this screen after changing the selected option.\r\n"
              "You should either work forward from this screen or restore the option selected to it's "
              "original value.");
          result = 0;
          RefuseLeave();
        }
      } else if (ChosenOption() == 0) {
        Refuse("You must choose an option before proceeding to the next screen.", options_.front());
        result = 0;
        RefuseLeave();
      }
    });
  }

  void OnNext() override {
    // Any value outside 1 to 3 falls to the default branch, which goes to screen 2202.
    switch (ChosenOption()) {
      case 1:
        // Option 1 records that there was no event before the losses-only screen is shown.
        NoCapitalGainsEvent();
        GoToScreen(kLossesOnly);
        break;
      case 2:
        GoToScreen(kOwnAmounts);
        break;
      case 3:
        GoToScreen(kCalculator);
        break;
      default:
        GoToScreen(2202);
        break;
    }
  }

 private:
  // Buttons in option order, created through AddControl on this screen. shownOption_ is the option
  // stored when the screen was last shown, with 0 meaning none.
  std::vector<ScreenControl*> options_;
  int shownOption_ = 0;
};

// Yes goes to the calculator and No to screen 2203, both set as fields, so no answer handler is
// overridden.
class TQCGT_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQCGT_02";
  TQCGT_02() : TQuestionScreen(kName, kHelp) {
    yesScreen = kCalculator;
    noScreen = 2203;
    ScreenLayout layout(*this);
    layout.Heading("Did you sell or give away an asset, or did your ownership of an asset otherwise end?");
    layout.Text(
        {"For example, you sold shares or units, sold a rental property or a holiday home, or an "
         "asset was lost or destroyed."});
    layout.HelpBox(
        {"Answer <T1>Yes<.> and the capital gains calculator helps you work out the gain or loss."});
  }
};

class TQCGT_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQCGT_03";
  TQCGT_03() : TQuestionScreen(kName, kHelp) {
    yesScreen = kCalculator;
    // The answer is kept in the same pair of boxes that NoCapitalGainsEvent and TQCGT_70's check
    // pair use.
    yesField = kCapitalGainsAsked;
    noField = kCapitalGainsNotAsked;
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive a capital gain distributed by a trust or managed fund, or did another capital "
        "gains tax event happen to you?");
    layout.Text(
        {"Managed funds and unit trusts often distribute capital gains; the statement of "
         "distribution shows them."});
    layout.HelpBox({"Answering <T1>No<.> removes a capital gains schedule entered before, once you agree."});
  }

 protected:
  // No first looks for data in any schedule field. If some is found, the user must confirm;
  // declining returns with nothing changed and this screen still shown. Once confirmed, or when
  // nothing was entered, the schedule fields are deleted if present, no event is recorded and the
  // losses-only screen follows.
  void OnNo() override {
    bool entered = false;
    // The || keeps entered true once a filled field is found, so later fields are not tested.
    for (int tag : kScheduleFields) entered = entered || FieldNotEmpty(tag);
    if (entered) {
      if (!AskYesNoWarning(
              "CGT schedule information has already been entered. The selection you have made will cause all "
              "this information to be deleted.\r\n\r\nAre you sure you wish to continue?\r\n\r\nTo keep your "
              "CGT schedule data and skip over the CGT section select \"No\" and click the \"Prev\" button "
              "until you get back to the CGT options screen.",
              "Warning"))
        return;
      DeleteItemData(std::span<const int>(kScheduleFields), false);
    }
    NoCapitalGainsEvent();
    GoToScreen(kLossesOnly);
  }
};

// Screen for a user who worked out the amounts themselves; Next goes to kAfterTheItem, passing
// over section 24.
class TQCGT_70 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQCGT_70";
  TQCGT_70() : TEntryScreen(kName, kHelp) {
    nextScreen = kAfterTheItem;
    ScreenLayout layout(*this);
    layout.SetFieldLeft(376);  // room for the losses carried forward
    layout.Heading("Your capital gains");
    layout.Text(
        {"Enter the amounts you worked out for this year, and any net capital losses from earlier "
         "years that you have not yet used."});
    // Shows the same Yes/No pair that NoCapitalGainsEvent sets, so the user can change the answer
    // here.
    layout.CheckPair("A capital gains tax event this year", kCapitalGainsAsked, "Yes", kCapitalGainsNotAsked,
                     "No");
    layout.Amount("Net capital gains", kNetCapitalGain);
    layout.Amount("Total current year capital gains", kCurrentYearCapitalGains);
    layout.Amount("Net capital losses carried forward to later income years", kCapitalLossesCarriedForward);
    layout.HelpBox(
        {"Your net capital gain is what is left of this year's gains after this year's losses, "
         "losses from earlier years and any discount; it cannot be more than the year's total "
         "gains."});
  }

 protected:
  // Checked in order, the first failure ending the check. Net and total must be both filled or
  // both empty; net may not exceed total, so net 5,000 with total 4,000 is refused. A positive
  // total together with positive losses carried forward asks for confirmation, and the screen is
  // left only on Yes.
  bool MayLeave() override {
    const bool net = FieldNotEmpty(kNetCapitalGain);
    const bool total = FieldNotEmpty(kCurrentYearCapitalGains);
    // When exactly one of the two is filled, focus goes to the empty one: a filled net with an
    // empty total puts focus on the total.
    if (net != total) {
      Refuse(
          "You must fill in both \"Net capital gains\" and \"Total current year capital gains\" if you fill "
          "in "
          "either of these fields.",
          ControlFor(net ? kCurrentYearCapitalGains : kNetCapitalGain));
      return false;
    }
    if (GetFieldVal(kNetCapitalGain) > GetFieldVal(kCurrentYearCapitalGains)) {
      Refuse("\"Net capital gains\" can not be greater than \"Total current year capital gains\".",
             ControlFor(kNetCapitalGain));
      return false;
    }
    if (GetFieldVal(kCurrentYearCapitalGains) > 0.0L && GetFieldVal(kCapitalLossesCarriedForward) > 0.0L)
      return AskYesNoWarning(
          "You have shown a carry forward capital loss and a net capital gain, are you sure this is correct? "
          "\r\n\r\nUnless the carry forward capital loss is entirely due to capital losses from collectables "
          "and none of the net capital gain includes a collectable gain, you will need to review your "
          "calculations.\r\n\r\nClick \"No\" to review this calculation or \"Yes\" if the calculation is "
          "correct.",
          "Warning");
    return true;
  }

  // Totals are recalculated before the base class moves on to nextScreen.
  void OnNext() override {
    RecalculateAllTotals();
    TEntryScreen::OnNext();
  }
};

class TQCGT_72 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQCGT_72";
  TQCGT_72() : TEntryScreen(kName, kHelp) {
    nextScreen = kAfterTheItem;
    ScreenLayout layout(*this);
    layout.SetFieldLeft(376);
    layout.Heading("Capital losses carried forward");
    layout.Text(
        {"If you have net capital losses from earlier years that you have not yet used, enter them. "
         "They are carried forward to later income years."});
    layout.Amount("Net capital losses carried forward to later income years", kCapitalLossesCarriedForward);
    layout.HelpBox({"Leave the amount empty if you have no such losses."});
  }

 protected:
  // Losses-only path: no event is recorded and the current year and net gain amounts are emptied,
  // so only the losses carried forward remain. Totals are then recalculated, and the base class
  // moves to kAfterTheItem.
  void OnNext() override {
    NoCapitalGainsEvent();
    ClearField(kCurrentYearCapitalGains);
    ClearField(kNetCapitalGain);
    RecalculateAllTotals();
    TEntryScreen::OnNext();
  }
};

}  // namespace

// Hands the item's five screen classes to the caller that builds the interview.
std::vector<ScreenClass> IncomeItem17Screens() {
  return ScreenClasses<TQCGT_01, TQCGT_02, TQCGT_03, TQCGT_70, TQCGT_72>();
}

}  // namespace qelt
