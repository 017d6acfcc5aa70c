#pragma once
// The rates and tables of the 2001-02 income year: the four tax scales, the
// pensioner and senior offset tables, the HECS and SFSS repayment tables and
// the Medicare levy thresholds.

#include <array>
#include <span>

namespace qelt {

// The one scale record that TaxOnIncome works on. Steps that need the tax on
// some other income save the record, set `income`, call TaxOnIncome and put
// the record back (TaxOn below does exactly that).
struct TaxScaleState {
  long double income = 0.0L;     // set by the caller before each use
  long double rate = 0.0L;       // marginal rate of the bracket chosen
  long double base = 0.0L;       // tax on the income below the bracket
  long double threshold = 0.0L;  // the bracket's lower threshold
  long double tax = 0.0L;        // TaxOnIncome's result
  long double taxFreeThreshold = 6000.0L;
  bool resident = false;
  bool minor = false;  // the under-18 scale applies
  bool pensionAge = false;
  bool spousePensionAge = false;
  bool pensioner = false;
};

// The process-wide record; every assessment rebuilds it.
TaxScaleState& TaxScale();

// Tax on TaxScale().income by the scale its flags choose (resident or not,
// minor or not); sets rate, base, threshold and tax. Never negative.
void TaxOnIncome();
// Tax on `income` by the current scale, or by the minor or adult scale as
// asked; the scale record is left as it was.
long double TaxOn(long double income);
long double TaxOn(long double income, bool minor);

struct OffsetRow {
  long double threshold;
  long double cutOut;
  long double maximum;
};

// Pensioner tax offset, categories 1 to 5 (codes S, Q, J, I, P) at index 0 to 4.
inline constexpr std::array<OffsetRow, 5> PensionerOffsetTable = {{
    {16059.0L, 29739.0L, 1710.0L},
    {16059.0L, 29739.0L, 1710.0L},
    {16059.0L, 29739.0L, 1710.0L},
    {15253.0L, 27837.0L, 1573.0L},
    {13324.0L, 23284.0L, 1245.0L},
}};

// Senior Australians tax offset, categories 1 to 5 (codes A to E) at index 0 to 4.
inline constexpr std::array<OffsetRow, 5> SeniorOffsetTable = {{
    {20000.0L, 37840.0L, 2230.0L},
    {18883.0L, 35203.0L, 2040.0L},
    {18883.0L, 35203.0L, 2040.0L},
    {16306.0L, 29122.0L, 1602.0L},
    {16306.0L, 29122.0L, 1602.0L},
}};

struct RepaymentRow {
  long double threshold;
  long double rate;
};

// The last row of each is a sentinel: an income at or above it finds no
// bracket and repays at its rate, 0.
inline constexpr std::array<RepaymentRow, 9> HecsRepaymentTable = {{
    {0.0L, 0.0L},
    {23242.0L, 0.03L},
    {24511.0L, 0.035L},
    {26413.0L, 0.04L},
    {30639.0L, 0.045L},
    {36978.0L, 0.05L},
    {38922.0L, 0.055L},
    {41838.0L, 0.06L},
    {9999999.0L, 0.0L},
}};

inline constexpr std::array<RepaymentRow, 5> SfssRepaymentTable = {{
    {0.0L, 0.0L},
    {32918.0L, 0.02L},
    {37408.0L, 0.03L},
    {52373.0L, 0.04L},
    {9999999.0L, 0.0L},
}};

// The rate of the first row whose threshold <= income < the next row's
// threshold; the last row's rate when none.
long double RepaymentRate(std::span<const RepaymentRow> table, long double income);

struct MedicareThresholdSet {
  long double singleLower;
  long double singleUpper;
  long double familyLower;
  long double perChild;
};

inline constexpr MedicareThresholdSet kMedicareSenior{20000.0L, 21621.0L, 31729.0L, 2253.0L};
inline constexpr MedicareThresholdSet kMedicarePensioner{16570.0L, 17913.0L, 24534.0L, 2253.0L};
inline constexpr MedicareThresholdSet kMedicareOther{14539.0L, 15717.0L, 24534.0L, 2253.0L};

}  // namespace qelt
