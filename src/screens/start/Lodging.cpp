// Section 2, screens 205 to 218: whether a return must be lodged this year,
// the non-lodgment advice for those who need not lodge, and whether a return
// will be needed in future.

#include "platform/Dialogs.h"
#include "print/Scripts.h"
#include "screens/PrintPreviewHook.h"
#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Walks the user through the lodgment questions one screen at a time. Most questions are
// LodgeQuestion screens whose Yes jumps to kMustLodge and whose No goes to a fixed next screen.
// TLodge03 instead branches to 210 or 211, and TLodge11 records the Senior Australian answer in
// kSeniorEligible before branching. The non-lodgment info screen leads to the reason entry screen,
// which leads to the print screen for the advice. The last question asks about future years and
// sends both answers to screen 219.
constexpr int kHelpLodging = 109;
constexpr int kHelpNonLodgment = 110;
constexpr int kHelpFuture = 111;

constexpr int kMustLodge = 218;  // the questions end here once a return is needed

// The three field tags of the reason, in line order; the reason screen, its field type setup and
// AdviceSummary all walk them.
constexpr int kReasonLines[3] = {kNonLodgmentReasonLine1, kNonLodgmentReasonLine2, kNonLodgmentReasonLine3};

// Name of the print script; the print button checks that it exists before previewing.
constexpr const char* kAdviceScript = "NONLODGE";
constexpr double kAdviceUnitFactor = 0.1;

// A lodgment question: Yes means a return is needed.
class LodgeQuestion : public TQuestionScreen {
 public:
  // The yes and no arguments become the screen numbers the answers jump to, and the explanation
  // becomes the body text.
  LodgeQuestion(std::string_view className, int yes, int no, const std::string& question,
                std::vector<std::string> explanation)
      : TQuestionScreen(className, kHelpLodging) {
    yesScreen = yes;
    noScreen = no;
    ScreenLayout layout(*this);
    layout.Heading(question);
    // Year tags are applied to both the text and the help box, since both hold the <V99998> and
    // <V99999> tags.
    UseYearTags(layout.Text(std::move(explanation)));
    UseYearTags(layout.HelpBox(
        {"Qelt asks these questions one by one. As soon as one of them shows that you must "
         "lodge a return for 1 July <V99998> to 30 June <V99999>, it moves on to your return."}));
  }
};

class TLodge02 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge02";
  TLodge02()
      : LodgeQuestion(kName, kMustLodge, 206, "Do you have to lodge a tax return this year?",
                      {"Answer <T1>Yes<.> if you know that you must lodge a tax return this year, or if you "
                       "want to lodge one anyway (for example to get a refund of tax withheld).",
                       "", "Answer <T1>No<.> if you are not sure: the next questions will find out."}) {}
};

class TLodge05 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge05";
  TLodge05()
      : LodgeQuestion(kName, kMustLodge, 207,
                      "During the year, did you have tax withheld from any payment, lodge activity "
                      "statements or pay tax instalments?",
                      {"This includes tax taken out of your wages, a pension or an allowance, tax withheld "
                       "because you did not quote your tax file number, and pay as you go instalments."}) {}
};

class TLodge11 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TLodge11";
  // Built on TQuestionScreen directly rather than LodgeQuestion, since it stores its answer and
  // checks the age before leaving.
  TLodge11() : TQuestionScreen(kName, kHelpLodging) {
    ScreenLayout layout(*this);
    UseYearTags(
        layout.Heading("On 30 June <V99999>, were you eligible for the Senior Australian tax offset?"));
    // The lambda fills the four age tags 99993 to 99996 with fixed ages; for any other id it
    // leaves the text unchanged.
    UseYearTags(layout.Text({"You may be eligible if on 30 June <V99999> you were a man aged <V99993> or "
                             "more or a woman aged <V99994> or more, or, as a veteran, a man aged "
                             "<V99995> or more or a woman aged <V99996> or more."}),
                [](int id, std::string& text) {
                  switch (id) {
                    case 99993:
                      text = "65";
                      break;
                    case 99994:
                      text = "62";
                      break;
                    case 99995:
                      text = "60";
                      break;
                    case 99996:
                      text = "57";
                      break;
                    default:
                      break;
                  }
                });
    layout.HelpBox(
        {"Your age is worked out from the date of birth you entered on the personal details "
         "screen."});
  }

 protected:
  // Yes is stored as 1 and No as 2 in kSeniorEligible, the field MayLeave reads.
  void OnYes() override {
    SetFieldVal(kSeniorEligible, 1);
    GoToScreen(208);
  }
  void OnNo() override {
    SetFieldVal(kSeniorEligible, 2);
    GoToScreen(209);
  }
  bool MayLeave() override {
    // Only a stored 1 is checked; any other value passes.
    if (GetFieldVal(kSeniorEligible) != 1.0L) return true;
    const long double age = AgeAt(kYearEnd);
    // The limits are the lowest ages the text gives, those for veterans: a man aged 59 at kYearEnd
    // is refused and one aged 60 passes. With neither sex ticked, nothing is refused.
    if ((FieldChecked(kMale) && age < 60.0L) || (FieldChecked(kFemale) && age < 57.0L)) {
      Refuse(
          "Based on information entered you do not meet the minimum age requirements to qualify as a "
          "Senior Australian.");
      return false;
    }
    return true;
  }
};

