/*
 * Process-wide clock pointer behind Today(): a local-time system clock by default, swapped in turn
 * by each ScopedFixedClock, which restores whatever clock it found when destroyed, so nested
 * scopes unwind in order.
 */
#include "store/Clock.h"

#include <ctime>

namespace qelt {

namespace {

class SystemClock final : public Clock {
 public:
  Date Today() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }
};

SystemClock gSystemClock;
Clock* gClock = &gSystemClock;

}  // namespace

Clock& CurrentClock() { return *gClock; }
// Null restores the system clock, so gClock is never null.
void SetCurrentClock(Clock* clock) { gClock = clock ? clock : &gSystemClock; }
Date Today() { return gClock->Today(); }

ScopedFixedClock::ScopedFixedClock(Date today) : FixedClock(today), previous_(&CurrentClock()) {
  SetCurrentClock(this);
}

ScopedFixedClock::~ScopedFixedClock() { SetCurrentClock(previous_); }

}  // namespace qelt
