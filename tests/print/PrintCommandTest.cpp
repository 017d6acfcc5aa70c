// qelt-cli print as its users run it: a return in, a PDF and page images out.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "support/TempDir.h"

namespace qelt {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

struct CliRun {
  int status = -1;
  std::string err;
};

class PrintCommand : public ::testing::Test {
 protected:
  CliRun Cli(const std::string& args) {
    const std::string command =
        std::string("'") + QELT_CLI + "' print " + args + " >/dev/null 2>'" + dir.File("stderr") + "'";
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadBytes(dir.File("stderr"));
    std::remove(dir.File("stderr").c_str());
    return run;
  }
  std::string Answers() {
    const std::string path = dir.File("answers.json");
    WriteBytes(path, R"({"types": {"42": 2, "41": 3, "1981": 6},
      "fields": {"1": "123456782", "7": "CITIZEN", "8": "Jane Mary", "42": 52000, "41": 123.45,
                 "1981": true, "404": ["ACME Pty Ltd", "1200.00", "52000.00", "Widgets Co", "300.00", "4100.50"]}})");
    return path;
  }
  static std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
      pclose(pipe);
    }
    return out;
  }
  TempDir dir;
};

TEST_F(PrintCommand, WritesThePagesAsPdfAndImages) {
  const std::string pdf = dir.File("return.pdf");
  const CliRun run = Cli("'" + Answers() + "' --pdf '" + pdf + "' --png '" + dir.File("png") +
                         "' --dpi 30 --script Sample:1-4");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  for (const char* expected :
       {"Sample return page", "123456782", "CITIZEN Jane Mary", "52000", "123.45", "FINAL", "Taxpayer Name",
        "ACME Pty Ltd", "Widgets Co", "1500.00", "56101"})  // 56100.50 as "0"
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  struct stat st {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // a return is personal
  EXPECT_EQ(ReadBytes(dir.File("png/page-001.png")).substr(1, 3), "PNG");
  EXPECT_EQ(ReadBytes(dir.File("png/page-002.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(ReadBytes(dir.File("png/page-003.png")).empty());
}

TEST_F(PrintCommand, RefusesBadRequests) {
  const std::string answers = Answers();
  const std::string pdf = " --pdf '" + dir.File("x.pdf") + "'";
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"'" + answers + "'", "needs INPUT and --pdf"},
      {"'" + answers + "'" + pdf + " --script NOSUCH", "no print script NOSUCH"},
      {"'" + answers + "'" + pdf + " --script sample:3-1", "--script needs"},
      {"'" + answers + "'" + pdf + " --script sample:2", "print no pages"},
      {"'" + dir.File("r.TAX") + "'" + pdf, "needs --tfn"},
      {"'" + dir.File("missing.json") + "'" + pdf, "missing.json"},
      {"'" + answers + "'" + pdf + " --dpi 5 --png x", "--dpi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_TRUE(ReadBytes(dir.File("x.pdf")).empty());
}

}  // namespace
}  // namespace qelt
