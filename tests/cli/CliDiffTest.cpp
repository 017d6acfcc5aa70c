// qelt-cli diff: the same return, a changed field, a changed table row, a
// worksheet added or changed, answers files against saved returns, the JSON
// form, and bad input.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::CliRun;
using test::Quote;
using test::TempDir;
using test::WriteBytes;

constexpr const char* kTfn = "123456782";
constexpr const char* kOtherTfn = "876543210";

// A resident with private hospital cover, one payer (salary $40,000, $8,000
// withheld) and `more` fields or worksheets after them.
std::string Answers(const std::string& salary = "40000", const std::string& more = "",
                    const std::string& tfn = kTfn) {
  return std::string(R"({"fields": {"1": ")") + tfn + R"(", "2": true, "4": true, "27": "01/01/1970",)" +
         R"( "120": true, "404": ["", "Acme", ")" + salary + R"(", "", "", "8000.00", ""]})" + more + "}";
}

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliDiffTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = dir.File(name);
    WriteBytes(path, content);
    return path;
  }
  // The answers saved as a return, enciphered under their tax file number.
  std::string Import(const std::string& name, const std::string& answers) {
    const std::string path = dir.File(name);
    const CliRun run =
        test::RunCli(dir, "import " + Quote(Write(name + ".json", answers)) + " -o " + Quote(path));
    EXPECT_EQ(run.status, 0) << run.err;
    return path;
  }
  CliRun Diff(const std::string& a, const std::string& b, const std::string& options = "") {
    return test::RunCli(dir, "diff " + Quote(a) + " " + Quote(b) + " " + options);
  }
  // The estimate's value of `tag` for an answers file, as estimate prints it.
  std::string Estimated(const std::string& answers, int tag) {
    const CliRun run = test::RunCli(dir, "estimate " + Quote(answers));
    for (const std::string& line : Lines(run.out))
      if (line.rfind(std::to_string(tag) + " ", 0) == 0) return line.substr(line.find(' ') + 1);
    return "(not in the estimate)";
  }

  TempDir dir;
};

TEST_F(CliDiffTest, TheSameReturnDiffersInNothing) {
  const std::string answers = Write("a.json", Answers());
  const std::string saved = Import("A.TAX", Answers());
  for (const auto& [a, b, options] :
       {std::tuple{answers, answers, ""}, std::tuple{saved, saved, "--tfn 123456782"},
        std::tuple{saved, saved, "--json --tfn 123456782"}}) {
    const CliRun run = Diff(a, b, options);
    EXPECT_EQ(run.status, 0) << a << " " << options << "\n" << run.err;
    EXPECT_EQ(run.out, "") << options;
  }
}

