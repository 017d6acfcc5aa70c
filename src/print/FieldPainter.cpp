/*
 * Turns a field record of a report page into the text it shows and paints it. The tag, format
 * code, column and flags are read out of fixed bytes of the record. FieldPainter's call operator
 * draws the caution sign for kind '1', and for 'S' and 'E' records it boxes the field, places the
 * value by format code and clips it to the box. Whether a canvas is printing is decided by
 * comparing it with the form view's canvas.
 */
#include "print/FieldPainter.h"

#include <cmath>

#include "print/Report.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"

namespace qelt {
namespace {

// Rounds to the nearest integer in the current rounding mode; by default halves go to the even
// side, so 2.5 gives 2.
int R(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string WithoutMinus(std::string s) {
  if (!s.empty() && s[0] == '-') s.erase(0, 1);
  return s;
}

}  // namespace

FieldValue FieldValueText(const FieldStore* store, const TPageRec& rec) {
  const int tag = GetI16(rec, 3);
  const int code = rec[7];
  // Codes 8, 10, 11, 16 and every code from 18 up other than 32 to 34 draw nothing. Without a
  // store, the other codes draw a blank.
  if (code == 8 || code == 10 || code == 11 || code == 16 || (code >= 18 && !(code >= 32 && code <= 34)))
    return {"", false};
  if (!store) return {" "};
  switch (code) {
    case 7:
      return {store->GetFieldVal(tag) < 0 ? "L" : " "};
    case 14:
      return {store->FieldChecked(tag) ? "Y" : "N"};
    case 15:
      return {store->FieldChecked(tag) ? "FINAL" : ""};
    case 17: {
      std::string t = store->FieldText(tag);
      // A negative amount moves its sign to a suffix, so "-120" shows as "120/L".
      if (!t.empty() && t[0] == '-') t = t.substr(1) + "/L";
      return {t.empty() ? " " : t};
    }
    case 9:
    case 32:
    case 33:
    case 34: {
      const TextList* list = store->GetFieldLst(tag);
      const int columns = rec[2];
      const int column = GetI16(rec, 5);
      if (!list || list->empty() || columns <= 0) return {" "};
      if (code == 9 || code == 32) {
        // A cell outside the list (a partial last row, the totals row) is blank.
        const long index = static_cast<long>(ListRow(rec)) * columns + column;
        if (column < 0 || column >= columns || index >= static_cast<long>(list->size())) return {" "};
        const std::string& cell = (*list)[static_cast<size_t>(index)];
        return {cell.empty() ? " " : cell};
      }
      long double sum = 0;
      // Codes 33 and 34 total one column over whole rows only. For example, 7 cells in 3 columns
      // make 2 rows, and cells that do not parse as amounts add nothing.
      const size_t rows = list->size() / static_cast<size_t>(columns);
      for (size_t r = 0; r < rows && column >= 0 && column < columns; ++r) {
        long double v = 0;
        if (ParseAmount((*list)[r * static_cast<size_t>(columns) + static_cast<size_t>(column)], v)) sum += v;
      }
      return {code == 33 ? FormatWhole(sum) : FormatCents(sum)};
    }
    default: {
      const std::string t = WithoutMinus(store->FieldText(tag));
      return {t.empty() ? " " : t};
    }
  }
}

void FieldPainter::DrawCaution(Canvas& c, const Rect& r) const {
  // The octagon uses half the width on both axes, with corners cut at a fifth of that. Width 100
  // gives h 50 and k 10, so the left side runs from top+40 to top+60.
  const int h = (r.right - r.left) / 2;
  const int k = R(h * 0.2);
  c.brush = {0x00FFFF, BrushStyle::Solid};
  const Point pts[8] = {{r.left, r.top + h - k},    {r.left, r.top + h + k},  {r.left + h - k, r.bottom},
                        {r.left + h + k, r.bottom}, {r.right, r.top + h + k}, {r.right, r.top + h - k},
                        {r.left + h + k, r.top},    {r.left + h - k, r.top}};
  c.Polygon(pts);
  const int w = c.TextWidth("CAUTION");
  const int t = c.Metrics().Height();
  c.Text(r.left + h - w / 2 - 1, r.top + h - t / 2 - 1, "CAUTION");
}

void FieldPainter::operator()(char kind, const TPageRec& rec, Canvas& c, const Rect& area, double fontScale,
                              double xScale, double yScale) const {
  if (kind == '1') {
    DrawCaution(c, area);
    return;
  }
  if (kind != 'S' && kind != 'E') return;
  const FieldValue value = FieldValueText(store_, rec);
  if (!value.draws) return;
  // With no form view canvas set, every canvas counts as printing.
  const bool printing = &c != formView_;
  const bool editRecord = Kind(rec) == 'E';
  const int code = rec[7];
  const int flags = rec[8];
  const bool whiteBack = printing || editRecord;
  c.brush = {whiteBack ? 0xFFFFFFu : kSystemWindow, (flags & 128) ? BrushStyle::Clear : BrushStyle::Solid};
  c.pen.style = PenStyle::Solid;
  // Flag value 1 keeps the caller's pen. Any other value gives a black pen half a y unit wide, so
  // a yScale of 4 draws 2 pixels.
  if (flags != 1) c.pen = {0, R(0.5 * yScale), PenStyle::Solid};
  // List codes keep whatever font the canvas already has.
  if (!IsListCode(code)) c.font = {"Arial", ScaledFontSize(rec[9], fontScale), kBold, 0, 0};
  const BoxResult box = DrawBox(c, area, flags, xScale, yScale);
  const Rect& in = box.inner;
  const int padding = flags == 1 ? 0 : R(10 * xScale);
  const int tw = c.TextWidth(value.text);
  const int ty = in.top + (in.Height() - c.Metrics().Height()) / 2;
  int tx = in.left + padding;
  // Amount and total codes sit against the right edge, one pixel inside the padding. Codes 6, 7,
  // 12, 14 and 15 are centred, and the rest start at the left padding.
  if (code == 1 || code == 2 || code == 17 || code == 32 || code == 33 || code == 34)
    tx = in.right - tw - padding - 1;
  else if (code == 6 || code == 7 || code == 12 || code == 14 || code == 15)
    tx = in.left + (in.Width() - tw) / 2;
  c.TextClipped(in, tx, ty, value.text);
  if (box.amountBox) DrawAmountCents(c, in, fontScale, xScale, yScale, whiteBack);
}

}  // namespace qelt
