/*
 * Compares two tax returns and lists what differs between them. Each return is recalculated and
 * read once into a Snapshot: plain fields, list tables row by row, and worksheets by kind and
 * number. Comparison then walks the tags in order and adds a ReturnDifference for each field,
 * table row or worksheet field that differs. Entries the recalculation works out are moved after
 * the ones a person answers. Because Take recalculates, both returns passed in have their
 * worked-out figures refreshed as a side effect.
 */
#include "engine/ReturnDiff.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "calc/TableTotals.h"
#include "engine/TaxReturn.h"
#include "explain/Explain.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// A field's value as the return shows it; an empty text is nothing given.
struct Shown {
  bool numeric = false;
  long double value = 0.0L;
  std::string text;
};

// A field counts as nothing given when its text is empty, so two empties match and one empty never
// matches a value. Amounts are compared by value: "100" in a whole box and "100.00" in a cents box
// differ by 0, which is under 0.005, so they are the same.
bool Same(const Shown& a, const Shown& b) {
  if (a.text.empty() || b.text.empty()) return a.text.empty() && b.text.empty();
  // Amounts are the same to the cent, whatever their type (a whole-dollar
  // box and a cents box, or the two marks of a given zero).
  if (a.numeric && b.numeric) return std::fabs(a.value - b.value) < 0.005L;
  return a.text == b.text;
}

// Trims each line, drops the blank ones and joins the rest with "; ". For example, "  a ", "" and
// "b" give "a; b". A null list gives "".
std::string JoinLines(const TextList* lines) {
  std::string out;
  if (!lines) return out;
  for (const std::string& line : *lines) {
    const std::string_view trimmed = TrimText(line);
    if (trimmed.empty()) continue;
    if (!out.empty()) out += "; ";
    out += trimmed;
  }
  return out;
}

// An unticked check leaves the text empty, so it reads as nothing given. Number types keep the
// field text untrimmed, because it is what is shown, and are numeric only when that text is not
// empty.
Shown Read(int tag) {
  Shown v;
  switch (FieldType(tag)) {
    case kTypeCheck:
      if (FieldChecked(tag)) v.text = "ticked";
      break;
    case kTypeTextList:
      v.text = JoinLines(GetFieldLst(tag));
      break;
    case kTypeWhole:
    case kTypeDollars:
    case kTypeCents:
      v.text = FieldText(tag);
      v.numeric = !v.text.empty();
      v.value = GetFieldVal(tag);
      break;
    default:
      v.text = std::string(TrimText(FieldText(tag)));
      break;
  }
  return v;
}

// A table's rows, each kept whole to be compared (a cell keeps its place)
// and shown by the cells that hold something.
struct Row {
  std::string cells, shown;
};

// Each cell is followed by a tab, so position matters: cells ("a", "") give "a\t\t" and ("", "a")
// give "\ta\t", and these do not compare equal. A column count of 0 or less is read as 1.
std::vector<Row> Rows(int list) {
  std::vector<Row> rows;
  const int columns = TableColumns(list);
  ForEachListRow(list, columns > 0 ? static_cast<size_t>(columns) : 1, [&rows](const ListRow& row) {
    Row r;
    for (size_t i = 0; i < row.cells.size(); ++i) {
      const std::string_view cell = TrimText(row.cells[i]);
      r.cells.append(cell).push_back('\t');
      if (cell.empty()) continue;
      if (!r.shown.empty()) r.shown += " | ";
      r.shown += cell;
    }
    if (r.shown.empty()) r.cells.clear();  // a blank row is no row
    rows.push_back(std::move(r));
  });
  return rows;
}

struct Sheet {
  std::string words;
  std::map<int, Shown> fields;  // the fields that hold something
};

// What a recalculated return holds, read once.
struct Snapshot {
  std::map<int, Shown> fields;  // fields that hold something, lists and worksheets aside
  std::map<int, std::vector<Row>> tables;
  std::map<std::pair<int, int>, Sheet> sheets;  // by kind and number
  // Indexed directly by tag, hence kLastTag + 1 entries.
  std::vector<bool> workedOut = std::vector<bool>(kLastTag + 1);
};

