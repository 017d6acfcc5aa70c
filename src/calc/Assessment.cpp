#include "calc/Assessment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "calc/BabyBonus.h"
#include "calc/CalcRounding.h"
#include "calc/ExplainHooks.h"
#include "calc/OffsetTotals.h"
#include "calc/TaxScales.h"
#include "store/Amounts.h"
#include "store/Clock.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr int kEtpKind = 2;
// The low rate threshold of eligible termination payments for 2001-02.
constexpr long double kEtpLowRateThreshold = 105843.0L;

// Inputs count as 0 when missing; the zero markers count as 0 too. Reads
// and writes are reported for explanations.
long double v(int tag, int sign = 0) {
  const long double x = GetFieldVal(tag, true);
  explain::Read(tag, x, sign);
  return x;
}
// A field's net value when it is not empty, else 0.
long double ne(int tag, int sign = 0) { return FieldNotEmpty(tag) ? v(tag, sign) : 0.0L; }
void set(int tag, long double value) {
  SetFieldVal(tag, value);
  explain::Wrote(tag, value);
}

long double SumNonEmpty(std::initializer_list<int> tags) {
  long double sum = 0.0L;
  for (int tag : tags) sum += ne(tag, 1);
  return sum;
}

long double Positive(long double x) { return x > 0.0L ? x : 0.0L; }

std::string Trimmed(const std::string& text) { return std::string(TrimText(text)); }

struct LevyResult {
  long double net = 0.0L;        // the Medicare levy after every reduction
  long double surcharge = 0.0L;  // the Medicare levy surcharge
  long double reduction = 0.0L;  // the family reduction
  bool belowFamilyUpper = false;
  bool atOrBelowFamilyLower = false;
};

// The working amounts of one run.
struct Run {
  long double ti = 0.0L;          // taxable income, field 96
  long double deductions = 0.0L;  // the deductions apportioned against exempt income
  bool hasEfei = false;           // exempt foreign employment income given (field 191)
  long double efei = 0.0L;
  long double efeiBase = 0.0L;  // the base amount of the exempt-income method
  long double excludedLumpSum = 0.0L;
  LevyResult levy;
};

// ---------------------------------------------------------------------------
// Medicare levy and surcharge

const MedicareThresholdSet& LevyThresholds() {
  const TaxScaleState& s = TaxScale();
  if (s.pensionAge && (FieldNotEmpty(68) || FieldNotEmpty(103))) return kMedicareSenior;
  if (s.pensioner) return kMedicarePensioner;
  return kMedicareOther;
}

// The levy the spouse would pay on their own income, to see how much of the
// family reduction is theirs.
long double SpouseMedicareLevy(long double income) {
  const bool senior = TaxScale().spousePensionAge;
  const long double lower = senior ? 20000.0L : 14539.0L;
  const long double upper = senior ? 21621.0L : 15717.0L;
  if (income > upper) return income * 0.015L;
  if (income > lower) return (income - lower) * 0.2L;
  return 0.0L;
}

bool SpouseAllYearOrToYearEnd() {
  return FieldChecked(266) || GetFieldStr(269) == "30/06/2002" || FieldChecked(1312);
}

// The exempt-income method: a levy or surcharge worked out on income that
// includes the exempt foreign income, applied at its average rate to the base.
long double ApportionToBase(long double amount, long double income, long double base) {
  const long double rate = income > 0.0L ? RoundDecimals(Int(amount) / income, 8) : 0.0L;
  return Positive(GuardedTruncCents(rate * base));
}

