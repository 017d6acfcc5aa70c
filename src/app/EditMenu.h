#pragma once
// The main window's Edit menu: undo, redo, cut, copy and paste on the box
// or table cell being typed in.

class QToolButton;
class QWidget;

namespace qelt {

// Drops the menu down from `button`; its commands act on `window`'s focused box.
void AttachEditMenu(QToolButton& button, QWidget& window);

}  // namespace qelt
