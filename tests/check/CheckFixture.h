#pragma once
// A return that passes every identity rule and every audit rule, a fixed
// today, and the recorded messages in a form that is easy to compare.

#include <string>
#include <vector>

#include "check/Validation.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "support/StoreFixture.h"

namespace qelt::test {

class CheckTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ClearValidationMessages();
  }

  // A single resident man with a postal address, no spouse, no refund by EFT,
  // salary of 40000 with tax withheld, interest of 120, no foreign income,
  // a daytime phone, no hospital cover but not liable to the surcharge, no
  // business and no tax offsets.
  static void FillCleanReturn() {
    SetFieldStr(997, "11110047");
    SetFieldStr(1, "123456782");
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldStr(6, "MR");
    SetFieldStr(7, "Smith");
    SetFieldStr(576, "John");
    SetFieldStr(8, "John");
    SetFieldChecked(9);
    SetFieldStr(11, "1 High St");
    SetFieldStr(13, "Newtown");
    SetFieldStr(14, "NSW");
    SetFieldStr(15, "2042");
    SetFieldStr(27, "15/05/1960");
    SetFieldStr(28, "02");
    SetFieldStr(29, "95551234");
    SetFieldChecked(33);
    SetFieldType(42, kTypeDollars);
    SetFieldVal(42, 40000);
    SetFieldType(394, kTypeDollars);
    SetFieldVal(394, 40000);
    SetFieldType(41, kTypeCents);
    SetFieldVal(41, 8000);
    SetFieldType(72, kTypeCents);
    SetFieldVal(72, 8000);
    SetFieldType(96, kTypeDollars);
    SetFieldVal(96, 40120);
    SetFieldType(80, kTypeDollars);
    SetFieldVal(80, 40120);
    SetFieldType(73, kTypeDollars);
    SetFieldVal(73, 120);
    SetFieldStr(103, "A");
    SetFieldLst(404, {"", "Acme Pty Ltd", "40000", "", "", "8000.00", ""});
    SetFieldType(38, kTypeWhole);
    SetFieldVal(38, 9101);
    SetFieldStr(39, "Clerk");
    // The new-return answers of the foreign income questions: none.
    for (int no : {178, 181, 184, 193}) SetFieldChecked(no);
    SetFieldChecked(119);
    SetFieldType(117, kTypeWhole);
    SetFieldVal(117, 365);
    SetFieldType(112, kTypeDollars);
    SetFieldVal(112, 0.0049L);
    SetFieldChecked(1079);
  }

  // "screen|text" of every recorded message, in list order.
  static std::vector<std::string> Recorded() {
    std::vector<std::string> out;
    for (int i = 0; i < ValidationMessageCount(); ++i)
      out.push_back(std::to_string(ValidationMessageScreen(i)) + "|" + ValidationMessageText(i));
    return out;
  }

  ScopedFixedClock clock{Date{2002, 8, 15}};
};

}  // namespace qelt::test
