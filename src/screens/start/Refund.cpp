// Section 2, screens 224 and 225: whether a refund is paid into an account,
// and the account's details.

#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether any refund is paid into an account and, on Yes, collects the BSB, account number
// and account name. TQEFT_00 moves to screen 225 on Yes and 226 on No, and clears the account and
// transfer fields on No. TWelcome06l, the details screen, decides from what was typed which
// transfer mark to set when Next is pressed. Both screens share help topic 114.
constexpr int kHelpRefund = 114;

class TQEFT_00 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQEFT_00";
  TQEFT_00() : TQuestionScreen(kName, kHelpRefund) {
    yesScreen = 225;
    noScreen = 226;
    clearOnNo = {kBsb, kAccountNumber, kAccountName, kRefundTransfer, kUseLastYearsAccount};
    ScreenLayout layout(*this);
    layout.Heading("Electronic Funds Transfer");
    layout.Text(
        {"Do you want any refund paid straight into an account with an Australian bank, building "
         "society or credit union?",
         "", "Answer <T1>No<.> to receive a cheque instead."});
    layout.HelpBox({"A refund paid into your account usually arrives sooner than a cheque."});
  }

 protected:
  // Only a true `cleared` sets the no-transfer mark; false leaves the marks as they were.
  void AfterClear(bool cleared) override {
    if (cleared) SetFieldChecked(kNoRefundTransfer);
  }
};

class TWelcome06l final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06l";
  TWelcome06l() : TEntryScreen(kName, kHelpRefund) {
    ScreenLayout layout(*this);
    layout.Heading("Your account details");
    bsb_ = &layout.TextEdit("BSB number", kBsb, 6, 80);
    // Lodged as six digits: a dash or a blank would be refused at lodgment.
    bsb_->taxEdit.validChars = "0..9";
    number_ = &layout.TextEdit("Account number", kAccountNumber, 9, 110);
    // The account number is digits and letters only.
    number_->OnKey = [](char key) { return key == '\'' || key == ' '; };
    name_ = &layout.TextEdit("Account name", kAccountName, 32);
    lastYear_ =
        &layout.Check("Use the account details I gave in last year's tax return", kUseLastYearsAccount);
    // Ticking the box empties the three typed details, so last year's account is the only one
    // given. Unticking it leaves the fields as they are.
    lastYear_->OnClick = [this] {
      if (!lastYear_->Checked()) return;
      for (ScreenControl* c : {bsb_, number_, name_}) c->SetText({});
    };
    layout.HelpBox(
        {"The BSB number has six digits and is printed on your cheque book or bank statement. "
         "The account name is the name the account is held in."});
  }

 protected:
  void OnNext() override {
    // A text field counts only with three or more characters: a BSB of "12" is ignored, while
    // "123" counts. The last-year box counts on its own, so ticking it with all fields blank still
    // means a transfer.
    const bool given = GetFieldStr(kBsb).size() > 2 || GetFieldStr(kAccountNumber).size() > 2 ||
                       GetFieldStr(kAccountName).size() > 2 || FieldChecked(kUseLastYearsAccount);
    SetFieldChecked(given ? kRefundTransfer : kNoRefundTransfer);
    GoForward();
  }

 private:
  ScreenControl* bsb_ = nullptr;
  ScreenControl* number_ = nullptr;
  ScreenControl* name_ = nullptr;
  ScreenControl* lastYear_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> RefundScreens() { return ScreenClasses<TQEFT_00, TWelcome06l>(); }

}  // namespace qelt
