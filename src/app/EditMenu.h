#pragma once
// The main window's Edit menu: undo, redo, cut, copy and paste on the box
// or table cell being typed in.

class QMenu;
class QWidget;

namespace qelt {

// The menu, owned by `window`; its commands act on the window's focused box.
QMenu* BuildEditMenu(QWidget& window);

}  // namespace qelt
