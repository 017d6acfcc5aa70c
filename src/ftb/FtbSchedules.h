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
//
// The dependants' pages and the declaration have room for a few rows of their
// dated tables (events, periods of care, periods outside Australia). The rows
// beyond go on the additional information pages too, in one table of date,
// end date and what happened, under a line that says whose table they
// continue; a page that starts inside such a group says it again.

#include <array>
#include <cstddef>
#include <string>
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
// On the additional information page: the dated rows the dependants' pages
// and the declaration could not hold (date or from, to, what happened).
inline constexpr int kExtraEvents = 725;
inline constexpr size_t kExtraEventColumns = 3;
inline constexpr size_t kExtraEventRows = 10;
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

// A dated table of a dependant's page (kind 22) or of the declaration (a
// field of its own), and the rows its page holds.
struct FtbDatedTable {
  int tag;
  size_t columns;
  size_t rowsOnPage;
  const char* title;  // as its page heads it
};
const std::vector<FtbDatedTable>& FtbDependantTables();
const FtbDatedTable& FtbClaimantEventTable();

// The rows of one dated table beyond its page, already in the additional
// information page's three columns, and whose table they continue.
struct FtbEventGroup {
  std::string heading;
  TextList rows;
};

// The rows of `list` (a table of `table`'s kind) that its page has no room
// for, in the additional information page's columns; blank rows are left out.
TextList FtbEventRowsBeyondPage(const FtbDatedTable& table, const TextList& list);

// Lays the groups out on pages of `rowsPerPage` rows: each group opens with
// its heading, and a page that continues a group repeats it; a heading never
// ends a page.
std::vector<TextList> PageFtbEvents(const std::vector<FtbEventGroup>& groups, size_t rowsPerPage);

// The lists of one additional schedule, by table: the rows on the additional
// information page and those on the table's own page; and the dated rows of
// the dependants and the declaration.
struct FtbExtraSchedule {
  std::array<TextList, kFtbOverflowTables> extra, own;
  TextList events;
};

// Spreads the rows each table's page could not hold (whole rows, in the
// claim's order) over as few schedules as hold them all, and at least
// `atLeast`.
std::vector<FtbExtraSchedule> SpreadFtbOverflow(const std::array<TextList, kFtbOverflowTables>& overflow,
                                                size_t atLeast = 0);

// A spouse's or a family profile's table: the rows its main page holds and
// those each of its schedule pages holds. The spouse schedule and the
// profile's dependants schedule print only the rows their main pages have
// no room for (all of them for a spouse beyond the two spouse pages), so
// that no row prints twice.
struct FtbPagedTable {
  int tag;
  size_t columns;
  size_t rowsOnMainPage;
  size_t rowsOnSchedulePage;
};
const std::array<FtbPagedTable, 2>& FtbSpouseTables();  // maintenance received, periods liable
const FtbPagedTable& FtbProfileTable();                 // the dependants in the profile

// The rows of `list` from row `first` (0-based) on, in pages of `perPage`
// rows; none when there are no such rows.
std::vector<TextList> FtbRowPages(const TextList& list, size_t columns, size_t first, size_t perPage);

// Builds the additional schedules from the claim schedules, the dependants
// and the declaration's table kept in the store; none when every table fits
// its page.
void BuildFtbSchedules();

}  // namespace qelt