// `ti` is the taxable income, or with exempt foreign income the taxable income
// plus that income.
LevyResult CalculateMedicareLevy(const Run& run, long double ti) {
  const MedicareThresholdSet& set = LevyThresholds();
  const TaxScaleState& scale = TaxScale();
  LevyResult out;
  const long double levyIncome = ti - run.excludedLumpSum;

  if (scale.resident || run.efei != 0.0L) {
    long double gross = 0.0L;
    if (levyIncome > set.singleUpper)
      gross = levyIncome * 0.015L;
    else if (levyIncome > set.singleLower)
      gross = (levyIncome - set.singleLower) * 0.2L;  // shading in
    if (gross != 0.0L) gross = Int(RoundDecimals(gross, 10) * 100.0L + 0.00000000001L) / 100.0L;

    const std::int64_t children = explain::Count(113);
    const bool family = children >= 1 || SpouseAllYearOrToYearEnd() || Trimmed(GetFieldStr(100)) == "H";
    long double levy = gross;
    if (family) {
      const long double c = static_cast<long double>(children);
      const long double lower = set.familyLower + c * set.perChild;
      const long double upper = Int((c * set.perChild + set.familyLower) * 40.0L / 37.0L);
      const long double spouseIncome = v(270);
      const long double familyIncome = SpouseAllYearOrToYearEnd() ? levyIncome + spouseIncome : levyIncome;
      if (familyIncome <= upper) {
        out.belowFamilyUpper = familyIncome < upper;
        if (familyIncome <= lower) {
          out.atOrBelowFamilyLower = true;
          levy = 0.0L;
        } else {
          long double reduction = lower * 0.015L - (familyIncome - lower) * 0.185L;
          if (spouseIncome >= 14540.0L && familyIncome > 0.0L) {
            // The taxpayer takes their share by income, and whatever the
            // spouse's share exceeds the spouse's own levy.
            long double own = reduction * levyIncome / familyIncome;
            const long double spouseShare = reduction - own;
            const long double spouseLevy = SpouseMedicareLevy(spouseIncome);
            if (spouseShare > spouseLevy) own += spouseShare - spouseLevy;
            reduction = own;
          }
          out.reduction = Positive(reduction);
          levy = gross - out.reduction;
        }
      }
    }
    // Days of full and half exemption.
    const long double fullDays = static_cast<long double>(explain::Count(114));
    const long double halfDays = static_cast<long double>(explain::Count(116));
    const long double full = RoundUpToCent(fullDays * levy / 365.0L);
    const long double half = RoundUpToCent(halfDays * levy / 365.0L / 2.0L);
    out.net = Positive(levy - full - half);
  }
  if (run.hasEfei && GetFieldVal(191) != 0.0L) out.net = ApportionToBase(out.net, levyIncome, run.efeiBase);

  // Surcharge for the days not covered by private hospital insurance.
  const long double coveredDays = FieldChecked(120) ? 365.0L : v(117);
  long double surchargeIncome = Round(v(107) + ti - run.excludedLumpSum);
  if (v(126) > 1940.0L) surchargeIncome += v(126);
  // Whatever the cover, no surcharge at or below the threshold.
  if (scale.resident && coveredDays != 365.0L && SurchargeIncomeAboveThreshold(surchargeIncome)) {
    const long double income = surchargeIncome;
    long double surcharge = (365.0L - Round(v(117))) * income * 0.01L / 365.0L;
    if (surcharge != 0.0L) surcharge = Positive(Round(RoundDecimals(surcharge, 10) * 100.0L) / 100.0L);
    if (run.hasEfei && GetFieldVal(191) != 0.0L) surcharge = ApportionToBase(surcharge, ti, run.efeiBase);
    out.surcharge = surcharge;
  }
  return out;
}

// The levy's rule in words, by the way it came out.
const char* LevyWords(const LevyResult& levy) {
  if (levy.atOrBelowFamilyLower) return "No Medicare levy: family income at or below the family threshold";
  if (levy.reduction > 0.0L) return "Medicare levy reduced for low family income";
  if (levy.net == 0.0L) return "No Medicare levy: income at or below the threshold, or not resident";
  return "Medicare levy: 1.5% of taxable income (20% of the income above the threshold where that is less), "
         "less the days of exemption";
}

// ---------------------------------------------------------------------------
// Lump sum A and eligible termination payments

struct EtpComponents {
  // Index 0: under 55 at payment; index 1: 55 and over.
  std::array<long double, 2> fivePercent{};
  std::array<long double, 2> untaxed{};
  std::array<long double, 2> taxed{};
  long double deathTaxed = 0.0L;
  long double deathUntaxed = 0.0L;  // of the 55-and-over group only
  int age = 0;                      // at the last payment, or at the year end
};

int WholeYearsOfAge(const Date& date) { return SaturatingToInt(Int(AgeAt(date))); }

