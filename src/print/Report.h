#pragma once
// TXReport lays print scripts out into a page list and paints its pages on
// any canvas. It knows nothing about the return: conditions read the field
// store, and field values reach the paper through OnDrawField.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "print/Canvas.h"
#include "print/ScriptFormat.h"

namespace qelt {

class FieldStore;

enum class LoadResult {
  Loaded,
  MissingScript,  // no script of that name; the pages loaded before stay
};

class TXReport {
 public:
  using SetFieldTypeEvent = std::function<void(int tag, int type)>;
  using AddTaxEditEvent = std::function<void(int editIndex, const TPageRec& rec, Canvas& canvas,
                                             const Rect& r, double fontScale, double xScale, double yScale)>;
  using DrawFieldEvent = std::function<void(char kind, const TPageRec& rec, Canvas& canvas, const Rect& r,
                                            double fontScale, double xScale, double yScale)>;
  using SetJumpEvent = std::function<void(Canvas& canvas, int jumpId, const Rect& r, bool clearJumps)>;

  // `store` is read for band conditions and list rows; null reads every field as empty.
  explicit TXReport(const FieldStore* store);

  // Events.
  SetFieldTypeEvent OnSetFieldType;
  AddTaxEditEvent OnAddTaxEdit;
  DrawFieldEvent OnDrawField;
  SetJumpEvent OnSetJump;

  // Properties.
  double UnitFactor = 1.0;  // millimetres per script unit
  int NumbOfCopies = 1;
  bool EditableFields = true;
  double FitScale = 1.0;
  bool AbortRequested = false;
  int LeftMargin() const { return leftMargin_; }
  int RightMargin() const { return rightMargin_; }
  int TopMargin() const { return topMargin_; }
  int BottomMargin() const { return bottomMargin_; }
  // Each margin is at least the printer's unprintable margin on its side.
  void SetLeftMargin(int mm);
  void SetRightMargin(int mm);
  void SetTopMargin(int mm);
  void SetBottomMargin(int mm);
  int Orientation() const { return orientation_; }
  // Sets the printer's orientation too and measures it again.
  void SetOrientation(int orientation);

  // The printer: null means none is installed (measuring then uses the screen).
  void SetPrinter(PrintDevice* printer, double screenPixelsPerInch = 96);
  bool NoPrinter() const { return printer_ == nullptr; }
  int PageWidthMM() const;
  int PageHeightMM() const;

  // Appends bands first..last (1-based, inclusive) of the named script.
  LoadResult LoadScript(std::string_view name, int first, int last);
  // Paints a page (clamped to the list); false when a record asked for a
  // colour or face that does not exist (painting stops there).
  bool PaintPage(int page, Canvas& canvas, bool noBackground, double zoom);
  // Prints the pages of the set on the printer, NumbOfCopies times.
  void PrintPages(const std::set<int>& pages);
  void GotoPage(int page);
  void Clear();

  int PageCount() const { return static_cast<int>(pageStarts_.size()); }
  int CurrentPage() const { return currentPage_; }
  int PrintingPage() const { return printingPage_; }

  // The page list, for owners that walk a page (freezing, the form view) and for tests.
  const TPageRec& PageRecord(int page) const;         // the page's own record (1-based page)
  std::vector<TPageRec> PageRecords(int page) const;  // its drawing records
  // Texts of the page's records in order ("" for records without one).
  std::vector<std::string> PageTexts(int page) const;
  // Replaces drawing record `index` (0-based, as PageRecords lists them) of a
  // page; a record of kind T gets `text` as its payload. Freezing a page uses
  // it to turn live fields into fixed texts.
  void SetPageRecord(int page, size_t index, const TPageRec& rec, std::string_view text = {});

 private:
  struct Entry {
    TPageRec rec{};
    int text = -1;  // index into texts_ for T and text-repeating @ records
  };
  struct Group {
    int begin = -1, count = 0, height = 0;
  };
  struct Paint;

  void OpenPage(const BandHeader& header, const std::vector<ScriptRecord>* pageTop);
  void FinishPage();
  void Append(const TPageRec& rec, std::string_view text, bool hasText);
  void Copy(const ScriptRecord& rec, int row);
  void PaintRecords(Paint& p, size_t from, size_t to);
  size_t PageEnd(int page) const;
  void Measure();

  const FieldStore* store_;
  std::vector<Entry> list_;
  std::vector<std::string> texts_;
  std::vector<size_t> pageStarts_;  // index of each page record in list_
  int currentPage_ = 0;
  int printingPage_ = 0;
  int y_ = 0;
  int lastTypedTag_ = 0;

  PrintDevice* printer_ = nullptr;
  double screenPixelsPerInch_ = 96;
  double pixelsPerMMX_ = 96 / 25.4, pixelsPerMMY_ = 96 / 25.4;
  int unprintableLeft_ = 0, unprintableRight_ = 0, unprintableTop_ = 0, unprintableBottom_ = 0;
  int leftMargin_ = 0, rightMargin_ = 0, topMargin_ = 0, bottomMargin_ = 0;
  int orientation_ = 0;
};

// The print palette: what a colour index becomes on paper (and on a screen
// without edit boxes). `brushOfPen` selects the A-record rules.
std::uint32_t PrintBrushColour(int index, bool penRecord);
std::uint32_t PrintPenColour(int index);
std::uint32_t PrintFontColour(int index);

// Font size in points for a size in the script: points × font scale + 0.2, truncated.
int ScaledFontSize(int points, double fontScale);

// Applies the box flags of a boxed text or field to `r`: frame, amount box and
// insets. Returns whether the frame was drawn; `amountBox` tells about bit 2.
struct BoxResult {
  Rect inner;
  bool amountBox = false;
};
BoxResult DrawBox(Canvas& canvas, Rect r, int flags, double xScale, double yScale);
// The dot and the struck-out "00" drawn to the right of an amount box.
void DrawAmountCents(Canvas& canvas, const Rect& box, double fontScale, double xScale, double yScale,
                     bool whiteBack);

}  // namespace qelt
