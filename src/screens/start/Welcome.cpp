// Section 0 and 1: offering the returns already in the directory, naming a
// new return, the introduction and the "getting started" screen.

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/FileLookup.h"
#include "store/ReturnFile.h"

namespace qelt {

using namespace fields;

namespace {

// Opens the interview: offers to open an existing return, takes the file name and tax file number
// of a new one, then shows the introductory screens before the first section. TWelcome00 hands
// opening to the main window through a posted request, or goes to screen 2 on No. The two
// new-return screens share NewReturnScreen, which writes the return file from MayLeave and then
// continues at screen 3. The two getting-around screens differ only in whether Shown opens the
// help window. TWelcome06 ends the section by jumping to the next one.
constexpr int kHelpExisting = 101;
constexpr int kHelpNewReturn = 102;
constexpr int kHelpIntroduction = 103;
constexpr int kHelpGettingStarted = 104;
constexpr int kHelpGettingAround = 156;

// Shared by the window title and the heading of both getting-around screens.
constexpr const char* kGettingAroundCaption = "Getting around in Qelt 2002";

class TWelcome00 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TWelcome00";
  TWelcome00() : TQuestionScreen(kName, kHelpExisting) {
    ShowMoreButton = false;
    // No skips screen 1 and goes to screen 2, one of the two new-return screens.
    noScreen = 2;
    ScreenLayout layout(*this);
    layout.Heading("Existing tax returns");
    layout.Text({"There are tax returns saved in this folder. Would you like to open one of them?", "",
                 "Answer <T1>Yes<.> to choose the return and enter its tax file number.",
                 "Answer <T1>No<.> to start a new tax return."});
    layout.HelpBox(
        {"Each return is kept in its own file, locked with the tax file number of the person it "
         "belongs to. You need that number to open it again."});
  }

 protected:
  void Shown() override {
    // Nothing has been typed yet: leaving now loses nothing.
    SetReturnChanged(false);
  }
  void OnYes() override {
    // The main window offers its file list; the interview stays here.
    PostRequest(PostedRequest::Open);
  }
};

// Screens 1 and 2: the file name and tax file number of a new return. The
// return's file is written as soon as both are acceptable.
class NewReturnScreen : public TEntryScreen {
 public:
  // `next` is the screen reached once MayLeave accepts the entries; both subclasses pass 3.
  NewReturnScreen(std::string_view className, int next) : TEntryScreen(className, kHelpNewReturn) {
    nextScreen = next;
    ScreenLayout layout(*this);
    layout.Heading("Starting a new tax return");
    layout.Text(
        {"Give the new return a file name and enter the tax file number of the person whose "
         "return it is. Qelt saves the return under that name and locks it with the tax file "
         "number."});
    layout.Gap(10);
    fileName_ = &layout.TextEdit("File name", kReturnFileName, 36, 280);
    tfn_ = &layout.Edit("Tax file number", kTaxFileNumber, TNumericType::ntTFN, 11, 110);
    layout.HelpBox(
        {"The file name may hold letters, digits, blanks and hyphens; Qelt adds <T1>.TAX<.> to it. "
         "Keep a note of the tax file number: the return cannot be opened without it."});
  }

 protected:
  bool MayLeave() override {
    const std::string typedName = GetFieldStr(kReturnFileName);
    const std::string typedTfn = GetFieldStr(kTaxFileNumber);
    bool tfnAtFault = false;
    // Reports the first problem as text, and sets tfnAtFault to choose which field the refusal
    // focuses. An empty string means both entries pass.
    const std::string problem = CheckNewReturnEntries(typedName, typedTfn, tfnAtFault);
    if (!problem.empty()) {
      Refuse(problem, tfnAtFault ? tfn_ : fileName_);
      return false;
    }
    // The typed name is turned into a full path. Any status other than Ok refuses with the given
    // message, focused on the file name.
    const CompletedFileName completed = CompleteReturnFileName(typedName);
    if (completed.status != FileNameStatus::Ok) {
      Refuse(completed.message, fileName_);
      return false;
    }
    // An existing file, found whatever the case of its name, is overwritten only on an explicit
    // Yes. The default is No, and declining returns focus to the file name without any message.
    if (!FindFileAnyCase(completed.path).empty() &&
        CurrentDialogs().ShowMessage({"Qelt 2002", "File exists - Overwrite?", MessageIcon::Confirmation,
                                      MessageButtons::YesNo, MessageAnswer::No}) != MessageAnswer::Yes) {
      fileName_->Focus();
      return false;
    }
    // The file is created only after every check and the overwrite answer, so a refused screen
    // writes nothing. A failure with an empty message keeps the user on the screen without a
    // notice.
    const ReturnFileResult created = CreateNewReturnFile(completed.path, typedName, typedTfn);
    if (!created.ok) {
      if (!created.message.empty()) ShowInformation(created.message);
      return false;
    }
    // A warning is shown but does not stop the move onward.
    if (!created.warning.empty()) ShowInformation(created.warning);
    return true;
  }

