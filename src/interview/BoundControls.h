#pragma once
// Puts the real tax edit and table grid on every screen the frame shows:
// each widget follows its control in the screen's model and writes the
// user's input back into it.

namespace qelt {

// Installs the widget factories of the tax edit and the grid in ScreenView.
void RegisterControlWidgets();

}  // namespace qelt
