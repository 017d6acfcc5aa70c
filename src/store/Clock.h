#pragma once
// Today's date as the engine asks for it. The system clock answers by
// default; tests and qelt-cli install a fixed date so that rules comparing
// with today give the same answer every run.

#include "store/Dates.h"

namespace qelt {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() const = 0;
};

// The clock the engine currently asks. Never null.
Clock& CurrentClock();
// Installs `clock` (not owned); nullptr restores the system clock.
void SetCurrentClock(Clock* clock);
Date Today();

// A clock that always answers the date it was given.
class FixedClock : public Clock {
 public:
  explicit FixedClock(Date today) : today_(today) {}
  Date Today() const override { return today_; }
  void Set(Date today) { today_ = today; }

 private:
  Date today_;
};

// Installs a FixedClock for the lifetime of the object and restores the
// previous clock after.
class ScopedFixedClock : public FixedClock {
 public:
  explicit ScopedFixedClock(Date today);
  ~ScopedFixedClock() override;
  ScopedFixedClock(const ScopedFixedClock&) = delete;
  ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace qelt
