// Validation and audit of a rich return: what the lodgment section runs each
// time one of its screens is about to be shown.

#include <benchmark/benchmark.h>

#include "check/Audit.h"
#include "check/Validation.h"
#include "platform/Clock.h"
#include "store/FieldStore.h"

namespace {

using namespace qelt;

void Amount(int tag, long double value) {
  SetFieldType(tag, kTypeDollars);
  SetFieldVal(tag, value);
}

// A married taxpayer with a spouse, both addresses, a refund account, wages
// from several payers, interest, dividends, work expenses and every
// additional-information list, with a few answers that draw messages.
void FillRichReturn() {
  SetFieldStr(997, "11110047");
  SetFieldStr(1, "123456782");
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(6, "MR");
  SetFieldStr(7, "Smith-Jones");
  SetFieldStr(576, "John");
  SetFieldStr(577, "Paul George");
  SetFieldStr(8, "John Paul George");
  SetFieldChecked(10);
  SetFieldStr(384, "Jones");
  SetFieldStr(11, "c/- Mary Smith");
  SetFieldStr(12, "Unit 4, 12 High Street");
  SetFieldStr(13, "Newtown");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "2042");
  SetFieldStr(21, "27 Low Road");
  SetFieldStr(23, "Parramatta NSW");
  SetFieldStr(24, "NSW");
  SetFieldStr(25, "2150");
  SetFieldStr(27, "15/05/1942");
  SetFieldStr(28, "02");
  SetFieldStr(29, "95551234");
  SetFieldChecked(266);
  SetFieldStr(262, "Smith");
  SetFieldStr(580, "Jane");
  SetFieldStr(581, "Mary");
  Amount(270, 21000);
  SetFieldChecked(34);
  SetFieldStr(35, "062000");
  SetFieldStr(36, "12345678");
  SetFieldStr(37, "J & J Smith");
  Amount(42, 52000);
  Amount(394, 52000);
  Amount(73, 0.0011L);
  Amount(76, 2000);
  Amount(77, 857);
  Amount(81, 1200);
  Amount(84, 2400);
  Amount(80, 54000);
  Amount(95, 3600);
  Amount(96, 50400);
  SetFieldLst(404,
              {"51824753556", "Acme", "30000", "", "", "9000", "", "", "Bolt", "22000", "", "", "0", ""});
  for (int list : {410, 840, 841, 540, 974, 541, 553, 926})
    SetFieldLst(list,
                {"Details of the arrangement as agreed", "with the trustee on 1/7/2001", "amount $1,200"});
}

void BM_ValidateAndAudit(benchmark::State& state) {
  InitFieldStore();
  ScopedFixedClock clock(Date{2002, 9, 1});
  FillRichReturn();
  for (auto _ : state) {
    const bool valid = ValidateReturn();
    ClearValidationMessages();
    const bool clean = AuditReturn();
    benchmark::DoNotOptimize(valid);
    benchmark::DoNotOptimize(clean);
  }
  FreeFieldStore();
}
BENCHMARK(BM_ValidateAndAudit);

}  // namespace
