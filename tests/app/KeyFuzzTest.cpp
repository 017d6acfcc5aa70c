// Random keystrokes through the real widgets of every screen of the interview
// (in the real main window) and of both calculation libraries (in their own
// frame), offscreen with scripted dialogs. Briefly in the suite; longer with
// scripts/fuzz-keys SECONDS [SEED]. The environment steers a run:
//   QELT_FUZZ_SECONDS  time for the interview's screens and as much again for
//                      the libraries' (default: a second each)
//   QELT_FUZZ_SEED     the seed (default 1); each screen's sequence follows
//                      from it and the screen's number
//   QELT_FUZZ_SCREEN   only this screen: a failure printed as "seed S screen N" replays
//   QELT_FUZZ_STEPS    steps on a screen before the next (default 30)
//   QELT_FUZZ_TRACE    prints each screen as its sequence starts, for a fault
//                      that needs what an earlier screen left behind
//   QELT_FUZZ_BEFORE   with QELT_FUZZ_SCREEN: this screen's sequence first, then that one's
// Screens are visited in an order the seed shuffles, round and round until
// the time is up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>

#include "MainWindowFixture.h"
#include "app/TMainForm.h"
#include "calc/CapitalGains.h"
#include "calc/DerivedTotals.h"
#include "ftb/FtbData.h"
#include "interview/BoundControls.h"
#include "interview/LibraryScreens.h"
#include "interview/Navigation.h"
#include "interview/QtExternalLibraries.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TFrameWnd.h"
#include "modules/ModuleFrame.h"
#include "platform/Platform.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "store/FieldTags.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"
#include "support/KeyFuzzer.h"
#include "support/ModuleRun.h"
#include "support/QtApp.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

using Clock = std::chrono::steady_clock;

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Without QELT_FUZZ_SECONDS the run is a fixed number of rounds over the
// screens, so the suite meets the same sequences however busy the machine
// is; scripts/fuzz-keys runs for a time instead.
struct FuzzSettings {
  double seconds = static_cast<double>(EnvNumber("QELT_FUZZ_SECONDS", 0));
  int rounds = static_cast<int>(EnvNumber("QELT_FUZZ_ROUNDS", 1));
  std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("QELT_FUZZ_SEED", 1));
  int screen = static_cast<int>(EnvNumber("QELT_FUZZ_SCREEN", 0));
  int steps = static_cast<int>(EnvNumber("QELT_FUZZ_STEPS", 30));
  int before = static_cast<int>(EnvNumber("QELT_FUZZ_BEFORE", 0));
};

// Past this many screens with a fault, the rest of the time is better spent fixing.
constexpr size_t kMostFaults = 12;

// Runs sequences over the screens until the time is up; each fault is
// reported with its seed and screen, shrunk, once per screen.
template <class Runner>
void FuzzScreens(Runner& runner, std::vector<int> screens, const char* where) {
  const FuzzSettings settings;
  const bool pair = settings.screen != 0 && settings.before != 0;
  if (settings.screen != 0) {
    if (std::find(screens.begin(), screens.end(), settings.screen) == screens.end()) return;
    screens = pair ? std::vector<int>{settings.before, settings.screen} : std::vector<int>{settings.screen};
  }
  ASSERT_FALSE(screens.empty());
  std::mt19937_64 order(settings.seed);
  if (!pair) std::shuffle(screens.begin(), screens.end(), order);
  const auto until = Clock::now() + std::chrono::milliseconds(static_cast<long>(settings.seconds * 1000));
  long steps = 0;
  int runs = 0;
  std::set<int> visited, failed;
  const bool timed = settings.seconds > 0;
  const auto more = [&](int round) {
    return timed ? Clock::now() < until || runs == 0 : round < settings.rounds;
  };
  for (int round = 0; more(round); ++round) {
    for (int number : screens) {
      if (timed && Clock::now() >= until && runs > 0) break;
      if (failed.count(number)) continue;
      if (failed.size() >= kMostFaults) break;
      // Each round a sequence of its own, still replayable from the seed.
      const std::uint64_t seed = settings.seed + static_cast<std::uint64_t>(round) * 1000003ULL;
      const auto sequence = test::FuzzSequence(seed, number, settings.steps);
      ++runs;
      if (std::getenv("QELT_FUZZ_TRACE")) std::cerr << "fuzz-trace " << number << " seed " << seed << "\n";
      visited.insert(number);
      steps += settings.steps;
      auto fault = runner.RunSequence(number, sequence);
      if (!fault) continue;
      failed.insert(number);
      const auto budget =
          std::chrono::milliseconds(static_cast<long>(std::max(2.0, settings.seconds / 10) * 1000));
      const auto shrunk = runner.Shrink(number, sequence, *fault, Clock::now() + budget);
      const auto again = runner.RunSequence(number, shrunk);
      ADD_FAILURE() << where << ": seed " << seed << " screen " << number << ", step " << fault->step << ": "
                    << fault->what << "\n  shrunk to " << shrunk.size() << " steps"
                    << (again ? ": " + again->what : std::string(" (no longer failing alone)"))
                    << test::KeyFuzzer::Listing(shrunk) << runner.Boxes();
    }
    if ((timed && settings.screen != 0 && Clock::now() >= until) || failed.size() >= kMostFaults) break;
  }
  std::cout << where << ": seed " << settings.seed << ", " << runs << " sequences, " << steps << " steps, "
            << visited.size() << " of " << screens.size() << " screens, " << failed.size()
            << " with a fault\n";
}

