// The family tax benefit claim's screens walked without a window: where each
// leads, two children each kept with the events typed on their later screens,
// a spouse, and the checks that keep a table from being left half filled.

#include <map>

#include "calc/DerivedTotals.h"
#include "ftb/FtbData.h"
#include "ftb/FtbSchedules.h"
#include "modules/ModuleWalk.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

class FamilyBenefitWalk : public ModuleWalk {
 protected:
  void SetUp() override {
    ModuleWalk::SetUp();
    Host(FamilyBenefitPart());
  }
  // Every text the shown screen shows, its lines joined as they were before wrapping.
  std::string ShownTexts() {
    std::string all;
    for (const auto& c : Shown().Controls())
      if (TaggedText* t = c->Label())
        for (const std::string& line : t->text) all += line + " ";
    return all;
  }
  void Child(const char* given, const char* birth) {
    ASSERT_EQ(At(), 7811);
    Type(ftb::kDependantGivenName, given);
    Type(ftb::kDependantFamilyName, "Smith");
    Type(ftb::kDependantBirth, birth);
    Next();
  }
  static std::string Kept(int kind, int number, int tag) {
    PeekWorksheet(kind, number);
    std::string text = FieldText(tag);
    WipeScratchTags();
    return text;
  }
  static size_t KeptRows(int kind, int number, int tag) {
    PeekWorksheet(kind, number);
    const TextList* list = GetFieldLst(tag);
    const size_t n = list ? list->size() : 0;
    WipeScratchTags();
    return n;
  }
};

TEST_F(FamilyBenefitWalk, EachScreenLeadsToItsSuccessorAndTheLastLeavesForTheInterview) {
  ExpectSteps({{7803, 'X', 7804},
               {7804, 'X', 7805},
               {7805, 'X', 7806},
               {7806, 'X', 7807},
               {7807, 'Y', 7808},
               {7807, 'N', 7811},
               {7808, 'X', 7809},
               {7809, 'X', 7810},
               {7810, 'Y', 7808},
               {7810, 'N', 7811},
               {7811, 'X', 7812},
               {7812, 'X', 7813},
               {7813, 'X', 7814},
               {7814, 'Y', 7811},
               {7814, 'N', 7815},
               {7815, 'X', 7816},
               {7816, 'Y', 7815},
               {7816, 'N', 7817}});
  StartIn(7817);
  Next();
  EXPECT_EQ(leftAt, 7901);
}