EtpComponents CollectEtpComponents() {
  EtpComponents c;
  c.age = WholeYearsOfAge(kYearEnd);
  if (FieldNotEmpty(61)) {
    ScratchGuard keep;
    std::optional<Date> paid;  // a payment without a date takes the previous one's
    const int last = LastWorksheetNumber(kEtpKind);
    for (int w = 1; w <= last; ++w) {
      PeekWorksheet(kEtpKind, w);
      if (const auto date = ParseDate(GetFieldStr(713))) paid = date;
      c.age = paid ? WholeYearsOfAge(*paid) : 0;
      const bool deathBenefit = FieldChecked(711);
      // A death benefit paid to a dependant is not part of the taxable ETP
      // amount (its totals leave it out), so it has no slice to offset.
      if (deathBenefit && FieldChecked(712)) continue;
      const size_t group = c.age > 54 ? 1 : 0;
      c.fivePercent[group] += v(725) + v(726);
      c.untaxed[group] += v(727);
      c.taxed[group] += v(728);
      if (deathBenefit) {
        c.deathTaxed += v(728);
        c.taxed[group] -= v(728);
        if (c.age >= 55) {
          c.deathUntaxed += v(727);
          c.untaxed[group] -= v(727);
        }
      }
    }
  }
  for (long double& amount : c.fivePercent)
    if (amount != 0.0L) amount = Round(amount / 20.0L);
  return c;
}

void SplitAtThreshold(long double amount, long double& remaining, long double& low, long double& high) {
  if (amount < remaining) {
    low = amount;
    high = 0.0L;
    remaining -= amount;
  } else {
    high = amount - remaining;
    low = remaining;
    remaining = 0.0L;
  }
}

// Adds the tax on a slice of `slice` dollars sitting on income `floor`, each
// bracket portion at the lower of `cap` and the bracket's rate.
void TaxOnSlice(long double floor, long double cap, long double slice, long double& running) {
  if (slice <= 0.0L) return;
  if (floor > 20000.0L) {
    running += slice * cap;
    return;
  }
  const TaxScaleState& s = TaxScale();
  const long double taxFree = s.taxFreeThreshold;
  const long double lowRate = s.resident ? 0.17L : 0.29L;
  long double left = slice;
  auto take = [&](long double width, long double rate) {
    const long double part = std::min(left, Positive(width));
    running += part * std::min(cap, rate);
    left -= part;
  };
  if (floor <= taxFree) {
    take(taxFree - floor, 0.0L);
    take(20000.0L - taxFree, lowRate);
  } else {
    take(20000.0L - floor, lowRate);
  }
  take(30000.0L, 0.30L);
  take(10000.0L, 0.42L);
  take(left, 0.47L);
}

long double LumpSumOffset(Run& run) {
  const TaxScaleState saved = TaxScale();
  run.excludedLumpSum = 0.0L;
  long double offset = 0.0L;

  const long double lumpSums = ne(58) + ne(61);
  if (lumpSums > 0.005L) {
    const EtpComponents c = CollectEtpComponents();
    const long double a = lumpSums - (c.fivePercent[0] + c.fivePercent[1]);
    if (a > 0.0L) {
      // The tax there would be without the lump sums.
      const long double income = run.ti - a;
      long double without = 0.0L;
      if (!run.hasEfei) {
        const long double f62 = ne(62);
        without = TaxOn(income - f62) + f62 * 0.47L;
      } else {
        const long double x = income + run.efei;
        const long double d = run.deductions;
        const long double t = Int(TaxOn(x));
        const long double base = d + x > 0.0L ? income + d - Int((income + d) / (d + x) * d) : income;
        without = x > 0.0L ? Positive(t / x * base) : 0.0L;
      }
      const long double ordinary = saved.tax - without;
      long double running = 0.0L;
      if (ordinary > 0.0L) {
        // The concessional slices are stacked downward from the top of income.
        long double floor = run.ti;
        long double remaining = kEtpLowRateThreshold;
        auto slice = [&](long double amount, long double cap) {
          floor -= amount;
          TaxOnSlice(floor, cap, amount, running);
        };
        long double low = 0.0L, high = 0.0L;
        slice(c.deathTaxed, 0.15L);
        SplitAtThreshold(c.taxed[1], remaining, low, high);
        slice(low, 0.0L);
        run.excludedLumpSum += low;
        slice(high, 0.15L);
        slice(c.taxed[0], 0.20L);
        slice(c.deathUntaxed, 0.30L);
        SplitAtThreshold(c.untaxed[1], remaining, low, high);
        slice(low, 0.15L);
        slice(high, 0.30L);
        slice(c.untaxed[0] + (c.age < 55 ? ne(58) : 0.0L), 0.30L);
        if (c.age > 54) slice(ne(58), 0.30L);
      }
      offset = ordinary - running;
    }
  }
  set(696, run.excludedLumpSum);
  explain::InputsOf(696);  // and the offset's
  TaxScale() = saved;
  return Positive(offset);
}

