// Section 2, screens 219 to 222: the Simplified Tax System (STS) questions,
// in order after the lodgment questions or as a detour from the personal
// services and business income items.

#include "screens/start/StsQuestions.h"

#include "platform/Dialogs.h"
#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"

namespace qelt {

using namespace fields;

namespace {

// Asks up to four yes/no questions about the Simplified Tax System. Each Yes moves to the next
// question, and each No removes the later STS answers and leaves the group. StartStsDetour records
// a return point in the shared InterviewPosition before sending the user to the first question.
// LeaveStsQuestions reads that point to return to the screen after it, or otherwise moves past the
// group. StsQuestion's Shown drops the point when the user wanders off during a detour.
constexpr int kHelpSts = 112;

constexpr int kFirstStsScreen = 219;
constexpr int kLastStsScreen = 222;

// Screen codes here are section times 100 plus screen, as Shown builds them; 219 to 222 inclusive
// are the four questions.
bool StsScreen(int number) { return number >= kFirstStsScreen && number <= kLastStsScreen; }

// Asks before an answer removes the STS figures; true to go on.
bool ConfirmRemoval(const char* warning) {
  // With no STS data stored there is nothing to lose, so no dialog is shown. Otherwise only an
  // explicit Yes returns true, and the dialog defaults to No.
  if (FieldEmpty(kStsData)) return true;
  return CurrentDialogs().ShowMessage({"Confirm", std::string(warning) + "\rDo you wish to continue?",
                                       MessageIcon::Confirmation, MessageButtons::YesNo,
                                       MessageAnswer::No}) == MessageAnswer::Yes;
}

constexpr const char* kRemoveExisting =
    "The option you have chosen will remove data which already exists for STS.";
constexpr const char* kNotElectingRemoves = "Not electing to use STS will remove all data for STS.";

class StsQuestion : public TQuestionScreen {
 public:
  StsQuestion(std::string_view className, const std::string& question, std::vector<std::string> explanation)
      : TQuestionScreen(className, kHelpSts) {
    ScreenLayout layout(*this);
    layout.Heading(question);
    UseYearTags(layout.Text(std::move(explanation)));
    layout.HelpBox(
        {"The STS is a simpler way for small businesses to work out their income and deductions. "
         "A business may use it when its average turnover is under $1 million and its depreciating "
         "assets are worth less than $3 million."});
  }

 protected:
  void Shown() override {
    // A return point belongs to a detour under way: arriving here from
    // anywhere but the item or another STS question means the detour was
    // abandoned, and the STS questions are taken in order again.
    InterviewPosition& pos = Interview();
    // Example: section 2, screen 20 gives 220, which StsScreen accepts, so moving between the
    // questions keeps the detour. A negative shownSection leaves the return point alone.
    const int from = pos.shownSection * 100 + pos.shownScreen;
    if (pos.stsReturnPoint >= 0 && pos.shownSection >= 0 && from != pos.stsReturnPoint && !StsScreen(from))
      pos.stsReturnPoint = -1;
  }
};

class TQSTS_01 final : public StsQuestion {
 public:
  static constexpr std::string_view kName = "TQSTS_01";
  TQSTS_01()
      : StsQuestion(kName, "Were you carrying on a business during the year?",
                    {"Answer <T1>Yes<.> if you ran a business of your own, alone or in partnership, at "
                     "any time between 1 July <V99998> and 30 June <V99999>."}) {}

 protected:
  void OnYes() override { GoToScreen(220); }
  void OnNo() override {
    // Declining the confirmation keeps the user on this screen with nothing changed. The move
    // onward happens whether or not DeleteItemData succeeds; only the not-eligible mark depends on
    // its result.
    if (!ConfirmRemoval(kRemoveExisting)) return;
    if (DeleteItemData({kStsEligible, kStsElectionMarker, kStsSecondElectionMarker, kStsElecting,
                        kStsNotElecting, kStsGrouped, kStsNotGrouped},
                       true))
      SetFieldChecked(kStsNotEligible);
    // Without a detour, 4 screens on from 219 is 223, the first screen after the group. The other
    // questions pass 3, 2 and 1 from 220, 221 and 222 and land on the same screen.
    LeaveStsQuestions(4);
  }
};

class TQSTS_02 final : public StsQuestion {
 public:
  static constexpr std::string_view kName = "TQSTS_02";
  TQSTS_02()
      : StsQuestion(kName, "Are you eligible to enter the simplified tax system (STS)?",
                    {"Your business is eligible if its average turnover, together with that of "
                     "businesses grouped with it, is under $1 million, and its depreciating assets are "
                     "worth less than $3 million."}) {}

