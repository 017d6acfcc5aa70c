// The print-out the selection screen builds: which parts give which pages,
// frozen pages, the termination payment passes and the typed page filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "cli/AnswersFile.h"
#include "ftb/FtbData.h"
#include "print/PageFilter.h"
#include "print/PrintSelection.h"
#include "print/Report.h"
#include "print/ScriptSource.h"
#include "print/Scripts.h"
#include "store/ReturnFile.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace qelt::test {
namespace {

void Register(const std::string& name, const std::string& source) {
  ScriptCompiler compiler;
  auto bytes = compiler.Compile(source, name + ".script");
  ASSERT_FALSE(compiler.Failed()) << compiler.Errors()[0];
  RegisterScript(name, std::move(bytes));
}

// One absolute page showing a field of each kind the freezing treats apart.
constexpr const char* kFrozenPage = R"(
band condition=0 letter=A height=2680
  font brush=22 face=0 size=9 style=0 color=1 align=0
  place x=100 y=100 x2=900 h=50
  field tag=1101 width=30 code=0 flags=0 size=10
  place x=100 y=200 x2=900 h=50
  field tag=1102 width=10 code=17 flags=2 size=10
  place x=100 y=300 x2=900 h=50
  field tag=1103 width=1 code=14 flags=0 size=10
)";

// A termination payment page: the page's two ticks and the three payers.
constexpr const char* kPaymentPage = R"(
band condition=0 letter=A height=2680
  font brush=22 face=0 size=9 style=0 color=1 align=0
  place x=100 y=100 x2=300 h=50
  field tag=601 width=1 code=0 flags=1 size=10
  place x=400 y=100 x2=600 h=50
  field tag=602 width=1 code=0 flags=1 size=10
  place x=100 y=200 x2=900 h=50
  field tag=603 width=30 code=0 flags=1 size=10
  place x=100 y=300 x2=900 h=50
  field tag=606 width=30 code=0 flags=1 size=10
  place x=100 y=400 x2=900 h=50
  field tag=609 width=30 code=0 flags=1 size=10
  place x=100 y=500 x2=900 h=50
  field tag=612 width=12 code=2 flags=1 size=10
)";

class PrintSelectionTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    report = std::make_unique<TXReport>(store);
    report->UnitFactor = 0.1;
    report->EditableFields = false;
  }
  // The texts of a page's records that carry one, skipping the blank ones.
  std::vector<std::string> Texts(int page) {
    std::vector<std::string> out;
    for (std::string t : report->PageTexts(page)) {
      if (const size_t nul = t.find('\0'); nul != std::string::npos) t.resize(nul);
      if (t.find_first_not_of(' ') != std::string::npos) out.push_back(t);
    }
    return out;
  }
  int PagesOf(const PrintSelection& selection) {
    TXReport r(store);
    BuildPrintOut(r, selection);
    return r.PageCount();
  }
  // The return of an answers file (its "fields" and "worksheets" parts).
  void Answers(const std::string& parts) {
    std::string error;
    ASSERT_TRUE(LoadAnswersText("{" + parts + "}", "answers.json", error)) << error;
  }
  // The title of each page (the first text each page draws).
  std::vector<std::string> Titles(const TXReport& r) {
    std::vector<std::string> out;
    for (int p = 1; p <= r.PageCount(); ++p) {
      std::string title;
      for (std::string t : r.PageTexts(p)) {
        if (const size_t nul = t.find('\0'); nul != std::string::npos) t.resize(nul);
        if (t.find_first_not_of(' ') != std::string::npos) {
          title = t;
          break;
        }
      }
      out.push_back(title);
    }
    return out;
  }
  static int Count(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
  // A worksheet of `kind` numbered `number` holding the given scratch fields.
  void AddPayment(int number, const std::string& name, bool first, bool second, long double amount) {
    WipeScratchTags();
    SetFieldStr(710, name);
    if (first) SetFieldChecked(711);
    if (second) SetFieldChecked(712);
    SetFieldVal(714, amount);
    StoreWorksheet(2, number);
  }

  std::unique_ptr<TXReport> report;
};

