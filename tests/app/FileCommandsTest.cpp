// The return-file commands under scripted dialogs: a return named, saved,
// changed and saved again, opened with the right and a wrong tax file
// number, the timed save, and the questions that keep the user's work.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>

#include "app/FileCommands.h"
#include "interview/NavigationFixture.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

class FakeHost : public FileCommandHost {
 public:
  std::deque<std::optional<std::string>> names;  // what the file-name dialog answers
  std::vector<std::string> log;
  bool dialogOpen = false;

  std::optional<std::string> AskFileName(SaveBoxMode mode, const std::string& prefill) override {
    log.push_back(std::string(mode == SaveBoxMode::Save ? "save box " : "open box ") + prefill);
    if (names.empty()) return std::nullopt;
    auto name = names.front();
    names.pop_front();
    return name;
  }
  void CaptionChanged() override { log.push_back("caption " + ReturnCaption()); }
  void SetFileButtonsShown(bool shown) override { log.push_back(shown ? "buttons shown" : "buttons hidden"); }
  bool DialogOpen() const override { return dialogOpen; }
};

class FileCommandsTest : public test::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    commands = std::make_unique<ReturnFileCommands>(frame, *nav, host);
    SetReturnChanged(false);
  }
  void TearDown() override {
    commands.reset();
    NavigationTest::TearDown();
  }
  std::string Named(const char* typed) const { return CompleteReturnFileName(typed, dir.Path()).path; }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  FakeHost host;
  std::unique_ptr<ReturnFileCommands> commands;
};

TEST_F(FileCommandsTest, SaveWritesANamedReturnToItsOwnFileAndSaveAsAsks) {
  SetReturnFileName("");
  SetReturnChanged(true);
  const std::string path = Named("myret");
  host.names = {path};
  ASSERT_TRUE(commands->Save());
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(ReturnFileName(), path);
  EXPECT_EQ(host.log.front(), "save box ") << "an unnamed return is named first";
  EXPECT_EQ(host.log.back(), "caption Qelt 2002 - " + path);
  const std::string first = test::ReadBytes(path);
  ASSERT_FALSE(first.empty());

  // Saved again: to its own file, with no question.
  host.log.clear();
  SetFieldStr(7, "Jones");
  EXPECT_TRUE(ReturnChanged());
  ASSERT_TRUE(commands->Save());
  EXPECT_EQ(host.log, (std::vector<std::string>{"caption Qelt 2002 - " + path}));
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(test::ReadBytes(ReturnCompanionName(path, "BAK")), first) << "the previous version is kept";
  EXPECT_NE(test::ReadBytes(path), first);
  EXPECT_FALSE(Exists(ReturnCompanionName(path, "SEC")));

  // Save As asks, offering the present name; cancelled, nothing is written.
  host.log.clear();
  SetFieldStr(7, "Smith");
  EXPECT_FALSE(commands->SaveAs());
  EXPECT_EQ(host.log, (std::vector<std::string>{"save box MYRET.TAX"}));
  EXPECT_TRUE(ReturnChanged());
  EXPECT_EQ(ReturnFileName(), path);

  // Given another name, the return is written there and goes by it.
  const std::string copy = Named("copy");
  host.log.clear();
  host.names = {copy};
  ASSERT_TRUE(commands->SaveAs());
  EXPECT_EQ(host.log.front(), "save box MYRET.TAX");
  EXPECT_EQ(ReturnFileName(), copy);
  EXPECT_TRUE(Exists(copy));
  EXPECT_FALSE(ReturnChanged());
}