// ---------------------------------------------------------------------------
// Foreign tax credits

// Average rate of tax, levy and surcharge net of the offsets that reduce them.
long double ForeignAverageRate(const Run& run, long double foreignIncome) {
  if (foreignIncome == 0.0L || run.ti <= 0.0L) return 0.0L;
  const long double due =
      Positive(TaxScale().tax + v(662) + v(666) - (v(99) + v(220) + v(221) + v(222) + v(679)));
  return RoundDecimals(due / run.ti, 8);
}

struct ForeignClass {
  int income, deductions, paid, credit;
};
constexpr std::array<ForeignClass, 4> kForeignClasses = {{
    {1318, 1325, 1421, 1422},
    {1319, 1326, 1423, 1424},
    {1320, 1327, 1425, 1426},
    {1321, 1328, 1427, 1428},
}};

long double ForeignTaxCredit(const Run& run) {
  if (run.ti <= 0.0L) return 0.0L;
  const long double q = v(186) + v(187) + v(189) + v(190) + v(1318);
  const long double gifts = run.deductions - (v(214) + v(92) + v(93) + v(217));
  const long double rate = ForeignAverageRate(run, run.efei + q);
  long double total = 0.0L;
  bool first = true;
  for (const ForeignClass& k : kForeignClasses) {
    const long double netIncome = v(k.income) - v(k.deductions);
    const long double apportioned = first ? Positive(gifts - v(1399)) : gifts;
    first = false;
    const long double whole = run.ti + apportioned;
    const long double share = whole > 0.0L ? netIncome * run.ti / whole : 0.0L;
    const long double credit = Positive(std::min(v(k.paid), share * rate));
    set(k.credit, credit);
    total += credit;
  }
  return total;
}

// ---------------------------------------------------------------------------
// Offsets

// The spouse's share of a pensioner or senior offset they cannot use.
long double SpouseTransfer(long double spouseIncome, const OffsetRow& row, long double limit) {
  if (spouseIncome > limit) return 0.0L;
  return row.maximum - Positive(spouseIncome - 6000.0L) * 0.17L;
}

// The offset that shades out at 12.5 cents in the dollar above `threshold`,
// rounded up to a dollar.
long double ShadedOffset(long double maximum, long double threshold, long double ti) {
  const long double offset = maximum - Positive(ti - threshold) * 0.125L;
  return offset > 0.0L ? RoundUpDollars(offset) : 0.0L;
}

void BeneficiaryOffset() { set(683, BeneficiaryOffsetOn(v(65), TaxScale().taxFreeThreshold)); }

void PensionerOffset(long double ti) {
  const TaxScaleState& s = TaxScale();
  if (!s.pensioner || s.pensionAge) return;
  // Codes S, Q, J, I, P are categories 1 to 5.
  const size_t code = std::string_view("SQJIP").find(FieldFirstChar(68));
  if (code == std::string_view::npos) return;
  const int category = static_cast<int>(code) + 1;
  long double transfer = 0.0L;
  if (category >= 2 && v(271) + v(272) > 0.0L) {
    const bool threeOrFour = category == 3 || category == 4;
    if (s.spousePensionAge) {
      const OffsetRow& row = SeniorOffsetTable[threeOrFour ? 2 : 4];
      transfer = SpouseTransfer(v(270) + v(809), row, row.threshold - 882.0L);
    } else {
      const OffsetRow& row = PensionerOffsetTable[threeOrFour ? 3 : 4];
      transfer = SpouseTransfer(v(270) + v(272), row, row.threshold);
    }
  }
  const auto& t = PensionerOffsetTable;
  long double maximum = t[static_cast<size_t>(category - 1)].maximum + transfer;
  if (category == 2) maximum = std::max(t[4].maximum + transfer, t[1].maximum);
  if (category == 3) maximum = std::max(t[3].maximum + transfer, t[2].maximum);
  const long double offset = ShadedOffset(maximum, maximum / 0.17L + 6000.0L, ti);
  if (offset > v(683)) set(683, offset);
}

