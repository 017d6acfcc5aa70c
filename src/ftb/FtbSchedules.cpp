/*
 * Rebuilds the additional schedules from the rows that the claim schedules, the dependants and the
 * declaration hold beyond their printed pages. BuildFtbSchedules collects each claim table's rows
 * past the claim's page. DatedOverflow uses FtbEventRowsBeyondPage to turn each dependant's and
 * the claimant's extra dated rows into three columns, and PageFtbEvents cuts those into pages.
 * SpreadFtbOverflow then makes enough schedules to hold both, and each schedule is written back as
 * a worksheet through the scratch fields, which are wiped before each one. The static table
 * descriptions set the column counts and page heights that all of this arithmetic uses.
 */
#include "ftb/FtbSchedules.h"

#include <algorithm>
#include <string>

#include "ftb/FtbData.h"
#include "store/ScratchGuard.h"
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

const std::vector<FtbDatedTable>& FtbDependantTables() {
  // In the order the dependant's page prints them, with the rows it holds.
  static const std::vector<FtbDatedTable> tables = {
      {ftb::kDependantCarePeriods, 4, 3, "Periods of care"},
      {ftb::kDependantOverseas, 2, 2, "Periods outside Australia"},
      {ftb::kDependantResidencyEvents, 2, 2, "Residence and living with you"},
      {ftb::kDependantPaymentEvents, 2, 1, "Pensions, benefits and labour market programs"},
      {ftb::kDependantAbsenceEvents, 2, 1, "Absences without your consent"},
      {ftb::kDependantSchemeEvents, 2, 1, "Payments under a prescribed education scheme"},
      {ftb::kDependantOtherEvents, 3, 2, "Full-time education, shared care and death"},
  };
  return tables;
}

const FtbDatedTable& FtbClaimantEventTable() {
  static const FtbDatedTable table{ftb::kClaimantEvents, 2, 20, "When things changed for you"};
  return table;
}

TextList FtbEventRowsBeyondPage(const FtbDatedTable& table, const TextList& list) {
  TextList out;
  const auto cell = [&](size_t row, size_t column) {
    // Cells past the list's end read as empty, so a short last row is padded instead of being read
    // out of range.
    const size_t at = row * table.columns + column;
    return at < list.size() ? list[at] : std::string();
  };
  // Rows are rounded up: 7 texts in a 2-column table make 4 rows, and the last row has an empty
  // second cell.
  const size_t rows = (list.size() + table.columns - 1) / table.columns;
  for (size_t row = table.rowsOnPage; row < rows; ++row) {
    bool blank = true;
    for (size_t c = 0; c < table.columns; ++c)
      blank = blank && cell(row, c).find_first_not_of(' ') == std::string::npos;
    // A row made only of spaces or empty cells is left out, so blank rows in the stored table
    // never reach a page.
    if (blank) continue;
    // Date or start, end, and what happened: the one set of columns the
    // additional information page has for every dated table.
    if (table.tag == ftb::kDependantCarePeriods) {
      // A care row holds care percent, start, end and care code. The row "35", "01/07/2001",
      // "30/06/2002", "" becomes "01/07/2001", "30/06/2002", "Your care 35%".
      std::string what = "Your care " + cell(row, 0) + "%";
      if (!cell(row, 3).empty()) what += ", care code " + cell(row, 3);
      out.insert(out.end(), {cell(row, 1), cell(row, 2), what});
    } else if (table.tag == ftb::kDependantOverseas) {
      out.insert(out.end(), {cell(row, 0), cell(row, 1), "Outside Australia"});
    } else if (table.columns == 3) {
      // In a three-column event table, the event and its care percent become the third column and
      // the end date stays empty.
      std::string what = cell(row, 1);
      if (!cell(row, 2).empty()) what += " (your care " + cell(row, 2) + "%)";
      out.insert(out.end(), {cell(row, 0), "", what});
    } else {
      out.insert(out.end(), {cell(row, 0), "", cell(row, 1)});
    }
  }
  return out;
}

