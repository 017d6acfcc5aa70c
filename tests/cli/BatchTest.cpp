// Many returns in one process or spread over workers: every input gets its
// result in input order, also when its work throws or its worker dies.

#include "cli/Batch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace qelt {
namespace {

BatchResult Failed(size_t i, const std::string& why) {
  return {2, "failed " + std::to_string(i) + ": " + why + "\n", {}};
}

TEST(BatchTest, EveryInputGetsItsResultWhenWorkFailsOrAWorkerDies) {
  struct Case {
    int jobs;
    const char* expected;
  };
  // Input 1 throws; input 3 kills the process it runs in. In one process
  // that would end the test, so only workers meet it.
  const Case cases[] = {
      {1, "done 0\nfailed 1: stopped: bad input\ndone 2\n"},
      {2,
       "done 0\nfailed 1: stopped: bad input\ndone 2\n"
       "failed 3: a worker process stopped before this return was done\ndone 4\n"
       "failed 5: a worker process stopped before this return was done\n"},
  };
  for (const Case& c : cases) {
    const size_t count = c.jobs == 1 ? 3 : 6;
    testing::internal::CaptureStdout();
    const int status = RunBatch(
        count, c.jobs,
        [](size_t i) -> BatchResult {
          if (i == 1) throw std::runtime_error("bad input");
          if (i == 3) std::raise(SIGKILL);
          return {0, "done " + std::to_string(i) + "\n", {}};
        },
        Failed);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2) << c.jobs;
    EXPECT_EQ(out, c.expected) << c.jobs;
  }
}

}  // namespace
}  // namespace qelt
