// Explanations over the scenario returns: every figure the estimate shows and
// every derived total has one, a sum's parts add up to the figure, every
// input it names holds the value the return holds, explaining leaves the
// return as it was, and no figure is written without an explanation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RichReturn.h"
#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "cli/AnswersFile.h"
#include "cli/CliInput.h"
#include "explain/Explain.h"
#include "platform/FormOverlay.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"
#include "support/Scenarios.h"

namespace qelt {
namespace {

namespace fs = std::filesystem;

// The benchmarks' rich return (every section, payer and fund lists, dozens
// of worksheets) goes with the scenarios: it reaches rules none of them does.
constexpr const char* kRichReturn = "rich-benchmark-return";

// A small return that reaches the rules the others leave out: the four car
// methods, self-education, the business credits, tax losses of earlier
// years, the medical, relatives' and spouse's superannuation offsets, farm
// management deposits, foreign income, a partnership, a trust's credits,
// a low-value pool, a project pool and non-commercial losses.
constexpr const char* kCompactReturn = "compact-return";
constexpr const char* kCompactAnswers = R"({
  "fields": {
    "2": true, "4": true, "27": "01/07/1960", "120": true, "266": true,
    "404": ["", "Acme", "52000", "", "", "9000.00", ""],
    "554": ["Sedan", "4000", "R", "2"],
    "556": ["Wagon", "30000", "365", "6000"],
    "558": ["Ute", "6000", "2400", "1000", "7000", "365"],
    "560": ["Van", "3000", "60"],
    "564": ["Course fees", "900", "", "", ""],
    "572": ["Meals", "40"],
    "165": 120, "166": 80, "168": 40,
    "1313": ["1999-2000", "", "", "", "", "700", "300"],
    "500": ["Surgery", "4000", "1500"],
    "480": ["MOTHER", "P", "1000", "200"],
    "218": 1000, "856": 9000,
    "433": ["Deposit", "500", "2000"],
    "1394": ["Embassy", "3000", "400"],
    "441": ["Overseas pension", "P", "5000", "500", "0"],
    "453": ["Tools", "120"],
    "894": ["Smith & Co", "2000", "3000", "", "100", "50", "", "", "", "", "", "", "", ""],
    "410": ["Lee Trust", "Non-resident beneficiary", "1500", "25.00"]
  },
  "worksheets": {
    "5": [{"712": 1000, "711": ["Drill", "C", "400", "100", "0"]}],
    "6": [{"710": "Hobby farm", "712": true, "714": true, "713": 200, "725": 300},
          {"710": "Pottery", "712": true, "721": true, "713": 150, "725": 250}],
    "16": [{"710": "Mine site", "715": 500, "718": 100, "719": 50}]
  }
})";

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names = test::ScenarioFolders();
  names.insert(names.end(), {kRichReturn, kCompactReturn});
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<FieldRecord> Records() {
  std::vector<FieldRecord> out;
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) out.push_back(*CurrentFieldStore()->Record(tag));
  return out;
}

void Restore(const std::vector<FieldRecord>& records) {
  for (int tag = kFirstTag; tag <= kLastTag; ++tag)
    *CurrentFieldStore()->Record(tag) = records[static_cast<size_t>(tag - kFirstTag)];
}

bool Numeric(int tag) { return IsNumericType(FieldType(tag)); }

// The worked-out figures of the return's own fields; the worksheet scratch
// fields hold one worksheet after another and are checked through the
// worksheets' own figures, not here.
bool ReturnField(int tag) { return !IsScratchTag(tag); }

class ExplainScenario : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == kRichReturn) {
      InitEngine();
      bench::FillRichReturn();
    } else if (GetParam() == kCompactReturn) {
      InitEngine();
      std::string error;
      ASSERT_TRUE(LoadAnswersText(kCompactAnswers, kCompactReturn, error)) << error;
    } else {
      InputProblem problem;
      const fs::path answers = fs::path(QELT_TEST_DATA) / "scenarios" / GetParam() / "ANSWERS.json";
      ASSERT_TRUE(LoadReturnInput(answers.string(), "", problem)) << problem.message;
    }
    RecalculateTotals();
    CalculateAssessment();
  }
  void TearDown() override { FreeFieldStore(); }
};

