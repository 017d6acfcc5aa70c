// The hand-over to the external calculation libraries, with the stand-in
// libraries built beside the program: each opens the return, takes answers
// in its own window, writes the file back and posts its completion request.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <sys/stat.h>

#include "NavigationFixture.h"
#include "interview/LibraryFile.h"
#include "interview/QtExternalLibraries.h"
#include "store/Worksheets.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

class HandOverTest : public test::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    test::TestApplication();
    ASSERT_TRUE(SaveReturnFile(ReturnFileName()).ok);
    SetRequestHandler(PostedRequest::Exit, [this] { ++exits; });
  }
  void TearDown() override {
    SetRequestHandler(PostedRequest::Exit, nullptr);
    SetCurrentLibraries(nullptr);
    libraries.reset();
    NavigationTest::TearDown();
  }
  void UseLibraries(const char* directory) {
    libraries = std::make_unique<QtExternalLibraries>(QString::fromLatin1(directory));
    SetCurrentLibraries(libraries.get());
  }
  static QWidget* ModuleWindow(const char* name = "StandInModule") {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromLatin1(name) && w->isVisible()) return w;
    return nullptr;
  }
  static void Type(QWidget* window, const char* name, const char* text) {
    window->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
  }
  static void Press(QWidget* window, const char* name) {
    window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
  }
  std::string ShownTitle() const {
    ScreenControl* title = frame.screen ? frame.screen->Find("TextLbl1") : nullptr;
    return title && !title->Label()->text.empty() ? title->Label()->text[0] : std::string();
  }

  std::unique_ptr<QtExternalLibraries> libraries;
  int exits = 0;
};

TEST_F(HandOverTest, CapitalGainsAnswersComeBackInTheReturn) {
  UseLibraries(QELT_MODULE_DIR);
  // A share sale the library works out: a discount gain of 3000, half taxed.
  SetFieldVal(1071, 3);
  WipeScratchTags();
  SetFieldStr(710, "Shares");
  SetFieldStr(711, "01/07/2000");
  SetFieldStr(712, "01/08/2001");
  SetFieldVal(713, 8000);
  SetFieldVal(714, 5000);
  StoreWorksheet(451, 1);
  ShowAt(2201);
  ShowAt(2250);
  EXPECT_EQ(frame.ShownClass(), "TQCGT_01");
  EXPECT_FALSE(hooks.windowsVisible);
  EXPECT_FALSE(ReturnChanged());
  QWidget* module = ModuleWindow("ModuleFrame");
  ASSERT_NE(module, nullptr);
  SetFieldVal(174, 5);  // the program's store is replaced by the file on return
  // Through the library's screens to its last, whose Next hands the return back.
  for (int press = 0; press < 30 && module->isVisible(); ++press) Press(module, "BtnNext");
  EXPECT_FALSE(hooks.windowsVisible) << "the program waits for the posted request";
  platform.DeliverPosted();

  EXPECT_TRUE(hooks.windowsVisible);
  EXPECT_EQ(ModuleWindow("ModuleFrame"), nullptr);
  EXPECT_EQ(GetFieldVal(174), 1500.0L);
  EXPECT_EQ(GetFieldVal(169), 3000.0L);
  EXPECT_EQ(GetFieldStr(7), "Smith");
  EXPECT_EQ(Position(), 2501) << "past the item: section 24 is passed over";
  EXPECT_EQ(History(), (std::vector<int>{2201, 2501}));
  EXPECT_TRUE(EnteredTfn().empty());
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"windows hidden", "window state 10 0", "windows shown"}));
  EXPECT_EQ(exits, 0);
}

TEST_F(HandOverTest, CapitalGainsCloseIsDoneAndExit) {
  UseLibraries(QELT_MODULE_DIR);
  ShowAt(2201);
  ShowAt(2204);
  QWidget* module = ModuleWindow("ModuleFrame");
  ASSERT_NE(module, nullptr);
  Press(module, "BtnCancel");
  QCoreApplication::processEvents();  // the library's own posted request
  platform.DeliverPosted();
  EXPECT_EQ(ModuleWindow("ModuleFrame"), nullptr);
  EXPECT_EQ(exits, 1);
}

