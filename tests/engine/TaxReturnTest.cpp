// Two returns in one process share nothing: what one works out, validates,
// learns or where it stands in the interview never reaches the other, on one
// thread or on two at once.

#include "engine/TaxReturn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "calc/DerivedTotals.h"
#include "cli/CliInput.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

constexpr const char* kScenarios[] = {"sole-trader", "salary-and-investments", "family-with-a-baby-bonus",
                                      "rent-distributions-and-bonuses"};

// The return's answers read from a scenario's answers file.
void Load(TaxReturn& r, const std::string& scenario) {
  r.With([&] {
    InputProblem problem;
    const std::string answers = std::string(QELT_TEST_DATA) + "/scenarios/" + scenario + "/ANSWERS.json";
    ASSERT_TRUE(LoadReturnInput(answers, "", problem)) << problem.message;
  });
}

// Every field and the position, as the return file holds them.
std::string Contents(TaxReturn& r) { return BuildPlainForm(r.Store(), r.Position()); }

// What a run of the engine over the return gives: the whole store after the
// recalculation, then validation's messages.
std::string Run(TaxReturn& r) {
  r.Recalculate();
  std::string out = Contents(r);
  out += r.Validate() ? "\nvalid" : "\ninvalid";
  for (const ReturnMessage& m : r.Messages()) out += '\n' + std::to_string(m.screen) + ' ' + m.text;
  return out;
}

std::string RunFresh(const std::string& scenario) {
  TaxReturn r;
  Load(r, scenario);
  return Run(r);
}

class TaxReturnTest : public testing::Test {
 protected:
  ScopedFixedClock today{Date{2002, 9, 1}};
};

TEST_F(TaxReturnTest, WorkOnOneReturnLeavesAnotherAsItWas) {
  TaxReturn a, b;
  Load(a, kScenarios[0]);
  Load(b, kScenarios[1]);
  const std::string bBefore = Contents(b);
  const InterviewPosition bWasAt = b.Position();
  a.Position().currentSection = 0;
  b.Position().currentSection = 22;
  b.Position().currentScreen = 7;

  a.Recalculate();
  EXPECT_EQ(b.Position().currentScreen, 7);
  EXPECT_EQ(a.Position().currentSection, 0);
  b.Position() = bWasAt;
  EXPECT_EQ(Contents(b), bBefore) << "recalculating one return changed another";

  // Each keeps its own messages: an empty return has many, a scenario none.
  TaxReturn empty;
  EXPECT_FALSE(empty.Validate());
  const std::vector<ReturnMessage> emptyMessages = empty.Messages();
  ASSERT_FALSE(emptyMessages.empty());
  b.Recalculate();
  EXPECT_TRUE(b.Validate());
  EXPECT_TRUE(b.Messages().empty());
  EXPECT_EQ(empty.Messages().size(), emptyMessages.size());
}

TEST_F(TaxReturnTest, TheFreeFunctionsActOnTheBoundReturn) {
  TaxReturn a, b;
  a.With([] { SetFieldVal(13, 1234.0L); });
  b.With([] { SetFieldVal(13, 99.0L); });
  EXPECT_EQ(a.Store().GetFieldVal(13), 1234.0L);
  EXPECT_EQ(b.Store().GetFieldVal(13), 99.0L);
  // A binding ends with its scope: the thread's own return is current again.
  FieldStore* own = CurrentFieldStore();
  a.With([&] { EXPECT_EQ(CurrentFieldStore(), &a.Store()); });
  EXPECT_EQ(CurrentFieldStore(), own);
}

TEST_F(TaxReturnTest, ReturnsOnTwoThreadsAtOnceGiveWhatEachGivesAlone) {
  std::vector<std::string> alone;
  for (const char* scenario : kScenarios) alone.push_back(RunFresh(scenario));

  constexpr int kRounds = 12;
  std::atomic<int> wrong{0};
  const auto work = [&](size_t first) {
    for (int round = 0; round < kRounds; ++round) {
      const size_t which = (first + static_cast<size_t>(round)) % alone.size();
      if (RunFresh(kScenarios[which]) != alone[which]) ++wrong;
    }
  };
  std::thread one(work, 0), two(work, 1);
  one.join();
  two.join();
  EXPECT_EQ(wrong.load(), 0) << "a return run beside another came out different";
}

// A copy is worked on without touching the return it was made from, and
// works out the same: the worksheet open there is open on the same record.
TEST_F(TaxReturnTest, ACopyWorksOutTheSameAndLeavesItsOriginalAlone) {
  // The first rental property open in the worksheet fields, as its screen has it.
  const auto openRental = [](TaxReturn& r) {
    r.With([] {
      if (!WorksheetKindHasItems(4)) return;
      LoadWorksheet(4, 1);
      Worksheets().number = 1;
    });
  };
  for (const char* scenario : kScenarios) {
    SCOPED_TRACE(scenario);
    TaxReturn original;
    Load(original, scenario);
    openRental(original);
    const std::string before = Contents(original);
    TaxReturn copy;
    copy.CopyFrom(original.State());
    EXPECT_TRUE(Contents(copy) == before) << "the copy holds other fields";
    EXPECT_EQ(copy.Store().Worksheets().kind, original.Store().Worksheets().kind);
    EXPECT_EQ(copy.Store().Worksheets().number, original.Store().Worksheets().number);

    copy.With([] { SetFieldVal(13, 4321.0L); });
    const std::string ran = qelt::Run(copy);
    EXPECT_TRUE(Contents(original) == before) << "the copy's work reached its original";
    EXPECT_NE(original.Store().GetFieldVal(13), 4321.0L);
    TaxReturn again;
    Load(again, scenario);
    openRental(again);
    again.With([] { SetFieldVal(13, 4321.0L); });
    EXPECT_TRUE(ran == qelt::Run(again)) << "the copy works out another return";
  }
}

}  // namespace
}  // namespace qelt
