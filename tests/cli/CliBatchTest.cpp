// Many returns in one call: each from a fresh store, each reported on its
// own, in the order given, whatever the number of threads or worker processes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/CliRunner.h"

namespace qelt {
namespace {

using test::Quote;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string kData = QELT_TEST_DATA;

class CliBatchTest : public ::testing::Test {
 protected:
  test::CliRun Cli(const std::string& args) { return test::RunCli(dir, args); }

  // Two returns that differ in nearly every answer, and a bad one.
  void SetUp() override {
    std::filesystem::create_directories(dir.File("in"));
    std::filesystem::copy_file(kData + "/scenarios/lost-payment-summary/ANSWERS.json", A());
    std::filesystem::copy_file(kData + "/scenarios/salary-and-investments/ANSWERS.json", B());
    std::filesystem::copy_file(kData + "/golden/RETURN.TAX", dir.File("in/d.TAX"));
    WriteBytes(dir.File("bad.json"), "{\"fields\": {\"1\": ");
  }
  std::string A() const { return dir.File("in/a.json"); }
  std::string B() const { return dir.File("in/b.json"); }

  // What one call for a single input prints, each line after the file name.
  std::string Alone(const std::string& command, const std::string& input, const std::string& options) {
    const test::CliRun run = Cli(command + " " + Quote(input) + " " + options);
    EXPECT_LE(run.status, 1) << run.err;
    std::istringstream lines(run.out);
    std::string out;
    for (std::string line; std::getline(lines, line);) out += input + "\t" + line + "\n";
    return out;
  }

  TempDir dir;
};

// Whatever one return's answers leave in the store must not reach the next:
// both orders, and spread over workers, give what separate calls give.
TEST_F(CliBatchTest, ReturnsInOneCallGiveWhatSeparateCallsGive) {
  struct Case {
    const char* command;
    std::string options;
  };
  for (const Case& c :
       {Case{"estimate", ""}, Case{"check", "--today 01/09/2002"}, Case{"check", "--today 01/07/2001"}}) {
    const std::string a = Alone(c.command, A(), c.options), b = Alone(c.command, B(), c.options);
    ASSERT_FALSE(c.command == std::string("estimate") && (a.empty() || a == b));
    for (const char* jobs : {"", "--jobs 2", "--jobs 7", "--jobs 2 --isolate"}) {
      const std::string both = " " + c.options + " " + jobs;
      EXPECT_EQ(Cli(std::string(c.command) + " " + Quote(A()) + " " + Quote(B()) + both).out, a + b)
          << c.command << both;
      EXPECT_EQ(Cli(std::string(c.command) + " " + Quote(B()) + " " + Quote(A()) + both).out, b + a)
          << c.command << both;
    }
  }
}

// A bad file among good ones fails alone: it says why, the others are done,
// and the exit status says that one failed.
TEST_F(CliBatchTest, ABadFileFailsAloneAndTheOthersGoOn) {
  for (const char* jobs : {"", "--jobs 3"}) {
    const test::CliRun run = Cli("estimate " + Quote(A()) + " " + Quote(dir.File("bad.json")) + " " +
                                 Quote(dir.File("none.json")) + " " + Quote(B()) + " --json " + jobs);
    EXPECT_EQ(run.status, 2) << jobs;
    std::istringstream lines(run.out);
    std::vector<std::string> objects;
    for (std::string line; std::getline(lines, line);) objects.push_back(line);
    ASSERT_EQ(objects.size(), 4u) << run.out;
    EXPECT_EQ(objects[0].rfind("{\"file\": \"" + A() + "\", \"status\": 0, \"estimate\": {", 0), 0u)
        << objects[0];
    EXPECT_EQ(objects[1].rfind("{\"file\": \"" + dir.File("bad.json") + "\", \"status\": 2, \"error\": ", 0),
              0u)
        << objects[1];
    EXPECT_NE(objects[2].find("\"status\": 2, \"error\": "), std::string::npos) << objects[2];
    EXPECT_NE(objects[3].find("\"status\": 0, \"estimate\": {\"883\""), std::string::npos) << objects[3];
    EXPECT_NE(run.err.find(dir.File("bad.json") + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(dir.File("none.json")), std::string::npos) << run.err;
  }
}

// --json means JSON for one input too: check and lodge print the line a
// return of many prints.
TEST_F(CliBatchTest, JsonForOneInputIsJson) {
  const test::CliRun check = Cli("check " + Quote(A()) + " --today 01/09/2002 --json");
  EXPECT_EQ(
      check.out.rfind(
          "{\"file\": \"" + A() + "\", \"status\": " + std::to_string(check.status) + ", \"messages\": [", 0),
      0u)
      << check.out;
  EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 1) << check.out;
}

// A folder stands for its returns; --tfn opens the .TAX among them, and
// lodge writes each return's file into the -o folder, as a single lodge would.
TEST_F(CliBatchTest, AFolderOfAnswersAndSavedReturns) {
  const test::CliRun run = Cli("lodge " + Quote(dir.File("in")) + " --tfn 123456782 --today 01/09/2002 -o " +
                               Quote(dir.File("out")));
  EXPECT_EQ(run.status, 1) << run.err;  // the saved return has messages, the answers none
  EXPECT_EQ(run.out.find(A()), std::string::npos) << run.out;
  EXPECT_EQ(run.out.rfind(dir.File("in/d.TAX") + "\t", 0), 0u) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("out/d.VEL")));
  for (const std::string name : {"a", "b"}) {
    ASSERT_EQ(Cli("lodge " + Quote(dir.File("in/" + name + ".json")) + " --today 01/09/2002 -o " +
                  Quote(dir.File(name + ".VEL")))
                  .status,
              0);
    EXPECT_EQ(ReadBytes(dir.File("out/" + name + ".VEL")), ReadBytes(dir.File(name + ".VEL"))) << name;
  }
  // Without --tfn the saved return alone fails.
  const test::CliRun noTfn = Cli("estimate " + Quote(dir.File("in")) + " --json");
  EXPECT_EQ(noTfn.status, 2);
  EXPECT_NE(noTfn.out.find("\"file\": \"" + dir.File("in/d.TAX") +
                           "\", \"status\": 2, \"error\": \"a .TAX file needs --tfn"),
            std::string::npos)
      << noTfn.out;
  EXPECT_EQ(Cli("estimate " + Quote(dir.File("out")) + " --jobs 0").status, 2);
  EXPECT_EQ(Cli("estimate " + Quote(dir.File("nothing-here")) + "/").status, 2);
}

