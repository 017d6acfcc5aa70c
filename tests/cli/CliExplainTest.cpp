// qelt-cli explain: the tree of rules and inputs behind a figure, its depth,
// the JSON form, and the answers for a tag that is not explained.

#include <gtest/gtest.h>

#include <string>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::CliRun;
using test::Quote;
using test::TempDir;
using test::WriteBytes;

class CliExplainTest : public ::testing::Test {
 protected:
  // A resident with private hospital cover and one payment summary: salary
  // $40,000 with $8,000 withheld; tax 8,380 and levy 600 leave 980 payable.
  void SetUp() override {
    answers = dir.File("answers.json");
    WriteBytes(answers, R"({"fields": {"2": true, "4": true, "27": "01/01/1970", "120": true,
                            "404": ["", "Acme", "40000", "", "", "8000.00", ""]}})");
  }
  CliRun Explain(const std::string& args) {
    return test::RunCli(dir, "explain " + Quote(answers) + " " + args);
  }

  TempDir dir;
  std::string answers;
};

TEST_F(CliExplainTest, TreeGoesAsDeepAsAsked) {
  const CliRun one = Explain("91");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out.rfind("91 980.00 Result = gross tax less", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("\n  664 8980.00 Gross tax = "), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("\n  671 8000.00 less: "), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("\n    "), std::string::npos) << "one level by default:\n" << one.out;

  const CliRun deeper = Explain("91 --depth 2");
  ASSERT_EQ(deeper.status, 0) << deeper.err;
  EXPECT_NE(deeper.out.find("\n    661 8380.00 Tax on taxable income"), std::string::npos) << deeper.out;
  EXPECT_NE(deeper.out.find("\n    662 600.00 Medicare levy"), std::string::npos) << deeper.out;

  const CliRun alone = Explain("91 --depth 0");
  EXPECT_EQ(alone.out.find('\n'), alone.out.size() - 1) << alone.out;
}

// A text the estimate shows is explained with the text as its value.
TEST_F(CliExplainTest, TextsShowWhatTheySay) {
  const CliRun text = Explain("699");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.rfind("699 ESTIMATED TAX PAYABLE ESTIMATED TAX PAYABLE when the result", 0), 0u)
      << text.out;
  EXPECT_NE(text.out.find("\n  91 980.00 Result = "), std::string::npos) << text.out;
}

// A payer box comes from its row of the payment summaries; a typed field
// names the screen that asks for it.
TEST_F(CliExplainTest, InputsNameTheirRowOrScreen) {
  const CliRun salary = Explain("42");
  ASSERT_EQ(salary.status, 0) << salary.err;
  EXPECT_NE(salary.out.find("\n  404 40000.00 Row 1 of "), std::string::npos) << salary.out;

  const CliRun typed = Explain("404");
  EXPECT_EQ(typed.status, 1);
  EXPECT_EQ(typed.out, "");
  EXPECT_NE(typed.err.find("field 404 is not worked out: "), std::string::npos) << typed.err;
  EXPECT_NE(typed.err.find("typed by the taxpayer on screen "), std::string::npos) << typed.err;
}

// A business's project pool deduction is worked out from its projects and
// typed nowhere: with a project it is that project's deduction; without one
// it is still a figure the program works out.
TEST_F(CliExplainTest, ProjectPoolDeductionsComeFromTheirProjects) {
  WriteBytes(answers, R"({"fields": {"2": true, "120": true, "425": ["Farm produce", "50000", "", ""]},
                         "worksheets": {"602": [{"710": "Dam", "716": "01/07/2001", "717": "30/06/2003",
                                                 "711": ["Study", "01/09/2001", "10000", "", ""],
                                                 "714": 100}]}})");
  const CliRun pool = Explain("1233");
  ASSERT_EQ(pool.status, 0) << pool.err;
  EXPECT_EQ(pool.out.rfind("1233 7500.00 ", 0), 0u) << pool.out;
  EXPECT_NE(pool.out.find("Dam"), std::string::npos) << "named by its project:\n" << pool.out;
  EXPECT_EQ(pool.out.find("typed"), std::string::npos) << pool.out;

  const CliRun none = Explain("1234");
  const std::string said = none.out + none.err;
  EXPECT_EQ(said.find("typed"), std::string::npos) << said;
  EXPECT_TRUE(said.find("worked out by the program") != std::string::npos ||
              said.find("nil") != std::string::npos)
      << said;
}

// A worksheet's figure is named by its worksheet, so the taxpayer can find
// it: the kind, its number and the name given to it.
TEST_F(CliExplainTest, WorksheetFiguresNameTheirWorksheet) {
  WriteBytes(answers, R"({"fields": {"2": true, "120": true},
                         "worksheets": {"4": [{"710": "12 Smith St", "717": 9000, "728": 4000},
                                              {"717": 5000, "728": 1500}]}})");
  const CliRun interest = Explain("196");
  ASSERT_EQ(interest.status, 0) << interest.err;
  EXPECT_NE(interest.out.find("\n  728 4000.00 Rental property 1 (12 Smith St): interest on loans\n"),
            std::string::npos)
      << interest.out;
  EXPECT_NE(interest.out.find("\n  728 1500.00 Rental property 2 (Worksheet No 2): interest on loans\n"),
            std::string::npos)
      << interest.out;

  // The pool's decline in value shares its field with a baby bonus line:
  // it is still the pool's figure.
  WriteBytes(answers, R"({"fields": {"2": true, "120": true},
                         "worksheets": {"5": [{"712": 1000, "711": ["Drill", "C", "400", "100", "0"]}]}})");
  const CliRun pool = Explain("1334");
  ASSERT_EQ(pool.status, 0) << pool.err;
  EXPECT_NE(pool.out.find(
                "\n  723 450.00 Low-value pool 1 (Low-value Pool Worksheet): decline in value of the pool\n"),
            std::string::npos)
      << pool.out;
}

TEST_F(CliExplainTest, JsonHasOneShapeAllTheWayDown) {
  const CliRun json = Explain("96 --json --depth 2");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind(R"({"tag": 96, "value": "40000.00", "text": "Taxable income = )", 0), 0u)
      << json.out;
  EXPECT_NE(json.out.find(R"("inputs": [{"tag": 127, "value": "40000.00", "text": ")"), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find(R"({"tag": 80, "value": "40000.00", "text": ")"), std::string::npos) << json.out;
  EXPECT_EQ(json.out.substr(json.out.size() - 3), "]}\n");
}

TEST_F(CliExplainTest, BadTagsArgumentsAndInputsFail) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"abc", 2, "unknown tag abc"},
      {"2000", 2, "unknown tag 2000"},
      {"96 --depth x", 2, "--depth needs a number"},
      {"96 --today 01/01/2002", 2, "explain needs INPUT TAG"},
      {"", 2, "explain needs INPUT TAG"},
  };
  for (const Case& c : cases) {
    const CliRun run = Explain(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
  const CliRun missing = test::RunCli(dir, "explain " + Quote(dir.File("none.json")) + " 96");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.json"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace qelt
