/*
 * Builds and paints a paged list of fixed-size records for the report. LoadScript reads the bands
 * of a script, decides which bands print, and copies their records into list_, laying them out
 * with the cursor y_; OpenPage starts each page with a '!' record and the standard head, and
 * FinishPage keeps that record's end offset up to date. Texts live in texts_ and are indexed from
 * the entries. PaintPage interprets one page's records in order on a Canvas, carrying pen, brush,
 * font, alignment and the current rectangle from record to record in a Paint. PrintPages sends the
 * chosen pages to the attached PrintDevice, whose metrics Measure has turned into pixels per
 * millimetre and unprintable margins.
 */
#include "print/Report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "print/Scripts.h"
#include "store/FieldStore.h"

namespace qelt {
namespace {

// Nearest, halves to even (the default rounding mode), saturating.
int R(double v) {
  // A NaN compares unequal to itself and becomes 0.
  if (!(v == v)) return 0;
  v = std::nearbyint(v);
  // Results are clamped to half the int range, so that adding two of them cannot overflow. Under
  // the default mode, R(2.5) is 2 and R(3.5) is 4.
  if (v > std::numeric_limits<int>::max() / 2) return std::numeric_limits<int>::max() / 2;
  if (v < std::numeric_limits<int>::min() / 2) return std::numeric_limits<int>::min() / 2;
  return static_cast<int>(v);
}
int Trunc(double v) {
  if (!(v == v)) return 0;
  // Truncates toward zero after clamping to plus or minus one billion; NaN gives 0.
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Byte 0 holds the record kind. Each i16 pair writes a 16-bit value at that byte offset, and each
// u8 pair writes one byte.
TPageRec MakeRec(char kind, std::initializer_list<std::pair<int, int>> i16 = {},
                 std::initializer_list<std::pair<int, int>> u8 = {}) {
  TPageRec r{};
  r[0] = static_cast<std::uint8_t>(kind);
  for (auto [at, v] : i16) PutI16(r, at, v);
  for (auto [at, v] : u8) r[static_cast<size_t>(at)] = static_cast<std::uint8_t>(v);
  return r;
}
TPageRec Shape(char kind, int x, int y, int x2, int h) {
  // Shape records keep x at byte 2, y at 4, the right edge at 6 and the height at 8, the same
  // offsets PaintRecords reads to build its rectangle.
  return MakeRec(kind, {{2, x}, {4, y}, {6, x2}, {8, h}});
}
// The F record of the standard page head: brush 25, Arial 8 points plain, colour 27, alignment 0.
TPageRec HeadFont() { return MakeRec('F', {}, {{2, 25}, {3, 0}, {4, 8}, {5, 0}, {6, 27}, {7, 0}}); }
TPageRec HeadField(int width, int tag) {
  return MakeRec('S', {{3, tag}}, {{2, width}, {7, 0}, {8, 1}, {9, 8}});
}

// Cuts a text at its first NUL; a text without one is kept whole.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

bool IsMarker(char k) { return IsGroupOpening(k) || IsGroupClosing(k); }

}  // namespace

std::uint32_t PrintBrushColour(int index, bool penRecord) {
  // Brush colours are grey except for the listed indices, which are white.
  std::uint32_t c = (index == 9 || index == 15 || index == 17 || index == 18 || index == 19 || index == 22)
                        ? kWhite
                        : 0x808080;
  // Pen records ('A') turn a second set of indices light grey. So index 17 paints white behind a
  // font record but light grey under an 'A' record.
  if (penRecord && (index == 17 || index == 21 || index == 23 || index == 25 || index == 26 || index == 27))
    c = 0xC0C0C0;
  return c;
}
std::uint32_t PrintPenColour(int index) {
  return (index == 9 || index == 15 || index == 18 || index == 19 || index == 22) ? kWhite : kBlack;
}
std::uint32_t PrintFontColour(int index) { return index == 15 ? kWhite : kBlack; }

// The 0.2 lifts sizes just below a whole point before truncating. For example, 11 points at scale
// 1.5 gives 16.7, which becomes 16, and 7 at 1.55 gives 11.05, which becomes 11.
int ScaledFontSize(int points, double fontScale) { return Trunc(points * fontScale + 0.2); }

BoxResult DrawBox(Canvas& canvas, Rect r, int flags, double xScale, double yScale) {
  BoxResult result;
  // Exactly 1 only fills the rectangle, unshrunk and unoutlined, and the inner area is the whole
  // rectangle.
  if (flags == 1) {
    if (canvas.brush.style != BrushStyle::Clear) canvas.FillRect(r);
    result.inner = r;
    return result;
  }
  result.amountBox = (flags & 2) != 0;
  // Each flag bit pulls one or both edges inward by a fixed amount of script units. For example,
  // flag 2 at xScale 4 moves the right edge 160 pixels left and marks the box as an amount,
  // leaving room for the cents drawn after it.
  if (flags & 2) r.right -= R(40 * xScale);
  if (flags & 4) r.left += R(25 * xScale);
  if (flags & 8) r.top += R(40 * yScale);
  if (flags & 16) {
    r.right -= R(65 * xScale);
    r.left += R(155 * xScale);
  }
  if (flags & 32) r.right -= R(100 * xScale);
  if (flags & 64) r.left += R(230 * xScale);
  // Bit 1 together with other bits fills the shrunken box instead of outlining it.
  if (!(flags & 1))
    canvas.Rectangle(r);
  else if (canvas.brush.style != BrushStyle::Clear)
    canvas.FillRect(r);
  // The inner area stays clear of the one-pixel outline on every side.
  result.inner = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  return result;
}

void DrawAmountCents(Canvas& canvas, const Rect& box, double fontScale, double xScale, double yScale,
                     bool whiteBack) {
  // This draws past the box's right edge and leaves pen, brush and font changed for any records
  // that follow.
  canvas.pen = {kBlack, R(2 * yScale), PenStyle::Solid};
  canvas.brush = {canvas.brush.colour, BrushStyle::DiagCross};
  const int middle = (box.top + box.bottom) / 2;
  const int dotLeft = box.right + R(10 * xScale);
  // A small dot ten scaled units right of the box sits between the amount and its cents.
  canvas.Ellipse({dotLeft, middle, dotLeft + R(5 * xScale), middle + R(5 * yScale)});
  canvas.font = {"Arial", ScaledFontSize(11, fontScale), 0, kBlack, 0};
  canvas.brush = {whiteBack ? kWhite : 0xD9FFFFu, BrushStyle::Solid};
  const FontMetrics m = canvas.Metrics();
  const int w = canvas.TextWidth("00");
  const int x = box.right + R(20 * xScale);
  const int y = box.top + (box.Height() - m.Height()) / 2;
  canvas.FillRect({x, y, x + w, y + m.Height()});
  canvas.Text(x, y, "00");
  // The two lines cross from glyph top to baseline, striking the "00" through with an X.
  const int glyphTop = y + m.internalLeading;
  const int baseline = y + m.ascent;
  canvas.Line({x, glyphTop}, {x + w, baseline + 1});
  canvas.Line({x, baseline}, {x + w, glyphTop - 1});
}

// ---------------------------------------------------------------------------
// The page list

TXReport::TXReport(const FieldStore* store) : store_(store) { Measure(); }

// A margin is never set below the device's unprintable edge, so the stored value only rises as the
// limit does.
void TXReport::SetLeftMargin(int mm) { leftMargin_ = std::max(mm, unprintableLeft_); }
void TXReport::SetRightMargin(int mm) { rightMargin_ = std::max(mm, unprintableRight_); }
void TXReport::SetTopMargin(int mm) { topMargin_ = std::max(mm, unprintableTop_); }
void TXReport::SetBottomMargin(int mm) { bottomMargin_ = std::max(mm, unprintableBottom_); }

void TXReport::SetOrientation(int orientation) {
  orientation_ = orientation;
  // Without a printer, the orientation is only remembered for PrintPages to apply later.
  if (printer_) {
    printer_->SetOrientation(orientation);
    Measure();
  }
}

void TXReport::SetPrinter(PrintDevice* printer, double screenPixelsPerInch) {
  printer_ = printer;
  screenPixelsPerInch_ = screenPixelsPerInch;
  Measure();
}

void TXReport::Measure() {
  if (!printer_) {
    // Without a printer, pages are measured at the screen's resolution and have no unprintable
    // edges.
    pixelsPerMMX_ = pixelsPerMMY_ = screenPixelsPerInch_ / 25.4;
    unprintableLeft_ = unprintableRight_ = unprintableTop_ = unprintableBottom_ = 0;
  } else {
    const DeviceMetrics m = printer_->Metrics();
    pixelsPerMMX_ = m.pixelsPerInchX / 25.4;
    pixelsPerMMY_ = m.pixelsPerInchY / 25.4;
    unprintableLeft_ = R(m.offsetX / pixelsPerMMX_);
    // The right edge is whatever the page has beyond the offset and the printable width. For
    // example, at 300 dpi (11.81 px/mm) an offset of 59 pixels gives 4.995, rounded to 5 mm.
    unprintableRight_ = R((m.physicalWidth - m.offsetX - m.printableWidth) / pixelsPerMMX_);
    unprintableTop_ = R(m.offsetY / pixelsPerMMY_);
    unprintableBottom_ = R((m.physicalHeight - m.offsetY - m.printableHeight) / pixelsPerMMY_);
  }
  // The margins are re-applied so that each one respects the newly measured unprintable edge.
  SetLeftMargin(leftMargin_);
  SetRightMargin(rightMargin_);
  SetTopMargin(topMargin_);
  SetBottomMargin(bottomMargin_);
}

int TXReport::PageWidthMM() const {
  // With no printer, pages are A4 in millimetres.
  if (!printer_) return 210;
  return R(printer_->Metrics().printableWidth / pixelsPerMMX_) + unprintableLeft_ + unprintableRight_;
}
int TXReport::PageHeightMM() const {
  if (!printer_) return 297;
  return R(printer_->Metrics().printableHeight / pixelsPerMMY_) + unprintableTop_ + unprintableBottom_;
}

void TXReport::Clear() {
  list_.clear();
  texts_.clear();
  pageStarts_.clear();
  currentPage_ = 0;
}

void TXReport::Append(const TPageRec& rec, std::string_view text, bool hasText) {
  Entry e;
  e.rec = rec;
  if (hasText) {
    // Only entries with text get an index into texts_. Texts are appended, so indices already
    // handed out stay valid.
    e.text = static_cast<int>(texts_.size());
    texts_.emplace_back(text);
  }
  list_.push_back(e);
}

void TXReport::FinishPage() {
  if (pageStarts_.empty()) return;
  // Bytes 7 to 10 of the page's '!' record receive the byte offset where the list currently ends.
  // For example, 40 entries give 40 × kRecordSize. Calling it again overwrites the value, so the
  // last call wins.
  PutU32(list_[pageStarts_.back()].rec, 7, static_cast<std::uint32_t>(list_.size() * kRecordSize));
}

void TXReport::OpenPage(const BandHeader& header, const std::vector<ScriptRecord>* pageTop) {
  // The page being left gets its end offset before the new page's start is recorded.
  FinishPage();
  const size_t previous = pageStarts_.empty() ? 0 : pageStarts_.back();
  const size_t number = pageStarts_.size() + 1;
  pageStarts_.push_back(list_.size());
  TPageRec page{};
  page[0] = '!';
  // The number's low byte where it always was; the high byte in the spare
  // byte 1, so that long print-outs keep counting (the index is what counts).
  const size_t shown = std::min<size_t>(number, 0xFFFF);
  // For example, page 300 stores 44 in byte 2 and 1 in byte 1. Numbers past 65535 all show as
  // 65535.
  page[2] = static_cast<std::uint8_t>(shown & 0xFF);
  page[1] = static_cast<std::uint8_t>(shown >> 8);
  // Bytes 3 to 6 hold the byte offset of the previous page's '!' record; the first page stores 0.
  PutU32(page, 3, static_cast<std::uint32_t>(previous * kRecordSize));
  PutI16(page, 11, header.Condition());
  // Byte 13 is the band letter; PaintPage treats 'R' as relative vertical placement.
  page[13] = static_cast<std::uint8_t>(header.Letter());
  PutI16(page, 14, header.Height());
  PutI16(page, 16, GetI16(header.bytes, 10));
  Append(page, {}, false);
  y_ = 0;
  // Pages of always-printed bands get no standard head and start laying out at y 0.
  if (header.Condition() == kAlwaysPrinted) return;

  // The standard head of a schedule page: background, banner, name, tax file number, signature.
  Append(MakeRec('A', {}, {{2, 22}, {3, 0}, {4, 19}, {5, 0}, {6, 5}}), {}, false);
  Append(Shape('R', 0, 0, kPageFrameWidth, kPageFrameHeight), {}, false);
  if (pageTop && !pageTop->empty()) {
    Append(Shape('#', 0, -kPageFrameHeight, 0, 0), {}, false);
    // Page-top records are copied with row -1, so they are never treated as list rows.
    for (const auto& r : *pageTop) Copy(r, -1);
  }
  Append(Shape('#', 25, -kPageFrameHeight, 0, 0), {}, false);
  Append(HeadFont(), {}, false);
  Append(MakeRec('T'), "Taxpayer Name", true);
  Append(Shape('#', 250, 0, 1740, 40), {}, false);
  Append(HeadField(100, 397), {}, false);
  Append(Shape('#', 25, 10, 0, 0), {}, false);
  Append(HeadFont(), {}, false);
  Append(MakeRec('T'), "Tax File Number", true);
  Append(Shape('#', 250, -2, 550, 42), {}, false);
  Append(HeadField(11, 1), {}, false);
  Append(Shape('#', 1040, -40, 0, 0), {}, false);
  Append(HeadFont(), {}, false);
  Append(MakeRec('T'),
         "Signature . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .", true);
  Append(MakeRec('A', {}, {{2, 22}, {3, 0}, {4, 27}, {5, 25}, {6, 0}}), {}, false);
  Append(Shape('L', 25, 40, 1825, 0), {}, false);
  // Bands on a page with a head are laid out below the 90 units it takes.
  y_ = 90;
}

void TXReport::Copy(const ScriptRecord& src, int row) {
  TPageRec rec = src.bytes;
  const char kind = Kind(rec);
  // Zeroing byte 11 makes the painter take the unboxed text path.
  if (kind == 'T') rec[11] = 0;  // texts from scripts are never boxed
  if ((kind == 'E' || kind == 'S') && row != -1 && IsListCode(rec[7])) {
    // The row's high byte goes into the spare byte 1, so that lists of more
    // than 255 rows print in full; the totals row is 0xFFFF, past any list.
    rec[9] = static_cast<std::uint8_t>(row & 0xFF);
    rec[1] = static_cast<std::uint8_t>(row >> 8);
    // For example, row 300 is stored as 44 in byte 9 and 1 in byte 1, with byte 8 set to 1.
    rec[8] = 1;
  }
  if (kind == 'E' || kind == 'S') {
    const int code = rec[7];
    const int tag = GetI16(rec, 3);
    // The callback fires when the tag differs from the last one typed. The last tag persists
    // across loads, so a repeated tag in a row is announced only once.
    if (DeclaresFieldType(code) && tag != lastTypedTag_) {
      lastTypedTag_ = tag;
      if (OnSetFieldType) OnSetFieldType(tag, code);
    }
  }
  Append(rec, src.text, src.hasText);
}

LoadResult TXReport::LoadScript(std::string_view name, int first, int last) {
  const auto data = FindScript(name);
  if (data.empty()) return LoadResult::MissingScript;
  ScriptReader reader(data);
  first = std::max(first, 1);
  for (int b = 1; b < first; ++b)
    if (!reader.SkipBand()) return LoadResult::Loaded;

  auto notEmpty = [&](int tag) { return store_ && store_->FieldNotEmpty(tag); };
  // Setting y_ past the limit makes every fit test fail, so the first band that tests y_ opens a
  // page.
  y_ = 2 * kPageLimit;  // the first printed band always opens a page
  std::vector<ScriptRecord> pageTop;
  for (int b = first; b <= last; ++b) {
    auto band = reader.NextBand();
    if (!band) break;
    const BandHeader& header = band->header;
    const auto& recs = band->records;
    const int cond = header.Condition();

    // Scan for groups and decide whether the band prints.
    Group top, heading, rows, totals;
    int rowList = 0, rowColumns = 0, rowMin = 0, rowSuppress = 0;
    bool anyField = false, anyFilled = false;
    Group* open = nullptr;
    for (size_t i = 0; i < recs.size(); ++i) {
      const TPageRec& r = recs[i].bytes;
      const char k = Kind(r);
      if (k == 'E' || k == 'S') {
        anyField = true;
        if (notEmpty(GetI16(r, 3))) anyFilled = true;
      }
      if (IsGroupOpening(k)) {
        // Each group begins at the record after its opening marker and takes the tag at bytes 3
        // and 4 of that marker. Records outside any group are not counted.
        open = k == 'B' ? &top : k == 'H' ? &heading : k == 'G' ? &rows : &totals;
        *open = Group{static_cast<int>(i) + 1, 0, GetI16(r, 3)};
        if (k == 'G') {
          // A 'G' marker also carries the list tag, the number of columns per row, a minimum row
          // count and a field tag that suppresses the rows.
          rowList = GetI16(r, 5);
          rowColumns = GetI16(r, 7);
          rowMin = GetI16(r, 9);
          rowSuppress = GetI16(r, 11);
        }
      } else if (IsGroupClosing(k)) {
        open = nullptr;
      } else if (open) {
        ++open->count;
      }
    }
    if (top.begin >= 0) {
      // The page top is replaced by any band that has one, even when that band does not print, and
      // later pages keep using it.
      pageTop.assign(recs.begin() + top.begin, recs.begin() + top.begin + top.count);
    }
    // Conditions other than the three fixed ones are field tags: the band prints when that field
    // is filled. A band with no fields at all prints under the any-field rule.
    bool prints = cond == kAlwaysPrinted         ? true
                  : cond == kNeverPrinted        ? false
                  : cond == kPrintedWhenAnyField ? (anyFilled || !anyField)
                                                 : notEmpty(cond);
    int rowCount = 0;
    if (rows.begin >= 0 && prints) {
      const TextList* list = store_ ? store_->GetFieldLst(rowList) : nullptr;
      // The list is read row by row, so 7 entries in 3 columns make 2 rows and the leftover entry
      // is dropped.
      rowCount = (list && rowColumns > 0) ? static_cast<int>(list->size()) / rowColumns : 0;
      // A list band is dropped when it has no rows, fewer rows than its minimum, or when its
      // suppressing field is filled.
      if (rowCount == 0 || (rowMin > 0 && rowCount < rowMin) || (rowSuppress != 0 && notEmpty(rowSuppress)))
        prints = false;
    }
    if (!prints) continue;

    const std::vector<ScriptRecord>* pageTopPtr = pageTop.empty() ? nullptr : &pageTop;
    auto copyGroup = [&](const Group& g, int row) {
      for (int i = 0; i < g.count; ++i) Copy(recs[static_cast<size_t>(g.begin + i)], row);
    };
    auto emitHeading = [&](bool test) {
      // Used only for continuation pages: a new page is opened when a heading and one row would
      // not fit, and the heading is then repeated on it.
      if (test && y_ + heading.height + rows.height > kPageLimit) OpenPage(header, pageTopPtr);
      if (heading.begin >= 0) {
        copyGroup(heading, -1);
        y_ += heading.height;
      }
    };
    if (cond == kAlwaysPrinted) {
      OpenPage(header, pageTopPtr);
    } else if (cond == kPrintedWhenAnyField) {
      if (y_ + header.FitHeight() > kPageLimit) OpenPage(header, pageTopPtr);
    } else {
      // A list band opens a page when it is the first band loaded, or when its heading, one row
      // and the totals together would not fit.
      if (b == first || y_ + heading.height + rows.height + totals.height > kPageLimit)
        OpenPage(header, pageTopPtr);
      emitHeading(false);
      for (int r = 1; r <= rowCount && rows.begin >= 0; ++r) {
        // A row that would cross the limit moves to a new page, which repeats the heading.
        if (y_ + rows.height > kPageLimit) emitHeading(true);
        // Rows are numbered from 0 and capped below kTotalsRow, so no row can be mistaken for the
        // totals.
        copyGroup(rows, std::min(r - 1, kTotalsRow - 1));
        y_ += rows.height;
      }
      if (totals.begin >= 0) {
        if (y_ + totals.height > kPageLimit) emitHeading(true);
        copyGroup(totals, kTotalsRow);
        y_ += totals.height;
      }
    }
    if (cond == kAlwaysPrinted || cond == kPrintedWhenAnyField) {
      y_ += header.Height();
      for (const auto& r : recs) {
        const char k = Kind(r.bytes);
        // Whole bands copy every record, group markers included (the painter skips markers),
        // except fields marked as dropped.
        if ((k == 'E' || k == 'S') && GetI16(r.bytes, 5) == kDroppedField) continue;
        Copy(r, -1);
      }
    }
    // The current page's end offset is refreshed after every printed band.
    FinishPage();
  }
  return LoadResult::Loaded;
}

void TXReport::GotoPage(int page) {
  if (pageStarts_.empty()) {
    currentPage_ = 0;
    return;
  }
  // Page numbers are clamped into range. An empty report has no current page, and 0 means none.
  currentPage_ = std::clamp(page, 1, PageCount());
}

size_t TXReport::PageEnd(int page) const {
  // The end of a page is where the next page starts; the last page ends at the end of the list.
  return page < PageCount() ? pageStarts_[static_cast<size_t>(page)] : list_.size();
}

const TPageRec& TXReport::PageRecord(int page) const {
  // An out-of-range page yields an all-zero record.
  static const TPageRec kNone{};
  if (page < 1 || page > PageCount()) return kNone;
  return list_[pageStarts_[static_cast<size_t>(page - 1)]].rec;
}

std::vector<TPageRec> TXReport::PageRecords(int page) const {
  std::vector<TPageRec> out;
  if (page < 1 || page > PageCount()) return out;
  // The page's own '!' record is skipped, so index 0 of the result is the first record after it.
  for (size_t i = pageStarts_[static_cast<size_t>(page - 1)] + 1; i < PageEnd(page); ++i)
    out.push_back(list_[i].rec);
  return out;
}

std::vector<std::string> TXReport::PageTexts(int page) const {
  std::vector<std::string> out;
  if (page < 1 || page > PageCount()) return out;
  for (size_t i = pageStarts_[static_cast<size_t>(page - 1)] + 1; i < PageEnd(page); ++i)
    out.push_back(list_[i].text >= 0 ? texts_[static_cast<size_t>(list_[i].text)] : std::string());
  return out;
}

void TXReport::SetPageRecord(int page, size_t index, const TPageRec& rec, std::string_view text) {
  if (page < 1 || page > PageCount()) return;
  // The index counts from the first record after the page's '!' record; an index past the page's
  // end is ignored.
  const size_t at = pageStarts_[static_cast<size_t>(page - 1)] + 1 + index;
  if (at >= PageEnd(page)) return;
  Entry& e = list_[at];
  e.rec = rec;
  // Only 'T' records store text. A 'T' record that had none gets a new slot, and other kinds keep
  // their old text index untouched.
  if (Kind(rec) == 'T') {
    if (e.text < 0) {
      e.text = static_cast<int>(texts_.size());
      texts_.emplace_back();
    }
    texts_[static_cast<size_t>(e.text)] = std::string(text);
  }
}

// ---------------------------------------------------------------------------
// Painting

struct TXReport::Paint {
  // The painting state carried from record to record of one page: scales for fonts and for x and
  // y, the origin, the current shape rectangle, the alignment set by the last 'F' record, the
  // shape that '@' records repeat, and a flag that stops painting at the first invalid record.
  explicit Paint(Canvas& canvas) : c(canvas) {}
  Canvas& c;
  bool printing = false;
  bool editBoxes = false;
  bool printPalette = false;
  double fs = 1, xs = 1, ys = 1;
  int ox = 0, oy = 0;
  bool relative = false;
  Rect rect;
  int align = 0;
  char governing = 0;
  size_t governingAt = 0;
  int editCount = 0;
  bool clearJumps = true;
  bool ok = true;
};

namespace {

// The tag interpreter's state: the font that '.' restores, the pen position, and the line advance
// in tenths of a line height, where 10 means single spacing.
struct TagState {
  Canvas& c;
  const Rect& r;
  const FontSpec& saved;
  double fs, xs, ys;
  bool printPalette;
  int x = 0, y = 0, advance = 10;
};

bool Digits(std::string_view s, size_t maxDigits, int& out) {
  // Accepts only up to maxDigits plain decimal digits, with no sign. On failure, out is left
  // untouched.
  if (s.empty() || s.size() > maxDigits) return false;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  out = v;
  return true;
}

// Changes the font so that runs of different sizes share a baseline.
void SetFontKeepingBaseline(TagState& s, const FontSpec& f, bool moveY) {
  const FontMetrics before = s.c.Metrics();
  s.c.font = f;
  if (!moveY) return;
  const FontMetrics after = s.c.Metrics();
  // For example, with an old ascent of 30 and leading of 2, and a new ascent of 40 and leading of
  // 3, y moves up 11 so that both runs share one baseline.
  s.y += (before.ascent + before.externalLeading) - (after.ascent + after.externalLeading);
}

bool ApplyItem(TagState& s, std::string_view item, bool moveY) {
  if (item.empty()) return false;
  const char letter = item[0];
  const std::string_view arg = item.substr(1);
  int n = 0;
  switch (letter) {
    case '.':
      SetFontKeepingBaseline(s, s.saved, moveY);
      return true;
    case 'C':
      if (!Digits(arg, 2, n) || !ValidColour(n)) return false;
      s.c.font.colour = s.printPalette ? PrintFontColour(n) : PaletteColour(n);
      return true;
    case 'F':
      if (arg.empty() || arg.size() > 30) return false;
      s.c.font.face = std::string(arg);
      return true;
    case 'L':
      // A bad or missing number resets the spacing to single instead of failing.
      s.advance = Digits(arg, 2, n) ? n : 10;
      return true;
    case 'S': {
      if (!Digits(arg, 3, n)) return false;
      FontSpec f = s.c.font;
      f.size = ScaledFontSize(n, s.fs);
      SetFontKeepingBaseline(s, f, moveY);
      return true;
    }
    case 'T':
      if (!Digits(arg, 3, n)) return false;
      s.c.font.style = n & 7;
      return true;
    case 'X':
      if (!Digits(arg, 4, n)) return false;
      // X and Y positions are script units from the rectangle's top-left corner, scaled the same
      // way as shapes.
      s.x = s.r.left + Trunc(n * s.xs);
      return true;
    case 'Y':
      if (!Digits(arg, 4, n)) return false;
      s.y = s.r.top + Trunc(n * s.ys);
      return true;
    default:
      return false;
  }
}

// Runs a line's tags and texts; `draw` false only measures. Returns the width of its texts.
int RunLine(TagState& s, std::string_view line, bool draw) {
  int width = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '<') {
      const size_t close = line.find('>', i);
      // A tag with no closing '>' runs to the end of the line.
      const size_t end = close == std::string_view::npos ? line.size() : close;
      std::string_view items = line.substr(i + 1, end - i - 1);
      while (true) {
        const size_t semi = items.find(';');
        const std::string_view item = items.substr(0, semi);
        // Bad items beep only while drawing, so a line is not beeped for twice when it is measured
        // first.
        if (!ApplyItem(s, item, draw) && draw) s.c.Beep();
        if (semi == std::string_view::npos) break;
        items.remove_prefix(semi + 1);
      }
      i = close == std::string_view::npos ? line.size() : close + 1;
      continue;
    }
    const size_t next = line.find('<', i);
    const std::string_view run =
        line.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
    const int w = s.c.TextWidth(run);
    if (draw) s.c.Text(s.x, s.y, run);  // runs may rise above the rectangle to share a baseline
    s.x += w;
    width += w;
    i += run.size();
  }
  return width;
}

void DrawTaggedText(Canvas& c, const Rect& r, std::string_view text, int align, double fs, double xs,
                    double ys, bool printPalette) {
  const FontSpec saved = c.font;
  TagState s{c, r, saved, fs, xs, ys, printPalette};
  s.y = r.top;
  size_t pos = 0;
  // Using less-than-or-equal lets a text that ends with a newline finish with one empty line.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = nl + 1;
    if (align == 3) {
      s.x = r.left;
    } else {
      // Measure with the fonts the line will use, then start so that it ends at the right edge.
      const FontSpec before = c.font;
      // The copy shares the canvas, so measuring changes the real font; the font is put back
      // before drawing starts.
      TagState m = s;
      const int width = RunLine(m, line, false);
      c.font = before;
      // Every alignment other than 3 starts the line so that it ends at the rectangle's right
      // edge.
      s.x = r.right - width;
    }
    RunLine(s, line, true);
    // For example, a line height of 40 pixels with "<L15>" advances 60 pixels.
    s.y += R(c.Metrics().Height() * s.advance / 10.0);
    if (nl == text.size()) break;
  }
  c.font = saved;
}

}  // namespace

