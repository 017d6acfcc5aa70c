// Painting pages on a recording canvas: geometry, palettes, alignment codes,
// inline tags, box flags, the amount box, hot areas, repeats and printing.

#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "RecordingCanvas.h"
#include "print/FieldPainter.h"

namespace qelt {
namespace {

using test::Call;
using test::RecordingCanvas;

// At 254 pixels per inch and a tenth of a millimetre a unit, one unit is one pixel.
class ReportPaint : public test::PrintTest {
 protected:
  // 0.1 mm a unit at 254 pixels per inch is 0.1 × 254 ÷ 25.4 = 1 pixel. The handler forwards every
  // field record to the painter bound to the fixture's store.
  void SetUp() override {
    PrintTest::SetUp();
    report->UnitFactor = 0.1;
    painter = FieldPainter(store);
    report->OnDrawField = [this](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                 double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  }
  // Clears the report and loads every band of the script (1 to 99). It then empties the canvas so
  // only this page's calls remain, paints at zoom 1.0 and returns the canvas so calls can be
  // chained.
  RecordingCanvas& Paint(const std::string& source, int page = 1) {
    report->Clear();
    report->LoadScript(Script(source), 1, 99);
    canvas.calls.clear();
    report->PaintPage(page, canvas, true, 1.0);
    return canvas;
  }
  FieldPainter painter{nullptr};
  // 254 pixels per inch, so that one unit paints as exactly one pixel.
  RecordingCanvas canvas{254};
};

TEST_F(ReportPaint, ShapesLandOnScaledPositionsFromTheMargins) {
  report->SetLeftMargin(10);  // 100 pixels
  report->SetTopMargin(5);    // 50 pixels
  Paint(R"(band condition=0 height=2680
  pen brush=1 pen=1 width=25
  rect x=100 y=200 x2=300 h=50
  ellipse x=10 y=20 x2=30 h=-10
  roundrect x=0 y=0 x2=40 h=20
  line x=5 y=6 x2=7 h=8
  triangle dx1=10 dy1=0 dx2=0 dy2=20
)");
  ASSERT_EQ(canvas.Of("rect").size(), 1u);
  // x2 is the right edge and h is the height: left 100 + 100 = 200, top 200 + 50 = 250, right 300
  // + 100 = 400, bottom 250 + 50 = 300.
  EXPECT_EQ(canvas.Of("rect")[0].r, (Rect{200, 250, 400, 300}));
  EXPECT_EQ(canvas.Of("rect")[0].pen.width, 2);  // 2.5 pixels, halves to even
  // A negative h puts the bottom above the top: 70 − 10 = 60. The rectangle is passed on as it is.
  EXPECT_EQ(canvas.Of("ellipse")[0].r, (Rect{110, 70, 130, 60}));
  EXPECT_EQ(canvas.Of("roundrect")[0].r, (Rect{100, 50, 140, 70}));
  EXPECT_EQ(canvas.Of("roundrect")[0].points[0], (Point{20, 20}));  // corner ellipse half the width
  // The line runs from (x, y) to (x2, y + h), which here is (105, 56) to (107, 56 + 8).
  EXPECT_EQ(canvas.Of("line")[0].r, (Rect{105, 56, 107, 64}));
  // The triangle starts at the line's first point (105, 56), and the other corners add (10, 0) and
  // (0, 20).
  const std::vector<Point> triangle = {{105, 56}, {115, 56}, {105, 76}};
  EXPECT_EQ(canvas.Of("polygon")[0].points, triangle);  // from the line's rectangle, which it keeps

  // Twice the zoom doubles every distance; without margins a rectangle on the page's edge is skipped.
  report->SetLeftMargin(0);
  report->SetTopMargin(0);
  report->PaintPage(1, canvas, true, 1.0);
  // The first paint's calls are discarded, so Of sees only the zoom 2 paint: 100 × 2, 200 × 2, 300
  // × 2, 250 × 2.
  canvas.calls.clear();
  report->PaintPage(1, canvas, true, 2.0);
  EXPECT_EQ(canvas.Of("rect")[0].r, (Rect{200, 400, 600, 500}));
  // At zero margins this rectangle touches the page's left edge (x 0), so none is drawn.
  EXPECT_TRUE(Paint("band condition=0 height=2680\n pen brush=1 pen=1\n rect x=0 y=10 x2=5 h=5\n")
                  .Of("rect")
                  .empty());
}

// In a relative band, each shape's y counts from the bottom of the shape before it.
TEST_F(ReportPaint, RelativePagesChainEachShapeUnderThePreviousOne) {
  report->SetTopMargin(10);
  SetFieldStr(80, "x");
  Paint(R"(band condition=80 letter=R height=0
  begin-heading height=300
  place x=0 y=10 x2=100 h=20
  pen brush=1 pen=1
  rect x=1 y=5 x2=50 h=30
  ellipse x=1 y=-30 x2=50 h=30
  end-heading
)");
  // The schedule head ends with its rule at 90; the heading's shapes follow it.
  const Rect rule = canvas.Of("line").back().r;
  // The top margin of 10 mm is 100 pixels, and the head's rule follows 90 units below it.
  EXPECT_EQ(rule.top, 100 + 90);
  // 190, plus the place's y of 10 and height of 20, reaches 220; the rect's y of 5 adds to that.
  // x2 stays absolute, so the right edge is 50.
  EXPECT_EQ(canvas.Of("rect").back().r, (Rect{1, 190 + 10 + 20 + 5, 50, 190 + 10 + 20 + 5 + 30}));
  // The ellipse's y of −30 goes back from the rectangle's bottom (255) to the same top of 225.
  EXPECT_EQ(canvas.Of("ellipse")[0].r.top, 190 + 10 + 20 + 5);
}

// The same records paint in print colours until the report has an edit-box handler, and in screen
// colours after that.
TEST_F(ReportPaint, PrintPaletteUnlessTheScreenOffersEditBoxes) {
  const char* source = R"(band condition=0 height=2680
  pen brush=21 bstyle=6 pen=12 width=10 pstyle=1
  rect x=10 y=10 x2=20 h=20
  font brush=19 face=2 size=10 style=3 color=12 align=0 spacing=25
  place x=10 y=10
  text value="t"
)";
  Paint(source);
  Call rect = canvas.Of("rect")[0];
  EXPECT_EQ(rect.brush.colour, 0xC0C0C0u);  // 21 is grey on paper, then light grey for a pen record
  EXPECT_EQ(rect.brush.style, BrushStyle::Cross);
  EXPECT_EQ(rect.pen.colour, 0u);
  EXPECT_EQ(rect.pen.style, PenStyle::Dash);
  Call text = canvas.TextCall("t");
  EXPECT_EQ(text.font.colour, 0u);
  EXPECT_EQ(text.font.face, "Courier New");
  EXPECT_EQ(text.font.style, kBold | kItalic);
  EXPECT_EQ(text.font.spacing, 2);          // 25 × 1 ÷ 10, halves to even
  EXPECT_EQ(text.brush.colour, 0xFFFFFFu);  // 19 is white on paper

