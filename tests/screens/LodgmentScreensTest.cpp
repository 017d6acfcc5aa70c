// Walks through the estimate pages and the screens that close the
// interview: the errors and review lists with their jumps, and the screens
// that follow them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "check/Validation.h"
#include "lodge/LodgmentFile.h"
#include "lodge/SettingsFile.h"
#include "lodge/Signing.h"
#include "platform/DesktopChoices.h"
#include "screens/ScreenWalk.h"
#include "store/ReturnFile.h"

namespace qelt::test {
namespace {

// Value asks the estimate text's tag handler what it puts in place of tag id, giving an empty
// string when there is no handler. LineShown asks the check handler whether optional line id is
// shown, false when there is none.
class LodgmentScreens : public ScreenWalk {
 protected:
  // What the shown estimate text puts in place of a value tag.
  std::string Value(int id) {
    std::string tag;
    TaggedText* label = Named("TextLbl1").Label();
    if (label && label->OnScreenTag) label->OnScreenTag(id, tag);
    return tag;
  }
  bool LineShown(int id) {
    bool pass = false;
    TaggedText* label = Named("TextLbl1").Label();
    if (label && label->OnCheckTag) label->OnCheckTag(id, pass);
    return pass;
  }
  ScreenControl& List() { return Named("ListBox1"); }
  // Selects the item and fires OnClick as a real click would, then the double click. DeliverPosted
  // carries out the jump that the double click posts.
  void DoubleClick(int item) {
    List().UserSetItemIndex(item);
    if (List().OnClick) List().OnClick();
    ASSERT_TRUE(List().OnDblClick);
    List().OnDblClick();
    platform.DeliverPosted();
  }
};

// Zero, and 0.004 which rounds to zero, show nothing at all. A loss shows positive with " /L". A
// profit in 695 gets four spaces to line up with a loss, but 692 gets none. Tag 99999 gives the
// year text.
TEST_F(LodgmentScreens, EstimateAmountsShowLossesAndLeaveZeroEmpty) {
  Start(8101);
  struct Case {
    int tag;
    long double value;
    const char* shown;
  };
  const Case cases[] = {
      {661, 0.0L, ""},                        // no tax: nothing, not 0.00
      {661, 0.004L, ""},                      // rounds to nothing
      {695, -1234.0L, "1,234.00 /L"},         // a loss
      {695, 1234567.5L, "1,234,567.50    "},  // padded to line up with a loss
      {692, 1234.0L, "1,234.00"},             // offsets available: no padding
      {692, 0.0L, ""},
  };
  for (const Case& c : cases) {
    SetFieldVal(c.tag, c.value);
    EXPECT_EQ(Value(c.tag), c.shown) << c.tag << " " << static_cast<double>(c.value);
  }
  SetFieldStr(699, "ESTIMATED REFUND DUE");
  EXPECT_EQ(Value(699), "ESTIMATED REFUND DUE");
  EXPECT_EQ(Value(99999), "2002");
}

TEST_F(LodgmentScreens, EstimateIsWorkedOutAfreshAndShowsOnlyFilledOptionalLines) {
  FillCleanReturn();
  SetFieldVal(661, 1.0L);  // a stale figure the new estimate replaces
  Start(8101);
  EXPECT_NE(GetFieldVal(661), 1.0L);
  EXPECT_FALSE(GetFieldStr(699).empty()) << "the result line always says refund or payable";
  EXPECT_TRUE(LineShown(665)) << "tax withheld from salary";
  EXPECT_FALSE(LineShown(666)) << "no surcharge";
}

// The link posts the move to the offsets page, and its Next returns to 8101. Messages are taken in
// between so only those of the second Next are judged.
TEST_F(LodgmentScreens, OffsetsPageIsReachedByItsLinkAndLeadsBack) {
  FillCleanReturn();
  Start(8101);
  TaggedText* label = Named("TextLbl1").Label();
  ASSERT_TRUE(label->OnScreenClick);
  label->OnScreenClick(8102);
  platform.DeliverPosted();
  ASSERT_EQ(At(), 8102);
  SetFieldVal(674, 123.4L);
  EXPECT_EQ(Value(674), "123.40");
  EXPECT_EQ(Value(693), "") << "no baby bonus claim";
  Next();
  EXPECT_EQ(At(), 8101);
  TakeMessages();
  Next();
  // Next passes over the offsets page to the print screen (or says that one is missing).
  const std::vector<std::string> said = TakeMessages();
  EXPECT_TRUE(At() == 8103 || (said.size() == 1 && said[0].find("8103") != std::string::npos)) << At();
}

// Shown on an empty return, so there are errors to list, one item per message with the first
// highlighted. Next jumps to the first message's screen and spends the list.
TEST_F(LodgmentScreens, ErrorsListTheMessagesAndNextJumpsToTheFirst) {
  Start(8201);
  ASSERT_EQ(At(), 8201);
  ASSERT_GT(ValidationMessageCount(), 0);
  EXPECT_EQ(List().Items().size(), static_cast<size_t>(ValidationMessageCount()));
  EXPECT_EQ(List().ItemIndex(), 0);
  EXPECT_EQ(Shown().HelpContext, ValidationMessageHelp(0)) << "More explains the highlighted error";
  const int first = ValidationMessageScreen(0);
  Next();
  EXPECT_EQ(At(), first);
  EXPECT_EQ(ValidationMessageCount(), 0) << "the list is spent";
}

// Three problems are made, and a double click on the third jumps to its screen. With everything
// put right and the controls reloaded, clicking 8201 in the navigator checks again and passes
// straight through the errors and the review to 8203.
TEST_F(LodgmentScreens, DoubleClickJumpsAndComingBackChecksAgain) {
  FillCleanReturn();
  ClearField(7);
  SetFieldStr(28, "");  // a second and a third problem
  SetFieldStr(15, "");
  Start(8201);
  ASSERT_EQ(At(), 8201);
  ASSERT_GE(ValidationMessageCount(), 3);
  const int third = ValidationMessageScreen(2);
  DoubleClick(2);
  EXPECT_EQ(At(), third);

  FillCleanReturn();  // everything put right, and shown so
  LoadScreenControls(Shown());
  nav->NavigatorClicked(8201);
  platform.DeliverPosted();
  EXPECT_EQ(At(), 8203) << "a clean return passes the errors and the review";
}

// A problem that only needs a second look lands on the review 8202 instead of the errors. Yes goes
// on to 8203 whatever is listed, while Next jumps to the highlighted item's screen.
TEST_F(LodgmentScreens, ReviewYesGoesToTheChecklistWhateverIsListed) {
  FillCleanReturn();
  SetFieldStr(7, "Smmmith");  // worth a second look, not an error
  Start(8201);
  ASSERT_EQ(At(), 8202);
  ASSERT_FALSE(List().Items().empty());
  Yes();
  EXPECT_EQ(At(), 8203);

  Start(8201);
  ASSERT_EQ(At(), 8202);
  const int first = ValidationMessageScreen(0);
  Next();
  EXPECT_EQ(At(), first) << "Next goes to the highlighted item";
}

// Why? beside the list: the answers the highlighted message's check read,
// each a link to the screen that asks for it; the highlight carries them on.
TEST_F(LodgmentScreens, WhyShowsTheAnswersBehindTheHighlightedMessage) {
  FillCleanReturn();
  ClearField(7);
  SetFieldStr(28, "");
  Start(8201);
  ASSERT_EQ(At(), 8201);
  ASSERT_GE(ValidationMessageCount(), 2);
  ScreenControl* why = nullptr;
  ScreenControl* reasons = nullptr;
  for (const auto& c : Shown().Controls()) {
    if (c->Kind() == ControlKind::Button && c->Text() == "&Why?") why = c.get();
    if (c->Label() && c->Label()->OnScreenClick) reasons = c.get();
  }
  ASSERT_NE(why, nullptr) << "a Why? button beside the list";
  ASSERT_NE(reasons, nullptr) << "the reasons' links lead to screens";
  // Joins the reasons' lines with newlines, so one search covers every line.
  const auto shown = [&] {
    std::string all;
    for (const std::string& line : reasons->Label()->text) all += line + "\n";
    return all;
  };
  EXPECT_EQ(shown().find("Family name"), std::string::npos) << "nothing until asked";
  Click(*why);
  EXPECT_NE(shown().find("<C12;G201>Personal Details: Family name: blank<.>"), std::string::npos) << shown();

  // Highlighting another message replaces the reasons with that message's own, here a link to
  // screen 203.
  List().UserSetItemIndex(1);
  List().OnClick();
  EXPECT_EQ(shown().find("Family name"), std::string::npos) << shown();
  EXPECT_NE(shown().find("G203>"), std::string::npos) << "the phone's screen: " << shown();

  reasons->Label()->OnScreenClick(203);
  platform.DeliverPosted();
  EXPECT_EQ(At(), 203);
}

// The last screen 8207 offers only Prev. The intro 8001 has no More, and its Next opens the
// estimate.
TEST_F(LodgmentScreens, TheFinalScreensOfferOnlyWhatTheyShould) {
  Start(8207);
  EXPECT_FALSE(Shown().ShowNextButton);
  EXPECT_FALSE(Shown().ShowMoreButton);
  EXPECT_TRUE(Shown().ShowPrevButton);
  Start(8001);
  EXPECT_FALSE(Shown().ShowMoreButton);
  Next();
  EXPECT_EQ(At(), 8101);
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

// Used both to make the key and to type on 8205, and already in the upper case the edit shows.
constexpr const char* kPassword = "0123456789ABCDEF";

// The declaration, the password and the confirmation with the real signer,
// in a working folder and settings file of the test's own.
class SigningScreens : public LodgmentScreens {
 protected:
  // The old signing places and XDG_CONFIG_HOME are kept first, so TearDown can put them back. The
  // config home moves into the test's folder before DefaultSettingsPath is called. The file
  // chooser never opens a dialog: it records each request and answers from chosenFiles_,
  // cancelling with nullopt when the queue is empty.
  void SetUp() override {
    LodgmentScreens::SetUp();
    saved_ = CurrentSigningPlaces();
    previousConfig_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    setenv("QELT_SERVICE_CERT",
           (std::string(QELT_SOURCE_DIR) + "/tests/data/lodge/service/service.crt").c_str(), 1);
    CurrentSigningPlaces() = {std::filesystem::path(dir.Path()) / "work", DefaultSettingsPath(), QELT_SIGNER,
                              std::string(QELT_SOURCE_DIR) + "/src/signer/SI_SEND.HTM.in"};
    FillCleanReturn();
    SetFieldStr(1300, "EI");
    // The file chooser answers from a queue and keeps what it was asked.
    SetFileChooser([this](const FileChoiceRequest& request) -> std::optional<std::string> {
      choosers.push_back(request);
      if (chosenFiles_.empty()) return std::nullopt;
      std::string chosen = chosenFiles_.front();
      chosenFiles_.pop_front();
      return chosen;
    });
  }
  // Undoes SetUp in reverse, dropping the chooser before the places and the environment.
  void TearDown() override {
    SetFileChooser(nullptr);
    CurrentSigningPlaces() = saved_;
    setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
    LodgmentScreens::TearDown();
  }
  // Runs the real signer to make mine.et2 in the work folder, registered with the given date of
  // birth and kPassword. A failing command fails the test.
  void MakeKey(const std::string& dob) {
    std::filesystem::create_directories(CurrentSigningPlaces().workDir);
    const std::string command = std::string(QELT_SIGNER) + " --make-key '" +
                                (CurrentSigningPlaces().workDir / "mine.et2").string() +
                                "' --name 'John Smith' --dob " + dob + " --password " + kPassword;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void TypePassword(const std::string& text) { TypeInto(Named("Edit1"), text); }
  void QueueChosenFile(const std::string& path) { chosenFiles_.push_back(path); }

  // Every request the chooser received, in order.
  std::vector<FileChoiceRequest> choosers;

 private:
  std::deque<std::string> chosenFiles_;
  SigningPlaces saved_;
  std::string previousConfig_;
};

// With no file name, Yes is refused with the save message and stays on 8204. Once the return is
// named, Yes writes the lodgment file into the work folder and moves to 8205.
TEST_F(SigningScreens, TheDeclarationNeedsASavedReturnAndWritesTheLodgmentFile) {
  SetReturnFileName("");
  Start(8204);
  ASSERT_EQ(At(), 8204);
  Yes();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Your tax return must be saved before it can be lodged.\rYou "
                                     "can do this by clicking on the third button of the toolbar "
                                     "at the top"});
  EXPECT_EQ(At(), 8204);

  SetReturnFileName(dir.File("TEST.TAX"));
  Yes();
  EXPECT_EQ(At(), 8205);
  EXPECT_TRUE(std::filesystem::exists(CurrentSigningPlaces().workDir / kLodgmentFileName));
}

// The key carries another date of birth. A short wrong password gets the bad password text. The
// right one signs but meets the mismatch dialog, stays on 8205, shows the search and locate
// buttons and switches to section 2.
TEST_F(SigningScreens, APasswordThatCannotSignKeepsTheUserAndOffersTheSearch) {
  MakeKey("16/05/1960");  // registered with another date of birth
  Start(8205);
  ASSERT_EQ(At(), 8205);
  EXPECT_FALSE(Named("BtnSearch").Visible());
  TypePassword("0123");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kBadPasswordText});
  EXPECT_EQ(At(), 8205);