// The window's form shows the net rent in its first entry: the rental
// worksheets' totals push it there as they work it out.
class FormEntries final : public FormOverlay {
 public:
  int EntryTag(int entry) const override { return entry == 0 ? 199 : 0; }
  void ShowNumber(int, long double) override { ++shown; }
  void ShowText(int, std::string_view) override { ++shown; }
  void ClearEntry(int) override { ++shown; }
  int shown = 0;
};

// Even with a figure out of date (a stale taxable income), explaining works
// the return out aside: the store and the form in the window stay as they were.
TEST_P(ExplainScenario, LeavesTheReturnAsItWas) {
  SetFieldVal(96, 1.0L);
  SetFieldVal(199, 1.0L);
  FormEntries form;
  CurrentFieldStore()->SetOverlay(&form);
  const std::vector<FieldRecord> before = Records();
  SetReturnChanged(false);
  ExplainAllFields();
  EXPECT_FALSE(ReturnChanged());
  for (int tag = kFirstTag; tag <= kLastTag; ++tag)
    EXPECT_TRUE(CurrentFieldStore()->Record(tag)->SameAs(before[static_cast<size_t>(tag - kFirstTag)]))
        << "field " << tag;
  EXPECT_EQ(form.shown, 0);
  EXPECT_EQ(&CurrentFieldStore()->Overlay(), &form);
  CurrentFieldStore()->SetOverlay(nullptr);
}

TEST_P(ExplainScenario, EveryFigureAddsUpFromInputsAsTheReturnHoldsThem) {
  const std::map<int, Explanation> all = ExplainAllFields();
  // The estimate's lines, the baby bonus worksheet's among them.
  for (const EstimateOutput& o : EstimateOutputs()) {
    const auto found = all.find(o.tag);
    ASSERT_NE(found, all.end()) << "estimate line " << o.tag;
    EXPECT_EQ(found->second.isText, !o.number) << "estimate line " << o.tag;
    EXPECT_NEAR(static_cast<double>(found->second.value), static_cast<double>(o.value), 0.005)
        << "estimate line " << o.tag;
  }

  for (const auto& [tag, e] : all) {
    if (!ReturnField(tag) || !Numeric(tag)) continue;
    SCOPED_TRACE("field " + std::to_string(tag) + ": " + e.text);
    EXPECT_FALSE(e.text.empty());
    const long double stored = GetFieldVal(tag, true);
    // A loss under a dollar is shown as a given nil.
    const bool smallLoss = stored == 0.0L && e.value > -1.0L && e.value < 0.0L;
    if (!smallLoss) {
      EXPECT_NEAR(static_cast<double>(stored), static_cast<double>(e.value), 0.005);
    }
    // A figure that is not nil names what it came from.
    EXPECT_TRUE(e.isText || std::fabs(static_cast<double>(e.value)) < 0.005 || !e.terms.empty());
    if (e.sum) {
      long double parts = 0.0L;
      for (const ExplainTerm& t : e.terms) parts += t.sign * t.value;
      EXPECT_NEAR(static_cast<double>(parts), static_cast<double>(e.value), e.rounded ? 1.0 : 0.005);
    }
    for (const ExplainTerm& t : e.terms) {
      // A table's rows are named by their words, not held in a field.
      if (t.tag == 0 || !ReturnField(t.tag) || !Numeric(t.tag)) continue;
      EXPECT_NEAR(static_cast<double>(t.value), static_cast<double>(GetFieldVal(t.tag, true)), 0.005)
          << "input " << t.tag;
    }
  }
}