  // An empty handler is enough: only its presence switches the palette.
  report->OnAddTaxEdit = [](int, const TPageRec&, Canvas&, const Rect&, double, double, double) {};
  Paint(source);
  rect = canvas.Of("rect")[0];
  EXPECT_EQ(rect.brush.colour, 0xFFFFBFu);
  EXPECT_EQ(rect.pen.colour, 0xFF0000u);
  text = canvas.TextCall("t");
  EXPECT_EQ(text.font.colour, 0xFF0000u);
  EXPECT_EQ(text.brush.colour, 0xD9FFFFu);
}

// 10 points at 254 pixels per inch is 10 × 254 ÷ 72 = 35.3 pixels, so the font is 35 high and 17
// wide a character. "abcd" is 68 wide.
TEST_F(ReportPaint, AlignmentCodes) {
  struct Case {
    int align;
    const char* op;
    Rect at;  // the text's cell, or the wrap rectangle
    bool filled;
  };
  // Rectangle (100, 100)-(500, 200); 10 points at 254 dpi: 35 pixels high, 17 wide a character.
  const Case cases[] = {
      {0, "text", {100, 100, 168, 135}, false},    {1, "text", {432, 100, 500, 135}, false},
      {2, "text", {266, 132, 334, 167}, true},     {6, "text", {140, 120, 208, 155}, true},
      {3, "wrapped", {100, 100, 500, 200}, false}, {25, "wrapped", {100, 100, 500, 200}, false},
  };
  // Codes 0, 1 and 2 put the cell at the left, at the right (500 − 68 = 432) and in the centre
  // ((600 − 68) ÷ 2 = 266). Code 6 uses the text's own x and y offsets (100 + 40, 100 + 20). Codes
  // 3 and 25 wrap into the whole rectangle. Only codes 2 and 6 fill first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    Paint("band condition=0 height=2680\n font brush=22 face=0 size=10 color=1 align=" +
          std::to_string(c.align) + "\n place x=100 y=100 x2=500 h=100\n text value=\"abcd\" x=40 y=20\n");
    const auto calls = canvas.Of(c.op);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r, c.at);
    EXPECT_EQ(canvas.Of("fill").size(), c.filled ? 1u : 0u);
  }
  // This checks the last case, code 25.
  EXPECT_EQ(canvas.Of("wrapped")[0].align, TextAlign::Centre);
}

