// qelt-cli lodge: the lodgment file of a return that passes validation, the
// messages instead of a file when it does not, and nothing on bad input.

#include <gtest/gtest.h>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::Quote;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string kAnswers = std::string(QELT_TEST_DATA) + "/lodge/ANSWERS.json";

class CliLodgeTest : public ::testing::Test {
 protected:
  test::CliRun Cli(const std::string& args) { return test::RunCli(dir, args); }
  std::string Out() const { return dir.File("QELT2002.VEL"); }

  TempDir dir;
};

TEST_F(CliLodgeTest, WritesTheGoldenFileForACleanReturn) {
  const test::CliRun run = Cli("lodge " + Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(Out()));
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(Out()), ReadBytes(std::string(QELT_TEST_DATA) + "/lodge/QELT2002.VEL"));
}

TEST_F(CliLodgeTest, OpensASavedReturnWithItsTaxFileNumber) {
  const std::string saved = dir.File("R.TAX");
  ASSERT_EQ(Cli("import " + Quote(kAnswers) + " -o " + Quote(saved)).status, 0);
  const test::CliRun run =
      Cli("lodge " + Quote(saved) + " --tfn '123 456 782' --today 01/09/2002 -o " + Quote(Out()));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(Out()), ReadBytes(std::string(QELT_TEST_DATA) + "/lodge/QELT2002.VEL"));
}

TEST_F(CliLodgeTest, MessagesInsteadOfAFile) {
  const std::string answers = dir.File("answers.json");
  WriteBytes(answers, R"({"fields": {"1": "123456782", "7": "Smith"}})");
  WriteBytes(Out(), "an old lodgment file");
  const test::CliRun run = Cli("lodge " + Quote(answers) + " --today 01/09/2002 -o " + Quote(Out()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Cli("check " + Quote(answers) + " --today 01/09/2002").out);
  EXPECT_NE(run.out.find("\t99"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(Out()), "an old lodgment file");
}

TEST_F(CliLodgeTest, BadInputWritesNothing) {
  EXPECT_EQ(Cli("lodge " + Quote(kAnswers)).status, 2);  // no -o
  EXPECT_EQ(Cli("lodge -o " + Quote(Out())).status, 2);
  EXPECT_EQ(Cli("lodge " + Quote(kAnswers) + " --today 31/02/2002 -o " + Quote(Out())).status, 2);
  EXPECT_EQ(Cli("lodge " + Quote(dir.File("missing.json")) + " -o " + Quote(Out())).status, 2);
  WriteBytes(dir.File("R.TAX"), "12345");
  EXPECT_EQ(Cli("lodge " + Quote(dir.File("R.TAX")) + " --tfn 123456782 -o " + Quote(Out())).status, 2);
  EXPECT_EQ(
      Cli("lodge " + Quote(kAnswers) + " --today 01/09/2002 -o " + Quote(dir.File("no/such/dir.VEL"))).status,
      2);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"R.TAX"});
}

}  // namespace
}  // namespace qelt
