// A2 the part-year tax-free threshold, A3 family trust distribution tax and
// A4 ultimate beneficiary non-disclosure tax.

#include <optional>
#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"

namespace qelt {

using namespace fields;

namespace {

// Asks about a part-year tax-free threshold and two trust-related taxes, storing answers in the
// field store and moving between numbered screens. For the threshold, a yes/no question clears its
// fields on No. An entry screen then takes the month full-time education stopped and any residency
// dates, and routes to a different screen depending on whether a date, a month or neither was
// given. The month is kept as an index in kEducationMonth, with -1 meaning none, and is read back
// both by that entry screen and by the Commonwealth-payment question. The two taxes share a
// question class that clears its amount fields on No and an amounts class that recalculates totals
// before moving on.
constexpr int kPartYearHelp = 710;
constexpr int kTrustHelp = 720;
constexpr int kBeneficiaryHelp = 730;

constexpr int kOtherItemsSummary = 7303;

// --- A2 part-year tax-free threshold ---------------------------------------------------

class TQ47_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ47_01";
  TQ47_01() : TQuestionScreen(kName, kPartYearHelp) {
    // Answering No clears these fields; kEducationMonth is not among them and is reset in
    // AfterClear instead.
    clearOnNo = {123, 124, 125, kCommonwealthPayment, kBecameResident, kCeasedResident, kStudentIncome, 975};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you stop full-time education for the first time, or become or stop being an Australian "
        "resident, during the year?");
    layout.Text({"You may then be entitled to a part-year tax-free threshold."});
  }

 protected:
  void AfterClear(bool cleared) override {
    // Only after an actual clear is the month index set to -1, the value Shown turns into no
    // selection and Answer treats as no month chosen.
    if (cleared) SetFieldVal(kEducationMonth, -1);
  }
};

// Built once on first call; each entry's position, 0 to 11, is the index stored in
// kEducationMonth.
const std::vector<std::string>& Months() {
  static const std::vector<std::string> months = {
      "July 2001",    "August 2001",   "September 2001", "October 2001", "November 2001", "December 2001",
      "January 2002", "February 2002", "March 2002",     "April 2002",   "May 2002",      "June 2002"};
  return months;
}

bool InYear(const std::string& text) {
  // Unparseable text gives false. Both bounds are inclusive: a date equal to kYearStart passes
  // because it is not less than it. Only operator< on Date is needed.
  const std::optional<Date> d = ParseDate(text);
  return d && !(*d < kYearStart) && !(kYearEnd < *d);
}

class TQ47_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ47_02";
  TQ47_02() : TEntryScreen(kName, kPartYearHelp) {
    ScreenLayout layout(*this);
    layout.Heading("When did the change happen?");
    // The drop-down is given tag 0, and its index is copied to and from kEducationMonth by hand in
    // Shown and OnNext.
    month_ = &layout.DropDown("Month you stopped full-time education", 0, Months(), 14, 160);
    became_ = &layout.Date("Date you became a resident", kBecameResident);
    ceased_ = &layout.Date("Date you stopped being a resident", kCeasedResident);
    layout.HelpBox({"Give the month you left full-time education, or the date your residency changed."});
  }

 protected:
  void Shown() override {
    const auto index = GetFieldInt(kEducationMonth);
    // Any stored index outside 0 to 11, such as -1 or 12, is shown as no selection.
    month_->SetItemIndex(index >= 0 && index < 12 ? static_cast<int>(index) : -1);
  }
  bool MayLeave() override {
    // Blank date boxes are allowed, but a filled one must parse and fall in the year. The first
    // failing box, became before ceased, gets the refusal and the focus.
    for (ScreenControl* date : {became_, ceased_})
      if (!DateTextBlank(date->Text()) && !InYear(date->Text())) {
        Refuse("The date the change in residency status occurred must be betweeen 01/07/2001 and 30/06/2002.",
               date);
        return false;
      }
    return true;
  }
  void OnNext() override {
    // Stores -1 when no month is picked.
    SetFieldVal(kEducationMonth, month_->ItemIndex());
    // A residency date takes priority over the month: with both given, the screen goes to 7103.
    // With neither, the stale student income is cleared before going to 7105.
    const bool date = FieldNotEmpty(kBecameResident) || FieldNotEmpty(kCeasedResident);
    if (date) {
      GoToScreen(7103);
    } else if (month_->ItemIndex() < 0) {
      ClearField(kStudentIncome);
      GoToScreen(7105);
    } else {
      GoToScreen(7104);
    }
  }

 private:
  ScreenControl* month_ = nullptr;
  ScreenControl* became_ = nullptr;
  ScreenControl* ceased_ = nullptr;
};