// lodge among several: a bad return and a second return of the same name
// fail alone and write nothing, and the others' files are what one lodge
// each writes (the second "a" would otherwise overwrite the first's file).
TEST_F(CliBatchTest, LodgeWritesEachGoodReturnAndFailsTheRestAlone) {
  std::filesystem::create_directories(dir.File("again"));
  std::filesystem::copy_file(B(), dir.File("again/A.json"));
  for (const std::string name : {"a", "b"})
    ASSERT_EQ(Cli("lodge " + Quote(dir.File("in/" + name + ".json")) + " --today 01/09/2002 -o " +
                  Quote(dir.File(name + ".VEL")))
                  .status,
              0);
  for (const char* jobs : {"", "--jobs 3"}) {
    const std::string out = dir.File(*jobs ? "out-jobs" : "out");
    const test::CliRun run =
        Cli("lodge " + Quote(A()) + " " + Quote(dir.File("bad.json")) + " " + Quote(B()) + " " +
            Quote(dir.File("again/A.json")) + " --today 01/09/2002 --json -o " + Quote(out) + " " + jobs);
    EXPECT_EQ(run.status, 2) << jobs;
    std::istringstream lines(run.out);
    std::vector<std::string> objects;
    for (std::string line; std::getline(lines, line);) objects.push_back(line);
    ASSERT_EQ(objects.size(), 4u) << run.out;
    EXPECT_EQ(objects[0], "{\"file\": \"" + A() + "\", \"status\": 0, \"messages\": [], \"lodgment\": \"" +
                              out + "/a.VEL\"}")
        << jobs;
    EXPECT_NE(objects[1].find("\"status\": 2, \"error\": "), std::string::npos) << objects[1];
    EXPECT_NE(objects[2].find("\"status\": 0, "), std::string::npos) << objects[2];
    EXPECT_NE(objects[3].find("\"status\": 2, \"error\": \"" + dir.File("again/A.json") + ": " + A() +
                              " already writes"),
              std::string::npos)
        << objects[3];
    EXPECT_EQ(ReadBytes(out + "/a.VEL"), ReadBytes(dir.File("a.VEL"))) << jobs;
    EXPECT_EQ(ReadBytes(out + "/b.VEL"), ReadBytes(dir.File("b.VEL"))) << jobs;
    EXPECT_FALSE(std::filesystem::exists(out + "/bad.VEL")) << jobs;
    EXPECT_FALSE(std::filesystem::exists(out + "/A.VEL")) << jobs;
  }
}

}  // namespace
}  // namespace qelt
