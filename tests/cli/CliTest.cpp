// qelt-cli as its users run it: exit status, messages, and the files left behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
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

// Only printing needs Qt, and it runs in qelt-print: qelt-cli itself must not
// load a Qt library (the dynamic loader lists what it would load; a program
// linked whole loads nothing and just runs). A copy of
// qelt-cli with no qelt-print beside it says what is missing.
TEST_F(CliTest, LoadsNoQtAndHandsPrintingToItsOwnProgram) {
  const std::string list = dir.File("libraries");
  ASSERT_EQ(std::system(("LD_TRACE_LOADED_OBJECTS=1 " + Q(QELT_CLI) + " version >" + Q(list)).c_str()), 0);
  const std::string libraries = ReadBytes(list);
  EXPECT_TRUE(libraries.find("libc.so") != std::string::npos || libraries.rfind("qelt-cli 2002", 0) == 0)
      << libraries;
  EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;

  const std::string alone = dir.File("qelt-cli");
  ASSERT_EQ(std::system(("cp " + Q(QELT_CLI) + " " + Q(alone)).c_str()), 0);
  ASSERT_EQ(std::system((Q(alone) + " print x.json --pdf x.pdf 2>" + Q(dir.File("err"))).c_str()) >> 8, 2);
  EXPECT_NE(ReadBytes(dir.File("err")).find("printing needs qelt-print"), std::string::npos);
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

// A read-only return is not replaced by an import over it: the command says
// why, naming the file, and leaves the file, its mode and its backup alone.
TEST_F(CliTest, ImportOverAReadOnlyReturnIsRefused) {
  const std::string tax = dir.File("R.TAX");
  WriteBytes(tax, "the user's own return");
  ASSERT_EQ(::chmod(tax.c_str(), 0400), 0);
  const CliRun run = Cli("import " + Q(kGolden + "ANSWERS.json") + " -o " + Q(tax));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(tax), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(tax), "the user's own return");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"R.TAX"}));
  struct stat st {};
  ASSERT_EQ(::stat(tax.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0400u);
}

// A return enciphered under 123 456 782 from its plain form.
void WriteReturn(const std::string& path, const std::string& plain) {
  std::string enciphered, error;
  ASSERT_TRUE(EncipherReturnData(plain, DeriveReturnKey("123456782"), enciphered, error)) << error;
  WriteBytes(path, enciphered);
}

std::string I32(int v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<size_t>(i)] = static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
  return s;
}

// The plain form's head: banner, resume section and screen, no history.
std::string Head(int section, int screen) {
  return std::string(kReturnBanner) + I32(section) + I32(screen) + I32(0);
}

TEST_F(CliTest, BadInputFailsWithStatusTwoAndLeavesNoFile) {
  WriteBytes(dir.File("bad.json"), "{\"fields\": {\"2000\": 1}}");
  WriteBytes(dir.File("huge.json"), "{\"fields\": {\"1\": \"123456782\", \"42\": 1e510}}");
  // An amount of 1e510 in a return: it once printed whatever lay past a buffer.
  WriteReturn(dir.File("huge.TAX"), Head(1, 2) + I32(1) + "\x05\x09" + "123456782" + I32(42) + "\x02" +
                                        std::string("\0\0\0\0\0\0\0\x80\x9D\x46", 10));
  WriteReturn(dir.File("where.TAX"), Head(83, 1));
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
      {"export " + Q(dir.File("short.TAX")) + " --tfn 123456782 -o " + Q(out),
       "short.TAX is not a return file"},
      {"export " + golden + " -o " + Q(out), "export needs RETURN.TAX and --tfn DIGITS"},
      {"export " + golden + " --tfn 1 --bogus", "unknown option --bogus"},
      {"frobnicate", "unknown command 'frobnicate'"},
      {"import " + Q(dir.File("huge.json")) + " -o " + Q(out), "tag 42: the number 1e510 is outside"},
      {"estimate " + Q(dir.File("huge.TAX")) + " --tfn 123456782", "(the file is damaged at field 42)"},
      {"lodge " + Q(dir.File("huge.TAX")) + " --tfn 123456782 -o " + Q(out),
       "(the file is damaged at field 42)"},
      {"export " + Q(dir.File("where.TAX")) + " --tfn 123456782 -o " + Q(out), "(the file is damaged)"},
      {"estimate /dev/zero", "/dev/zero: not a regular file"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.json", "huge.TAX", "huge.json", "nojson.json",
                                                     "notfn.json", "short.TAX", "where.TAX"}))
        << c.args;
  }
}

// Opening a return resumes where the program would: export writes that point.
TEST_F(CliTest, ExportWritesTheResumePointOpeningGives) {
  WriteReturn(dir.File("R.TAX"), Head(22, 40) + I32(1) + "\x05\x09" + "123456782");
  const CliRun run = Cli("export " + Q(dir.File("R.TAX")) + " --tfn 123456782");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"section\": 22, \"screen\": 31"), std::string::npos) << run.out;
}

// Out of memory is bad input like any other: a message, status 2, no file;
// never an abort.
TEST_F(CliTest, RunningOutOfMemoryIsReported) {
#if defined(QELT_SANITIZED)
  GTEST_SKIP() << "a sanitizer reserves more address space than the limit this test sets";
#else
  std::string lines;
  for (int i = 0; i < 250000; ++i) lines += (i ? ", \"" : "\"") + std::string(200, 'x') + "\"";
  WriteBytes(dir.File("big.json"), "{\"fields\": {\"1\": \"123456782\", \"1996\": [" + lines + "]}}");
  const std::string command = "(ulimit -v 150000; exec '" + std::string(QELT_CLI) + "' import " +
                              Q(dir.File("big.json")) + " -o " + Q(dir.File("big.TAX")) + ") 2>" +
                              Q(dir.File("err"));
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_NE(ReadBytes(dir.File("err")).find("qelt-cli: not enough memory"), std::string::npos)
      << ReadBytes(dir.File("err"));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"big.json", "err"}));
#endif
}

}  // namespace
}  // namespace qelt