// --- the interview, in the main window -------------------------------------------

class InterviewKeys : public test::MainWindowTest, public test::KeyFuzzer {
 public:
  TFrameWnd& Frame() const override { return MainFrame(); }
  void Settle() override { DeliverAll(); }
  std::string Boxes() const override { return MessageBoxes(); }
  int At() const override { return Interview().ScreenNumber(); }
  size_t Messages() const override { return dialogs.Shown().size(); }
  void Press(const char* button) override {
    if (auto* b = Frame().findChild<QPushButton*>(QString::fromLatin1(button));
        b && b->isVisible() && b->isEnabled())
      b->click();
    Settle();
  }
  // A new return with a tax file number, named, at the screen, the focus on its first control.
  void ShowAfresh(int number) override {
    dialogs.ClearShown();
    StartAt(number);
    QApplication::setActiveWindow(window.get());
    if (Frame().View()) Frame().View()->FocusFirstControl();
    QCoreApplication::processEvents();
  }
  bool BackTo(int number) override {
    if (At() != number) Press("BtnPrev");
    if (At() != number) Navigate(number);
    return At() == number;
  }

  // The screens a taxpayer types into, one of each class.
  static std::vector<int> Screens() {
    std::vector<int> out;
    std::set<std::string> seen;
    for (const CatalogueEntry& e : ScreenCatalogueEntries())
      for (int number = e.first; number <= e.last; ++number) {
        // Section 0 names the return file; the password screen keeps nothing.
        if (number < 100 || number == 8205) continue;
        CreatedScreen probe = CreateScreen(number);
        if (!dynamic_cast<TInterviewScreen*>(probe.screen.get())) continue;
        if (!seen.insert(probe.screen->ClassName()).second) continue;
        bool input = false;
        for (const auto& c : probe.screen->Controls()) input = input || (Input(*c) && c->Visible());
        if (input) out.push_back(number);
      }
    return out;
  }
};

TEST_F(InterviewKeys, RandomKeysOnEveryScreenKeepWhatIsShownAndHeldAlike) {
  FuzzScreens(*this, Screens(), "interview");
}

// --- the program's own events while a library's window has the user ------------------

// The family tax benefit library runs in its own window over the file the
// program handed it; what the program does meanwhile (its timed save, its
// window shown, resized or given the focus, its screen shown again) must
// not start the library again, which would read the file afresh and drop
// what was typed in its window.
class ProgramEventsWhileALibraryRuns : public InterviewKeys {
 public:
  void SetUp() override {
    InterviewKeys::SetUp();
    libraries = std::make_unique<QtExternalLibraries>(QString::fromLatin1(QELT_MODULE_DIR));
    SetCurrentLibraries(libraries.get());
  }
  void TearDown() override {
    // Closing the library's window ends its run.
    if (QWidget* w = LibraryWindow()) w->close();
    QCoreApplication::processEvents();
    Settle();
    SetCurrentLibraries(nullptr);
    libraries.reset();
    InterviewKeys::TearDown();
  }
  static QWidget* LibraryWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("ModuleFrame") && w->isVisible()) return w;
    return nullptr;
  }
  static QLineEdit* FirstEdit(QWidget* window) {
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) return e;
    return nullptr;
  }
  std::unique_ptr<QtExternalLibraries> libraries;
};