std::vector<TextList> PageFtbEvents(const std::vector<FtbEventGroup>& groups, size_t rowsPerPage) {
  constexpr size_t w = ftb::kExtraEventColumns;
  std::vector<TextList> pages;
  // This is the number of rows left on the last page, where each row is w texts. With no page yet
  // it is 0, which makes the first row open a page.
  const auto room = [&] { return pages.empty() ? 0 : rowsPerPage - pages.back().size() / w; };
  for (const FtbEventGroup& group : groups) {
    for (size_t row = 0; row < group.rows.size() / w; ++row) {
      // A group's first row, or the first of a new page, comes under its heading.
      const bool heading = row == 0 || room() == 0;
      // A heading needs room for itself and one row. With rowsPerPage 10 and 9 rows used, a
      // group's first row opens a new page, so a heading never ends a page.
      if (room() < (heading ? 2u : 1u)) pages.emplace_back();
      if (heading) pages.back().insert(pages.back().end(), {"", "", group.heading});
      const auto first = group.rows.begin() + static_cast<std::ptrdiff_t>(row * w);
      pages.back().insert(pages.back().end(), first, first + static_cast<std::ptrdiff_t>(w));
    }
  }
  return pages;
}

std::vector<FtbExtraSchedule> SpreadFtbOverflow(const std::array<TextList, kFtbOverflowTables>& overflow,
                                                size_t atLeast) {
  const auto& tables = FtbOverflowTables();
  const auto rowsOf = [](const TextList& list, size_t columns) {
    return (list.size() + columns - 1) / columns;
  };
  size_t count = atLeast;
  for (size_t t = 0; t < kFtbOverflowTables; ++t) {
    const size_t perSchedule = tables[t].extraRows + tables[t].scheduleRows;
    // Each schedule holds extraRows + scheduleRows rows of a table, so the count is the largest
    // rounded-up quotient over the tables. For example, 100 overseas rows at 20 + 66 rows a
    // schedule need 2 schedules.
    count = std::max(count, (rowsOf(overflow[t], tables[t].columns) + perSchedule - 1) / perSchedule);
  }
  std::vector<FtbExtraSchedule> schedules(count);
  for (size_t t = 0; t < kFtbOverflowTables; ++t) {
    const FtbOverflowTable& table = tables[t];
    const TextList& rows = overflow[t];
    // Rows fill every schedule's additional information page first, then the own pages from the
    // first schedule on. Of those 100 rows, rows 0–19 and 20–39 go to the two extra pages and rows
    // 40–99 go to the first schedule's own page.
    const size_t onExtraPages = count * table.extraRows;
    for (size_t row = 0; row < rowsOf(rows, table.columns); ++row) {
      TextList& into = row < onExtraPages ? schedules[row / table.extraRows].extra[t]
                                          : schedules[(row - onExtraPages) / table.scheduleRows].own[t];
      // The min keeps a last partial row inside the list.
      const size_t first = row * table.columns;
      into.insert(into.end(), rows.begin() + static_cast<std::ptrdiff_t>(first),
                  rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), first + table.columns)));
    }
  }
  return schedules;
}

const std::array<FtbPagedTable, 2>& FtbSpouseTables() {
  static const std::array<FtbPagedTable, 2> tables = {{
      {ftb::kSpouseMaintenanceReceived, 2, 8, 14},
      {ftb::kSpouseMaintenancePeriods, 3, 8, 14},
  }};
  return tables;
}

const FtbPagedTable& FtbProfileTable() {
  static const FtbPagedTable table{ftb::kProfileDependants, 5, 24, 58};
  return table;
}