// Every field an explanation names, figure or input, has words a taxpayer
// knows it by; a worksheet's figure names its worksheet.
TEST_P(ExplainScenario, EveryNamedFieldHasWords) {
  const std::map<int, Explanation> all = ExplainAllFields();
  const std::span<const int> bonus = BabyBonusOutputTags();
  std::set<int> named;
  for (const auto& [tag, e] : all) {
    if (ReturnField(tag)) named.insert(tag);
    for (const ExplainTerm& t : e.terms) {
      // The baby bonus lines of the estimate are figures of their own.
      const bool bonusLine =
          all.contains(t.tag) && std::find(bonus.begin(), bonus.end(), t.tag) != bonus.end();
      if (t.tag != 0 && IsScratchTag(t.tag) && !bonusLine)
        EXPECT_TRUE(!t.words.empty() && t.words.find("Field ") == std::string::npos)
            << "field " << tag << " reads worksheet field " << t.tag << " as \"" << t.words << "\"";
      else if (t.tag != 0)
        named.insert(t.tag);
    }
  }
  std::string bare;
  for (int tag : named)
    if (FieldLabel(tag).starts_with("Field ")) bare += " " + std::to_string(tag);
  EXPECT_EQ(bare, "") << "fields named by their number only";
}

// The inputs of one figure can be told apart: two parts under the same words
// leave the taxpayer guessing which is which.
TEST_P(ExplainScenario, TheInputsOfAFigureHaveWordsOfTheirOwn) {
  for (const auto& [tag, e] : ExplainAllFields()) {
    std::map<std::string, int> seen;
    for (const ExplainTerm& t : e.terms) {
      if (t.tag == 0 || IsScratchTag(t.tag) || !t.words.empty()) continue;
      const auto [at, added] = seen.emplace(FieldLabel(t.tag), t.tag);
      EXPECT_TRUE(added || at->second == t.tag)
          << "field " << tag << ": " << at->second << " and " << t.tag << " are both \"" << at->first << "\"";
    }
  }
}

// A figure says what it is: the estimate's lines, and the worked-out figures
// they read, have words of their own; any other figure described by the
// shape of its parts names itself first.
TEST_P(ExplainScenario, EveryFigureSaysWhatItIs) {
  const std::map<int, Explanation> all = ExplainAllFields();
  const auto shapeOnly = [](const std::string& text) {
    return text.find("figures below") != std::string::npos ||
           text.find("nothing on this return goes into it") != std::string::npos ||
           text.find("a fixed amount") != std::string::npos;
  };
  for (const EstimateOutput& o : EstimateOutputs()) {
    const auto line = all.find(o.tag);
    ASSERT_NE(line, all.end()) << o.tag;
    EXPECT_FALSE(shapeOnly(line->second.text)) << "estimate line " << o.tag << ": " << line->second.text;
    for (const ExplainTerm& t : line->second.terms) {
      const auto input = all.find(t.tag);
      if (t.tag == 0 || !t.words.empty() || input == all.end() || !ReturnField(t.tag)) continue;
      EXPECT_FALSE(shapeOnly(input->second.text))
          << "estimate line " << o.tag << " reads " << t.tag << ": " << input->second.text;
    }
  }
  for (const auto& [tag, e] : all) {
    if (!ReturnField(tag)) continue;
    EXPECT_FALSE(e.text.starts_with("The figures below") || e.text.starts_with("Worked out from"))
        << "field " << tag << " is not named: " << e.text;
  }
}

// A figure the engine writes is found by giving the field another value and
// working the return out again: a field the engine sets no longer holds it.
TEST_P(ExplainScenario, NoFigureIsWrittenWithoutAnExplanation) {
  const std::map<int, Explanation> all = ExplainAllFields();
  const std::vector<FieldRecord> worked = Records();
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    if (!ReturnField(tag) || !Numeric(tag) || FieldEmpty(tag) || all.contains(tag)) continue;
    const long double poison = GetFieldVal(tag) + 1234.5L;
    SetFieldVal(tag, poison);
    RecalculateTotals();
    CalculateAssessment();
    const bool written = !(GetFieldVal(tag) == poison);
    Restore(worked);
    EXPECT_FALSE(written) << "field " << tag << " is worked out but has no explanation";
  }
}

