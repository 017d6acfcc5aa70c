// The capital gains, baby bonus and family tax benefit pages of a return the
// engine worked out: each figure prints where the calculator and the claim
// screens keep it, so a page never shows another field's value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "PrintFixture.h"
#include "calc/BabyBonus.h"
#include "calc/CapitalGains.h"
#include "calc/DerivedTotals.h"
#include "ftb/FtbData.h"
#include "print/FieldPainter.h"
#include "print/FieldTypes.h"
#include "print/PrintSelection.h"
#include "store/FieldTags.h"

namespace qelt {
namespace {

class FilledSchedules : public test::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    DeclareFieldTypes();
    report->EditableFields = false;
  }
  // Everything page `page` shows, texts and field values alike.
  std::vector<std::string> Shown(int page) const {
    std::vector<std::string> out;
    const std::vector<std::string> texts = report->PageTexts(page);
    const std::vector<TPageRec> records = report->PageRecords(page);
    for (size_t i = 0; i < records.size(); ++i) {
      const char kind = Kind(records[i]);
      if (kind != 'T' && kind != 'S' && kind != 'E') continue;
      std::string t = kind == 'T' ? texts.at(i) : FieldValueText(store, records[i]).text;
      if (const size_t nul = t.find('\0'); nul != std::string::npos) t.resize(nul);
      // A frozen page keeps an empty field as a blank text: kept, so that a
      // figure's place in a row of columns shows.
      const size_t first = t.find_first_not_of(' ');
      out.push_back(first == std::string::npos ? std::string()
                                               : t.substr(first, t.find_last_not_of(' ') - first + 1));
    }
    return out;
  }
  // The first page of the print-out showing `text`; 0 when none does.
  int PageShowing(const std::string& text) const {
    for (int page = 1; page <= report->PageCount(); ++page) {
      const std::vector<std::string> shown = Shown(page);
      if (std::find(shown.begin(), shown.end(), text) != shown.end()) return page;
    }
    return 0;
  }
  struct Follows {
    const char* pageShowing;  // a text only the page to look at shows
    const char* label;
    std::vector<std::string> then;
  };
  // Each label is followed on its page by what the case says, an empty field
  // as "" (so a row of columns shows which column a figure is in).
  void ExpectPrinted(std::span<const Follows> cases) const {
    for (const Follows& c : cases) {
      SCOPED_TRACE(c.label);
      const int page = PageShowing(c.pageShowing);
      ASSERT_GT(page, 0) << "no page shows " << c.pageShowing;
      const std::vector<std::string> shown = Shown(page);
      const auto at = std::find(shown.begin(), shown.end(), c.label);
      ASSERT_NE(at, shown.end()) << "page " << page;
      const auto n = std::min<std::ptrdiff_t>(shown.end() - at - 1, std::ssize(c.then));
      EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + n), c.then) << "page " << page;
    }
  }
  // The lines page `page` prints: a frozen table column (no frame,
  // see-through) prints the lines its box has room for, 33 units apart and
  // 25 high; the lines below are cut off at the table's foot.
  std::vector<std::string> PrintedLines(int page) const {
    std::vector<std::string> out;
    const std::vector<std::string> texts = report->PageTexts(page);
    const std::vector<TPageRec> records = report->PageRecords(page);
    int height = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      if (Kind(records[i]) == '#') height = GetI16(records[i], 8);
      if (Kind(records[i]) != 'T') continue;
      std::string text = texts.at(i);
      if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
      const bool column = records[i][10] == 129;
      for (size_t at = 0, line = 0; at <= text.size(); ++line) {
        const size_t end = std::min(text.find("\r\n", at), text.size());
        if (!column || static_cast<int>(line) * 33 + 25 <= height) out.push_back(text.substr(at, end - at));
        at = end + 2;
      }
    }
    return out;
  }
  void Build(std::initializer_list<PrintBox> boxes) {
    PrintSelection selection;
    for (PrintBox box : boxes) selection.Set(box, true);
    BuildPrintOut(*report, selection);
  }
};

