// Many returns in one process, on threads or spread over workers: every input
// gets its result in input order, also when its work throws or its worker dies.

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
    bool isolate;
    const char* expected;
  };
  // Input 1 throws; on threads input 2 throws what is no exception; input 3
  // kills the process it runs in. In one process that would end the test,
  // so only workers meet it.
  const Case cases[] = {
      {1, false, "done 0\nfailed 1: stopped: bad input\ndone 2\n"},
      {2, true,
       "done 0\nfailed 1: stopped: bad input\ndone 2\n"
       "failed 3: a worker process stopped before this return was done\ndone 4\n"
       "failed 5: a worker process stopped before this return was done\n"},
      {3, false, "done 0\nfailed 1: stopped: bad input\nfailed 2: stopped by an unexpected error\n"},
  };
  for (const Case& c : cases) {
    const size_t count = c.isolate ? 6 : 3;
    testing::internal::CaptureStdout();
    const int status = RunBatch(
        count, c.jobs,
        [&c](size_t i) -> BatchResult {
          if (i == 1) throw std::runtime_error("bad input");
          if (i == 2 && c.jobs == 3) throw 7;
          if (i == 3) std::raise(SIGKILL);
          return {0, "done " + std::to_string(i) + "\n", {}};
        },
        Failed, c.isolate);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 2) << c.jobs;
    EXPECT_EQ(out, c.expected) << c.jobs;
  }
}

}  // namespace
}  // namespace qelt
