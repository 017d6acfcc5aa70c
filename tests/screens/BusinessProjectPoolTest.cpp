// The project pool screens walked as a user would: from D6 and from item
// 14's totals, one project and another, the leave check, the summary and
// the capital expenditure question's deletion answered both ways.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/ProjectPool.h"
#include "screens/ScreenWalk.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

using namespace project;

class ProjectPoolWalk : public ScreenWalk {
 protected:
  // The project's first screen filled: 10000 spent, dates as given.
  void TypeProject(const std::string& name, const std::string& start, const std::string& end) {
    Type(project::kName, name);
    Type(kStart, start);
    Type(kEnd, end);
    Row(kSpending, 1, {"Feasibility study", "01/09/2001", "10000"});
  }
  // The text shown on the screen that begins with `start`.
  std::string ShownText(const std::string& start) {
    for (const auto& c : Shown().Controls()) {
      if (c->Text().starts_with(start)) return c->Text();
      if (c->Label())
        for (const std::string& line : c->Label()->text)
          if (line.starts_with(start)) return line;
    }
    return {};
  }
  // The summary's lines after its heading line.
  std::vector<std::string> SummaryLines() {
    for (const auto& c : Shown().Controls())
      if (c->Label() && !c->Label()->text.empty() && c->Label()->text[0].starts_with("<X0>Project<"))
        return {c->Label()->text.begin() + 1, c->Label()->text.end()};
    return {};
  }
};

TEST_F(ProjectPoolWalk, D6TakesEachProjectAndSumsTheirDeductions) {
  Start(4101);
  Yes();
  ASSERT_EQ(At(), 4102);
  EXPECT_EQ(Interview().depreciationContext, kDeductionKind);
  EXPECT_EQ(WorksheetKind(), kDeductionKind);
  TypeProject("Mine site", "01/07/2001", "30/06/2003");
  Next();
  ASSERT_EQ(At(), 4103);
  Next();  // no taxable part given
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"You must enter the proportion of this project that was "
                                                     "used for taxable purposes."});
  EXPECT_EQ(At(), 4103);
  Type(kTaxablePercent, "60");
  Next();
  ASSERT_EQ(At(), 4104);
  EXPECT_EQ(GetFieldVal(1304), 4500.0L) << "150 % of 10000 over two years, 60 % taxable";

  Yes();  // another project, on a new worksheet
  ASSERT_EQ(At(), 4102);
  EXPECT_TRUE(FieldEmpty(project::kName));
  TypeProject("Study", "01/07/2001", "31/05/2002");  // ended in the year: all of it
  Next();
  Type(kTaxablePercent, "100");
  Next();
  No();
  ASSERT_EQ(At(), 4105) << "two projects: the summary";
  EXPECT_EQ(LastWorksheetNumber(kDeductionKind), 2);
  EXPECT_EQ(GetFieldVal(1304), 14500.0L);
  EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"<X0>Mine site<X300>$4500<X430>$2500",
                                                      "<X0>Study<X300>$10000<X430>$0"}));
  Next();
  EXPECT_EQ(At(), 4201) << "no return point: on to the next item";
}

TEST_F(ProjectPoolWalk, OneProjectGoesBackWhereThePoolWasOpened) {
  Interview().subflowReturn = 2627;
  Start(2634);
  Yes();
  ASSERT_EQ(At(), 2635);
  EXPECT_EQ(WorksheetKind(), kPrimaryKind);
  TypeProject("Dam", "01/07/2001", "30/06/2003");
  Next();
  StartAfresh(2635);  // the life shows when the project is shown again
  EXPECT_EQ(ShownText("Project life"), "Project life: 2 years");
  Next();
  Type(kTaxablePercent, "100");
  Next();
  No();
  EXPECT_EQ(At(), 2627);
  EXPECT_EQ(GetFieldVal(1233), 7500.0L);
  EXPECT_TRUE(FieldEmpty(1234));
}

TEST_F(ProjectPoolWalk, NoToCapitalExpenditureDeletesTheProjectsOnlyWhenConfirmed) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "declined");
    WipeScratchTags();
    SetFieldStr(project::kName, "Pipeline");
    SetFieldVal(kTaxablePercent, 100);
    StoreWorksheet(kNonPrimaryKind, 1);
    WipeScratchTags();
    Interview().subflowReturn = 2627;
    Start(2639);
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u) << "asked first";
    EXPECT_EQ(LastWorksheetNumber(kNonPrimaryKind), confirm ? 0 : 1);
    EXPECT_EQ(At(), confirm ? 2627 : 2639);
  }
}

// Answering No at either business question takes the projects and the
// deduction made from them: the business's net income is as it was before
// the project was entered.
TEST_F(ProjectPoolWalk, NoAtTheBusinessQuestionTakesTheDeductionWithTheProjects) {
  struct Case {
    int question;
    int kind;
    int deduction;  // the pool deduction of this side of the business
    int net;        // its net income or loss
  };
  const Case cases[] = {{2634, kPrimaryKind, 1233, 1236}, {2639, kNonPrimaryKind, 1234, 1237}};
  SetFieldLst(425, {"Farm produce", "50000", "Contract work", "68000"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    RecalculateAllTotals();
    const long double netBefore = GetFieldVal(c.net);
    Interview().subflowReturn = 2627;
    Start(c.question);
    Yes();
    TypeProject("Dam", "01/07/2001", "30/06/2003");
    Next();
    Type(kTaxablePercent, "100");
    Next();
    No();
    ASSERT_EQ(At(), 2627);
    ASSERT_EQ(GetFieldVal(c.deduction), 7500.0L);
    ASSERT_EQ(GetFieldVal(c.net), netBefore - 7500.0L);

    Start(c.question);
    dialogs.QueueAnswer(MessageAnswer::Yes);
    No();
    TakeMessages();
    EXPECT_EQ(At(), 2627);
    EXPECT_EQ(LastWorksheetNumber(c.kind), 0);
    EXPECT_TRUE(FieldEmpty(c.deduction));
    EXPECT_EQ(GetFieldVal(c.net), netBefore);
  }
}

// Each number shows its own item's caption and help: item 14's in the
// business, D6's as a deduction.
TEST_F(ProjectPoolWalk, EachNumberShowsItsItemsCaptionAndHelp) {
  const char* primary = "14 - Income - Business PP Deduction for project pool";
  const char* nonPrimary = "14 - Income - Business NPP Deduction for project pool";
  const char* d6 = "D6 - Deductions - Deduction for project pool";
  struct Case {
    int first, last;
    const char* caption;
    int help;
  };
  const Case cases[] = {{2634, 2638, primary, 151}, {2639, 2643, nonPrimary, 151}, {4102, 4105, d6, 18}};
  for (const Case& c : cases)
    for (int number = c.first; number <= c.last; ++number) {
      SCOPED_TRACE(number);
      StartAfresh(number);
      ASSERT_EQ(At(), number);
      EXPECT_EQ(Shown().Caption, c.caption);
      EXPECT_EQ(Shown().HelpContext, c.help);
    }
}

}  // namespace
}  // namespace qelt::test
