// Validation and audit of a rich return: what the lodgment section runs each
// time one of its screens is about to be shown.

#include <benchmark/benchmark.h>

#include "check/Audit.h"
#include "check/Validation.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

void Amount(int tag, long double value) {
  SetFieldType(tag, kTypeDollars);
  SetFieldVal(tag, value);
}

// Stores the scratch tags filled by `fill` as the next worksheet of `kind`.
template <typename Fill>
void AddWorksheet(int kind, Fill fill) {
  WipeScratchTags();
  fill();
  StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  WipeScratchTags();
}

// A sole trader's business items and a worksheet of every schedule the
// checks visit, so that every rule group has work to do.
void FillSchedules() {
  SetFieldChecked(1079);
  SetFieldStr(274, "Plumbing services");
  SetFieldStr(278, "J Smith Plumbing");
  SetFieldStr(279, "5 Trade St");
  SetFieldStr(281, "Newtown");
  SetFieldStr(282, "NSW");
  SetFieldStr(283, "2042");
  Amount(286, 1000);
  Amount(297, 59000);
  Amount(348, 20000);
  Amount(350, 20000);
  Amount(1237, 40000);
  Amount(164, 40000);
  SetFieldLst(592, {"51824753556", "Acme", "N", "", "", "1000", "0"});
  Amount(195, 15600);
  Amount(198, 1200);
  AddWorksheet(4, [] {
    SetFieldStr(710, "1 Beach Rd");
    SetFieldStr(712, "Bondi");
    SetFieldStr(713, "NSW");
    SetFieldStr(714, "2026");
    SetFieldStr(715, "01/07/1998");
    Amount(717, 15600);
    Amount(720, 1200);
    Amount(740, 14400);
  });
  AddWorksheet(2, [] {
    SetFieldStr(710, "Acme Pty Ltd");
    SetFieldStr(713, "30/06/2002");
    SetFieldChecked(715);
    SetFieldChecked(730);
    Amount(728, 10000);
  });
  AddWorksheet(469, [] {
    Amount(730, 10000);
    Amount(1109, 10000);
    Amount(1115, 5000);
    Amount(1126, 5000);
    Amount(1129, 5000);
  });
  AddWorksheet(9, [] {
    SetFieldStr(711, "Acme Pty Ltd");
    SetFieldStr(729, "01/07/2001");
    SetFieldStr(730, "30/06/2002");
    Amount(732, 30000);
  });
  AddWorksheet(13, [] {
    SetFieldStr(710, "Motor vehicles");
    Amount(711, 5000);
    SetFieldChecked(714);
    SetFieldChecked(730);
  });
  SetFieldChecked(275);
  SetFieldLst(1010, {"Visits to clients"});
  AddWorksheet(7, [] {
    SetFieldStr(710, "Falcon");
    SetFieldStr(742, "B");
    SetFieldStr(741, "S");
    Amount(740, 1200);
  });
  SetFieldLst(450, {"", "C", "", "R", "", "2400"});
  AddWorksheet(8, [] {
    SetFieldStr(710, "Margin loan interest");
    SetFieldStr(712, "Acme Finance Ltd");
    SetFieldStr(717, "MA");
    Amount(719, 6000);
  });
}

// A married taxpayer with a spouse, both addresses, a refund account, wages
// from several payers, interest, dividends, work expenses, a business, every
// schedule and every additional-information list, with a few answers that
// draw messages.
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
  FillSchedules();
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
  ValidateReturn();
  state.counters["messages"] = ValidationMessageCount();
  FreeFieldStore();
}
BENCHMARK(BM_ValidateAndAudit);

}  // namespace