// A mistyped tax file number is told and asked for again; a cancel then keeps
// the return the taxpayer had.
TEST_F(FileCommandsTest, AWrongTaxFileNumberIsAskedForAgainUntilRightOrCancelled) {
  const std::string path = Named("myret");
  host.names = {path};
  SetReturnFileName("");
  SetFieldStr(7, "Jones");
  ASSERT_TRUE(commands->Save());
  const std::string wrong = "Unable to open file - " + path +
                            "\rThe tax file number entered may not be the one this return was saved under.";

  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> typed;  // nothing: Cancel
    bool opened;
  };
  const Case cases[] = {
      {"right at once", {"123 456 782"}, true},
      {"wrong, then right", {"111 111 111", "123456782"}, true},
      {"nothing, wrong, then right", {"", "123 456 780", "123 456 782"}, true},
      {"wrong, then cancelled", {"111 111 111", std::nullopt}, false},
      {"cancelled", {std::nullopt}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string current = Named("current");
    SetReturnFileName(current);
    SetFieldStr(7, "Current");
    SetReturnChanged(false);
    dialogs.ClearShown();
    host.names = {path};
    for (const auto& typed : c.typed) dialogs.QueuePromptAnswer(typed);
    commands->Open();
    EXPECT_EQ(dialogs.Prompted().size(), c.typed.size());
    size_t wrongTimes = 0;
    for (const auto& typed : c.typed)
      if (typed && TfnDigits(*typed) != "123456782") ++wrongTimes;
    ASSERT_EQ(dialogs.Shown().size(), wrongTimes);
    for (const auto& shown : dialogs.Shown()) EXPECT_EQ(shown.text, wrong);
    EXPECT_EQ(GetFieldStr(7), c.opened ? "Jones" : "Current");
    EXPECT_EQ(ReturnFileName(), c.opened ? path : current);
    EXPECT_EQ(EnteredTfn(), "");
    EXPECT_TRUE(frame.Screen()) << "the interview goes on";
  }
}

// A damaged return offers the previous version the last save kept; opened
// from there, the return is to be saved again over the damaged file.
TEST_F(FileCommandsTest, ADamagedReturnOffersItsBackup) {
  SetReturnFileName("");
  const std::string path = Named("myret");
  host.names = {path, path};
  SetFieldStr(7, "Backup");
  ASSERT_TRUE(commands->Save());
  SetFieldStr(7, "Latest");
  ASSERT_TRUE(commands->Save());
  // The latest version damaged: a field written twice, as no save does.
  std::string plain = BuildPlainForm(*CurrentFieldStore(), Interview()), enciphered, error;
  plain += plain.substr(kReturnBanner.size() + 12, 15);  // the first field entry again
  ASSERT_TRUE(EncipherReturnData(plain, DeriveReturnKey("123456782"), enciphered, error));
  test::WriteBytes(path, enciphered);
  const std::string backup = ReturnCompanionName(path, "BAK");
  const std::string damaged = "Unable to open file - " + path + " (the file is damaged";

  struct Case {
    const char* what;
    bool backupThere;
    MessageAnswer answer;
    const char* field7;  // what the store holds afterwards
  };
  const Case cases[] = {
      {"declined", true, MessageAnswer::No, ""},
      {"taken", true, MessageAnswer::Yes, "Backup"},
      {"no backup", false, MessageAnswer::Ok, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.backupThere) std::filesystem::remove(backup);
    dialogs.ClearShown();
    host.names = {path};
    dialogs.QueuePromptAnswer("123 456 782");
    dialogs.QueueAnswer(c.answer);
    commands->Open();
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text.rfind(damaged, 0), 0u) << dialogs.Shown()[0].text;
    EXPECT_EQ(dialogs.Shown()[0].text.find(backup) != std::string::npos, c.backupThere);
    EXPECT_EQ(GetFieldStr(7), c.field7);
    EXPECT_EQ(ReturnFileName(), c.answer == MessageAnswer::Yes ? path : "");
    EXPECT_EQ(ReturnChanged(), c.answer == MessageAnswer::Yes);
    if (c.answer == MessageAnswer::Yes) {
      ASSERT_TRUE(commands->Save()) << "to its own file";
      SetFieldStr(7, "");
      SetEnteredTfn("123456782");
      ASSERT_TRUE(OpenReturnFile(path).ok) << "saved whole again";
      EXPECT_EQ(GetFieldStr(7), "Backup");
      SetEnteredTfn("");
      SetReturnChanged(false);
      test::WriteBytes(path, enciphered);
    }
  }
}