// Each inline tag changes the font for the text that follows it. Text in different sizes shares
// one baseline, taken from the ascent plus the external leading.
TEST_F(ReportPaint, InlineTagsShareABaselineAndRestoreTheFont) {
  Paint(R"(band condition=0 height=2680
  font brush=22 face=0 size=10 color=1 align=3
  place x=100 y=100 x2=900 h=400
  text value="ab<S20>cd<.>ef<T3;C10>gh\r\n<L20>ij<Q1>k<C99>l\r\nmn<X500;Y300>op"
)");
  // 10 points: 35 pixels, ascent 28 + external leading 1; 20 points: 71 pixels, ascent 57 + 1.
  EXPECT_EQ(canvas.TextCall("ab").r.left, 100);
  EXPECT_EQ(canvas.TextCall("ab").r.top, 100);
  // "ab" is two 17-pixel characters wide: 100 + 34.
  EXPECT_EQ(canvas.TextCall("cd").r.left, 134);
  // The baseline is at 100 + 29. The 20-point run puts its top 58 above it, at 71.
  EXPECT_EQ(canvas.TextCall("cd").r.top, 100 + 29 - 58);
  EXPECT_EQ(canvas.TextCall("cd").font.size, 20);
  EXPECT_EQ(canvas.TextCall("ef").r.top, 100);
  // <.> brings back 10 points. "cd" took two 35-pixel characters at 20 points.
  EXPECT_EQ(canvas.TextCall("ef").r.left, 134 + 2 * 35);
  EXPECT_EQ(canvas.TextCall("gh").font.style, kBold | kItalic);
  EXPECT_EQ(canvas.TextCall("gh").font.colour, 0u);  // colour 10 on paper is black
  // Tags hold across lines; the advance is the font's height × L ÷ 10 after each line.
  EXPECT_EQ(canvas.TextCall("ij").r.left, 100);
  // The first break advances 35 × 10 ÷ 10. After <L20> the next one advances 35 × 20 ÷ 10 = 70.
  EXPECT_EQ(canvas.TextCall("ij").r.top, 100 + 35);
  EXPECT_EQ(canvas.TextCall("ij").font.style, kBold | kItalic);
  EXPECT_EQ(canvas.Of("beep").size(), 2u);  // <Q1> and <C99> are skipped with a beep
  EXPECT_EQ(canvas.TextCall("mn").r.top, 100 + 35 + 70);
  // <X500;Y300> sets the position from the rectangle's corner: (100 + 500, 100 + 300).
  EXPECT_EQ(canvas.TextCall("op").r.left, 600);
  EXPECT_EQ(canvas.TextCall("op").r.top, 400);
  // The font is back as it was.
  EXPECT_EQ(canvas.font.size, 10);
  EXPECT_EQ(canvas.font.style, 0);

  // Right-aligned lines end at the right edge, measured in the fonts they use.
  Paint(R"(band condition=0 height=2680
  font brush=22 face=0 size=10 color=1 align=4
  place x=100 y=100 x2=900 h=400
  text value="ab<S20>cd"
)");
  // The whole line is 2 × 17 + 2 × 35 = 104 pixels wide, so it starts at 900 − 104 = 796.
  EXPECT_EQ(canvas.TextCall("ab").r.left, 900 - 2 * 17 - 2 * 35);
  EXPECT_EQ(canvas.TextCall("cd").r.right, 900);
}