  TypePassword(kPassword);
  Next();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, kDobMismatchCaption);
  TakeMessages();
  EXPECT_EQ(At(), 8205);
  EXPECT_TRUE(Named("BtnSearch").Visible());
  EXPECT_TRUE(Named("BtnLocate").Visible());
  EXPECT_EQ(Named("TextLbl1").Label()->currentSection, 2);
}

// Lower case typed in is shown, and signs, as upper case. Next says it is connecting, opens the
// send page once and leaves PIC and FILE empty in SECURE. No returns to sign again; showing 8206
// afresh does not reopen the page. Yes moves to 8207 and writes 1 under the Secure section.
TEST_F(SigningScreens, ASignedReturnIsSentAndMarkedLodgedWhenTheUserConfirms) {
  MakeKey("15/05/1960");
  Start(8205);
  TypePassword("0123456789abcdef");
  EXPECT_EQ(Named("Edit1").Text(), kPassword) << "shown in upper case";
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kConnectText});
  ASSERT_EQ(At(), 8206);
  EXPECT_EQ(platform.Documents(), std::vector<std::string>{SendPageAddress()});
  SettingsFile settings(CurrentSigningPlaces().settingsFile);
  settings.Load();
  EXPECT_EQ(settings.Get("SECURE", "PIC", "(none)"), "");
  EXPECT_EQ(settings.Get("SECURE", "FILE", "(none)"), "");

  No();
  EXPECT_EQ(At(), 8205) << "no confirmation: sign and send again";
  StartAfresh(8206);
  EXPECT_EQ(platform.Documents().size(), 1u) << "the page is opened once";
  Yes();
  EXPECT_EQ(At(), 8207);
  settings.Load();
  EXPECT_EQ(settings.Get("Secure", "98123456782"), "1");
}