std::vector<TextList> FtbRowPages(const TextList& list, size_t columns, size_t first, size_t perPage) {
  std::vector<TextList> pages;
  // Paging starts at row first and steps one page of rows at a time, so a list of no more than
  // first rows gives no pages. For example, 30 profile rows (150 texts) from row 24 in pages of 58
  // give one page of 6 rows.
  for (size_t at = first * columns; at < list.size(); at += perPage * columns) {
    const size_t end = std::min(list.size(), at + perPage * columns);
    pages.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(at),
                       list.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return pages;
}

namespace {

// The dated rows of the dependants and of the declaration that their pages
// have no room for, grouped by the table they continue.
std::vector<FtbEventGroup> DatedOverflow() {
  std::vector<FtbEventGroup> groups;
  const auto add = [&](std::string who, const FtbDatedTable& table) {
    const TextList* list = GetFieldLst(table.tag);
    // A dependant without this table adds no group, and neither does one whose rows all fit its
    // page.
    if (!list) return;
    TextList rows = FtbEventRowsBeyondPage(table, *list);
    if (!rows.empty()) groups.push_back({who + ": " + table.title + ", continued", std::move(rows)});
  };
  for (int d = 1; d <= LastWorksheetNumber(kFtbDependantKind); ++d) {
    PeekWorksheet(kFtbDependantKind, d);
    const std::string number = GetFieldStr(ftb::kDependantNumber);
    // The reads here follow the peek of worksheet d. The label falls back to d when the
    // dependant's number is empty.
    std::string who = "Dependant " + (number.empty() ? std::to_string(d) : number);
    std::string names = GetFieldStr(ftb::kDependantGivenName);
    if (const std::string family = GetFieldStr(ftb::kDependantFamilyName); !family.empty())
      names += (names.empty() ? "" : " ") + family;
    if (!names.empty()) who += " (" + names + ")";
    for (const FtbDatedTable& table : FtbDependantTables()) add(who, table);
  }
  // The scratch fields are wiped after the last dependant, before the declaration's table is read.
  WipeScratchTags();
  add("You", FtbClaimantEventTable());
  return groups;
}

}  // namespace

// The early return leaves the store untouched. A store that still holds schedules carries on, so
// those schedules are cleared and rebuilt.
void BuildFtbSchedules() {
  // Most returns carry no claim: nothing to read, nothing to clear.
  if (!CurrentFieldStore() || (WorksheetKindEmpty(kFtbClaimKind) && WorksheetKindEmpty(kFtbScheduleKind) &&
                               WorksheetKindEmpty(kFtbDependantKind) && FieldEmpty(ftb::kClaimantEvents)))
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
      // Only the texts past the claim's page (claimRows × columns of them) are taken, and a later
      // claim's rows are appended after an earlier one's.
      if (list && list->size() > onPage)
        overflow[t].insert(overflow[t].end(), list->begin() + static_cast<std::ptrdiff_t>(onPage),
                           list->end());
    }
  }
  // Both kinds of overflow are gathered before the schedule list is cleared and the scratch fields
  // are wiped.
  const std::vector<TextList> eventPages = PageFtbEvents(DatedOverflow(), ftb::kExtraEventRows);
  WipeScratchTags();
  ClearField(WorksheetListTag(kFtbScheduleKind));
  // Passing the number of event pages as atLeast gives every events page a schedule to go on.
  std::vector<FtbExtraSchedule> schedules = SpreadFtbOverflow(overflow, eventPages.size());
  for (size_t p = 0; p < eventPages.size(); ++p) schedules[p].events = eventPages[p];
  for (size_t s = 0; s < schedules.size(); ++s) {
    // Empty lists are never set, so wiping first keeps a list set for the previous schedule from
    // being stored again with this one.
    WipeScratchTags();
    for (size_t t = 0; t < kFtbOverflowTables; ++t) {
      if (!schedules[s].extra[t].empty()) SetFieldLst(tables[t].extraTag, schedules[s].extra[t]);
      if (!schedules[s].own[t].empty()) SetFieldLst(tables[t].scheduleTag, schedules[s].own[t]);
    }
    if (!schedules[s].events.empty()) SetFieldLst(ftb::kExtraEvents, schedules[s].events);
    // Schedules are stored as worksheets numbered from 1.
    StoreWorksheet(kFtbScheduleKind, static_cast<int>(s) + 1);
  }
}

}  // namespace qelt
