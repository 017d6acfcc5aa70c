/*
 * Paints a flat push button by hand: a frame in the palette's button colour, an inner fill, a
 * bevel and centred text. The down look comes from either the screen's SetDown toggle or Qt's own
 * pressed state. The setters only store a value and request a repaint, and paintEvent does all the
 * drawing.
 */
#include "controls/TColorButton.h"

#include "controls/TTextLbl.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace qelt {

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  // Both colours start equal, so an untouched button shows down by swapping fill and text.
  color_ = palette().color(QPalette::Button);
  downColor_ = color_;
}

void TColorButton::SetColor(QColor color) {
  color_ = color;
  update();
}

void TColorButton::SetDownColor(QColor color) {
  downColor_ = color;
  update();
}

void TColorButton::SetDown(bool down) {
  // An unchanged state skips the repaint.
  if (down_ == down) return;
  down_ = down;
  update();
}

void TColorButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool shownDown = down_ || isDown();
  QColor fill = color_;
  QColor text = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  if (shownDown) {
    if (color_ == downColor_)
      std::swap(fill, text);
    else
      fill = downColor_;
  }
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  // The outer 2 pixels keep the palette's button colour around the fill.
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.fillRect(rect().adjusted(2, 2, -2, -2), fill);
  // A raised edge up, a sunken one down.
  painter.setPen(shownDown ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
  painter.drawLine(outer.topLeft(), outer.topRight());
  painter.drawLine(outer.topLeft(), outer.bottomLeft());
  painter.setPen(shownDown ? palette().color(QPalette::Light) : palette().color(QPalette::Dark));
  painter.drawLine(outer.bottomLeft(), outer.bottomRight());
  painter.drawLine(outer.topRight(), outer.bottomRight());
  // The fill is the screen's own colour: the palette's text may not read on it.
  painter.setPen(ReadableOn(text, fill));
  painter.drawText(rect().adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextShowMnemonic, this->text());
  // The style draws the focus frame 4 pixels in, just inside the text area.
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(4, 4, -4, -4);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace qelt
