#include "print/PrintSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "calc/Assessment.h"
#include "calc/BabyBonus.h"
#include "calc/Depreciation.h"
#include "calc/DerivedTotals.h"
#include "calc/ScratchGuard.h"
#include "ftb/FtbData.h"
#include "ftb/FtbSchedules.h"
#include "lodge/SettingsFile.h"
#include "platform/Clock.h"
#include "print/FieldPainter.h"
#include "print/Report.h"
#include "print/Scripts.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// Each caption's Alt key is its own on the screen: the frame's Close, More,
// Prev and Next take C, M, P and N, and the main window's menus F and E.
constexpr std::array<PrintBoxInfo, kPrintBoxCount> kBoxes = {{
    {PrintBox::Alldetails, "Alldetails", "&All details (as shown below)", "all"},
    {PrintBox::Taxreturnpages, "Taxreturnpages", "Tax &return pages", "return"},
    {PrintBox::SupplemPages, "SupplemPages", "&Supplement to the tax return", "supplement"},
    {PrintBox::Business, "Business", "&Business and professional items schedule", "business"},
    {PrintBox::Estimation, "Estimation", "&Tax calculation", "estimate"},
    {PrintBox::Attachments, "Attachments", "Attac&hments", "attachments"},
    {PrintBox::FTB, "FTB", "Fam&ily tax benefit claim", "ftb"},
    {PrintBox::Worksheets, "Worksheets", "&Worksheets", "worksheets"},
    {PrintBox::CGT, "CGT", "Capital &gains worksheets", "cgt"},
    {PrintBox::Depn, "Depn", "&Depreciation worksheets", "depreciation"},
    {PrintBox::Notes, "Notes", "N&otes", "notes"},
    {PrintBox::BBonus, "cbxBBonus", "Baby bon&us claim", "babybonus"},
}};

// The user's words on a printed page: a "<" would start an inline tag.
std::string WithoutTagOpeners(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<')
      out += " less than ";
    else
      out += c;
  }
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

// What a field record shows, as fixed text.
std::string FrozenText(const FieldStore* store, const TPageRec& rec) {
  const int tag = GetI16(rec, 3);
  const int code = rec[7];
  const TextList* list = store ? store->GetFieldLst(tag) : nullptr;
  if (code == 8) return list ? Joined(*list) : std::string();
  // A column cell laid out for one row shows that row; a bare one the whole column.
  if (code == 9 && rec[8] != 1) {
    const int columns = rec[2], column = GetI16(rec, 5);
    std::vector<std::string> cells;
    if (list && !list->empty() && columns > 0 && column >= 0 && column < columns) {
      const size_t rows = (list->size() - 1) / static_cast<size_t>(columns) + 1;
      for (size_t r = 0; r < rows; ++r) {
        const size_t at = r * static_cast<size_t>(columns) + static_cast<size_t>(column);
        cells.push_back(at < list->size() ? (*list)[at] : std::string());
      }
    }
    return Joined(cells);
  }
  if (code == 10 || code == 11 || code == 16 || (code >= 18 && !IsListCode(code))) {
    std::string t = store ? store->FieldText(tag) : std::string();
    if (!t.empty() && t[0] == '-') t.erase(0, 1);
    return t;
  }
  return FieldValueText(store, rec).text;
}

// Sets `to` to what `from` holds, type and all.
void CopyField(int to, int from) {
  FieldStore* store = CurrentFieldStore();
  const FieldRecord* src = store->Record(from);
  FieldRecord* dst = store->Record(to);
  if (src && dst) *dst = *src;
}

// The distinct worksheet numbers of a kind, in the order they are kept.
std::vector<int> WorksheetRows(int kind) {
  std::vector<int> rows;
  if (const WorksheetList* items = WorksheetItems(kind))
    for (const WorksheetItem& item : *items)
      if (rows.empty() || rows.back() != item.number) rows.push_back(item.number);
  return rows;
}

bool ListHasItems(int tag) {
  const TextList* list = GetFieldLst(tag);
  return list && !list->empty();
}

