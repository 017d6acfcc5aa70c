/*
 * Keeps a snapshot of the scratch tags (710–749 and 1100–1199) and the store's worksheet state
 * while the guard lives. The destructor writes them back.
 */
#include "calc/ScratchGuard.h"

namespace qelt {

namespace {

template <typename F>
void ForEachScratchTag(F&& f) {
  for (int tag = 710; tag <= 749; ++tag) f(tag);
  for (int tag = 1100; tag <= 1199; ++tag) f(tag);
}

}  // namespace

ScratchGuard::ScratchGuard() {
  FieldStore* store = CurrentFieldStore();
  // With no current store the guard stays inactive, and its destructor does nothing.
  if (!store) return;
  active_ = true;
  records_.reserve(140);
  ForEachScratchTag([&](int tag) { records_.push_back(*store->Record(tag)); });
  state_ = store->Worksheets();
}

ScratchGuard::~ScratchGuard() {
  FieldStore* store = CurrentFieldStore();
  if (!active_ || !store) return;
  size_t i = 0;
  // Tags are visited in the same order as in the constructor, so index i matches each record to
  // its tag.
  ForEachScratchTag([&](int tag) { *store->Record(tag) = std::move(records_[i++]); });
  store->Worksheets() = std::move(state_);
}

}  // namespace qelt
