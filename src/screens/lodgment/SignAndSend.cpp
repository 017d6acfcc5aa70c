// Lodging: the declaration, the password that signs the return, and the
// question whether the office confirmed receiving it. The signing itself
// (the signer exchange and the send page) lives in lodge/Signing.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lodge/LodgmentFile.h"
#include "lodge/Signing.h"
#include "platform/DesktopChoices.h"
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
constexpr int kChooseSection = 4;

// The send page waits here between the password screen and the Confirm
// screen, which opens it.
std::string& PageToOpen() {
  // One string lives for the whole run and is shared by the screens of this file. TPassword's
  // Shown clears it, and a signed return fills it. TConfirm's Shown takes it and clears it, so the
  // browser opens once per signing and not again when Confirm is shown later.
  static std::string address;
  return address;
}

// Fills the <V12345> tag of the text with "tax return". Any other value tag id is left untouched
// by this callback.
void UseTaxReturnTag(ScreenControl& text) {
  UseYearTags(text, [](int id, std::string& tag) {
    if (id == 12345) tag = "tax return";
  });
}

// Writes the lodgment file into the working folder; false after telling the user why not.
bool WriteWorkingLodgmentFile() {
  // PrepareWorkDir reports its failure in error. That message goes to the user, and nothing is
  // written.
  std::string error;
  if (!PrepareWorkDir(error)) {
    ShowInformation(error, "Error");
    return false;
  }
  // The file is written under kLodgmentFileName inside the signing work folder that PrepareWorkDir
  // has just made ready. On failure the writer's own error text is shown.
  const LodgmentFileResult written =
      WriteLodgmentFile((CurrentSigningPlaces().workDir / kLodgmentFileName).string());
  if (!written.ok) ShowInformation(written.error, "Error");
  return written.ok;
}

// Given to CopyKeyFilesBeside and SearchKeyFiles as their question for a clash of names. It
// returns true only when the user answers Yes.
bool AskToReplaceKeyFile(const std::string& name) {
  return AskYesNoWarning("A different digital signature file named " + name +
                             " is already in your Qelt folder. Replace it with the one found?",
                         "Confirm");
}

class TLodgeScr final : public TInterviewScreen {
 public:
  static constexpr std::string_view kName = "TLodgeScr";
  // The declaration screen shows a Yes button and no Next button, so Answered with Yes is the only
  // way forward.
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
         "<X0>There are penalties for giving false or misleading information.", "",
         "Click <T1>Yes<.> to make the declaration and lodge your <V12345>."});
    UseTaxReturnTag(text);
  }

 protected:
  void Answered(PressedControl pressed) override {
    // Any answer other than Yes does nothing. An unsaved return, whose file name is empty, is
    // refused before any file is written.
    if (pressed != PressedControl::Yes) return;
    if (ReturnFileName().empty()) {
      ShowInformation(
          "Your tax return must be saved before it can be lodged.\rYou can do this by clicking on the third "
          "button of the toolbar at the top");
      return;
    }
    BusyCursor busy;
    // WriteWorkingLodgmentFile has already told the user what went wrong, so a failure just keeps
    // the user on the declaration.
    if (!WriteWorkingLodgmentFile()) return;
    GoForward();
    ShowPosition();
  }
};

// Tagged text takes "<" as the start of a tag; a path shown in it must not.
std::string SafeForTags(const std::string& text) {
  std::string out;
  // Each '<' becomes '(' and every other character is kept. For example "a<b>" becomes "a(b>",
  // which the tag parser no longer reads as a tag.
  for (char c : text) out += c == '<' ? '(' : c;
  return out;
}

std::string HomeFolder() {
  // An unset or empty HOME gives "". Callers take that as no home folder: Search does nothing,
  // OfferChooser leaves the home folder out, and Locate's dialog gets no starting folder.
  const char* home = std::getenv("HOME");
  return home && *home ? home : "";
}