// Each change is one line in the form KIND TAG WORDS OLD NEW; what the
// taxpayer gave comes before what is worked out from it.
TEST_F(CliDiffTest, EachDifferenceIsOneLineWithItsWordsAndBothValues) {
  const std::string rental = R"(, "worksheets": {"4": [{"710": "Beach house", "717": "5000"}]})";
  const std::string dearer = R"(, "worksheets": {"4": [{"710": "Beach house", "717": "6500"}]})";
  struct Case {
    const char* what;
    std::string before, after;
    std::vector<std::string> lines;  // the answers' lines, all of them
  } cases[] = {
      {"a field",
       Answers(),
       Answers("40000", "").replace(Answers().find("01/01/1970"), 10, "02/03/1971"),
       {"answer\t27\tPersonal Details: Date of birth\t01/01/1970\t02/03/1971"}},
      {"a table row",
       Answers(),
       Answers("42000"),
       {"answer\t404\tRow 1 of 1 & 3 - Income - Salary or Wages\tAcme | 40000 | 8000.00\tAcme | 42000 | "
        "8000.00"}},
      {"an added worksheet",
       Answers(),
       Answers("40000", rental),
       {"answer\t755\tRental property 1 (Beach house)\t\tentered",
        "answer\t710\tRental property 1 (Beach house): name\t\tBeach house",
        "answer\t717\tRental property 1 (Beach house): gross rent\t\t5000"}},
      {"a removed worksheet",
       Answers("40000", rental),
       Answers(),
       {"answer\t755\tRental property 1 (Beach house)\tentered\t",
        "answer\t710\tRental property 1 (Beach house): name\tBeach house\t",
        "answer\t717\tRental property 1 (Beach house): gross rent\t5000\t"}},
      {"a worksheet's field",
       Answers("40000", rental),
       Answers("40000", dearer),
       {"answer\t717\tRental property 1 (Beach house): gross rent\t5000\t6500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Write("before.json", c.before), after = Write("after.json", c.after);
    const CliRun run = Diff(before, after);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    size_t answers = 0;
    while (answers < lines.size() && lines[answers].rfind("answer\t", 0) == 0) ++answers;
    // What the recalculation writes (the totals, the schedule questions it
    // answers itself) is no answer of the taxpayer's.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(answers)), c.lines)
        << run.out;
    for (size_t i = answers; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind("figure\t", 0), 0u) << "an answer among the figures: " << lines[i];
    for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
  }
}

// The worked-out figures are those of each return recalculated: the result
// is the estimate's before and after the change.
TEST_F(CliDiffTest, FiguresAreTheRecalculatedEstimates) {
  const std::string before = Write("before.json", Answers()), after = Write("after.json", Answers("42000"));
  const CliRun run = Diff(before, after);
  ASSERT_EQ(run.status, 1) << run.err;
  const std::string result = "figure\t675\tEstimated tax payable or refund due\t" + Estimated(before, 675) +
                             "\t" + Estimated(after, 675) + "\n";
  EXPECT_NE(run.out.find(result), std::string::npos) << result << run.out;
}

// A saved return against an answers file, and two saved returns under two
// tax file numbers.
TEST_F(CliDiffTest, ComparesSavedReturnsAndAnswersFiles) {
  std::string changed = Answers("40000", "").replace(Answers().find("01/01/1970"), 10, "02/03/1971");
  const std::string saved = Import("A.TAX", Answers());
  const std::string dob = "answer\t27\tPersonal Details: Date of birth\t01/01/1970\t02/03/1971\n";

  const CliRun mixed = Diff(saved, Write("c.json", changed), "--tfn 123456782");
  EXPECT_EQ(mixed.status, 1) << mixed.err;
  EXPECT_NE(mixed.out.find(dob), std::string::npos) << mixed.out;

  const std::string other = Import("B.TAX", changed.replace(changed.find(kTfn), 9, kOtherTfn));
  const CliRun two = Diff(saved, other, std::string("--tfn ") + kTfn + " --tfn " + kOtherTfn);
  EXPECT_EQ(two.status, 1) << two.err;
  EXPECT_NE(two.out.find(dob), std::string::npos) << two.out;
  // A tax file number is kept as its box shows it, in groups of three.
  EXPECT_NE(two.out.find(std::string("answer\t1\t") +
                         "Personal Details: Your tax file number\t123 456 782\t876 543 210\n"),
            std::string::npos)
      << two.out;
}

TEST_F(CliDiffTest, JsonGivesOneObjectPerDifference) {
  const std::string before = Write("before.json", Answers());
  const std::string after = Write(
      "after.json", Answers("42000", R"(, "worksheets": {"4": [{"710": "Beach house", "717": "5000"}]})"));
  const CliRun plain = Diff(before, after);
  const CliRun json = Diff(before, after, "--json");
  ASSERT_EQ(json.status, 1) << json.err;
  const std::vector<std::string> objects = Lines(json.out);
  EXPECT_EQ(objects.size(), Lines(plain.out).size());
  for (const std::string& o : objects) EXPECT_TRUE(o.front() == '{' && o.back() == '}') << o;
  for (
      const char* expected :
      {R"j({"type": "answer", "what": "row", "tag": 404, "row": 1, "words": "Row 1 of 1 & 3 - Income - Salary or Wages", "old": "Acme | 40000 | 8000.00", "new": "Acme | 42000 | 8000.00", "screen": )j",
       R"j({"type": "answer", "what": "worksheet", "tag": 755, "worksheet": {"kind": 4, "number": 1}, "words": "Rental property 1 (Beach house)", "old": "", "new": "entered", )j",
       R"j({"type": "answer", "what": "worksheet field", "tag": 717, "worksheet": {"kind": 4, "number": 1}, "words": "Rental property 1 (Beach house): gross rent", "old": "", "new": "5000", )j",
       R"j({"type": "figure", "what": "field", "tag": 675, )j"}) {
    EXPECT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;
  }
}

// Bad arguments and unreadable returns end with status 2, nothing on
// standard output, and a message that names the file at fault.
TEST_F(CliDiffTest, BadInputIsRefusedNamingTheFile) {
  const std::string good = Write("good.json", Answers());
  const std::string broken = Write("broken.json", "{\"fields\": ");
  const std::string saved = Import("A.TAX", Answers());
  const std::string missing = dir.File("missing.json");
  struct Case {
    std::string args, says;
  } cases[] = {
      {Quote(good) + " " + Quote(missing), "missing.json"},
      {Quote(broken) + " " + Quote(good), "broken.json"},
      {Quote(good) + " " + Quote(saved), "A.TAX: a .TAX file needs --tfn DIGITS"},
      {Quote(saved) + " " + Quote(good) + " --tfn " + kOtherTfn, "Unable to open file - " + saved},
      {Quote(good) + " " + Quote(good) + " --tfn " + kTfn, "--tfn is for .TAX files only"},
      {Quote(good), "diff needs A B"},
      {Quote(good) + " " + Quote(good) + " " + Quote(good), "diff needs A B"},
      {Quote(saved) + " " + Quote(saved) + " --tfn 1 --tfn 2 --tfn 3", "diff needs A B"},
      {Quote(good) + " " + Quote(good) + " --depth 2", "diff needs A B"},
  };
  for (const Case& c : cases) {
    const CliRun run = test::RunCli(dir, "diff " + c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
  }
}

}  // namespace
}  // namespace qelt
