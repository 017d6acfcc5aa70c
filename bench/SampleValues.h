#pragma once
// Values of every kind a return holds, for filling stores in benchmarks.

#include "store/FieldStore.h"

namespace qelt::bench {

// Gives `tag` a value whose kind cycles with the tag: amounts, given zeros in
// cents, short and long texts, check marks and lists.
inline void SetSampleValue(int tag) {
  switch (tag % 6) {
    case 0:
      SetFieldVal(tag, 1234.56L + tag);
      break;
    case 1:
      SetFieldType(tag, kTypeCents);
      SetFieldVal(tag, 0.0011L);
      break;
    case 2:
      SetFieldStr(tag, "short");
      break;
    case 3:
      SetFieldStr(tag, "a longer text than nine characters");
      break;
    case 4:
      SetFieldChecked(tag);
      break;
    default:
      SetFieldLst(tag, {"line one", "line two"});
      break;
  }
}

}  // namespace qelt::bench