bool TXReport::PaintPage(int page, Canvas& canvas, bool /*noBackground*/, double zoom) {
  GotoPage(page);
  // A report with no pages paints nothing and counts as success.
  if (currentPage_ == 0) return true;
  Paint p(canvas);
  p.printing = canvas.IsPrinter();
  if (p.printing) {
    // Printer fonts are sized in points at the device's own resolution, so zoom reaches them only
    // through the rectangles; on screen, fonts scale with zoom.
    p.fs = 1.0;
    p.xs = zoom * pixelsPerMMX_;
    p.ys = zoom * pixelsPerMMY_;
  } else {
    p.fs = zoom;
    p.xs = zoom * canvas.PixelsPerInchX() / 25.4;
    p.ys = zoom * canvas.PixelsPerInchY() / 25.4;
  }
  p.editBoxes = !p.printing && static_cast<bool>(OnAddTaxEdit);
  // With edit boxes, the page draws in screen colours from the origin. Otherwise it uses print
  // colours and the margins.
  p.printPalette = !p.editBoxes;
  if (!p.editBoxes) {
    p.ox = R(leftMargin_ * p.xs);
    p.oy = R(topMargin_ * p.ys);
    if (p.printing) {
      // The device's origin is the printable corner, so the unprintable edge is taken off. For
      // example, a 15 mm margin at 11.81 px/mm is 177 pixels, less 59 for a 5 mm edge, giving 118.
      p.ox -= R(unprintableLeft_ * p.xs);
      p.oy -= R(unprintableTop_ * p.ys);
    }
  }
  canvas.brush = {kWhite, BrushStyle::Solid};
  // These factors are applied after the origin is fixed, so they scale record coordinates but not
  // the margins.
  p.xs *= UnitFactor * FitScale;
  p.ys *= UnitFactor * FitScale;
  const TPageRec& head = PageRecord(currentPage_);
  p.relative = head[13] == 'R';
  p.rect = {p.ox, p.oy, p.ox, p.oy};
  PaintRecords(p, pageStarts_[static_cast<size_t>(currentPage_ - 1)] + 1, PageEnd(currentPage_));
  return p.ok;
}

