#pragma once
// Everything the engine keeps for one return: its field store (with the
// worksheets), the interview position, and what the upper layers keep per
// return (the tax scale in use, the message list, the file's name, what the
// explanations learned), each made on first use. Two returns share nothing.
//
// The engine's free functions act on the current return of the calling
// thread: the one a ReturnBinding binds, else a return of the thread's own.
// A return is used by one thread at a time.

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "store/InterviewPosition.h"

namespace qelt {

class FieldStore;

class ReturnState {
 public:
  ReturnState();
  ~ReturnState();
  ReturnState(const ReturnState&) = delete;
  ReturnState& operator=(const ReturnState&) = delete;

  // The field store; null until one is made (InitFieldStore).
  FieldStore* Store() const { return store_.get(); }
  void MakeStore();
  void FreeStore();
  InterviewPosition& Position() { return position_; }

  // The return's own T, made on first use. T is a type private to the
  // layer that keeps it; the store knows nothing of it.
  template <typename T>
  T& Part() {
    static const std::size_t index = NewPartIndex();
    if (index >= parts_.size()) parts_.resize(index + 1);
    std::shared_ptr<void>& part = parts_[index];
    if (!part) part = std::make_shared<T>();
    return *static_cast<T*>(part.get());
  }

 private:
  static std::size_t NewPartIndex();

  std::unique_ptr<FieldStore> store_;
  InterviewPosition position_;
  std::vector<std::shared_ptr<void>> parts_;
};

namespace detail {
// The bound return of this thread; null until the thread first asks.
extern constinit thread_local ReturnState* tBoundReturn;
ReturnState& BindOwnReturn();
}  // namespace detail

// The calling thread's current return. Never null. Read on every access to
// a field, so kept to one load.
inline ReturnState& CurrentReturn() {
  ReturnState* r = detail::tBoundReturn;
  if (!r) [[unlikely]]
    return detail::BindOwnReturn();
  return *r;
}

// Makes `r` the calling thread's current return for the lifetime of the
// object, and puts the previous one back after.
class ReturnBinding {
 public:
  explicit ReturnBinding(ReturnState& r);
  ~ReturnBinding();
  ReturnBinding(const ReturnBinding&) = delete;
  ReturnBinding& operator=(const ReturnBinding&) = delete;

 private:
  ReturnState* previous_;
};

}  // namespace qelt