TEST_F(FileCommandsTest, TimedSaveAfterFiveTicksButNotWhileADialogIsOpen) {
  const std::string path = ReturnFileName();
  SetReturnChanged(true);
  for (int tick = 1; tick <= 4; ++tick) commands->TimerTick();
  EXPECT_FALSE(Exists(path));
  host.dialogOpen = true;
  commands->TimerTick();
  EXPECT_FALSE(Exists(path)) << "never under an open dialog";
  host.dialogOpen = false;
  commands->TimerTick();
  EXPECT_TRUE(Exists(path));
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(commands->Minutes(), 0);
  EXPECT_TRUE(host.log.empty()) << "silent: no dialog, no caption change";

  // An unchanged return is never written by the timer.
  std::filesystem::remove(path);
  for (int tick = 1; tick <= 6; ++tick) commands->TimerTick();
  EXPECT_FALSE(Exists(path));

  // An unnamed return asks for a name instead.
  SetReturnFileName("");
  SetReturnChanged(true);
  commands->TimerTick();
  ASSERT_EQ(host.log.size(), 1u);
  EXPECT_EQ(host.log[0], "save box ");
  EXPECT_TRUE(ReturnChanged()) << "the dialog was cancelled";
}

TEST_F(FileCommandsTest, FailedSaveSaysSoAndTheReturnStaysChanged) {
  SetReturnChanged(true);
  const std::string path = dir.File("missing/X.TAX");
  SetReturnFileName(path);
  EXPECT_FALSE(commands->Save());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].icon, MessageIcon::Error);
  EXPECT_EQ(dialogs.Shown()[0].text.rfind("Unable to save file - " + path, 0), 0u);
  EXPECT_TRUE(ReturnChanged());

  // Closing after a failed save does not quit.
  dialogs.QueueAnswer(MessageAnswer::Yes);
  EXPECT_FALSE(commands->MayClose());
}

// A read-only return is replaced only when the user says Yes; Yes keeps the
// previous version as the backup as every save does, No leaves the file and
// the return stays changed.
TEST_F(FileCommandsTest, SavingOverAReadOnlyReturnAsksFirst) {
  struct Case {
    const char* name;
    MessageAnswer answer;
    bool replaced;
  };
  const Case cases[] = {
      {"yes", MessageAnswer::Yes, true},
      {"no", MessageAnswer::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(std::string(c.name) + ".TAX");
    SetFieldStr(7, "Smith");
    ASSERT_TRUE(SaveReturnFile(path).ok);
    const std::string before = test::ReadBytes(path);
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    SetFieldStr(7, "Jones");
    dialogs.ClearShown();
    dialogs.QueueAnswer(c.answer);
    SetReturnFileName(path);  // Save writes a named return to its own file

    EXPECT_EQ(commands->Save(), c.replaced);
    ASSERT_EQ(dialogs.Shown().size(), 1u) << "one question, no error after it";
    const MessageRequest& asked = dialogs.Shown()[0];
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, MessageAnswer::No);
    EXPECT_NE(asked.text.find(path), std::string::npos) << asked.text;
    EXPECT_EQ(ReturnChanged(), !c.replaced);
    if (c.replaced) {
      EXPECT_NE(test::ReadBytes(path), before);
      EXPECT_EQ(test::ReadBytes(ReturnCompanionName(path, "BAK")), before);
    } else {
      EXPECT_EQ(test::ReadBytes(path), before);
      EXPECT_FALSE(Exists(ReturnCompanionName(path, "BAK")));
    }
  }
  // The timed save does not ask every five minutes: it leaves the file, says
  // nothing, and the return stays changed for Save or Close to ask.
  const std::string path = dir.File("no.TAX");
  const std::string before = test::ReadBytes(path);
  SetReturnFileName(path);
  SetReturnChanged(true);
  dialogs.ClearShown();
  for (int tick = 1; tick <= 5; ++tick) commands->TimerTick();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(test::ReadBytes(path), before);
  EXPECT_TRUE(ReturnChanged());
}

