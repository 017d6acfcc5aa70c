// The screens that close the interview: the end of the questions, what
// validation found (Errors), what the audit would have the user look at
// (Review and Lodge), the checklist before the declaration and the last
// word once the return is lodged. The two list screens jump to the screen
// of the chosen message; coming back to the lodgment section checks again.

#include <algorithm>
#include <string>
#include <vector>

#include "check/Validation.h"
#include "explain/MessageWords.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

namespace {

constexpr int kHelpEndOfInterview = 177;
constexpr int kHelpResults = 117;
constexpr int kHelpChecklist = 318;
constexpr int kHelpLodged = 119;

class TEndIntrScr final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TEndIntrScr";
  TEndIntrScr() : TInfoScreen(kName, kHelpEndOfInterview) {
    ShowMoreButton = false;
    ScreenLayout layout(*this, 20);
    layout.Heading("You have completed the interview");
    layout.Text(
        {"Press <T1>Next<.> to see an estimate of your assessment. After it Qelt checks your "
         "return: any errors it finds must be put right before the return can be lodged.",
         "", "Print a copy of your return for your records once it is complete."});
    layout.Gap(8);
    layout.Text(
        {"You can also close the interview now: your answers are saved and you can complete "
         "the return later."});
  }
};

// The messages of the last validation or audit, each with its picture. The
// screen's help topic follows the chosen message, so More explains it.
class MessageListScreen : public TInterviewScreen {
 public:
  MessageListScreen(std::string_view className, const std::vector<std::string>& heading,
                    const std::vector<std::string>& footer)
      : TInterviewScreen(className, kHelpResults) {
    ScreenLayout layout(*this, 12);
    layout.Text(heading);
    list_ = &AddControl(ControlKind::ListBox, "ListBox1", 0, {ScreenLayout::kLeft, layout.Top(), 590, 170});
    list_->tabOrder = 0;
    layout.SetTop(layout.Top() + 176);
    why_ = &layout.Button("&Why?", 90);
    why_->hint = "Shows the answers on your return that gave the highlighted message";
    why_->OnClick = [this] { ShowReasons(list_->ItemIndex()); };
    reasons_ = &layout.Text({""}, 80);
    LinkReasonScreens();
    layout.Text(footer);
    list_->OnClick = [this] {
      TakeHelpOf(list_->ItemIndex());
      // Once asked for, the reasons follow the highlighted message.
      if (reasonsShown_) ShowReasons(list_->ItemIndex());
    };
    list_->OnDblClick = [this] {
      GoToChosen();
      ShowPosition();
    };
  }

 protected:
  void CopyMessages() {
    std::vector<std::string> texts;
    for (int i = 0; i < ValidationMessageCount(); ++i) texts.push_back(ValidationMessageText(i));
    list_->SetItems(std::move(texts));
  }
  void SelectFirst() {
    if (list_->Items().empty()) return;
    list_->SetItemIndex(0);
    TakeHelpOf(0);
  }
  // To the screen of the chosen message, or on when none is chosen; the
  // list is spent either way and is made again on the next visit.
  void GoToChosen() {
    const int index = list_->ItemIndex();
    const int screen = index >= 0 ? ValidationMessageScreen(index) : 0;
    if (screen > 0)
      GoToScreen(screen);
    else
      GoForward();
    ClearValidationMessages();
  }

 private:
  void TakeHelpOf(int index) {
    if (index >= 0 && ValidationMessageHelp(index) > 0) HelpContext = ValidationMessageHelp(index);
  }

  // The boxes the message's check read, each a link to the screen that asks for it.
  void ShowReasons(int index) {
    reasonsShown_ = true;
    std::vector<std::string> lines;
    if (index < 0) {
      lines.push_back("Highlight a message first.");
    } else {
      const std::vector<ReasonLine> reasons = MessageReasonLines(index);
      lines.push_back(reasons.empty() ? "<T1>The check did not say which answers it read.<.>"
                                      : "<T1>The check read these answers on your return:<.>");
      for (const ReasonLine& r : reasons) {
        // A '<' would open a tag of the label's markup.
        std::string words = r.words;
        std::replace(words.begin(), words.end(), '<', '[');
        const std::string link = "<C12;G" + std::to_string(r.screen) + ">";
        lines.push_back(r.screen > 0 ? "<X20>" + link + words + "<.>" : "<X20>" + words);
      }
    }
    reasons_->SetLabelLines(std::move(lines));
  }

