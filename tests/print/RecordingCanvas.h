#pragma once
// A canvas that notes every drawing call in device pixels, with fixed font
// metrics, so that layout arithmetic can be checked exactly.

#include <cmath>
#include <string>
#include <vector>

#include "print/Canvas.h"

namespace qelt::test {

struct Call {
  std::string op;  // fill rect roundrect ellipse polygon line text clipped wrapped beep
  Rect r;          // the shape, the clip, or for text the cell (x, y, x + width, y + height)
  std::vector<Point> points;
  std::string text;
  TextAlign align = TextAlign::Left;
  Pen pen;
  Brush brush;
  FontSpec font;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(double dpi = 96, bool printer = false) : dpi_(dpi), printer_(printer) {}
  std::vector<Call> calls;

  double PixelsPerInchX() const override { return dpi_; }
  double PixelsPerInchY() const override { return dpi_; }
  bool IsPrinter() const override { return printer_; }

  // A font of n pixels: ascent 0.8 n, descent the rest, internal leading n / 5,
  // external leading 1, and every character half as wide as the font is high.
  int PixelHeight() const { return static_cast<int>(std::lround(font.size * dpi_ / 72.0)); }
  int TextWidth(std::string_view text) override {
    return static_cast<int>(text.size()) * (PixelHeight() / 2 + font.spacing);
  }
  FontMetrics Metrics() override {
    const int h = PixelHeight();
    FontMetrics m;
    m.ascent = static_cast<int>(std::lround(h * 0.8));
    m.descent = h - m.ascent;
    m.internalLeading = h / 5;
    m.externalLeading = 1;
    return m;
  }
  void FillRect(const Rect& r) override { Add("fill", r); }
  void Rectangle(const Rect& r) override { Add("rect", r); }
  void RoundRect(const Rect& r, int w, int h) override { Add("roundrect", r).points = {{w, h}}; }
  void Ellipse(const Rect& r) override { Add("ellipse", r); }
  void Polygon(std::span<const Point> pts) override {
    Add("polygon", {}).points.assign(pts.begin(), pts.end());
  }
  void Line(Point a, Point b) override { Add("line", {a.x, a.y, b.x, b.y}); }
  void Text(int x, int y, std::string_view t) override { AddText("text", x, y, t); }
  void TextClipped(const Rect& clip, int x, int y, std::string_view t) override {
    AddText("clipped", x, y, t).points = {{clip.left, clip.top}, {clip.right, clip.bottom}};
  }
  void TextWrapped(const Rect& r, std::string_view t, TextAlign a) override {
    Call& c = Add("wrapped", r);
    c.text = std::string(t);
    c.align = a;
  }
  void Beep() override { Add("beep", {}); }

  std::vector<Call> Of(const std::string& op) const {
    std::vector<Call> out;
    for (const auto& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  // The first text call (plain or clipped) showing `text`; a blank call when none.
  Call TextCall(const std::string& text) const {
    for (const auto& c : calls)
      if ((c.op == "text" || c.op == "clipped") && c.text == text) return c;
    return {};
  }

 private:
  Call& Add(const char* op, const Rect& r) {
    calls.push_back({op, r, {}, {}, TextAlign::Left, pen, brush, font});
    return calls.back();
  }
  Call& AddText(const char* op, int x, int y, std::string_view t) {
    Call& c = Add(op, {x, y, x + TextWidth(t), y + PixelHeight()});
    c.text = std::string(t);
    return c;
  }
  double dpi_;
  bool printer_;
};

}  // namespace qelt::test
