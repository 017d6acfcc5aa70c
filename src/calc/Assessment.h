#pragma once
// The estimate of the assessment for 2001-02: tax on taxable income, Medicare
// levy and surcharge, HECS and SFSS repayments, the tax offsets, credits and
// the refund or tax payable. It reads the answers and the derived totals and
// writes a fixed block of output fields; nothing else.
//
// The derived totals must be up to date before it runs: their recalculation
// runs first and may itself call CalculateAssessment (it needs the excluded
// lump sum, field 696). CalculateAssessment never recalculates the totals.

#include <span>
#include <string>
#include <vector>

namespace qelt {

// Rebuilds the whole output block from the store's inputs.
void CalculateAssessment();

// The HECS debt the repayment is worked out on: the accumulated and new debt
// less up-front payments (each $100 paid counts $115) and voluntary
// repayments, at least 0. Read from the answers alone.
long double HecsDebt();

// The beneficiary tax offset on item 5's allowances above `threshold`: 17%
// of them, with 13% more of what is above $20,000, rounded up to a dollar.
long double BeneficiaryOffsetOn(long double allowances, long double threshold);
// A full year's tax-free threshold for a resident.
inline constexpr long double kFullTaxFreeThreshold = 6000.0L;

// The result: positive tax payable, negative a refund due (a nil result is
// the given zero); its amount without the sign; the estimate's words for it.
inline constexpr int kResultTag = 91;
inline constexpr int kResultAmountTag = 675;
inline constexpr int kResultWordsTag = 699;

// The output fields of the estimate in the order the estimate lists them.
std::span<const int> AssessmentOutputTags();
// The baby bonus outputs: tags of the baby bonus worksheet record 1.
std::span<const int> BabyBonusOutputTags();

struct EstimateOutput {
  int tag = 0;
  bool number = false;  // a number (value) or a text (text)
  long double value = 0.0L;
  std::string text;
};
// The non-empty outputs of the last assessment: the output block, then the
// baby bonus outputs read from record 1 of the baby bonus worksheets (the
// scratch tags are kept).
std::vector<EstimateOutput> EstimateOutputs();

}  // namespace qelt
