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
  // A resident man with private hospital cover and a taxable income of $40,000:
  // tax 14,000 x 17% + 20,000 x 30% = 8,380, Medicare levy 1.5% = 600.
  std::string Answers() {
    const std::string path = dir.File("answers.json");
    WriteBytes(path,
               R"({"types": {"96": 2}, "fields": {"2": true, "4": true, "27": "01/01/1970",
                   "120": true, "7": "Smith", "8": "John", "96": 40000}})");
    return path;
  }
  CliRun Cli(const std::string& args) { return test::RunCli(dir, args); }

  TempDir dir;
};

TEST_F(CliEstimateTest, LinesAndJson) {
  const CliRun lines = Cli("estimate " + Quote(Answers()));
  ASSERT_EQ(lines.status, 0) << lines.err;
  for (const char* line :
       {"661 8380.00\n", "662 600.00\n", "91 8980.00\n", "699 ESTIMATED TAX PAYABLE\n", "397 John Smith\n"})
    EXPECT_NE(lines.out.find(line), std::string::npos) << line << " in\n" << lines.out;

  const CliRun json = Cli("estimate " + Quote(Answers()) + " --json --assessment-only");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\n", 0), 0u);
  EXPECT_NE(json.out.find("\"661\": 8380.00"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"699\": \"ESTIMATED TAX PAYABLE\""), std::string::npos) << json.out;
  EXPECT_EQ(json.out.substr(json.out.size() - 2), "}\n");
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
