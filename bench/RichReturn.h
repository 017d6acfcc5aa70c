/*
 * Fills the field store with a large return for the benchmarks: plain fields and flat lists first,
 * then 35 worksheets. AddRecord wraps each worksheet as wipe the scratch fields, run the given
 * filler, then StoreWorksheet under a kind and number, so each filler only has to set fields.
 * Repeat builds a list value by concatenating copies of one row. Callers set up the store before
 * FillRichReturn, as the benchmarks do with InitEngine, and free it afterwards.
 */
#pragma once
// The rich benchmark return: every section answered, payer and fund lists,
// and a few dozen worksheets (termination payments, rental properties,
// project pools, business depreciation, a baby bonus child), with the
// Medicare levy surcharge steps running. Fills the current store.

#include <string>

#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt::bench {

// The wipe comes first so values from the previous record are not stored again under this kind and
// number.
template <typename F>
inline void AddRecord(int kind, int number, F&& fill) {
  WipeScratchTags();
  fill();
  StoreWorksheet(kind, number);
}

// Concatenates times copies of row, so a 3-entry row repeated twice gives 6 entries; times of 0 or
// less gives an empty list.
inline TextList Repeat(const TextList& row, int times) {
  TextList all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), row.begin(), row.end());
  return all;
}

inline void FillRichReturn() {
  // Person, spouse, Medicare.
  SetFieldStr(1, "123456782");
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(7, "Smith");
  SetFieldStr(8, "John");
  SetFieldStr(27, "12/03/1958");
  SetFieldChecked(266);
  SetFieldStr(265, "01/01/1960");
  SetFieldVal(270, 12000);
  SetFieldVal(808, 30000);
  SetFieldVal(113, 2);
  SetFieldVal(118, 2);
  SetFieldChecked(860);
  SetFieldLst(
      972, {"01/07/2001", "31/12/2001", "HCF", "1", "", "", "01/12/2001", "31/03/2002", "HCF", "2", "", ""});
  SetFieldLst(403, {"Employer", "2500"});
  // Income items 1 to 11.
  SetFieldLst(404, Repeat({"12345678901", "Acme Pty Ltd", "21000", "300", "1000", "4200.50", ""}, 6));
  SetFieldLst(405, Repeat({"Allowance", "600", "150.00"}, 2));
  SetFieldLst(401, {"Newstart", "2000", "100.00"});
  SetFieldLst(408, Repeat({"Super pension", "8000", "900", "", "1000", "", "1", "", "", ""}, 2));
  SetFieldLst(409, Repeat({"Bank", "225.40", "0"}, 2));
  SetFieldLst(508, Repeat({"Company", "150", "350", "150", ""}, 2));
  // Partnerships, trusts, personal services, business.
  SetFieldVal(146, 4000);
  SetFieldVal(151, 2500);
  SetFieldVal(147, 1200);
  SetFieldVal(419, 500);
  SetFieldVal(1226, 200);
  SetFieldVal(896, 50.25L);
  SetFieldVal(903, 20);
  SetFieldVal(131, 3000);
  SetFieldVal(284, 400);
  SetFieldChecked(276);
  // Tags 285 to 294 get 1285 to 1294, and tags 302 to 345 get 312 to 355.
  for (int tag = 285; tag <= 294; ++tag) SetFieldVal(tag, 1000 + tag);
  for (int tag = 302; tag <= 345; ++tag) SetFieldVal(tag, 10 + tag);
  for (int tag : {952, 953, 1359, 1360, 1361, 1362, 1363, 1364, 1365, 1366, 1377, 1378, 1388, 1389})
    SetFieldVal(tag, 50);
  SetFieldVal(352, 100);
  SetFieldVal(1239, 300);
  // Supplement: capital gains, foreign income, rent, other income.
  SetFieldVal(174, 5000);
  SetFieldVal(169, 8000);
  SetFieldVal(180, 300);
  SetFieldVal(434, 1000);
  SetFieldVal(436, 100);
  SetFieldVal(437, 5000);
  SetFieldVal(964, 300);
  SetFieldVal(861, 800);
  SetFieldVal(862, 80);
  SetFieldVal(1395, 2000);
  SetFieldVal(849, 600);
  SetFieldVal(848, 90);
  SetFieldVal(851, 400);
  SetFieldStr(202, "Jury fees");
  // Deductions.
  for (int tag : {81, 83, 84, 86, 89, 90, 93, 210, 214, 216}) SetFieldVal(tag, 100 + tag);
  SetFieldVal(590, 250.60L);
  SetFieldVal(591, 100);
  SetFieldLst(462, {"Union fees", "310", "Subscriptions", "90"});
  SetFieldVal(208, 500);
  // Offsets.
  SetFieldVal(819, 1);
  SetFieldVal(464, 1000);
  SetFieldVal(818, 1);
  SetFieldVal(470, 2000);
  SetFieldVal(472, 200);
  SetFieldVal(106, 450);
  SetFieldVal(460, 800);
  SetFieldVal(488, 100);
  SetFieldVal(424, 50);
  SetFieldVal(221, 600);
  SetFieldVal(222, 300);
  SetFieldVal(502, 100);
  SetFieldVal(887, 150);
  // Thirteen entries repeated twice give 26.
  SetFieldLst(
      813, Repeat({"HCF", "12345", "01/07/2001", "30/06/2002", "1200", "", "", "", "", "", "", "", ""}, 2));
  SetFieldVal(226, 12);
  SetFieldVal(544, 8000);

  // Worksheets.
  for (int w = 1; w <= 3; ++w)
    AddRecord(2, w, [w] {
      SetFieldStr(713, "15/08/2001");
      SetFieldVal(721, 100 * w);
      SetFieldVal(726, 2000);
      SetFieldVal(728, 3000 + w);
    });
  for (int w = 1; w <= 8; ++w)
    AddRecord(4, w, [w] {
      SetFieldStr(710, "Property " + std::to_string(w));
      SetFieldVal(717, 12000 + w);
      for (int tag = 720; tag <= 738; ++tag) SetFieldVal(tag, 50 + tag - 720);
    });
  for (int w = 1; w <= 3; ++w) AddRecord(16, w, [w] { SetFieldVal(715, 250 * w); });
  // Ten worksheets of each of kinds 11 and 12; odd w gives "Motor vehicles", even w the other
  // text.
  for (int kind : {11, 12})
    for (int w = 1; w <= 10; ++w)
      AddRecord(kind, w, [w] {
        SetFieldStr(1116, w % 2 ? "Motor vehicles" : "Other than motor vehicles");
        SetFieldStr(711, "01/01/2000");
        SetFieldVal(712, 10000);
        SetFieldVal(719, 100);
        SetFieldVal(725, 1500);
      });
  // A single worksheet of kind 18 completes the 35: 3 + 8 + 3 + 20 + 1.
  AddRecord(18, 1, [] {
    SetFieldStr(714, "03/09/2001");
    SetFieldStr(719, "2001");
    SetFieldVal(721, 52000);
    SetFieldVal(722, 9800);
    SetFieldChecked(731);
  });
}

}  // namespace qelt::bench