class TLodge12 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge12";
  TLodge12()
      : LodgeQuestion(kName, kMustLodge, 212,
                      "Was your taxable income more than the amount on which a Senior Australian pays "
                      "no tax?",
                      {"Senior Australians pay no tax on a taxable income up to a higher threshold than "
                       "other taxpayers, because of the Senior Australian tax offset. Answer <T1>Yes<.> "
                       "if your taxable income was above that threshold."}) {}
};

class TLodge03 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge03";
  // Yes here goes to screen 210 rather than kMustLodge, so receiving a payment alone does not end
  // the questions.
  TLodge03()
      : LodgeQuestion(kName, 210, 211,
                      "Did you receive an Australian Government pension, allowance or payment?",
                      {"These are the payments shown at items 5 and 6 of the return, such as Newstart, "
                       "Youth Allowance, Austudy, the age pension or a carer payment."}) {}
};

class TLodge15 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge15";
  TLodge15()
      : LodgeQuestion(kName, kMustLodge, 212, "Did any of the following apply to you?",
                      {"- your taxable income was more than the amount up to which your pension or "
                       "allowance leaves you no tax to pay;",
                       "- you received other income as well as the pension or allowance;",
                       "- you had tax withheld from the pension or allowance."}) {}
};

class TLodge04 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge04";
  TLodge04()
      : LodgeQuestion(kName, kMustLodge, 212, "Was your taxable income more than the tax-free threshold?",
                      {"Answer <T1>Yes<.> if your taxable income was more than $6,000, or if you were "
                       "under 18 on 30 June <V99999> and your taxable income was more than the lower "
                       "amount that applies to minors."}) {}
};

class TLodge06 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge06";
  TLodge06()
      : LodgeQuestion(kName, kMustLodge, 213,
                      "Do any of these apply to you: child support, fringe benefits, or a private health "
                      "insurance rebate?",
                      {"Answer <T1>Yes<.> if you pay or receive child support and need an assessment for "
                       "it, if your payment summary shows reportable fringe benefits, or if you want to "
                       "claim the private health insurance rebate through your return."}) {}
};

class TLodge07 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge07";
  TLodge07()
      : LodgeQuestion(kName, kMustLodge, 214,
                      "Did you receive dividends above the threshold with franking credits or tax "
                      "withheld?",
                      {"Answer <T1>Yes<.> if your dividends came with franking credits or had tax "
                       "withheld because you did not quote your tax file number, and they were above "
                       "the threshold shown on your dividend statements."}) {}
};

class TLodge14 final : public LodgeQuestion {
 public:
  static constexpr std::string_view kName = "TLodge14";
  TLodge14()
      : LodgeQuestion(kName, kMustLodge, 215,
                      "Did you receive dividends below the threshold with franking credits or tax "
                      "withheld?",
                      {"Even small dividends can give you a refund of franking credits or of tax "
                       "withheld. Answer <T1>Yes<.> to lodge a return and claim it."}) {}
};

class TLodge08 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TLodge08";
  TLodge08() : TInfoScreen(kName, kHelpNonLodgment) {
    nextScreen = 216;
    ScreenLayout layout(*this);
    layout.Heading("You do not have to lodge a tax return");
    UseYearTags(layout.Text(
        {"From your answers, you do not have to lodge a tax return for 1 July <V99998> to 30 June "
         "<V99999>.",
         "",
         "You should let the tax office know by sending a non-lodgment advice. The next screens "
         "help you prepare and print it."}));
  }
};