void PlainOffsets() {
  set(676, v(99, 1));
  set(678, v(222, 1));
  set(680, v(221, 1));
  set(681, v(109, 1) + v(219, 1));
  set(674, v(106, 1));
  set(682, v(504, 1) + v(506, 1));
  set(689, v(220, 1));
  set(690, v(502, 1));
  set(694, v(887, 1) + v(955, 1));
}

void LowIncomeOffset(long double ti) {
  long double offset = 0.0L;
  if (TaxScale().resident && ti < 24450.0L)
    offset = ti <= 20700.0L ? 150.0L : 150.0L - (ti - 20700.0L) * 0.04L;
  set(679, offset);
}

void LifeAssuranceBonusOffset() {
  const std::string kind = FieldUpperText(201);
  const char code = kind.empty() ? ' ' : kind.front();
  long double offset = 0.0L;
  if (code == 'A') {
    offset = v(200) * 0.34L;
  } else if (code == 'F') {
    offset = v(200) * 0.33L;
  } else if (code == 'C') {
    // Rows of description, amount and indicator.
    if (const TextList* rows = GetFieldLst(540)) {
      for (size_t i = 0; i + 3 <= rows->size(); i += 3) {
        long double amount = 0.0L;
        if (!ParseAmount((*rows)[i + 1], amount)) continue;
        explain::Cell(540, static_cast<int>(i / 3 + 1), (*rows)[i + 1], 0);
        const std::string indicator = Trimmed((*rows)[i + 2]);
        if (indicator == "A" || indicator == "a") offset += amount * 0.34L;
        if (indicator == "F" || indicator == "f") offset += amount * 0.33L;
      }
    }
  }
  set(686, offset);
}

char SeniorCode() {
  const TaxScaleState& s = TaxScale();
  if (FieldNotEmpty(68)) {
    const char pension = FieldFirstChar(68);
    if (FieldEmpty(270)) {
      switch (pension) {
        case 'I':
          return 'C';
        case 'J':
          return 'A';
        case 'P':
          return 'E';
        case 'Q':
          return 'A';
        case 'S':
          return 'A';
        default:
          return ' ';
      }
    }
    if (s.spousePensionAge) {
      const long double spouse = v(270) + v(809);
      switch (pension) {
        case 'I':
          return 'B';
        case 'P':
          return 'D';
        case 'S':
          return 'A';
        case 'J':
          return spouse >= 16883.0L ? 'A' : 'B';
        case 'Q':
          return spouse >= 11730.0L ? 'A' : 'D';
        default:
          return ' ';
      }
    }
    const long double spouse = v(270) + v(272);
    switch (pension) {
      case 'I':
        return 'C';
      case 'P':
        return 'E';
      case 'S':
        return 'A';
      case 'J':
        return spouse >= 14136.0L ? 'A' : 'C';
      case 'Q':
        return spouse >= 9630.0L ? 'A' : 'E';
      default:
        return ' ';
    }
  }
  if (FieldNotEmpty(103)) {
    const std::string code = Trimmed(GetFieldStr(103));
    return code.size() == 1 ? code.front() : ' ';
  }
  return ' ';
}

void SeniorAustraliansOffset(long double ti) {
  const TaxScaleState& s = TaxScale();
  if (!s.pensionAge) {
    set(684, 0.0L);
    return;
  }
  const char code = SeniorCode();
  const int category = code >= 'A' && code <= 'E' ? code - 'A' + 1 : 0;
  const long double familyIncome = ti + v(270) + v(809);
  const bool computed = (FieldEmpty(103) && FieldNotEmpty(68) && category != 0) ||
                        (category == 1 && ti < 37840.0L) ||
                        ((category == 2 || category == 3) && familyIncome < 70406.0L) ||
                        ((category == 4 || category == 5) && familyIncome < 58244.0L);
  if (!computed) return;
  const OffsetRow& own = SeniorOffsetTable[static_cast<size_t>(category - 1)];
  long double transfer = 0.0L;
  if (category >= 2) {
    if (s.spousePensionAge) {
      transfer = SpouseTransfer(v(270) + v(809), own, own.threshold - 882.0L);
    } else if (category == 2 || category == 4 || v(271) + v(272) > 0.0L) {
      const OffsetRow& row = PensionerOffsetTable[category <= 3 ? 3 : 4];
      transfer = SpouseTransfer(v(270) + v(272), row, row.threshold);
    }
  }
  const long double maximum = own.maximum + transfer;
  const long double offset = ShadedOffset(maximum, maximum / 0.17L + 6000.0L + 882.0L, ti);
  set(684, offset);
  // The beneficiary or pensioner offset is not given as well.
  if (offset > 0.0L) ClearField(683);
}