TEST_F(FamilyBenefitWalk, TwoChildrenKeepTheirEventsAndTheSummaryCountsThem) {
  StartIn(7811);
  Child("Tom", "10/01/1995");
  ASSERT_EQ(At(), 7812);
  Row(ftb::kDependantResidencyEvents, 1, {"01/08/2001", ftb_event::kCeasedResidency});
  Next();
  ASSERT_EQ(At(), 7813);
  Row(ftb::kDependantOtherEvents, 1, {"01/09/2001", ftb_event::kSharedCare, "40"});
  Next();
  ASSERT_EQ(At(), 7814);
  Yes();
  ASSERT_EQ(At(), 7811);
  EXPECT_EQ(WorksheetNumber(), 2) << "another child starts a new worksheet";
  Child("Amy", "01/03/2002");  // born during the year
  Next();
  Next();
  No();
  ASSERT_EQ(At(), 7815);
  EXPECT_TRUE(TakeMessages().empty());

  ASSERT_EQ(LastWorksheetNumber(kFtbDependantKind), 2);
  EXPECT_EQ(Kept(kFtbDependantKind, 1, kWorksheetNameTag), "Tom Smith");
  EXPECT_EQ(Kept(kFtbDependantKind, 2, kWorksheetNameTag), "Amy Smith");
  EXPECT_EQ(KeptRows(kFtbDependantKind, 1, ftb::kDependantResidencyEvents), 2u)
      << "typed on the second screen";
  EXPECT_EQ(KeptRows(kFtbDependantKind, 1, ftb::kDependantOtherEvents), 3u) << "typed on the third";
  EXPECT_EQ(KeptRows(kFtbDependantKind, 2, ftb::kDependantOtherEvents), 0u);

  StartIn(7817);
  const std::string summary = ShownTexts();
  EXPECT_NE(summary.find("Tom Smith: does not count"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Amy Smith: counts"), std::string::npos) << summary;
  EXPECT_NE(summary.find(kFtbAssessedByAgency), std::string::npos);
}

TEST_F(FamilyBenefitWalk, StartedOnAChildsLaterScreenTheModuleGoesOnWithTheLastChildKept) {
  for (const char* name : {"Tom", "Amy"}) {
    WipeScratchTags();
    SetFieldStr(ftb::kDependantGivenName, name);
    StoreWorksheet(kFtbDependantKind, LastWorksheetNumber(kFtbDependantKind) + 1);
  }
  StartIn(7812);
  EXPECT_EQ(WorksheetNumber(), 2);
  EXPECT_EQ(GetFieldStr(ftb::kDependantGivenName), "Amy");
}

TEST_F(FamilyBenefitWalk, ASpouseWithIncomeMissingIsNamedButNotHeldUp) {
  StartIn(7808);
  Type(ftb::kSpouseGivenName, "Ben");
  Type(ftb::kSpouseFamilyName, "Jones");
  Next();
  ASSERT_EQ(At(), 7809);
  Type(ftb::kSpouseFirstIncome, "30000");
  Next();
  EXPECT_EQ(At(), 7810);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{SpouseIncomeMessage("Ben Jones")});
  EXPECT_EQ(SpouseIncome(1).amount, 30000.0L) << "the income went to the spouse's own worksheet";
}

// The claim starts from what the return already says about the claimant
// and the spouse; what the taxpayer changes is the claim's own, and the
// return keeps its answers.
TEST_F(FamilyBenefitWalk, TheClaimOffersWhatTheReturnHoldsAndKeepsItsOwnCopy) {
  SetFieldStr(11, "14 Wattle Street");
  SetFieldStr(13, "Springfield");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "0872");
  SetFieldStr(262, "Smith");
  SetFieldStr(580, "Mary");
  SetFieldStr(581, "Jane");
  SetFieldStr(265, "12/03/1970");
  SetFieldVal(270, 30000);
  SetFieldVal(808, 1200);
  SetFieldVal(272, 500);

  StartIn(7804);
  const std::pair<int, const char*> claimant[] = {{ftb::kClaimAddress1, "14 Wattle Street"},
                                                  {ftb::kClaimAddress1 + 2, "Springfield"},
                                                  {ftb::kClaimAddress1 + 3, "NSW"},
                                                  {ftb::kClaimAddress1 + 4, "0872"}};
  for (const auto& [tag, text] : claimant) EXPECT_EQ(Bound(tag).Text(), text) << tag;
  Type(ftb::kClaimAddress1 + 2, "Newtown");
  Next();
  StartIn(7804);
  EXPECT_EQ(Bound(ftb::kClaimAddress1 + 2).Text(), "Newtown") << "offered once, then the claim's own";

  StartIn(7808);
  const std::pair<int, const char*> spouse[] = {
      {ftb::kSpouseFamilyName, "Smith"},          {ftb::kSpouseGivenName, "Mary"},
      {ftb::kSpouseOtherNames, "Jane"},           {ftb::kSpouseBirth, "12/03/1970"},
      {ftb::kSpouseAddress1, "14 Wattle Street"}, {ftb::kSpouseAddress1 + 4, "0872"}};
  for (const auto& [tag, text] : spouse) EXPECT_EQ(Bound(tag).Text(), text) << tag;
  Type(ftb::kSpouseTfn, "123456782");
  Next();
  ASSERT_EQ(At(), 7809) << ::testing::PrintToString(TakeMessages());
  EXPECT_EQ(Bound(ftb::kSpouseFirstIncome).Value(), 30000.0L) << "taxable income";
  EXPECT_EQ(Bound(ftb::kSpouseFirstIncome + 1).Value(), 1200.0L) << "reportable fringe benefits";
  EXPECT_EQ(Bound(ftb::kSpouseFirstIncome + 3).Value(), 500.0L) << "tax-free pensions";
  Type(ftb::kSpouseFirstIncome, "31000");
  Next();
  TakeMessages();  // the incomes the return does not hold are still missing
  ASSERT_EQ(At(), 7810);
  Yes();
  ASSERT_EQ(At(), 7808);
  EXPECT_EQ(Bound(ftb::kSpouseFamilyName).Text(), "") << "another spouse is not the return's spouse again";
  EXPECT_EQ(WorksheetNames().front(), "Mary Smith");

  EXPECT_EQ(Kept(kFtbClaimKind, 1, ftb::kClaimAddress1 + 2), "Newtown");
  EXPECT_EQ(SpouseIncome(1).amount, 31000.0L + 1200.0L + 500.0L) << "the claim's own copy, as changed";
  EXPECT_EQ(GetFieldStr(13), "Springfield");
  EXPECT_EQ(GetFieldVal(270), 30000.0L);
}