void TXReport::PaintRecords(Paint& p, size_t from, size_t to) {
  Canvas& c = p.c;
  auto drawField = [&](char kind, const TPageRec& rec, const Rect& r) {
    if (OnDrawField) OnDrawField(kind, rec, c, r, p.fs, p.xs, p.ys);
  };
  auto jump = [&](int id, const Rect& r) {
    if (id <= 0) return;
    // Only the first jump area on a page is told to clear the earlier ones.
    if (OnSetJump) OnSetJump(c, id, r, p.clearJumps);
    p.clearJumps = false;
  };
  auto triangle = [&](const TPageRec& rec, int dx, int dy) {
    const Point a{p.rect.left + dx, p.rect.top + dy};
    const Point pts[3] = {a,
                          {a.x + R(GetI16(rec, 2) * p.xs), a.y + R(GetI16(rec, 4) * p.ys)},
                          {a.x + R(GetI16(rec, 6) * p.xs), a.y + R(GetI16(rec, 8) * p.ys)}};
    c.Polygon(pts);
  };
  // A text in `r` by the current alignment; `rec` gives the offsets and the boxing.
  auto text = [&](const TPageRec& rec, std::string_view t, const Rect& r) {
    t = UpToNul(t);
    if (t.empty()) return;
    // Byte 11 marks a boxed text (Copy zeroes it for texts from scripts). Byte 10 holds the
    // DrawBox flags, and bit 128 leaves the box unfilled.
    if (rec[11] != 0) {
      const int flags = rec[10];
      c.brush = {p.printing ? kWhite : kSystemWindow, (flags & 128) ? BrushStyle::Clear : BrushStyle::Solid};
      if (flags != 1) c.pen = {kBlack, R(0.5 * p.ys), PenStyle::Solid};
      const BoxResult box = DrawBox(c, r, flags, p.xs, p.ys);
      // Amount boxes always align right; other boxed texts use the current alignment.
      const int align = box.amountBox ? 1 : p.align;
      const int padding = rec[8] == 1 ? -1 : R(10 * p.xs);
      const Rect& in = box.inner;
      const int tw = c.TextWidth(t);
      const int ty = in.top + (in.Height() - c.Metrics().Height()) / 2;
      // For example, with the inner right edge at 500, text width 80 and padding 12, the text
      // starts at 500 - 80 - 12 - 1 = 407.
      const int tx = align == 1   ? in.right - tw - padding - 1
                     : align == 2 ? in.left + (in.Width() - tw) / 2
                                  : in.left + padding;
      c.TextClipped(in, tx, ty, t);
      if (box.amountBox) DrawAmountCents(c, in, p.fs, p.xs, p.ys, p.printing);
      return;
    }
    switch (p.align) {
      case 0:
        c.Text(r.left, r.top, t);
        break;
      case 1:
        c.Text(r.right - c.TextWidth(t), r.top, t);
        break;
      case 2:
        c.FillRect(r);
        c.Text(r.left + (r.Width() - c.TextWidth(t)) / 2, r.top + (r.Height() - c.Metrics().Height()) / 2, t);
        // Only centred texts can register a jump, using the id in bytes 2 and 3.
        if (GetI16(rec, 2) > 0) jump(GetI16(rec, 2), r);
        break;
      case 3:
      case 4:
      case 5:
        if (t.find('<') != std::string_view::npos)
          DrawTaggedText(c, r, t, p.align, p.fs, p.xs, p.ys, p.printPalette);
        else
          c.TextWrapped(r, t,
                        p.align == 3   ? TextAlign::Left
                        : p.align == 4 ? TextAlign::Right
                                       : TextAlign::Centre);
        break;
      case 6:
        c.FillRect(r);
        // Both offsets are scaled by ys, so the horizontal offset follows the vertical scale.
        c.Text(r.left + R(GetI16(rec, 2) * p.ys), r.top + R(GetI16(rec, 4) * p.ys), t);
        break;
      case 23:
        c.TextWrapped(r, t, TextAlign::Left);
        break;
      case 24:
        c.TextWrapped(r, t, TextAlign::Right);
        break;
      case 25:
        c.TextWrapped(r, t, TextAlign::Centre);
        break;
      default:
        c.Text(r.left, r.top, t);
        break;
    }
  };

  for (size_t i = from; i < to && p.ok; ++i) {
    const Entry& e = list_[i];
    const TPageRec& rec = e.rec;
    const std::string_view payload = e.text >= 0 ? std::string_view(texts_[static_cast<size_t>(e.text)]) : "";
    char kind = Kind(rec);
    // Editable fields are drawn as plain fields when printing, or when no editor is attached or
    // editing is off.
    if (kind == 'E' && (p.printing || !EditableFields || !p.editBoxes)) kind = 'S';
    if (IsShapeKind(kind)) {
      // In relative mode, a shape's y is measured from the bottom of the previous rectangle
      // instead of from the page origin.
      const int top = (p.relative ? p.rect.bottom : p.oy) + R(GetI16(rec, 4) * p.ys);
      p.rect = {p.ox + R(GetI16(rec, 2) * p.xs), top, p.ox + R(GetI16(rec, 6) * p.xs),
                top + R(GetI16(rec, 8) * p.ys)};
    }
    switch (kind) {
      case '#':
        break;
      case 'R':
        if (p.rect.left != 0 && p.rect.top != 0) c.Rectangle(p.rect);
        break;
      case 'C':
        c.Ellipse(p.rect);
        break;
      case 'D':
        // The corner ellipse is half the rectangle's width in both directions.
        c.RoundRect(p.rect, p.rect.Width() / 2, p.rect.Width() / 2);
        break;
      case 'L':
        c.Line({p.rect.left, p.rect.top}, {p.rect.right, p.rect.bottom});
        break;
      case '1':
        drawField('1', rec, p.rect);
        break;
      case 'P':
        triangle(rec, 0, 0);
        break;
      case 'T': {
        const Rect saved = p.rect;
        text(rec, payload, p.rect);
        p.rect = saved;
        break;
      }
      case '@': {
        // '@' repeats the last governing record, offset by its dx and dy; before any governing
        // record it draws nothing.
        if (p.governing == 0) break;
        const int dx = R(GetI16(rec, 2) * p.xs), dy = R(GetI16(rec, 4) * p.ys);
        const Rect s{p.rect.left + dx, p.rect.top + dy, p.rect.right + dx, p.rect.bottom + dy};
        const TPageRec& g = list_[p.governingAt].rec;
        switch (p.governing) {
          case 'R':
            c.Rectangle(s);
            break;
          case 'C':
            c.Ellipse(s);
            break;
          case 'D':
            c.RoundRect(s, s.Width() / 2, s.Width() / 2);
            break;
          case 'L':
            c.Line({s.left, s.top}, {s.right, s.bottom});
            break;
          case 'P':
            triangle(g, dx, dy);
            break;
          case 'T': {
            const std::string_view t = UpToNul(payload);
            if (t.empty()) break;
            if (p.align == 0) {
              c.Text(s.left, s.top, t);
            } else if (p.align == 1) {
              c.Text(s.right - c.TextWidth(t), s.top, t);
            } else if (p.align == 2) {
              c.FillRect(s);
              c.Text(s.left + (s.Width() - c.TextWidth(t)) / 2,
                     s.top + (s.Height() - c.Metrics().Height()) / 2, t);
            } else {
              text(g, t, s);
            }
            break;
          }
          default:
            drawField(p.governing, g, s);
            break;
        }
        break;
      }
      case 'A': {
        const int brush = rec[2], pen = rec[4];
        // An invalid colour stops painting of the rest of the page, and PaintPage then returns
        // false.
        if (!ValidColour(brush) || !ValidColour(pen)) {
          p.ok = false;
          break;
        }
        c.brush = {p.printPalette ? PrintBrushColour(brush, true) : PaletteColour(brush),
                   rec[3] <= 7 ? static_cast<BrushStyle>(rec[3]) : BrushStyle::Solid};
        // The pen width is in tenths of a unit. For example, 5 at ys 11.81 gives R(5.9) = 6
        // pixels. Out-of-range styles fall back to solid.
        c.pen = {p.printPalette ? PrintPenColour(pen) : PaletteColour(pen), R(rec[5] * p.ys / 10.0),
                 rec[6] <= 6 ? static_cast<PenStyle>(rec[6]) : PenStyle::Solid};
        break;
      }
      case 'F': {
        const int brush = rec[2], face = rec[3], colour = rec[6];
        if (!ValidColour(brush) || !ValidColour(colour) || face >= kFaceCount) {
          p.ok = false;
          break;
        }
        c.brush = {p.printPalette ? PrintBrushColour(brush, false) : PaletteColour(brush), BrushStyle::Solid};
        c.font = {kFaceNames[static_cast<size_t>(face)], ScaledFontSize(rec[4], p.fs), rec[5] & 7,
                  p.printPalette ? PrintFontColour(colour) : PaletteColour(colour),
                  R(GetI16(rec, 8) * p.fs / 10.0)};
        p.align = rec[7];
        break;
      }
      case 'J':
        jump(GetI16(rec, 2), p.rect);
        break;
      case 'E':
        ++p.editCount;
        // Edit boxes are numbered from 1 within the page, in record order.
        OnAddTaxEdit(p.editCount, rec, c, p.rect, p.fs, p.xs, p.ys);
        break;
      case 'S':
        if (GetI16(rec, 5) != kDroppedField) drawField('S', rec, p.rect);
        break;
      default:
        if (!IsMarker(kind)) drawField(kind, rec, p.rect);
        break;
    }
    // The governing kind is taken from the stored record, so an 'E' shown as 'S' still governs as
    // 'E'.
    if (SetsGoverningKind(Kind(rec))) {
      p.governing = Kind(rec);
      p.governingAt = i;
    }
  }
}