// ---------------------------------------------------------------------------
// Steps

void ClearOutputs() {
  for (int tag = 661; tag <= 699; ++tag) ClearField(tag);
  for (int tag = 661; tag <= 698; ++tag) SetFieldType(tag, kTypeCents);
  if (!(FieldType(699) == kTypeShortText || FieldType(699) == kTypeLongText)) SetFieldType(699, kTypeUnset);
  for (int tag = 1401; tag <= 1420; ++tag) {
    ClearField(tag);
    SetFieldType(tag, kTypeCents);
  }
  // The foreign tax credits by class, which a nil taxable income leaves unwritten.
  for (const ForeignClass& k : kForeignClasses) ClearField(k.credit);
  if (FieldType(91) != kTypeCents) {
    ClearField(91);
    SetFieldType(91, kTypeCents);
  }
  set(883, 6000);
}

bool UnderEighteen() {
  const auto birth = ParseDate(GetFieldStr(27));
  return birth && *birth > Date{1984, 6, 30};
}

long double TaxFreeThreshold(bool resident) {
  long double threshold = resident ? 6000.0L : 0.0L;
  if (const std::int64_t months = explain::Count(123); months != 0)
    threshold = static_cast<long double>(months) * 500.0L + v(125);
  // A part-year threshold is a share of the full one, never below nothing.
  return std::clamp(threshold, 0.0L, 6000.0L);
}

// Tax on taxable income, with the under-18 rules for income that is not excepted.
long double TaxOnTaxableIncome(long double ti) {
  TaxScaleState& s = TaxScale();
  const long double excessive = ne(62);  // the ETP excessive component is taxed at 47%
  auto adultTaxOnWhole = [&] { return TaxOn(ti - excessive, false) + excessive * 0.47L; };
  const std::string code = Trimmed(GetFieldStr(122));
  long double tax = 0.0L;
  if (s.minor && (code == "M" || code == "N")) {
    long double excepted = ne(121);
    if (ti - excepted <= 416.0L) excepted = ti;
    const long double eligible = ti - excepted;
    const long double minorTax = Positive(TaxOn(eligible, true));
    if (eligible <= 416.0L || eligible >= 1446.0L) {
      tax = minorTax + TaxOn(excepted, false);
    } else {
      const long double exceptedTax = TaxOn(excepted, false);
      const long double wholeTax = adultTaxOnWhole();
      tax = exceptedTax + std::max(minorTax, wholeTax - exceptedTax);
    }
  } else {
    s.minor = false;
    tax = adultTaxOnWhole();
  }
  s.income = ti;
  s.tax = tax;
  return tax;
}

// Tax by the exempt-income method: the average rate on taxable income plus
// exempt foreign income, applied to the base that income leaves.
long double TaxWithExemptForeignIncome(Run& run) {
  const long double x = run.ti + run.efei;
  const long double d = run.deductions;
  const long double notional = Int(TaxOn(x));
  run.efeiBase = d + x > 0.0L ? run.ti + d - Round((run.ti + d) / (d + x) * d) : run.ti;
  const long double rate = x > 0.0L ? RoundDecimals(Round(notional) / x, 8) : 0.0L;
  return Positive(GuardedTruncCents(rate * run.efeiBase));
}

bool HecsIncomeExempt(const LevyResult& levy) {
  return levy.atOrBelowFamilyLower || (levy.belowFamilyUpper && (levy.net == 0.0L || levy.reduction > 0.0L));
}

