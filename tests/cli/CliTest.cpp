// qelt-cli as its users run it: exit status, messages, and the files left behind.

#include <gtest/gtest.h>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string kGolden = std::string(QELT_TEST_DATA) + "/golden/";

using test::CliRun;

class CliTest : public ::testing::Test {
 protected:
  CliRun Cli(const std::string& args) { return test::RunCli(dir, args); }
  static std::string Q(const std::string& path) { return test::Quote(path); }

  TempDir dir;
};

TEST_F(CliTest, HelpNamesTheCommands) {
  const CliRun run = Cli("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("import ANSWERS.json -o RETURN.TAX"), std::string::npos);
  EXPECT_NE(run.out.find("export RETURN.TAX --tfn DIGITS [-o OUT.json]"), std::string::npos);
}

TEST_F(CliTest, ImportAndExport) {
  const std::string tax = dir.File("R.TAX");
  CliRun run = Cli("import " + Q(kGolden + "ANSWERS.json") + " -o " + Q(tax));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(tax), ReadBytes(kGolden + "RETURN.TAX"));

  run = Cli("export " + Q(tax) + " --tfn 123456782 -o " + Q(dir.File("out.json")));
  ASSERT_EQ(run.status, 0) << run.err;
  const CliRun toStdout = Cli("export " + Q(tax) + " --tfn '123 456 782'");
  ASSERT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, ReadBytes(dir.File("out.json")));
  EXPECT_NE(toStdout.out.find("\"40\": 0.0011"), std::string::npos);

  // Importing over an existing return keeps the old one as the backup.
  run = Cli("import " + Q(dir.File("out.json")) + " -o " + Q(tax));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(tax), ReadBytes(kGolden + "RETURN.TAX"));
  EXPECT_EQ(ReadBytes(dir.File("R.BAK")), ReadBytes(kGolden + "RETURN.TAX"));
}

TEST_F(CliTest, BadInputFailsWithStatusTwoAndLeavesNoFile) {
  WriteBytes(dir.File("bad.json"), "{\"fields\": {\"2000\": 1}}");
  WriteBytes(dir.File("nojson.json"), "{\"fields\": ");
  WriteBytes(dir.File("notfn.json"), "{\"fields\": {\"2\": true}}");
  WriteBytes(dir.File("short.TAX"), "12345");
  const std::string golden = Q(kGolden + "RETURN.TAX");
  const std::string out = dir.File("OUT");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"import " + Q(dir.File("absent.json")) + " -o " + Q(out), "absent.json: No such file"},
      {"import " + Q(dir.File("nojson.json")) + " -o " + Q(out), "nojson.json: not valid JSON"},
      {"import " + Q(dir.File("bad.json")) + " -o " + Q(out),
       "bad.json: fields: tag \"2000\" is outside 1..1999"},
      {"import " + Q(dir.File("notfn.json")) + " -o " + Q(out),
       "notfn.json: field 1 holds no tax file number"},
      {"import " + Q(dir.File("bad.json")), "import needs ANSWERS.json and -o RETURN.TAX"},
      {"export " + golden + " --tfn 123456783 -o " + Q(out),
       "Unable to open file - " + kGolden + "RETURN.TAX"},
      {"export " + Q(dir.File("short.TAX")) + " --tfn 123456782 -o " + Q(out), "Invalid file format"},
      {"export " + golden + " -o " + Q(out), "export needs RETURN.TAX and --tfn DIGITS"},
      {"export " + golden + " --tfn 1 --bogus", "unknown option --bogus"},
      {"frobnicate", "unknown command 'frobnicate'"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.json", "nojson.json", "notfn.json", "short.TAX"}))
        << c.args;
  }
}

}  // namespace
}  // namespace qelt