std::string Cell(const TextList& list, size_t row, size_t columns, size_t column) {
  const size_t at = row * columns + column;
  return at < list.size() ? list[at] : std::string();
}

// The part that lays out each script, so that a script asked for by name
// gets what its part prepares for it: the estimate worked out, the rows of
// its worksheets loaded one by one, its lists filled.
struct ScriptPart {
  const char* script;
  PrintBox box;
};
constexpr ScriptPart kScriptParts[] = {
    {"MAINFORM", PrintBox::Taxreturnpages},
    {"SUPPLEMENT", PrintBox::SupplemPages},
    {"BUSINESS", PrintBox::Business},
    {"ESTIMATE", PrintBox::Estimation},
    {"ETP", PrintBox::Attachments},
    {"RENT", PrintBox::Attachments},
    {"SCHEDCGT", PrintBox::Attachments},
    {"SCHEDDEPN", PrintBox::Attachments},
    {"ATTACH", PrintBox::Attachments},
    {"ITEMM1A", PrintBox::Attachments},
    {"FTB1", PrintBox::FTB},
    {"FTB2", PrintBox::FTB},
    {"FTB3", PrintBox::FTB},
    {"FTB4", PrintBox::FTB},
    {"FTB5", PrintBox::FTB},
    {"FTB6", PrintBox::FTB},
    {"FTB7", PrintBox::FTB},
    {"FTB9", PrintBox::FTB},
    {"FTB8SCMP", PrintBox::FTB},
    {"FTBMATSC", PrintBox::FTB},
    {"FTBPOSSC", PrintBox::FTB},
    {"FTBSPSC", PrintBox::FTB},
    {"FTBDSC", PrintBox::FTB},
    {"FTBPRSC", PrintBox::FTB},
    {"FTBDRSC", PrintBox::FTB},
    {"WSHEET", PrintBox::Worksheets},
    {"DEDPPOOL", PrintBox::Worksheets},
    {"BUSSTS", PrintBox::Worksheets},
    {"LVPWSHT", PrintBox::Worksheets},
    {"CGTCHOICE", PrintBox::CGT},
    {"CGTNASS", PrintBox::CGT},
    {"CGTWSHT", PrintBox::CGT},
    {"CGTDISEV", PrintBox::CGT},
    {"DEPNWSH", PrintBox::Depn},
    {"NOTES", PrintBox::Notes},
    {"BBDET", PrintBox::BBonus},
    {"BBONELG", PrintBox::BBonus},
};

class Builder {
 public:
  explicit Builder(TXReport& report) : report_(report) {}

  // Lays out only the bands first … last of `script` (upper case); the
  // parts still prepare their data as for the whole print-out.
  void Only(std::string script, int first, int last) {
    only_ = std::move(script);
    onlyFirst_ = first;
    onlyLast_ = last;
  }

  void Build(const PrintSelection& s) {
    const bool all = s[PrintBox::Alldetails];
    auto on = [&](PrintBox box) { return all || s[box]; };
    // "All details" is everything the return has: a schedule it does not
    // have would print as blank forms. Ticked on its own, a schedule prints.
    const PrintSelection has = PrintSelection::ForReturn();
    auto schedule = [&](PrintBox box) { return all ? has[box] : s[box]; };
    if (on(PrintBox::Taxreturnpages)) Load("MAINFORM", 1, 8);
    if (schedule(PrintBox::SupplemPages)) Load("SUPPLEMENT", 1, 4);
    if (schedule(PrintBox::Business)) Load("BUSINESS", 1, 4);
    if (on(PrintBox::Estimation)) {
      CalculateAssessment();
      // The estimate writes its own name line; the page heads keep theirs.
      FillPrintHeadFields();
      Load("ESTIMATE", 1, 2);
    }
    if (on(PrintBox::Attachments)) Attachments();
    // A return without a claim would print seven pages of empty claim forms.
    if (on(PrintBox::FTB) && FtbDataPresent()) FamilyTaxBenefit();
    if (on(PrintBox::Worksheets)) WorksheetPages();
    if (on(PrintBox::CGT)) CapitalGains();
    if (on(PrintBox::Depn)) Depreciation();
    if (on(PrintBox::Notes)) Notes();
    if (on(PrintBox::BBonus)) BabyBonus();
  }