 private:
  ScreenControl* fileName_ = nullptr;
  ScreenControl* tfn_ = nullptr;
};

// Differs from TWelcome0b only in its class name; both continue at screen 3.
class TWelcome0a final : public NewReturnScreen {
 public:
  static constexpr std::string_view kName = "TWelcome0a";
  TWelcome0a() : NewReturnScreen(kName, 3) {}
};

class TWelcome0b final : public NewReturnScreen {
 public:
  static constexpr std::string_view kName = "TWelcome0b";
  TWelcome0b() : NewReturnScreen(kName, 3) {}
};

class TWelcome01 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TWelcome01";
  TWelcome01() : TInfoScreen(kName, kHelpIntroduction, kIconNone) {
    ShowMoreButton = false;
    ScreenLayout layout(*this);
    layout.Heading("I want you to know ...");
    UseYearTags(
        layout.Text({"Qelt helps you prepare your individual income tax return for the year 1 July <V99998> "
                     "to 30 June <V99999>. It asks you about your income, deductions and tax offsets one "
                     "question at a time and fills in the return for you.",
                     "",
                     "You remain responsible for what your return says. Have your payment summaries, bank "
                     "statements and receipts at hand before you start."}));
  }
};

class TWelcome02 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TWelcome02";
  TWelcome02() : TInfoScreen(kName, kHelpIntroduction, kIconNone) {
    ShowMoreButton = false;
    ScreenLayout layout(*this);
    layout.Heading("I want you to know ...");
    layout.Text(
        {"Your answers are kept only in your return's file, locked with your tax file number. "
         "Qelt saves your work as you go; you can stop at any time and carry on later from the "
         "same screen.",
         "", "When you have finished, Qelt checks the return and lodges it electronically for you."});
  }
};

class TWelcome03 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TWelcome03";
  TWelcome03() : TInfoScreen(kName, kHelpIntroduction) {
    ScreenLayout layout(*this);
    layout.Heading("Welcome");
    UseYearTags(layout.Text(
        {"Welcome to Qelt <V99999>.", "",
         "Answer each question and press <T1>Next<.> (or <T1>Yes<.> or <T1>No<.>) to move on. Press "
         "<T1>Prev<.> to go back to the screen before."}));
  }
};

class GettingAroundScreen : public TInfoScreen {
 public:
  // openHelp chooses which of the two texts is laid out and whether Shown opens the help window.
  // Nothing here changes it after construction.
  GettingAroundScreen(std::string_view className, bool openHelp)
      : TInfoScreen(className, kHelpGettingAround), openHelp_(openHelp) {
    // The title names the program and its year, so the screen sets it itself.
    Caption = kGettingAroundCaption;
    ScreenLayout layout(*this);
    layout.Heading(kGettingAroundCaption);
    if (openHelp)
      layout.Text(
          {"The help window that has just opened explains the buttons of the interview, the "
           "navigator on the left and the form view.",
           "", "The yellow box at the foot of each screen tells you more about the question."});
    else
      layout.Text(
          {"You can move straight to any part of the return with the navigator, and look at "
           "the return as the printed form at any time.",
           "", "Press <T1>Next<.> to begin with your personal details."});
  }

 protected:
  void Shown() override {
    // The help topic opens each time Shown runs, including a return to this screen with Prev.
    if (openHelp_) CurrentPlatform().ShowHelp(kHelpGettingAround);
  }

 private:
  bool openHelp_;
};

class TWelcome04 final : public GettingAroundScreen {
 public:
  static constexpr std::string_view kName = "TWelcome04";
  TWelcome04() : GettingAroundScreen(kName, true) {}
};

class TWelcome05 final : public GettingAroundScreen {
 public:
  static constexpr std::string_view kName = "TWelcome05";
  TWelcome05() : GettingAroundScreen(kName, false) {}
};

class TWelcome06 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06";
  TWelcome06() : TInfoScreen(kName, kHelpGettingStarted) {
    ScreenLayout layout(*this);
    layout.Heading("Getting Started");
    layout.Text(
        {"First Qelt asks for your personal details: your name, date of birth, addresses and "
         "phone number. Then it works out with you whether you need to lodge a return this "
         "year, and how you would like any refund paid."});
  }

 protected:
  // Next jumps to the following section rather than advancing one screen.
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

std::vector<ScreenClass> WelcomeScreens() {
  return ScreenClasses<TWelcome00, TWelcome0a, TWelcome0b, TWelcome01, TWelcome02, TWelcome03, TWelcome04,
                       TWelcome05, TWelcome06>();
}

}  // namespace qelt