class TPassword final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TPassword";
  // The password screen first makes sure a key file is in the work folder, by finding it,
  // searching for it or choosing it. It then signs the return when Next asks MayLeave. A
  // successful signing leaves the send page in PageToOpen for the Confirm screen.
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
             "<s4;T1;C10>Choose your digital signature file<.>", "",
             "Qelt needs your digital signature file (a file ending in .et2, which came with your password) "
             "to sign your <V12345>. Click <T1>Locate<.> to choose it wherever you keep it; Qelt keeps a "
             "copy in its own folder and remembers where yours is for the next lodgment. Then type your "
             "password and press <T1>Next<.>.",
             "<s999>"},
            580));
    UseTaxReturnTag(*text_);
    AddTextLabel("TextLbl2", {20, 240, 150, 24}, {"<T1>Password<.>"});
    password_ = &AddControl(ControlKind::Edit, "Edit1", 0, {180, 236, 200, 24});
    password_->maxLength = kPasswordLength;
    password_->tabOrder = 0;
    // Only backspace, the digits and the letters A to F in either case get through. Returning true
    // swallows every other key.
    password_->OnKey = [](char key) {
      const bool allowed = key == '\b' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') ||
                           (key >= 'a' && key <= 'f');
      return !allowed;  // true swallows the key
    };
    password_->OnChange = [this] {
      // Lower-case letters are raised, so typing "a" leaves "A". The text is set only when it
      // differs, so any change event that SetText itself raises finds nothing left to change.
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
    // Which key file signs, or where Qelt looked for one.
    where_ = &AddTextLabel("WhereLbl", {20, 280, 590, 150}, {""});
  }

 protected:
  void Shown() override {
    // The buttons are hidden again and the lodgment file is rewritten, so each visit starts from
    // the current return. A failed write has already shown its message.
    PageToOpen().clear();
    search_->SetVisible(false);
    locate_->SetVisible(false);
    WriteWorkingLodgmentFile();
    std::string error;
    // The file chosen last time comes back by itself.
    const std::filesystem::path remembered = RememberedKeyFile();
    std::error_code ec;
    // The remembered key file is copied back only when the work folder has no key file and the
    // remembered path is still a regular file. The is_regular_file check uses an error_code, so an
    // unreadable path just counts as missing.
    if (ListKeyFiles().empty() && !remembered.empty() && std::filesystem::is_regular_file(remembered, ec) &&
        PrepareWorkDir(error))
      CopyKeyFilesBeside(remembered, CurrentSigningPlaces().workDir, AskToReplaceKeyFile);
    if (!ListKeyFiles().empty()) {
      text_->SetLabelSection(kEnterSection);
      TellKeyFiles();
      return;
    }
    // With no key file, the searching text is shown and the password field hidden. The search runs
    // from the callback posted to the platform, not inside Shown itself.
    text_->SetLabelSection(kSearchingSection);
    password_->SetVisible(false);
    CurrentPlatform().Post([this] {
      Search();
      password_->SetVisible(true);
      // If the search found nothing, the choose section and the file dialog follow at once.
      if (ListKeyFiles().empty()) {
        // Nothing found: the chooser at once, not a dead end.
        OfferChooser();
        Locate();
      } else if (text_->Label()->currentSection == kSearchingSection) {
        text_->SetLabelSection(kEnterSection);
      }
    });
  }

  bool MayLeave() override {
    BusyCursor busy;
    // The password is raised to upper case again before signing. SignReturn is given a callback
    // that shows kConnectText.
    const SignOutcome outcome =
        SignReturn(UpperAscii(password_->Text()), [] { ShowInformation(kConnectText); });
    switch (outcome.result) {
      case SignResult::Signed:
        // The interview leaves on a signed return: the key file and date of
        // birth go from the settings file.
        ClearSignerSettings();
        // The send page address waits in PageToOpen until TConfirm opens it.
        PageToOpen() = SendPageAddress();
        return true;
      case SignResult::NoPassword:
      case SignResult::BadPassword:
        // A missing or wrong password keeps the user here with the password field named in the
        // refusal. No Search or Locate buttons appear.
        Refuse(outcome.message, password_);
        return false;
      case SignResult::NoKeyFile:
        CurrentDialogs().ShowMessage({"Error", outcome.message, MessageIcon::Error});
        // A missing key file goes straight to the chooser and the file dialog instead of the
        // unusable-password text.
        OfferChooser();
        Locate();
        return false;
      case SignResult::DobMismatch:
        CurrentDialogs().ShowMessage({kDobMismatchCaption, kDobMismatchText, MessageIcon::Error,
                                      MessageButtons::Ok, MessageAnswer::Ok});
        // The date-of-birth, signer and no-match outcomes, and any other result, end with break
        // and fall through to the unusable section below.
        break;
      case SignResult::SignerReported:
        CurrentDialogs().ShowMessage(
            {"Error",
             outcome.message.empty() ? "The signer refused your digital signature file." : outcome.message,
             MessageIcon::Error});
        break;
      case SignResult::NoMatch:
        CurrentDialogs().ShowMessage({"Warning", outcome.message, MessageIcon::Warning});
        break;
      default:
        CurrentDialogs().ShowMessage({"Error", outcome.message, MessageIcon::Error});
        break;
    }
    // Reached only by the cases ending in break. They show the recovery text and both buttons, and
    // the user stays on the screen.
    text_->SetLabelSection(kUnusableSection);
    search_->SetVisible(true);
    locate_->SetVisible(true);
    return false;
  }

 private:
  // The text is escaped before wrapping, so a path holding '<' cannot start a tag.
  void SetWhere(const std::string& text) { where_->SetLabelLines(WrapTaggedLines({SafeForTags(text)}, 580)); }

  void TellKeyFiles() {
    std::string names;
    // The names are joined with ", ", as in "a.et2, b.et2". With none found the where-text is left
    // as it was.
    for (const std::string& name : ListKeyFiles()) names += (names.empty() ? "" : ", ") + name;
    if (names.empty()) return;
    SetWhere("Digital signature file: " + names + " (in " + CurrentSigningPlaces().workDir.string() + ").");
  }

  // No key file: say where Qelt looked and what to do, with the buttons.
  void OfferChooser() {
    text_->SetLabelSection(kChooseSection);
    search_->SetVisible(true);
    locate_->SetVisible(true);
    // The home folder part of the sentence appears only when HOME is known.
    const std::string home = HomeFolder();
    SetWhere(
        "Qelt looked for a file ending in .et2 in its own folder " + CurrentSigningPlaces().workDir.string() +
        (home.empty() ? std::string()
                      : " and in your home folder " + home + " with the folders below it (not hidden ones)") +
        ", and found none. Click Locate to choose your digital signature file.");
  }

  void Search() {
    const std::string home = HomeFolder();
    // Without a home folder, or when the work folder cannot be prepared, Search does nothing. No
    // message is shown and the screen is left as it was.
    if (home.empty()) return;
    BusyCursor busy;
    std::string error;
    if (!PrepareWorkDir(error)) return;
    SearchKeyFiles(home, CurrentSigningPlaces().workDir, AskToReplaceKeyFile);
    // The outcome is judged by what ListKeyFiles sees in the work folder after the search, not by
    // SearchKeyFiles itself.
    if (ListKeyFiles().empty())
      OfferChooser();
    else
      TellKeyFiles();
  }

  void Locate() {
    const std::filesystem::path remembered = RememberedKeyFile();
    // The dialog opens in the folder of the key file remembered from last time, or in the home
    // folder when none is remembered.
    const std::optional<std::string> chosen = ChooseFile(
        {"Choose your digital signature file",
         remembered.empty() ? HomeFolder() : remembered.parent_path().string(), "Qelt files (*.et2)"});
    if (!chosen || chosen->empty()) {
      // A cancelled dialog offers the chooser only if there is still no key file. An existing key
      // file keeps the enter text.
      if (ListKeyFiles().empty()) OfferChooser();
      return;
    }
    const std::filesystem::path file = *chosen;
    std::string error;
    // The extension is compared in upper case, so ".et2", ".ET2" and ".Et2" all pass, while a file
    // with no extension fails.
    if (UpperAscii(file.extension().string()) != ".ET2") {
      CurrentDialogs().ShowMessage({"Error",
                                    file.filename().string() +
                                        " is not a digital signature file: choose the file ending in .et2 "
                                        "that came with your password.",
                                    MessageIcon::Error});
      return;
    }
    if (!PrepareWorkDir(error)) {
      ShowInformation(error, "Error");
      return;
    }
    CopyKeyFilesBeside(file, CurrentSigningPlaces().workDir, AskToReplaceKeyFile);
    std::error_code ec;
    // The copy is checked by looking for the chosen file's name in the work folder. Only after
    // that is the path remembered for the next lodgment.
    if (!std::filesystem::exists(CurrentSigningPlaces().workDir / file.filename(), ec)) {
      CurrentDialogs().ShowMessage(
          {"Error", "Qelt could not copy " + file.string() + " into its folder.", MessageIcon::Error});
      return;
    }
    RememberKeyFile(file);
    text_->SetLabelSection(kEnterSection);
    TellKeyFiles();
    // The password field may still be hidden from Shown's search, so it is shown and given focus
    // here.
    password_->SetVisible(true);
    password_->Focus();
  }

  ScreenControl* text_ = nullptr;
  ScreenControl* password_ = nullptr;
  ScreenControl* search_ = nullptr;
  ScreenControl* locate_ = nullptr;
  ScreenControl* where_ = nullptr;
};