TEST_F(ProgramEventsWhileALibraryRuns, NothingTypedOnTheClaimantsDetailsIsDropped) {
  struct Event {
    const char* name;
    std::function<void()> happen;
  };
  const Event events[] = {
      {"the timed save",
       [this] {
         for (int minute = 0; minute < 7; ++minute) platform.FireTimer(window->TimerId());
       }},
      {"the program's screen shown again", [] { PostRequest(PostedRequest::ShowScreen); }},
      {"the program's window resized", [this] { window->resize(800, 600); }},
      {"the program's window shown and focused",
       [this] {
         window->show();
         QApplication::setActiveWindow(window.get());
       }},
      {"the program's leave check", [this] { window->NavigationOf().CanLeaveScreen(); }},
      {"the program's Save", [this] { window->Commands().Save(); }},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(event.name);
    ShowAfresh(7801);
    SetFieldChecked(ftb::kClaimYes);
    Navigate(7803);
    QWidget* library = LibraryWindow();
    ASSERT_NE(library, nullptr) << Boxes();
    library->findChild<QPushButton*>(QStringLiteral("BtnNext"))->click();
    QCoreApplication::processEvents();
    QLineEdit* edit = FirstEdit(library);
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("14 WATTLE"));
    const QString typed = edit->text();
    ASSERT_FALSE(typed.isEmpty());

    event.happen();
    for (int i = 0; i < 3; ++i) Settle();

    QWidget* after = LibraryWindow();
    ASSERT_EQ(after, library) << "the library's window was replaced";
    EXPECT_EQ(FirstEdit(after), edit) << "the library's screen was shown afresh";
    EXPECT_EQ(edit->text(), typed);
    // Back out of the library to the question, which hands the return back.
    for (int press = 0; press < 4 && LibraryWindow(); ++press) {
      LibraryWindow()->findChild<QPushButton*>(QStringLiteral("BtnPrev"))->click();
      for (int i = 0; i < 3; ++i) Settle();
    }
    ASSERT_EQ(LibraryWindow(), nullptr);
  }
}