// The set gives each worksheet number once, in rising order. Each sheet is loaded into the scratch
// tags and read from there.
void ReadSheets(int kind, Snapshot& s) {
  std::set<int> numbers;
  if (const WorksheetList* items = ReadWorksheetItems(kind))
    for (const WorksheetItem& item : *items) numbers.insert(item.number);
  // The worksheet fields are borrowed: a worksheet open there stays as it was.
  ScratchGuard keep;
  for (int number : numbers) {
    PeekWorksheet(kind, number);
    Sheet& sheet = s.sheets[{kind, number}];
    sheet.words = WorksheetWords(kind, number);
    ForEachScratchTag([&sheet](int tag) {
      if (Shown v = Read(tag); !v.text.empty()) sheet.fields.emplace(tag, std::move(v));
    });
  }
}

// Recalculating first makes the worked-out figures current. Scratch tags are skipped here because
// they are read per worksheet through ReadSheets. A worksheet list's tag less kWorksheetListBase
// is its kind.
Snapshot Take(TaxReturn& r) {
  Snapshot s;
  r.Recalculate();
  r.With([&s] {
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
      s.workedOut[static_cast<size_t>(tag)] = IsWorkedOut(tag);
      if (IsScratchTag(tag)) continue;
      const int type = FieldType(tag);
      if (type == kTypeWorksheets) {
        if (ValidWorksheetKind(tag - kWorksheetListBase)) ReadSheets(tag - kWorksheetListBase, s);
      } else if (type == kTypeTextList) {
        if (std::vector<Row> rows = Rows(tag); !rows.empty()) s.tables.emplace(tag, std::move(rows));
      } else if (Shown v = Read(tag); !v.text.empty()) {
        s.fields.emplace(tag, std::move(v));
      }
    }
  });
  return s;
}

// Whether the recalculation writes `tag` on this return: an answer it never
// touches keeps a value no answer holds. Not every figure it writes has an
// explanation (the answers to the schedule questions, say).
bool WrittenByRecalculation(TaxReturn& r, int tag) {
  // The probe works on a copy, so `r` keeps its values. The field is set to a value no answer
  // holds: a check is flipped, an amount becomes -987654, a text becomes an odd character. Totals
  // and the assessment are then rerun. If the record no longer matches the mark, the recalculation
  // wrote the field. Field types not listed give false.
  TaxReturn probe;
  probe.CopyFrom(r.State());
  return probe.With([tag] {
    switch (FieldType(tag)) {
      case kTypeCheck:
      case kTypeUnset:
        FieldChecked(tag) ? SetFieldUnchecked(tag) : SetFieldChecked(tag);
        break;
      case kTypeWhole:
      case kTypeDollars:
      case kTypeCents:
        SetFieldVal(tag, -987654.0L);
        break;
      case kTypeShortText:
      case kTypeLongText:
        SetFieldStr(tag, "\x7f");
        break;
      default:
        return false;
    }
    const FieldRecord marked = *CurrentFieldStore()->Record(tag);
    RecalculateTotals();
    CalculateAssessment();
    return !CurrentFieldStore()->Record(tag)->SameAs(marked);
  });
}

