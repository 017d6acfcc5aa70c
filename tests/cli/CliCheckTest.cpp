// qelt-cli check: the messages of validation, or of the audit when the return
// passes, one line each, and the exit status that tells which.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A return that passes every rule of the checks. Its salary comes from the
// payment summary list: check recalculates the totals from it.
const std::string kCleanFields =
    R"("997": "11110047", "1": "123456782", "2": true, "4": true, "6": "MR", "7": "Smith",
       "576": "John", "8": "John", "9": true, "11": "1 High St", "13": "Newtown", "14": "NSW",
       "15": "2042", "27": "15/05/1960", "28": "02", "29": "95551234", "33": true,
       "119": true, "117": 365, "404": ["", "Acme Pty Ltd", "40000", "", "", "8000.00", ""],
       "409": ["Bank", "120", ""], "103": "A", "38": 9101, "39": "Clerk", "1079": true)";

class CliCheckTest : public ::testing::Test {
 protected:
  using Run = test::CliRun;

  Run Check(const std::string& extraFields, const std::string& options = "--today 01/09/2002") {
    const std::string answers = dir.File("answers.json");
    WriteBytes(answers,
               "{\"types\": {\"73\": 2},"
               " \"fields\": {" +
                   kCleanFields + extraFields + "}}");
    return Cli("check '" + answers + "' " + options);
  }

  Run Cli(const std::string& args) { return test::RunCli(dir, args); }

  TempDir dir;
};

TEST_F(CliCheckTest, CleanReturnPrintsNothing) {
  const Run run = Check("");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(CliCheckTest, ValidationMessagesHideTheAudit) {
  // The missing phone number is only an audit warning; the family name is an error.
  const Run run = Check(R"(, "29": "", "7": "")");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "201\t99001700\tV17    - Family name must be present\n"
            "203\t99017301\tV173A  - Daytime phone number required\n");
}

TEST_F(CliCheckTest, AuditRunsOnAValidReturn) {
  const Run run = Check(R"(, "409": ["Bank", "0", ""])");  // interest of nil
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.out,
      "1501\t97500400\tTE5004 - No interest income is shown. Check bank accounts to ensure any interest is "
      "disclosed\n");
}

TEST_F(CliCheckTest, TodayDecidesTheBirthDateRule) {
  EXPECT_EQ(Check(R"(, "27": "02/09/2002", "121": 0.0011)", "--today 02/09/2002").status, 0);
  const Run run = Check(R"(, "27": "02/09/2002", "121": 0.0011)", "--today 01/09/2002");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("(DOB = 02/09/2002  Date: 01/09/2002)"), std::string::npos) << run.out;
}

TEST_F(CliCheckTest, ExplainFollowsEachMessageWithTheAnswersItsCheckRead) {
  const Run run = Check(R"(, "29": "", "7": "")", "--today 01/09/2002 --explain");
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> lines;
  std::stringstream out(run.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 4u) << run.out;
  // The message as check prints it, then its answers: a tab, the words, a tab, the screen.
  EXPECT_EQ(lines[0], "201\t99001700\tV17    - Family name must be present");
  EXPECT_TRUE(lines[1].starts_with("\t")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(": blank\t201")) << lines[1];
  const auto phone =
      std::find(lines.begin(), lines.end(), "203\t99017301\tV173A  - Daytime phone number required");
  ASSERT_NE(phone, lines.end()) << run.out;
  // The rule read the area code and the number, both asked on the address screen; the number is empty.
  ASSERT_EQ(lines.end() - phone, 3) << run.out;
  EXPECT_TRUE(phone[1].starts_with("\t") && phone[1].ends_with("\t203")) << phone[1];
  EXPECT_TRUE(phone[2].ends_with(": blank\t203")) << phone[2];

  const Run json = Check(R"(, "7": "")", "--today 01/09/2002 --explain --json");
  EXPECT_NE(json.out.find("\"reasons\": [{\"tag\": 7, \"screen\": 201, \"words\": "), std::string::npos)
      << json.out;
  // Without --explain nothing changes for the scripts that read the lines.
  EXPECT_EQ(Check(R"(, "7": "")").out, "201\t99001700\tV17    - Family name must be present\n");
}

TEST_F(CliCheckTest, BadInputGivesStatusTwo) {
  EXPECT_EQ(Check("", "--today 31/02/2002").status, 2);
  EXPECT_EQ(Cli("check").status, 2);
  EXPECT_EQ(Cli("check '" + dir.File("missing.json") + "'").status, 2);
  WriteBytes(dir.File("R.TAX"), "12345");
  EXPECT_EQ(Cli("check '" + dir.File("R.TAX") + "'").status, 2);
  EXPECT_EQ(Cli("check '" + dir.File("R.TAX") + "' --tfn 123456782").status, 2);
}

}  // namespace
}  // namespace qelt