// Postcodes are kept as the four digits typed, so the checks and the printed
// claim read them as postcodes, not amounts.
TEST_F(FamilyBenefitWalk, PostcodesAreKeptAsTyped) {
  StartIn(7804);
  Type(ftb::kClaimAddress1 + 4, "0872");
  Next();
  EXPECT_EQ(Kept(kFtbClaimKind, 1, ftb::kClaimAddress1 + 4), "0872");
  StartIn(7808);
  Type(ftb::kSpouseGivenName, "Ben");
  Type(ftb::kSpouseAddress1 + 4, "0800");
  Next();
  EXPECT_EQ(Kept(kFtbSpouseKind, 1, ftb::kSpouseAddress1 + 4), "0800");
}

TEST_F(FamilyBenefitWalk, AHalfFilledTableKeepsTheUserOnTheScreen) {
  struct Case {
    int screen;
    int table;
    std::vector<std::string> cells;
    const char* message;  // the start of it
  };
  const Case cases[] = {
      {7812,
       ftb::kDependantPaymentEvents,
       {"", ftb_event::kPaymentStarted},
       "At least one instance of required field \"Date\""},
      {7813,
       ftb::kDependantOverseas,
       {"05/05/2002", "01/05/2002"},
       "You have at least one instance where dates"},
      {7813, ftb::kDependantOtherEvents, {"01/09/2001", ftb_event::kSharedCare, ""}, "Enter your percentage"},
      {7811,
       ftb::kDependantCarePeriods,
       {"50", "05/05/2002", "01/05/2002", "SC"},
       "You have at least one instance where dates"},
      {7811,
       ftb::kDependantCarePeriods,
       {"", "01/07/2001", "", "FC"},
       "At least one instance of required field \"Your care %\""},
      {7805,
       ftb::kClaimMaintenancePeriods,
       {"1", "01/07/2001", ""},
       "At least one instance of required field \"To\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    StartIn(c.screen);
    Row(c.table, 1, c.cells);
    Next();
    EXPECT_EQ(At(), c.screen);
    const std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
    Row(c.table, 1, std::vector<std::string>(c.cells.size()));  // emptied: the screen may be left
    Next();
    EXPECT_NE(At(), c.screen);
  }
}

// Periods overseas beyond the ten the claim's page holds go on an additional
// schedule, and a walk through every screen without an edit keeps it.
TEST_F(FamilyBenefitWalk, OverseasPeriodsBeyondTheClaimsPageAreKeptThroughAWalkWithoutEdits) {
  const auto day = [](int i) { return (i < 10 ? "0" : "") + std::to_string(i) + "/01/2002"; };
  StartIn(7806);
  for (int i = 1; i <= 12; ++i) Row(ftb::kClaimOverseas, i, {day(i), day(i)});
  Next();
  ASSERT_EQ(At(), 7807);
  RecalculateTotals();
  const TextList beyond = {day(11), day(11), day(12), day(12)};
  const auto kept = [] {
    PeekWorksheet(kFtbScheduleKind, 1);
    const TextList* list = GetFieldLst(ftb::kExtraOverseas);
    TextList out = list ? *list : TextList{};
    WipeScratchTags();
    return out;
  };
  ASSERT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);
  EXPECT_EQ(kept(), beyond);

  StartIn(7803);
  for (int i = 0; i < 20 && leftAt == 0; ++i) {
    if (At() == 7807 || At() == 7814 || At() == 7816)
      No();
    else
      Next();
  }
  ASSERT_EQ(leftAt, 7901);
  EXPECT_EQ(kept(), beyond) << "left as the claim made it";
  RecalculateTotals();
  EXPECT_EQ(LastWorksheetNumber(kFtbScheduleKind), 1);
  EXPECT_EQ(kept(), beyond);
  EXPECT_EQ(KeptRows(kFtbClaimKind, 1, ftb::kClaimOverseas), 24u);
}

// Widths by the character, so that where a run starts is plain to see.
class FixedMeasurer : public TextMeasurer {
 public:
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    return {static_cast<int>(text.size()) * 6, font.size + 6};
  }
};

// The indented list on the introduction and the summary ends with it: the
// paragraphs after it start at the left margin again.
TEST_F(FamilyBenefitWalk, ParagraphsAfterAnIndentedListStartAtTheMargin) {
  WipeScratchTags();
  SetFieldStr(ftb::kDependantGivenName, "Tom");
  SetFieldStr(kWorksheetNameTag, "Tom Smith");
  SetFieldStr(ftb::kDependantBirth, "10/01/1995");
  StoreWorksheet(kFtbDependantKind, 1);
  struct Case {
    int screen;
    const char* listed;  // the start of an entry of the indented list
  };
  for (const Case& c : {Case{7803, "- your address"}, Case{7817, "Tom Smith"}}) {
    SCOPED_TRACE(c.screen);
    StartIn(c.screen);
    ASSERT_EQ(At(), c.screen);
    FixedMeasurer measurer;
    std::map<std::string, int> startX;
    for (const auto& control : Shown().Controls()) {
      TaggedText* text = control->Label();
      if (!text) continue;
      const ControlBounds& b = control->Bounds();
      for (const TextRun& run :
           text->Paint({0, 0, b.width, b.height}, measurer, {b.height, false, 0, 0}).runs)
        for (const char* start : {c.listed, "The amount of family tax benefit", "Press "})
          if (run.text.starts_with(start) && !startX.contains(start)) startX[start] = run.x;
    }
    EXPECT_EQ(startX[c.listed], 10);
    EXPECT_EQ(startX["The amount of family tax benefit"], 0);
    EXPECT_EQ(startX["Press "], 0);
  }
}