TEST_F(PrintSelectionTest, EachBoxBuildsItsOwnPagesAndAllDetailsBuildsThemAll) {
  SetFieldStr(7, "Citizen");
  SetFieldStr(8, "Jane");
  EXPECT_EQ(PagesOf(PrintSelection::ReturnPages()), 8);
  int sum = 0;
  for (const PrintBoxInfo& info : PrintBoxes()) {
    if (info.box == PrintBox::Alldetails) continue;
    PrintSelection one;
    one.Set(info.box, true);
    const int pages = PagesOf(one);
    if (info.box == PrintBox::SupplemPages || info.box == PrintBox::Business) {
      EXPECT_EQ(pages, 4) << info.name;
    }
    // A part whose scripts are not built in yet gives no pages instead of failing.
    if (!ScriptExists("NOTES") && info.box == PrintBox::Notes) {
      EXPECT_EQ(pages, 0);
    }
    // "All details" leaves out the schedules this return does not have.
    if (info.box != PrintBox::SupplemPages && info.box != PrintBox::Business) sum += pages;
  }
  SetReturnChanged(false);
  EXPECT_EQ(PagesOf(PrintSelection::All()), sum);
  EXPECT_FALSE(ReturnChanged()) << "printing is no change to the return";
  // The head of schedule pages names the taxpayer.
  EXPECT_EQ(GetFieldStr(397), "Citizen Jane");
}

// A return without a family tax benefit claim prints no empty claim forms,
// even under All details; one with a claim prints its pages.
TEST_F(PrintSelectionTest, FamilyTaxBenefitPagesOnlyForAClaim) {
  if (!ScriptExists("FTB1")) GTEST_SKIP() << "the claim's scripts are not built in";
  PrintSelection ftb;
  ftb.Set(PrintBox::FTB, true);
  EXPECT_EQ(PagesOf(ftb), 0);
  SetFieldChecked(1242);
  EXPECT_GT(PagesOf(ftb), 0);
}

// The return as it is lodged on paper: the supplement and the business
// schedule when the return has them. The selection screen ticks this at
// first, "All details" prints no schedule the return lacks, and a schedule
// ticked on its own still prints.
TEST_F(PrintSelectionTest, TheReturnsOwnSchedulesAreChosenAndAllDetailsPrintsNoBlankOnes) {
  struct Case {
    const char* name;
    const char* answers;
    bool supplement, business;
  };
  const Case cases[] = {
      {"salary only",
       R"("fields": {"404": ["51824753556", "Harbour Freight Pty Ltd", "61000", "", "", "14900", ""]})",
       false, false},
      {"a rental property",
       R"("worksheets": {"4": [{"710": "7 Ocean Parade", "712": "Coogee", "713": "NSW", "714": "2034",
                                "717": 18200, "720": 950, "728": 6400}]})",
       true, false},
      {"a business", R"("fields": {"274": "Plumbing"})", true, true},
  };
  const std::string business = "Business and professional items schedule 2002";
  const std::string supplement = "Supplementary section 2002";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->ClearAllFields();
    Answers(c.answers);
    RecalculateTotals();
    const PrintSelection first = PrintSelection::ForReturn();
    EXPECT_TRUE(first[PrintBox::Taxreturnpages]);
    EXPECT_EQ(first[PrintBox::SupplemPages], c.supplement);
    EXPECT_EQ(first[PrintBox::Business], c.business);
    EXPECT_FALSE(first[PrintBox::Notes]);

    TXReport all(store);
    BuildPrintOut(all, PrintSelection::All());
    const std::vector<std::string> titles = Titles(all);
    EXPECT_EQ(Count(titles, supplement), c.supplement ? 4 : 0);
    EXPECT_EQ(Count(titles, business), c.business ? 4 : 0);
    EXPECT_EQ(std::count_if(titles.begin(), titles.end(),
                            [](const std::string& t) { return t.starts_with("Family tax benefit"); }),
              0)
        << "no claim, no claim pages";

    PrintSelection asked;
    asked.Set(PrintBox::Business, true);
    TXReport one(store);
    BuildPrintOut(one, asked);
    EXPECT_EQ(Count(Titles(one), business), 4) << "ticked on its own, the schedule prints";
  }
}

