#pragma once
// What the report engine draws on: a small canvas in device pixels with a
// pen, a brush and a font, and the document calls of a printer. The desktop
// gives a QPainter behind it; tests give one that records every call.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/TextAlign.h"

namespace qelt {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};
struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

enum class BrushStyle : std::uint8_t {
  Solid,
  Clear,
  Horizontal,
  Vertical,
  FDiagonal,
  BDiagonal,
  Cross,
  DiagCross
};
enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// Colours are 0x00BBGGRR, as the scripts' palette lists them.
struct Pen {
  std::uint32_t colour = 0;
  int width = 1;  // device pixels; 0 is the thinnest line the device draws
  PenStyle style = PenStyle::Solid;
};
struct Brush {
  std::uint32_t colour = 0xFFFFFF;
  BrushStyle style = BrushStyle::Solid;
};
enum FontStyleBits : int { kBold = 1, kItalic = 2, kUnderline = 4 };
struct FontSpec {
  std::string face = "Arial";
  int size = 8;   // points at the device's vertical pixels per inch
  int style = 0;  // FontStyleBits
  std::uint32_t colour = 0;
  int spacing = 0;  // extra device pixels after each character
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};
struct FontMetrics {
  int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int Height() const { return ascent + descent; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The device: its logical pixels per inch and whether it is a printer's page.
  virtual double PixelsPerInchX() const = 0;
  virtual double PixelsPerInchY() const = 0;
  virtual bool IsPrinter() const = 0;

  // Current drawing state; the drawing calls below use it.
  Pen pen;
  Brush brush;
  FontSpec font;

  // Measuring, in the current font.
  virtual int TextWidth(std::string_view text) = 0;
  virtual FontMetrics Metrics() = 0;

  virtual void FillRect(const Rect& r) = 0;   // brush only
  virtual void Rectangle(const Rect& r) = 0;  // pen frame, brush inside
  virtual void RoundRect(const Rect& r, int ellipseWidth, int ellipseHeight) = 0;
  virtual void Ellipse(const Rect& r) = 0;
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void Line(Point from, Point to) = 0;
  // One line of text whose cell's top-left is (x, y), transparent background;
  // with a clip rectangle nothing outside it is drawn.
  virtual void Text(int x, int y, std::string_view text) = 0;
  virtual void TextClipped(const Rect& clip, int x, int y, std::string_view text) = 0;
  // Word-wrapped text from the rectangle's top, clipped to it.
  virtual void TextWrapped(const Rect& r, std::string_view text, TextAlign align) = 0;
  // The system beep for a bad inline tag.
  virtual void Beep() {}
};

// The printer behind a print run: its page canvas and document calls.
struct DeviceMetrics {
  double pixelsPerInchX = 96, pixelsPerInchY = 96;
  int physicalWidth = 0, physicalHeight = 0;    // the whole sheet, device pixels
  int printableWidth = 0, printableHeight = 0;  // device pixels
  int offsetX = 0, offsetY = 0;                 // printable area's top-left on the sheet
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual DeviceMetrics Metrics() const = 0;
  virtual void SetOrientation(int orientation) = 0;  // 0 portrait, 1 landscape
  virtual bool Printing() const = 0;
  virtual bool BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  virtual Canvas& PageCanvas() = 0;
  // Lets the user interface run between pages, so that Cancel can be clicked.
  virtual void ProcessEvents() = 0;
};

}  // namespace qelt