// A spouse, two children and two family profiles typed in one go; then Prev
// retraces the way the taxpayer came, record by record, and going forward
// again passes through the records kept instead of opening blank ones.
TEST_F(FamilyBenefitWalk, PrevRetracesTheRecordsAndGoingForwardOpensTheOnesKept) {
  StartIn(7807);
  Yes();
  Type(ftb::kSpouseGivenName, "Ben");
  Next();
  Next();
  ASSERT_EQ(At(), 7810);
  No();
  Child("Tom", "10/01/1995");
  Next();
  Next();
  Yes();
  Child("Amy", "01/03/2002");
  Next();
  Next();
  No();
  ASSERT_EQ(At(), 7815);
  Type(ftb::kProfileNumber, "1");
  Next();
  Yes();
  ASSERT_EQ(At(), 7815);
  Type(ftb::kProfileNumber, "2");
  Next();
  ASSERT_EQ(At(), 7816);
  TakeMessages();

  // Who each screen shows: the record's name, or a profile's number.
  auto record = []() -> std::string {
    switch (WorksheetKind()) {
      case kFtbSpouseKind:
        return GetFieldStr(ftb::kSpouseGivenName);
      case kFtbDependantKind:
        return GetFieldStr(ftb::kDependantGivenName);
      case kFtbProfileKind:
        return "profile " + FormatWhole(GetFieldVal(ftb::kProfileNumber));
      default:
        return "";
    }
  };
  struct Seen {
    int screen;
    std::string record;
  };
  const std::vector<Seen> back = {
      {7815, "profile 2"}, {7816, ""},    {7815, "profile 1"}, {7814, ""},    {7813, "Amy"},
      {7812, "Amy"},       {7811, "Amy"}, {7814, ""},          {7813, "Tom"}, {7812, "Tom"},
      {7811, "Tom"},       {7810, ""},    {7809, "Ben"},       {7808, "Ben"}, {7807, ""},
  };
  for (const Seen& s : back) {
    Prev();
    EXPECT_EQ(At(), s.screen);
    EXPECT_EQ(record(), s.record) << "back at " << s.screen;
  }
  // Forward again the same way: the records come back in turn, and only
  // "another?" past the last one kept starts a new worksheet.
  struct Forward {
    char press;
    int screen;
    std::string record;
  };
  const std::vector<Forward> forward = {
      {'Y', 7808, "Ben"}, {'X', 7809, "Ben"},       {'X', 7810, ""}, {'N', 7811, "Tom"},
      {'X', 7812, "Tom"}, {'X', 7813, "Tom"},       {'X', 7814, ""}, {'Y', 7811, "Amy"},
      {'X', 7812, "Amy"}, {'X', 7813, "Amy"},       {'X', 7814, ""}, {'N', 7815, "profile 1"},
      {'X', 7816, ""},    {'Y', 7815, "profile 2"}, {'X', 7816, ""}, {'Y', 7815, "profile 0"},
  };
  for (const Forward& s : forward) {
    PressButton(s.press);
    EXPECT_EQ(At(), s.screen) << s.press;
    EXPECT_EQ(record(), s.record) << "forward at " << s.screen;
  }
  EXPECT_EQ(WorksheetNumber(), 3) << "a new profile only after the last";
  TakeMessages();
  EXPECT_EQ(LastWorksheetNumber(kFtbSpouseKind), 1);
  EXPECT_EQ(LastWorksheetNumber(kFtbDependantKind), 2);
  EXPECT_EQ(LastWorksheetNumber(kFtbProfileKind), 2);
}

TEST_F(FamilyBenefitWalk, PrevFromTheFirstScreenGoesBackToTheQuestion) {
  // The program records its question and the screen it shows while the module runs.
  Interview().screenHistory = {7801, 7802};
  StartIn(7803);
  Prev();
  EXPECT_EQ(leftAt, 7801);
}

}  // namespace
}  // namespace qelt::test