// A file handed over by a later start opens as Open opens one: a changed
// return is offered for saving first, and Cancel there keeps it.
TEST_F(FileCommandsTest, AHandedOverFileAsksToSaveFirstAsOpenDoes) {
  const std::string other = dir.File("OTHER.TAX");
  SetFieldStr(7, "Other");
  ASSERT_TRUE(SaveReturnFile(other).ok);
  struct Case {
    const char* name;
    MessageAnswer answer;  // to "Do you wish to save ..."
    bool opened;
  };
  const Case cases[] = {
      {"cancel", MessageAnswer::Cancel, false},
      {"no", MessageAnswer::No, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetReturnFileName(dir.File("MINE.TAX"));
    SetFieldStr(7, "Mine");
    SetReturnChanged(true);
    dialogs.ClearShown();
    dialogs.QueueAnswer(c.answer);
    dialogs.QueuePromptAnswer("123 456 782");

    EXPECT_EQ(commands->OpenHandedOver(other), c.opened);
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown()[0].text, "Do you wish to save your current Tax Return?");
    EXPECT_EQ(dialogs.Prompted().size(), c.opened ? 1u : 0u);
    EXPECT_EQ(GetFieldStr(7), c.opened ? "Other" : "Mine");
    EXPECT_EQ(ReturnFileName(), c.opened ? other : dir.File("MINE.TAX"));
    EXPECT_FALSE(Exists(dir.File("MINE.TAX"))) << "No and Cancel save nothing";
    EXPECT_FALSE(commands->Busy());
  }
}

TEST_F(FileCommandsTest, NewOnATypedAnswerAsksFirstAndCancelChangesNothing) {
  Behave("TQ03_03", [](test::TestScreen& s) { s.AddControl(ControlKind::TaxEdit, "Edit1", 7, {}); });
  ShowAt(501);
  ASSERT_EQ(frame.ShownClass(), "TQ03_03");
  SetReturnChanged(false);
  frame.Screen()->Find("Edit1")->UserSetText("Brown");

  dialogs.QueueAnswer(MessageAnswer::Cancel);
  commands->New();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Do you wish to save your current Tax Return?");
  EXPECT_EQ(dialogs.Shown()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(GetFieldStr(7), "Brown") << "the typed answer was stored before the question";
  EXPECT_TRUE(ReturnChanged());
  EXPECT_EQ(frame.ShownClass(), "TQ03_03");
  EXPECT_EQ(ReturnFileName(), dir.File("TEST.TAX"));

  // No: a new return from the first naming screen.
  dialogs.QueueAnswer(MessageAnswer::No);
  commands->New();
  EXPECT_EQ(GetFieldStr(7), "");
  EXPECT_EQ(ReturnFileName(), "");
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(Interview().currentSection, 0);
  EXPECT_EQ(host.log.back(), "buttons hidden");
}

TEST_F(FileCommandsTest, LockedScreenRefusesSaveAndClose) {
  Behave("TQ03_03", [](test::TestScreen& s) { s.Locked = true; });
  ShowAt(501);
  SetReturnChanged(true);
  EXPECT_FALSE(commands->Save());
  EXPECT_FALSE(commands->MayClose());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"You must complete this section before saving.",
                                                  "You must complete this section before closing."}));
  EXPECT_FALSE(Exists(ReturnFileName()));
}

// A worksheet screen opens its kind as it is made, as the real ones do.
class WorksheetScreen : public test::TestScreen {
 public:
  WorksheetScreen() : TestScreen("TQ03_03", nullptr) {
    AddControl(ControlKind::TaxEdit, "Edit1", kWorksheetNameTag, {});
  }
  void ChildFormCreate() override { OpenWorksheetKind(4); }
};