TEST_F(HandOverTest, FamilyBenefitResumesWhereTheLibraryLeftOff) {
  struct Case {
    const char* name;
    int asked;           // the screen the interview hands over at
    const char* button;  // pressed in the library's frame
    int position;
    int shown;  // the last screen the frame showed
    int exits;
  };
  const Case cases[] = {
      {"done", 7817, "BtnNext", 7901, 7901, 0},
      {"back", 7803, "BtnPrev", 7801, 7801, 0},
      {"done and exit", 7805, "BtnCancel", 7901, 7901, 1},
  };
  UseLibraries(QELT_MODULE_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exits = 0;
    // A claim with one child, which the library keeps in the file it hands back.
    SetFieldChecked(1242);
    WipeScratchTags();
    SetFieldStr(711, "Tom");
    StoreWorksheet(22, 1);
    ShowAt(7801);
    ShowAt(c.asked);
    EXPECT_EQ(frame.ShownClass(), "TQFTB_26");
    EXPECT_EQ(ScreenNumber(), 7802);
    QWidget* module = ModuleWindow("ModuleFrame");
    ASSERT_NE(module, nullptr);
    ClearField(1242);  // the program's store is replaced by the file on return
    Press(module, c.button);
    QCoreApplication::processEvents();  // the library's own posted request
    platform.DeliverPosted();
    EXPECT_EQ(ModuleWindow("ModuleFrame"), nullptr);
    EXPECT_EQ(Position(), c.position);
    EXPECT_EQ(frame.shown.back(), c.shown);
    EXPECT_EQ(exits, c.exits);
    EXPECT_TRUE(FieldChecked(1242));
    EXPECT_EQ(LastWorksheetNumber(22), 1);
    ClearField(1242);
    ClearField(773);
    SaveReturnFile(ReturnFileName());
  }
}

// Prev out of a library's first screen is back to the question that led
// there, whatever history the file holds: a return may have reached the
// question from the navigator, or from an older file's history.
TEST_F(HandOverTest, PrevOutOfALibrarysFirstScreenShowsItsQuestion) {
  struct Case {
    const char* name;
    int question;
    const char* questionClass;
    int asked;
    std::vector<int> history;  // what the file holds when the question shows; empty: as walked
  };
  const Case cases[] = {
      {"family benefit, walked", 7801, "TQFTB_50", 7803, {}},
      {"family benefit, history without the question", 7801, "TQFTB_50", 7803, {101, 5501}},
      {"family benefit, started further in", 7801, "TQFTB_50", 7806, {101, 5501}},
      {"capital gains, walked", 2201, "TQCGT_01", 2204, {}},
      {"capital gains, history without the question", 2201, "TQCGT_01", 2204, {101, 1201}},
  };
  UseLibraries(QELT_MODULE_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Interview().screenHistory.clear();
    ShowAt(c.question);
    if (!c.history.empty()) Interview().screenHistory = c.history;
    ShowAt(c.asked);
    QWidget* module = ModuleWindow("ModuleFrame");
    ASSERT_NE(module, nullptr);
    Press(module, "BtnPrev");
    QCoreApplication::processEvents();  // the library's own posted request
    platform.DeliverPosted();
    EXPECT_EQ(ModuleWindow("ModuleFrame"), nullptr);
    EXPECT_TRUE(hooks.windowsVisible);
    EXPECT_EQ(Position(), c.question);
    EXPECT_EQ(frame.shown.back(), c.question);
    EXPECT_EQ(frame.ShownClass(), c.questionClass);
    ASSERT_FALSE(History().empty());
    EXPECT_EQ(History().back(), c.question);
  }
}

// A run that did not start leaves the program on the hand-over screen: it
// must not claim the library is running, and it leads on both ways.
TEST_F(HandOverTest, TheHandOverScreenWithNoLibraryRunningLeadsOn) {
  UseLibraries(QELT_MODULES_NORUN);
  ShowAt(7801);
  Interview().screenHistory = {101};
  ShowAt(7803);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "DLL Error");
  EXPECT_TRUE(hooks.windowsVisible);
  EXPECT_EQ(ScreenNumber(), 7802);
  ASSERT_NE(frame.screen, nullptr);
  EXPECT_EQ(ShownTitle().find("is running"), std::string::npos) << ShownTitle();
  EXPECT_NE(ShownTitle().find("not running"), std::string::npos) << ShownTitle();
  EXPECT_TRUE(frame.screen->ShowCloseButton) << "saving and opening are not barred";

  nav->PrevClicked();
  EXPECT_EQ(Position(), 7801);
  EXPECT_EQ(frame.shown.back(), 7801);

  ShowAt(7803);
  ASSERT_EQ(ScreenNumber(), 7802);
  UseLibraries(QELT_MODULE_DIR);
  nav->NextClicked();
  QWidget* module = ModuleWindow("ModuleFrame");
  ASSERT_NE(module, nullptr) << "Next hands the return over again";
  EXPECT_FALSE(hooks.windowsVisible);
  Press(module, "BtnPrev");
  QCoreApplication::processEvents();
  platform.DeliverPosted();
  EXPECT_EQ(Position(), 7801);
}

