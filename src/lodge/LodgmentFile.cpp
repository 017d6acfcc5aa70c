#include "lodge/LodgmentFile.h"

#include <algorithm>
#include <string_view>

#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/SafeFile.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kOccupationTag = 38;
constexpr int kFormCodeTag = 1300;

// ---------------------------------------------------------------------------
// Reading the store without tripping its type checks: the dictionary names
// fields of every type, and a field of an unexpected type simply has nothing
// to say.

const FieldRecord* RecordOf(int tag) {
  const FieldStore* store = CurrentFieldStore();
  return store ? store->Record(tag) : nullptr;
}

bool IsChecked(int tag) {
  const FieldRecord* r = RecordOf(tag);
  return r && r->type == kTypeCheck && r->Checked();
}

const TextList* ListOf(int tag) {
  const FieldRecord* r = RecordOf(tag);
  return r && r->type == kTypeTextList ? r->list.get() : nullptr;
}

bool ListHoldsSomething(int tag) {
  const TextList* list = ListOf(tag);
  return list && !list->empty();
}

// A numeric field's value; a text is read as a number; anything else is 0.
long double NumberOf(int tag) {
  const FieldRecord* r = RecordOf(tag);
  if (!r) return 0.0L;
  if (IsNumericType(r->type)) return r->Value();
  return TextToNumber(r->Text(), 0.0L);
}

// ---------------------------------------------------------------------------
// Value encodings shared by fields and group cells

std::string Trimmed(std::string_view text) { return std::string(TrimText(text)); }

std::string Digits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// "05/11/1960" -> "05111960"; anything that is not a real date gives nothing.
std::string DateDigits(std::string_view text) {
  const auto date = ParseDate(TrimText(text));
  if (!date) return {};
  const std::string shown = FormatDate(*date);
  return shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 4);
}

// Whole dollars: the decimal point and the cents after it go.
std::string WithoutCents(std::string text) {
  if (const size_t point = text.find('.'); point != std::string::npos) text.erase(point);
  return text;
}

// A loss is written as its size followed by "/L".
std::string LossText(std::string text) {
  if (!text.empty() && text.front() == '-') return text.substr(1) + "/L";
  return text;
}

bool IsAmountText(std::string_view text) {
  long double ignored = 0.0L;
  return ParseAmount(text, ignored);
}

std::string Cut(std::string_view value, int width) {
  return std::string(value.substr(0, static_cast<size_t>(std::max(width, 0))));
}

// A field's value by the record type. `required` keeps a "no" that an
// optional yes/no answer drops.
std::string FieldValue(char type, int tag, bool required) {
  if (!ValidTag(tag)) return {};
  switch (type) {
    case 'T':
      return Trimmed(FieldText(tag));
    case 'I':
      return Digits(FieldText(tag));
    case '$':
      return WithoutCents(Trimmed(FieldText(tag)));
    case 'C': {
      const std::string text = Trimmed(FieldText(tag));
      if (text.empty()) return {};
      const FieldRecord* r = RecordOf(tag);
      if (r && IsNumericType(r->type)) return FormatCents(r->Value());
      long double value = 0.0L;
      return ParseAmount(text, value) ? FormatCents(value) : std::string();
    }
    case 'L':
      return LossText(Trimmed(FieldText(tag)));
    case 'D':
      return DateDigits(FieldText(tag));
    case 'Q':
      return IsChecked(tag) ? "Y" : (required ? "N" : "");
    case 'q':
      return IsChecked(tag) ? "N" : (required ? "Y" : "");
    case 'X':
      if (IsChecked(tag)) return "M";
      return IsChecked(tag + 1) ? "F" : "";
    case 'x':
      return IsChecked(tag) ? "1" : "";
    case 'Y':
      return IsChecked(tag) ? "X" : "";
    case 'U':
      return TrimText(FieldText(tag)).empty() ? "" : "X";
    case 'y':
      return Round(NumberOf(tag)) >= 3.0L ? "M" : "";
    case 'E':
      return IsChecked(tag) ? "P" : "S";
    default:
      return {};
  }
}

constexpr bool IsValueType(char type) {
  return std::string_view("TI$CLDQqXxYUyE").find(type) != std::string_view::npos;
}

// One cell of a group's list by its member's type; a cell that does not
// convert gives nothing.
std::string CellValue(char type, const std::string& cell) {
  const std::string text = Trimmed(cell);
  switch (type) {
    case 'I':
      return Digits(cell);
    case 'C': {
      if (!IsAmountText(text)) return {};
      const size_t point = text.find('.');
      if (point == std::string::npos) return text + ".00";
      const size_t decimals = text.size() - point - 1;
      if (decimals == 0) return text + "00";
      if (decimals == 1) return text + "0";
      return text;
    }
    case '$':
      return IsAmountText(text) ? WithoutCents(text) : std::string();
    case 'L':
      return IsAmountText(text) ? LossText(text) : std::string();
    case 'D':
      return DateDigits(cell);
    case 'U':
      return text.empty() ? "" : "X";
    default:
      return cell;
  }
}