// Choosing one file copies every .et2 file of its folder, whatever the case of the extension, next
// to the key already there.
TEST_F(SigningScreens, LocateCopiesTheKeyFilesOfTheChosenFolder) {
  const std::filesystem::path elsewhere = std::filesystem::path(dir.Path()) / "usb";
  std::filesystem::create_directories(elsewhere);
  std::ofstream(elsewhere / "a.et2") << "a";
  std::ofstream(elsewhere / "b.ET2") << "b";
  MakeKey("15/05/1960");
  Start(8205);
  QueueChosenFile((elsewhere / "a.et2").string());
  Named("BtnLocate").OnClick();
  EXPECT_EQ(ListKeyFiles(), (std::vector<std::string>{"a.et2", "b.ET2", "mine.et2"}));
}

// A key file kept where no search reaches, with nothing in Qelt's folder.
class KeyElsewhere : public SigningScreens {
 protected:
  // HOME points at an empty folder, so no search finds a real key. The key is made and then moved
  // out of the work folder into one no search reaches.
  void SetUp() override {
    SigningScreens::SetUp();
    previousHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    home_ = std::filesystem::path(dir.Path()) / "home";
    std::filesystem::create_directories(home_);
    setenv("HOME", home_.c_str(), 1);
    unusual_ = std::filesystem::path(dir.Path()) / "media" / "stick" / "signature";
    MakeKey("15/05/1960");
    std::filesystem::create_directories(unusual_);
    std::filesystem::rename(CurrentSigningPlaces().workDir / "mine.et2", unusual_ / "mine.et2");
  }
  void TearDown() override {
    setenv("HOME", previousHome_.c_str(), 1);
    SigningScreens::TearDown();
  }
  std::string Where() {
    std::string text;
    for (const std::string& line : Named("WhereLbl").Label()->text) text += line + " ";
    return text;
  }

