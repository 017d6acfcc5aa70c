#include "ftb/FtbSchedules.h"

#include <algorithm>

#include "calc/ScratchGuard.h"
#include "ftb/FtbData.h"
#include "store/Worksheets.h"

namespace qelt {

const std::array<FtbOverflowTable, kFtbOverflowTables>& FtbOverflowTables() {
  // The row counts are the heights of the tables on the printed pages.
  static const std::array<FtbOverflowTable, kFtbOverflowTables> tables = {{
      {ftb::kClaimMaintenanceReceived, 2, 10, ftb::kExtraMaintenanceReceived, 10,
       ftb::kScheduleMaintenanceReceived, 25},
      {ftb::kClaimMaintenancePeriods, 3, 10, ftb::kExtraMaintenancePeriods, 10,
       ftb::kScheduleMaintenancePeriods, 25},
      {ftb::kClaimOverseas, 2, 10, ftb::kExtraOverseas, 20, ftb::kScheduleOverseas, 66},
  }};
  return tables;
}

std::vector<FtbExtraSchedule> SpreadFtbOverflow(const std::array<TextList, kFtbOverflowTables>& overflow) {
  const auto& tables = FtbOverflowTables();
  const auto rowsOf = [](const TextList& list, size_t columns) {
    return (list.size() + columns - 1) / columns;
  };
  size_t count = 0;
  for (size_t t = 0; t < kFtbOverflowTables; ++t) {
    const size_t perSchedule = tables[t].extraRows + tables[t].scheduleRows;
    count = std::max(count, (rowsOf(overflow[t], tables[t].columns) + perSchedule - 1) / perSchedule);
  }
  std::vector<FtbExtraSchedule> schedules(count);
  for (size_t t = 0; t < kFtbOverflowTables; ++t) {
    const FtbOverflowTable& table = tables[t];
    const TextList& rows = overflow[t];
    const size_t onExtraPages = count * table.extraRows;
    for (size_t row = 0; row < rowsOf(rows, table.columns); ++row) {
      TextList& into = row < onExtraPages ? schedules[row / table.extraRows].extra[t]
                                          : schedules[(row - onExtraPages) / table.scheduleRows].own[t];
      const size_t first = row * table.columns;
      into.insert(into.end(), rows.begin() + static_cast<std::ptrdiff_t>(first),
                  rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), first + table.columns)));
    }
  }
  return schedules;
}

void BuildFtbSchedules() {
  // Most returns carry no claim: nothing to read, nothing to clear.
  if (!CurrentFieldStore() || (WorksheetKindEmpty(kFtbClaimKind) && WorksheetKindEmpty(kFtbScheduleKind)))
    return;
  ScratchGuard keep;
  const auto& tables = FtbOverflowTables();
  std::array<TextList, kFtbOverflowTables> overflow;
  // One claim schedule is allowed; were there more, each prints its page and
  // its rows beyond that page follow the first one's.
  for (int claim = 1; claim <= LastWorksheetNumber(kFtbClaimKind); ++claim) {
    PeekWorksheet(kFtbClaimKind, claim);
    for (size_t t = 0; t < kFtbOverflowTables; ++t) {
      const TextList* list = GetFieldLst(tables[t].claimTag);
      const size_t onPage = tables[t].claimRows * tables[t].columns;
      if (list && list->size() > onPage)
        overflow[t].insert(overflow[t].end(), list->begin() + static_cast<std::ptrdiff_t>(onPage),
                           list->end());
    }
  }
  WipeScratchTags();
  ClearField(WorksheetListTag(kFtbScheduleKind));
  const std::vector<FtbExtraSchedule> schedules = SpreadFtbOverflow(overflow);
  for (size_t s = 0; s < schedules.size(); ++s) {
    WipeScratchTags();
    for (size_t t = 0; t < kFtbOverflowTables; ++t) {
      if (!schedules[s].extra[t].empty()) SetFieldLst(tables[t].extraTag, schedules[s].extra[t]);
      if (!schedules[s].own[t].empty()) SetFieldLst(tables[t].scheduleTag, schedules[s].own[t]);
    }
    StoreWorksheet(kFtbScheduleKind, static_cast<int>(s) + 1);
  }
}

}  // namespace qelt
