// Lodging: the declaration, the password that signs the return, and the
// question whether the office confirmed receiving it. The signing itself
// (the signer exchange and the send page) lives in lodge/Signing.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "lodge/LodgmentFile.h"
#include "lodge/Signing.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/ReturnFile.h"
#include "store/Text.h"

namespace qelt {

namespace {

constexpr int kHelpDeclaration = 120;
constexpr int kHelpPassword = 121;
constexpr int kHelpConfirm = 124;
constexpr int kPasswordScreen = 8205;
constexpr int kLodgedScreen = 8207;

// The text sections of the password screen.
constexpr int kEnterSection = 1;
constexpr int kUnusableSection = 2;
constexpr int kSearchingSection = 3;

// The send page waits here between the password screen and the Confirm
// screen, which opens it.
std::string& PageToOpen() {
  static std::string address;
  return address;
}

void UseTaxReturnTag(ScreenControl& text) {
  UseYearTags(text, [](int id, std::string& tag) {
    if (id == 12345) tag = "tax return";
  });
}

// Writes the lodgment file into the working folder; false after telling the user why not.
bool WriteWorkingLodgmentFile() {
  std::string error;
  if (!PrepareWorkDir(error)) {
    ShowInformation(error, "Error");
    return false;
  }
  const LodgmentFileResult written =
      WriteLodgmentFile((CurrentSigningPlaces().workDir / kLodgmentFileName).string());
  if (!written.ok) ShowInformation(written.error, "Error");
  return written.ok;
}

bool AskToReplaceKeyFile(const std::string& name) {
  return AskYesNoWarning("A different digital signature file named " + name +
                             " is already in your Qelt folder. Replace it with the one found?",
                         "Confirm");
}

class TLodgeScr final : public TInterviewScreen {
 public:
  static constexpr std::string_view kName = "TLodgeScr";
  TLodgeScr() : TInterviewScreen(kName, kHelpDeclaration) {
    IconKind = kIconQuestion;
    ShowYesButton = true;
    ShowNextButton = false;
    ScreenLayout layout(*this, 20);
    layout.Heading("Claimant's declaration");
    ScreenControl& text = layout.Text(
        {"I declare that:", "",
         "<X20>- the information in this <V12345> for 1 July <V99998> to 30 June <V99999> is true and "
         "correct;",
         "<X20>- I have the receipts, payment summaries and other papers the Orn asks me to keep;",
         "<X20>- I authorise the lodgment of this <V12345> with the Orn.", "",
         "There are penalties for giving false or misleading information.", "",
         "Click <T1>Yes<.> to make the declaration and lodge your <V12345>."});
    UseTaxReturnTag(text);
  }

 protected:
  void Answered(PressedControl pressed) override {
    if (pressed != PressedControl::Yes) return;
    if (ReturnFileName().empty()) {
      ShowInformation(
          "Your tax return must be saved before it can be lodged.\rYou can do this by clicking on the third "
          "button of the toolbar at the top");
      return;
    }
    BusyCursor busy;
    if (!WriteWorkingLodgmentFile()) return;
    GoForward();
    ShowPosition();
  }
};

class TPassword final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TPassword";
  TPassword() : TEntryScreen(kName, kHelpPassword) {
    ShowCloseButton = false;
    text_ = &AddTextLabel(
        "TextLbl1", {20, 20, 590, 200},
        WrapTaggedLines(
            {"<s1;T1>Enter your lodgment password<.>", "",
             "Type the 16-character password you received with your digital signature file. It is made of "
             "the "
             "digits 0 to 9 and the letters A to F.",
             "Press <T1>Next<.> to sign your <V12345> and send it.",
             "<s2;T1;C10>Your password could not be used<.>", "",
             "Check that you typed the password exactly as it was given to you. If your digital signature "
             "file "
             "is not in your Qelt folder, click <T1>Search<.> to look for it in your home folder, or "
             "<T1>Locate<.> to choose it yourself.",
             "<s3;T1>Looking for your digital signature file<.>", "",
             "Qelt is searching your home folder for your digital signature file (a file ending in .et2). "
             "This may take a little while.",
             "<s999>"},
            580));
    UseTaxReturnTag(*text_);
    AddTextLabel("TextLbl2", {20, 240, 150, 24}, {"<T1>Password<.>"});
    password_ = &AddControl(ControlKind::Edit, "Edit1", 0, {180, 236, 200, 24});
    password_->maxLength = kPasswordLength;
    password_->tabOrder = 0;
    password_->OnKey = [](char key) {
      const bool allowed = key == '\b' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') ||
                           (key >= 'a' && key <= 'f');
      return !allowed;  // true swallows the key
    };
    password_->OnChange = [this] {
      const std::string upper = UpperAscii(password_->Text());
      if (upper != password_->Text()) password_->SetText(upper);
    };
    search_ = &AddControl(ControlKind::Button, "BtnSearch", 0, {400, 236, 90, 26});
    search_->SetText("Search");
    search_->tabOrder = 1;
    search_->OnClick = [this] { Search(); };
    locate_ = &AddControl(ControlKind::Button, "BtnLocate", 0, {500, 236, 90, 26});
    locate_->SetText("Locate");
    locate_->tabOrder = 2;
    locate_->OnClick = [this] { Locate(); };
  }