 protected:
  void OnYes() override {
    // Yes keeps eligible and not-eligible as an opposite pair before moving to the election
    // question.
    SetFieldChecked(kStsEligible);
    SetFieldUnchecked(kStsNotEligible);
    GoToScreen(221);
  }
  void OnNo() override {
    if (!ConfirmRemoval(kNotElectingRemoves)) return;
    if (DeleteItemData({kStsElectionMarker, kStsSecondElectionMarker, kStsElecting, kStsNotElecting,
                        kStsGrouped, kStsNotGrouped, 544},
                       true)) {
      SetFieldUnchecked(kStsEligible);
      SetFieldChecked(kStsNotEligible);
    }
    LeaveStsQuestions(3);
  }
};

class TQSTS_03 final : public StsQuestion {
 public:
  static constexpr std::string_view kName = "TQSTS_03";
  TQSTS_03()
      : StsQuestion(kName, "Are you electing to use the STS this year?",
                    {"If you elect to use the STS, your business works out its income when it is "
                     "received and its expenses when they are paid, and uses simpler depreciation "
                     "rules."}) {}

  // Leaves an election marker alone when it already holds short or long text. Any other type is
  // cleared and retyped as short text before OnYes writes "Y" into it.
  void ChildFormCreate() override {
    // The election markers are short texts; one already given stays.
    for (int tag : {kStsElectionMarker, kStsSecondElectionMarker}) {
      if (FieldType(tag) == kTypeShortText || FieldType(tag) == kTypeLongText) continue;
      ClearField(tag);
      SetFieldType(tag, kTypeShortText);
    }
  }

 protected:
  void OnYes() override {
    SetFieldChecked(kStsElecting);
    SetFieldUnchecked(kStsNotElecting);
    SetFieldStr(kStsElectionMarker, "Y");
    SetFieldStr(kStsSecondElectionMarker, "Y");
    GoToScreen(222);
  }
  void OnNo() override {
    if (!ConfirmRemoval(kNotElectingRemoves)) return;
    SetFieldUnchecked(kStsElecting);
    SetFieldChecked(kStsNotElecting);
    // Not electing makes the grouping answers and both markers meaningless, so all four are
    // cleared.
    for (int tag : {kStsGrouped, kStsNotGrouped, kStsElectionMarker, kStsSecondElectionMarker})
      ClearField(tag);
    LeaveStsQuestions(2);
  }
};

class TQSTS_04 final : public StsQuestion {
 public:
  static constexpr std::string_view kName = "TQSTS_04";
  TQSTS_04()
      : StsQuestion(kName,
                    "Is your business grouped with another business when its average turnover for the "
                    "STS is worked out?",
                    {"Businesses are grouped when they are connected with each other or controlled by "
                     "the same people; their turnovers are then added together."}) {}

 protected:
  // Neither grouping answer removes data, so no confirmation is asked here.
  void OnYes() override {
    SetFieldChecked(kStsGrouped);
    SetFieldUnchecked(kStsNotGrouped);
    LeaveStsQuestions(1);
  }
  void OnNo() override {
    SetFieldChecked(kStsNotGrouped);
    SetFieldUnchecked(kStsGrouped);
    LeaveStsQuestions(1);
  }
};

}  // namespace

void StartStsDetour(int itemFirstScreen) {
  ShowInformation(
      "You must make your Simplified Tax System (STS) election before completing this item.\r\n"
      "Qelt will take you to the STS screens automatically when you click \"OK\"");
  // The return point is the item's first screen. LeaveStsQuestions returns to the screen after it,
  // and Shown forgets it if the user goes elsewhere.
  Interview().stsReturnPoint = itemFirstScreen;
  GoToScreen(kFirstStsScreen);
}

void LeaveStsQuestions(int skip) {
  InterviewPosition& pos = Interview();
  if (pos.stsReturnPoint >= 0) {
    // Example: a return point of 305 sends the user to 306. The point is then reset to -1, so a
    // later pass through the questions runs in order.
    GoToScreen(pos.stsReturnPoint + 1);
    pos.stsReturnPoint = -1;
  } else {
    GoForward(skip);
  }
}

std::vector<ScreenClass> StsScreens() { return ScreenClasses<TQSTS_01, TQSTS_02, TQSTS_03, TQSTS_04>(); }

}  // namespace qelt