// The claim's main pages print the people it has: one spouse gives no page
// for a second, and a dependant to whom neither the leaving date nor the
// income test applies shows no answer beside them.
TEST_F(PrintSelectionTest, TheClaimPrintsThePeopleItHasAndNoAnswerNobodyGave) {
  if (!ScriptExists("FTB3")) GTEST_SKIP() << "the claim's scripts are not built in";
  SetFieldChecked(1242);
  WipeScratchTags();
  SetFieldStr(712, "Lee");
  SetFieldStr(713, "Sam");
  StoreWorksheet(kFtbSpouseKind, 1);
  WipeScratchTags();
  SetFieldStr(741, "Lee");
  SetFieldStr(711, "Alex");
  StoreWorksheet(kFtbDependantKind, 1);
  WipeScratchTags();
  PrintSelection ftb;
  ftb.Set(PrintBox::FTB, true);
  BuildPrintOut(*report, ftb);
  const std::vector<std::string> titles = Titles(*report);
  EXPECT_EQ(Count(titles, "Family tax benefit: spouse 1"), 1);
  EXPECT_EQ(Count(titles, "Family tax benefit: spouse 2"), 0);
  EXPECT_EQ(Count(titles, "Family tax benefit: dependants"), 1) << "the first two dependants' page only";
  for (int p = 1; p <= report->PageCount(); ++p) {
    if (titles[static_cast<size_t>(p - 1)] != "Family tax benefit: dependants") continue;
    const std::vector<std::string> texts = Texts(p);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Alex"), texts.end());
    EXPECT_EQ(Count(texts, "Yes"), 0) << "nothing was answered Yes";
  }
}

// The depreciation worksheet prints the decline in value the recalculation
// worked out, by either method: with no private use it is the deduction.
TEST_F(PrintSelectionTest, TheDepreciationWorksheetPrintsTheDeclineInValue) {
  struct Asset {
    const char* name;
    bool primeCost;
  };
  const Asset assets[] = {{"Lathe", false}, {"Van", true}};
  int number = 0;
  for (const Asset& a : assets) {
    WipeScratchTags();
    SetFieldStr(710, a.name);
    SetFieldStr(711, "01/07/2001");
    SetFieldVal(712, 1000);
    SetFieldVal(717, 5);
    SetFieldChecked(a.primeCost ? 745 : 1113);
    StoreWorksheet(11, ++number);
  }
  WipeScratchTags();
  PrintSelection depreciation;
  depreciation.Set(PrintBox::Depn, true);
  BuildPrintOut(*report, depreciation);
  ASSERT_NE(GetFieldLst(1501), nullptr);
  const TextList& rows = *GetFieldLst(1501);
  ASSERT_EQ(rows.size(), 32u);
  for (size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(rows[r * 16 + 1]);
    const std::string decline = rows[r * 16 + 12], deduction = rows[r * 16 + 13];
    EXPECT_FALSE(deduction.empty());
    EXPECT_NE(deduction, "0");
    EXPECT_EQ(decline, deduction);
  }
}

// Printing leaves the return as it was: nothing to save afterwards, and a
// recalculation after it finds nothing to change either.
TEST_F(PrintSelectionTest, PrintingDoesNotMarkTheReturnChanged) {
  std::string error;
  ASSERT_TRUE(
      LoadAnswers(std::string(QELT_TEST_DATA) + "/scenarios/family-with-a-baby-bonus/ANSWERS.json", error))
      << error;
  SetFieldChecked(1242);
  WipeScratchTags();
  SetFieldStr(712, "Lee");
  StoreWorksheet(kFtbSpouseKind, 1);
  WipeScratchTags();
  RecalculateTotals();
  SetReturnChanged(false);
  BuildPrintOut(*report, PrintSelection::All());
  EXPECT_FALSE(ReturnChanged());
  RecalculateTotals();
  EXPECT_FALSE(ReturnChanged()) << "what printing stored, the recalculation keeps";
}