// ---------------------------------------------------------------------------
// Printing

void TXReport::PrintPages(const std::set<int>& pages) {
  if (pages.empty() || !printer_) return;
  // A job still running on the device is aborted before this one starts.
  if (printer_->Printing()) printer_->Abort();
  // Orientation has to be set before BeginDoc, so that the first page uses it.
  printer_->SetOrientation(orientation_);
  if (!printer_->BeginDoc()) return;
  AbortRequested = false;
  bool firstPage = true;
  for (int copy = 0; copy < NumbOfCopies && !AbortRequested; ++copy) {
    for (int page = 1; page <= PageCount() && !AbortRequested; ++page) {
      // Requested page numbers outside 1 to PageCount are never reached.
      if (!pages.contains(page)) continue;
      printingPage_ = page;
      // A new page is started between pages, never before the first one, because BeginDoc already
      // supplies the first page.
      if (!firstPage) printer_->NewPage();
      firstPage = false;
      PaintPage(page, printer_->PageCanvas(), true, 1.0);
      // Letting events run is what lets the interface set AbortRequested during a long print.
      printer_->ProcessEvents();
    }
  }
  // After an abort the job is cancelled instead of ended; EndDoc runs only if the device is still
  // printing.
  if (AbortRequested)
    printer_->Abort();
  else if (printer_->Printing())
    printer_->EndDoc();
}

}  // namespace qelt
