#pragma once
// Screens that print one document (a print script) hand it to the desktop's
// preview through this hook, so that they stay free of the window system.

#include <functional>
#include <string>

namespace qelt {

// Shows `script` in the preview, its units scaled by `unitFactor`; true when
// it was shown.
using PrintPreviewHook = std::function<bool(const std::string& script, double unitFactor)>;

// Installed by the desktop; empty removes it.
void SetPrintPreviewHook(PrintPreviewHook hook);
// False when no hook is installed or the hook could not show the script.
bool PrintPreview(const std::string& script, double unitFactor);

}  // namespace qelt
