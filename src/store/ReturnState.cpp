#include "store/ReturnState.h"

#include "store/FieldStore.h"

namespace qelt {

namespace detail {
constinit thread_local ReturnState* tBoundReturn = nullptr;
}  // namespace detail

namespace {

// A return of the thread's own, for code that binds none (the desktop's one
// return, a test): made when first asked for, gone with the thread.
ReturnState& OwnReturn() {
  thread_local ReturnState own;
  return own;
}

}  // namespace

ReturnState::ReturnState() = default;

ReturnState::~ReturnState() {
  FreeStore();
  if (detail::tBoundReturn == this) detail::tBoundReturn = nullptr;
}

void ReturnState::MakeStore() { store_ = std::make_unique<FieldStore>(); }

void ReturnState::FreeStore() {
  if (store_) store_->ClearAllFields();
  store_.reset();
}

std::size_t ReturnState::NewPartIndex() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

namespace detail {
ReturnState& BindOwnReturn() {
  tBoundReturn = &OwnReturn();
  return *tBoundReturn;
}
}  // namespace detail

ReturnBinding::ReturnBinding(ReturnState& r) : previous_(&CurrentReturn()) { detail::tBoundReturn = &r; }

ReturnBinding::~ReturnBinding() { detail::tBoundReturn = previous_; }

}  // namespace qelt