TEST_F(HandOverTest, AMissingOrUnfitLibraryShowsTheExplanation) {
  struct Case {
    const char* name;
    std::string directory;
    int number;
    int shownAs;
    int code;
    const char* title;
  };
  test::TempDir empty;
  const Case cases[] = {
      {"no capital gains library", empty.Path(), 2250, 2200, 3, "Missing CGT module"},
      {"no family benefit library", empty.Path(), 7805, 7800, 0, "Missing FTB module"},
      {"newer family benefit library", QELT_MODULES_NEWER, 7805, 7800, 1, "Incorrect FTB module version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseLibraries(c.directory.c_str());
    ShowAt(c.number);
    EXPECT_EQ(frame.ShownClass(), "TQFTBNoDLL");
    EXPECT_EQ(ScreenNumber(), c.shownAs);
    EXPECT_EQ(GetFieldVal(kLibraryStateTag), c.code);
    EXPECT_NE(ShownTitle().find(c.title), std::string::npos) << ShownTitle();
    EXPECT_TRUE(hooks.windowsVisible);
    // Next goes on at the start of the return's questions.
    nav->NextClicked();
    EXPECT_EQ(Position(), 101);
  }
}

// A library cut short maps pages past the end of its file: touching one kills
// the program. Each cut copy is refused before it is mapped, and the interview
// shows the missing-library screen as for no library at all.
TEST_F(HandOverTest, ADamagedLibraryIsRefusedBeforeItIsLoaded) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(QELT_MODULE_DIR) / "libcapgain.so";
  const auto size = fs::file_size(built);
  ASSERT_GT(size, 4096u);
  const auto Mapped = [](const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find(path) != std::string::npos;
  };
  struct Case {
    const char* name;
    std::uintmax_t keep;  // bytes of the built library kept
  };
  const Case cases[] = {
      {"empty", 0},        {"inside the header", 20}, {"inside the program headers", 100},
      {"a page in", 4096}, {"half", size / 2},        {"one byte short", size - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir folder;
    const std::string copy = folder.File("libcapgain.so");
    fs::copy_file(built, copy);
    fs::resize_file(copy, c.keep);
    EXPECT_NE(LibraryFileFault(copy).find(copy), std::string::npos) << LibraryFileFault(copy);

    UseLibraries(folder.Path().c_str());
    ShowAt(2250);
    EXPECT_FALSE(Mapped(copy)) << "the damaged file was loaded";
    EXPECT_EQ(ScreenNumber(), 2200);
    EXPECT_NE(ShownTitle().find("Missing CGT module"), std::string::npos) << ShownTitle();
    EXPECT_TRUE(hooks.windowsVisible);
  }
}

// Only a regular file is opened: a FIFO would block the loader, a folder is
// no library. A whole copy, and a link to one, are accepted.
TEST_F(HandOverTest, OnlyARegularWholeLibraryFileIsAccepted) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(QELT_MODULE_DIR) / "libcapgain.so";
  test::TempDir folder;
  const std::string whole = folder.File("whole.so"), link = folder.File("link.so"),
                    fifo = folder.File("fifo.so"), folderPath = folder.File("dir.so"),
                    text = folder.File("text.so");
  fs::copy_file(built, whole);
  fs::create_symlink(whole, link);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folderPath);
  std::ofstream(text) << "not a library at all, but long enough to hold a header of one: "
                         "................................................................";
  struct Case {
    std::string path;
    bool accepted;
  };
  const Case cases[] = {
      {whole, true},       {link, true},  {fifo, false},
      {folderPath, false}, {text, false}, {folder.File("none.so"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LibraryFileFault(c.path).empty(), c.accepted) << LibraryFileFault(c.path);
  }
}