// The worksheet locks its screen, but leaving the program finishes it as it
// stands and asks the usual question, even once the worksheet is deleted.
TEST_F(FileCommandsTest, ClosingFromAWorksheetKeepsItAndAsksAsUsual) {
  struct Case {
    const char* what;
    bool deleteIt;
    MessageAnswer answer;
    bool closes;
    int worksheetsSaved;  // -1: nothing written
  };
  const Case cases[] = {
      {"saved", false, MessageAnswer::Yes, true, 1},
      {"not saved", false, MessageAnswer::No, true, -1},
      {"cancelled", false, MessageAnswer::Cancel, false, -1},
      {"deleted, then saved", true, MessageAnswer::Yes, true, 0},
  };
  RegisterScreen("TQ03_03", [] { return std::make_unique<WorksheetScreen>(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = ReturnFileName();
    std::filesystem::remove(path);
    ClearField(kWorksheetListBase + 4);
    frame.DiscardScreen();
    ShowAt(501);
    ASSERT_EQ(WorksheetKind(), 4);
    ASSERT_TRUE(frame.Screen()->Locked);
    frame.Screen()->Find("Edit1")->UserSetText("Flat");
    if (c.deleteIt) {
      StoreScreenControls(*frame.Screen());
      SaveCurrentWorksheet();
      dialogs.QueueAnswer(MessageAnswer::Yes);  // are you sure
      DeleteSelectedWorksheet(0);
      LoadScreenControls(*frame.Screen());  // as the frame shows it again
      ASSERT_EQ(LastWorksheetNumber(4), 0);
      ASSERT_EQ(WorksheetKind(), 4);
    }
    SetReturnChanged(true);
    dialogs.ClearShown();
    dialogs.QueueAnswer(c.answer);
    EXPECT_EQ(commands->MayClose(), c.closes);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Do you wish to save your current Tax Return?"}));
    ASSERT_EQ(Exists(path), c.worksheetsSaved >= 0);
    if (c.worksheetsSaved >= 0) {
      EXPECT_FALSE(ReturnChanged());
      ClearField(kWorksheetListBase + 4);
      SetEnteredTfn("123456782");
      ASSERT_TRUE(OpenReturnFile(path).ok);
      SetEnteredTfn("");
      EXPECT_EQ(LastWorksheetNumber(4), c.worksheetsSaved);
    }
    if (!c.closes) {
      EXPECT_TRUE(frame.Screen()) << "the screen stays, its worksheet open";
      EXPECT_EQ(WorksheetKind(), 4);
    }
    if (WorksheetKind() != 0) CloseWorksheetKind();
  }
}

TEST_F(FileCommandsTest, CloseAsksOnlyForAChangedNamedReturn) {
  struct Case {
    bool changed;
    bool named;
    std::optional<MessageAnswer> answer;  // nothing: no question
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {false, true, std::nullopt, true, false},     {true, false, std::nullopt, true, false},
      {true, true, MessageAnswer::No, true, false}, {true, true, MessageAnswer::Cancel, false, false},
      {true, true, MessageAnswer::Yes, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    dialogs.ClearShown();
    const std::string path = dir.File("CLOSE.TAX");
    std::filesystem::remove(path);
    SetReturnFileName(c.named ? path : "");
    SetReturnChanged(c.changed);
    host.names = {path};
    if (c.answer) dialogs.QueueAnswer(*c.answer);
    EXPECT_EQ(commands->MayClose(), c.closes);
    EXPECT_EQ(dialogs.Shown().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(Exists(path), c.saved);
  }
}

// A return handed over while a worksheet of the return before is open: what
// was typed on that worksheet belongs to the return before, never to the
// worksheets of the return opened.
TEST_F(FileCommandsTest, OpeningFromAWorksheetLeavesTheOpenedReturnsWorksheetsAsSaved) {
  RegisterScreen("TQ03_03", [] { return std::make_unique<WorksheetScreen>(); });
  const std::string other = dir.File("OTHER.TAX");
  ClearField(WorksheetListTag(4));
  const char* saved[] = {"One", "Two"};
  for (int n = 1; n <= 2; ++n) {
    SetFieldStr(kWorksheetNameTag, saved[n - 1]);
    StoreWorksheet(4, n);
  }
  WipeScratchTags();
  ASSERT_TRUE(SaveReturnFile(other).ok);

  // The return before: one flat, open on its worksheet, its name just typed.
  ClearField(WorksheetListTag(4));
  frame.DiscardScreen();
  ShowAt(501);
  ASSERT_EQ(WorksheetKind(), 4);
  frame.Screen()->Find("Edit1")->UserSetText("Flat");
  StoreScreenControls(*frame.Screen());
  SetReturnFileName(dir.File("MINE.TAX"));
  SetReturnChanged(true);
  dialogs.ClearShown();
  dialogs.QueueAnswer(MessageAnswer::No);  // do not save the return before
  dialogs.QueuePromptAnswer("123 456 782");

  ASSERT_TRUE(commands->OpenHandedOver(other));
  EXPECT_EQ(WorksheetKind(), 0);
  ASSERT_EQ(LastWorksheetNumber(4), 2);
  for (int n = 1; n <= 2; ++n) {
    LoadWorksheet(4, n);
    EXPECT_EQ(GetFieldStr(kWorksheetNameTag), saved[n - 1]) << "worksheet " << n;
  }
  WipeScratchTags();
}

}  // namespace
}  // namespace qelt