  void Load(std::string_view script, int first, int last) {
    if (!only_.empty()) {
      if (UpperAscii(script) != only_) return;
      first = std::max(first, onlyFirst_);
      last = std::min(last, onlyLast_);
      if (first > last) return;
    }
    report_.LoadScript(script, first, last);
  }

  // Loads bands of a script and freezes every page the load added.
  void LoadFrozen(std::string_view script, int first, int last) {
    const int before = report_.PageCount();
    Load(script, first, last);
    FreezeFrom(before + 1);
  }

  void FreezeFrom(int page) {
    for (int p = page; p <= report_.PageCount(); ++p) FreezePage(report_, p, boxed_);
  }

  // One set of pages per worksheet of a kind, each frozen before the next
  // worksheet is loaded into the same work fields.
  void PrintWorksheetPages(int kind, std::string_view script) {
    for (int row : WorksheetRows(kind)) {
      boxed_ = false;
      LoadWorksheet(kind, row);
      const int before = report_.PageCount();
      if (kind == 469) {
        Load(script, 1, 4);
        boxed_ = true;
      } else if (kind == 13) {
        Load(script, 1, 2);
      } else if (script == "DEDPPOOL") {
        if (ListHasItems(711)) Load(script, 1, 1);
      } else if (script == "CGTNASS") {
        if (ListHasItems(1199)) Load(script, 1, 1);
      } else {
        Load(script, 1, 1);
      }
      FreezeFrom(before + 1);
      WipeScratchTags();
      boxed_ = false;
    }
  }

 private:
  void Attachments() {
    TerminationPayments();
    PrintWorksheetPages(4, "RENT");
    PrintWorksheetPages(469, "SCHEDCGT");
    PrintWorksheetPages(13, "SCHEDDEPN");
    OtherIncomeLists();
    boxed_ = false;
    Load("ATTACH", 1, 18);
    if (FieldNotEmpty(406)) LoadFrozen("ITEMM1A", 1, 1);
  }