// ---------------------------------------------------------------------------
// Fixed texts

constexpr std::string_view kForeignTaxCreditNote =
    "The foreign tax credit has been calculated and picks up foreign"
    " credits attaching to items 17, 18 and 19.  Further, it takes into account"
    " any Australian losses of earlier income years applied against foreign income";

// The "^AEB" title of an additional-information group or memo.
std::string_view InformationTitle(int tag) {
  switch (tag) {
    case 540:
      return "Additional Information for Life Assurance Bonuses";
    case 410:
      return "Additional Information for Foreign Trust Distributions";
    case 840:
    case 841:
      return "Additional Information for Foreign Trusts";
    case 1398:
      return "Additional Information for calculation of foreign tax credit";
    case 974:
      return "Additional Information for Private health insurance details";
    case 975:
      return "Additional Information for Spouse Details";
    case 541:
      return "Additional Information for Question D8";
    case 553:
      return "Additional Information for Question R1 Housekeeper Special Circumstances";
    case 926:
      return "Additional Information Standalone";
    case 1393:
      return "Additional Information - losses applied against foreign income";
    default:
      return {};
  }
}

// Additional-information rows are read by a person: each cell says what it is.
std::string InformationCell(int group, int column, const std::string& value) {
  const auto withNote = [&](std::string_view label) {
    return std::string(label) + value + "\n\r" + std::string(kForeignTaxCreditNote);
  };
  switch (group) {
    case 540:
      if (column == 1) return "Bonus Description: " + value;
      if (column == 2) return "Amount of bonus: " + value;
      if (column == 3) return "Indicator: " + value;
      break;
    case 410:
      if (column == 1) return "Trust Name: " + value;
      if (column == 2)
        return "Situation: " + value +
               (TrimText(value) == "Non-resident trust"
                    ? " This credit has not been claimed anywhere on the tax return"
                    : " This credit has been claimed at item 12 label S");
      if (column == 3) return "Share of Income: " + value;
      if (column == 4) return "Credits: " + value;
      break;
    case 840:
      if (column == 1) return "Trust Name: " + value;
      if (column == 2) return "Trustee Name: " + value;
      if (column == 3) return "Attributed Income: " + value;
      break;
    case 841:
      if (column == 1) return "FIF / FLP Name: " + value;
      if (column == 2) return "Attributed Income: " + value;
      if (column == 3) return withNote("Foreign Tax Credit: ");
      break;
    case 1398:
      if (column == 2) return "Net foreign capital gain amount: " + value;
      if (column == 3) return withNote("Foreign tax paid on net foreign capital gain amount: ");
      break;
    case 974:
      if (column == 1) return {};
      if (column == 2) return "Health fund name is " + value;
      break;
    default:
      break;
  }
  return value;
}

// The line a memo list's lines follow, when it is not an additional-information one.
std::string_view MemoHeader(int tag) {
  switch (tag) {
    case 1010:
      return "^CEY";
    case 1011:
      return "^CFD";
    case 1012:
      return "^CFH";
    case 1013:
      return "^CFL";
    case 1014:
      return "^CFR";
    default:
      return {};
  }
}

// The line that opens each worksheet of a block, by worksheet kind; kind 7
// (inside the family benefit block) has none.
std::string_view WorksheetHeader(int kind) {
  switch (kind) {
    case 4:
      return "^XXXB";
    case 8:
      return "^XXXBJ";
    case 9:
      return "^XXXT";
    case 13:
      return "^XXXBL";
    case 18:
      return "^XXXFS";
    case 19:
      return "^XXXFB";
    case 20:
      return "^XXXFE";
    case 22:
      return "^XXXFC";
    case 26:
      return "^XXXFD";
    case 469:
      return "^XXXBK";
    default:
      return {};
  }
}