// Two share sales, one held over a year, a trust distribution, an event and
// losses of earlier years, run through the calculator's recalculation.
TEST_F(FilledSchedules, CapitalGainsPagesPrintTheCalculatorsFigures) {
  using namespace cgt;
  SetFieldVal(fields::kCapitalGainsOption, 3);
  const auto asset = [](const char* name, const char* bought, const char* sold, long double proceeds,
                        long double cost) {
    WipeScratchTags();
    SetFieldStr(kAssetName, name);
    SetFieldStr(kAcquired, bought);
    SetFieldStr(kDisposed, sold);
    SetFieldVal(kProceeds, proceeds);
    SetFieldVal(kElement1, cost);
    StoreWorksheet(451, LastWorksheetNumber(451) + 1);
  };
  asset("Bank shares", "01/02/1998", "01/05/2002", 8000, 5000);
  asset("Miner shares", "01/11/2001", "01/03/2002", 3500, 3000);
  WipeScratchTags();
  SetFieldVal(kPriorCollectableLosses, 40);
  SetFieldVal(kPriorOtherLosses, 300);
  StoreWorksheet(kScheduleKind, 1);
  SetFieldLst(kDistributionList, {"Growth Fund", "", "1000", ""});
  SetFieldLst(kEventList, {"Forfeited deposit", "250", ""});
  RecalculateTotals();
  ASSERT_EQ(GetFieldVal(fields::kNetCapitalGain), 2450.0L);

  Build({PrintBox::CGT, PrintBox::Attachments});
  // Bank shares: indexed cost base 5000 x 1.026, gains 2870 and 3000 (the
  // discount leaves less); miner shares held five months: 500 by other
  // methods; earlier losses of 300 taken from the 750 of other gains.
  const Follows cases[] = {
      {"Current year capital gains", "Shares and units in unit trusts", {"", "3000", "500", "Real estate"}},
      {"Current year capital gains",
       "Capital gains distributed from trusts",
       {"", "1000", "", "Collectables (after losses on collectables)"}},
      {"Current year capital gains", "Other capital gains events", {"", "", "250"}},
      {"Current year capital gains", "Net capital losses on collectables from earlier years", {"40"}},
      {"Current year capital gains", "Other net capital losses from earlier years", {"300"}},
      {"Capital losses applied", "Net capital losses of earlier years applied", {"", "", "300"}},
      {"Capital losses applied",
       "Gains not eligible for the small business concessions",
       {"", "4000", "450"}},
      {"Capital losses applied",
       "Half of the discount method gains not eligible for the concessions",
       {"2000"}},
      {"Net capital gain",
       "Total of the discount and the concessions",
       {"", "2000", "", "Net capital gain", "", "2000", "450"}},
      {"Net capital gain", "Net capital losses from collectables", {"40", "Other net capital losses", ""}},
      {"Capital gains: choices of method", "Bank shares", {"2870", "3000", "D"}},
      {"01/02/1998", "Date acquired", {"01/02/1998"}},
      {"01/02/1998", "Capital proceeds", {"8000"}},
      {"01/02/1998", "Total cost base", {"5000", "Indexed cost base", "5130", "Reduced cost base", "5000"}},
      {"01/02/1998", "Capital gain by the indexation method", {"2870"}},
      {"01/02/1998", "Capital gain by the discount method (before the discount)", {"3000"}},
      {"01/02/1998", "Method chosen", {"Discount"}},
      {"01/11/2001", "Capital gain by other methods", {"500", "Capital loss", "", "Method chosen", "Other"}},
      {"Trust or fund", "Growth Fund", {"", "1000", "", "Total", "0", "1000", "0"}},
      {"Capital gains event", "Forfeited deposit", {"250", "", "Total", "250", "0"}},
  };
  ExpectPrinted(cases);
}