  // Termination payments, three to a page, in passes by the two ticks a
  // payment carries: neither, 711 only, both. The page says which kind its
  // payments are (601, 602), so a payment with 712 alone gets a pass of its
  // own rather than being left off.
  void TerminationPayments() {
    if (!ScriptExists("ETP")) return;
    const std::vector<int> rows = WorksheetRows(2);
    if (rows.empty()) return;
    // The page fields are borrowed; whatever the return holds there comes back.
    std::vector<FieldRecord> kept;
    for (int tag = 600; tag <= 660; ++tag) kept.push_back(*CurrentFieldStore()->Record(tag));
    ClearPaymentPageFields();
    const std::pair<bool, bool> passes[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (auto [first, second] : passes) {
      std::vector<int> taken;
      for (int row : rows) {
        LoadWorksheet(2, row);
        if (FieldChecked(711) == first && FieldChecked(712) == second) taken.push_back(row);
      }
      int slot = 0;
      for (size_t i = 0; i < taken.size(); ++i) {
        LoadWorksheet(2, taken[i]);
        FillPaymentSlot(slot++);
        if (slot == 3 || i + 1 == taken.size()) {
          TerminationPaymentPage();
          slot = 0;
        }
      }
    }
    WipeScratchTags();
    for (int tag = 600; tag <= 660; ++tag)
      *CurrentFieldStore()->Record(tag) = kept[static_cast<size_t>(tag - 600)];
  }

  void FillPaymentSlot(int s) {
    SetFieldStr(601, FieldChecked(711) ? "Y" : "N");
    SetFieldStr(602, FieldChecked(712) ? "Y" : "N");
    SetFieldStr(603 + 3 * s, FieldText(710));
    SetFieldStr(604 + 3 * s, FieldText(713));
    SetFieldVal(605 + 3 * s, GetFieldVal(714));
    const char* kinds[] = {"A", "B", "C", "D"};
    std::string kindLetter;
    for (int k = 0; k < 4; ++k)
      if (FieldChecked(715 + k)) kindLetter = kinds[k];
    SetFieldStr(613 + 3 * s, kindLetter);
    CopyField(614 + 3 * s, 719);
    CopyField(615 + 3 * s, 720);
    const int amounts[] = {721, 722, 723, 724, 729, 725, 726, 727, 728};
    for (int k = 0; k < 9; ++k) CopyField(622 + k + 9 * s, amounts[k]);
  }

  void TerminationPaymentPage() {
    SetFieldVal(612, GetFieldVal(605) + GetFieldVal(608) + GetFieldVal(611));
    for (int k = 0; k <= 8; ++k)
      SetFieldVal(649 + k, GetFieldVal(622 + k) + GetFieldVal(631 + k) + GetFieldVal(640 + k));
    SetFieldVal(658, GetFieldVal(654) + GetFieldVal(655));
    long double fivePercent = 0.0L;
    for (int s = 0; s < 3; ++s)
      fivePercent += std::trunc(0.05L * (GetFieldVal(627 + 9 * s) + GetFieldVal(628 + 9 * s)));
    SetFieldVal(659, fivePercent);
    SetFieldVal(660, GetFieldVal(656) + GetFieldVal(657) + GetFieldVal(659));
    LoadFrozen("ETP", 1, 1);
    ClearPaymentPageFields();
  }

  static void ClearPaymentPageFields() {
    for (int tag = 600; tag <= 659; ++tag) ClearField(tag);
    for (int tag : {605, 608, 611, 612}) SetFieldType(tag, kTypeCents);
  }

  // The other-income schedules list every row of the item's tables. The
  // return's own box names the first row only, so the lists are always
  // made; the schedules themselves print only for two rows or more.
  void OtherIncomeLists() {
    OtherIncomeTotals();
    ClearField(977);
    ClearField(978);
    TextList one, two;
    auto rows = [](int tag, size_t columns, auto&& add) {
      const TextList* list = GetFieldLst(tag);
      if (!list) return;
      const size_t count = (list->size() + columns - 1) / columns;
      for (size_t r = 0; r < count; ++r)
        if (!Cell(*list, r, columns, 0).empty()) add(*list, r);
    };
    rows(447, 4, [&](const TextList& l, size_t r) {
      one.insert(one.end(), {Cell(l, r, 4, 0), Cell(l, r, 4, 2), Cell(l, r, 4, 1)});
    });
    rows(448, 3, [&](const TextList& l, size_t r) {
      one.insert(one.end(), {Cell(l, r, 3, 0), std::string(), Cell(l, r, 3, 1)});
    });
    if (FieldNotEmpty(543)) two.insert(two.end(), {"Eligible income", "0.00", FieldText(543)});
    rows(846, 4, [&](const TextList& l, size_t r) {
      two.insert(two.end(), {Cell(l, r, 4, 0), Cell(l, r, 4, 2), Cell(l, r, 4, 1)});
    });
    rows(847, 3, [&](const TextList& l, size_t r) {
      two.insert(two.end(), {Cell(l, r, 3, 0), "0.00", Cell(l, r, 3, 1)});
    });
    const std::pair<int, const char*> labelled[] = {
        {550, "Non-Qualifying ETP component"},
        {563, "Balancing Adj on sale of Motor Vehicle"},
        {549, "Profit on sale of work related assets"},
        {551, "Profit on sale of work related assets (self ed')"},
        {1375, "Proceed from D6 - Project Pool"},
        {1387, "Assessable amount from Low value pool"},
    };
    for (auto [tag, label] : labelled)
      if (FieldNotEmpty(tag)) two.insert(two.end(), {label, "0.00", FieldText(tag)});
    if (!one.empty()) SetFieldLst(977, std::move(one));
    if (!two.empty()) SetFieldLst(978, std::move(two));
  }

  // Loads the spouse, dependant or profile row `row` when there is one.
  void LoadRowOrBlank(int kind, size_t index) {
    const std::vector<int> rows = WorksheetRows(kind);
    if (index < rows.size())
      LoadWorksheet(kind, rows[index]);
    else
      WipeScratchTags();
  }

  // Pages of `script` for the rows of the loaded worksheet's tables that
  // its main page has no room for (all of them when it has no main page);
  // one page at least when `always`. The `details` the main page prints are
  // printed by the first page of a worksheet without one, and by no other.
  void PrintRowsBeyondPage(std::string_view script, std::span<const FtbPagedTable> tables, bool always,
                           std::span<const int> details = {}) {
    std::vector<std::vector<TextList>> pages;
    size_t count = always ? 1 : 0;
    for (const FtbPagedTable& t : tables) {
      const TextList* list = GetFieldLst(t.tag);
      pages.push_back(list
                          ? FtbRowPages(*list, t.columns, always ? 0 : t.rowsOnMainPage, t.rowsOnSchedulePage)
                          : std::vector<TextList>{});
      count = std::max(count, pages.back().size());
    }
    // The work fields are put back after printing: the page's lists can
    // hold just the rows it prints.
    for (size_t page = 0; page < count; ++page) {
      if (page > 0 || !always)
        for (int tag : details) ClearField(tag);
      for (size_t t = 0; t < tables.size(); ++t) {
        if (page < pages[t].size())
          SetFieldLst(tables[t].tag, pages[t][page]);
        else
          ClearField(tables[t].tag);
      }
      LoadFrozen(script, 1, 1);
    }
  }

  // A dependant page: the dependants `first` and `first` + 1 (blank where
  // there is none), each frozen into its half of the page while it is the
  // one loaded into the work fields.
  void DependantPage(std::string_view script, size_t first) {
    const int before = report_.PageCount();
    LoadRowOrBlank(kFtbDependantKind, first);
    Load(script, 1, 1);
    if (report_.PageCount() == before) return;
    const int page = report_.PageCount();
    FreezeFields(report_, page, boxed_, [](int top) { return top < kSecondDependantTop; });
    LoadRowOrBlank(kFtbDependantKind, first + 1);
    FreezeFields(report_, page, boxed_, [](int top) { return top >= kSecondDependantTop; });
  }

  // What the spouse schedule prints of a spouse besides the number, the
  // names and the tables.
  static constexpr int kSpouseDetails[] = {ftb::kSpouseOtherNames,
                                           ftb::kSpouseBirth,
                                           ftb::kSpouseDeath,
                                           ftb::kSpouseTfn,
                                           ftb::kSpouseMale,
                                           ftb::kSpouseFemale,
                                           ftb::kSpouseTfnNotQuoted,
                                           ftb::kSpouseCurrent,
                                           ftb::kSpouseAddress1,
                                           ftb::kSpouseAddress1 + 1,
                                           ftb::kSpouseAddress1 + 2,
                                           ftb::kSpouseAddress1 + 3,
                                           ftb::kSpouseAddress1 + 4,
                                           ftb::kSpouseAddress1 + 5,
                                           ftb::kSpouseFirstIncome,
                                           ftb::kSpouseFirstIncome + 1,
                                           ftb::kSpouseFirstIncome + 2,
                                           ftb::kSpouseFirstIncome + 3,
                                           ftb::kSpouseFirstIncome + 4,
                                           ftb::kSpouseMaintenancePaid};

  void FamilyTaxBenefit() {
    PrintWorksheetPages(20, "FTB1");
    // The main pages print the people the claim has: the page of a second
    // spouse the claim does not have would be a blank form.
    const size_t spouseCount = WorksheetRows(kFtbSpouseKind).size();
    for (size_t spouse = 0; spouse < std::min<size_t>(spouseCount, 2); ++spouse) {
      LoadRowOrBlank(kFtbSpouseKind, spouse);
      LoadFrozen(spouse == 0 ? "FTB2" : "FTB3", 1, 1);
    }
    // Two dependants a page, the first four here, the rest on the schedule
    // pages below; each profile page prints the one loaded into the work
    // fields, the first two here.
    const size_t dependantCount = WorksheetRows(kFtbDependantKind).size();
    if (dependantCount > 0) DependantPage("FTB4", 0);
    if (dependantCount > 2) DependantPage("FTB5", 2);
    const size_t profileCount = WorksheetRows(kFtbProfileKind).size();
    for (size_t i = 0; i < std::min<size_t>(profileCount, 2); ++i) {
      LoadRowOrBlank(kFtbProfileKind, i);
      LoadFrozen(i == 0 ? "FTB6" : "FTB7", 1, 1);
    }
    WipeScratchTags();
    LoadFrozen("FTB9", 1, 1);
    PrintWorksheetPages(27, "FTB8SCMP");
    // A schedule's own pages print when it holds rows for them: an
    // additional schedule made for other tables' rows would print them blank.
    for (int row : WorksheetRows(kFtbScheduleKind)) {
      LoadWorksheet(kFtbScheduleKind, row);
      if (ListHasItems(ftb::kScheduleMaintenanceReceived) || ListHasItems(ftb::kScheduleMaintenancePeriods))
        LoadFrozen("FTBMATSC", 1, 1);
      if (ListHasItems(ftb::kScheduleOverseas)) LoadFrozen("FTBPOSSC", 1, 1);
    }
    // A spouse's and a profile's rows beyond their pages, and the spouses
    // and profiles beyond the main pages with all their rows.
    const std::vector<int> spouses = WorksheetRows(kFtbSpouseKind);
    for (size_t i = 0; i < spouses.size(); ++i) {
      LoadWorksheet(kFtbSpouseKind, spouses[i]);
      PrintRowsBeyondPage("FTBSPSC", FtbSpouseTables(), i >= 2, kSpouseDetails);
    }
    // Dependants beyond the main pages' four, two to a page.
    for (size_t i = 4; i < dependantCount; i += 2) DependantPage("FTBDSC", i);
    const std::vector<int> profiles = WorksheetRows(kFtbProfileKind);
    for (size_t i = 0; i < profiles.size(); ++i) {
      LoadWorksheet(kFtbProfileKind, profiles[i]);
      if (i >= 2) LoadFrozen("FTBPRSC", 1, 1);
      PrintRowsBeyondPage("FTBDRSC", std::span(&FtbProfileTable(), 1), false);
    }
    WipeScratchTags();
  }

  void WorksheetPages() {
    Load("WSHEET", 1, 54);
    PrintWorksheetPages(16, "DEDPPOOL");
    const std::vector<int> sts = WorksheetRows(17);
    if (!sts.empty()) {
      LoadWorksheet(17, sts.front());
      for (int band = 1; band <= 3; ++band)
        if (FieldNotEmpty(713 + band)) LoadFrozen("BUSSTS", band, band);
    }
    const std::vector<int> pool = WorksheetRows(5);
    if (!pool.empty()) {
      LoadWorksheet(5, pool.front());
      LoadFrozen("LVPWSHT", 1, 1);
    }
    WipeScratchTags();
  }

  void CapitalGains() {
    Load("CGTCHOICE", 1, 2);
    for (int kind : {451, 452, 456, 457}) PrintWorksheetPages(kind, "CGTNASS");
    for (int kind : {451, 452, 454, 455, 456, 457, 458, 461}) PrintWorksheetPages(kind, "CGTWSHT");
    Load("CGTDISEV", 1, 3);
  }

  // The depreciation worksheet bands read lists, one per worksheet kind:
  // each row's number, name and amounts, and the first description found.
  void Depreciation() {
    std::vector<std::pair<int, int>> pairs = {{11, 1501}, {12, 1502}};
    for (int kind = 180; kind <= 199; ++kind) pairs.emplace_back(kind, 1505 + 2 * (kind - 180));
    pairs.emplace_back(10, 1545);
    for (auto [kind, first] : pairs) {
      // Worksheets 11 and 12 pair their lists with 1503 and 1504; the rest side by side.
      const int list = first;
      const int description = kind == 11 ? 1503 : kind == 12 ? 1504 : first + 1;
      ClearField(list);
      ClearField(description);
      TextList items;
      std::string found;
      for (int row : WorksheetRows(kind)) {
        LoadWorksheet(kind, row);
        if (found.empty()) found = FieldText(749);
        for (int tag : {711, 710}) items.push_back(FieldText(tag));
        for (int tag = 714; tag <= 727; ++tag) items.push_back(FieldText(tag));
        // The decline in value column shows what the recalculation worked
        // out, which it keeps apart by method: prime cost or diminishing value.
        if (!FieldChecked(asset::kPrimeCost)) items[items.size() - 4] = FieldText(asset::kDeclineDiminishing);
      }
      if (!found.empty()) SetFieldStr(description, found);
      if (!items.empty()) SetFieldLst(list, std::move(items));
    }
    WipeScratchTags();
    Load("DepnWsh", 1, 67);
  }

  void Notes() {
    if (ListHasItems(399)) LoadFrozen("NOTES", 1, 1);
  }

  // The program is built for the individual return only, so the claim is
  // always worked out before its pages are laid out.
  void BabyBonus() {
    if (!WorksheetKindHasItems(kBabyBonusKind)) return;
    boxed_ = true;
    RecalculateTotals();
    // The totals may run the estimate, which writes its own name line.
    FillPrintHeadFields();
    const int row = WorksheetRows(kBabyBonusKind).front();
    LoadWorksheet(kBabyBonusKind, row);
    struct StoreBack {
      int row;
      ~StoreBack() { StoreWorksheet(kBabyBonusKind, row); }
    } storeBack{row};
    CalculateBabyBonus();
    LoadFrozen("BBDET", 1, 1);
    LoadFrozen("BBDET", 2, 2);
    boxed_ = false;
    if (FieldChecked(731)) {
      LoadFrozen("BBONELG", 1, 1);
      LoadFrozen("BBONELG", 2, 2);
    }
  }

  TXReport& report_;
  bool boxed_ = false;
  std::string only_;
  int onlyFirst_ = 1, onlyLast_ = 9999;
};

}  // namespace