class TLodge10 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TLodge10";
  TLodge10() : TEntryScreen(kName, kHelpNonLodgment) {
    nextScreen = 217;
    ScreenLayout layout(*this);
    layout.Heading("Non-Lodgment Advice");
    layout.Text({"Why do you not need to lodge a tax return? Give the reason in up to three lines."});
    // Only the first line gets a label; each line is bound to its tag from kReasonLines.
    for (int i = 0; i < 3; ++i)
      lines_[i] = &layout.TextEdit(i == 0 ? "Reason" : "", kReasonLines[i], 60, 310);
    ScreenControl* first = lines_[0];
    ScreenControl* second = lines_[1];
    ScreenControl* third = lines_[2];
    // The reason starts on its first line.
    second->OnChange = [first, second, third] {
      if (!TrimText(first->Text()).empty()) return;
      second->SetText({});
      third->SetText({});
    };
    layout.HelpBox({"For example: \"My taxable income was below the tax-free threshold.\""});
  }

  void ChildFormCreate() override {
    // Long text, but a reason already given stays as it is.
    for (int tag : kReasonLines)
      if (FieldType(tag) != kTypeLongText && FieldType(tag) != kTypeShortText)
        SetFieldType(tag, kTypeLongText);
  }

 protected:
  bool MayLeave() override {
    if (TrimText(lines_[0]->Text()).empty() &&
        (!TrimText(lines_[1]->Text()).empty() || !TrimText(lines_[2]->Text()).empty())) {
      Refuse("First line of a reason must be entered", lines_[0]);
      return false;
    }
    return true;
  }
  void OnNext() override {
    // The flag follows the stored first line, set when it has text and cleared otherwise, before
    // the base class handles Next.
    if (FieldNotEmpty(kReasonLines[0]))
      SetFieldChecked(kNonLodgmentReasonGiven);
    else
      ClearField(kNonLodgmentReasonGiven);
    TEntryScreen::OnNext();
  }

 private:
  // MayLeave reads these edits' text rather than the stored fields.
  ScreenControl* lines_[3] = {};
};

// What the printed advice holds, for when it cannot be shown.
std::string AdviceSummary() {
  // Lines are separated by carriage returns; fields 8 and 7 are joined as the name, and field 1 is
  // given as the tax file number.
  std::string text = "Qelt would print your Non-lodgment Advice for the year ended 30 June 2002:\r\r";
  text += "Name: " + JoinNames(GetFieldStr(8), GetFieldStr(7)) + "\r";
  text += "Tax file number: " + GetFieldStr(1) + "\r\rReason:";
  bool any = false;
  for (int tag : kReasonLines) {
    const std::string line(TrimText(GetFieldStr(tag)));
    if (line.empty()) continue;
    text += "\r" + line;
    any = true;
  }
  if (!any) text += "\r(none given)";
  return text;
}

class TLodge13 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TLodge13";
  TLodge13() : TEntryScreen(kName, kHelpNonLodgment) {
    ScreenLayout layout(*this);
    layout.Heading("Non-lodgment Advice");
    layout.Text(
        {"Print the advice, sign it and send it to the tax office. Keep a copy with your tax "
         "records."});
    ScreenControl& print = layout.Button("Print Advice", 140);
    print.OnClick = [] {
      // The summary is shown when the script is missing, in which case PrintPreview is not called,
      // or when PrintPreview returns false.
      if (!ScriptExists(kAdviceScript) || !PrintPreview(kAdviceScript, kAdviceUnitFactor))
        ShowInformation(AdviceSummary());
    };
    layout.HelpBox({"The advice shows your name, your tax file number and the reason you gave."});
  }
};

class TWelcome06K final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06K";
  TWelcome06K() : TQuestionScreen(kName, kHelpFuture) {
    yesField = 30;
    noField = 32;
    yesScreen = noScreen = 219;
    ScreenLayout layout(*this);
    layout.Heading("Will you need to lodge an Australian tax return in the future?");
    ScreenControl& text = layout.Text(
        {"Will you have to lodge a return for <V99998>-<V99999> or a later year? Answer <T1>No<.> "
         "only if you do not expect to have to lodge again, for example because your income will "
         "stay below the tax-free threshold."});
    // This screen looks one year ahead.
    text.Label()->OnScreenTag = [](int id, std::string& tag) {
      // These two ids get fixed years here instead of going through UseYearTags, as the lodgment
      // questions do; other ids are left untouched.
      if (id == 99998) tag = "2002";
      if (id == 99999) tag = "2003";
    };
  }
};

}  // namespace

std::vector<ScreenClass> LodgingScreens() {
  return ScreenClasses<TLodge02, TLodge05, TLodge11, TLodge12, TLodge03, TLodge15, TLodge04, TLodge06,
                       TLodge07, TLodge14, TLodge08, TLodge10, TLodge13, TWelcome06K>();
}

}  // namespace qelt
