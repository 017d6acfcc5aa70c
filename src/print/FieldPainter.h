#pragma once
// The field painter every owner of a report installs as OnDrawField: it
// draws field values from the store by their format codes, and the caution
// sign.

#include <string>

#include "print/Canvas.h"
#include "print/ScriptFormat.h"

namespace qelt {

class FieldStore;

// The text a field record shows by its format code; `draws` false for codes
// that show nothing on a live page.
struct FieldValue {
  std::string text;
  bool draws = true;
};
FieldValue FieldValueText(const FieldStore* store, const TPageRec& rec);

class FieldPainter {
 public:
  explicit FieldPainter(const FieldStore* store) : store_(store) {}
  // The form view's image: painting anywhere else counts as printing.
  void SetFormViewCanvas(const Canvas* canvas) { formView_ = canvas; }

  void operator()(char kind, const TPageRec& rec, Canvas& canvas, const Rect& r, double fontScale,
                  double xScale, double yScale) const;

 private:
  void DrawCaution(Canvas& canvas, const Rect& r) const;
  const FieldStore* store_;
  const Canvas* formView_ = nullptr;
};

}  // namespace qelt