const std::array<PrintBoxInfo, kPrintBoxCount>& PrintBoxes() { return kBoxes; }

PrintSelection PrintSelection::ReturnPages() {
  PrintSelection s;
  s.Set(PrintBox::Taxreturnpages, true);
  return s;
}

PrintSelection PrintSelection::All() {
  PrintSelection s;
  s.ticked.fill(true);
  return s;
}

PrintSelection PrintSelection::ForReturn() {
  PrintSelection s = ReturnPages();
  s.Set(PrintBox::SupplemPages, FieldChecked(133));
  s.Set(PrintBox::Business, FieldChecked(139));
  return s;
}

namespace {

constexpr const char* kPrintSection = "PRINT";

// The choices of this session by file, the newest word on each.
std::map<std::string, PrintSelection>& SessionSelections() {
  static std::map<std::string, PrintSelection> chosen;
  return chosen;
}

// A settings key for a file: paths may hold what an INI key cannot ("=",
// "[", leading blanks), so the key is a hash of the full path.
std::string SettingsKey(const std::string& returnFile) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(returnFile, ec);
  const std::string path = ec ? returnFile : full.lexically_normal().string();
  std::uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : path) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char key[24];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(h));
  return key;
}

}  // namespace

std::optional<PrintSelection> KeptPrintSelection(const std::string& returnFile) {
  const auto& session = SessionSelections();
  if (auto it = session.find(returnFile); it != session.end()) return it->second;
  if (returnFile.empty()) return std::nullopt;
  SettingsFile settings(DefaultSettingsPath());
  if (!settings.Load()) return std::nullopt;
  const std::string names = settings.Get(kPrintSection, SettingsKey(returnFile));
  std::string error;
  return names.empty() ? std::nullopt : ParsePrintSelection(names, error);
}

