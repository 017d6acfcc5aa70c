#include "check/Audit.h"

#include "check/FormatChecks.h"
#include "check/RuleNotation.h"
#include "check/Validation.h"

namespace qelt {

using namespace notation;

namespace {

// A payment summary row (list 404: ABN, payer, gross, lump sum A, lump sum B,
// tax withheld, a display column) with a payment but no tax withheld.
bool PaymentSummaryWithoutTax() {
  bool found = false;
  ForEachListRow(404, 7, [&](const ListRow& row) {
    if ((row.Amount(2) > 0.0L || row.Amount(3) > 0.0L || row.Amount(4) > 0.0L) && row.Amount(5) == 0.0L)
      found = true;
  });
  return found;
}

bool SpouseIncomeNotRequired() {
  return unchk(266) && (str(269) != "30/06/2002" || text(113).empty()) && empty(268) &&
         !(filled(269) && filled(67) && (filled(271) || filled(272))) && (empty(269) || empty(103)) &&
         (empty(269) || empty(219)) && !(filled(269) && (filled(114) || filled(116))) && filled(270);
}

}  // namespace

bool AuditReturn() {
  // Worked out inside the rules that use them, so that what they read is
  // told with those rules' messages.
  const auto workExpenses = [] { return raw(81) + raw(83) + raw(84) + raw(86) + raw(88); };
  const auto age = [] { return AgeAt(kYearEnd); };

  for (int name : {7, 576, 577, 384, 994}) Rule(HasRepeatedAlphas(text(name)), 7501, 201);
  Rule(filled(7) && empty(8), 7505, 201);
  Rule(!DateTextInvalid(str(31)), 7512, 201);
  for (int name : {262, 580, 581}) Rule(HasRepeatedAlphas(text(name)), 7501, 222);
  Rule(filled(262) && empty(580), 7505, 222);
  Rule(HasRepeatedAlphas(text(278)), 7501, 2601);
  Rule(raw(226) > 100.0L, 7507, 6901);
  Rule(empty(80) && empty(95), 7510, 3401);
  Rule(filled(214) && IncomeWithFringeSum() < 10.0L * WageIncomeWithFringeSum(), 7513, 5001);
  Rule(empty(28) || empty(29), 7521, 203);  // where the daytime phone is asked
  Rule(oneOf(text(68), {"P", "I", "Q", "J"}) && (FieldIsZeroMarker(270) || FieldIsZeroMarker(272)), 7522,
       7702);  // the spouse's income screen
  Rule(filled(189) && empty(211), 7553, 4901);
  Rule(anyFilled({81, 83, 84, 86, 88}) && empty(394) && empty(56), 7628, 3401);
  Rule(filled(394) && anyFilled({81, 83, 84, 86, 88}) && (empty(38) || GetFieldInt(38) == 9900), 7629, 501);
  Rule(raw(84) > 2000.0L, 7653, 3801);
  Rule(workExpenses() > 300.0L, 5002, 5301);
  Rule(raw(78) > raw(75) + raw(76) + raw(77), 5003, 1601);
  Rule(nm(73), 5004, 1501);
  Rule(raw(96) < 4.0L * raw(95), 5005, 5301);
  Rule(empty(117) && ((empty(270) && raw(96) > 50000.0L && empty(101)) ||
                      (empty(270) && raw(96) > 100000.0L && raw(101) > 0.005L) ||
                      (filled(270) && raw(270) + raw(96) > 100000.0L)),
       5013, 7501);
  Rule(filled(71) && empty(499), 5015, 5906);
  Rule(filled(71) && empty(92), 5016, 4601);
  Rule(chk(4) && age() >= 60.0L && empty(103), 5017, 5801);
  Rule(chk(5) && age() >= 57.0L && empty(103), 5017, 5801);
  Rule(filled(189) && empty(211), 5018, 4101);
  Rule(PaymentSummaryWithoutTax(), 15134, 501);
  Rule(SpouseIncomeNotRequired(), 15103, 7701);

  return ValidationMessageCount() == 0;
}

}  // namespace qelt
