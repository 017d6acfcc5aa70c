#pragma once
// The claim's page has room for ten rows of each of the claim schedule's
// tables: the maintenance received from each payer, the periods each payer
// was liable to pay, and the claimant's periods outside Australia (up to 200
// of those). The rows beyond go on additional schedules, one worksheet of
// kind 27 each, which the recalculation builds again from the claim, so that
// they always print what the claim holds and nothing else.
//
// A schedule prints three pages: the additional information page (a few rows
// of every table), the maintenance schedule and the schedule of periods
// outside Australia. Each page prints lists of its own, so a row is printed
// once: the rows fill the additional information pages of all the schedules
// first, then the schedules' own pages, each in the order the claim holds them.

#include <array>
#include <cstddef>
#include <vector>

#include "store/FieldStore.h"

namespace qelt {

namespace ftb {
// --- an additional schedule (kind 27) -------------------------------------------
// On the additional information page.
inline constexpr int kExtraMaintenanceReceived = 719;  // payer, amount
inline constexpr int kExtraMaintenancePeriods = 720;   // payer, from, to
inline constexpr int kExtraOverseas = 721;             // from, to
// On the maintenance schedule.
inline constexpr int kScheduleMaintenanceReceived = 722;
inline constexpr int kScheduleMaintenancePeriods = 723;
// On the schedule of periods outside Australia.
inline constexpr int kScheduleOverseas = 724;
}  // namespace ftb

// One of the claim schedule's tables and where its rows print.
struct FtbOverflowTable {
  int claimTag;      // the table in the claim schedule (kind 20)
  size_t columns;    // texts a row
  size_t claimRows;  // rows the claim's page holds
  int extraTag;      // in a schedule: the additional information page's list
  size_t extraRows;
  int scheduleTag;  // and the list of the table's own schedule page
  size_t scheduleRows;
};
inline constexpr size_t kFtbOverflowTables = 3;
const std::array<FtbOverflowTable, kFtbOverflowTables>& FtbOverflowTables();

// The lists of one additional schedule, by table: the rows on the additional
// information page and those on the table's own page.
struct FtbExtraSchedule {
  std::array<TextList, kFtbOverflowTables> extra, own;
};

// Spreads the rows each table's page could not hold (whole rows, in the
// claim's order) over as few schedules as hold them all.
std::vector<FtbExtraSchedule> SpreadFtbOverflow(const std::array<TextList, kFtbOverflowTables>& overflow);

// Builds the additional schedules from the claim schedules kept in the
// store; none when every table fits the claim's page.
void BuildFtbSchedules();

}  // namespace qelt