// The parts the user last ticked are kept for each return file, past the
// end of the session; a return not chosen for has none kept.
TEST_F(PrintSelectionTest, TheChoiceIsKeptForEachReturnFile) {
  test::TempDir dir;
  const std::string first = dir.File("FIRST.TAX"), second = dir.File("SECOND = COPY.TAX");
  PrintSelection notes = PrintSelection::ReturnPages();
  notes.Set(PrintBox::Notes, true);
  ASSERT_TRUE(KeepPrintSelection(first, notes));
  ASSERT_TRUE(KeepPrintSelection(second, PrintSelection{}));
  ForgetSessionPrintSelections();
  const auto kept = KeptPrintSelection(first);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->ticked, notes.ticked);
  const auto none = KeptPrintSelection(second);
  ASSERT_TRUE(none) << "nothing ticked is a choice too";
  EXPECT_EQ(none->ticked, PrintSelection{}.ticked);
  EXPECT_FALSE(KeptPrintSelection(dir.File("OTHER.TAX")));
  ASSERT_TRUE(KeepPrintSelection(first, PrintSelection::All()));
  ForgetSessionPrintSelections();
  EXPECT_EQ(KeptPrintSelection(first)->ticked, PrintSelection::All().ticked);
  // A new return keeps its choice for the session.
  EXPECT_FALSE(KeptPrintSelection(""));
  KeepPrintSelection("", notes);
  EXPECT_EQ(KeptPrintSelection("")->ticked, notes.ticked);
  ForgetSessionPrintSelections();
}

TEST_F(PrintSelectionTest, SelectionNamesOfTheCommandLine) {
  std::string error;
  auto s = ParsePrintSelection("notes, return", error);
  ASSERT_TRUE(s);
  EXPECT_TRUE((*s)[PrintBox::Notes]);
  EXPECT_TRUE((*s)[PrintBox::Taxreturnpages]);
  EXPECT_FALSE((*s)[PrintBox::Business]);
  s = ParsePrintSelection("all", error);
  ASSERT_TRUE(s);
  EXPECT_TRUE((*s)[PrintBox::BBonus]);
  EXPECT_FALSE(ParsePrintSelection("return,recipes", error));
  EXPECT_NE(error.find("\"recipes\""), std::string::npos);
  EXPECT_FALSE(ParsePrintSelection("", error));
  // The names read back as the selection they were made from.
  PrintSelection some;
  some.Set(PrintBox::SupplemPages, true);
  some.Set(PrintBox::BBonus, true);
  for (const PrintSelection& chosen : {some, PrintSelection{}, PrintSelection::All()}) {
    const std::string names = PrintSelectionNames(chosen);
    const auto back = ParsePrintSelection(names, error);
    ASSERT_TRUE(back) << names;
    EXPECT_EQ(back->ticked, chosen.ticked) << names;
  }
}

TEST_F(PrintSelectionTest, AFrozenPageKeepsWhatItShowedAndLeavesTheFieldsAlone) {
  Register("FROZENTEST", kFrozenPage);
  SetFieldStr(1101, "rent<500 a week");
  SetFieldType(1102, kTypeCents);
  SetFieldVal(1102, -125.5L);
  SetFieldChecked(1103);
  report->LoadScript("FROZENTEST", 1, 1);
  FreezePage(*report, 1, false);
  SetFieldStr(1101, "changed");
  SetFieldVal(1102, 1.0L);
  SetFieldUnchecked(1103);

  EXPECT_EQ(Texts(1), (std::vector<std::string>{"rent less than 500 a week", "125.50/L", "Y"}));
  for (const TPageRec& rec : report->PageRecords(1)) {
    EXPECT_NE(Kind(rec), 'S');
    if (Kind(rec) == 'T') {
      EXPECT_EQ(rec[11], 0) << "boxed only in boxed mode or on relative pages";
    }
  }
  // The user's text itself never changes by printing.
  SetFieldStr(1101, "rent<500 a week");
  TXReport again(store);
  again.LoadScript("FROZENTEST", 1, 1);
  FreezePage(again, 1, true);
  EXPECT_EQ(GetFieldStr(1101), "rent<500 a week");
  int boxed = 0;
  for (const TPageRec& rec : again.PageRecords(1))
    if (Kind(rec) == 'T' && rec[11] == 1) ++boxed;
  EXPECT_EQ(boxed, 3);
}

