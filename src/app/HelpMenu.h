#pragma once
// The Help menu: the help's contents, the user's guide and the list of the
// checks' messages.

class QMenu;
class QWidget;

namespace qelt {

QMenu* BuildHelpMenu(QWidget& window);

}  // namespace qelt
