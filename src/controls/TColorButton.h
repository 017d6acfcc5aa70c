#pragma once
// A flat button filled with its colour. While pressed or down it is filled
// with its down colour; a button whose colour already is the down colour
// swaps fill and text colours instead, so "down" always shows.

#include <QPushButton>

namespace qelt {

class TColorButton final : public QPushButton {
  Q_OBJECT
 public:
  explicit TColorButton(QWidget* parent = nullptr);

  void SetColor(QColor color);
  QColor Color() const { return color_; }
  void SetDownColor(QColor color);
  QColor DownColor() const { return downColor_; }
  // Stays down until told otherwise (a toggle the screen keeps).
  void SetDown(bool down);
  bool IsDown() const { return down_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  QColor downColor_;
  bool down_ = false;
};

}  // namespace qelt