bool KeepPrintSelection(const std::string& returnFile, const PrintSelection& selection) {
  SessionSelections()[returnFile] = selection;
  if (returnFile.empty()) return true;
  SettingsFile settings(DefaultSettingsPath());
  if (!settings.Load()) return false;
  const std::string key = SettingsKey(returnFile), names = PrintSelectionNames(selection);
  if (settings.Get(kPrintSection, key) == names) return true;
  settings.Set(kPrintSection, key, names);
  return settings.Save();
}

void ForgetSessionPrintSelections() { SessionSelections().clear(); }

std::string PrintSelectionNames(const PrintSelection& selection) {
  if (selection[PrintBox::Alldetails]) return "all";
  std::string names;
  for (const PrintBoxInfo& box : kBoxes)
    if (selection[box.box]) names += std::string(names.empty() ? "" : ",") + box.cliName;
  return names.empty() ? "none" : names;
}

std::optional<PrintSelection> ParsePrintSelection(std::string_view list, std::string& error) {
  PrintSelection s;
  bool any = false;
  while (true) {
    const size_t comma = list.find(',');
    const std::string_view name = TrimText(list.substr(0, comma));
    bool known = name == "none";
    any = any || known;
    for (const PrintBoxInfo& box : kBoxes)
      if (name == box.cliName) {
        if (box.box == PrintBox::Alldetails)
          s = PrintSelection::All();
        else
          s.Set(box.box, true);
        known = any = true;
      }
    if (!known) {
      std::string names;
      for (const PrintBoxInfo& box : kBoxes) names += std::string(names.empty() ? "" : ", ") + box.cliName;
      names += ", none";
      error = "unknown part \"" + std::string(name) + "\" (the parts are " + names + ")";
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  if (!any) return std::nullopt;
  return s;
}

void FillPrintHeadFields() {
  auto trimmed = [](int tag) { return std::string(TrimText(FieldText(tag))); };
  SetFieldStr(396, FormatDate(Today()));
  SetFieldStr(397, trimmed(7) + " " + trimmed(8));
  // Suburb, then state, postcode and country, each only when given.
  std::string place = trimmed(13);
  for (int tag : {14, 15, 16})
    if (!trimmed(tag).empty()) place += " " + trimmed(tag);
  std::string street = trimmed(11);
  if (!trimmed(12).empty()) street += " " + trimmed(12);
  std::string address = trimmed(11) + " ";
  if (!trimmed(12).empty()) address += trimmed(12) + " ";
  SetFieldStr(398, address + place);
  SetFieldStr(583, street);
  SetFieldStr(584, place);
}

void FreezePage(TXReport& report, int page, bool boxed) {
  FreezeFields(report, page, boxed, [](int) { return true; });
}

void FreezeFields(TXReport& report, int page, bool boxed, const std::function<bool(int top)>& placedAt) {
  const FieldStore* store = CurrentFieldStore();
  const bool relative = report.PageRecord(page)[13] == 'R';
  const std::vector<TPageRec> records = report.PageRecords(page);
  int top = 0;  // of the field's box, as the place record before it sets it
  for (size_t i = 0; i < records.size(); ++i) {
    const TPageRec& rec = records[i];
    const char kind = Kind(rec);
    if (kind == '#') top = GetI16(rec, 4);
    if ((kind != 'S' && kind != 'E') || !placedAt(top)) continue;
    TPageRec text{};
    text[0] = 'T';
    text[8] = rec[8];
    text[10] = rec[8];
    text[11] = (relative || boxed) ? 1 : 0;
    // An empty field keeps its blank, so that a boxed one still shows its box.
    report.SetPageRecord(page, i, text, WithoutTagOpeners(FrozenText(store, rec)));
  }
}

namespace {

void Build(Builder& builder, const PrintSelection& selection) {
  RecalculateTotals();
  // What printing writes is worked out for the pages alone: the return is
  // no more changed after printing than before.
  const bool changed = ReturnChanged();
  FillPrintHeadFields();
  {
    ScratchGuard keep;
    builder.Build(selection);
  }
  SetReturnChanged(changed);
}

}  // namespace

void BuildPrintOut(TXReport& report, const PrintSelection& selection) {
  Builder builder(report);
  Build(builder, selection);
}

void BuildScriptPrintOut(TXReport& report, std::string_view script, int first, int last) {
  const std::string name = UpperAscii(script);
  for (const ScriptPart& part : kScriptParts)
    if (name == part.script) {
      PrintSelection selection;
      selection.Set(part.box, true);
      Builder builder(report);
      builder.Only(name, first, last);
      Build(builder, selection);
      return;
    }
  FillPrintHeadFields();
  report.LoadScript(script, first, last);
}

}  // namespace qelt
