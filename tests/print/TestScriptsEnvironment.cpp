// Every print test sees the tests' own scripts beside the program's forms.

#include <gtest/gtest.h>

#include "support/TestScripts.h"

namespace {

class TestScriptsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { qelt::RegisterTestScripts(); }
};

[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestScriptsEnvironment);

}  // namespace