void HecsRepayment(const Run& run) {
  const long double debt = HecsDebt();
  long double repayment = debt;
  if (debt > 0.01L) {
    long double income = run.ti + v(126);
    if (v(199) < 0.0L) income += -v(199);
    if (HecsIncomeExempt(run.levy)) income = 0.0L;
    repayment = std::min(income * RepaymentRate(HecsRepaymentTable, income), debt);
  }
  set(1402, GuardedTruncCents(repayment));
}

void SfssRepayment(const Run& run) {
  const long double debt = Positive(v(824) + v(825) - v(976) - v(971));
  long double repayment = debt;
  if (debt > 0.01L) repayment = std::min(run.ti * RepaymentRate(SfssRepaymentTable, run.ti), debt);
  set(663, GuardedTruncCents(repayment));
}

void Credits() {
  set(665, v(72, 1) + v(206, 1));
  set(668, v(388, 1) + v(166, 1));
  set(672, v(156, 1) + v(389, 1) + v(165, 1));
  set(677, v(390, 1) + v(168, 1));
  set(667, v(74, 1) + v(78, 1) + v(159, 1));
  set(685, v(77, 1) + v(158, 1));
  set(669, v(1392, 1));
  set(1401, v(1391, 1));
}

// Non-refundable offsets cannot exceed the tax on taxable income, the foreign
// tax credit cannot exceed what is left of tax, levy and surcharge, and the
// private health insurance and baby bonus offsets are paid in full.
void OffsetsUsed() {
  long double used = v(692) - ne(674) - ne(693) - ne(691);
  const long double tax = v(661);
  long double remainder = 0.0L;
  if (tax <= used)
    used = tax;
  else
    remainder = tax - used;
  remainder += v(662) + v(666);
  used += v(691) < remainder ? v(691) : remainder;
  used += ne(674) + ne(693);
  set(670, used);
}

void Result() {
  long double result = v(664, 1) - v(671, -1);
  if (GetFieldStr(1300) == "FX" && WorksheetKindHasItems(kBabyBonusKind)) result = -BabyBonusOfFirstRecord();
  // A nil result is stored as a given zero; one below the store's empty
  // limit would read as no result at all.
  if (std::fabs(result) < kEmptyBelow) result = kZeroMarker;
  set(91, result);
  explain::Read(91, GetFieldVal(91, true));
  if (result >= 0.0L) {
    SetFieldStr(699, "ESTIMATED TAX PAYABLE");
  } else {
    result = -result;
    SetFieldStr(699, "ESTIMATED REFUND DUE");
  }
  explain::WroteText(699);
  explain::InputsOf(699);
  set(675, result);
}

constexpr int kAssessmentOutputs[] = {
    883, 695, 661, 662, 666, 663, 1402, 664, 665, 668, 672,  677,  667,  685,  669, 1401, 673,
    687, 676, 678, 679, 680, 681, 674,  682, 683, 684, 686,  688,  689,  690,  691, 693,  694,
    697, 698, 692, 670, 671, 91,  675,  699, 696, 192, 1422, 1424, 1426, 1428, 396, 397,
};
constexpr int kBabyBonusOutputs[] = {718, 720, 723, 738, 725, 726, 727, 734, 732, 733, 737};

}  // namespace

long double BeneficiaryOffsetOn(long double allowances, long double threshold) {
  long double x = Positive((allowances - threshold) * 0.17L);
  if (allowances > 20000.0L) x = Positive(x + (allowances - 20000.0L) * 0.13L);
  return x != 0.0L ? RoundUpDollars(x) : 0.0L;
}

long double HecsDebt() { return Positive(v(544) + v(545) - v(546) * 1.15L - v(547)); }