// The flags add up. With 2 | 4 | 64, the left edge is 1001 + 25 + 230 = 1256, and the right edge
// is 1999 − 40 = 1959 for the amount box.
TEST_F(ReportPaint, BoxFlagsMoveTheEdgesAndFrame) {
  struct Case {
    int flags;
    bool frame;
    Rect inner;
  };
  // Box (1000, 100)-(2000, 200) at one pixel a unit.
  const Case cases[] = {
      {0, true, {1001, 101, 1999, 199}},          {1, false, {1000, 100, 2000, 200}},
      {3, false, {1001, 101, 1959, 199}},         {4, true, {1026, 101, 1999, 199}},
      {8, true, {1001, 141, 1999, 199}},          {16, true, {1156, 101, 1934, 199}},
      {32, true, {1001, 101, 1899, 199}},         {64, true, {1231, 101, 1999, 199}},
      {2 | 4 | 64, true, {1256, 101, 1959, 199}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    RecordingCanvas rc(254);
    // Both scales are 1, so the offsets are the units as written.
    const BoxResult box = DrawBox(rc, {1000, 100, 2000, 200}, c.flags, 1.0, 1.0);
    EXPECT_EQ(box.inner, c.inner);
    EXPECT_EQ(rc.Of("rect").size(), c.frame ? 1u : 0u);
    EXPECT_EQ(box.amountBox, (c.flags & 2) != 0);
  }
}

// Flag 2 makes the first field an amount box. Code 7 with flag 1 draws the second field as a loss
// marker.
TEST_F(ReportPaint, FieldsAndTheAmountBox) {
  SetFieldVal(40, -1234);
  Paint(R"(band condition=0 height=2680
  place x=1000 y=100 x2=2000 h=100
  field tag=40 width=10 code=1 flags=2 size=10
  place x=100 y=300 x2=400 h=100
  field tag=40 width=1 code=7 flags=1 size=10
)");
  // The amount, its minus removed, right-aligned inside the box less 40 units.
  const Call amount = canvas.TextCall("1234");
  EXPECT_EQ(amount.r.right, 1959 - 10 - 1);
  EXPECT_EQ(amount.font.face, "Arial");
  EXPECT_EQ(amount.font.style, kBold);
  EXPECT_EQ(amount.brush.colour, 0xFFFFFFu);
  // The cents: a dot, then "00" struck through by two lines as wide as it.
  const auto dots = canvas.Of("ellipse");
  ASSERT_EQ(dots.size(), 1u);
  // The dot is 5 pixels wide, from 1969 to 1974, and the cents start 5 pixels to its right, at
  // 1979.
  EXPECT_EQ(dots[0].r, (Rect{1969, 150, 1974, 155}));
  const Call cents = canvas.TextCall("00");
  EXPECT_EQ(cents.r.left, 1979);
  EXPECT_EQ(cents.font.size, 11);
  const auto lines = canvas.Of("line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].r.left, 1979);
  EXPECT_EQ(lines[0].r.right, cents.r.right);
  EXPECT_EQ(lines[0].pen.width, 2);
  // The loss marker, centred in a box without frame or padding.
  const Call loss = canvas.TextCall("L");
  // The box is 300 wide and "L" is 17 wide, so the letter starts 141 pixels in: 100 + 141.
  EXPECT_EQ(loss.r.left, 100 + (300 - 17) / 2);
}

// Each case builds a bare field record by hand and reads its text without painting. List 404 has
// five items in two columns, so its rows are {a, 1.50}, {b, 2.25} and {c}.
TEST_F(ReportPaint, FieldValuesByFormatCode) {
  SetFieldVal(40, -1234);
  SetFieldStr(41, "-abc");
  SetFieldChecked(42);
  SetFieldLst(404, {"a", "1.50", "b", "2.25", "c"});  // two rows of two, and half a row
  SetFieldType(43, kTypeCents);
  SetFieldVal(43, 5.5L);
  struct Case {
    int tag, code, columns, column, row;
    const char* text;
    bool draws;
  };
  // Row 255 is the totals row: code 34 sums column 1 as 1.50 + 2.25 = 3.75. Missing tags and cells
  // give a single space, except codes 14 and 15, which give "N" and an empty string.
  const Case cases[] = {
      {41, 0, 0, 0, 0, "abc", true}, {40, 1, 0, 0, 0, "1234", true},    {43, 2, 0, 0, 0, "5.50", true},
      {99, 0, 0, 0, 0, " ", true},   {40, 7, 0, 0, 0, "L", true},       {43, 7, 0, 0, 0, " ", true},
      {42, 14, 0, 0, 0, "Y", true},  {99, 14, 0, 0, 0, "N", true},      {42, 15, 0, 0, 0, "FINAL", true},
      {99, 15, 0, 0, 0, "", true},   {40, 17, 0, 0, 0, "1234/L", true}, {404, 9, 2, 1, 1, "2.25", true},
      {404, 32, 2, 0, 2, "c", true}, {404, 32, 2, 1, 2, " ", true},     {404, 9, 2, 0, 255, " ", true},
      {404, 9, 0, 0, 0, " ", true},  {404, 33, 2, 1, 255, "4", true},   {404, 34, 2, 1, 255, "3.75", true},
      {98, 9, 2, 0, 0, " ", true},   {41, 11, 0, 0, 0, "", false},      {41, 18, 0, 0, 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tag) + " code " + std::to_string(c.code));
    // The record starts zeroed, so every byte not set below reads 0.
    TPageRec rec{};
    rec[0] = 'S';
    // The layout used here: byte 0 is the kind, bytes 3–4 the tag, 7 the code, 2 the column count,
    // bytes 5–6 the column and 9 the row.
    PutI16(rec, 3, c.tag);
    rec[7] = static_cast<std::uint8_t>(c.code);
    rec[2] = static_cast<std::uint8_t>(c.columns);
    PutI16(rec, 5, c.column);
    rec[9] = static_cast<std::uint8_t>(c.row);
    const FieldValue v = FieldValueText(store, rec);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(v.draws, c.draws);
  }
}

TEST_F(ReportPaint, HotAreasRepeatsAndTheCautionSign) {
  std::vector<std::pair<int, bool>> jumps;
  report->OnSetJump = [&](Canvas&, int id, const Rect&, bool clear) { jumps.emplace_back(id, clear); };
  Paint(R"(band condition=0 height=2680
  place x=10 y=10 x2=50 h=50
  jump id=5
  font brush=22 face=0 size=10 color=1 align=2
  text value="go" x=7
  pen brush=1 pen=1
  rect x=100 y=100 x2=200 h=50
  repeat dx=150 dy=0
  repeat dx=0 dy=60
  font brush=22 face=0 size=10 color=1 align=0
  place x=300 y=300
  text value="first"
  font brush=22 face=0 size=10 color=1 align=0
  repeat dx=0 dy=40 value="second"
  caution x=500 y=500 x2=700 h=200
)");
  // The jump record reports id 5 with clear set. The text with x=7 then reports 7 without it.
  const std::vector<std::pair<int, bool>> expected = {{5, true}, {7, false}};
  EXPECT_EQ(jumps, expected);
  const auto rects = canvas.Of("rect");
  ASSERT_EQ(rects.size(), 3u);
  // The second repeat puts the third rectangle 60 below the original, not below the first repeat.
  EXPECT_EQ(rects[1].r, (Rect{250, 100, 350, 150}));  // each repeat shifts the rectangle it repeats
  EXPECT_EQ(rects[2].r, (Rect{100, 160, 200, 210}));
  EXPECT_EQ(canvas.TextCall("second").r.left, 300);
  // The repeated text lands 40 below where "first" was placed.
  EXPECT_EQ(canvas.TextCall("second").r.top, 340);
  const auto octagon = canvas.Of("polygon");
  ASSERT_EQ(octagon.size(), 1u);
  ASSERT_EQ(octagon[0].points.size(), 8u);
  EXPECT_EQ(octagon[0].points[0], (Point{500, 580}));  // h 100, c 20
  EXPECT_EQ(octagon[0].brush.colour, 0x00FFFFu);
  EXPECT_EQ(canvas.TextCall("CAUTION").font.size, 10);
}

// Edit records go to OnAddTaxEdit, numbered from 1, only while editable fields are on and a
// handler is set. Each call to OnDrawField writes its kind, then the record's first byte.
TEST_F(ReportPaint, EditFieldsBecomeEditBoxesOnlyOnAScreenThatOffersThem) {
  const char* source = R"(band condition=0 height=2680
  place x=10 y=10 x2=50 h=50
  edit tag=40 width=10 code=1
  place x=60 y=10 x2=90 h=50
  edit tag=41 width=10 code=0
  field tag=42 width=10 code=0
)";
  std::vector<int> edits;
  std::string drawn;
  report->OnAddTaxEdit = [&](int i, const TPageRec&, Canvas&, const Rect&, double, double, double) {
    edits.push_back(i);
  };
  report->OnDrawField = [&](char kind, const TPageRec& rec, Canvas&, const Rect&, double, double, double) {
    drawn += std::string(1, kind) + static_cast<char>(rec[0]) + " ";
  };
  Paint(source);
  EXPECT_EQ(edits, (std::vector<int>{1, 2}));
  // Only the plain field reaches the painter while the edits become boxes.
  EXPECT_EQ(drawn, "SS ");
  edits.clear();
  drawn.clear();
  report->EditableFields = false;
  Paint(source);
  EXPECT_TRUE(edits.empty());
  // With editing off, both edit records are drawn as fields, as kind S with record byte E.
  EXPECT_EQ(drawn, "SE SE SS ");
}

