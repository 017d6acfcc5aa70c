#pragma once
// Calculations that read worksheet records borrow the scratch tags the
// worksheet screens edit. This keeps what the scratch held and which
// worksheet was open, and puts both back when the calculation is done, so a
// worksheet the user has open never loses an entry.

#include <vector>

#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

class ScratchGuard {
 public:
  ScratchGuard();
  ~ScratchGuard();
  ScratchGuard(const ScratchGuard&) = delete;
  ScratchGuard& operator=(const ScratchGuard&) = delete;

 private:
  std::vector<FieldRecord> records_;
  WorksheetState state_;
  bool active_ = false;
};

}  // namespace qelt
