// qelt-cli estimate: the output fields of the estimate, as lines or as JSON.

#include <gtest/gtest.h>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::CliRun;
using test::Quote;
using test::TempDir;
using test::WriteBytes;

class CliEstimateTest : public ::testing::Test {
 protected:
  // A resident man with private hospital cover and one payment summary: gross
  // salary $40,000 with $8,000 withheld. The file also holds a stale taxable
  // income of $30,000, which only --assessment-only takes as it stands.
  std::string Answers() {
    const std::string path = dir.File("answers.json");
    WriteBytes(path,
               R"({"types": {"96": 2}, "fields": {"2": true, "4": true, "27": "01/01/1970",
                   "120": true, "7": "Smith", "8": "John", "96": 30000,
                   "404": ["", "Acme", "40000", "", "", "8000.00", ""]}})");
    return path;
  }
  CliRun Cli(const std::string& args) { return test::RunCli(dir, args); }

  TempDir dir;
};

TEST_F(CliEstimateTest, LinesAndJson) {
  // Taxable income 40,000 from the payment summary: tax 14,000 x 17% + 20,000 x
  // 30% = 8,380, Medicare levy 1.5% = 600, less 8,000 withheld = 980 payable.
  const CliRun lines = Cli("estimate " + Quote(Answers()));
  ASSERT_EQ(lines.status, 0) << lines.err;
  for (const char* line : {"695 40000.00\n", "661 8380.00\n", "662 600.00\n", "665 8000.00\n", "91 980.00\n",
                           "699 ESTIMATED TAX PAYABLE\n", "397 John Smith\n"})
    EXPECT_NE(lines.out.find(line), std::string::npos) << line << " in\n" << lines.out;

  // The totals as they stand: taxable income 30,000 gives 2,380 + 10,000 x 30%
  // = 5,380 and a levy of 450, with nothing withheld: 5,830 payable.
  const CliRun json = Cli("estimate " + Quote(Answers()) + " --json --assessment-only");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\n", 0), 0u);
  EXPECT_NE(json.out.find("\"661\": 5380.00"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"91\": 5830.00"), std::string::npos) << json.out;
  EXPECT_EQ(json.out.find("\"665\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"699\": \"ESTIMATED TAX PAYABLE\""), std::string::npos) << json.out;
  EXPECT_EQ(json.out.substr(json.out.size() - 2), "}\n");
}

// A table's column totals are the engine's: the allowance of list 405 is
// income here as it is when the return is walked on its screens.
TEST_F(CliEstimateTest, TableTotalsCountAsOnTheScreens) {
  const std::string path = dir.File("allowance.json");
  WriteBytes(path, R"({"fields": {"2": true, "4": true, "27": "01/01/1970", "120": true,
                       "404": ["", "Acme", "40000", "", "", "8000.00", ""],
                       "405": ["Car allowance", "1000", ""]}})");
  const CliRun run = Cli("estimate " + Quote(path));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("695 41000.00\n"), std::string::npos) << run.out;
}

TEST_F(CliEstimateTest, BadInputIsRefused) {
  struct Case {
    const char* args;
    const char* message;
  };
  const std::string missing = Quote(dir.File("missing.json"));
  const Case cases[] = {
      {"estimate", "estimate needs INPUT"},
      {"estimate --json", "estimate needs INPUT"},
      {"estimate A.json --bogus", "unknown option --bogus"},
      {"estimate RETURN.TAX", "needs --tfn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const CliRun run = Cli("estimate " + missing);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("missing.json"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace qelt