  void LinkReasonScreens() {
    if (!reasons_->Label()) return;
    reasons_->Label()->OnScreenClick = [](int number) {
      GoToScreen(number);
      ShowPosition();
    };
  }

  ScreenControl* list_ = nullptr;
  ScreenControl* why_ = nullptr;
  ScreenControl* reasons_ = nullptr;
  bool reasonsShown_ = false;
};

class TValidScr final : public MessageListScreen {
 public:
  static constexpr std::string_view kName = "TValidScr";
  TValidScr()
      : MessageListScreen(
            kName,
            {"<T1>Qelt has found the following errors in your return.<.>",
             "Press <T1>More<.> to read about the highlighted error. Double-click an error (or highlight it "
             "and press <T1>Next<.>) to go to the first screen of its item. When you have put it right, "
             "come back here by clicking <T1>Lodgment<.> in the navigator."},
            {"<T1>You cannot lodge your return until it passes this validation test.<.>"}) {
    ShowNextButton = true;
  }

 protected:
  void Shown() override {
    CopyMessages();
    SelectFirst();
  }
  // The navigator asks too (None): it goes where it was sent, and the list
  // is made again when the user comes back.
  void Answered(PressedControl pressed) override {
    if (pressed == PressedControl::Next) GoToChosen();
  }
};

class TAuditScr final : public MessageListScreen {
 public:
  static constexpr std::string_view kName = "TAuditScr";
  TAuditScr()
      : MessageListScreen(
            kName,
            {"<T1>Your return is ready to be lodged,<.> but you may like to review the items below first.",
             "Press <T1>More<.> to read about the highlighted item. Double-click an item (or highlight it "
             "and "
             "press <T1>Next<.>) to go to its screen, and come back by clicking <T1>Lodgment<.> in the "
             "navigator."},
            {"<T1>When you have finished your review, click Yes to lodge your return.<.>"}) {
    ShowNextButton = true;
    ShowYesButton = true;
  }

  void ChildFormCreate() override { CopyMessages(); }

 protected:
  void Shown() override { SelectFirst(); }
  // Yes lodges whatever the list holds; Next goes to the chosen item.
  void Answered(PressedControl pressed) override {
    if (pressed == PressedControl::Yes) {
      GoForward();
      ClearValidationMessages();
      ShowPosition();
    } else if (pressed == PressedControl::Next) {
      GoToChosen();
    }
  }
};

class TCheckList final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TCheckList";
  TCheckList() : TInfoScreen(kName, kHelpChecklist) {
    ScreenLayout layout(*this, 20);
    layout.Heading("Before you make the declaration");
    layout.Text({"Review your return before you declare that it is true and correct:", "",
                 "<X20>- look at what Qelt has written on your return with the form view button on the "
                 "toolbar;",
                 "<X20>- print a copy through <T1>Printing<.> in the navigator;",
                 "<X20>- see your tax estimate through <T1>Tax Estimate<.> in the navigator.", "",
                 "<X0>When your review is complete, click <T1>Next<.> to lodge your return."});
  }
};

class TFinalScr final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TFinalScr";
  TFinalScr() : TInfoScreen(kName, kHelpLodged) {
    ShowMoreButton = false;
    ShowNextButton = false;
    ScreenLayout layout(*this, 20);
    layout.Heading("Congratulations!");
    ScreenControl& text = layout.Text(
        {"You have completed your <V99998>-<V99999> income tax return with Qelt.", "",
         "The Orn usually processes a return lodged electronically within 14 days.", "",
         "Attach your payment summaries and your other papers to the printed copy of your return and keep "
         "them with your records. Do not send any documents to the Orn unless it asks for them."});
    UseYearTags(text);
  }
};

}  // namespace

std::vector<ScreenClass> CheckResultScreens() {
  return ScreenClasses<TEndIntrScr, TValidScr, TAuditScr, TCheckList, TFinalScr>();
}

}  // namespace qelt
