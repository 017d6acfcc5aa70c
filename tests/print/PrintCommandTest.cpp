// qelt-cli print as its users run it: a return in, a PDF and page images out.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
  // A payment summary and an allowance: the return's salary, tax withheld
  // and total income come only from the recalculation. `more` adds fields.
  std::string Answers(const std::string& more = "") {
    const std::string path = dir.File("answers.json");
    WriteBytes(path, R"({"fields": {"1": "123456782", "7": "CITIZEN", "8": "Jane Mary",
      "404": ["", "ACME Pty Ltd", "52000", "", "", "1200.00", ""],
      "405": ["Car allowance", "1000", "100.50"])" +
                         more + "}}");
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
                         "' --dpi 30 --script MAINFORM:1-2");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  // The tax file number as its box on the screens keeps it.
  for (const char* expected : {"123 456 782", "CITIZEN", "ACME Pty Ltd", "1200.00", "52000", "100.50"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  struct stat st {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // a return is personal
  EXPECT_EQ(ReadBytes(dir.File("png/page-001.png")).substr(1, 3), "PNG");
  EXPECT_EQ(ReadBytes(dir.File("png/page-002.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(ReadBytes(dir.File("png/page-003.png")).empty());
}

// As printing from the program does: the figures on paper are the
// recalculated ones, not what the answers file left in the total boxes.
TEST_F(PrintCommand, PrintsTheRecalculatedTotals) {
  const std::string pdf = dir.File("return.pdf");
  const CliRun run =
      Cli("'" + Answers(R"(, "80": 1, "56": 7)") + "' --pdf '" + pdf + "' --script MAINFORM:3");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = Output("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("TOTAL INCOME OR LOSS"), std::string::npos) << text;
  EXPECT_NE(text.find("53000"), std::string::npos) << "52000 salary and 1000 allowance\n" << text;
}

// Without --script, the pages a taxpayer lodges: the form, and the supplement
// and the business schedule only when the return has answers for them.
TEST_F(PrintCommand, PrintsThePartsOfTheReturnItUses) {
  struct Case {
    const char* more;
    const char* printed;
    bool supplement, business;
  };
  const Case cases[] = {
      {"", "printed 8 pages", false, false},
      {R"(, "169": 500)", "printed 12 pages", true, false},        // a capital gain
      {R"(, "274": "Plumbing")", "printed 16 pages", true, true},  // a business is a supplement item too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.more);
    const std::string pdf = dir.File("return.pdf");
    const CliRun run = Cli("'" + Answers(c.more) + "' --pdf '" + pdf + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.printed), std::string::npos) << run.err;
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("return for individuals"), std::string::npos);
    EXPECT_EQ(text.find("Supplementary section 2002") != std::string::npos, c.supplement);
    EXPECT_EQ(text.find("Business and professional items schedule 2002") != std::string::npos, c.business);
  }
}

// The parts of the program's Preview or Print screen, by name.
TEST_F(PrintCommand, PrintsTheSelectedParts) {
  struct Case {
    const char* select;
    const char* printed;
  };
  const Case cases[] = {
      {"return", "printed 8 pages"},
      {"business,supplement", "printed 8 pages"},
      {"return --script BUSINESS:1", "printed 9 pages"},  // scripts follow the parts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    const CliRun run = Cli("'" + Answers() + "' --pdf '" + dir.File("parts.pdf") + "' --select " + c.select);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.printed), std::string::npos) << run.err;
  }
  // "All details" prints every part the return has, and no blank schedule
  // for a part it does not have.
  struct All {
    const char* more;
    bool supplement, business;
  };
  for (const All& c : {All{"", false, false}, All{R"(, "274": "Plumbing")", true, true}}) {
    SCOPED_TRACE(c.more);
    const CliRun all = Cli("'" + Answers(c.more) + "' --pdf '" + dir.File("all.pdf") + "' --select all");
    ASSERT_EQ(all.status, 0) << all.err;
    const std::string text = Output("pdftotext -layout '" + dir.File("all.pdf") + "' -");
    EXPECT_EQ(text.find("Supplementary section 2002") != std::string::npos, c.supplement);
    EXPECT_EQ(text.find("Business and professional items schedule 2002") != std::string::npos, c.business);
  }
}

// A script asked for by name prints what the same pages show in the whole
// print-out: the estimate worked out, a worksheet's pages once for each of
// its rows, the depreciation lists filled from the worksheets.
TEST_F(PrintCommand, AScriptByNamePrintsAsThePrintOutLaysItOut) {
  const std::string answers = dir.File("worksheets.json");
  WriteBytes(answers, R"({"fields": {"1": "123456782", "7": "CITIZEN", "8": "Jane Mary",
      "404": ["", "ACME Pty Ltd", "52000", "", "", "1200.00", ""]},
    "worksheets": {
      "4": [{"710": "7 Ocean Parade", "712": "Coogee", "717": 18200},
            {"710": "2/15 Hill Street", "712": "Katoomba", "717": 9100}],
      "12": [{"710": "Utility vehicle", "711": "01/09/2000", "712": 30000, "717": 8}]}})");
  struct Case {
    const char* script;
    const char* printed;
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      // Salary and both properties' rent.
      {"ESTIMATE:1", "printed 1 page", {"79300.00", "ESTIMATED"}},
      {"RENT", "printed 2 pages", {"7 Ocean Parade", "Coogee", "18200", "2/15 Hill Street", "9100"}},
      {"DEPNWSH", "printed 1 page", {"Utility vehicle", "30000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string pdf = dir.File("script.pdf");
    const CliRun run = Cli("'" + answers + "' --pdf '" + pdf + "' --script " + c.script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.printed), std::string::npos) << run.err;
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    for (const char* expected : c.shown)
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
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
      // The tests' own scripts are not the program's; the refusal names those that are.
      {"'" + answers + "'" + pdf + " --script SAMPLE", "no print script SAMPLE (built in: "},
      {"'" + answers + "'" + pdf + " --script mainform:3-1", "--script needs"},
      {"'" + answers + "'" + pdf + " --script mainform:9", "print no pages"},
      {"'" + dir.File("r.TAX") + "'" + pdf, "needs --tfn"},
      {"'" + dir.File("missing.json") + "'" + pdf, "missing.json"},
      {"'" + answers + "'" + pdf + " --dpi 5 --png x", "--dpi"},
      {"'" + answers + "'" + pdf + " --select return,recipes", "unknown part \"recipes\""},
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