TEST_F(HandOverTest, AFailedRunStillReloadsAndShowsTheWindows) {
  UseLibraries(QELT_MODULES_NORUN);
  ShowAt(2201);
  SetFieldVal(174, 5);
  ShowAt(2250);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "DLL Error");
  EXPECT_NE(dialogs.Shown()[0].text.find("RunCGTModule"), std::string::npos) << dialogs.Shown()[0].text;
  EXPECT_TRUE(hooks.windowsVisible);
  EXPECT_EQ(Position(), 2250);
  EXPECT_EQ(GetFieldVal(174), 5.0L) << "saved before the hand-over and read back";
  EXPECT_TRUE(EnteredTfn().empty());
  EXPECT_EQ(nav->RunningLibrary(), LibraryKind::None);
}

// A library that does something to the return file while it runs and then
// says it is done: what the program finds when it reads the return back.
class FileHandlingLibraries : public ExternalLibraries {
 public:
  explicit FileHandlingLibraries(std::function<void(const std::string&)> action)
      : action_(std::move(action)) {}
  bool Load(LibraryKind) override { return true; }
  int CheckVersion(LibraryKind) override { return 0; }
  bool Run(LibraryKind, const LibraryRun& run, std::string&) override {
    action_(run.fileName);
    PostRequest(PostedRequest::LibraryDone);
    return true;
  }
  std::optional<int> FailedScreenIndex(LibraryKind) override { return std::nullopt; }
  std::optional<LibraryWindowState> WindowState(LibraryKind) override { return std::nullopt; }
  bool FreeResources(LibraryKind) override { return true; }
  void Unload(LibraryKind) override {}

 private:
  std::function<void(const std::string&)> action_;
};

// A return file that does not read back after the library ran keeps the
// return as it was in memory, under its name, with the backup offered when
// the file is damaged; nothing is written over the file unasked.
TEST_F(HandOverTest, AReturnThatDoesNotReadBackIsKeptAsItWas) {
  const auto garble = [](const std::string& path) {
    std::string bytes = test::ReadBytes(path);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
    test::WriteBytes(path, bytes);
  };
  const auto cut = [](const std::string& path) {
    test::WriteBytes(path, test::ReadBytes(path).substr(0, 7));
  };
  const auto remove = [](const std::string& path) { std::filesystem::remove(path); };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> action;
    bool offered;     // the backup is offered
    bool takeBackup;  // ... and taken
    double value;     // field 174 afterwards
  };
  // The file saved at the start holds 174 as 0; the return handed over holds 5.
  const Case cases[] = {
      {"damaged while it ran, backup taken", garble, true, true, 0},
      {"damaged while it ran, backup declined", garble, true, false, 5},
      {"its own save cut the file short", cut, true, false, 5},
      {"the file is gone", remove, false, false, 5},
  };
  const std::string path = ReturnFileName();
  const std::string saved = test::ReadBytes(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(path, saved);
    std::filesystem::remove(ReturnCompanionName(path, "BAK"));
    ClearField(174);
    ASSERT_TRUE(SaveReturnFile(path).ok);
    std::string left;  // the file as the library left it
    FileHandlingLibraries fake([&](const std::string& file) {
      c.action(file);
      left = std::filesystem::exists(file) ? test::ReadBytes(file) : std::string();
    });
    SetCurrentLibraries(&fake);
    dialogs.ClearShown();
    if (c.offered) dialogs.QueueAnswer(c.takeBackup ? MessageAnswer::Yes : MessageAnswer::No);
    ShowAt(2201);
    SetFieldVal(174, 5);
    ShowAt(2250);
    platform.DeliverPosted();
    SetCurrentLibraries(nullptr);

    EXPECT_EQ(GetFieldVal(174), static_cast<long double>(c.value));
    EXPECT_EQ(GetFieldStr(7), "Smith") << "the rest of the return is there";
    EXPECT_EQ(ReturnFileName(), path);
    EXPECT_TRUE(ReturnLoaded());
    EXPECT_TRUE(ReturnChanged()) << "the file on disk is not this return";
    EXPECT_TRUE(hooks.windowsVisible);
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
    ASSERT_FALSE(dialogs.Shown().empty());
    const std::string& said = dialogs.Shown()[0].text;
    EXPECT_NE(said.find("could not be read back from " + path + " after the calculation library ran"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_EQ(said.find("Open the previous version") != std::string::npos, c.offered) << said;
    if (c.offered) {
      EXPECT_EQ(dialogs.Shown().size(), 1u) << "the question says it all";
    }
    EXPECT_EQ(std::filesystem::exists(path) ? test::ReadBytes(path) : std::string(), left)
        << "nothing is written over the file unasked";
  }
}

}  // namespace
}  // namespace qelt