  std::filesystem::path home_, unusual_;

 private:
  std::string previousHome_;
};

TEST_F(KeyElsewhere, AFailedSearchSaysWhereItLookedOpensTheChooserAtOnceAndTheChoiceIsRemembered) {
  QueueChosenFile((unusual_ / "mine.et2").string());
  Start(8205);
  platform.DeliverPosted();  // the search, then the chooser
  ASSERT_EQ(choosers.size(), 1u) << "the chooser opens without being asked for";
  EXPECT_EQ(choosers[0].filter, "Qelt files (*.et2)");
  EXPECT_EQ(ListKeyFiles(), std::vector<std::string>{"mine.et2"});
  EXPECT_EQ(RememberedKeyFile(), unusual_ / "mine.et2");
  EXPECT_NE(Where().find("mine.et2"), std::string::npos) << Where();
  EXPECT_TRUE(Named("Edit1").Visible());
  EXPECT_EQ(Named("TextLbl1").Label()->currentSection, 1);

  // The next lodgment finds it again, whatever became of Qelt's copy.
  std::filesystem::remove(CurrentSigningPlaces().workDir / "mine.et2");
  choosers.clear();
  StartAfresh(8205);
  platform.DeliverPosted();
  EXPECT_TRUE(choosers.empty());
  EXPECT_EQ(ListKeyFiles(), std::vector<std::string>{"mine.et2"});
  TypePassword(kPassword);
  Next();
  TakeMessages();
  EXPECT_EQ(At(), 8206);
}