TEST_F(PrintSelectionTest, TerminationPaymentsGoThreeToAPageInTheirPasses) {
  Register("ETP", kPaymentPage);
  // The return's own list at 600 must survive the borrowed page fields.
  SetFieldLst(600, {"kept"});
  AddPayment(1, "P1", false, false, 100.0L);
  AddPayment(2, "P2", false, false, 200.0L);
  AddPayment(3, "Both", true, true, 50.0L);
  AddPayment(4, "P3", false, false, 300.0L);
  AddPayment(5, "P4", false, false, 400.0L);
  AddPayment(6, "P5", false, false, 500.0L);
  // A worksheet the user is filling in stays as it was.
  WipeScratchTags();
  SetFieldStr(710, "Typing");
  PrintSelection attachments;
  attachments.Set(PrintBox::Attachments, true);
  BuildPrintOut(*report, attachments);
  EXPECT_EQ(GetFieldStr(710), "Typing");

  ASSERT_EQ(report->PageCount(), 3);
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"N", "N", "P1", "P2", "P3", "600.00"}));
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"N", "N", "P4", "P5", "900.00"}));
  EXPECT_EQ(Texts(3), (std::vector<std::string>{"Y", "Y", "Both", "50.00"}));
  ASSERT_NE(GetFieldLst(600), nullptr);
  EXPECT_EQ(*GetFieldLst(600), TextList{"kept"});

  // A payment with only the second tick is printed on a page of its own kind.
  AddPayment(7, "Second only", false, true, 70.0L);
  TXReport more(store);
  BuildPrintOut(more, attachments);
  ASSERT_EQ(more.PageCount(), 4);
  report = std::make_unique<TXReport>(store);
  BuildPrintOut(*report, attachments);
  EXPECT_EQ(Texts(4), (std::vector<std::string>{"N", "Y", "Second only", "70.00"}));
}

// Notes are a whole list on one field: printed only once frozen, and the
// user's "<" never read as the start of a tag.
TEST_F(PrintSelectionTest, NotesPrintFrozenWithTheirWordsIntact) {
  Register("NOTES", R"(
band condition=0 letter=A height=2680
  font brush=22 face=0 size=9 style=0 color=1 align=3
  place x=100 y=100 x2=1700 h=2000
  field tag=399 width=1 code=8 flags=1 size=10
)");
  PrintSelection notes;
  notes.Set(PrintBox::Notes, true);
  BuildPrintOut(*report, notes);
  EXPECT_EQ(report->PageCount(), 0) << "no notes, no page";

  SetFieldLst(399, {"Receipts in the blue folder", "Car use <50% in May"});
  BuildPrintOut(*report, notes);
  ASSERT_EQ(report->PageCount(), 1);
  EXPECT_EQ(Texts(1),
            (std::vector<std::string>{"Receipts in the blue folder\r\nCar use  less than 50% in May"}));
  EXPECT_EQ(GetFieldLst(399)->at(1), "Car use <50% in May");
}

// The schedules of other income and of depreciation read lists the
// print-out rebuilds from the return's own tables and worksheets.
TEST_F(PrintSelectionTest, ListsOfTheSchedulesAreRebuiltFromTheReturn) {
  SetFieldLst(447, {"Jury fees", "12", "300", "x", "", "", "", ""});
  SetFieldLst(448, {"Prize", "50", "y"});
  SetFieldLst(846, {"Royalties", "7", "80", "z"});
  SetFieldLst(977, {"stale"});
  PrintSelection attachments;
  attachments.Set(PrintBox::Attachments, true);
  BuildPrintOut(*report, attachments);
  ASSERT_NE(GetFieldLst(977), nullptr);
  EXPECT_EQ(*GetFieldLst(977), (TextList{"Jury fees", "300", "12", "Prize", "", "50"}));
  ASSERT_NE(GetFieldLst(978), nullptr);
  EXPECT_EQ(*GetFieldLst(978), (TextList{"Royalties", "80", "7"}));

  for (int number : {1, 2}) {
    WipeScratchTags();
    SetFieldStr(710, "Asset " + std::to_string(number));
    SetFieldStr(711, std::to_string(number));
    StoreWorksheet(11, number);
  }
  PrintSelection depreciation;
  depreciation.Set(PrintBox::Depn, true);
  BuildPrintOut(*report, depreciation);
  ASSERT_NE(GetFieldLst(1501), nullptr);
  const TextList& rows = *GetFieldLst(1501);
  ASSERT_EQ(rows.size(), 32u) << "sixteen cells a worksheet";
  EXPECT_EQ(rows[0], "1");
  EXPECT_EQ(rows[1], "Asset 1");
  EXPECT_EQ(rows[17], "Asset 2");
  // The worksheets' heading names the list.
  LoadWorksheet(11, 1);
  const std::string heading = GetFieldStr(749);
  WipeScratchTags();
  EXPECT_FALSE(heading.empty());
  EXPECT_EQ(GetFieldStr(1503), heading);
}