// The script is built by hand from 18-byte records. The font record's colour of 99 makes PaintPage
// return false, and not one canvas call is recorded.
TEST_F(ReportPaint, ABadColourStopsThePainting) {
  std::vector<std::uint8_t> bytes(18 * 4, 0);
  const std::uint8_t header[] = {'!', 0, 1, 3, 0, 0, 0, 'A', 0x78, 0x0A};
  std::copy(std::begin(header), std::end(header), bytes.begin());
  bytes[18] = 'F';
  bytes[18 + 2] = 22;
  bytes[18 + 6] = 99;  // font colour out of range
  bytes[36] = '#';
  bytes[54] = 'T';
  bytes.insert(bytes.end(), {2, 0, 'x', 0});
  RegisterScript("BADCOLOUR", bytes);
  report->LoadScript("BADCOLOUR", 1, 1);
  ASSERT_EQ(report->PageCount(), 1);
  EXPECT_FALSE(report->PaintPage(1, canvas, true, 1.0));
  EXPECT_TRUE(canvas.calls.empty());
}

// A printer that notes the document calls and paints on a recording canvas.
class FakePrinter : public PrintDevice {
 public:
  // The document calls in order, plus the text of each page as ProcessEvents flushes it.
  std::string log;
  RecordingCanvas canvas{254, true};
  std::function<void()> onEvents;
  bool open = false;
  // 2100 × 2970 pixels at 254 per inch is 210 × 297 mm. The unprintable offsets of 40 and 30
  // pixels are 4 mm and 3 mm.
  DeviceMetrics Metrics() const override {
    DeviceMetrics m;
    m.pixelsPerInchX = m.pixelsPerInchY = 254;
    m.physicalWidth = 2100;
    m.physicalHeight = 2970;
    m.printableWidth = 2000;
    m.printableHeight = 2900;
    m.offsetX = 40;
    m.offsetY = 30;
    return m;
  }
  void SetOrientation(int o) override { log += "orient" + std::to_string(o) + " "; }
  bool Printing() const override { return open; }
  bool BeginDoc() override {
    open = true;
    log += "begin ";
    return true;
  }
  void NewPage() override { log += "new "; }
  void EndDoc() override {
    open = false;
    log += "end";
  }
  void Abort() override {
    open = false;
    log += "abort";
  }
  Canvas& PageCanvas() override { return canvas; }
  // Logs the text drawn since the last call, clears the canvas, then runs onEvents. This lets a
  // test step in between pages.
  void ProcessEvents() override {
    for (const auto& c : canvas.calls)
      if (c.op == "text") log += c.text + " ";
    canvas.calls.clear();
    if (onEvents) onEvents();
  }
};

