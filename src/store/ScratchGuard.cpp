/*
 * Copies every scratch record and the worksheet state when built, if a store exists, and moves
 * them back when destroyed, undoing a calculation's use of the scratch tags.
 */
#include "store/ScratchGuard.h"

namespace qelt {

ScratchGuard::ScratchGuard() {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  active_ = true;
  records_.reserve(kScratchTagCount);
  ForEachScratchTag([&](int tag) { records_.push_back(*store->Record(tag)); });
  state_ = store->Worksheets();
}

ScratchGuard::~ScratchGuard() {
  FieldStore* store = CurrentFieldStore();
  if (!active_ || !store) return;
  size_t i = 0;
  // Both loops visit tags in the same ascending order, so records_[i] belongs to this tag.
  ForEachScratchTag([&](int tag) { *store->Record(tag) = std::move(records_[i++]); });
  store->Worksheets() = std::move(state_);
}

}  // namespace qelt