// A married man with one child and a salary: the levy's words follow the
// way it came out, and its inputs are the return's.
class ExplainLevy : public test::AssessmentTest {
 protected:
  std::optional<Explanation> LevyOnSalary(const char* salary) {
    SetFieldChecked(266);  // spouse all year
    SetFieldVal(113, 1);   // one dependent child
    SetFieldLst(404, {"", "Acme", salary, "", "", "0.00", ""});
    return ExplainField(662);
  }
};

TEST_F(ExplainLevy, WordsFollowTheFamilyReduction) {
  const struct {
    const char* salary;
    const char* words;
  } cases[] = {
      {"15000", "No Medicare levy: family income at or below the family threshold"},
      {"27000", "Medicare levy reduced for low family income"},
      {"40000", "Medicare levy: 1.5% of taxable income"},
  };
  for (const auto& c : cases) {
    const std::optional<Explanation> levy = LevyOnSalary(c.salary);
    ASSERT_TRUE(levy) << c.salary;
    EXPECT_TRUE(levy->text.starts_with(c.words)) << c.salary << ": " << levy->text;
    EXPECT_TRUE(std::any_of(levy->terms.begin(), levy->terms.end(), [](const ExplainTerm& t) {
      return t.tag == 113;
    })) << "the children were read";
  }
}

// Worked out: written by the engine on this return or on any; typed: never.
TEST_F(ExplainLevy, WorkedOutFiguresAreKnownBeforeAnyIsExplained) {
  EXPECT_TRUE(IsWorkedOut(96));
  EXPECT_TRUE(IsWorkedOut(662));
  EXPECT_TRUE(IsWorkedOut(56));  // a table's column total
  EXPECT_FALSE(IsWorkedOut(404));
  EXPECT_FALSE(IsWorkedOut(2));
  EXPECT_FALSE(ExplainField(404));
}

// The calculator's net capital gain shows its working: each sale's gain by
// the method it was worked out with, then the losses applied and the
// discount taken off, adding up to the gain.
TEST(ExplainCapitalGains, NetGainShowsTheCalculatorsWorking) {
  struct Part {
    const char* words;
    int sign;
  };
  const Part parts[] = {
      {"Gain on Held over a year (Discount method)", 1},
      {"Gain on Held five months (Other method)", 1},
      {"Capital losses of earlier years applied", -1},
      {"The 50% discount on the discount method gains left after losses", -1},
  };
  InitEngine();
  std::string error;
  ASSERT_TRUE(LoadAnswersText(R"({
    "fields": {"2": true, "4": true, "27": "01/01/1970", "1071": 3},
    "worksheets": {
      "451": [{"710": "Held over a year", "711": "01/02/2001", "712": "01/05/2002", "713": 8000, "714": 5000},
              {"710": "Held five months", "711": "01/11/2001", "712": "01/03/2002", "713": 3500, "714": 3000}],
      "469": [{"1102": 400}]
    }
  })",
                              "capital-gains", error))
      << error;
  RecalculateTotals();
  const std::optional<Explanation> net = ExplainField(fields::kNetCapitalGain);
  ASSERT_TRUE(net);
  EXPECT_GT(net->value, 0.0L);
  EXPECT_EQ(net->text.find("a fixed amount"), std::string::npos) << net->text;
  ASSERT_TRUE(net->sum) << net->text;
  long double total = 0.0L;
  for (const ExplainTerm& t : net->terms) total += t.sign * t.value;
  EXPECT_NEAR(static_cast<double>(total), static_cast<double>(GetFieldVal(fields::kNetCapitalGain)), 0.005);
  for (const Part& p : parts) {
    EXPECT_TRUE(std::any_of(net->terms.begin(), net->terms.end(), [&](const ExplainTerm& t) {
      return t.words == p.words && t.sign == p.sign && t.value > 0.0L;
    })) << p.words;
  }
  FreeFieldStore();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ExplainScenario, ::testing::ValuesIn(ScenarioNames()),
                         test::ScenarioTestName);

}  // namespace
}  // namespace qelt