// The empty queue cancels the first chooser, and the screen names both folders it searched and
// shows section 4. Next with no key opens the chooser again and says what to do; after that
// choice, Next signs.
TEST_F(KeyElsewhere, NextWithoutAKeyFileSaysWhatToDoAndOffersTheChooserAgain) {
  Start(8205);
  platform.DeliverPosted();  // the search finds nothing; the chooser is cancelled
  ASSERT_EQ(choosers.size(), 1u);
  for (const std::string& place : {CurrentSigningPlaces().workDir.string(), home_.string()})
    EXPECT_NE(Where().find(place), std::string::npos) << "says where it looked: " << Where();
  EXPECT_TRUE(Named("BtnLocate").Visible());
  EXPECT_EQ(Named("TextLbl1").Label()->currentSection, 4);

  TypePassword(kPassword);
  QueueChosenFile((unusual_ / "mine.et2").string());
  Next();
  EXPECT_EQ(choosers.size(), 2u) << "the chooser again, not a dead Next";
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{kNoKeyFileText});
  EXPECT_EQ(At(), 8205);
  Next();
  TakeMessages();
  EXPECT_EQ(At(), 8206) << "the chosen file signs";
}

// When no browser takes the page, a second message says it has not been sent and gives its path,
// also shown through tag 12346. Retry then opens it, moves to section 1 and hides itself.
TEST_F(SigningScreens, APageNoBrowserTookIsNotCalledSentAndCanBeOpenedAgain) {
  MakeKey("15/05/1960");
  platform.SetOpensDocuments(false);
  Start(8205);
  TypePassword(kPassword);
  Next();
  ASSERT_EQ(At(), 8206);
  const std::string path = (CurrentSigningPlaces().workDir / kSendPageName).string();
  const std::vector<std::string> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 2u);  // connect, then the failure
  EXPECT_NE(messages[1].find("has not been sent"), std::string::npos) << messages[1];
  EXPECT_NE(messages[1].find(path), std::string::npos) << messages[1];
  EXPECT_EQ(Named("TextLbl2").Label()->currentSection, 2) << "the screen does not claim the page was opened";
  std::string shownPath;
  Named("TextLbl2").Label()->OnScreenTag(12346, shownPath);
  EXPECT_EQ(shownPath, path);
  ASSERT_TRUE(Named("BtnRetry").Visible());

  platform.SetOpensDocuments(true);
  Named("BtnRetry").OnClick();
  EXPECT_EQ(platform.Documents().size(), 2u);
  EXPECT_EQ(Named("TextLbl2").Label()->currentSection, 1);
  EXPECT_FALSE(Named("BtnRetry").Visible());
  Yes();
  EXPECT_EQ(At(), 8207);
}

}  // namespace
}  // namespace qelt::test
