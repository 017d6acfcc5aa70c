// Complete returns of the kinds people lodge, each in its own folder under
// tests/data/scenarios/: ANSWERS.json, what `qelt-cli check` prints for it
// (check.txt) and what `qelt-cli estimate` prints (estimate.txt). A correct
// return checks clean, so a rule that fires on one of them is a defect.
//
// After an intended change, write the expectations again with
//   QELT_UPDATE_SCENARIOS=1 build/tests/cli/cli_tests --gtest_filter='Scenarios/*'
// and read the difference before committing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/CliRunner.h"
#include "support/Scenarios.h"

namespace qelt {
namespace {

namespace fs = std::filesystem;

const fs::path kScenarios = fs::path(QELT_TEST_DATA) / "scenarios";

// The estimate without the date of the run (field 396), which is today's.
std::string WithoutRunDate(const std::string& estimate) {
  std::istringstream lines(estimate);
  std::string kept, line;
  while (std::getline(lines, line))
    if (!line.starts_with("396 ")) kept += line + "\n";
  return kept;
}

class Scenarios : public ::testing::TestWithParam<std::string> {
 protected:
  // Compares with the expectation file, or writes it when asked to.
  static void Expect(const fs::path& file, const std::string& actual) {
    if (std::getenv("QELT_UPDATE_SCENARIOS")) {
      test::WriteBytes(file.string(), actual);
      return;
    }
    EXPECT_EQ(actual, test::ReadBytes(file.string())) << file;
  }
  test::TempDir dir;
};

TEST_P(Scenarios, ChecksAndEstimatesAsExpected) {
  const fs::path folder = kScenarios / GetParam();
  const std::string answers = test::Quote((folder / "ANSWERS.json").string());
  const test::CliRun check = test::RunCli(dir, "check " + answers + " --today 01/09/2002");
  EXPECT_EQ(check.err, "");
  Expect(folder / "check.txt", check.out);
  const test::CliRun estimate = test::RunCli(dir, "estimate " + answers);
  EXPECT_EQ(estimate.status, 0) << estimate.err;
  Expect(folder / "estimate.txt", WithoutRunDate(estimate.out));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Scenarios, ::testing::ValuesIn(test::ScenarioFolders()),
                         test::ScenarioTestName);

}  // namespace
}  // namespace qelt
