#pragma once
// The Edit menu's commands on the box or table cell that has the focus:
// the same undo, redo and paste as the keys give there.

class QWidget;

namespace qelt {

enum class EditCommand { Undo, Redo, Cut, Copy, Paste };

// False when the focused widget (nullptr: none) is no box or cell, or the
// command has nothing to act on.
bool CanRunEditCommand(QWidget* focus, EditCommand command);
void RunEditCommand(QWidget* focus, EditCommand command);

}  // namespace qelt
