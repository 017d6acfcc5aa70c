#pragma once
// One return and everything the engine does with it. A TaxReturn owns its
// state (store/ReturnState.h: the field store with its worksheets, the
// interview position, the tax scale, the messages, the file's name); each
// call binds it to the calling thread for as long as the call lasts, so
// that two returns in one process, on one thread or on two, never touch
// each other. The free functions the screens and the calculation libraries
// call act on the calling thread's current return; With() runs any of them
// on this one.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "explain/Explain.h"
#include "lodge/LodgmentFile.h"
#include "store/ReturnFile.h"
#include "store/ReturnState.h"

namespace qelt {

class FieldStore;
class TXReport;
struct PrintSelection;

// The result of the estimate: a refund due or tax payable, in the estimate's
// own words.
struct EstimatedResult {
  bool refund = false;
  long double amount = 0.0L;  // never negative
  std::string words;          // "ESTIMATED REFUND DUE" or "ESTIMATED TAX PAYABLE"
};

// A message of validation or of the audit as the return lists it.
struct ReturnMessage {
  int screen = 0;
  int help = 0;
  std::string text;
};

class TaxReturn {
 public:
  // A new return with an empty store.
  TaxReturn();
  TaxReturn(const TaxReturn&) = delete;
  TaxReturn& operator=(const TaxReturn&) = delete;

  ReturnState& State() { return state_; }
  FieldStore& Store() { return *state_.Store(); }
  InterviewPosition& Position() { return state_.Position(); }

  // Runs `f` with this return current on the calling thread.
  template <typename F>
  decltype(auto) With(F&& f) {
    const ReturnBinding bound(state_);
    return std::forward<F>(f)();
  }

  // This return becomes a copy of `other`'s fields and worksheets, with the
  // worksheet open there open here on the same record, to be worked on
  // without touching `other`.
  void CopyFrom(ReturnState& other);

  // The derived totals, then the estimate of the assessment.
  void Recalculate();
  // The result as the last recalculation left it.
  EstimatedResult Result();
  // Validation of the return as it stands; true when it found nothing. Its
  // messages replace the return's list.
  bool Validate();
  // The audit rules; their messages replace the return's list. True when
  // they found nothing.
  bool Audit();
  std::vector<ReturnMessage> Messages();
  // How `tag` was worked out, from a recalculation that changes nothing.
  std::optional<Explanation> Explain(int tag);
  LodgmentFileResult WriteLodgment(const std::string& path);
  // Lays the chosen forms out on `report` (made on this return's store).
  void Print(TXReport& report, const PrintSelection& selection);
  ReturnFileResult Save(const std::string& fileName);
  // Opens `fileName` with the tax file number `tfn` into this return.
  ReturnFileResult Open(const std::string& fileName, std::string_view tfn);

 private:
  ReturnState state_;
};

}  // namespace qelt