// The work-related expense worksheets read each row as its screen stores it:
// the claim's category and amount lie among codes the page leaves out, so
// reading the wrong cell prints a code as the amount and a total of nothing.
TEST_F(FilledSchedules, WorkExpenseWorksheetsPrintEachClaimAndTheirTotal) {
  struct Case {
    int list;
    const char* title;
    size_t columns;      // cells a row, as the screen stores them
    int categoryColumn;  // -1: the table has no category
    size_t amountColumn;
  };
  const Case cases[] = {
      {449, "Worksheet: D2 - Work-related travel expenses", 6, 1, 5},
      {450, "Worksheet: D3 - Work-related uniform, occupation specific or protective clothing", 6, 1, 5},
      {564, "Worksheet: D4 - Self-education expenses: category 1", 5, 2, 1},
      {570, "Worksheet: D4 - Self-education expenses: category 4", 5, 2, 1},
      {572, "Worksheet: D4 - Self-education expenses: category 5", 2, -1, 1},
      {452, "Worksheet: D5 - Bank fees and other work-related expenses", 9, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    TextList cells;
    for (const auto& [description, amount] : {std::pair{"Uniform", "150"}, std::pair{"Boots", "200"}}) {
      TextList row(c.columns, "X");
      row[0] = description;
      if (c.categoryColumn >= 0) row[static_cast<size_t>(c.categoryColumn)] = "C";
      row[c.amountColumn] = amount;
      cells.insert(cells.end(), row.begin(), row.end());
    }
    SetFieldLst(c.list, cells);
    report->Clear();
    ASSERT_EQ(report->LoadScript("WSHEET", 1, 255), LoadResult::Loaded);
    auto then = [&c](const char* amount) {
      return c.categoryColumn >= 0 ? std::vector<std::string>{"C", amount} : std::vector<std::string>{amount};
    };
    const Follows printed[] = {
        {c.title, "Uniform", then("150")}, {c.title, "Boots", then("200")}, {c.title, "Total", {"350.00"}}};
    ExpectPrinted(printed);
    store->ClearField(c.list);
  }
}

// A family claiming the benefit: the claim schedule, a spouse, three children
// and a family profile, each as the claim's screens keep them.
TEST_F(FilledSchedules, FamilyTaxBenefitPagesPrintTheClaim) {
  using namespace ftb;
  const auto keep = [](int kind, int number, std::initializer_list<std::pair<int, const char*>> texts,
                       std::initializer_list<std::pair<int, long double>> amounts,
                       std::initializer_list<std::pair<int, TextList>> lists) {
    WipeScratchTags();
    for (const auto& [tag, text] : texts) SetFieldStr(tag, text);
    for (const auto& [tag, value] : amounts) SetFieldVal(tag, value);
    for (const auto& [tag, list] : lists) SetFieldLst(tag, list);
    StoreWorksheet(kind, number);
  };
  SetFieldChecked(kClaimYes);
  SetFieldStr(kCustomerReference, "123456789A");
  SetFieldLst(kClaimantEvents, {"01/09/2001", ftb_event::kClaimantGainedResidency});
  keep(kFtbClaimKind, 1,
       {{kClaimAddress1, "12 Harbour Street"},
        {kClaimAddress1 + 2, "NORTH SHORE"},
        {kClaimAddress1 + 3, "NSW"}},
       {{kClaimForeignIncome, 1500}, {kClaimTaxFreePensions, 2600}, {kClaimMaintenancePaid, 350}},
       {{kClaimMaintenanceReceived, {"1", "1200"}}, {kClaimOverseas, {"03/02/2002", "20/02/2002"}}});
  keep(kFtbSpouseKind, 1, {{kSpouseNumber, "1"}, {kSpouseFamilyName, "CITIZEN"}, {kSpouseGivenName, "John"}},
       {{kSpouseFirstIncome, 52000}, {kSpouseFirstIncome + 2, 800}, {kSpouseFirstIncome + 4, 150}}, {});
  keep(kFtbDependantKind, 1, {{kDependantGivenName, "Tom"}, {kDependantBirth, "15/08/1998"}}, {},
       {{kDependantOtherEvents, {"01/02/2002", ftb_event::kEducationStarted, ""}}});
  keep(kFtbDependantKind, 2, {{kDependantGivenName, "Amy"}}, {}, {});
  // A third child goes on the second dependant page.
  keep(kFtbDependantKind, 3, {{kDependantGivenName, "Lan"}, {kDependantDeparted, "20/05/2002"}}, {}, {});
  keep(kFtbProfileKind, 1, {{kProfileNumber, "1"}, {kProfileFrom, "01/07/2001"}, {kProfileTo, "30/06/2002"}},
       {},
       {{kProfileDependants,
         {"1", "01/07/2001", "30/06/2002", "A", "100", "2", "15/08/2001", "30/06/2002", "A", "100"}}});
  WipeScratchTags();

  Build({PrintBox::FTB});
  const Follows cases[] = {
      {"Family tax benefit claim 2002", "Suburb or town", {"NORTH SHORE"}},
      {"Family tax benefit claim 2002", "Your target foreign income", {"1500"}},
      {"Family tax benefit claim 2002", "Tax-free pensions or benefits you received", {"2600"}},
      {"Family tax benefit claim 2002", "Deductible child maintenance you paid", {"350"}},
      {"Family tax benefit: spouse 1", "Family name", {"CITIZEN"}},
      {"Family tax benefit: spouse 1", "Taxable income", {"52000", "Reportable fringe benefits", ""}},
      {"Family tax benefit: spouse 1", "Target foreign income", {"800", "Tax-free pensions or benefits", ""}},
      {"Family tax benefit: spouse 1", "Other income counted", {"150"}},
      {"Tom", "Dependant number / date of birth", {"", "15/08/1998"}},
      {"Tom",
       "Full-time education, shared care and death",
       {ftb_event::kEducationStarted, "Your care %", ""}},
      {"Tom",
       "First given name / other given names",
       {"Tom", "", "Sex / children born in the same multiple birth"}},
      {"Lan", "Date the dependant left Australia for good", {"20/05/2002"}},
      {"Family tax benefit: family profile", "From / to", {"01/07/2001", "30/06/2002"}},
      {"Family tax benefit: family profile",
       "Dependants and the periods they were in your care",
       // Every child of the profile, one a line.
       {"Dependant number", "1\r\n2", "From", "01/07/2001\r\n15/08/2001"}},
      {"Family tax benefit: declaration", "Customer reference number", {"123456789A"}},
      {"Family tax benefit: declaration",
       "When things changed for you",
       {"Date", "01/09/2001", "Event", ftb_event::kClaimantGainedResidency}},
  };
  ExpectPrinted(cases);
}

// Dependants print two to a page, in order, each once: the first two on the
// first dependant page, the next two on the second (a blank half when there
// are three; no second page for fewer), the rest on dependant schedule
// pages. Each half prints its own dependant's rows, and the rows its tables
// have no room for continue under that dependant's name.
TEST_F(FilledSchedules, DependantsPrintTwoToAPageInOrder) {
  using namespace ftb;
  const char* const names[] = {"Tom", "Amy", "Lan", "Zoe", "Max", "Ivy"};
  // A dependant's absences: the first prints on its half of its page, the
  // second continues on the additional information page.
  const auto absence = [](size_t d, int row) {
    return "0" + std::to_string(row) + "/0" + std::to_string(d + 1) + "/2002";
  };
  struct Half {
    std::string name, absence;
    bool operator==(const Half&) const = default;
  };
  // A dependant page as printed: its title and the dependant in each half.
  struct Page {
    std::string title;
    Half top, bottom;
    bool operator==(const Page&) const = default;
  };
  const std::string main = "Family tax benefit: dependants",
                    schedule = "Family tax benefit: dependant schedule";
  const auto half = [&](size_t d) { return Half{names[d], absence(d, 1)}; };
  const struct {
    size_t dependants;
    std::vector<Page> pages;
  } cases[] = {
      {1, {{main, half(0), {}}}},
      {2, {{main, half(0), half(1)}}},
      {3, {{main, half(0), half(1)}, {main, half(2), {}}}},
      {4, {{main, half(0), half(1)}, {main, half(2), half(3)}}},
      {5, {{main, half(0), half(1)}, {main, half(2), half(3)}, {schedule, half(4), {}}}},
      {6, {{main, half(0), half(1)}, {main, half(2), half(3)}, {schedule, half(4), half(5)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dependants << " dependants");
    if (&c != cases) {  // a fresh return for each case
      TearDown();
      SetUp();
    }
    for (size_t d = 0; d < c.dependants; ++d) {
      WipeScratchTags();
      SetFieldStr(kDependantGivenName, names[d]);
      SetFieldLst(kDependantAbsenceEvents,
                  {absence(d, 1), ftb_event::kWentAbsent, absence(d, 2), ftb_event::kAbsenceEnded});
      StoreWorksheet(kFtbDependantKind, static_cast<int>(d) + 1);
    }
    WipeScratchTags();
    Build({PrintBox::FTB});

    std::vector<Page> pages;
    std::map<std::string, int> printedOn;  // each line of the additional information pages
    for (int page = 1; page <= report->PageCount(); ++page) {
      const std::vector<std::string> texts = report->PageTexts(page);
      const std::vector<TPageRec> records = report->PageRecords(page);
      Page seen;
      int top = 0;
      for (size_t i = 0; i < records.size(); ++i) {
        if (Kind(records[i]) == '#') top = GetI16(records[i], 4);
        if (Kind(records[i]) != 'T') continue;
        std::string text = texts.at(i);
        text.resize(std::min(text.find('\0'), text.size()));
        Half& h = top < kSecondDependantTop ? seen.top : seen.bottom;
        if (text == main || text == schedule) seen.title = text;
        for (const char* name : names)
          if (text == name) h.name = text;
        // A frozen table column: its rows one a line; the box shows the first.
        if (text.starts_with("0") && text.find("/2002") == 5) h.absence = text.substr(0, 10);
      }
      if (!seen.title.empty())
        pages.push_back(seen);
      else
        for (const std::string& line : PrintedLines(page)) printedOn[line] = page;
    }
    EXPECT_EQ(pages, c.pages);
    for (size_t d = 0; d < c.dependants; ++d) {
      const std::string heading = "Dependant " + std::to_string(d + 1) + " (" + names[d] +
                                  "): Absences without your consent, continued";
      EXPECT_TRUE(printedOn.contains(heading)) << heading;
      EXPECT_TRUE(printedOn.contains(absence(d, 2))) << names[d];
    }
  }
}

// A claim whose tables outgrow the claim's page: the rows beyond it print on
// the additional schedule's three pages, each row on one page only.
TEST_F(FilledSchedules, TheClaimsRowsBeyondItsPagePrintOnTheAdditionalSchedules) {
  using namespace ftb;
  const auto amount = [](int row) { return std::to_string(1000 + row); };
  const auto day = [](int row) { return (row < 10 ? "0" : "") + std::to_string(row) + "/01/2000"; };
  TextList received, overseas;
  for (int row = 1; row <= 22; ++row) received.insert(received.end(), {"1", amount(row)});
  for (int row = 1; row <= 31; ++row) overseas.insert(overseas.end(), {day(row), day(row)});
  WipeScratchTags();
  SetFieldLst(kClaimMaintenanceReceived, received);
  SetFieldLst(kClaimOverseas, overseas);
  StoreWorksheet(kFtbClaimKind, 1);

  Build({PrintBox::FTB});
  // A table's column prints as one text, a row a line; the claim's page
  // holds ten lines of it, the rest is cut off at the table's foot.
  struct Case {
    const char* page;  // a text only that page shows
    std::vector<std::string> shows, showsNot;
  };
  const Case cases[] = {
      {"Family tax benefit claim 2002", {amount(1), amount(10), day(1), day(10)}, {}},
      {"Family tax benefit claim: additional information",
       {amount(11), amount(20), day(11), day(30)},
       {amount(10), amount(21), day(10), day(31)}},
      {"Family tax benefit: maintenance schedule", {amount(21), amount(22)}, {amount(20)}},
      {"Family tax benefit: periods outside Australia", {day(31)}, {day(30)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const int page = PageShowing(c.page);
    ASSERT_GT(page, 0);
    std::set<std::string> lines;
    for (const std::string& text : Shown(page))
      for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find("\r\n", at), text.size());
        lines.insert(text.substr(at, end - at));
        at = end + 2;
      }
    for (const std::string& text : c.shows) EXPECT_TRUE(lines.count(text)) << text;
    for (const std::string& text : c.showsNot) EXPECT_FALSE(lines.count(text)) << text;
  }
}

// A claim whose every table outgrows its page: the claim's maintenance and
// periods overseas, a dependant's periods of care and residence events on
// the first dependant's page, another's periods overseas, a third child's
// events on the dependant schedule, the declaration's changes, the first
// spouse's maintenance, a third spouse's, and the dependants of the first
// and third family profiles. Each row prints once across the pages, on pages
// in the table's order; a spouse, a profile or an additional schedule with
// nothing for a schedule page gets no such page.
TEST_F(FilledSchedules, EveryRowOfTheClaimsLongTablesPrintsOnceInOrder) {
  using namespace ftb;
  int next = 0;
  // Each row is known by a first cell no other row has.
  const auto key = [&next] {
    const int n = next++;
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", 1 + n % 28, 1 + n / 28 % 12, 1990 + n / 336);
    return std::string(text);
  };
  struct Table {
    int kind, number, tag;  // kind 0: a field of the return
    std::vector<std::string> keys;
    TextList list;
  };
  std::vector<Table> tables;
  const auto table = [&](int kind, int number, int tag, int rows, auto row) {
    Table t{kind, number, tag, {}, {}};
    for (int r = 0; r < rows; ++r) {
      const TextList cells = row(t.keys.emplace_back(key()));
      t.list.insert(t.list.end(), cells.begin(), cells.end());
    }
    tables.push_back(std::move(t));
  };
  const auto event = [](const char* text) {
    return [text](const std::string& date) { return TextList{date, text}; };
  };
  table(kFtbClaimKind, 1, kClaimMaintenanceReceived, 60, [](const std::string& k) {
    return TextList{"1", k};
  });
  table(kFtbClaimKind, 1, kClaimOverseas, 90, [](const std::string& k) { return TextList{k, "30/06/2002"}; });
  table(kFtbDependantKind, 1, kDependantCarePeriods, 5, [](const std::string& k) {
    return TextList{"60", k, "30/06/2002", "A"};
  });
  table(kFtbDependantKind, 1, kDependantResidencyEvents, 6, event(ftb_event::kGainedResidency));
  table(kFtbDependantKind, 2, kDependantOverseas, 8, [](const std::string& k) { return TextList{k, ""}; });
  table(kFtbDependantKind, 3, kDependantOtherEvents, 14, [](const std::string& k) {
    return TextList{k, ftb_event::kSharedCare, "40"};
  });
  table(kFtbSpouseKind, 1, kSpouseMaintenanceReceived, 40, [](const std::string& k) {
    return TextList{"2", k};
  });
  table(kFtbSpouseKind, 1, kSpouseMaintenancePeriods, 35, [](const std::string& k) {
    return TextList{"2", k, "30/06/2002"};
  });
  table(kFtbSpouseKind, 3, kSpouseMaintenanceReceived, 3, [](const std::string& k) {
    return TextList{"1", k};
  });
  table(kFtbProfileKind, 1, kProfileDependants, 30, [](const std::string& k) {
    return TextList{"1", k, "30/06/2002", "A", "100"};
  });
  table(kFtbProfileKind, 3, kProfileDependants, 90, [](const std::string& k) {
    return TextList{"2", k, "30/06/2002", "A", "100"};
  });
  table(0, 0, kClaimantEvents, 30, event(ftb_event::kClaimantWentAbsent));
  const std::pair<int, const char*> names[] = {{1, "Tom"}, {2, "Amy"}, {3, "Lan"}};
  for (const auto& [number, name] : names) {
    WipeScratchTags();
    SetFieldStr(kDependantGivenName, name);
    for (const Table& t : tables)
      if (t.kind == kFtbDependantKind && t.number == number) SetFieldLst(t.tag, t.list);
    StoreWorksheet(kFtbDependantKind, number);
  }
  for (int kind : {kFtbClaimKind, kFtbSpouseKind, kFtbProfileKind})
    for (int number = 1; number <= 3; ++number) {
      if (kind == kFtbClaimKind && number > 1) break;
      WipeScratchTags();
      if (kind != kFtbClaimKind)
        SetFieldStr(kind == kFtbSpouseKind ? kSpouseNumber : kProfileNumber, std::to_string(number));
      if (kind == kFtbSpouseKind) SetFieldVal(kSpouseFirstIncome, 52000 + number);
      for (const Table& t : tables)
        if (t.kind == kind && t.number == number) SetFieldLst(t.tag, t.list);
      StoreWorksheet(kind, number);
    }
  WipeScratchTags();
  SetFieldLst(kClaimantEvents, tables.back().list);

  Build({PrintBox::FTB});
  std::map<std::string, std::vector<int>> printedOn;  // a line and the pages it prints on
  for (int page = 1; page <= report->PageCount(); ++page)
    for (const std::string& line : PrintedLines(page)) printedOn[line].push_back(page);
  for (const Table& t : tables) {
    SCOPED_TRACE(testing::Message() << "table " << t.tag << " of worksheet " << t.kind << "/" << t.number);
    // The table's own page first, then the rest in order (the schedules
    // print before the dependant schedule pages, so a third child's rows
    // go on from a page that comes earlier).
    const int ownPage = printedOn[t.keys.front()].empty() ? 0 : printedOn[t.keys.front()].front();
    int lastPage = 0;
    for (const std::string& k : t.keys) {
      const std::vector<int>& pages = printedOn[k];
      ASSERT_EQ(pages.size(), 1u) << k << " prints on " << testing::PrintToString(pages);
      if (pages[0] == ownPage) continue;
      EXPECT_GE(pages[0], lastPage) << k << " prints before the row above it";
      lastPage = pages[0];
    }
  }
  EXPECT_FALSE(printedOn["Dependant 3 (Lan): Full-time education, shared care and death, continued"].empty());
  const auto pagesTitled = [&](const char* title) { return printedOn[title].size(); };
  // 32 rows of the first spouse beyond its page, 14 a page; the third
  // spouse's three; none of the second's.
  EXPECT_EQ(pagesTitled("Family tax benefit: spouse schedule"), 4u);
  // Each spouse's income prints once: the first two on their spouse pages,
  // the third on its schedule page, none again on a page of rows beyond.
  for (const char* income : {"52001", "52002", "52003"}) EXPECT_EQ(printedOn[income].size(), 1u) << income;
  EXPECT_EQ(pagesTitled("Family tax benefit: family profile schedule"), 1u);
  // Six rows of the first profile, 66 of the third (58 a page).
  EXPECT_EQ(pagesTitled("Family tax benefit: dependants of a family profile"), 3u);
  // The dated rows take five additional information pages, which have room
  // for all 50 maintenance rows beyond the claim's page and all 80 periods
  // overseas: no schedule pages of their own, no blank ones.
  EXPECT_EQ(pagesTitled("Family tax benefit claim: additional information"), 5u);
  EXPECT_EQ(pagesTitled("Family tax benefit: maintenance schedule"), 0u);
  EXPECT_EQ(pagesTitled("Family tax benefit: periods outside Australia"), 0u);
}

// A baby bonus claim the spouse passes over to the taxpayer: the claim pages
// with the worked-out days and the agreement and election pages with the
// names the claim takes from the return.
TEST_F(FilledSchedules, BabyBonusPagesPrintTheClaim) {
  const std::pair<int, const char*> returnTexts[] = {
      {7, "CITIZEN"}, {8, "Jane"}, {262, "CITIZEN"}, {580, "John"}, {265, "01/01/1975"}};
  for (const auto& [tag, text] : returnTexts) SetFieldStr(tag, text);
  WipeScratchTags();
  const std::pair<int, const char*> claimTexts[] = {{710, "CITIZEN"}, {712, "Tom"},  {714, "15/08/2001"},
                                                    {719, "2001"},    {735, "2001"}, {729, "SMITH"}};
  for (const auto& [tag, text] : claimTexts) SetFieldStr(tag, text);
  SetFieldVal(717, 300);  // fewer than the 320 days from the birth to 30 June
  SetFieldVal(721, 48000);
  SetFieldVal(722, 9800);
  SetFieldVal(741, 30000);
  SetFieldChecked(731);
  StoreWorksheet(kBabyBonusKind, 1);

  Build({PrintBox::BBonus});
  ASSERT_EQ(report->PageCount(), 4);
  const Follows cases[] = {
      {"The child", "Child's family name", {"CITIZEN", "Child's given name", "Tom"}},
      {"The child", "Child's date of birth", {"15/08/2001"}},
      {"The child", "Days of baby bonus claimed", {"300", "Varied claim period reported (days)", "300"}},
      {"The child", "Base year you chose", {"2001", "Taxable income of the base year", "48000"}},
      {"The child", "Gross tax of the base year", {"9800"}},
      {"Election of the base year", "Child's given name / family name", {"Tom", "CITIZEN"}},
      {"Agreement to transfer eligibility for the baby bonus",
       "Taxpayer claiming the bonus",
       {"Jane CITIZEN"}},
      {"Agreement to transfer eligibility for the baby bonus",
       "Eligible person transferring eligibility",
       {"John CITIZEN"}},
      {"Agreement to transfer eligibility for the baby bonus", "Start of the claim", {"15/08/2001"}},
      {"Agreement to transfer eligibility for the baby bonus",
       "Eligible person's date of birth",
       {"01/01/1975"}},
      {"Agreement to transfer eligibility for the baby bonus",
       "Eligible person's previous family name",
       {"SMITH"}},
      {"Your spouse's election of the base year", "Spouse's base year", {"2001"}},
      {"Your spouse's election of the base year", "Spouse's taxable income in 2001", {"30000"}},
  };
  ExpectPrinted(cases);
}

}  // namespace
}  // namespace qelt
