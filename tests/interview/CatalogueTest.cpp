/*
 * Checks the compiled screen catalogue against its own rules and against the repository's screen
 * list, then checks how CreateScreen turns a screen number into a screen object. The catalogue is
 * a sorted table of number ranges, each naming a screen class, a rule, an alternative class for
 * choice rows and a caption; FindCatalogueEntry, CatalogueCaption and ClassCaption all answer from
 * it. CreateScreen uses the rule of the matched entry, the answers in the store and whether a
 * library set is installed through SetCurrentLibraries. It reports the class made, the number the
 * screen is shown as and which library receives control. The navigation fixture registers test
 * screens, so unregistering a class makes its numbers unknown.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "NavigationFixture.h"
#include "interview/ExternalLibraries.h"

namespace qelt {
namespace {

using test::NavigationTest;

// Walks the table in order, keeping the previous range's last number, so each entry must start
// above it: ranges are sorted and never overlap. A number's section is its hundreds, so 2204 lies
// in section 22.
TEST(CatalogueTableTest, EveryNumberHasOneEntryInItsSection) {
  const auto& entries = ScreenCatalogueEntries();
  // A class name must begin with 'T' and have at least one more character, all letters, digits or
  // underscores; 'TQCGT_01' passes, 'T' alone fails.
  auto className = [](std::string_view name) {
    if (name.size() < 2 || name[0] != 'T') return false;
    for (unsigned char c : name)
      if (!std::isalnum(c) && c != '_') return false;
    return true;
  };
  int previousLast = -1;
  for (const CatalogueEntry& e : entries) {
    SCOPED_TRACE(e.first);
    EXPECT_GT(e.first, previousLast) << "ordered and not overlapping";
    EXPECT_LE(e.first, e.last);
    previousLast = e.last;
    EXPECT_TRUE(className(e.className)) << e.className;
    // Integer division by 100 gives the section, so 6402 belongs to section 64.
    const int section = e.first / 100;
    EXPECT_LE(section, kLastSection);
    // Only the capital gains range runs on from section 22 into 23.
    if (e.first != 2204) {
      EXPECT_EQ(section, e.last / 100);
    }
    EXPECT_FALSE(SkippedSection(section));
    // Section 23 continues section 22's numbering; the library ranges run to 99.
    if (e.rule == CatalogueRule::Plain && section != 23) {
      // For a plain row the last two digits of the range's end may not exceed the section's screen
      // count; a section with 5 screens allows ranges ending at most at xx05.
      EXPECT_LE(e.last % 100, SectionScreenCount(section));
    }
    const bool choice = e.rule == CatalogueRule::ResidencyChoice || e.rule == CatalogueRule::AgeChoice;
    // A choice row, and only a choice row, names an alternative class; reading its first character
    // assumes every entry's alternative is a string and never null.
    EXPECT_EQ(choice, *e.alternative != '\0');
  }
  // Every section the interview can reach has a screen, and its captions.
  for (int section = 0; section <= kLastSection; ++section) {
    // Sections that are skipped or have no screens need no entry; for the rest the inner loop
    // stops at the first of the hundred numbers section*100 to section*100+99 that finds one.
    if (SkippedSection(section) || SectionScreenCount(section) == 0) continue;
    SCOPED_TRACE(section);
    bool any = false;
    for (int s = 0; s <= 99 && !any; ++s) any = FindCatalogueEntry(section * 100 + s) != nullptr;
    EXPECT_TRUE(any);
    bool captioned = false;
    // Any caption row for the section counts, so the loop ORs over all of them.
    for (const SectionCaption& c : SectionCaptions()) captioned |= c.section == section;
    EXPECT_TRUE(captioned);
  }
  // The choice rows' substituted numbers are entries of their own.
  EXPECT_STREQ(FindCatalogueEntry(6402)->className, "TQ40_02");
  EXPECT_STREQ(FindCatalogueEntry(7003)->className, "TQ46_03");
}

// Pins single numbers to the class and rule found for them, including gaps with no entry and
// library ranges where a whole span maps to one class.
TEST(CatalogueTableTest, NumbersAndTheirClasses) {
  struct Case {
    int number;
    const char* className;  // nullptr: no entry
    CatalogueRule rule;
  };
  const Case cases[] = {
      {0, "TWelcome00", CatalogueRule::Plain},
      {1, "TWelcome0a", CatalogueRule::Plain},
      {8207, "TFinalScr", CatalogueRule::Plain},
      {7500, nullptr, CatalogueRule::Plain},
      {8, nullptr, CatalogueRule::Plain},
      {2200, "TQFTBNoDLL", CatalogueRule::Plain},
      {7800, "TQFTBNoDLL", CatalogueRule::Plain},
      {2203, "TQCGT_03", CatalogueRule::Plain},
      {2204, "TQCGT_01", CatalogueRule::CapitalGainsLibrary},
      {2322, "TQCGT_01", CatalogueRule::CapitalGainsLibrary},
      {2323, "TQCGT_70", CatalogueRule::Plain},
      {2324, "TQCGT_72", CatalogueRule::Plain},
      {2325, "TQCGT_01", CatalogueRule::CapitalGainsLibrary},
      {2399, "TQCGT_01", CatalogueRule::CapitalGainsLibrary},
      {7802, "TQFTB_26", CatalogueRule::Plain},
      {7803, "TQFTB_26", CatalogueRule::FamilyBenefitLibrary},
      {7899, "TQFTB_26", CatalogueRule::FamilyBenefitLibrary},
      {6401, "TQ40_01", CatalogueRule::ResidencyChoice},
      {7001, "TQ46_01", CatalogueRule::AgeChoice},
      {2610, "TQdpr_02", CatalogueRule::Plain},
      {7919, nullptr, CatalogueRule::Plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const CatalogueEntry* e = FindCatalogueEntry(c.number);
    // A null class name in a case means the number must find no entry at all.
    if (!c.className) {
      EXPECT_EQ(e, nullptr);
      continue;
    }
    // ASSERT ends the test before a null entry could be dereferenced below.
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->className, c.className);
    EXPECT_EQ(e->rule, c.rule);
  }
}

// The compiled table is the screen list in the repository, generated
// afresh: a line edited without rerunning scripts/generate-catalogue, or the
// other way round, shows here.
TEST(CatalogueTableTest, IsTheScreenListOfTheRepository) {
  // The path comes from the QELT_SOURCE_DIR macro, so the file read is the one in the source tree.
  std::ifstream in(std::string(QELT_SOURCE_DIR) + "/src/interview/screens.tsv");
  ASSERT_TRUE(in) << "src/interview/screens.tsv";
  // rules and kinds are parallel arrays: the rule column's text at position i stands for kinds[i],
  // and an empty cell means Plain.
  const char* rules[] = {"", "CapitalGainsLibrary", "FamilyBenefitLibrary", "ResidencyChoice", "AgeChoice"};
  const CatalogueRule kinds[] = {CatalogueRule::Plain, CatalogueRule::CapitalGainsLibrary,
                                 CatalogueRule::FamilyBenefitLibrary, CatalogueRule::ResidencyChoice,
                                 CatalogueRule::AgeChoice};
  const auto& entries = ScreenCatalogueEntries();
  size_t index = 0;
  bool header = true;
  // Blank lines and lines starting with '#' are skipped first, so the first other line is taken as
  // the header and ignored.
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    // getline yields nothing for an empty last field, so a line ending in a tab gets an empty cell
    // appended; 'a\tb\t' gives three cells, not two.
    if (line.back() == '\t') cells.emplace_back();
    if (header) {
      header = false;
      continue;
    }
    SCOPED_TRACE(line);
    // Each data row must have exactly five cells, range, class, rule, alternative and caption, and
    // rows are matched to table entries by position.
    ASSERT_EQ(cells.size(), 5u);
    ASSERT_LT(index, entries.size());
    const CatalogueEntry& e = entries[index++];
    // A range is one number or 'first-last'; stoi stops at the dash, so a cell '7803-7899' gives
    // first 7803, and the text after the dash gives last 7899.
    const size_t dash = cells[0].find('-');
    EXPECT_EQ(std::stoi(cells[0]), e.first);
    EXPECT_EQ(dash == std::string::npos ? e.first : std::stoi(cells[0].substr(dash + 1)), e.last);
    EXPECT_EQ(cells[1], e.className);
    size_t rule = 0;
    while (rule < std::size(rules) && cells[2] != rules[rule]) ++rule;
    ASSERT_LT(rule, std::size(rules));
    EXPECT_EQ(kinds[rule], e.rule);
    EXPECT_EQ(cells[3], e.alternative);
    EXPECT_EQ(cells[4], e.caption);
  }
  // The file and the table must end together, so no entry is left without a row.
  EXPECT_EQ(index, entries.size());
}

TEST(CatalogueTableTest, AClassHasOneCaptionWhereverItIsShown) {
  struct Case {
    int number;
    const char* caption;
  };
  // Screens of one item share its caption; a class serving two items keeps its own.
  const Case cases[] = {
      {205, "Do you have to lodge a tax return?"},
      {227, "Consent to pay FTB debt?"},
      {1205, "T2 - Tax Offsets - Senior Australians"},
      {5807, "T2 - Tax Offsets - Senior Australians"},
      {6402, "T7 - Tax Offsets - Medical Expenses over $1,250"},
      {6, ""},  // sets its own as it is shown
      {7500, ""},
  };
  // A number with no entry, such as 7500, reads an empty caption just as a screen without one
  // does.
  for (const Case& c : cases) EXPECT_EQ(CatalogueCaption(c.number), c.caption) << c.number;
  EXPECT_EQ(ClassCaption("TQ40_02"), "T7 - Tax Offsets - Medical Expenses over $1,250");
  // An unknown class name gives an empty caption rather than failing.
  EXPECT_EQ(ClassCaption("TNoSuchScreen"), "");
  // Every entry's class must give back that entry's caption, so two rows of one class cannot carry
  // different captions.
  for (const CatalogueEntry& e : ScreenCatalogueEntries())
    EXPECT_EQ(ClassCaption(e.className), e.caption) << e.className << " at " << e.first;
}

// A library set that loads what it is told to and records what it is asked.
class FakeLibraries : public ExternalLibraries {
 public:
  // Load answers with this flag; every other member returns a fixed success or empty answer.
  bool loadable = true;
  bool Load(LibraryKind) override { return loadable; }
  int CheckVersion(LibraryKind) override { return 0; }
  bool Run(LibraryKind, const LibraryRun&, std::string&) override { return true; }
  std::optional<int> FailedScreenIndex(LibraryKind) override { return std::nullopt; }
  std::optional<LibraryWindowState> WindowState(LibraryKind) override { return std::nullopt; }
  bool FreeResources(LibraryKind) override { return true; }
  void Unload(LibraryKind) override {}
};

using CreateScreenTest = NavigationTest;

// Each case arranges the store or the installed libraries, asks for one number and checks the
// class made, the number reported as shown and the library handed control. A choice row gives its
// alternative class and that class's own number: with field 3 ticked, 6401 becomes TQ40_02 shown
// as 6402, and a birth date one day apart moves 7001 to 7003. Without libraries both library
// ranges fall back to TQFTBNoDLL at the section's xx00 number and set the library state field, 3
// for capital gains and 0 for family benefit.
TEST_F(CreateScreenTest, SpecialRowsChooseTheClassAndTheNumber) {
  FakeLibraries libraries;
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int number;
    const char* className;
    int shownAs;
    LibraryKind handOver;
    int field1070;  // -9: not set
  };
  const Case cases[] = {
      {"resident", [] { SetFieldUnchecked(3); }, 6401, "TQ40_01", 6401, LibraryKind::None, -9},
      {"not resident", [] { SetFieldChecked(3); }, 6401, "TQ40_02", 6402, LibraryKind::None, -9},
      {"17 at the year end", [] { SetFieldStr(27, "01/07/1984"); }, 7001, "TQ46_01", 7001, LibraryKind::None,
       -9},
      {"18 at the year end", [] { SetFieldStr(27, "30/06/1984"); }, 7001, "TQ46_03", 7003, LibraryKind::None,
       -9},
      {"no capital gains library", [] { SetCurrentLibraries(nullptr); }, 2250, "TQFTBNoDLL", 2200,
       LibraryKind::None, 3},
      {"no family benefit library", [] { SetCurrentLibraries(nullptr); }, 7805, "TQFTBNoDLL", 7800,
       LibraryKind::None, 0},
      {"capital gains library", [&] { SetCurrentLibraries(&libraries); }, 2250, "TQCGT_01", 2250,
       LibraryKind::CapitalGains, -9},
      {"family benefit library", [&] { SetCurrentLibraries(&libraries); }, 7805, "TQFTB_26", 7802,
       LibraryKind::FamilyBenefit, -9},
      {"library screen not built yet",
       [&] {
         // Libraries are installed but TQCGT_01 has no factory, so the wait screen is made while
         // the number stays 2204.
         SetCurrentLibraries(&libraries);
         UnregisterScreen("TQCGT_01");
       },
       2204, kLibraryWaitScreen, 2204, LibraryKind::CapitalGains, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the library state field before each case keeps a value set by an earlier case from
    // satisfying a later check.
    ClearField(kLibraryStateTag);
    c.arrange();
    CreatedScreen created = CreateScreen(c.number);
    ASSERT_TRUE(created.screen);
    EXPECT_EQ(created.screen->ClassName(), c.className);
    EXPECT_EQ(created.number, c.shownAs);
    EXPECT_EQ(created.handOver, c.handOver);
    if (c.field1070 != -9) {
      EXPECT_EQ(GetFieldVal(kLibraryStateTag), c.field1070);
    }
  }
}

// With TQ03_01 unregistered, 502 becomes unknown while 501 still builds; registering it again
// through Behave brings 502 back with the new behaviour.
TEST_F(CreateScreenTest, AnUnregisteredClassIsAnUnknownNumber) {
  UnregisterScreen("TQ03_01");
  EXPECT_FALSE(CreateScreen(502).screen);
  EXPECT_FALSE(CreateScreen(7500).screen);
  EXPECT_TRUE(CreateScreen(501).screen);
  // Registering again replaces the factory.
  Behave("TQ03_01", [](test::TestScreen& s) { s.Caption = "replaced"; });
  auto created = CreateScreen(502);
  ASSERT_TRUE(created.screen);
  // The behaviour sets the caption only when the screen is shown, so ChildFormShow runs before the
  // check.
  created.screen->ChildFormShow();
  EXPECT_EQ(created.screen->Caption, "replaced");
}

}  // namespace
}  // namespace qelt