class TQ47_02b final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ47_02b";
  TQ47_02b() : TQuestionScreen(kName, kPartYearHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Were you receiving a Commonwealth pension, allowance or payment?");
    layout.Text({"A resident for part of the year who received one is treated differently."});
  }

 protected:
  void OnYes() override { Answer(true); }
  void OnNo() override { Answer(false); }

 private:
  static void Answer(bool payment) {
    // The flag is written either way, so a changed answer replaces the earlier one. The routing
    // below repeats the month branches of TQ47_02::OnNext.
    if (payment)
      SetFieldChecked(kCommonwealthPayment);
    else
      SetFieldUnchecked(kCommonwealthPayment);
    // The month list starts at 0: any month chosen asks for the income.
    if (GetFieldInt(kEducationMonth) >= 0) {
      GoToScreen(7104);
    } else {
      ClearField(kStudentIncome);
      GoToScreen(7105);
    }
  }
};

class TQ47_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ47_04";
  TQ47_04() : TEntryScreen(kName, kPartYearHelp) {
    nextScreen = 7105;
    ScreenLayout layout(*this);
    layout.Heading("Income you earned as a full-time student");
    income_ = &layout.Amount("Income while a full-time student", kStudentIncome);
  }

 protected:
  bool MayLeave() override {
    // Any entered value, including 0, satisfies this; only an empty field is refused.
    if (FieldNotEmpty(kStudentIncome)) return true;
    Refuse(
        "Enter Income you earned while you were a full-time student. If you did not earn any income enter 0.",
        income_);
    return false;
  }

 private:
  ScreenControl* income_ = nullptr;
};

class TQ47_02a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ47_02a";
  TQ47_02a() : TInfoScreen(kName, kPartYearHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your part-year tax-free threshold");
    layout.Text(
        {"Qelt allows the part of the tax-free threshold that your answers give you in your estimate.", "",
         "Press <T1>Next<.> to go on."});
  }

 protected:
  // Recalculating when shown makes the estimate use the answers just given.
  void Shown() override { RecalculateAllTotals(); }
  void OnNext() override { GoToNextSection(); }
};

// --- A3 and A4 -------------------------------------------------------------------------

// The question of a tax paid on amounts, and the screen that takes them.
class TaxPaidQuestion : public TQuestionScreen {
 public:
  TaxPaidQuestion(std::string_view name, int help, const std::string& heading, std::vector<int> fields)
      : TQuestionScreen(name, help) {
    // Each derived question supplies the field tags that its No answer clears.
    clearOnNo = std::move(fields);
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.HelpBox(
        {"<T1>Answer No<.> if this does not apply to you. The amounts entered before are then removed."});
  }

 protected:
  // Recalculates after every clear attempt, so the totals drop any removed amounts.
  void AfterClear(bool /*cleared*/) override { RecalculateAllTotals(); }
};

class TaxPaidAmounts : public TEntryScreen {
 public:
  TaxPaidAmounts(std::string_view name, int help, const std::string& heading, const std::string& amount,
                 int amountTag, int taxTag)
      : TEntryScreen(name, help) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.Amount(amount, amountTag);
    // The tax is entered through a cents control, the amount it was paid on through a plain amount
    // control.
    layout.Cents("Tax paid", taxTag);
  }

 protected:
  void OnNext() override {
    // Totals are recalculated before the base OnNext moves off the screen, so the new amounts are
    // counted first.
    RecalculateAllTotals();
    TEntryScreen::OnNext();
  }
};

class TQA5_01 final : public TaxPaidQuestion {
 public:
  static constexpr std::string_view kName = "TQA5_01";
  TQA5_01()
      : TaxPaidQuestion(
            kName, kTrustHelp,
            "Did you receive a distribution on which family trust distribution tax had been paid?",
            {107, kTrustDistributionAmount, kTrustDistributionTax}) {}
};

class TQA5_02 final : public TaxPaidAmounts {
 public:
  static constexpr std::string_view kName = "TQA5_02";
  TQA5_02()
      : TaxPaidAmounts(kName, kTrustHelp, "Family trust distribution tax",
                       "Amount on which the tax has been paid", kTrustDistributionAmount,
                       kTrustDistributionTax) {
    nextScreen = 7301;
  }
};

class TQA4_01 final : public TaxPaidQuestion {
 public:
  static constexpr std::string_view kName = "TQA4_01";
  TQA4_01()
      : TaxPaidQuestion(
            kName, kBeneficiaryHelp,
            "Did you receive an amount on which ultimate beneficiary non-disclosure tax was imposed?",
            {128, kNonDisclosureAmount, kNonDisclosureTax}) {
    // Both a No here and Next on TQA4_02 lead to the other-items summary screen.
    noScreen = kOtherItemsSummary;
  }
};

class TQA4_02 final : public TaxPaidAmounts {
 public:
  static constexpr std::string_view kName = "TQA4_02";
  TQA4_02()
      : TaxPaidAmounts(kName, kBeneficiaryHelp, "Ultimate beneficiary non-disclosure tax",
                       "Amount on which the tax was imposed", kNonDisclosureAmount, kNonDisclosureTax) {
    nextScreen = kOtherItemsSummary;
  }
};

}  // namespace

std::vector<ScreenClass> OtherItemTaxesScreens() {
  return ScreenClasses<TQ47_01, TQ47_02, TQ47_02b, TQ47_04, TQ47_02a, TQA5_01, TQA5_02, TQA4_01, TQA4_02>();
}

}  // namespace qelt