// With two copies, the whole selection is repeated (p1 p3 p1 p3). Page 300 does not exist and is
// skipped, and a page break comes only between pages.
TEST_F(ReportPaint, PrintingCopiesPagesAndCancels) {
  FakePrinter printer;
  report->SetPrinter(&printer);
  const std::string name = Script(R"(band condition=0 height=2680
  text value="p1"
band condition=0 height=2680
  text value="p2"
band condition=0 height=2680
  text value="p3"
)");
  report->LoadScript(name, 1, 3);
  report->NumbOfCopies = 2;
  report->PrintPages({1, 3, 300});
  EXPECT_EQ(printer.log, "orient0 begin p1 new p3 new p1 new p3 end");

  printer.log.clear();
  // Asking for an abort while the first page is being processed stops the job with Abort instead
  // of EndDoc. PrintingPage stays at 1.
  printer.onEvents = [&] { report->AbortRequested = true; };
  report->PrintPages({1, 2, 3});
  EXPECT_EQ(printer.log, "orient0 begin p1 abort");
  EXPECT_EQ(report->PrintingPage(), 1);

  printer.log.clear();
  // An empty selection makes no printer call at all, not even one to set the orientation.
  report->PrintPages({});
  EXPECT_EQ(printer.log, "");
}

TEST_F(ReportPaint, PrinterMarginsAndScales) {
  FakePrinter printer;
  report->SetPrinter(&printer);
  // The 40-pixel offset is 4 mm, so a left margin below that is raised to 4.
  report->SetLeftMargin(1);  // raised to the 4 mm the printer cannot reach
  report->SetTopMargin(20);
  EXPECT_EQ(report->LeftMargin(), 4);
  EXPECT_EQ(report->TopMargin(), 20);
  // The page size in millimetres comes from the physical size: 2100 ÷ 254 × 25.4 = 210.
  EXPECT_EQ(report->PageWidthMM(), 210);
  EXPECT_EQ(report->PageHeightMM(), 297);
  report->LoadScript(Script("band condition=0 height=2680\n pen brush=1 pen=1\n rect x=10 y=10 x2=20 h=20\n"),
                     1, 1);
  // The y origin is 200 − 30 = 170, so the rectangle runs from 170 + 10 = 180 down to 180 + 20 =
  // 200.
  report->PaintPage(1, printer.canvas, true, 1.0);
  // The origin is the margin less the unprintable part: (40 − 40, 200 − 30) pixels.
  EXPECT_EQ(printer.canvas.Of("rect")[0].r, (Rect{10, 180, 20, 200}));
}

}  // namespace
}  // namespace qelt