// Amounts written as a described pair of lines instead of their own line.
std::string_view DescribedAmount(int tag) {
  switch (tag) {
    case 563:
      return "Balancing Adj on sale of Car";
    case 543:
      return "Eligible Income not shown elsewhere";
    case 496:
      return "Profit on disposal of asset or pool";
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------
// The walk

class LodgmentWriter {
 public:
  explicit LodgmentWriter(std::span<const LodgmentRecord> records)
      : records_(records), end_(TerminatorIndex(records)), postalForHome_(FieldEmpty(21)) {}

  std::string Write() {
    out_ = "^AWRSI\r\n^ABB2002\r\n";
    for (size_t i = 0; i < end_;) i = Record(i);
    out_ += "^ZZZ";
    return std::move(out_);
  }

 private:
  static size_t TerminatorIndex(std::span<const LodgmentRecord> records) {
    const auto it = std::find_if(records.begin(), records.end(),
                                 [](const LodgmentRecord& r) { return r.tag == kLodgmentTerminatorTag; });
    return static_cast<size_t>(it - records.begin());
  }

  void Line(std::string_view text) { out_.append(text).append(kLineEnd); }

  void FieldLine(const LodgmentRecord& rec, std::string_view value, bool required) {
    if (value.empty() && !required) return;
    out_ += '^';
    out_.append(rec.code);
    Line(Cut(value, rec.width));
  }

  // Handles the record at `i` outside any block; answers the next index.
  size_t Record(size_t i) {
    const LodgmentRecord& rec = records_[i];
    switch (rec.type) {
      case 'G':
        return Group(i);
      case 'W':
        return WorksheetBlock(i);
      case 'w':
        return SecondKindBlock(i);
      case 'a':
        return ConditionalBlock(i);
      case 'M':
        if (rec.flag == ' ') Memo(rec);
        return i + 1;
      default:
        if (IsValueType(rec.type)) ReturnField(rec);
        return i + 1;
    }
  }

  void ReturnField(const LodgmentRecord& rec) {
    int tag = rec.tag;
    // Without a home address the postal address goes under the home codes too.
    if (postalForHome_ && tag >= 21 && tag <= 26) tag -= 10;
    const std::string value = FieldValue(rec.type, tag, rec.flag == 'Y');
    if (rec.type == '$') {
      if (const std::string_view description = DescribedAmount(tag); !description.empty()) {
        if (!value.empty()) {
          Line("^CZE" + std::string(description));
          Line("^CZF" + value);
        }
        return;
      }
    }
    FieldLine(rec, value, rec.flag == 'Y');
  }

  // The members of the group at `i`: the records flagged M that follow it.
  size_t MembersEnd(size_t i) const {
    size_t stop = i + 1;
    while (stop < end_ && records_[stop].flag == 'M') ++stop;
    return stop;
  }

  size_t Group(size_t i) {
    const LodgmentRecord& group = records_[i];
    const size_t stop = MembersEnd(i);
    const TextList* list = ListOf(group.tag);
    if (!list || list->empty() || group.width <= 0) return stop;
    // Life assurance bonuses are only told for a return that claims them.
    if (group.tag == 540 && FieldFirstChar(201) != 'C') return stop;
    const bool information = group.code == "XXA";
    if (group.code == "XPS") Line("^XXXPS");
    if (information) {
      Line("^XXXA");
      Line("^AEB" + std::string(InformationTitle(group.tag)));
    }
    // Rows are read as validation reads them: a short last row has empty cells.
    ForEachListRow(group.tag, static_cast<size_t>(group.width), [&](const ListRow& row) {
      for (size_t m = i + 1; m < stop; ++m) {
        const LodgmentRecord& member = records_[m];
        if (member.code == "DHU" || member.code == "DHT") continue;
        std::string value;
        // Column 0 is always empty.
        if (member.tag > 0)
          value = CellValue(member.type, std::string(row.Text(static_cast<size_t>(member.tag) - 1)));
        int width = member.width;
        if (information) {
          value = InformationCell(group.tag, member.tag, value);
          width = group.tag == 841 || group.tag == 1398 ? 355 : 255;
        }
        if (member.code.empty()) {
          Line(Cut(value, width));
        } else {
          Line("^" + std::string(member.code) + Cut(value, width));
        }
      }
    });
    return stop;
  }

  void Memo(const LodgmentRecord& rec) {
    const TextList* list = ListOf(rec.tag);
    if (!list || list->empty()) return;
    if (const std::string_view header = MemoHeader(rec.tag); !header.empty()) {
      Line(header);
    } else {
      Line("^XXXA");
      Line("^AEB" + std::string(InformationTitle(rec.tag)));
    }
    for (const std::string& line : *list) Line(line);
  }

  // The index of the end record of the block opened at `i` (end_ when it has none).
  size_t BlockEnd(size_t i) const {
    for (size_t j = i + 1; j < end_; ++j)
      if (records_[j].flag == 'E') return j;
    return end_;
  }

  size_t AfterBlock(size_t i) const { return std::min(BlockEnd(i) + 1, end_); }

  // Worksheet kinds the office only wants above a threshold.
  static bool WorksheetsWanted(int kind) {
    if (LastWorksheetNumber(kind) == 0) return false;
    if (kind == 8) return NumberOf(89) >= 5000.0L;
    if (kind == 13) return BusinessThresholdTest();
    if (kind == 469) return NumberOf(169) >= 10001.0L || NumberOf(983) >= 10001.0L;
    return true;
  }

  size_t WorksheetBlock(size_t i) {
    const size_t stop = BlockEnd(i);
    const int kind = records_[i].tag - kWorksheetListBase;
    if (!WorksheetsWanted(kind)) return AfterBlock(i);
    const int last = LastWorksheetNumber(kind);
    for (int number = 1; number <= last; ++number) {
      RestoreWorksheet(kind, number);  // wipes the scratch tags first
      if (const std::string_view header = WorksheetHeader(kind); !header.empty()) Line(header);
      for (size_t j = i + 1; j < stop;) {
        const LodgmentRecord& rec = records_[j];
        if (rec.type == 'G') {
          j = Group(j);
          continue;
        }
        if (IsValueType(rec.type))
          FieldLine(rec, FieldValue(rec.type, rec.tag, rec.flag == 'Y'), rec.flag == 'Y');
        ++j;
      }
    }
    WipeScratchTags();
    return AfterBlock(i);
  }

  // The eligible termination payments: one "^XXXP" section per payment.
  size_t SecondKindBlock(size_t i) {
    const size_t stop = BlockEnd(i);
    const int kind = records_[i].tag - kWorksheetListBase;
    const int last = LastWorksheetNumber(kind);
    for (int number = 1; number <= last; ++number) {
      PeekWorksheet(kind, number);  // wipes the scratch tags first
      Line("^XXXP");
      for (size_t j = i + 1; j < stop; ++j) {
        const LodgmentRecord& rec = records_[j];
        if (!IsValueType(rec.type)) continue;
        const bool required = rec.flag == 'Y' || (rec.flag == 'y' && IsChecked(rec.tag - 1));
        FieldLine(rec, SecondKindValue(rec, required), required);
      }
    }
    WipeScratchTags();
    return AfterBlock(i);
  }

  static std::string SecondKindValue(const LodgmentRecord& rec, bool required) {
    switch (rec.type) {
      case 'X':
        // The payment type: the first of four check fields that is checked.
        for (int k = 0; k < 4; ++k)
          if (IsChecked(rec.tag + k)) return std::string(1, static_cast<char>('A' + k));
        return {};
      case 'I': {
        std::string value = FieldValue('I', rec.tag, required);
        if (value.empty() && required) value = "0";
        return value;
      }
      default:
        return FieldValue(rec.type, rec.tag, required);
    }
  }

  // The work-related expense schedule's block is written only when the
  // schedule is answered and holds something.
  size_t ConditionalBlock(size_t i) {
    const bool claim =
        IsChecked(275) && (WorksheetKindHasItems(7) || ListHoldsSomething(449) || ListHoldsSomething(450) ||
                           ListHoldsSomething(548) || ListHoldsSomething(452));
    if (claim) {
      Line("^XXXW");
      return i + 1;
    }
    for (size_t j = i + 1; j < end_; ++j)
      if (records_[j].tag == kLodgmentConditionalTag && records_[j].flag == 'E') return j + 1;
    return end_;
  }

  std::span<const LodgmentRecord> records_;
  size_t end_;
  bool postalForHome_;
  std::string out_;
};

// The office takes no occupation code above 9100; such codes are lodged as 9900.
void CapOccupationCode() {
  const FieldRecord* r = RecordOf(kOccupationTag);
  if (!r) return;
  if (IsNumericType(r->type)) {
    if (r->Value() > 9100.0L) SetFieldVal(kOccupationTag, 9900);
  } else if (r->type == kTypeShortText || r->type == kTypeLongText) {
    if (TextToNumber(r->Text(), 0.0L) > 9100.0L) SetFieldStr(kOccupationTag, "9900");
  }
}

}  // namespace

std::string LodgmentFileText(std::span<const LodgmentRecord> records) {
  CapOccupationCode();
  FieldStore* store = CurrentFieldStore();
  const bool changed = store && store->ReturnChanged();
  std::string text;
  {
    // Worksheets are read through the scratch tags; the guard gives them and
    // the open worksheet back.
    ScratchGuard guard;
    text = LodgmentWriter(records).Write();
  }
  if (store) store->SetReturnChanged(changed);
  return text;
}

LodgmentFileResult WriteLodgmentFile(const std::string& path) {
  if (TrimText(FieldText(kFormCodeTag)) != "EI")
    return {false, "The return's form code (field 1300) is not EI; no lodgment file was written"};
  const SafeWriteResult written = WriteFileSafely(path, LodgmentFileText());
  return {written.ok, written.error};
}

}  // namespace qelt