 protected:
  void Shown() override {
    PageToOpen().clear();
    search_->SetVisible(false);
    locate_->SetVisible(false);
    WriteWorkingLodgmentFile();
    if (!ListKeyFiles().empty()) {
      text_->SetLabelSection(kEnterSection);
      return;
    }
    text_->SetLabelSection(kSearchingSection);
    password_->SetVisible(false);
    CurrentPlatform().Post([this] {
      Search();
      password_->SetVisible(true);
      if (text_->Label()->currentSection == kSearchingSection) text_->SetLabelSection(kEnterSection);
    });
  }

  bool MayLeave() override {
    BusyCursor busy;
    const SignOutcome outcome =
        SignReturn(UpperAscii(password_->Text()), [] { ShowInformation(kConnectText); });
    switch (outcome.result) {
      case SignResult::Signed:
        // The interview leaves on a signed return: the key file and date of
        // birth go from the settings file with the password.
        ClearSignerSettings();
        PageToOpen() = SendPageAddress();
        return true;
      case SignResult::NoPassword:
      case SignResult::BadPassword:
        Refuse(outcome.message, password_);
        return false;
      case SignResult::DobMismatch:
        CurrentDialogs().ShowMessage({kDobMismatchCaption, kDobMismatchText, MessageIcon::Error,
                                      MessageButtons::Ok, MessageAnswer::Ok});
        break;
      case SignResult::SignerReported:
        break;
      case SignResult::NoMatch:
        CurrentDialogs().ShowMessage({"Warning", outcome.message, MessageIcon::Warning});
        break;
      default:
        CurrentDialogs().ShowMessage({"Error", outcome.message, MessageIcon::Error});
        break;
    }
    text_->SetLabelSection(kUnusableSection);
    search_->SetVisible(true);
    locate_->SetVisible(true);
    return false;
  }

 private:
  void Search() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return;
    BusyCursor busy;
    SearchKeyFiles(home, CurrentSigningPlaces().workDir, AskToReplaceKeyFile);
  }
  void Locate() {
    const std::optional<std::string> chosen = CurrentDialogs().PromptText(
        {"Locate", "The full path of your digital signature file (a file ending in .et2):", "", false});
    if (!chosen || chosen->empty()) return;
    std::string error;
    if (!PrepareWorkDir(error)) return;
    if (CopyKeyFilesBeside(*chosen, CurrentSigningPlaces().workDir, AskToReplaceKeyFile) == 0 &&
        ListKeyFiles().empty())
      ShowInformation(kNoKeyFileText, "Error");
  }

  ScreenControl* text_ = nullptr;
  ScreenControl* password_ = nullptr;
  ScreenControl* search_ = nullptr;
  ScreenControl* locate_ = nullptr;
};

class TConfirm final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TConfirm";
  TConfirm() : TQuestionScreen(kName, kHelpConfirm) {
    yesScreen = kLodgedScreen;
    noScreen = kPasswordScreen;
    ScreenLayout layout(*this, 20);
    layout.Heading("Did you receive a confirmation of lodgment?");
    ScreenControl& text = layout.Text(
        {"Qelt has opened the page that sends your <V12345> in your web browser. When the page shows the "
         "Orn's confirmation that your <V12345> was received, click <T1>Yes<.>.",
         "", "If no confirmation came, click <T1>No<.> to sign and send your <V12345> again."});
    UseTaxReturnTag(text);
  }

 protected:
  void Shown() override {
    if (PageToOpen().empty()) return;
    const std::string address = PageToOpen();
    PageToOpen().clear();
    if (!CurrentPlatform().OpenDocument(address))
      CurrentDialogs().ShowMessage({"Error",
                                    "The page that sends your tax return could not be opened: no program "
                                    "to open " +
                                        address + " was found.",
                                    MessageIcon::Error});
  }
  void OnYes() override {
    MarkLodged();
    TQuestionScreen::OnYes();
  }
};

}  // namespace

std::vector<ScreenClass> SignAndSendScreens() { return ScreenClasses<TLodgeScr, TPassword, TConfirm>(); }

}  // namespace qelt