// The text sections of the Confirm screen.
constexpr int kHandedSection = 1;
constexpr int kNotHandedSection = 2;
// Value tag of its text: the send page's path.
constexpr int kPagePathTag = 12346;

class TConfirm final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TConfirm";
  TConfirm() : TQuestionScreen(kName, kHelpConfirm) {
    // Yes moves to the yesScreen number and No goes back to the password screen, where the return
    // is signed and sent again.
    yesScreen = kLodgedScreen;
    noScreen = kPasswordScreen;
    ScreenLayout layout(*this, 20);
    layout.Heading("Did you receive a confirmation of lodgment?");
    text_ = &layout.Text(
        {"<s1>Qelt has handed the page that sends your <V12345> to your web browser. When the page shows the "
         "Orn's confirmation that your <V12345> was received, click <T1>Yes<.>.",
         "", "If no confirmation came, click <T1>No<.> to sign and send your <V12345> again.",
         "<s2;T1;C10>Your <V12345> has not been sent yet<.>", "",
         "Qelt could not open the page that sends it in a web browser.",
         "Open this file in your web browser yourself (drag it into a browser window, or use the "
         "browser's Open File command):",
         "<T1><V12346><.>", "",
         "Or click <T1>Try again<.>. When the page shows the Orn's confirmation that your <V12345> was "
         "received, click <T1>Yes<.>; if no confirmation came, click <T1>No<.>.",
         "<s999>"});
    // The callback reads pagePath_ whenever it is called, not at construction, so a path that
    // OpenPage sets later can appear in the text.
    UseYearTags(*text_, [this](int id, std::string& tag) {
      if (id == 12345) tag = "tax return";
      if (id == kPagePathTag) tag = SafeForTags(pagePath_);
    });
    retry_ = &AddControl(ControlKind::Button, "BtnRetry", 0, {20, 330, 120, 26});
    retry_->SetText("Try again");
    retry_->OnClick = [this] { OpenPage(); };
  }

 protected:
  void Shown() override {
    // Each showing starts with the handed-over text and no retry button. The page opens only when
    // a freshly signed return left its address.
    text_->SetLabelSection(kHandedSection);
    retry_->SetVisible(false);
    if (PageToOpen().empty()) return;
    // The address is kept in address_ so that Try again can reopen the page after PageToOpen has
    // been cleared.
    address_ = PageToOpen();
    PageToOpen().clear();
    OpenPage();
  }
  void OnYes() override {
    // The return is marked lodged before the base class moves on to the yesScreen.
    MarkLodged();
    TQuestionScreen::OnYes();
  }

 private:
  // Hands the page to a browser and says truthfully whether it went.
  void OpenPage() {
    // Without an address, as when Confirm is reached without a fresh signing, Try again does
    // nothing.
    if (address_.empty()) return;
    std::string reason;
    if (OpenWebPage(address_, reason)) {
      text_->SetLabelSection(kHandedSection);
      retry_->SetVisible(false);
      return;
    }
    pagePath_ = address_.rfind("file://", 0) == 0 ? address_.substr(7) : address_;
    text_->SetLabelSection(kNotHandedSection);
    retry_->SetVisible(true);
    CurrentDialogs().ShowMessage(
        {"Error",
         "Your tax return has not been sent: Qelt could not open the page that sends it in a web browser" +
             (reason.empty() ? std::string(".") : " (" + reason + ").") +
             "\r\rOpen this file in your web browser yourself:\r" + pagePath_ + "\r\ror click Try again.",
         MessageIcon::Error});
  }

  ScreenControl* text_ = nullptr;
  ScreenControl* retry_ = nullptr;
  std::string address_, pagePath_;
};

}  // namespace

// The order here lists the screens this file registers, and each is reached by its own screen
// flow.
std::vector<ScreenClass> SignAndSendScreens() { return ScreenClasses<TLodgeScr, TPassword, TConfirm>(); }

}  // namespace qelt