// Null when the key is missing.
template <typename K, typename V>
const V* Find(const std::map<K, V>& map, const K& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

class Comparison {
 public:
  Comparison(TaxReturn& before, TaxReturn& after, const Snapshot& a, const Snapshot& b)
      : before_(before), after_(after), a_(a), b_(b) {}

  // Keys are the union of both snapshots, so something present in only one return is still
  // compared. The sheet iterator only moves forward through sheets ordered by kind, matching each
  // kind's list tag as the walk reaches it.
  std::vector<ReturnDifference> Run() {
    std::set<int> fields, tables;
    std::set<std::pair<int, int>> sheets;
    for (const Snapshot* s : {&a_, &b_}) {
      for (const auto& [tag, v] : s->fields) fields.insert(tag);
      for (const auto& [tag, rows] : s->tables) tables.insert(tag);
      for (const auto& [key, sheet] : s->sheets) sheets.insert(key);
    }
    // In the order of the tags, a kind's worksheets at its list's tag.
    auto sheet = sheets.begin();
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
      if (fields.contains(tag)) CompareField(tag);
      if (tables.contains(tag)) CompareTable(tag);
      for (; sheet != sheets.end() && WorksheetListTag(sheet->first) == tag; ++sheet) CompareSheet(*sheet);
    }
    // The stable partition moves worked-out entries after the rest and keeps tag order within each
    // group.
    std::stable_partition(out_.begin(), out_.end(), [](const ReturnDifference& d) { return !d.workedOut; });
    return std::move(out_);
  }

 private:
  bool WorkedOut(int tag) const {
    return a_.workedOut[static_cast<size_t>(tag)] || b_.workedOut[static_cast<size_t>(tag)];
  }

  // A side without the field compares as kNothing. The recalculation probes copy a whole return,
  // so they run only for fields that actually differ.
  void CompareField(int tag) {
    static const Shown kNothing;
    const Shown* a = Find(a_.fields, tag);
    const Shown* b = Find(b_.fields, tag);
    if (Same(a ? *a : kNothing, b ? *b : kNothing)) return;
    ReturnDifference d;
    d.tag = tag;
    d.workedOut =
        WorkedOut(tag) || WrittenByRecalculation(after_, tag) || WrittenByRecalculation(before_, tag);
    d.words = FieldLabel(tag);
    d.before = a ? a->text : std::string();
    d.after = b ? b->text : std::string();
    d.screen = FieldScreen(tag);
    out_.push_back(std::move(d));
  }

  // Rows are paired by position and numbered from 1. The shorter table is padded with blank rows,
  // so an inserted row also reports every row after it.
  void CompareTable(int list) {
    static const std::vector<Row> kNone;
    static const Row kBlank;
    const std::vector<Row>* a = Find(a_.tables, list);
    const std::vector<Row>* b = Find(b_.tables, list);
    if (!a) a = &kNone;
    if (!b) b = &kNone;
    const std::string words = FieldLabel(list);
    for (size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
      const Row& before = i < a->size() ? (*a)[i] : kBlank;
      const Row& after = i < b->size() ? (*b)[i] : kBlank;
      if (before.cells == after.cells) continue;
      ReturnDifference d;
      d.kind = DifferenceKind::Row;
      d.tag = list;
      d.row = static_cast<int>(i) + 1;
      d.workedOut = WorkedOut(list);
      d.words = "Row " + std::to_string(d.row) + " of " + words;
      d.before = before.shown;
      d.after = after.shown;
      d.screen = FieldScreen(list);
      out_.push_back(std::move(d));
    }
  }

  void CompareSheet(const std::pair<int, int>& key) {
    static const Sheet kNone;
    const Sheet* a = Find(a_.sheets, key);
    const Sheet* b = Find(b_.sheets, key);
    const auto [kind, number] = key;
    // Named as the return that holds it now calls it.
    const std::string& words = b ? b->words : a->words;
    const size_t first = out_.size();
    if (!a || !b) {
      ReturnDifference d;
      d.kind = DifferenceKind::Worksheet;
      d.tag = WorksheetListTag(kind);
      d.sheetKind = kind;
      d.sheetNumber = number;
      d.words = words;
      (a ? d.before : d.after) = kWorksheetThere;
      out_.push_back(std::move(d));
    }
    if (!a) a = &kNone;
    if (!b) b = &kNone;
    std::set<int> tags;
    for (const Sheet* s : {a, b})
      for (const auto& [tag, v] : s->fields) tags.insert(tag);
    static const Shown kNothing;
    for (int tag : tags) {
      const Shown* before = Find(a->fields, tag);
      const Shown* after = Find(b->fields, tag);
      if (Same(before ? *before : kNothing, after ? *after : kNothing)) continue;
      ReturnDifference d;
      d.kind = DifferenceKind::WorksheetField;
      d.tag = tag;
      d.sheetKind = kind;
      d.sheetNumber = number;
      d.workedOut = WorkedOut(tag);
      d.words = WorksheetFieldWords(words, kind, tag);
      d.before = before ? before->text : std::string();
      d.after = after ? after->text : std::string();
      d.screen = FieldScreen(tag);
      out_.push_back(std::move(d));
    }
    // A worksheet there in one return only is reached where its first field is asked.
    if (first < out_.size() && out_[first].kind == DifferenceKind::Worksheet)
      for (size_t i = first + 1; i < out_.size() && !out_[first].screen; ++i)
        out_[first].screen = out_[i].screen;
  }

  TaxReturn& before_;
  TaxReturn& after_;
  const Snapshot& a_;
  const Snapshot& b_;
  std::vector<ReturnDifference> out_;
};

}  // namespace

// Both snapshots are taken, and both returns recalculated, before any comparing starts.
std::vector<ReturnDifference> CompareReturns(TaxReturn& before, TaxReturn& after) {
  const Snapshot a = Take(before);
  const Snapshot b = Take(after);
  return Comparison(before, after, a, b).Run();
}

}  // namespace qelt