void CalculateAssessment() {
  if (!CurrentFieldStore()) return;
  // The outputs are cleared and worked out again: the same estimate is no change.
  SettlingScope settling;
  // Worked-out figures are no change of the taxpayer's to journal.
  const ChangesPaused figures;
  Run run;

  // 1. Outputs cleared, the baby bonus, the head of the estimate.
  ClearOutputs();
  if (WorksheetKindHasItems(kBabyBonusKind)) set(693, BabyBonusOfFirstRecord());
  SetFieldStr(396, FormatDate(Today()));
  explain::WroteText(396);
  SetFieldStr(397, GetFieldStr(8) + " " + GetFieldStr(7));
  explain::WroteText(397);

  // 2. Flags.
  TaxScaleState& scale = TaxScale();
  scale = TaxScaleState{};
  run.ti = v(96);
  set(695, run.ti);
  scale.resident = FieldChecked(2);
  scale.pensionAge = SeniorAgeEligible();
  explain::Constant("Age on 30 June 2002", AgeAt(kYearEnd));
  explain::Flag(922, "1 when of age for the senior Australians tax offset on 30 June 2002, else 2");
  scale.spousePensionAge = SpouseSeniorAgeEligible();
  scale.pensioner = SpouseDetailsFlag();
  explain::Read(67, GetFieldVal(67, true));
  explain::Flag(923, "1 when a pension, allowance or payment is received with its code, else 2");
  scale.minor = UnderEighteen();

  // 3. Tax-free threshold.
  scale.taxFreeThreshold = TaxFreeThreshold(scale.resident);
  set(883, scale.taxFreeThreshold);

  // 4. Deductions apportioned against exempt income. (Primary production
  // averaging has no prior-year data here and changes nothing.)
  run.deductions = v(90) + v(214) + v(92) + v(93) + v(217);
  run.hasEfei = FieldNotEmpty(191);
  run.efei = v(191);

  // 5. Tax on taxable income.
  explain::InputsOf(695);
  set(661, TaxOnTaxableIncome(run.ti));

  // 7. Lump sum A and ETP offset; also the excluded lump sum.
  set(688, LumpSumOffset(run));

  // 8. Medicare levy and surcharge; tax by the exempt-income method.
  if (!run.hasEfei) {
    run.levy = CalculateMedicareLevy(run, run.ti);
  } else {
    const long double tax = TaxWithExemptForeignIncome(run);
    scale.tax = tax;
    explain::InputsOf(661);
    set(661, tax);
    run.levy = CalculateMedicareLevy(run, run.ti + run.efei);
  }
  // The levy is worked on taxable income (with exempt foreign income when
  // there is some), read before the levy's own inputs.
  explain::Read(695, run.ti);
  if (run.hasEfei) explain::Read(191, run.efei);
  if (explain::Recording()) explain::Words(LevyWords(run.levy));
  set(662, run.levy.net);
  explain::InputsOf(662);
  set(666, run.levy.surcharge);

  // 9.-11. Study debts and gross tax.
  HecsRepayment(run);
  SfssRepayment(run);
  set(664, SumNonEmpty({661, 662, 666, 663, 1402}));

  // 12.-18. Credits and offsets.
  Credits();
  BeneficiaryOffset();
  PensionerOffset(run.ti);
  PlainOffsets();
  LowIncomeOffset(run.ti);
  LifeAssuranceBonusOffset();
  SeniorAustraliansOffset(run.ti);

  // 19.-23. Foreign tax credits, totals and credits.
  const long double foreign = ForeignTaxCredit(run);
  set(691, foreign);
  explain::InputsOf(691);
  set(192, foreign);
  set(692, SumNonEmpty({676, 678, 679, 680, 681, 682, 683, 684, 686, 688, 689, 690, 691, 694, 674, 697, 698,
                        693, 1401}));
  OffsetsUsed();
  set(673, v(226, 1));
  set(687, v(959, 1));
  set(671, SumNonEmpty({665, 668, 672, 677, 667, 685, 669, 670, 673, 687}));

  // 24. The refund or tax payable.
  Result();
}

std::span<const int> AssessmentOutputTags() { return kAssessmentOutputs; }
std::span<const int> BabyBonusOutputTags() { return kBabyBonusOutputs; }

std::vector<EstimateOutput> EstimateOutputs() {
  std::vector<EstimateOutput> out;
  auto add = [&out](int tag) {
    if (FieldEmpty(tag)) return;
    if (IsNumericType(FieldType(tag)))
      out.push_back({tag, true, GetFieldVal(tag), {}});
    else if (FieldType(tag) == kTypeShortText || FieldType(tag) == kTypeLongText)
      out.push_back({tag, false, 0.0L, GetFieldStr(tag)});
  };
  for (int tag : kAssessmentOutputs) add(tag);
  if (WorksheetKindHasItems(kBabyBonusKind)) {
    ScratchGuard keep;
    PeekWorksheet(kBabyBonusKind, 1);
    for (int tag : kBabyBonusOutputs) add(tag);
  }
  return out;
}

}  // namespace qelt
