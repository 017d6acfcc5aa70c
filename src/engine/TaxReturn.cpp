/*
 * Each method runs one engine function with this return bound to the calling thread through
 * With(), so the free functions that act on "the current return" reach this return's state and no
 * other. Result() only reads what the last Recalculate() stored. CopyFrom() copies the raw
 * records, declared types, worksheets and changed flag directly, with no recalculation.
 */
#include "engine/TaxReturn.h"

#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "check/Audit.h"
#include "check/Validation.h"
#include "print/PrintSelection.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

TaxReturn::TaxReturn() { state_.MakeStore(); }

void TaxReturn::CopyFrom(ReturnState& other) {
  FieldStore& to = Store();
  const FieldStore* from = other.Store();
  // With no store behind `other`, this return is emptied rather than left holding its earlier
  // fields.
  if (!from) {
    to.ClearAllFields();
    return;
  }
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    *to.Record(tag) = *from->Record(tag);
    to.NoteDeclaredType(tag, from->DeclaredType(tag));
  }
  // Worksheets are copied after the records so both the fields and the open worksheet come from
  // `other`.
  to.Worksheets() = other.Store()->Worksheets();
  to.SetReturnChanged(from->ReturnChanged());
}

EstimatedResult TaxReturn::Result() {
  return With([] {
    EstimatedResult r;
    r.words = GetFieldStr(kResultWordsTag);
    // The sign of the result decides refund against payable; the shown amount itself is read
    // separately from its own tag.
    r.refund = GetFieldVal(kResultTag, true) < 0.0L;
    // A nil result is the given zero, which shows as 0.00.
    r.amount = GetFieldVal(kResultAmountTag);
    return r;
  });
}

void TaxReturn::Recalculate() {
  With([] {
    RecalculateTotals();
    CalculateAssessment();
  });
}

bool TaxReturn::Validate() {
  return With([] { return ValidateReturn(); });
}

bool TaxReturn::Audit() {
  return With([] {
    // The validation list is emptied first so only the audit's own messages remain afterwards.
    ClearValidationMessages();
    return AuditReturn();
  });
}

std::vector<ReturnMessage> TaxReturn::Messages() {
  return With([] {
    std::vector<ReturnMessage> out;
    for (int i = 0; i < ValidationMessageCount(); ++i)
      out.push_back({ValidationMessageScreen(i), ValidationMessageHelp(i), ValidationMessageText(i)});
    return out;
  });
}

std::optional<Explanation> TaxReturn::Explain(int tag) {
  return With([tag] { return ExplainField(tag); });
}

LodgmentFileResult TaxReturn::WriteLodgment(const std::string& path) {
  return With([&path] { return WriteLodgmentFile(path); });
}

void TaxReturn::Print(TXReport& report, const PrintSelection& selection) {
  With([&] { BuildPrintOut(report, selection); });
}

ReturnFileResult TaxReturn::Save(const std::string& fileName) {
  return With([&fileName] { return SaveReturnFile(fileName); });
}

ReturnFileResult TaxReturn::Open(const std::string& fileName, std::string_view tfn) {
  return With([&] {
    // The tax file number is set on the bound return before the file is read, so the opening runs
    // with it in place.
    SetEnteredTfn(tfn);
    return OpenReturnFile(fileName);
  });
}

}  // namespace qelt
