// Walks through the estimate pages and the screens that close the
// interview: the errors and review lists with their jumps, and the screens
// that follow them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/Validation.h"
#include "lodge/LodgmentFile.h"
#include "lodge/SettingsFile.h"
#include "lodge/Signing.h"
#include "screens/ScreenWalk.h"
#include "store/ReturnFile.h"

namespace qelt::test {
namespace {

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
  void DoubleClick(int item) {
    List().UserSetItemIndex(item);
    if (List().OnClick) List().OnClick();
    ASSERT_TRUE(List().OnDblClick);
    List().OnDblClick();
    platform.DeliverPosted();
  }
};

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

constexpr const char* kPassword = "0123456789ABCDEF";

// The declaration, the password and the confirmation with the real signer,
// in a working folder and settings file of the test's own.
class SigningScreens : public LodgmentScreens {
 protected:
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
  }
  void TearDown() override {
    CurrentSigningPlaces() = saved_;
    setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
    LodgmentScreens::TearDown();
  }
  void MakeKey(const std::string& dob) {
    std::filesystem::create_directories(CurrentSigningPlaces().workDir);
    const std::string command = std::string(QELT_SIGNER) + " --make-key '" +
                                (CurrentSigningPlaces().workDir / "mine.et2").string() +
                                "' --name 'John Smith' --dob " + dob + " --password " + kPassword;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void TypePassword(const std::string& text) { TypeInto(Named("Edit1"), text); }

 private:
  SigningPlaces saved_;
  std::string previousConfig_;
};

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

TEST_F(SigningScreens, LocateCopiesTheKeyFilesOfTheChosenFolder) {
  const std::filesystem::path elsewhere = std::filesystem::path(dir.Path()) / "usb";
  std::filesystem::create_directories(elsewhere);
  std::ofstream(elsewhere / "a.et2") << "a";
  std::ofstream(elsewhere / "b.ET2") << "b";
  MakeKey("15/05/1960");
  Start(8205);
  dialogs.QueuePromptAnswer((elsewhere / "a.et2").string());
  Named("BtnLocate").OnClick();
  EXPECT_EQ(ListKeyFiles(), (std::vector<std::string>{"a.et2", "b.ET2", "mine.et2"}));
}

}  // namespace
}  // namespace qelt::test