// The library has written the file and told the program, which has not yet
// read it back: a timed save now would write the program's older copy over
// what the library wrote.
TEST_F(ProgramEventsWhileALibraryRuns, TheTimedSaveWaitsUntilTheReturnIsBack) {
  ShowAfresh(7801);
  SetFieldChecked(ftb::kClaimYes);
  Navigate(7803);
  QWidget* library = LibraryWindow();
  ASSERT_NE(library, nullptr) << Boxes();
  library->findChild<QPushButton*>(QStringLiteral("BtnNext"))->click();
  QCoreApplication::processEvents();
  QLineEdit* edit = FirstEdit(library);
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(edit, QStringLiteral("4567"));
  // Back out of the library: it writes the file and posts that it is done.
  for (int press = 0; press < 4 && LibraryWindow(); ++press) {
    LibraryWindow()->findChild<QPushButton*>(QStringLiteral("BtnPrev"))->click();
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(LibraryWindow(), nullptr);
  // A change the program holds meanwhile (a pad's text, say), then the minutes pass.
  SetReturnChanged(true);
  for (int minute = 0; minute < 7; ++minute) platform.FireTimer(window->TimerId());
  Settle();
  EXPECT_EQ(GetFieldStr(ftb::kCustomerReference), "4567");
}

// --- the calculation libraries, in their own frame ----------------------------------

struct LibraryPart {
  const char* name;
  ModulePart (*part)();
  void (*prepare)();
};

void CapitalGainsReturn() {
  SetFieldVal(fields::kCapitalGainsOption, 3);
  WipeScratchTags();
  SetFieldStr(cgt::kAssetName, "Old shares");
  SetFieldStr(cgt::kAcquired, "15/03/1990");
  SetFieldStr(cgt::kDisposed, "01/03/2002");
  SetFieldVal(cgt::kProceeds, 13000);
  SetFieldVal(cgt::kElement1, 10000);
  StoreWorksheet(451, 1);
}

void FamilyBenefitReturn() {
  SetFieldChecked(ftb::kClaimYes);
  WipeScratchTags();
  SetFieldStr(ftb::kDependantGivenName, "Tom");
  SetFieldStr(ftb::kDependantBirth, "10/01/1995");
  StoreWorksheet(kFtbDependantKind, 1);
}

const LibraryPart kParts[] = {
    {"capital gains", &CapitalGainsPart, &CapitalGainsReturn},
    {"family tax benefit", &FamilyBenefitPart, &FamilyBenefitReturn},
};

class LibraryKeys : public ::testing::Test, public test::KeyFuzzer {
 public:
  void SetUp() override {
    test::TestApplication();
    SetCurrentPlatform(&platform);
    path_ = dir.File("MODULE.TAX");
  }
  void TearDown() override {
    module.reset();
    SetCurrentPlatform(nullptr);
  }

  TFrameWnd& Frame() const override { return module->Frame(); }
  void Settle() override {
    platform.DeliverPosted();
    QCoreApplication::processEvents();
    platform.DeliverPosted();
  }
  std::string Boxes() const override {
    std::string all;
    for (const auto& box : dialogs.Shown()) all += "\n  [" + box.text + "]";
    return all;
  }
  int At() const override { return module && !module->Finished() ? ScreenNumber() : 0; }
  size_t Messages() const override { return dialogs.Shown().size(); }
  void Press(const char* button) override {
    if (!module || module->Finished()) return;
    if (auto* b = Frame().findChild<QPushButton*>(QString::fromLatin1(button));
        b && b->isVisible() && b->isEnabled())
      b->click();
    Settle();
  }
  // The return handed to the library, then the library started on the screen.
  void ShowAfresh(int number) override {
    module.reset();
    dialogs.ClearShown();
    ASSERT_TRUE(test::SaveHandedReturn(path_, kTfn, part_->prepare));
    Start(number);
  }
  void Start(int number) {
    module.reset();
    module = test::StartModuleFrame(part_->part(), &host_, path_, kTfn, number);
    Settle();
    QApplication::setActiveWindow(&Frame());
    if (Frame().View()) Frame().View()->FocusFirstControl();
    QCoreApplication::processEvents();
  }
  // Left by Next (or finished): Prev, else the library started again on the file it wrote.
  bool BackTo(int number) override {
    if (At() != number) Press("BtnPrev");
    if (At() != number) {
      if (module && !module->Finished()) {
        module->Navigation().NavigatorClicked(number);
        Settle();
      }
    }
    if (At() != number) Start(number);
    return At() == number;
  }
  bool Harmless(const QAbstractButton& b) const override {
    return b.objectName() != QStringLiteral("BtnCancel") && KeyFuzzer::Harmless(b);
  }

  void FuzzPart(const LibraryPart& part) {
    part_ = &part;
    std::vector<int> screens;
    for (const ModuleScreen& s : part.part().screens) screens.push_back(s.number);
    FuzzScreens(*this, screens, part.name);
  }

  test::TempDir dir;
  ScriptedPlatform platform;
  ScopedScriptedDialogs dialogs;
  std::unique_ptr<ModuleFrame> module;

 private:
  const LibraryPart* part_ = nullptr;
  std::string path_;
  QeltLibraryHost host_{this, [](void*, std::int32_t) {}};
};

TEST_F(LibraryKeys, RandomKeysOnEveryScreenOfTheCapitalGainsLibrary) { FuzzPart(kParts[0]); }

TEST_F(LibraryKeys, RandomKeysOnEveryScreenOfTheFamilyBenefitLibrary) { FuzzPart(kParts[1]); }

}  // namespace
}  // namespace qelt