// The baby bonus claim is laid out boxed, from its worked-out record, which
// goes back into the claim; the election pages only when the spouse passes
// the claim over (731 of the claim).
TEST_F(PrintSelectionTest, BabyBonusPagesAreBoxedAndTheClaimKeepsItsFigures) {
  const std::string page = R"(
band condition=0 letter=A height=2680
  font brush=22 face=0 size=9 style=0 color=1 align=0
  place x=100 y=100 x2=900 h=50
  field tag=710 width=30 code=0 flags=0 size=10
)";
  Register("BBDET", page + page);
  Register("BBONELG", page + page);
  WipeScratchTags();
  SetFieldStr(710, "Baby");
  SetFieldStr(714, "03/09/2001");
  SetFieldStr(719, "2001");
  SetFieldVal(721, 52000);
  SetFieldVal(722, 9800);
  StoreWorksheet(18, 1);
  PrintSelection bonus;
  bonus.Set(PrintBox::BBonus, true);
  BuildPrintOut(*report, bonus);
  ASSERT_EQ(report->PageCount(), 2);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(Texts(p), std::vector<std::string>{"Baby"});
    for (const TPageRec& rec : report->PageRecords(p))
      if (Kind(rec) == 'T') {
        EXPECT_EQ(rec[11], 1) << "boxed on page " << p;
      }
  }
  LoadWorksheet(18, 1);
  EXPECT_TRUE(FieldNotEmpty(723)) << "the claim year income worked out is kept";
  WipeScratchTags();

  LoadWorksheet(18, 1);
  SetFieldChecked(731);
  StoreWorksheet(18, 1);
  TXReport withElection(store);
  BuildPrintOut(withElection, bonus);
  EXPECT_EQ(withElection.PageCount(), 4);
}

// Working out the claim recalculates the totals, which runs the estimate
// when the levy surcharge and a termination payment call for it; the
// estimate's own name line must not replace the one the page heads print,
// on the claim's frozen pages or on pages painted after the build.
TEST_F(PrintSelectionTest, TheBabyBonusLeavesThePageHeadsName) {
  const std::string page = R"(
band condition=0 letter=A height=2680
  font brush=22 face=0 size=9 style=0 color=1 align=0
  place x=100 y=100 x2=900 h=50
  field tag=397 width=60 code=0 flags=0 size=10
)";
  Register("BBDET", page + page);
  SetFieldStr(7, "Smith");
  SetFieldStr(8, "John");
  SetFieldChecked(860);
  WipeScratchTags();
  SetFieldVal(728, 3000);
  StoreWorksheet(2, 1);
  WipeScratchTags();
  SetFieldStr(714, "03/09/2001");
  SetFieldVal(721, 52000);
  StoreWorksheet(18, 1);
  WipeScratchTags();
  PrintSelection bonus;
  bonus.Set(PrintBox::BBonus, true);
  BuildPrintOut(*report, bonus);
  ASSERT_EQ(report->PageCount(), 2);
  EXPECT_EQ(Texts(1), std::vector<std::string>{"Smith John"});
  EXPECT_EQ(GetFieldStr(397), "Smith John");
}

TEST(PageFilterTest, NumbersAndRanges) {
  struct Case {
    const char* text;
    int pages;
    std::optional<std::set<int>> expected;
  };
  const Case cases[] = {
      {"3-1,5", 8, std::set<int>{1, 2, 3, 5}},
      {"2-", 8, std::nullopt},
      {"-4", 8, std::nullopt},
      {"pages 4 - 6; 8", 8, std::set<int>{4, 5, 6, 8}},
      {"7,9", 8, std::set<int>{7}},      // only pages the report has
      {"300", 400, std::set<int>{300}},  // long reports are not cut short
      {"none", 8, std::nullopt},
      {"", 8, std::nullopt},
      {"99999999999", 8, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePageFilter(c.text, c.pages), c.expected) << c.text;
  EXPECT_EQ(BadFilterMessage("2-"), "Bad filter \"2-\" !");
}

}  // namespace
}  // namespace qelt::test
